#include "engine/DownloadCancelledError.h"
#include "engine/EngineError.h"
#include "engine/MediaTranscoder.h"
#include "engine/YtDlpService.h"
#include "engine/python/PythonApi.h"
#include "engine/python/PythonExecutor.h"
#include "platform/media/FFmpegRunner.h"
#include "tests/engine/DownloadRun.h"
#include "tests/engine/PythonTestSupport.h"
#include "tests/support/DownloadRequests.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/MediaFixtures.h"
#include "tests/support/WaitFor.h"

#include <gtest/gtest.h>
#include "tests/support/QtPrinters.h"

#include <unistd.h>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <cstdio>
#include <memory>
#include <mutex>

using namespace kestro;
using kestro::test::consume;
using kestro::test::DownloadRun;

namespace {

// The messages of the two engine categories while installed, from any thread.
class CapturedLog {
public:
    CapturedLog() {
        QLoggingCategory::setFilterRules(QStringLiteral("kestro.ytdlp.debug=true"));
        previous_ = qInstallMessageHandler(&CapturedLog::keep);
    }
    ~CapturedLog() {
        qInstallMessageHandler(previous_);
        QLoggingCategory::setFilterRules(QString());
    }
    CapturedLog(const CapturedLog&) = delete;
    CapturedLog& operator=(const CapturedLog&) = delete;

    static QStringList lines(const char* category) {
        std::lock_guard guard(lock());
        return kept().value(QString::fromUtf8(category));
    }

private:
    static std::mutex& lock() {
        static std::mutex mutex;
        return mutex;
    }
    static QHash<QString, QStringList>& kept() {
        static QHash<QString, QStringList> messages;
        return messages;
    }
    static void keep(QtMsgType, const QMessageLogContext& context, const QString& message) {
        std::lock_guard guard(lock());
        kept()[QString::fromUtf8(context.category != nullptr ? context.category : "")].append(message);
    }

    QtMessageHandler previous_ = nullptr;
};

// Points the process's stdout and stderr at files while it lives.
class CapturedTerminal {
public:
    CapturedTerminal() {
        out_.open();
        err_.open();
        std::fflush(stdout);
        std::fflush(stderr);
        savedOut_ = dup(STDOUT_FILENO);
        savedErr_ = dup(STDERR_FILENO);
        dup2(out_.handle(), STDOUT_FILENO);
        dup2(err_.handle(), STDERR_FILENO);
    }
    ~CapturedTerminal() { restore(); }
    CapturedTerminal(const CapturedTerminal&) = delete;
    CapturedTerminal& operator=(const CapturedTerminal&) = delete;

    // Everything written to either, once the terminal is given back.
    QByteArray written() {
        restore();
        out_.seek(0);
        err_.seek(0);
        return out_.readAll() + err_.readAll();
    }

private:
    void restore() {
        if (savedOut_ < 0) {
            return;
        }
        std::fflush(stdout);
        std::fflush(stderr);
        dup2(savedOut_, STDOUT_FILENO);
        dup2(savedErr_, STDERR_FILENO);
        close(savedOut_);
        close(savedErr_);
        savedOut_ = savedErr_ = -1;
    }

