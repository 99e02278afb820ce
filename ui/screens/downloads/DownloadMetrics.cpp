#include "ui/screens/downloads/DownloadMetrics.h"

#include "platform/core/ByteCountFormatter.h"
#include "store/DownloadProgressState.h"

#include <cmath>

namespace kestro {

namespace {

// 2^63: the first double above the signed 64-bit range; -2^63 is its lowest value.
constexpr double kInt64Limit = 9223372036854775808.0;

}  // namespace

std::optional<std::int64_t> DownloadMetrics::wholeNumber(std::optional<double> value) {
    if (!value || !std::isfinite(*value)) {
        return std::nullopt;
    }
    const double whole = std::trunc(*value);
    if (whole < -kInt64Limit || whole >= kInt64Limit) {
        return std::nullopt;
    }
    return static_cast<std::int64_t>(whole);
}

DownloadMetrics DownloadMetrics::of(const DownloadProgressState& item) {
    DownloadMetrics metrics;
    const std::optional<std::int64_t> fragmentIndex = item.fragmentIndex();
    const std::optional<std::int64_t> fragmentCount = item.fragmentCount();
    if (fragmentIndex && fragmentCount && *fragmentCount >= 1) {
        metrics.position = QStringLiteral("Segment ") + QString::number(*fragmentIndex) + u'/' +
                           QString::number(*fragmentCount);
    } else {
        metrics.position = formatByteCount(item.bytesDone());
        if (const std::optional<std::int64_t> total = item.bytesTotal()) {
            metrics.total = QStringLiteral("of ") + formatByteCount(*total);
        }
    }
    if (const std::optional<std::int64_t> speed = wholeNumber(item.speedBytesPerSecond())) {
        metrics.speed = formatByteCount(*speed) + QStringLiteral("/s");
    }
    if (item.state().isActive()) {
        if (const std::optional<std::int64_t> seconds = wholeNumber(item.etaSeconds())) {
            metrics.timeLeft = u'~' + QString::number(*seconds) + u's';
        }
    }
    return metrics;
}

}  // namespace kestro
