#include "engine/MediaTranscoder.h"
#include "platform/core/BundleLayout.h"
#include "platform/media/FFmpegRunner.h"
#include "platform/media/MediaProbe.h"
#include "tests/support/ChildProcesses.h"
#include "tests/support/MediaFixtures.h"
#include "tests/support/ScopedPath.h"

#include <gtest/gtest.h>
#include "tests/support/QtPrinters.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QMutex>
#include <QTemporaryDir>
#include <QThread>
#include <memory>
#include <optional>
#include <thread>

namespace kestro {

inline void PrintTo(const ProbedStream& stream, std::ostream* out) {
    *out << '{' << stream.type.value_or(QStringLiteral("-")).toStdString() << ", "
         << stream.codecName.value_or(QStringLiteral("-")).toStdString() << '}';
}

}  // namespace kestro

using namespace kestro;

namespace {

// Collects the engine's log lines while it lives.
class EngineLogCapture {
public:
    EngineLogCapture() : previous_(qInstallMessageHandler(&EngineLogCapture::record)) { current_ = this; }
    ~EngineLogCapture() {
        qInstallMessageHandler(previous_);
        current_ = nullptr;
    }
    EngineLogCapture(const EngineLogCapture&) = delete;
    EngineLogCapture& operator=(const EngineLogCapture&) = delete;

    QStringList lines() const {
        QMutexLocker lock(&mutex_);
        return lines_;
    }

    // The lines that begin with `prefix`.
    QStringList linesStartingWith(const QString& prefix) const {
        QStringList matching;
        for (const QString& line : lines()) {
            if (line.startsWith(prefix)) {
                matching << line;
            }
        }
        return matching;
    }

private:
    static void record(QtMsgType, const QMessageLogContext& context, const QString& message) {
        if (current_ && context.category && qstrcmp(context.category, "kestro.engine") == 0) {
            QMutexLocker lock(&current_->mutex_);
            current_->lines_ << message;
        }
    }

    static inline EngineLogCapture* current_ = nullptr;
    QtMessageHandler previous_;
    mutable QMutex mutex_;
    QStringList lines_;
};

// Changes the working directory for its lifetime.
class ScopedCurrentDirectory {
public:
    explicit ScopedCurrentDirectory(const QString& path) : saved_(QDir::currentPath()) {
        QDir::setCurrent(path);
    }
    ~ScopedCurrentDirectory() { QDir::setCurrent(saved_); }
    ScopedCurrentDirectory(const ScopedCurrentDirectory&) = delete;
    ScopedCurrentDirectory& operator=(const ScopedCurrentDirectory&) = delete;

private:
    QString saved_;
};

// A stand-in `ffmpeg`, a shell script in `folder`, for the faults a real
// ffmpeg does not produce on demand.
void writeFakeFFmpeg(const QString& folder, const QByteArray& body) {
    QFile script(QDir(folder).filePath(QStringLiteral("ffmpeg")));
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write("#!/bin/sh\nPATH=/usr/bin:/bin\n" + body + '\n');
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList entries(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

const QByteArray kNotMedia = QByteArray("this is not a video\n").repeated(200);

class MediaTranscoderTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        media = std::make_unique<QTemporaryDir>();
        test::MediaFixtures::mp4H264Aac(mediaFile(QStringLiteral("h264.mp4")));
        test::MediaFixtures::mp4HevcAac(mediaFile(QStringLiteral("hevc.mp4")));
        test::MediaFixtures::mp4Mpeg4Aac(mediaFile(QStringLiteral("mpeg4.mp4")));
        test::MediaFixtures::webmVp9Opus(mediaFile(QStringLiteral("vp9.webm")));
        test::MediaFixtures::webmVp8Opus(mediaFile(QStringLiteral("vp8.webm")));
        test::MediaFixtures::webmAv1Opus(mediaFile(QStringLiteral("av1.webm")));
        test::MediaFixtures::oggTheoraVorbis(mediaFile(QStringLiteral("theora.ogg")));
        test::MediaFixtures::m4aAac(mediaFile(QStringLiteral("tone.m4a")));
        test::MediaFixtures::mkvUnknownVideoThenVp8(mediaFile(QStringLiteral("unknown-then-vp8.mkv")));
        QFile garbage(mediaFile(QStringLiteral("garbage.webm")));
        if (garbage.open(QIODevice::WriteOnly)) {
            garbage.write(kNotMedia);
        }
    }

    static void TearDownTestSuite() { media.reset(); }

    static QString mediaFile(const QString& name) { return media->filePath(name); }

    // A copy of a generated file in this test's own folder, under `name`.
    QString copyOf(const QString& fixture, const QString& name) {
        QString path = folder.filePath(name);
        EXPECT_TRUE(QFile::copy(mediaFile(fixture), path));
        return path;
    }

    QTemporaryDir folder;
    static inline std::unique_ptr<QTemporaryDir> media;
};

}  // namespace

