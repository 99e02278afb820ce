#include "engine/DownloadCancelledError.h"
#include "engine/EngineError.h"
#include "engine/MediaTranscoder.h"
#include "engine/YtDlpService.h"
#include "engine/python/PythonExecutor.h"
#include "tests/engine/PythonTestSupport.h"
#include "tests/support/DownloadRequests.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/MediaFixtures.h"
#include "tests/support/WaitFor.h"

#include <gtest/gtest.h>
#include "tests/support/QtPrinters.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <memory>

using namespace kestro;

namespace {

// Everything one download run reported, in order, and how it ended.
struct DownloadRun {
    QList<DownloadEvent> events;
    std::exception_ptr error;

    template <typename Event>
    QList<Event> all() const {
        QList<Event> found;
        for (const DownloadEvent& event : events) {
            if (const auto* match = std::get_if<Event>(&event)) {
                found.append(*match);
            }
        }
        return found;
    }

    QStringList stages() const {
        QStringList stages;
        for (const auto& stage : all<DownloadPostProcessing>()) {
            stages << stage.stage;
        }
        return stages;
    }

    std::optional<QUrl> finishedFile() const {
        const auto finished = all<DownloadFinished>();
        return finished.isEmpty() ? std::nullopt : std::optional<QUrl>(finished.last().fileURL);
    }

    template <typename Error>
    std::optional<Error> errorAs() const {
        if (!error) {
            return std::nullopt;
        }
        try {
            std::rethrow_exception(error);
        } catch (const Error& match) {
            return match;
        } catch (...) {
            return std::nullopt;
        }
    }
};

// Reads a stream to its end; `onEvent` may act on each event as it comes
// and return false to stop reading (giving the stream up).
QCoro::Task<DownloadRun> consume(DownloadEventStream stream,
                                 std::function<bool(const DownloadEvent&)> onEvent = {}) {
    DownloadRun run;
    try {
        while (std::optional<DownloadEvent> event = co_await stream.next()) {
            run.events.append(*event);
            if (onEvent && !onEvent(*event)) {
                co_return run;
            }
        }
    } catch (...) {
        run.error = std::current_exception();
    }
    co_return run;
}

void waitForPrimaryQueue() {
    PythonExecutor::primary().queue().sync([] {});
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
