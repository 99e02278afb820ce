#include "engine/ErrorText.h"

#include "engine/python/PythonError.h"

#include <QTextBoundaryFinder>

namespace kestro {

namespace {

constexpr qsizetype kMaximumCharacters = 220;

bool isHorizontalSpace(QChar c) {
    return c == u'\t' || c.category() == QChar::Separator_Space;
}

QString trimmedHorizontally(QStringView text) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isHorizontalSpace(text[begin])) {
        ++begin;
    }
    while (end > begin && isHorizontalSpace(text[end - 1])) {
        --end;
    }
    return text.mid(begin, end - begin).toString();
}

QString afterFirst(const QString& text, QChar separator) {
    return trimmedHorizontally(QStringView(text).mid(text.indexOf(separator) + 1));
}

// The first `count` user-perceived characters, or the whole text when it has
// no more than that.
std::optional<QString> truncatedToCharacters(const QString& text, qsizetype count) {
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype characters = 0;
    qsizetype cut = -1;
    while (finder.toNextBoundary() != -1) {
        ++characters;
        if (characters == count) {
            cut = finder.position();
        } else if (characters > count) {
            return text.left(cut);
        }
    }
    return std::nullopt;
}

// yt-dlp closes some errors (a plain 404 among them) with a request to file a
// bug, addressed to its command-line users: "; please report this issue on
// https://github.com/yt-dlp/…, filling out the appropriate issue template.
// Confirm you are on the latest version using yt-dlp -U". The sentence goes,
// with the separator before it; text that follows it stays.
QString withoutBugReportRequest(const QString& text) {
    const qsizetype start = text.indexOf(QStringLiteral("please report this issue"), 0, Qt::CaseInsensitive);
    if (start < 0) {
        return text;
    }
    static const QString kLastWords = QStringLiteral("yt-dlp -U");
    const qsizetype last = text.indexOf(kLastWords, start);
    qsizetype end = last >= 0 ? last + kLastWords.size() : text.indexOf(u'\n', start);
    if (end < 0) {
        end = text.size();
    }
    qsizetype begin = start;
    while (begin > 0 && isHorizontalSpace(text[begin - 1])) {
        --begin;
    }
    if (begin > 0 && text[begin - 1] == u';') {
        --begin;
    }
    return text.left(begin) + text.mid(end);
}

// yt-dlp names the Python exception behind some errors at their end, as in
// "HTTP Error 404: Not Found (caused by <HTTPError 404: 'Not Found'>)": a
// repr for programmers, which says nothing more to the user. A cause written
// in plain words, without the angle brackets, stays.
QString withoutTrailingCause(const QString& text) {
    static const QString kOpening = QStringLiteral("(caused by <");
    qsizetype end = text.size();
    while (end > 0 && text[end - 1].isSpace()) {
        --end;
    }
    if (!QStringView(text).left(end).endsWith(QStringLiteral(">)"))) {
        return text;
    }
    qsizetype begin = text.lastIndexOf(kOpening, end - 1);
    if (begin < 0) {
        return text;
    }
    while (begin > 0 && isHorizontalSpace(text[begin - 1])) {
        --begin;
    }
    return text.left(begin) + text.mid(end);
}

}  // namespace

QString rawErrorText(const std::exception& error) {
    if (const auto* python = dynamic_cast<const PythonError*>(&error)) {
        return python->text();
    }
    return QString::fromUtf8(error.what());
}

QString friendlyErrorMessage(const std::exception& error) {
    return friendlyErrorMessage(rawErrorText(error));
}

QString friendlyErrorMessage(const QString& rawText) {
    QString text = withoutTrailingCause(withoutBugReportRequest(rawText));

    const qsizetype marker = text.indexOf(QStringLiteral("ERROR:"));
    if (marker >= 0) {
        text = trimmedHorizontally(QStringView(text).mid(marker + 6));
    }

    const qsizetype open = text.indexOf(u'[');
    const qsizetype close = text.indexOf(u']');
    if (open >= 0 && close >= 0 && open < close) {
        text = afterFirst(text, u']');
        if (text.contains(u':')) {
            text = afterFirst(text, u':');
        }
    }

    if (text.toLower().startsWith(QStringLiteral("unsupported url"))) {
        text =
            QStringLiteral("This page isn't a video, or the site needs an active subscription to access it.");
    }

    if (const std::optional<QString> head = truncatedToCharacters(text, kMaximumCharacters)) {
        text = *head + QChar(0x2026);
    }
    return text;
}

bool isDRMError(const std::exception& error) {
    const QString text = rawErrorText(error).toLower();
    return text.contains(QStringLiteral("drm protected")) || text.contains(QStringLiteral("drm-protected"));
}

}  // namespace kestro