    QTemporaryFile out_;
    QTemporaryFile err_;
    int savedOut_ = -1;
    int savedErr_ = -1;
};

void waitForPrimaryQueue() {
    PythonExecutor::primary().queue().sync([] {});
}

// An HTML page titled `title` that embeds clip.mp4.
void writePage(const QString& path, const QString& title) {
    QFile page(path);
    page.open(QIODevice::WriteOnly);
    page.write("<!doctype html><html><head><meta charset=\"utf-8\"><title>" + title.toUtf8() +
               "</title></head><body><video src=\"clip.mp4\"></video></body></html>");
}

// Runs Python statements on the primary queue (tests that reach into yt-dlp).
void runPython(const char* statements) {
    PythonExecutor::primary().queue().sync([statements] {
        PythonExecutor::withGIL([statements] {
            PyObject* globals = PyDict_New();
            PyDict_SetItemString(globals, "__builtins__", PyEval_GetBuiltins());
            PyObject* result = PyRun_String(statements, Py_file_input, globals, globals);
            Py_DECREF(globals);
            if (result == nullptr) {
                PyErr_Print();
                ADD_FAILURE() << "Python failed: " << statements;
                return;
            }
            Py_DECREF(result);
        });
    });
}

QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray digest(const QString& path) {
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

class DownloadTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        media = std::make_unique<QTemporaryDir>();
        const QString root = media->path();
        test::MediaFixtures::webmVp9Opus(root + QStringLiteral("/clip.webm"));
        test::MediaFixtures::mp4H264Aac(root + QStringLiteral("/clip.mp4"));
        QDir(root).mkpath(QStringLiteral("hls"));
        test::MediaFixtures::hlsStream(root + QStringLiteral("/hls"));
        QDir(root).mkpath(QStringLiteral("split"));
        test::MediaFixtures::hlsWithSeparateAudio(root + QStringLiteral("/split"));

        QFile blob(root + QStringLiteral("/blob.mp4"));
        blob.open(QIODevice::WriteOnly);
        QByteArray bytes(4 * 1024 * 1024, Qt::Uninitialized);
        QRandomGenerator::global()->fillRange(reinterpret_cast<quint32*>(bytes.data()), bytes.size() / 4);
        blob.write(bytes);
        blob.close();

        // Pages whose title is longer than a file name may be.
        writePage(root + QStringLiteral("/long.html"), QString(300, u'x'));
        writePage(root + QStringLiteral("/wide.html"), QString(150, QChar(0x65E5)));  // 日, three bytes

        QFile page(root + QStringLiteral("/drm-protected.html"));
        page.open(QIODevice::WriteOnly);
        page.write("<!doctype html><html><head><title>Locked</title></head><body>Nothing</body></html>");
        page.close();

        server = std::make_unique<test::LocalHttpServer>(root);
        test::ensureEngine();
    }

    static void TearDownTestSuite() {
        server.reset();
        media.reset();
    }

    DownloadRequest request(const QString& path) const {
        return test::defaultRequest(server->url(path), downloads.path());
    }

    static DownloadRun download(const DownloadRequest& request,
                                std::function<bool(const DownloadEvent&)> onEvent = {}) {
        return test::waitFor(consume(YtDlpService::shared().downloadStream(request), std::move(onEvent)));
    }

    QTemporaryDir downloads;
    static inline std::unique_ptr<QTemporaryDir> media;
    static inline std::unique_ptr<test::LocalHttpServer> server;
};

}  // namespace

TEST_F(DownloadTest, ConvertsAWebmForPlaybackUnderItsOwnName) {
    const DownloadRun run = download(request(QStringLiteral("clip.webm")));
    ASSERT_FALSE(run.error) << "the download failed";
    ASSERT_GE(run.events.size(), 4);
    EXPECT_TRUE(std::holds_alternative<DownloadStarted>(run.events.first()));
    EXPECT_EQ(std::get<DownloadStarted>(run.events.first()).info.title, QStringLiteral("clip"));
    EXPECT_TRUE(std::holds_alternative<DownloadFinished>(run.events.last()));
    EXPECT_FALSE(run.all<DownloadProgress>().isEmpty());
    EXPECT_EQ(run.stages().last(), QStringLiteral("Transcoding for playback"));
    // Every progress report comes before the conversion.
    const auto transcoding =
        std::find(run.events.begin(), run.events.end(),
                  DownloadEvent(DownloadPostProcessing{QStringLiteral("Transcoding for playback")}));
    EXPECT_TRUE(std::none_of(transcoding, run.events.end(), [](const DownloadEvent& event) {
        return std::holds_alternative<DownloadProgress>(event);
    }));

    const QUrl file = run.finishedFile().value();
    EXPECT_TRUE(file.toLocalFile().endsWith(QStringLiteral("clip [clip].webm")))
        << file.toLocalFile().toStdString();
    EXPECT_EQ(detectVideoCodec(file), QStringLiteral("h264"));
    EXPECT_FALSE(QFile::exists(downloads.filePath(QStringLiteral("clip [clip].transcoded.mp4"))));

    // The file is reported as written before the conversion starts.
    const auto written =
        std::find(run.events.begin(), run.events.end(), DownloadEvent(DownloadFileWritten{file}));
    EXPECT_LT(written, transcoding);
}

