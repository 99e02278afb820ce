#pragma once

#include <QList>
#include <QString>
#include <optional>

namespace kestro {

// One stream of a media file, as libavformat names it.
struct ProbedStream {
    // "video", "audio", "subtitle", "data", "attachment"; absent when unknown.
    std::optional<QString> type;
    // libavcodec's short codec name ("h264", "vp9", "opus" …); absent when the
    // container names a codec libavcodec does not know.
    std::optional<QString> codecName;

    friend bool operator==(const ProbedStream&, const ProbedStream&) = default;
};

// Reads a media file's stream list with libavformat, in process.
class MediaProbe {
public:
    // The streams of the file at `path`, in the file's order; absent when the
    // file cannot be opened as media.
    static std::optional<QList<ProbedStream>> streams(const QString& path);
};

}  // namespace kestro
