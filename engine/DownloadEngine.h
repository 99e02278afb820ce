#pragma once

#include "engine/DownloadEventStream.h"
#include "engine/DownloadRequest.h"
#include "engine/MediaInfo.h"

#include <QCoroTask>
#include <QUrl>
#include <QUuid>
#include <optional>

namespace kestro {

// What the store needs of the download engine. YtDlpService is the engine;
// the interface lets tests stand in for it where timing or a fault must be
// reproducible.
class DownloadEngine {
public:
    virtual ~DownloadEngine() = default;

    // Blocks until the engine has started; throws EngineError.
    virtual void ensureBootstrapped() = 0;
    // Begins the engine's start in the background and returns at once; a
    // later ensureBootstrapped() waits for it and reports its failure. An
    // engine with nothing to start does nothing.
    virtual void startBootstrap() {}
    // Reads a page's information; throws EngineError.
    virtual QCoro::Task<MediaInfo> probe(QUrl url, std::optional<QUrl> cookies) = 0;
    // Starts a download fed into `events`; returns at once.
    virtual void download(const DownloadRequest& request, DownloadEventSink events) = 0;
    // Raises the download's cancellation flag.
    virtual void markCancelled(const QUuid& id) = 0;
    // Quitting: ends the conversions in flight at once (their downloads
    // finish with the untouched file). An engine without any does nothing.
    virtual void stopConversions() {}

    // Starts a download and hands back the stream of its events.
    DownloadEventStream downloadStream(const DownloadRequest& request) {
        return DownloadEventStream::make(
            [&](DownloadEventSink events) { download(request, std::move(events)); });
    }
};

}  // namespace kestro
