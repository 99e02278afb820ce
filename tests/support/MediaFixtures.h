#pragma once

#include <QString>
#include <QStringList>

namespace kestro::test {

// Makes small media files with ffmpeg's generated sources (a test pattern
// and a tone), for the tests to download, probe and convert.
class MediaFixtures {
public:
    // Runs ffmpeg with the arguments after the generated inputs; throws when
    // ffmpeg fails. `output` is the last argument.
    static void generate(const QStringList& encodeArguments, const QString& output, double seconds = 1.0,
                         bool withAudio = true);

    static void webmVp9Opus(const QString& output, double seconds = 1.0);
    static void mp4H264Aac(const QString& output, double seconds = 1.0);

    // An HLS stream in `folder`: index.m3u8 with one-second H.264/AAC segments.
    static void hlsStream(const QString& folder, double seconds = 3.0);
    // An HLS master playlist in `folder` (master.m3u8) whose video and audio
    // are separate renditions, as sites serve them.
    static void hlsWithSeparateAudio(const QString& folder, double seconds = 3.0);

    // One file per video codec the transcoder decides on, with a tone beside
    // the picture where the container takes one.
    static void mp4HevcAac(const QString& output, double seconds = 1.0);
    static void mp4Mpeg4Aac(const QString& output, double seconds = 1.0);
    static void webmVp8Opus(const QString& output, double seconds = 1.0);
    static void webmAv1Opus(const QString& output, double seconds = 1.0);
    static void oggTheoraVorbis(const QString& output, double seconds = 1.0);
    // Audio only: an AAC tone in MP4 (.m4a).
    static void m4aAac(const QString& output, double seconds = 1.0);
    // A Matroska file with two video streams: the first names a codec that
    // libavcodec does not know ("V_XP8"), the second is VP8.
    static void mkvUnknownVideoThenVp8(const QString& output, double seconds = 1.0);
};

}  // namespace kestro::test
