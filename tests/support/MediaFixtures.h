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
};

}  // namespace kestro::test
