// N small local H.264 files through the store's download queue, each link
// started as a batch starts it and recorded into the library as it ends,
// against `yt-dlp -a <list>` fetching the same links in one process with the
// same output template. The engine has started and probed once, as in the
// running application; yt-dlp's wall includes its own start. Prints both
// walls, the cost of one link in each and, last,
// batch_ratio=<Kestro wall / yt-dlp batch wall>.
// Usage: bench_batch [links=100]

#include "bench/BenchClock.h"
#include "bench/BenchHome.h"
#include "bench/ServedClips.h"
#include "engine/YtDlpService.h"
#include "store/DownloadFormats.h"
#include "store/Store.h"
#include "tests/support/StoreRig.h"
#include "tests/support/WaitFor.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <cstdio>

using namespace kestro;
using namespace kestro::bench;

namespace {

int filesIn(const QString& folder) {
    return static_cast<int>(QDir(folder).entryList({QStringLiteral("*.mp4")}, QDir::Files).size());
}

}  // namespace

// A failure ends the run through std::terminate, which prints what was thrown.
int main(int argc, char** argv) {  // NOLINT(bugprone-exception-escape)
    const BenchHome home;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const int links = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 100;

    ServedClips clips(links);
    const QStringList& urls = clips.urls();

    YtDlpService& engine = YtDlpService::shared();
    test::waitFor(engine.probe(clips.server().url(QStringLiteral("clip.mp4")), std::nullopt));

    test::StoreRig kestro(engine);
    Store& store = kestro.store;
    const Format format = batchFormat(store.preferences().defaultFormatID);
    const QString kestroFolder = QDir(home.path()).filePath(QStringLiteral("Documents/Downloads"));

    const auto kestroStart = Clock::now();
    for (const QString& url : urls) {
        store.startDownload(QUrl(url), format);
    }
    test::waitFor(store.waitForDownloads());
    const double kestroMs = millisecondsSince(kestroStart);

    QTemporaryDir cli;
    QFile list(cli.filePath(QStringLiteral("links.txt")));
    list.open(QIODevice::WriteOnly);
    list.write(urls.join(u'\n').toUtf8() + '\n');
    list.close();
    const QString cliFolder = cli.filePath(QStringLiteral("out"));
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    const auto cliStart = Clock::now();
    process.start(
        QStringLiteral("/usr/bin/yt-dlp"),
        {QStringLiteral("-q"), QStringLiteral("--no-progress"), QStringLiteral("-a"), list.fileName(),
         QStringLiteral("-o"), cliFolder + u'/' + store.preferences().outputTemplate});
    process.waitForFinished(600000);
    const double cliMs = millisecondsSince(cliStart);
    if (process.exitCode() != 0) {
        std::fprintf(stderr, "yt-dlp -a failed: %s\n", process.readAll().right(2000).constData());
        return 1;
    }

    const int kestroFiles = filesIn(kestroFolder);
    const int cliFiles = filesIn(cliFolder);
    if (kestroFiles != links || cliFiles != links) {
        std::fprintf(stderr, "expected %d files, Kestro saved %d, yt-dlp %d\n", links, kestroFiles, cliFiles);
        return 1;
    }
    std::printf("links=%d kestro_ms=%.0f ytdlp_batch_ms=%.0f\n", links, kestroMs, cliMs);
    std::printf("kestro_per_link_ms=%.1f ytdlp_per_link_ms=%.1f\n", kestroMs / links, cliMs / links);
    std::printf("batch_ratio=%.3f\n", kestroMs / cliMs);
    return 0;
}
