// Downloads under faults: a full disk, a stop while yt-dlp's own ffmpeg runs,
// two pages whose files share a name, a title that turns the direction of
// text. Real yt-dlp and ffmpeg against pages served on 127.0.0.1; where a
// fault cannot be made on demand, the closest real stand-in (/dev/full, a
// stand-in ffmpeg, a tmpfs where the test may mount one).

#include "engine/DownloadCancelledError.h"
#include "engine/EngineError.h"
#include "engine/YtDlpService.h"
#include "tests/engine/DownloadRun.h"
#include "tests/engine/PythonTestSupport.h"
#include "tests/support/ChildProcesses.h"
#include "tests/support/DownloadRequests.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/MediaFixtures.h"
#include "tests/support/ScopedPath.h"
#include "tests/support/ScopedTmpfs.h"
#include "tests/support/WaitFor.h"

#include <gtest/gtest.h>
#include "tests/support/QtPrinters.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>

#include <unistd.h>
#include <algorithm>
#include <csignal>
#include <functional>
#include <memory>

using namespace kestro;

namespace {

// The page's title, as the run's started event gave it.
std::optional<QString> startedTitle(const test::DownloadRun& run) {
    const auto started = run.all<DownloadStarted>();
    return started.isEmpty() ? std::nullopt : std::optional<QString>(started.first().info.title);
}

// The path of the file the run ended with.
std::optional<QString> finishedPath(const test::DownloadRun& run) {
    const std::optional<QUrl> file = run.finishedFile();
    return file ? std::optional<QString>(file->toLocalFile()) : std::nullopt;
}

test::DownloadRun download(const DownloadRequest& request,
                           std::function<void(const DownloadEvent&)> onEvent = {}) {
    return test::waitFor(
        test::consume(YtDlpService::shared().downloadStream(request), [&onEvent](const DownloadEvent& event) {
            if (onEvent) {
                onEvent(event);
            }
            return true;
        }));
}

QStringList entries(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
}

QByteArray randomBytes(qsizetype size) {
    QByteArray bytes(size, Qt::Uninitialized);
    QRandomGenerator::global()->fillRange(reinterpret_cast<quint32*>(bytes.data()), bytes.size() / 4);
    return bytes;
}

// A one-colour JPEG, as a site's poster.
void writePoster(const QString& path, const char* colour) {
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"),
                 {QStringLiteral("-y"), QStringLiteral("-loglevel"), QStringLiteral("error"),
                  QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                  QStringLiteral("color=%1:size=64x64").arg(QString::fromLatin1(colour)),
                  QStringLiteral("-frames:v"), QStringLiteral("1"), path});
    ASSERT_TRUE(ffmpeg.waitForFinished(60000) && ffmpeg.exitCode() == 0) << path.toStdString();
}

// A page titled `title` whose video is `video`, with `poster` as its picture.
void writePage(const QString& path, const QString& title, const QString& video, const QString& poster = {}) {
    const QString posterAttribute =
        poster.isEmpty() ? QString() : QStringLiteral(" poster=\"%1\"").arg(poster);
    writeFile(path,
              QStringLiteral("<!doctype html><html><head><meta charset=\"utf-8\"><title>%1</title></head>"
                             "<body><video src=\"%2\"%3></video></body></html>")
                  .arg(title, video, posterAttribute)
                  .toUtf8());
}

// A stand-in ffmpeg in `folder`, as the transcoder's tests use, with
// ffprobe beside it: it runs the real ffmpeg for everything but a run that
// writes a temporary output (a fix-up or a merge), which `temporaryRun`
// (shell commands; $last holds the output argument) stands in for.
void writeStandInFFmpeg(const QString& folder, const QByteArray& temporaryRun) {
    const QString program = QDir(folder).filePath(QStringLiteral("ffmpeg"));
    writeFile(program,
              "#!/bin/sh\nPATH=/usr/bin:/bin\n"
              "for last; do :; done\n"
              "case \"$last\" in\n"
              "  *.temp.*)\n" +
                  temporaryRun +
                  "\n    ;;\n"
                  "  *) exec /usr/bin/ffmpeg \"$@\" ;;\n"
                  "esac\n");
    QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QFile::link(QStringLiteral("/usr/bin/ffprobe"), QDir(folder).filePath(QStringLiteral("ffprobe")));
}

