#include "MediaFixtures.h"

#include <QProcess>
#include <stdexcept>

namespace kestro::test {

void MediaFixtures::generate(const QStringList& encodeArguments, const QString& output, double seconds,
                             bool withAudio) {
    const QString duration = QString::number(seconds);
    QStringList arguments{QStringLiteral("-y"), QStringLiteral("-hide_banner"), QStringLiteral("-loglevel"),
                          QStringLiteral("error"), QStringLiteral("-f"), QStringLiteral("lavfi"),
                          QStringLiteral("-i"), QStringLiteral("testsrc=size=320x240:rate=25:duration=") + duration};
    if (withAudio) {
        arguments << QStringLiteral("-f") << QStringLiteral("lavfi") << QStringLiteral("-i")
                  << QStringLiteral("sine=frequency=440:duration=") + duration;
    }
    arguments << encodeArguments << output;

    QProcess ffmpeg;
    ffmpeg.setProcessChannelMode(QProcess::MergedChannels);
    ffmpeg.start(QStringLiteral("ffmpeg"), arguments);
    if (!ffmpeg.waitForFinished(120000) || ffmpeg.exitStatus() != QProcess::NormalExit || ffmpeg.exitCode() != 0) {
        throw std::runtime_error("ffmpeg could not make " + output.toStdString() + ": " +
                                 ffmpeg.readAll().toStdString());
    }
}

void MediaFixtures::webmVp9Opus(const QString& output, double seconds) {
    generate({QStringLiteral("-c:v"), QStringLiteral("libvpx-vp9"), QStringLiteral("-deadline"),
              QStringLiteral("realtime"), QStringLiteral("-cpu-used"), QStringLiteral("8"), QStringLiteral("-b:v"),
              QStringLiteral("200k"), QStringLiteral("-c:a"), QStringLiteral("libopus")},
             output, seconds);
}

void MediaFixtures::mp4H264Aac(const QString& output, double seconds) {
    generate({QStringLiteral("-c:v"), QStringLiteral("libx264"), QStringLiteral("-preset"),
              QStringLiteral("ultrafast"), QStringLiteral("-pix_fmt"), QStringLiteral("yuv420p"),
              QStringLiteral("-c:a"), QStringLiteral("aac"), QStringLiteral("-movflags"),
              QStringLiteral("+faststart")},
             output, seconds);
}

}  // namespace kestro::test
