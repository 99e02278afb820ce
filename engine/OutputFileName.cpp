#include "engine/OutputFileName.h"

#include <QFile>
#include <QFileInfo>

namespace kestro {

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
