#include "tests/support/MediaFixtures.h"

#include <QFile>
#include <QProcess>
#include <stdexcept>

namespace kestro::test {

void MediaFixtures::generate(const QStringList& encodeArguments, const QString& output, double seconds,
                             bool withAudio) {
    const QString duration = QString::number(seconds);
    QStringList arguments{
        QStringLiteral("-y"),        QStringLiteral("-hide_banner"),
        QStringLiteral("-loglevel"), QStringLiteral("error"),
        QStringLiteral("-f"),        QStringLiteral("lavfi"),
        QStringLiteral("-i"),        QStringLiteral("testsrc=size=320x240:rate=25:duration=") + duration};
    if (withAudio) {
        arguments << QStringLiteral("-f") << QStringLiteral("lavfi") << QStringLiteral("-i")
                  << QStringLiteral("sine=frequency=440:duration=") + duration;
    }
    arguments << encodeArguments << output;

    QProcess ffmpeg;
    ffmpeg.setProcessChannelMode(QProcess::MergedChannels);
    ffmpeg.start(QStringLiteral("ffmpeg"), arguments);
    if (!ffmpeg.waitForFinished(120000) || ffmpeg.exitStatus() != QProcess::NormalExit ||
        ffmpeg.exitCode() != 0) {
        throw std::runtime_error("ffmpeg could not make " + output.toStdString() + ": " +
                                 ffmpeg.readAll().toStdString());
    }
}

void MediaFixtures::webmVp9Opus(const QString& output, double seconds) {
    generate(
        {QStringLiteral("-c:v"), QStringLiteral("libvpx-vp9"), QStringLiteral("-deadline"),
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

namespace {

const QStringList kH264Aac{QStringLiteral("-c:v"),     QStringLiteral("libx264"), QStringLiteral("-g"),
                           QStringLiteral("25"),       QStringLiteral("-preset"), QStringLiteral("ultrafast"),
                           QStringLiteral("-pix_fmt"), QStringLiteral("yuv420p"), QStringLiteral("-c:a"),
                           QStringLiteral("aac")};

}  // namespace

void MediaFixtures::hlsStream(const QString& folder, double seconds) {
    generate(kH264Aac + QStringList{QStringLiteral("-f"), QStringLiteral("hls"), QStringLiteral("-hls_time"),
                                    QStringLiteral("1"), QStringLiteral("-hls_playlist_type"),
                                    QStringLiteral("vod"), QStringLiteral("-hls_segment_filename"),
                                    folder + QStringLiteral("/segment_%03d.ts")},
             folder + QStringLiteral("/index.m3u8"), seconds);
}

void MediaFixtures::hlsWithSeparateAudio(const QString& folder, double seconds) {
    generate(QStringList{QStringLiteral("-map"), QStringLiteral("0:v"), QStringLiteral("-map"),
                         QStringLiteral("1:a")} +
                 kH264Aac +
                 QStringList{QStringLiteral("-f"), QStringLiteral("hls"), QStringLiteral("-hls_time"),
                             QStringLiteral("1"), QStringLiteral("-hls_playlist_type"), QStringLiteral("vod"),
                             QStringLiteral("-master_pl_name"), QStringLiteral("master.m3u8"),
                             QStringLiteral("-var_stream_map"),
                             QStringLiteral("v:0,agroup:aud a:0,agroup:aud,default:yes"),
                             QStringLiteral("-hls_segment_filename"),
                             folder + QStringLiteral("/stream_%v_%03d.ts")},
             folder + QStringLiteral("/stream_%v.m3u8"), seconds);
}

void MediaFixtures::mp4HevcAac(const QString& output, double seconds) {
    generate({QStringLiteral("-c:v"), QStringLiteral("libx265"), QStringLiteral("-preset"),
              QStringLiteral("ultrafast"), QStringLiteral("-x265-params"), QStringLiteral("log-level=error"),
              QStringLiteral("-c:a"), QStringLiteral("aac")},
             output, seconds);
}

void MediaFixtures::mp4Mpeg4Aac(const QString& output, double seconds) {
    generate({QStringLiteral("-c:v"), QStringLiteral("mpeg4"), QStringLiteral("-c:a"), QStringLiteral("aac")},
             output, seconds);
}

void MediaFixtures::webmVp8Opus(const QString& output, double seconds) {
    generate({QStringLiteral("-c:v"), QStringLiteral("libvpx"), QStringLiteral("-deadline"),
              QStringLiteral("realtime"), QStringLiteral("-cpu-used"), QStringLiteral("8"),
              QStringLiteral("-c:a"), QStringLiteral("libopus")},
             output, seconds);
}

void MediaFixtures::webmAv1Opus(const QString& output, double seconds) {
    generate({QStringLiteral("-c:v"), QStringLiteral("libsvtav1"), QStringLiteral("-preset"),
              QStringLiteral("12"), QStringLiteral("-c:a"), QStringLiteral("libopus")},
             output, seconds);
}

void MediaFixtures::oggTheoraVorbis(const QString& output, double seconds) {
    generate({QStringLiteral("-c:v"), QStringLiteral("libtheora"), QStringLiteral("-c:a"),
              QStringLiteral("libvorbis")},
             output, seconds);
}

void MediaFixtures::m4aAac(const QString& output, double seconds) {
    generate({QStringLiteral("-vn"), QStringLiteral("-c:a"), QStringLiteral("aac")}, output, seconds);
}

void MediaFixtures::mkvUnknownVideoThenVp8(const QString& output, double seconds) {
    generate({QStringLiteral("-map"), QStringLiteral("0:v"), QStringLiteral("-map"), QStringLiteral("0:v"),
              QStringLiteral("-c:v"), QStringLiteral("libvpx"), QStringLiteral("-deadline"),
              QStringLiteral("realtime"), QStringLiteral("-cpu-used"), QStringLiteral("8"),
              QStringLiteral("-f"), QStringLiteral("matroska")},
             output, seconds, false);
    // Both tracks say "V_VP8"; renaming the first one's codec, same length,
    // keeps every element size right.
    QFile file(output);
    if (!file.open(QIODevice::ReadWrite)) {
        throw std::runtime_error("cannot reopen " + output.toStdString());
    }
    QByteArray bytes = file.readAll();
    const qsizetype first = bytes.indexOf("V_VP8");
    if (first < 0 || bytes.indexOf("V_VP8", first + 1) < 0) {
        throw std::runtime_error("unexpected Matroska layout in " + output.toStdString());
    }
    bytes.replace(first, 5, "V_XP8");
    file.seek(0);
    file.write(bytes);
}

}  // namespace kestro::test
