#pragma once

#include <QByteArray>
#include <QSize>
#include <QString>
#include <optional>

namespace kestro {

// A decoded picture as 8-bit RGB rows (R, G, B per pixel), `bytesPerLine`
// bytes apart.
struct VideoFrame {
    int width = 0;
    int height = 0;
    int bytesPerLine = 0;
    QByteArray rgb;
};

// What Kestro reads of a media file with libavformat, libavcodec and
// libswscale, in process. Each call opens the file on its own and blocks
// while it reads, so callers off the main thread are the rule; any thread
// will do.
class MediaAsset {
public:
    // The file's duration in seconds from the container's metadata: absent
    // when the file cannot be read or the duration is unknown, indefinite,
    // zero or negative.
    static std::optional<double> duration(const QString& path);

    // The picture of the first video stream shown at `seconds` (the first
    // frame at or after it, else the stream's last frame), turned upright by
    // the stream's display rotation and scaled down, keeping its aspect, to
    // fit `maximumSize`. Absent when the file has no video stream (cover
    // art does not count) or nothing can be decoded.
    static std::optional<VideoFrame> posterFrame(const QString& path, double seconds, QSize maximumSize);
};

}  // namespace kestro
