#include "ui/screens/library/LibraryRules.h"

#include "store/LibraryItem.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace kestro {

namespace {

// An accent can be stored as its own combining mark after the letter ("e"
// then U+0301) or within the letter ("é"), depending on where the title came
// from. Both sides are compared composed. Text below U+0300 (every Latin-1
// title among them) has nothing to compose and is taken as it is.
QString composed(const QString& text) {
    const bool plain = std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x0300; });
    return plain ? text : text.normalized(QString::NormalizationForm_C);
}

// Each character's case folded as Qt's case-insensitive comparison folds it:
// one code point for one (a letter outside the basic plane keeps its
// surrogate pair). A text that folding leaves as it is stays shared.
QString folded(const QString& text) {
    QString result;
    const qsizetype length = text.size();
    for (qsizetype index = 0; index < length; ++index) {
        const QChar unit = text.at(index);
        if (unit.unicode() < 0x80) {
            // ASCII, most titles' every character: only capitals fold.
            if (unit.unicode() >= u'A' && unit.unicode() <= u'Z') {
                if (result.isNull()) {
                    result = text;
                }
                result[index] = QChar(unit.unicode() + (u'a' - u'A'));
            }
            continue;
        }
        if (unit.isHighSurrogate() && index + 1 < length && text.at(index + 1).isLowSurrogate()) {
            const char32_t point = QChar::surrogateToUcs4(unit, text.at(index + 1));
            const char32_t fold = QChar::toCaseFolded(point);
            if (fold != point) {
                if (result.isNull()) {
                    result = text;
                }
                result[index] = QChar(QChar::highSurrogate(fold));
                result[index + 1] = QChar(QChar::lowSurrogate(fold));
            }
            ++index;
            continue;
        }
        const QChar fold = unit.toCaseFolded();
        if (fold != unit) {
            if (result.isNull()) {
                result = text;
            }
            result[index] = fold;
        }
    }
    return result.isNull() ? text : result;
}

}  // namespace

bool LibraryRules::matchesSearch(const QString& search, const QString& title,
                                 const std::optional<QString>& uploader) {
    if (search.isEmpty()) {
        return true;
    }
    return matchesSearchKey(searchKey(search), searchKey(title),
                            uploader ? std::optional<QString>(searchKey(*uploader)) : std::nullopt);
}

bool LibraryRules::matchesSearch(const QString& search, const LibraryItem& item) {
    return matchesSearch(search, item.title(), item.uploader());
}

QString LibraryRules::searchKey(const QString& text) {
    return folded(composed(text));
}

bool LibraryRules::matchesSearchKey(const QString& searchKey, const QString& titleKey,
                                    const std::optional<QString>& uploaderKey) {
    if (searchKey.isEmpty()) {
        return true;
    }
    // Folded on both sides: Qt's case-insensitive comparison folds case
    // character by character in the same way and leaves accents alone.
    return titleKey.contains(searchKey) || (uploaderKey && uploaderKey->contains(searchKey));
}

std::optional<QString> LibraryRules::formatDuration(double seconds) {
    // 2^63: every double below it (and at or above -2^63) truncates to a
    // value that fits.
    constexpr double kLimit = 9223372036854775808.0;
    if (!std::isfinite(seconds)) {
        return std::nullopt;
    }
    const double whole = std::trunc(seconds);
    if (whole < 0 || whole >= kLimit) {
        return std::nullopt;
    }
    const auto total = static_cast<std::int64_t>(whole);
    const std::int64_t hours = total / 3600;
    const std::int64_t minutes = (total % 3600) / 60;
    const std::int64_t rest = total % 60;
    const auto twoDigits = [](std::int64_t value) {
        return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
    };
    if (total < 3600) {
        return QString::number(minutes) + QLatin1Char(':') + twoDigits(rest);
    }
    return QString::number(hours) + QLatin1Char(':') + twoDigits(minutes) + QLatin1Char(':') +
           twoDigits(rest);
}

QString LibraryRules::subtitle(const std::optional<QString>& uploader, const QUrl& sourceURL) {
    if (uploader) {
        return *uploader;
    }
    return sourceURL.host();
}

QString LibraryRules::subtitle(const LibraryItem& item) {
    return subtitle(item.uploader(), item.sourceURL());
}

}  // namespace kestro
