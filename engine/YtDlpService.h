#pragma once

#include "engine/DownloadEngine.h"
#include "engine/DownloadEventStream.h"
#include "engine/DownloadRequest.h"
#include "engine/MediaInfo.h"
#include "engine/PreparedDownloader.h"
#include "engine/python/PythonObject.h"
#include "platform/core/BundleLayout.h"

#include <QCoroTask>
#include <QHash>
#include <QUrl>
#include <QUuid>
#include <mutex>
#include <optional>

namespace kestro {

class PythonExecutor;

// The download engine: owns the imported yt-dlp module and the cancellation
// flags of the downloads in flight. One shared instance per process.
class YtDlpService final : public DownloadEngine {
public:
    static YtDlpService& shared();

    YtDlpService(const YtDlpService&) = delete;
    YtDlpService& operator=(const YtDlpService&) = delete;

    // Runs the bootstrap on the primary queue unless it has run, blocking the
    // caller meanwhile; rethrows its EngineError. Never call it from a job on
    // the primary queue.
    void ensureBootstrapped() override;

    // Queues the bootstrap on the primary queue unless it has run, and
    // returns at once.
    void startBootstrap() override;

    // Starts the interpreter, makes the bundle's modules importable, imports
    // the companion module and yt-dlp, then has the probe queue warm the
    // extractors. Runs only on the primary queue, to its end at most once.
    // Throws EngineError::bootstrapFailed.
    void bootstrap();

    // Reads a page's information without downloading. A bootstrap still to
    // come runs first, off the caller's thread. Throws EngineError.
    QCoro::Task<MediaInfo> probe(QUrl url, std::optional<QUrl> cookies) override;

    bool isBootstrapped();

    // Starts a download and returns at once (a bootstrap still to come runs
    // first on the primary queue); the run feeds `events` from the
    // primary queue and ends it with finished, an EngineError or a
    // DownloadCancelledError. Giving the stream up cancels the run.
    void download(const DownloadRequest& request, DownloadEventSink events) override;

    // Asks the download with this identifier to stop at its next progress report.
    void markCancelled(const QUuid& id) override;
    void stopConversions() override;
    std::optional<bool> cancellationFlag(const QUuid& id);
    void removeCancellationFlag(const QUuid& id);

    const BundleLayout& bundle() const { return bundle_; }

private:
    YtDlpService();

    // The module, read under the lock; absent before the bootstrap.
    // Call with the interpreter lock held.
    std::optional<PythonObject> module();

    // Makes the shared probe YoutubeDL and loads what a first probe would;
    // a job on the probe queue.
    void warmUpProbes();
    MediaInfo runProbe(const QUrl& url, const std::optional<QUrl>& cookies);
    // The YoutubeDL a probe runs on. Making one costs yt-dlp more than a
    // local page's whole extraction, so probes without a cookie file share
    // one (used only on the probe queue, its cookies cleared before each
    // probe); a cookie file always gets a fresh one that reads it anew.
    PythonObject probeDownloader(const PythonObject& ytDlp, const std::optional<QUrl>& cookies);
    // One download run, on the primary queue with the interpreter lock held.
    void performDownload(const DownloadRequest& request, const DownloadEventSink& events);
    // Has yt-dlp read the page and write its file; returns the file's path
    // (the one yt-dlp reported, else the one its template names). Throws
    // what yt-dlp raised.
    QString runYtDlp(const PythonObject& ytDlp, const DownloadRequest& request,
                     const DownloadEventSink& events);
    // The file is on disk: reports it, converts it for playback if need be
    // and ends the run.
    void endWithFile(const DownloadRequest& request, const DownloadEventSink& events, const QUrl& fileURL);
    // After a run, on the primary queue with the interpreter lock held: a
    // YoutubeDL for a next download like it, made while the store records.
    void prepareNextDownloader(const DownloadRequest& finished);
    void endFailedDownload(const DownloadRequest& request, const DownloadEventSink& events,
                           const std::exception& failure);
    // yt-dlp returned, but no file is where the run says it wrote one.
    void endWithoutFile(const DownloadRequest& request, const DownloadEventSink& events);

    bool bootstrapped_ = false;
    QHash<QUuid, bool> cancellationFlags_;
    std::optional<PythonObject> ytDlpModule_;
    PythonObject sharedProbeDownloader_;     // probe queue only
    PreparedDownloader preparedDownloader_;  // primary queue only
    std::mutex lock_;
    PythonExecutor& exec_;
    BundleLayout bundle_;
};

}  // namespace kestro
