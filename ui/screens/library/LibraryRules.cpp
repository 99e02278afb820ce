#include "ui/screens/library/LibraryRules.h"

#include "store/LibraryItem.h"

#include <cmath>
#include <cstdint>

namespace kestro {

bool LibraryRules::matchesSearch(const QString& search, const QString& title,
                                 const std::optional<QString>& uploader) {
    if (search.isEmpty()) {
        return true;
    }
    // Qt's case-insensitive comparison folds case character by character
    // and leaves accents alone.
    if (title.contains(search, Qt::CaseInsensitive)) {
        return true;
    }
    return uploader && uploader->contains(search, Qt::CaseInsensitive);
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
