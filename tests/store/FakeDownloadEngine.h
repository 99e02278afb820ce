#pragma once

#include "engine/DownloadEngine.h"
#include "engine/EngineError.h"

#include <QList>
#include <QSet>
#include <functional>
#include <optional>

namespace kestro::test {

// Stands in for the engine where a test must decide when a download
// reports, finishes or fails: every download's feeding end is kept for the
// test to drive.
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
        if (probeError) {
            throw *probeError;
        }
        co_return probeResult;
    }

    void download(const DownloadRequest& request, DownloadEventSink events) override {
        requests.append(request);
        runs.append(events);
        if (onDownload) {
            onDownload(request);
        }
    }

    void markCancelled(const QUuid& id) override { cancelled.insert(id); }
    void stopConversions() override { ++conversionStops; }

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
};

}  // namespace kestro::test
