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

namespace {

// The template itself when its name fits or it holds no title; otherwise
// the template with the longest title under which the name fits.
QString templateThatFits(const QString& outputTemplate, const QString& title,
                         const PreparedPath& preparedPath) {
    const auto fits = [&](const QString& candidate) {
        return fileNameBytes(preparedPath(candidate)) <= kMaximumOutputNameBytes;
    };
    if (fits(outputTemplate) || !outputTemplate.contains(QStringLiteral("%(title)s"))) {
        return outputTemplate;
    }
    qsizetype low = 0;
    qsizetype high = QFile::encodeName(title).size();
    while (low < high) {
        const qsizetype middle = (low + high + 1) / 2;
        if (fits(templateWithTitleBytes(outputTemplate, middle))) {
            low = middle;
        } else {
            high = middle - 1;
        }
    }
    return templateWithTitleBytes(outputTemplate, low);
}

// The template with the first copy number (none, 2, 3, …) whose name is
// free (see isOutputNameTaken). A template that names a folder (an empty one names the
// downloads folder itself) is left to yt-dlp, which fails with the
// folder's name.
QString templateOfNewFile(const QString& outputTemplate, const PreparedPath& preparedPath) {
    const auto taken = [&](const QString& candidate) {
        return isOutputNameTaken(preparedPath(candidate));
    };
    QString chosen = outputTemplate;
    for (int copy = 2; taken(chosen); ++copy) {
        chosen = templateWithCopyNumber(outputTemplate, copy);
    }
    return chosen;
}

}  // namespace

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

QString outputTemplateForRun(const QString& outputTemplate, const QString& title,
                             const PreparedPath& preparedPath) {
    return templateOfNewFile(templateThatFits(outputTemplate, title, preparedPath), preparedPath);
}

}  // namespace kestro
