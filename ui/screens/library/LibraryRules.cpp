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

}  // namespace

bool LibraryRules::matchesSearch(const QString& search, const QString& title,
                                 const std::optional<QString>& uploader) {
    if (search.isEmpty()) {
        return true;
    }
    // Qt's case-insensitive comparison folds case character by character
    // and leaves accents alone.
    const QString wanted = composed(search);
    if (composed(title).contains(wanted, Qt::CaseInsensitive)) {
        return true;
    }
    return uploader && composed(*uploader).contains(wanted, Qt::CaseInsensitive);
}

bool LibraryRules::matchesSearch(const QString& search, const LibraryItem& item) {
    return matchesSearch(search, item.title(), item.uploader());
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