TEST_F(MediaTranscoderTest, DecidesFromTheFirstNamedVideoCodec) {
    const struct {
        const char* file;
        std::optional<QString> codec;
        bool converted;
        QStringList log;
    } cases[] = {
        {"h264.mp4", QStringLiteral("h264"), false, {}},
        {"hevc.mp4", QStringLiteral("hevc"), false, {}},
        {"mpeg4.mp4", QStringLiteral("mpeg4"), false, {}},
        {"vp9.webm", QStringLiteral("vp9"), true, {}},
        {"vp8.webm", QStringLiteral("vp8"), true, {}},
        {"av1.webm", QStringLiteral("av1"), true, {}},
        {"theora.ogg",
         QStringLiteral("theora"),
         true,
         {QStringLiteral("[kestro] unknown video codec theora; transcoding")}},
        // The first video stream has no codec name; the VP8 one after it decides.
        {"unknown-then-vp8.mkv", QStringLiteral("vp8"), true, {}},
        {"tone.m4a",
         std::nullopt,
         true,
         {QStringLiteral("[kestro] codec detection failed for tone.m4a; forcing transcode")}},
        {"garbage.webm",
         std::nullopt,
         true,
         {QStringLiteral("[kestro] codec detection failed for garbage.webm; forcing transcode")}},
        {"missing.webm",
         std::nullopt,
         true,
         {QStringLiteral("[kestro] codec detection failed for missing.webm; forcing transcode")}},
    };
    for (const auto& [file, codec, converted, log] : cases) {
        const QUrl url = QUrl::fromLocalFile(mediaFile(QString::fromLatin1(file)));
        EXPECT_EQ(detectVideoCodec(url), codec) << file;
        EngineLogCapture capture;
        EXPECT_EQ(needsTranscode(url), converted) << file;
        EXPECT_EQ(capture.lines(), log) << file;
    }
}

TEST_F(MediaTranscoderTest, ConvertsAWebmInPlaceUnderItsOwnName) {
    const QString clip = copyOf(QStringLiteral("vp9.webm"), QStringLiteral("clip.webm"));

    ASSERT_TRUE(transcodeToH264(QUrl::fromLocalFile(clip)));

    EXPECT_EQ(entries(folder.path()), QStringList{QStringLiteral("clip.webm")});
    const QList<ProbedStream> expected{{QStringLiteral("video"), QStringLiteral("h264")},
                                       {QStringLiteral("audio"), QStringLiteral("opus")}};
    EXPECT_EQ(MediaProbe::streams(clip), expected);
    EXPECT_FALSE(needsTranscode(QUrl::fromLocalFile(clip)));
    // Ready to play while it is still being read: the index comes first.
    const QByteArray bytes = contents(clip);
    ASSERT_GE(bytes.indexOf("mdat"), 0);
    EXPECT_LT(bytes.indexOf("moov"), bytes.indexOf("mdat"));
}

TEST_F(MediaTranscoderTest, RemovesALeftoverTemporaryFileBeforeFFmpegRuns) {
    // ffmpeg would write through a link left where its output goes; removed
    // first, the link's target stays as it was.
    QTemporaryDir elsewhere;
    const QString target = elsewhere.filePath(QStringLiteral("keep.txt"));
    QFile keep(target);
    ASSERT_TRUE(keep.open(QIODevice::WriteOnly));
    keep.write("not to be overwritten");
    keep.close();
    const QString clip = copyOf(QStringLiteral("vp9.webm"), QStringLiteral("clip.webm"));
    ASSERT_TRUE(QFile::link(target, folder.filePath(QStringLiteral("clip.transcoded.mp4"))));

    ASSERT_TRUE(transcodeToH264(QUrl::fromLocalFile(clip)));

    EXPECT_EQ(contents(target).toStdString(), "not to be overwritten");
    EXPECT_EQ(entries(folder.path()), QStringList{QStringLiteral("clip.webm")});
    EXPECT_EQ(detectVideoCodec(QUrl::fromLocalFile(clip)), QStringLiteral("h264"));
}

