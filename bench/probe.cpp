// Warm engine probe against a fresh `yt-dlp -J` process on the same local
// page. Prints the one-time bootstrap, both medians and, last,
// probe_ratio=<warm / subprocess>.

#include "bench/BenchClock.h"
#include "bench/BenchHome.h"
#include "bench/FreshYtDlpProbe.h"
#include "engine/YtDlpService.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/MediaFixtures.h"
#include "tests/support/WaitFor.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <cstdio>

using namespace kestro;
using namespace kestro::bench;

// A failure ends the run through std::terminate, which prints what was thrown.
int main(int argc, char** argv) {  // NOLINT(bugprone-exception-escape)
    const BenchHome home;
    QCoreApplication app(argc, argv);
    const int warmRuns = 40;
    const int processRuns = 7;

    QTemporaryDir folder;
    test::MediaFixtures::mp4H264Aac(folder.filePath(QStringLiteral("clip.mp4")));
    test::LocalHttpServer server(folder.path());
    const QUrl page = server.url(QStringLiteral("clip.mp4"));

    YtDlpService& engine = YtDlpService::shared();
    const auto bootStart = Clock::now();
    engine.ensureBootstrapped();
    std::printf("bootstrap_ms=%.1f\n", millisecondsSince(bootStart));

    test::waitFor(engine.probe(page, std::nullopt));  // first probe loads the extractors
    std::vector<double> warm;
    for (int i = 0; i < warmRuns; ++i) {
        const auto start = Clock::now();
        test::waitFor(engine.probe(page, std::nullopt));
        warm.push_back(millisecondsSince(start));
    }

    const std::optional<std::vector<double>> fresh = timeFreshYtDlpProbes(page, processRuns);
    if (!fresh) {
        return 1;
    }

    const double warmMedian = median(warm);
    const double freshMedian = median(*fresh);
    std::printf("warm_probe_median_ms=%.2f (%d runs)\n", warmMedian, warmRuns);
    std::printf("subprocess_probe_median_ms=%.2f (%d runs)\n", freshMedian, processRuns);
    std::printf("probe_ratio=%.4f\n", warmMedian / freshMedian);
    return 0;
}
