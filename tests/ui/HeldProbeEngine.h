#pragma once

#include "engine/DownloadEngine.h"
#include "engine/EngineError.h"
#include "platform/core/CompletionLatch.h"

#include <QList>
#include <memory>

namespace kestro::test {

// Stands in for the engine where a screen test must decide when a quick
// download's probe returns: every probe waits until the test releases the
// probes made so far. Downloads are kept for the test to end.
class HeldProbeEngine : public DownloadEngine {
public:
    void ensureBootstrapped() override {}

    QCoro::Task<MediaInfo> probe(QUrl url, std::optional<QUrl>) override {
        probes.append(url);
        co_await CompletionLatch::waitFor(gate_);
        co_return MediaInfo{};
    }

    void download(const DownloadRequest& request, DownloadEventSink events) override {
        requests.append(request);
        runs.append(events);
    }

    void markCancelled(const QUuid&) override {}

    // Lets every probe waiting now return; later probes wait again.
    void releaseProbes() {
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

    QList<QUrl> probes;
    QList<DownloadRequest> requests;
    QList<DownloadEventSink> runs;

private:
    std::shared_ptr<CompletionLatch> gate_ = std::make_shared<CompletionLatch>();
};

}  // namespace kestro::test