// The stand-in ffmpeg that yt-dlp started (a child of this process) and the
// processes it started in turn, the stand-in first.
QList<test::ProcessEntry> standInAndChildren() {
    QList<test::ProcessEntry> found = test::childrenNamed(QStringLiteral("ffmpeg"));
    if (found.size() != 1) {
        return found;
    }
    for (const test::ProcessEntry& process : test::allProcesses()) {
        if (process.parent == found.first().pid && process.state != 'Z') {
            found.append(process);
        }
    }
    return found;
}

// Those of `processes` that still run.
QList<test::ProcessEntry> living(const QList<test::ProcessEntry>& processes) {
    QList<test::ProcessEntry> alive;
    for (const test::ProcessEntry& process : test::allProcesses()) {
        for (const test::ProcessEntry& wanted : processes) {
            if (process.pid == wanted.pid && process.state != 'Z') {
                alive.append(process);
            }
        }
    }
    return alive;
}

class DownloadFaultTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        media = std::make_unique<QTemporaryDir>();
        const QDir root(media->path());
        test::MediaFixtures::mp4H264Aac(root.filePath(QStringLiteral("clip.mp4")));
        test::MediaFixtures::webmVp9Opus(root.filePath(QStringLiteral("clip.webm")));
        root.mkpath(QStringLiteral("hls"));
        test::MediaFixtures::hlsStream(root.filePath(QStringLiteral("hls")));
        root.mkpath(QStringLiteral("split"));
        test::MediaFixtures::hlsWithSeparateAudio(root.filePath(QStringLiteral("split")));
        writeFile(root.filePath(QStringLiteral("blob.mp4")), randomBytes(8 * 1024 * 1024));

        // Two sites whose pages give files of one name but for the extension,
        // each with a poster of its own colour.
        for (const auto& [site, video, colour] :
             {std::tuple{"first", "clip.mp4", "red"}, std::tuple{"second", "clip.webm", "blue"}}) {
            root.mkpath(QString::fromLatin1(site));
            const QDir folder(root.filePath(QString::fromLatin1(site)));
            writePoster(folder.filePath(QStringLiteral("poster.jpg")), colour);
            writePage(folder.filePath(QStringLiteral("clip.html")), QStringLiteral("clip"),
                      QStringLiteral("../") + QString::fromLatin1(video), QStringLiteral("poster.jpg"));
        }
        writePage(root.filePath(QStringLiteral("turned.html")), kTurnedTitle, QStringLiteral("clip.mp4"));

        server = std::make_unique<test::LocalHttpServer>(media->path());
        test::ensureEngine();
    }

    static void TearDownTestSuite() {
        server.reset();
        media.reset();
    }

    DownloadRequest request(const QString& path) const {
        return test::defaultRequest(server->url(path), downloads.path());
    }

    // Every direction control, each between two letters.
    static inline const QString kTurnedTitle =
        QStringLiteral("a\u202Ab\u202Bc\u202Cd\u202De\u202Ef\u2066g\u2067h\u2068i\u2069j");

    QTemporaryDir downloads;
    static inline std::unique_ptr<QTemporaryDir> media;
    static inline std::unique_ptr<test::LocalHttpServer> server;
};

}  // namespace

// /dev/full fails every write with ENOSPC, as a full disk does: where the
// partial file goes, a link to it makes yt-dlp's writes fail with the very
// "No space left on device" of a full disk, for any user.
TEST_F(DownloadFaultTest, ADownloadThatRunsOutOfSpaceLeavesNoPartialFile) {
    const struct {
        const char* what;
        const char* path;
        const char* partialFile;
    } cases[] = {
        {"one file", "clip.mp4", "clip [clip].mp4.part"},
        {"an HLS stream, in fragments", "hls/index.m3u8", "index [index].mp4.part"},
    };
    for (const auto& [what, path, partialFile] : cases) {
        SCOPED_TRACE(what);
        QTemporaryDir folder;
        ASSERT_TRUE(
            QFile::link(QStringLiteral("/dev/full"), folder.filePath(QString::fromLatin1(partialFile))));

        const test::DownloadRun run =
            download(test::defaultRequest(server->url(QString::fromLatin1(path)), folder.path()));

        const std::optional<EngineError> failure = run.errorAs<EngineError>();
        ASSERT_TRUE(failure.has_value());
        EXPECT_EQ(failure->kind(), EngineError::Kind::downloadFailed);
        EXPECT_TRUE(failure->message().contains(QStringLiteral("No space left on device")))
            << failure->message().toStdString();
        // Neither the partial file nor yt-dlp's fragments or state file.
        EXPECT_EQ(entries(folder.path()), QStringList());
    }
}