TEST_F(DownloadTest, LeavesH264MediaUntouched) {
    const DownloadRun run = download(request(QStringLiteral("clip.mp4")));
    ASSERT_FALSE(run.error);
    EXPECT_FALSE(run.stages().contains(QStringLiteral("Transcoding for playback")));
    const QUrl file = run.finishedFile().value();
    EXPECT_EQ(digest(file.toLocalFile()), digest(media->filePath(QStringLiteral("clip.mp4"))));
}

TEST_F(DownloadTest, ReportsFragmentsOfAnHlsStream) {
    const DownloadRun run = download(request(QStringLiteral("hls/index.m3u8")));
    ASSERT_FALSE(run.error);
    const auto progress = run.all<DownloadProgress>();
    ASSERT_FALSE(progress.isEmpty());
    EXPECT_TRUE(std::any_of(progress.begin(), progress.end(), [](const DownloadProgress& report) {
        return report.fragmentIndex.has_value() && report.fragmentCount == 3;
    }));
    const QUrl file = run.finishedFile().value();
    EXPECT_TRUE(file.toLocalFile().endsWith(QStringLiteral(".mp4")));
    EXPECT_EQ(detectVideoCodec(file), QStringLiteral("h264"));
}

TEST_F(DownloadTest, MergesSeparateVideoAndAudioWithTheRealFFmpeg) {
    const DownloadRun run = download(request(QStringLiteral("split/master.m3u8")));
    ASSERT_FALSE(run.error);
    EXPECT_TRUE(run.stages().contains(QStringLiteral("Merger"))) << run.stages().join(u',').toStdString();
    const QUrl file = run.finishedFile().value();
    EXPECT_TRUE(file.toLocalFile().endsWith(QStringLiteral("master [master].mp4")))
        << file.toString().toStdString();
    EXPECT_TRUE(QFile::exists(file.toLocalFile()));
    EXPECT_EQ(detectVideoCodec(file), QStringLiteral("h264"));
}

// The run names its file to the caller before the file can appear under
// that name: a plain file, a merge of two streams, a VP9 file converted in
// place and a name already taken.
TEST_F(DownloadTest, NamesTheFinalFileBeforeAnythingIsWrittenUnderIt) {
    QFile taken(downloads.filePath(QStringLiteral("clip [clip].mp4")));
    ASSERT_TRUE(taken.open(QIODevice::WriteOnly));
    taken.write("another video");
    taken.close();
    for (const char* page : {"clip.mp4", "split/master.m3u8", "clip.webm"}) {
        SCOPED_TRACE(page);
        DownloadRequest named = request(QString::fromLatin1(page));
        struct Naming {
            std::mutex lock;
            QList<QUrl> files;
            QStringList titles;
            bool fileWasThere = false;
        };
        auto naming = std::make_shared<Naming>();
        named.onFileNamed = [naming](const QUrl& file, const QString& title) {
            std::lock_guard guard(naming->lock);
            naming->files.append(file);
            naming->titles.append(title);
            naming->fileWasThere = naming->fileWasThere || QFileInfo::exists(file.toLocalFile());
        };

        const DownloadRun run = download(named);

        ASSERT_FALSE(run.error);
        std::lock_guard guard(naming->lock);
        EXPECT_EQ(naming->files, QList<QUrl>{run.finishedFile().value()});
        EXPECT_EQ(naming->titles, QStringList{run.all<DownloadStarted>().value(0).info.title});
        EXPECT_FALSE(naming->fileWasThere);
    }
    EXPECT_EQ(contents(taken.fileName()), QByteArray("another video"));
}

