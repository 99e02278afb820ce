#include "engine/MediaTranscoder.h"

#include "engine/EngineLog.h"
#include "platform/media/FFmpegRunner.h"
#include "platform/media/MediaProbe.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>

namespace kestro {

namespace {

// Codecs the player plays as they are, and those it cannot play; both are
// compared with the lower-cased name. Anything else is converted too.
bool isPlayable(const QString& codec) {
    return codec == u"h264" || codec == u"avc" || codec == u"hevc" || codec == u"h265" || codec == u"mpeg4";
}

bool isKnownUnplayable(const QString& codec) {
    return codec == u"vp9" || codec == u"vp09" || codec == u"av1" || codec == u"av01" || codec == u"vp8";
}

// clip.webm → clip.transcoded.mp4, in the same folder, so the final rename
// never crosses file systems.
QString temporaryPath(const QString& path) {
    const QFileInfo file(path);
    return file.dir().filePath(file.completeBaseName() + QStringLiteral(".transcoded.mp4"));
}

// Puts `replacement` in the place of `original` in one step, keeping the
// original's permissions. On failure, the description of the error.
std::optional<QString> replaceItem(const QString& original, const QString& replacement) {
    const QFile::Permissions permissions = QFile::permissions(original);
    if (permissions) {
        QFile::setPermissions(replacement, permissions);
    }
    if (std::rename(QFile::encodeName(replacement).constData(), QFile::encodeName(original).constData()) !=
        0) {
        return qt_error_string(errno);
    }
    return std::nullopt;
}

// The first video stream's codec; a video stream without a codec name is
// passed over.
std::optional<QString> firstVideoCodec(const QList<ProbedStream>& streams) {
    for (const ProbedStream& stream : streams) {
        if (stream.type == u"video" && stream.codecName) {
            return stream.codecName->toLower();
        }
    }
    return std::nullopt;
}

}  // namespace

std::int32_t runFFmpeg(const QStringList& arguments) {
    const FFmpegRunResult result = FFmpegRunner::run(arguments);
    if (result.succeeded()) {
        return 0;
    }
    if (result.failureText) {
        qCWarning(lcEngine).noquote() << QStringLiteral("[ffmpeg] %1").arg(*result.failureText);
    }
    if (result.ranOutOfSpace && result.returnCode == 0) {
        return -1;  // a full disk that ffmpeg did not count as a failure
    }
    return result.returnCode.value_or(-1);
}

std::optional<QString> detectVideoCodec(const QUrl& fileURL) {
    const std::optional<QList<ProbedStream>> streams = MediaProbe::streams(fileURL.toLocalFile());
    if (!streams) {
        return std::nullopt;
    }
    return firstVideoCodec(*streams);
}

bool needsTranscode(const QUrl& fileURL) {
    const std::optional<QString> codec = detectVideoCodec(fileURL);
    if (!codec) {
        qCInfo(lcEngine).noquote() << QStringLiteral(
                                          "[kestro] codec detection failed for %1; forcing transcode")
                                          .arg(fileURL.fileName());
        return true;
    }
    if (isPlayable(*codec)) {
        return false;
    }
    if (!isKnownUnplayable(*codec)) {
        qCInfo(lcEngine).noquote()
            << QStringLiteral("[kestro] unknown video codec %1; transcoding").arg(*codec);
    }
    return true;
}

QStringList transcodeArguments(const QString& inputPath, const QString& outputPath) {
    QStringList arguments{QStringLiteral("-y"), QStringLiteral("-hide_banner")};
    arguments << QStringLiteral("-i") << inputPath;
    arguments << QStringLiteral("-c:v") << QStringLiteral("libx264");
    arguments << QStringLiteral("-b:v") << QStringLiteral("4M");
    arguments << QStringLiteral("-pix_fmt") << QStringLiteral("yuv420p");
    arguments << QStringLiteral("-c:a") << QStringLiteral("copy");
    arguments << QStringLiteral("-movflags") << QStringLiteral("+faststart");
    arguments << outputPath;
    return arguments;
}

bool transcodeToH264(const QUrl& fileURL) {
    const QString path = fileURL.toLocalFile();
    const QString temporary = temporaryPath(path);
    // A leftover from an interrupted run; ffmpeg must write a new file, not
    // into whatever that one is.
    QFile::remove(temporary);

    const std::int32_t code = runFFmpeg(transcodeArguments(path, temporary));
    if (code == 0 && QFileInfo::exists(temporary)) {
        if (const std::optional<QString> error = replaceItem(path, temporary)) {
            qCWarning(lcEngine).noquote()
                << QStringLiteral("[ffmpeg] transcode replace failed: %1").arg(*error);
            QFile::remove(temporary);
            return false;
        }
        return true;
    }
    QFile::remove(temporary);
    return false;
}

}  // namespace kestro