TEST_F(DownloadFaultTest, APartialFileOfAnyOtherFailureStaysForARetry) {
    const test::DownloadRun run = download(request(QStringLiteral("blob.mp4?drop=300000")));

    ASSERT_TRUE(run.errorAs<EngineError>().has_value());
    const QFileInfo partial(downloads.filePath(QStringLiteral("blob [blob].mp4.part")));
    EXPECT_TRUE(partial.isFile());
    EXPECT_GT(partial.size(), 0);
}

// The fault as the user meets it; mounting needs a privilege CI may lack.
TEST_F(DownloadFaultTest, AFullDiskIsFreedOfTheDownloadThatFilledIt) {
    // The pieces of the HLS page fit; the file they are merged into does not.
    qint64 pieces = 0;
    for (const QFileInfo& segment : QDir(media->filePath(QStringLiteral("split")))
                                        .entryInfoList({QStringLiteral("*.ts")}, QDir::Files)) {
        pieces += segment.size();
    }
    const struct {
        const char* what;
        const char* path;
        qint64 kilobytes;
    } cases[] = {
        {"a file larger than the disk", "blob.mp4", 5 * 1024},
        {"a merge that does not fit", "split/master.m3u8", pieces * 5 / 4 / 1024},
    };
    for (const auto& [what, path, kilobytes] : cases) {
        SCOPED_TRACE(what);
        QTemporaryDir folder;
        const test::ScopedTmpfs disk(folder.path(), kilobytes);
        if (!disk.mounted()) {
            GTEST_SKIP() << "no tmpfs can be mounted here (" << disk.why().toStdString()
                         << "); the tests on /dev/full and a stand-in ffmpeg stand in";
        }
        const qint64 empty = disk.freeBytes();

        const test::DownloadRun full =
            download(test::defaultRequest(server->url(QString::fromLatin1(path)), folder.path()));

        ASSERT_TRUE(full.errorAs<EngineError>().has_value());
        EXPECT_TRUE(
            full.errorAs<EngineError>()->message().contains(QStringLiteral("No space left on device")))
            << full.errorAs<EngineError>()->message().toStdString();
        EXPECT_EQ(entries(folder.path()), QStringList());
        EXPECT_EQ(disk.freeBytes(), empty);

        // The next download finds the space it needs.
        const test::DownloadRun next =
            download(test::defaultRequest(server->url(QStringLiteral("clip.mp4")), folder.path()));
        EXPECT_FALSE(next.error);
        EXPECT_EQ(finishedPath(next), QDir(folder.path()).filePath(QStringLiteral("clip [clip].mp4")));
    }
}

// A stand-in ffmpeg that fails its merge the way ffmpeg does on a full disk:
// part of the output written, ffmpeg's own last line, a failing status.
TEST_F(DownloadFaultTest, AMergeThatRunsOutOfSpaceLeavesNoneOfItsPieces) {
    QTemporaryDir bin;
    writeStandInFFmpeg(bin.path(),
                       "printf partial > \"${last#file:}\"\n"
                       "echo \"Error closing file $last: No space left on device\" >&2\n"
                       "exit 1");
    const test::ScopedPath path(bin.path() + QStringLiteral(":/usr/bin:/bin"));

    const test::DownloadRun run = download(request(QStringLiteral("split/master.m3u8")));

    ASSERT_TRUE(run.errorAs<EngineError>().has_value());
    EXPECT_TRUE(run.errorAs<EngineError>()->message().contains(QStringLiteral("No space left on device")))
        << run.errorAs<EngineError>()->message().toStdString();
    EXPECT_EQ(entries(downloads.path()), QStringList());
}