TEST_F(MediaTranscoderTest, TakesAFileNameWithShellCharactersAsItIs) {
    const QString name = QStringLiteral("it's \"a\" clip; $(touch pwned) `touch pwned2` & | > x.webm");
    const QString clip = copyOf(QStringLiteral("vp8.webm"), name);
    // A shell would have run the commands here.
    const ScopedCurrentDirectory inFolder(folder.path());

    ASSERT_TRUE(transcodeToH264(QUrl::fromLocalFile(clip)));

    EXPECT_EQ(entries(folder.path()), QStringList{name});
    EXPECT_EQ(detectVideoCodec(QUrl::fromLocalFile(clip)), QStringLiteral("h264"));
}

TEST_F(MediaTranscoderTest, LeavesAFileFFmpegCannotReadAsItIs) {
    const QString clip = copyOf(QStringLiteral("garbage.webm"), QStringLiteral("clip.webm"));
    EngineLogCapture capture;

    EXPECT_FALSE(transcodeToH264(QUrl::fromLocalFile(clip)));

    EXPECT_EQ(contents(clip), kNotMedia);
    EXPECT_EQ(entries(folder.path()), QStringList{QStringLiteral("clip.webm")});
    const QStringList trace = capture.linesStartingWith(QStringLiteral("[ffmpeg] "));
    ASSERT_EQ(trace.size(), 1);
    EXPECT_TRUE(trace.first().contains(QStringLiteral("Invalid data found when processing input")))
        << trace.first().toStdString();
}

TEST_F(MediaTranscoderTest, AnswersFalseWhenFFmpegLeavesNoFileInPlace) {
    const struct {
        const char* what;
        QByteArray script;
        QStringList log;
        bool keepsTheDownload;
    } cases[] = {
        {"succeeds without writing anything", "exit 0", {}, true},
        // ffmpeg 5 on a full disk: the output cut short, the error said, and
        // still status 0.
        {"fills the disk and still exits 0",
         "for last; do :; done\nprintf cut-short > \"$last\"\n"
         "echo \"[out#0/mp4] Error writing trailer: No space left on device\" >&2\nexit 0",
         {QStringLiteral("[ffmpeg] [out#0/mp4] Error writing trailer: No space left on device\n")},
         true},
        // Writes its output, then something takes the download's place that
        // a file cannot be renamed over.
        {"the download's name is taken by a folder",
         "for last; do :; done\n: > \"$last\"\nrm \"$4\" && mkdir \"$4\"",
         {QStringLiteral("[ffmpeg] transcode replace failed: Is a directory")},
         false},
    };
    for (const auto& [what, script, log, keepsTheDownload] : cases) {
        QTemporaryDir downloads;
        QTemporaryDir bin;
        writeFakeFFmpeg(bin.path(), script);
        const QString clip = downloads.filePath(QStringLiteral("clip.webm"));
        ASSERT_TRUE(QFile::copy(mediaFile(QStringLiteral("vp9.webm")), clip));
        const test::ScopedPath path(bin.path());
        EngineLogCapture capture;

        EXPECT_FALSE(transcodeToH264(QUrl::fromLocalFile(clip))) << what;

        EXPECT_FALSE(QFile::exists(downloads.filePath(QStringLiteral("clip.transcoded.mp4")))) << what;
        EXPECT_EQ(capture.lines(), log) << what;
        if (keepsTheDownload) {
            EXPECT_EQ(contents(clip), contents(mediaFile(QStringLiteral("vp9.webm")))) << what;
        }
    }
}

