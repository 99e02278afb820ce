#include "ui/screens/settings/SubtitleLanguages.h"

namespace kestro {

namespace {

bool isSpaceOrTab(QChar character) {
    return character == QLatin1Char(' ') || character == QLatin1Char('\t');
}

QStringView trimmedOfSpacesAndTabs(QStringView piece) {
    qsizetype start = 0;
    qsizetype end = piece.size();
    while (start < end && isSpaceOrTab(piece.at(start))) {
        ++start;
    }
    while (end > start && isSpaceOrTab(piece.at(end - 1))) {
        --end;
    }
    return piece.sliced(start, end - start);
}

}  // namespace

QString SubtitleLanguages::text(const QStringList& languages) {
    return languages.join(QStringLiteral(", "));
}

QStringList SubtitleLanguages::parse(const QString& text) {
    QStringList languages;
    for (const QStringView piece : QStringView(text).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QStringView language = trimmedOfSpacesAndTabs(piece);
        if (!language.isEmpty()) {
            languages.append(language.toString());
        }
    }
    return languages;
}

}  // namespace kestro
