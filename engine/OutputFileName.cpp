#include "engine/OutputFileName.h"

#include <QFile>
#include <QFileInfo>

namespace kestro {

const QStringList& thumbnailExtensions() {
    static const QStringList extensions{QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("png"),
                                        QStringLiteral("webp")};
    return extensions;
}

QString pathWithoutExtension(const QString& path) {
    const qsizetype nameStart = path.lastIndexOf(u'/') + 1;
    const qsizetype dot = path.lastIndexOf(u'.');
    if (dot <= nameStart) {
        return path;
    }
    return path.left(dot);
}

bool isOutputNameTaken(const QString& path) {
    const QFileInfo file(path);
    if (file.exists() && !file.isDir()) {
        return true;
    }
    const QString base = pathWithoutExtension(path);
    for (const QString& extension : thumbnailExtensions()) {
        if (QFileInfo::exists(base + u'.' + extension)) {
            return true;
        }
    }
    return false;
}

qsizetype fileNameBytes(const QString& path) {
    return QFile::encodeName(QFileInfo(path).fileName()).size();
}

QString templateWithTitleBytes(const QString& outputTemplate, qsizetype bytes) {
    QString limited = outputTemplate;
    limited.replace(QStringLiteral("%(title)s"), QStringLiteral("%(title).%1B").arg(bytes));
    return limited;
}

QString templateWithCopyNumber(const QString& outputTemplate, int number) {
    static const QString kExtension = QStringLiteral(".%(ext)s");
    const QString copy = QStringLiteral(" (%1)").arg(number);
    if (outputTemplate.endsWith(kExtension)) {
        return outputTemplate.left(outputTemplate.size() - kExtension.size()) + copy + kExtension;
    }
    return outputTemplate + copy;
}

}  // namespace kestro