TEST_F(DownloadTest, ACancelDuringTheTransferEndsTheStreamWithACancellation) {
    const DownloadRequest slow = request(QStringLiteral("blob.mp4?throttle=400000"));
    // Once: a progress report still queued when the run has ended and
    // removed its flag must not raise it again.
    bool cancelled = false;
    const DownloadRun run = download(slow, [&](const DownloadEvent& event) {
        if (std::holds_alternative<DownloadProgress>(event) && !cancelled) {
            cancelled = true;
            YtDlpService::shared().markCancelled(slow.id);
        }
        return true;
    });
    EXPECT_TRUE(run.errorAs<DownloadCancelledError>().has_value());
    EXPECT_FALSE(run.finishedFile().has_value());
    waitForPrimaryQueue();
    EXPECT_EQ(YtDlpService::shared().cancellationFlag(slow.id), std::nullopt);
}

TEST_F(DownloadTest, AConsumerThatGivesUpStopsTheRun) {
    const DownloadRequest slow = request(QStringLiteral("blob.mp4?throttle=400000"));
    const DownloadRun run = download(
        slow, [](const DownloadEvent& event) { return !std::holds_alternative<DownloadProgress>(event); });
    EXPECT_FALSE(run.finishedFile().has_value());
    waitForPrimaryQueue();
    EXPECT_EQ(YtDlpService::shared().cancellationFlag(slow.id), std::nullopt);
    EXPECT_FALSE(QFile::exists(downloads.filePath(QStringLiteral("blob [blob].mp4"))));
}

TEST_F(DownloadTest, FailuresEndWithTheirEngineErrors) {
    const DownloadRun missing = download(request(QStringLiteral("missing.webm")));
    const std::optional<EngineError> failed = missing.errorAs<EngineError>();
    ASSERT_TRUE(failed.has_value());
    EXPECT_EQ(failed->kind(), EngineError::Kind::downloadFailed);
    EXPECT_TRUE(failed->description().startsWith(QStringLiteral("Download failed: ")));
    EXPECT_TRUE(failed->message().contains(QStringLiteral("404"))) << failed->message().toStdString();
    EXPECT_FALSE(failed->message().contains(QStringLiteral("ERROR:")));
    EXPECT_FALSE(failed->message().contains(QStringLiteral("please report"), Qt::CaseInsensitive))
        << failed->message().toStdString();

    const DownloadRun locked = download(request(QStringLiteral("drm-protected.html")));
    ASSERT_TRUE(locked.errorAs<EngineError>().has_value());
    EXPECT_EQ(locked.errorAs<EngineError>()->kind(), EngineError::Kind::drmProtected);

    const DownloadRequest cancelled = request(QStringLiteral("drm-protected.html"));
    YtDlpService::shared().markCancelled(cancelled.id);
    EXPECT_TRUE(download(cancelled).errorAs<DownloadCancelledError>().has_value());

    DownloadRequest unwritable = request(QStringLiteral("clip.mp4"));
    QFile blocker(downloads.filePath(QStringLiteral("not-a-folder")));
    blocker.open(QIODevice::WriteOnly);
    blocker.close();
    unwritable.downloadsDirectory = QUrl::fromLocalFile(blocker.fileName() + QStringLiteral("/inside"));
    const DownloadRun nowhere = download(unwritable);
    ASSERT_TRUE(nowhere.errorAs<EngineError>().has_value());
    EXPECT_EQ(nowhere.errorAs<EngineError>()->kind(), EngineError::Kind::downloadFailed);

    // The engine is still ready for the next download.
    EXPECT_FALSE(download(request(QStringLiteral("clip.mp4"))).error);
}

TEST_F(DownloadTest, ANameThatIsTakenGetsTheFirstFreeNumber) {
    const QString original = downloads.filePath(QStringLiteral("clip [clip].mp4"));
    QFile other(original);
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.write("another video");
    other.close();
    QFile::copy(original, downloads.filePath(QStringLiteral("clip [clip] (2).mp4")));

    const DownloadRun run = download(request(QStringLiteral("clip.mp4")));
    ASSERT_FALSE(run.error);
    const QString saved = run.finishedFile().value().toLocalFile();
    EXPECT_EQ(saved, downloads.filePath(QStringLiteral("clip [clip] (3).mp4")));
    EXPECT_EQ(digest(saved), digest(media->filePath(QStringLiteral("clip.mp4"))));
    EXPECT_EQ(contents(original), QByteArray("another video"));
    EXPECT_EQ(run.all<DownloadFileWritten>(), QList<DownloadFileWritten>{{run.finishedFile().value()}});
}

