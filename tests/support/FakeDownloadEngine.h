#pragma once

#include "engine/DownloadEngine.h"
#include "engine/EngineError.h"
#include "platform/core/CompletionLatch.h"

#include <QList>
#include <QSet>
#include <functional>
#include <memory>
#include <optional>

namespace kestro::test {

// Stands in for the engine where a test must decide what a start-up or a
// probe gives and when a download reports, finishes or fails. Start-ups and
// probes answer as the test set them, a probe with the probed link as its
// page's address unless the answer names one; with holdProbes() every probe
// waits until the test releases it. Every download's feeding end is kept
// for the test to drive; onDownload and onCancel see each start and each
// raised cancellation flag as it happens.
class FakeDownloadEngine : public DownloadEngine {
public:
    void ensureBootstrapped() override {
        ++bootstraps;
        if (bootstrapError) {
            throw *bootstrapError;
        }
    }

    QCoro::Task<MediaInfo> probe(QUrl url, std::optional<QUrl> cookies) override {
        probes.append(url);
        probeCookies.append(cookies);
        if (gate_) {
            QCoro::Task<> released = CompletionLatch::waitFor(gate_);
            co_await released;
        }
        if (probeError) {
            throw *probeError;
        }
        MediaInfo info = probeResult;
        if (!info.webpageURL) {
            info.webpageURL = url;
        }
        co_return info;
    }

    void download(const DownloadRequest& request, DownloadEventSink events) override {
        requests.append(request);
        runs.append(events);
        if (onDownload) {
            onDownload(request);
        }
    }

    void markCancelled(const QUuid& id) override {
        cancelled.insert(id);
        if (onCancel) {
            onCancel(id);
        }
    }
    void stopConversions() override { ++conversionStops; }

    // From now on every probe waits until releaseProbes().
    void holdProbes() {
        if (!gate_) {
            gate_ = std::make_shared<CompletionLatch>();
        }
    }

    // Lets every probe waiting now return; later probes wait again.
    void releaseProbes() {
        if (!gate_) {
            return;
        }
        std::shared_ptr<CompletionLatch> released = std::move(gate_);
        gate_ = std::make_shared<CompletionLatch>();
        released->markDone();
    }

    // Ends every download started so far with a failure.
    void failRuns() {
        for (const DownloadEventSink& run : std::as_const(runs)) {
            run.finish(
                std::make_exception_ptr(EngineError::downloadFailed(QStringLiteral("ended by the test"))));
        }
    }

    int bootstraps = 0;
    std::optional<EngineError> bootstrapError;
    std::optional<EngineError> probeError;
    MediaInfo probeResult;
    QList<QUrl> probes;
    QList<std::optional<QUrl>> probeCookies;
    QList<DownloadRequest> requests;
    QList<DownloadEventSink> runs;
    QSet<QUuid> cancelled;
    int conversionStops = 0;
    std::function<void(const DownloadRequest&)> onDownload;
    std::function<void(const QUuid&)> onCancel;

private:
    std::shared_ptr<CompletionLatch> gate_;  // absent while probes answer at once
};

}  // namespace kestro::test