TEST_F(MediaTranscoderTest, TranscodeArgumentsUseTheSoftwareH264Encoder) {
    EXPECT_EQ(transcodeArguments(QStringLiteral("/in/clip.webm"), QStringLiteral("/in/clip.transcoded.mp4")),
              (QStringList{QStringLiteral("-y"), QStringLiteral("-hide_banner"), QStringLiteral("-i"),
                           QStringLiteral("/in/clip.webm"), QStringLiteral("-c:v"), QStringLiteral("libx264"),
                           QStringLiteral("-b:v"), QStringLiteral("4M"), QStringLiteral("-pix_fmt"),
                           QStringLiteral("yuv420p"), QStringLiteral("-c:a"), QStringLiteral("copy"),
                           QStringLiteral("-movflags"), QStringLiteral("+faststart"),
                           QStringLiteral("/in/clip.transcoded.mp4")}));
}

TEST(RunFFmpeg, ReturnsZeroOnSuccess) {
    EngineLogCapture capture;
    EXPECT_EQ(runFFmpeg({QStringLiteral("-hide_banner"), QStringLiteral("-f"), QStringLiteral("lavfi"),
                         QStringLiteral("-i"), QStringLiteral("nullsrc=size=32x32:duration=0.1"),
                         QStringLiteral("-f"), QStringLiteral("null"), QStringLiteral("-")}),
              0);
    EXPECT_TRUE(capture.lines().isEmpty());
}

TEST(RunFFmpeg, ReturnsFFmpegsOwnCodeAndLogsItsErrorOutput) {
    // The option of a hardware encoder on another system, which ffmpeg here rejects.
    EngineLogCapture capture;
    EXPECT_EQ(runFFmpeg({QStringLiteral("-hide_banner"), QStringLiteral("-allow_sw"), QStringLiteral("1")}),
              1);
    const QStringList lines = capture.lines();
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines.first().startsWith(QStringLiteral("[ffmpeg] Unrecognized option 'allow_sw'")))
        << lines.first().toStdString();
}

TEST(RunFFmpeg, ReturnsMinusOneWhenThereIsNoFFmpeg) {
    QTemporaryDir empty;
    const test::ScopedPath path(empty.path());
    EngineLogCapture capture;
    EXPECT_EQ(runFFmpeg({QStringLiteral("-version")}), -1);
    EXPECT_EQ(capture.lines(),
              QStringList{QStringLiteral("[ffmpeg] could not start ffmpeg: No such file or directory")});
}

TEST(FFmpegRunner, HandsOverEachArgumentLiterally) {
    QTemporaryDir bin;
    writeFakeFFmpeg(bin.path(), "printf '[%s]\\n' \"$@\" >&2\nexit 1");
    const test::ScopedPath path(bin.path());
    const QStringList arguments{QStringLiteral("two words"), QStringLiteral("it's \"quoted\""),
                                QStringLiteral("$(touch x); `id` | & > *"), QStringLiteral("caf\u00e9"),
                                QString()};

    const FFmpegRunResult result = FFmpegRunner::run(arguments);

    EXPECT_EQ(result.returnCode, 1);
    EXPECT_EQ(
        result.failureText,
        QStringLiteral("[two words]\n[it's \"quoted\"]\n[$(touch x); `id` | & > *]\n[caf\u00e9]\n[]\n"));
}

TEST(FFmpegRunner, KeepsTheEndOfATalkativeErrorOutput) {
    // Far more than a pipe holds: ffmpeg must never stall on a full pipe.
    QTemporaryDir bin;
    writeFakeFFmpeg(bin.path(), "head -c 4000000 /dev/zero | tr '\\0' 'x' >&2\necho ' the end' >&2\nexit 3");
    const test::ScopedPath path(bin.path());

    const FFmpegRunResult result = FFmpegRunner::run({});

    EXPECT_EQ(result.returnCode, 3);
    ASSERT_TRUE(result.failureText);
    EXPECT_TRUE(result.failureText->endsWith(QStringLiteral("x the end\n")));
    EXPECT_LT(result.failureText->size(), 4000000);
}

TEST(FFmpegRunner, GivesNoReturnCodeWhenEndedBySignal) {
    QTemporaryDir bin;
    writeFakeFFmpeg(bin.path(), "echo 'about to go' >&2\nkill -KILL $$");
    const test::ScopedPath path(bin.path());

    const FFmpegRunResult result = FFmpegRunner::run({});

    EXPECT_EQ(result.returnCode, std::nullopt);
    EXPECT_EQ(result.failureText, QStringLiteral("about to go\nffmpeg ended by signal 9 (Killed)"));
}

