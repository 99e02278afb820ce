#pragma once

#include <QString>
#include <cstdint>
#include <optional>

namespace kestro {

// One rendition a page offers, as yt-dlp describes it. For a quick download
// the id is the yt-dlp format selector itself.
struct Format {
    QString id;
    QString ext;
    std::optional<QString> resolution;
    std::optional<double> fps;
    std::optional<QString> vcodec;  // "none" for no video
    std::optional<QString> acodec;  // "none" for no audio
    std::optional<double> bitrateKbps;
    std::optional<std::int64_t> filesizeBytes;
    bool isAudioOnly = false;
    bool isVideoOnly = false;
    std::optional<QString> note;

    // The display label, e.g. "1920x1080 • 60fps • mp4 • 12.5 MB" or
    // "Audio • m4a 129 kbps".
    QString label() const;

    friend bool operator==(const Format&, const Format&) = default;
};

size_t qHash(const Format& format, size_t seed = 0);

}  // namespace kestro