// A long merge: the stand-in writes a little of its output and then waits,
// with a child of its own.
TEST_F(DownloadFaultTest, FFmpegThatYtDlpStartsEndsWhenKestroStops) {
    QTemporaryDir bin;
    writeStandInFFmpeg(bin.path(), "printf partial > \"${last#file:}\"\nsleep 60 &\nwait");
    const test::ScopedPath path(bin.path() + QStringLiteral(":/usr/bin:/bin"));
    const DownloadRequest merged = request(QStringLiteral("split/master.m3u8"));
    const auto temporaryFiles = [&] {
        return QDir(downloads.path()).entryList({QStringLiteral("*.temp.*")}, QDir::Files);
    };

    QList<test::ProcessEntry> standIn;
    bool stopped = false;
    const test::DownloadRun run = download(merged, [&](const DownloadEvent& event) {
        if (stopped || !std::holds_alternative<DownloadPostProcessing>(event)) {
            return;
        }
        stopped = true;
        // The stand-in has written its output and started its child.
        for (int tries = 0; tries < 1000; ++tries) {
            standIn = standInAndChildren();
            if (!temporaryFiles().isEmpty() && standIn.size() >= 2) {
                break;
            }
            QThread::msleep(10);
        }
        ASSERT_FALSE(temporaryFiles().isEmpty());
        ASSERT_EQ(standIn.size(), 2);
        // A group of its own, not Kestro's, so that ending it ends its child too.
        const pid_t leader = standIn.first().pid;
        for (const test::ProcessEntry& process : standIn) {
            EXPECT_EQ(process.group, leader) << process.name.toStdString();
            EXPECT_NE(process.group, ::getpgrp()) << process.name.toStdString();
        }

        // As quitting does.
        YtDlpService::shared().markCancelled(merged.id);
        YtDlpService::shared().stopConversions();
        for (int tries = 0; tries < 500 && !living(standIn).isEmpty(); ++tries) {
            QThread::msleep(10);
        }
        EXPECT_TRUE(living(standIn).isEmpty()) << "the stand-in outlived the stop";
        // Whatever the outcome, this test's stand-in does not outlive it.
        for (const test::ProcessEntry& process : living(standIn)) {
            ::kill(process.pid, SIGKILL);
        }
    });

    ASSERT_TRUE(stopped);
    EXPECT_TRUE(run.errorAs<DownloadCancelledError>().has_value());
    EXPECT_FALSE(finishedPath(run).has_value());
    EXPECT_EQ(temporaryFiles(), QStringList());
    EXPECT_TRUE(test::childrenNamed(QStringLiteral("ffmpeg")).isEmpty());
}

// The generic extractor names the files of both pages "clip (1) [clip-1]",
// one .mp4 and one .webm; each page's poster is written beside its file.
TEST_F(DownloadFaultTest, AThumbnailNeverReplacesAnotherFilesThumbnail) {
    const test::DownloadRun first = download(request(QStringLiteral("first/clip.html")));
    ASSERT_FALSE(first.error);
    const QStringList afterFirst = entries(downloads.path());
    ASSERT_EQ(afterFirst.size(), 2) << afterFirst.join(u'|').toStdString();
    const QFileInfo firstFile(finishedPath(first).value());
    const QString firstPoster =
        firstFile.dir().filePath(firstFile.completeBaseName() + QStringLiteral(".jpg"));
    ASSERT_TRUE(afterFirst.contains(QFileInfo(firstPoster).fileName()));
    const QByteArray red = contents(firstPoster);

    const test::DownloadRun second = download(request(QStringLiteral("second/clip.html")));
    ASSERT_FALSE(second.error);
    const QFileInfo secondFile(finishedPath(second).value());
    const QString secondPoster =
        secondFile.dir().filePath(secondFile.completeBaseName() + QStringLiteral(".jpg"));

    EXPECT_NE(secondFile.completeBaseName(), firstFile.completeBaseName());
    EXPECT_EQ(contents(firstPoster), red);
    EXPECT_EQ(contents(secondPoster), contents(media->filePath(QStringLiteral("second/poster.jpg"))));
    EXPECT_EQ(entries(downloads.path()).size(), 4) << entries(downloads.path()).join(u'|').toStdString();
}

TEST_F(DownloadFaultTest, DirectionControlsOfATitleStayOutOfTheFileName) {
    const test::DownloadRun run = download(request(QStringLiteral("turned.html")));
    ASSERT_FALSE(run.error);

    const QString name = QFileInfo(finishedPath(run).value()).fileName();
    EXPECT_TRUE(name.startsWith(QStringLiteral("abcdefghij"))) << name.toStdString();
    const auto isDirectionControl = [](QChar character) {
        return (character >= QChar(0x202A) && character <= QChar(0x202E)) ||
               (character >= QChar(0x2066) && character <= QChar(0x2069));
    };
    EXPECT_EQ(std::count_if(name.begin(), name.end(), isDirectionControl), 0) << name.toStdString();
    EXPECT_TRUE(QFile::exists(finishedPath(run).value()));
    // The page's title itself is kept as the site gave it; what shows it
    // takes its shown form.
    ASSERT_TRUE(startedTitle(run).has_value());
    EXPECT_TRUE(startedTitle(run)->startsWith(kTurnedTitle)) << startedTitle(run)->toStdString();
}
