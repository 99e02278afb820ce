// Links of small local files queued with enqueueBatch, against the same
// downloads run back to back by the engine alone. Prints the longest time
// the main thread was busy in one go while the queue ran and recorded the
// downloads (a window stutters past 16 ms) and, last,
// queue_overhead_ratio=<queue total / engine alone>.
// Usage: bench_queue [links=200]

#include "bench/BenchClock.h"
#include "bench/BenchHome.h"
#include "bench/ServedClips.h"
#include "bench/StallMeter.h"
#include "engine/YtDlpService.h"
#include "store/Store.h"
#include "tests/support/DownloadRequests.h"
#include "tests/support/StoreRig.h"
#include "tests/support/WaitFor.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QStringList>
#include <QTemporaryDir>
#include <cstdio>

using namespace kestro;
using namespace kestro::bench;

namespace {

QCoro::Task<> drain(DownloadEventStream stream) {
    try {
        while (const std::optional<DownloadEvent> event = co_await stream.next()) {
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "download failed: %s\n", error.what());
    }
}

}  // namespace

// A failure ends the run through std::terminate, which prints what was thrown.
int main(int argc, char** argv) {  // NOLINT(bugprone-exception-escape)
    const BenchHome home;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const int links = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 200;

    ServedClips clips(links);
    const QStringList& urls = clips.urls();

    YtDlpService& engine = YtDlpService::shared();
    test::waitFor(engine.probe(QUrl(urls.first()), std::nullopt));

    // The engine alone, back to back.
    QTemporaryDir alone;
    const auto aloneStart = Clock::now();
    for (const QString& url : urls) {
        test::waitFor(drain(engine.downloadStream(test::defaultRequest(QUrl(url), alone.path()))));
    }
    const double aloneMs = millisecondsSince(aloneStart);

    // The same links through the store's queue, recording included. As the
    // application does at its start, the store first records what an earlier
    // run left in the journal, which opens the library.
    test::StoreRig kestro(engine);
    Store& store = kestro.store;
    store.recordInterruptedDownloads();
    test::waitFor(store.waitForDownloads());
    StallMeter stalls;
    const auto queueStart = Clock::now();
    store.enqueueBatch(urls.join(u'\n'));
    while (store.activeDownloads().size() < links || store.activeCount() > 0) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
    test::waitFor(store.waitForDownloads());
    const double queueMs = millisecondsSince(queueStart);

    std::printf("links=%d engine_alone_ms=%.0f queue_ms=%.0f\n", links, aloneMs, queueMs);
    std::printf("longest_main_thread_stall_ms=%.2f\n", stalls.longestMs());
    std::printf("queue_overhead_ratio=%.3f\n", queueMs / aloneMs);
    return 0;
}