TEST_F(DownloadTest, ATitleTooLongForAFileNameIsCutToFit) {
    const struct {
        const char* page;
        QChar letter;
    } cases[] = {{"long.html", u'x'}, {"wide.html", QChar(0x65E5)}};
    for (const auto& [page, letter] : cases) {
        const DownloadRun run = download(request(QString::fromLatin1(page)));
        ASSERT_FALSE(run.error) << page;
        const QString name = QFileInfo(run.finishedFile().value().toLocalFile()).fileName();
        const QByteArray bytes = QFile::encodeName(name);
        // Room is left for what yt-dlp and the conversion add while they work.
        EXPECT_LE(bytes.size() + 32, 255) << page;
        EXPECT_GT(bytes.size(), 150) << page;
        EXPECT_TRUE(name.startsWith(QString(10, letter))) << page;
        EXPECT_TRUE(name.endsWith(QStringLiteral(".mp4"))) << name.toStdString();
        EXPECT_EQ(QString::fromUtf8(bytes).toUtf8(), bytes) << "cut inside a character";
        EXPECT_TRUE(QFile::exists(run.finishedFile()->toLocalFile()));
    }
}

TEST_F(DownloadTest, AFileThatIsNotThereIsAFailure) {
    // yt-dlp returns without the file in place (removed the moment it ends).
    runPython(
        "import os, yt_dlp\n"
        "original = yt_dlp.YoutubeDL.download\n"
        "def download(self, urls):\n"
        "    result = original(self, urls)\n"
        "    home = self.params['paths']['home']\n"
        "    for name in os.listdir(home):\n"
        "        os.remove(os.path.join(home, name))\n"
        "    return result\n"
        "download.kestro_original = original\n"
        "yt_dlp.YoutubeDL.download = download\n");
    const DownloadRun run = download(request(QStringLiteral("clip.mp4")));
    runPython("import yt_dlp\nyt_dlp.YoutubeDL.download = yt_dlp.YoutubeDL.download.kestro_original\n");

    EXPECT_FALSE(run.finishedFile().has_value());
    EXPECT_TRUE(run.all<DownloadFileWritten>().isEmpty());
    const std::optional<EngineError> failed = run.errorAs<EngineError>();
    ASSERT_TRUE(failed.has_value());
    EXPECT_EQ(failed->description(), QStringLiteral("Download failed: the file was not written"));
}

TEST_F(DownloadTest, YtDlpRunsTheFFmpegOfTheTranscoder) {
    QString resolved;
    PythonExecutor::primary().queue().sync([&] {
        PythonExecutor::withGIL([&] {
            resolved = py::asText(py::call(py::attribute(py::importModule("python_init"), "resolve_ffmpeg")))
                           .value_or(QString());
        });
    });
    EXPECT_FALSE(resolved.isEmpty());
    EXPECT_EQ(resolved, FFmpegRunner::program());
}

