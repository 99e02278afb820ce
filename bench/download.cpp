// A 200 MB file served on 127.0.0.1, downloaded once through a warm engine
// (bootstrapped, and the page probed first as a quick download does)
// (request to the finished event on the main thread, every event applied to
// a progress record there), once by the yt-dlp program with the same format,
// and once by curl, the physical limit on loopback. Prints the event count,
// the longest the main thread was busy with one event, limit_ratio and, last,
// download_ratio=<yt-dlp wall time / engine wall time>.

#include "bench/BenchClock.h"
#include "bench/BenchHome.h"
#include "engine/YtDlpService.h"
#include "store/DownloadProgressState.h"
#include "tests/support/DownloadRequests.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/MediaFixtures.h"
#include "tests/support/WaitFor.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtEndian>
#include <cstdio>

using namespace kestro;
using namespace kestro::bench;

namespace {

constexpr qint64 kPayloadBytes = 200LL * 1000 * 1000;

// A real H.264 MP4 grown to the payload size with a trailing free box, so the
// engine's codec check finds H.264 and no conversion runs.
void makePayload(const QString& path) {
    test::MediaFixtures::mp4H264Aac(path, 1.0);
    QFile file(path);
    file.open(QIODevice::Append);
    const qint64 padding = kPayloadBytes - file.size();
    const quint32 boxSize = qToBigEndian(static_cast<quint32>(padding));
    file.write(reinterpret_cast<const char*>(&boxSize), 4);
    file.write("free", 4);
    const QByteArray zeros(1 << 20, '\0');
    for (qint64 left = padding - 8; left > 0; left -= zeros.size()) {
        file.write(zeros.constData(), std::min<qint64>(left, zeros.size()));
    }
}

struct EngineRun {
    double milliseconds = 0;
    int events = 0;
    double longestApplyMs = 0;
};

QCoro::Task<EngineRun> runEngine(const DownloadRequest& request) {
    EngineRun run;
    DownloadProgressState item(request.url, request.formatID, QStringLiteral("payload"));
    const auto start = Clock::now();
    DownloadEventStream stream = YtDlpService::shared().downloadStream(request);
    while (std::optional<DownloadEvent> event = co_await stream.next()) {
        const auto applyStart = Clock::now();
        item.apply(*event);
        run.longestApplyMs = std::max(run.longestApplyMs, millisecondsSince(applyStart));
        ++run.events;
    }
    run.milliseconds = millisecondsSince(start);
    co_return run;
}

double runProcess(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    const auto start = Clock::now();
    process.start(program, arguments);
    process.waitForFinished(600000);
    const double elapsed = millisecondsSince(start);
    if (process.exitCode() != 0) {
        std::fprintf(stderr, "%s failed: %s\n", qPrintable(program),
                     process.readAll().right(2000).constData());
        std::exit(1);
    }
    return elapsed;
}

}  // namespace

// A failure ends the run through std::terminate, which prints what was thrown.
int main(int argc, char** argv) {  // NOLINT(bugprone-exception-escape)
    const BenchHome home;
    QCoreApplication app(argc, argv);
    QTemporaryDir served;
    QTemporaryDir out;
    makePayload(served.filePath(QStringLiteral("payload.mp4")));
    test::LocalHttpServer server(served.path());
    const QUrl url = server.url(QStringLiteral("payload.mp4"));

    // Warm, as in the application, where every quick download probes its
    // page first: the interpreter runs and yt-dlp's extractors are loaded.
    test::waitFor(YtDlpService::shared().probe(url, std::nullopt));

    DownloadRequest request = test::defaultRequest(url, out.path());
    request.outputTemplate = QStringLiteral("engine.%(ext)s");
    request.writeSubtitles = false;
    const EngineRun engine = test::waitFor(runEngine(request));

    const double cli = runProcess(
        QStringLiteral("/usr/bin/yt-dlp"),
        {QStringLiteral("-q"), QStringLiteral("--no-progress"), QStringLiteral("-f"), QStringLiteral("best"),
         QStringLiteral("-o"), out.filePath(QStringLiteral("cli.%(ext)s")), url.toString()});
    const double curl =
        runProcess(QStringLiteral("curl"), {QStringLiteral("-s"), QStringLiteral("-o"),
                                            out.filePath(QStringLiteral("curl.bin")), url.toString()});

    std::printf("engine_ms=%.0f cli_ms=%.0f curl_ms=%.0f\n", engine.milliseconds, cli, curl);
    std::printf("progress_events=%d\n", engine.events);
    std::printf("longest_main_thread_apply_ms=%.3f\n", engine.longestApplyMs);
    std::printf("limit_ratio=%.3f\n", curl / engine.milliseconds);
    std::printf("download_ratio=%.3f\n", cli / engine.milliseconds);
    return 0;
}
