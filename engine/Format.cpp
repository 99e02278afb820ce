#include "engine/Format.h"

#include "engine/RecordHash.h"
#include "platform/core/ByteCountFormatter.h"

#include <QStringList>
#include <cmath>
#include <limits>

namespace kestro {

namespace {

// The value truncated toward zero, when it is finite and fits 64 bits.
std::optional<std::int64_t> truncated(double value) {
    if (!std::isfinite(value)) {
        return std::nullopt;
    }
    const double whole = std::trunc(value);
    // 2^63 is exactly representable; anything at or beyond it does not fit.
    constexpr double limit = 9223372036854775808.0;
    if (whole >= limit || whole < -limit) {
        return std::nullopt;
    }
    return static_cast<std::int64_t>(whole);
}

}  // namespace

QString Format::label() const {
    if (isAudioOnly) {
        QString text = QStringLiteral("Audio • ") + ext + u' ';
        if (bitrateKbps) {
            if (const auto kbps = truncated(*bitrateKbps)) {
                text += QString::number(*kbps) + QStringLiteral(" kbps");
            }
        }
        return text;
    }

    QStringList parts;
    if (resolution) {
        parts << *resolution;
    }
    if (fps && *fps > 30.0) {
        if (const auto whole = truncated(*fps)) {
            parts << QString::number(*whole) + QStringLiteral("fps");
        }
    }
    parts << ext;
    if (filesizeBytes) {
        parts << formatByteCount(*filesizeBytes);
    }
    return parts.join(QStringLiteral(" • "));
}

size_t qHash(const Format& format, size_t seed) {
    return RecordHash(seed)
        .add(format.id)
        .add(format.ext)
        .add(format.resolution)
        .add(format.fps)
        .add(format.vcodec)
        .add(format.acodec)
        .add(format.bitrateKbps)
        .add(format.filesizeBytes)
        .add(format.isAudioOnly)
        .add(format.isVideoOnly)
        .add(format.note)
        .value();
}

}  // namespace kestro