TEST_F(DownloadTest, BackToBackRunsKeepTheirOwnHooksSelectorsAndFolders) {
    QTemporaryDir firstFolder;
    QTemporaryDir secondFolder;
    QTemporaryDir thirdFolder;
    const DownloadRequest first =
        test::defaultRequest(server->url(QStringLiteral("blob.mp4?throttle=400000")), firstFolder.path());
    DownloadRequest second =
        test::defaultRequest(server->url(QStringLiteral("clip.mp4")), secondFolder.path());
    second.outputTemplate = QStringLiteral("second.%(ext)s");
    DownloadRequest third = test::defaultRequest(server->url(QStringLiteral("clip.mp4")), thirdFolder.path());
    third.formatID = QStringLiteral("no-such-format");

    // All three are queued before the first runs; the first is cancelled
    // during its transfer.
    DownloadEventStream firstStream = YtDlpService::shared().downloadStream(first);
    DownloadEventStream secondStream = YtDlpService::shared().downloadStream(second);
    DownloadEventStream thirdStream = YtDlpService::shared().downloadStream(third);
    bool cancelled = false;
    const DownloadRun firstRun =
        test::waitFor(consume(std::move(firstStream), [&](const DownloadEvent& event) {
            if (std::holds_alternative<DownloadProgress>(event) && !cancelled) {
                cancelled = true;
                YtDlpService::shared().markCancelled(first.id);
            }
            return true;
        }));
    const DownloadRun secondRun = test::waitFor(consume(std::move(secondStream)));
    const DownloadRun thirdRun = test::waitFor(consume(std::move(thirdStream)));

    EXPECT_TRUE(firstRun.errorAs<DownloadCancelledError>().has_value());
    EXPECT_FALSE(firstRun.finishedFile().has_value());
    const qint64 blobBytes = QFileInfo(media->filePath(QStringLiteral("blob.mp4"))).size();
    for (const DownloadProgress& report : firstRun.all<DownloadProgress>()) {
        EXPECT_EQ(report.bytesTotal, blobBytes);
    }

    // The second run reports through its own hooks, into its own folder,
    // untouched by the first run's cancellation.
    ASSERT_FALSE(secondRun.error) << "the second download failed";
    EXPECT_EQ(secondRun.finishedFile(),
              QUrl::fromLocalFile(secondFolder.filePath(QStringLiteral("second.mp4"))));
    EXPECT_TRUE(QFile::exists(secondFolder.filePath(QStringLiteral("second.mp4"))));
    const qint64 clipBytes = QFileInfo(media->filePath(QStringLiteral("clip.mp4"))).size();
    ASSERT_FALSE(secondRun.all<DownloadProgress>().isEmpty());
    for (const DownloadProgress& report : secondRun.all<DownloadProgress>()) {
        EXPECT_EQ(report.bytesTotal, clipBytes);
    }
    EXPECT_TRUE(QDir(firstFolder.path()).entryList({QStringLiteral("*.mp4")}, QDir::Files).isEmpty());

    // The third run's selector is its own, not the one the runs before it had.
    const std::optional<EngineError> failed = thirdRun.errorAs<EngineError>();
    ASSERT_TRUE(failed.has_value());
    EXPECT_EQ(failed->kind(), EngineError::Kind::downloadFailed);
    EXPECT_TRUE(failed->message().contains(QStringLiteral("format"))) << failed->message().toStdString();
    EXPECT_TRUE(QDir(thirdFolder.path()).entryList(QDir::Files).isEmpty());
}

TEST_F(DownloadTest, YtDlpOutputGoesToItsOwnLoggingCategoryNotTheTerminal) {
    DownloadRun run;
    QByteArray terminal;
    {
        const CapturedLog log;
        CapturedTerminal capture;
        run = download(request(QStringLiteral("clip.mp4")));
        terminal = capture.written();
    }
    ASSERT_FALSE(run.error);

    const QStringList ytDlp = CapturedLog::lines("kestro.ytdlp");
    const auto has = [&](const QString& start) {
        return std::any_of(ytDlp.begin(), ytDlp.end(),
                           [&](const QString& line) { return line.startsWith(start); });
    };
    EXPECT_TRUE(has(QStringLiteral("[debug] "))) << ytDlp.join(u'\n').toStdString();  // the verbose header
    EXPECT_TRUE(has(QStringLiteral("[download] ")));                                  // progress lines
    EXPECT_FALSE(has(QStringLiteral("[kestro]")));
    EXPECT_TRUE(
        CapturedLog::lines("kestro.engine").contains(QStringLiteral("[kestro] ydl.download() starting…")));

    EXPECT_FALSE(terminal.contains("[debug]")) << terminal.toStdString();
    EXPECT_FALSE(terminal.contains("[download]"));
    EXPECT_FALSE(terminal.contains("[generic]"));
}

