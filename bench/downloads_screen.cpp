// The downloads screen with 1,000 downloads listed as a batch of a thousand
// links leaves them (the first running, the rest queued), fed 60 progress
// reports a second for 10 seconds, against the same screen with that one
// download alone. Each report is applied to the store's item as the store's
// download loop applies it, and the repaint it asks for is done at once.
// Prints the time from creating the screen to its first complete paint with
// the thousand rows and the number of widgets the screen then holds, the longest time the main thread was
// busy in one go while the reports came (a window stutters past 16 ms) and, last, row_update_ratio=<median
// time of one report with 1,000 rows / with 1 row>. Usage: bench_downloads_screen [rows=1000] [seconds=10]

#include "bench/BenchClock.h"
#include "store/Store.h"
#include "tests/support/StoreRig.h"
#include "tests/support/TestPaths.h"
#include "tests/support/WaitFor.h"
#include "ui/screens/downloads/DownloadsScreen.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

using namespace kestro;
using namespace kestro::bench;

namespace {

constexpr int kReportsPerSecond = 60;

struct Run {
    double showMs = 0;
    double longestStallMs = 0;
    double medianReportMs = 0;
    int reports = 0;
    // Widgets in the screen once it is shown: the work of building it.
    qsizetype widgets = 0;
};

Format format() {
    Format chosen;
    chosen.id = QStringLiteral("18");
    chosen.ext = QStringLiteral("mp4");
    chosen.resolution = QStringLiteral("640x360");
    return chosen;
}

// The screen on a store holding `rows` downloads, fed for `seconds`.
Run run(int rows, int seconds) {
    test::FakeEngineStoreRig kestro;
    Store& store = kestro.store;
    for (int index = 0; index < rows; ++index) {
        store.startDownload(QUrl(QStringLiteral("https://example.com/watch?v=%1").arg(index)), format());
    }
    const std::shared_ptr<DownloadProgressState> running = store.activeDownloads().first();
    MediaInfo info;
    info.title = QStringLiteral("A video of a thousand in a batch");
    running->apply(DownloadStarted{info});

    // Shown: made, laid out in the window (the scroll area sizes the column
    // over more than one pass of the event loop) and painted.
    Run result;
    const auto showStart = Clock::now();
    DownloadsScreen screen(store, [](const QUrl&) { return true; });
    screen.resize(1200, 900);
    screen.show();
    for (int pass = 0; pass < 4; ++pass) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
    screen.repaint();
    result.showMs = millisecondsSince(showStart);
    result.widgets = screen.findChildren<QWidget*>().size();

    // A 1 ms timer: the longest gap between its ticks is the longest the
    // event loop was kept from running. Reports fall due 60 times a second.
    const std::int64_t total = 4'000'000'000;
    const int reports = seconds * kReportsPerSecond;
    std::vector<double> reportMs;
    reportMs.reserve(static_cast<std::size_t>(reports));
    QTimer ticks;
    ticks.setTimerType(Qt::PreciseTimer);
    const auto feedStart = Clock::now();
    auto last = feedStart;
    QObject::connect(&ticks, &QTimer::timeout, [&] {
        const auto now = Clock::now();
        result.longestStallMs =
            std::max(result.longestStallMs, std::chrono::duration<double, std::milli>(now - last).count());
        last = now;
        while (result.reports < reports &&
               millisecondsSince(feedStart) >= result.reports * 1000.0 / kReportsPerSecond) {
            ++result.reports;
            const std::int64_t done = total / reports * result.reports;
            const auto start = Clock::now();
            running->apply(DownloadProgress{done, total, 2'000'000.0 + result.reports,
                                            static_cast<double>(reports - result.reports) / kReportsPerSecond,
                                            std::nullopt, std::nullopt});
            QCoreApplication::sendPostedEvents();
            reportMs.push_back(millisecondsSince(start));
            last = Clock::now();
            result.longestStallMs = std::max(result.longestStallMs, reportMs.back());
        }
    });
    ticks.start(1);
    while (result.reports < reports) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
    ticks.stop();
    result.medianReportMs = median(reportMs);

    // Every job ends before the store goes.
    kestro.engine.failRuns();
    store.setActiveDownloads({});
    test::waitFor(store.waitForDownloads());
    return result;
}

}  // namespace

// A failure ends the run through std::terminate, which prints what was thrown.
int main(int argc, char** argv) {  // NOLINT(bugprone-exception-escape)
    QTemporaryDir home;
    test::pointUserFoldersAt(home.path());
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int rows = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 1000;
    const int seconds = std::max(1, argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 10);

    const Run many = run(rows, seconds);
    const Run one = run(1, seconds);

    std::printf("rows=%d show_screen_ms=%.1f widgets=%lld\n", rows, many.showMs,
                static_cast<long long>(many.widgets));
    std::printf("reports=%d median_report_ms_%d_rows=%.4f median_report_ms_1_row=%.4f\n", many.reports, rows,
                many.medianReportMs, one.medianReportMs);
    std::printf("longest_main_thread_stall_ms=%.2f\n", many.longestStallMs);
    std::printf("row_update_ratio=%.3f\n", many.medianReportMs / one.medianReportMs);
    return 0;
}
