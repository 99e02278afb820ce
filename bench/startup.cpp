// Kestro launched with a link handed over as an opened URL, from process
// start to the probe's MediaInfo on the main thread (the format picker's
// pending pick), against a fresh `yt-dlp -J` of the same page. Each launch is
// a child process of this program, in a temporary home, run as the desktop
// session runs it. Prints the medians, the longest the main thread was kept
// from its event loop between the first window paint and the MediaInfo
// (a window stutters past 16 ms) and, last,
// startup_ratio=<Kestro start-to-MediaInfo / yt-dlp -J wall>.
// Usage: bench_startup [launches=5]

#include "bench/BenchClock.h"
#include "bench/BenchHome.h"
#include "bench/FreshYtDlpProbe.h"
#include "bench/StallMeter.h"
#include "store/Store.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/MediaFixtures.h"
#include "ui/app/Application.h"
#include "ui/window/MainWindow.h"

#include <unistd.h>
#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrlQuery>
#include <cstdio>
#include <memory>

using namespace kestro;
using namespace kestro::bench;

namespace {

// Milliseconds since this process started, from the kernel's records.
double msSinceProcessStart() {
    QFile stat(QStringLiteral("/proc/self/stat"));
    QFile uptime(QStringLiteral("/proc/uptime"));
    if (!stat.open(QIODevice::ReadOnly) || !uptime.open(QIODevice::ReadOnly)) {
        return -1;
    }
    const QByteArray statLine = stat.readAll();
    // Field 22, counted after the command name in parentheses.
    const QList<QByteArray> fields = statLine.mid(statLine.lastIndexOf(')') + 2).split(' ');
    const double startTicks = fields.value(19).toDouble();
    const double upSeconds = uptime.readAll().split(' ').value(0).toDouble();
    return (upSeconds - startTicks / static_cast<double>(sysconf(_SC_CLK_TCK))) * 1000.0;
}

// Starts measuring stalls once the window has painted for the first time.
class FirstPaintWatch : public QObject {
public:
    explicit FirstPaintWatch(QWidget& window) { window.installEventFilter(this); }
    StallMeter* stalls() const { return stalls_.get(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !stalls_) {
            watched->removeEventFilter(this);
            // The meter's first tick comes once this paint is over.
            QTimer::singleShot(0, this, [this] { stalls_ = std::make_unique<StallMeter>(); });
        }
        return false;
    }

private:
    std::unique_ptr<StallMeter> stalls_;
};

int runLaunch(int argc, char** argv, const QUrl& opened) {
    const BenchHome home;
    QApplication application(argc, argv);
    Application::configureApplication();
    Application kestro;
    FirstPaintWatch paint(kestro.mainWindow());
    QObject::connect(&kestro.store(), &Store::pendingFormatPickChanged, [&] {
        if (!kestro.store().pendingFormatPick()) {
            return;
        }
        const double atInfo = msSinceProcessStart();
        const double stall = paint.stalls() != nullptr ? paint.stalls()->longestMs() : -1;
        std::printf("info_ms=%.1f stall_ms=%.2f\n", atInfo, stall);
        std::fflush(stdout);
        QApplication::exit(0);
    });
    kestro.open({opened});
    QTimer::singleShot(120000, [] { QApplication::exit(1); });
    return QApplication::exec();
}

struct Launch {
    double infoMs = 0;
    double stallMs = 0;
};

Launch launch(const QString& program, const QUrl& opened) {
    QProcess process;
    process.start(program, {QStringLiteral("--launch"), opened.toString()});
    process.waitForFinished(150000);
    Launch result;
    for (const QByteArray& line : process.readAllStandardOutput().split('\n')) {
        if (line.startsWith("info_ms=")) {
            const QList<QByteArray> parts = line.split(' ');
            result.infoMs = parts.value(0).mid(8).toDouble();
            result.stallMs = parts.value(1).mid(9).toDouble();
        }
    }
    if (process.exitCode() != 0 || result.infoMs <= 0) {
        std::fprintf(stderr, "launch failed: %s\n", process.readAllStandardError().right(2000).constData());
        std::exit(1);
    }
    return result;
}

}  // namespace

// A failure ends the run through std::terminate, which prints what was thrown.
int main(int argc, char** argv) {  // NOLINT(bugprone-exception-escape)
    if (argc == 3 && qstrcmp(argv[1], "--launch") == 0) {
        return runLaunch(1, argv, QUrl(QString::fromLocal8Bit(argv[2])));
    }
    const BenchHome home;
    QCoreApplication app(argc, argv);
    const int launches = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 5;
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }

    QTemporaryDir served;
    test::MediaFixtures::mp4H264Aac(served.filePath(QStringLiteral("clip.mp4")));
    test::LocalHttpServer server(served.path());
    const QUrl page = server.url(QStringLiteral("clip.mp4"));
    QUrl opened(QStringLiteral("kestro://open"));
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("url"), QString::fromUtf8(QUrl::toPercentEncoding(page.toString())));
    opened.setQuery(query);

    std::vector<double> kestro;
    double longestStall = 0;
    for (int i = 0; i < launches; ++i) {
        const Launch run = launch(QCoreApplication::applicationFilePath(), opened);
        kestro.push_back(run.infoMs);
        longestStall = std::max(longestStall, run.stallMs);
    }

    const std::optional<std::vector<double>> fresh = timeFreshYtDlpProbes(page, launches);
    if (!fresh) {
        return 1;
    }

    const double kestroMedian = median(kestro);
    const double freshMedian = median(*fresh);
    std::printf("launches=%d start_to_mediainfo_median_ms=%.1f ytdlp_json_median_ms=%.1f\n", launches,
                kestroMedian, freshMedian);
    std::printf("longest_main_thread_stall_after_first_paint_ms=%.2f\n", longestStall);
    std::printf("startup_ratio=%.3f\n", kestroMedian / freshMedian);
    return 0;
}