TEST_F(DownloadTest, TheDownloadStepReusesTheRunsOwnExtraction) {
    const QString page = QStringLiteral("extracted-once.mp4");
    QFile::copy(media->filePath(QStringLiteral("clip.mp4")), media->filePath(page));
    const CapturedLog log;
    const auto extractions = [&] {
        const QStringList lines = CapturedLog::lines("kestro.ytdlp");
        return std::count_if(lines.begin(), lines.end(), [&](const QString& line) {
            return line.contains(QStringLiteral("Extracting URL")) && line.contains(page);
        });
    };

    // Each run, on a downloader of its own, reads the page once for its
    // extraction and once for the transfer; yt-dlp's download step takes
    // the run's extraction instead of extracting the page again.
    for (int run = 1; run <= 2; ++run) {
        QTemporaryDir folder;
        const DownloadRun result = download(test::defaultRequest(server->url(page), folder.path()));
        ASSERT_FALSE(result.error) << "run " << run;
        EXPECT_EQ(result.all<DownloadStarted>().size(), 1);
        EXPECT_FALSE(result.all<DownloadProgress>().isEmpty());
        ASSERT_TRUE(result.finishedFile().has_value());
        EXPECT_EQ(QFileInfo(result.finishedFile()->toLocalFile()).size(),
                  QFileInfo(media->filePath(page)).size());
        EXPECT_EQ(extractions(), run);
        EXPECT_EQ(server->transfers(page).begun, 2 * run);
    }
}

// Runs that ask for the same options one after the other, the one between
// them cancelled, each run on a YoutubeDL of their own and report through
// their own hooks: yt-dlp's count of downloads, which numbers the files,
// starts anew for each, and each run's reports are about its own page.
TEST_F(DownloadTest, RunsWithTheSameOptionsEachHaveAYoutubeDLOfTheirOwn) {
    const QString clip = media->filePath(QStringLiteral("clip.mp4"));
    for (const char* name : {"first.mp4", "third.mp4"}) {
        QFile::copy(clip, media->filePath(QString::fromLatin1(name)));
    }
    const auto numbered = [&](const QString& page) {
        DownloadRequest asked = request(page);
        asked.outputTemplate = QStringLiteral("%(autonumber)s %(title)s.%(ext)s");
        return asked;
    };
    const struct {
        const char* page;
        const char* savedAs;  // nothing for the cancelled run
    } runs[] = {{"first.mp4", "00001 first.mp4"},
                {"blob.mp4?throttle=400000", nullptr},
                {"third.mp4", "00001 third.mp4"}};
    for (const auto& [page, savedAs] : runs) {
        const DownloadRequest run = numbered(QString::fromLatin1(page));
        const bool cancelling = savedAs == nullptr;
        bool cancelled = false;
        const DownloadRun result = download(run, [&](const DownloadEvent& event) {
            if (cancelling && std::holds_alternative<DownloadProgress>(event) && !cancelled) {
                cancelled = true;
                YtDlpService::shared().markCancelled(run.id);
            }
            return true;
        });
        if (cancelling) {
            EXPECT_TRUE(result.errorAs<DownloadCancelledError>().has_value()) << page;
            continue;
        }
        ASSERT_FALSE(result.error) << page;
        EXPECT_EQ(result.finishedFile(),
                  QUrl::fromLocalFile(downloads.filePath(QString::fromLatin1(savedAs))));
        const QList<DownloadStarted> started = result.all<DownloadStarted>();
        ASSERT_EQ(started.size(), 1) << page;
        EXPECT_EQ(started.first().info.title, QFileInfo(QString::fromLatin1(page)).completeBaseName());
        const qint64 bytes = QFileInfo(media->filePath(QString::fromLatin1(page))).size();
        ASSERT_FALSE(result.all<DownloadProgress>().isEmpty()) << page;
        for (const DownloadProgress& report : result.all<DownloadProgress>()) {
            EXPECT_EQ(report.bytesTotal, bytes) << page;
        }
    }
}
