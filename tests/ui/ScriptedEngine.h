#pragma once

#include "engine/DownloadEngine.h"
#include "engine/EngineError.h"

#include <QList>
#include <optional>

namespace kestro::test {

// Stands in for the engine where a window test must decide what a start-up
// or a probe gives, and when a download ends: start-ups and probes answer
// at once as the test set them; downloads are kept for the test to end.
class ScriptedEngine : public DownloadEngine {
public:
    void ensureBootstrapped() override {
        ++bootstraps;
        if (bootstrapError) {
            throw *bootstrapError;
        }
    }

    QCoro::Task<MediaInfo> probe(QUrl url, std::optional<QUrl>) override {
        probes.append(url);
        if (probeError) {
            throw *probeError;
        }
        MediaInfo info = probeResult;
        info.webpageURL = url;
        co_return info;
    }

    void download(const DownloadRequest& request, DownloadEventSink events) override {
        requests.append(request);
        runs.append(events);
    }

    void markCancelled(const QUuid&) override {}

    int bootstraps = 0;
    std::optional<EngineError> bootstrapError;
    std::optional<EngineError> probeError;
    MediaInfo probeResult;
    QList<QUrl> probes;
    QList<DownloadRequest> requests;
    QList<DownloadEventSink> runs;
};

}  // namespace kestro::test
