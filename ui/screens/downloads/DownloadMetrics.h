#pragma once

#include <QString>
#include <cstdint>
#include <optional>

namespace kestro {

class DownloadProgressState;

// The texts of a download row's metrics line, in the order they stand:
// where the download is, how fast it goes and how long it has left.
struct DownloadMetrics {
    // "Segment 3/120" for a fragmented stream, else the byte count done so far.
    QString position;
    // "of " and the byte count expected, when the position is bytes and the
    // total is known.
    std::optional<QString> total;
    // The speed's byte count and "/s", in every state, while it is known.
    std::optional<QString> speed;
    // "~12s" while the download is queued, running or post-processing.
    std::optional<QString> timeLeft;

    static DownloadMetrics of(const DownloadProgressState& item);

    // A reported figure truncated toward zero; nothing when it is absent,
    // not a finite number, or outside the signed 64-bit range.
    static std::optional<std::int64_t> wholeNumber(std::optional<double> value);

    friend bool operator==(const DownloadMetrics&, const DownloadMetrics&) = default;
};

}  // namespace kestro