TEST_F(MediaTranscoderTest, MediaProbeListsStreamsInTheFilesOrder) {
    const struct {
        const char* file;
        std::optional<QList<ProbedStream>> streams;
    } cases[] = {
        {"vp9.webm", QList<ProbedStream>{{QStringLiteral("video"), QStringLiteral("vp9")},
                                         {QStringLiteral("audio"), QStringLiteral("opus")}}},
        {"unknown-then-vp8.mkv", QList<ProbedStream>{{QStringLiteral("video"), std::nullopt},
                                                     {QStringLiteral("video"), QStringLiteral("vp8")}}},
        {"tone.m4a", QList<ProbedStream>{{QStringLiteral("audio"), QStringLiteral("aac")}}},
        {"garbage.webm", std::nullopt},
        {"missing.webm", std::nullopt},
    };
    for (const auto& [file, streams] : cases) {
        EXPECT_EQ(MediaProbe::streams(mediaFile(QString::fromLatin1(file))), streams) << file;
    }
}

TEST_F(MediaTranscoderTest, AStoppedConversionLeavesNoFileAndNoProcessBehind) {
    // An ffmpeg that writes part of its output and then takes its time, with
    // a child of its own: stopping must end the whole group.
    QTemporaryDir bin;
    writeFakeFFmpeg(bin.path(), "for last; do :; done\nprintf partial > \"$last\"\nsleep 60 &\nwait");
    const test::ScopedPath path(bin.path());
    const QString clip = copyOf(QStringLiteral("vp9.webm"), QStringLiteral("clip.webm"));
    const QString temporary = folder.filePath(QStringLiteral("clip.transcoded.mp4"));

    bool converted = true;
    std::thread conversion([&] { converted = transcodeToH264(QUrl::fromLocalFile(clip)); });
    QList<pid_t> groups;
    for (int tries = 0;
         tries < 500 && (test::processesInGroups(groups).size() < 2 || !QFile::exists(temporary)); ++tries) {
        QThread::msleep(10);
        groups.clear();
        for (const test::ProcessEntry& child : test::childrenNamed(QStringLiteral("ffmpeg"))) {
            groups.append(child.group);
        }
    }
    ASSERT_FALSE(groups.isEmpty());
    ASSERT_TRUE(QFile::exists(temporary));
    EXPECT_EQ(test::processesInGroups(groups).size(), 2);  // the script and its sleep

    FFmpegRunner::stopAll();
    conversion.join();

    EXPECT_FALSE(converted);
    EXPECT_FALSE(QFile::exists(temporary));
    EXPECT_EQ(contents(clip), contents(mediaFile(QStringLiteral("vp9.webm"))));
    EXPECT_TRUE(test::childrenNamed(QStringLiteral("ffmpeg")).isEmpty());
    // The sleep is gone too, not left to init.
    for (int tries = 0; tries < 100 && !test::processesInGroups(groups).isEmpty(); ++tries) {
        QThread::msleep(10);
    }
    EXPECT_TRUE(test::processesInGroups(groups).isEmpty());
}

TEST(FFmpegRunner, RunsTheBundledFFmpegBeforeTheOneOnPath) {
    QTemporaryDir bundle;
    QTemporaryDir onPath;
    writeFakeFFmpeg(onPath.path(), "exit 0");
    const test::ScopedPath path(onPath.path());
    const BundleLayout layout(bundle.path());
    EXPECT_EQ(FFmpegRunner::program(layout), QDir(onPath.path()).filePath(QStringLiteral("ffmpeg")));

    QDir(bundle.path()).mkpath(QStringLiteral("bin"));
    writeFakeFFmpeg(bundle.filePath(QStringLiteral("bin")), "exit 0");
    EXPECT_EQ(FFmpegRunner::program(layout), layout.ffmpegProgram());

    // Not executable: not a program.
    QFile::setPermissions(layout.ffmpegProgram(), QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_EQ(FFmpegRunner::program(layout), QDir(onPath.path()).filePath(QStringLiteral("ffmpeg")));

    QTemporaryDir empty;
    const test::ScopedPath nowhere(empty.path());
    EXPECT_EQ(FFmpegRunner::program(layout), QString());
}
