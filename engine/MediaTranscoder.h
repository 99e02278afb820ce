#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>
#include <cstdint>
#include <optional>

namespace kestro {

// The download's FFmpeg post-processing: decides from a file's video codec
// whether the player can play it, and converts it to H.264 in MP4 when not.
// Plain functions without state; each blocks the calling thread until the
// probe or the ffmpeg run has ended, and none throws.

// Runs ffmpeg with `arguments` (without the program name). 0 on success,
// ffmpeg's own return code on failure, -1 when it gave none (not started,
// ended by a signal) or ended with 0 although it said the disk was full. A
// failure's standard error is logged as "[ffmpeg] …".
std::int32_t runFFmpeg(const QStringList& arguments);

// The lower-cased codec name of the first video stream that has one;
// absent when the file cannot be read or has no such stream.
std::optional<QString> detectVideoCodec(const QUrl& fileURL);

// True when the file must be converted to H.264 for playback: VP8, VP9, AV1,
// any codec not known to play, and any file whose codec cannot be detected.
bool needsTranscode(const QUrl& fileURL);

// Converts the file to H.264 video in an MP4 container under its own name
// (extension included) through a temporary "<name>.transcoded.mp4" beside it.
// True when the file at `fileURL` now holds the converted data; on false the
// file is as it was and no temporary file is left.
bool transcodeToH264(const QUrl& fileURL);

// The ffmpeg arguments of the conversion: libx264 at 4 Mbit/s in 4:2:0,
// audio copied as it is, the MP4 index at the front.
QStringList transcodeArguments(const QString& inputPath, const QString& outputPath);

}  // namespace kestro
