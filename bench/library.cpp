// The library screen with 10,000 saved items, each with a small JPEG
// thumbnail of its own, against the same screen with 1,000. Prints the time
// from creating the screen to its first complete paint, the median and the
// worst time to apply one search keystroke (the filter, the grid and the
// repaint it asks for), the worst frame while scrolling the grid from top
// to bottom, how many tiles the grid drew and how many thumbnails it read
// for the keystrokes and for the scroll (work counts that do not depend on
// the machine's load) and, last, scale_ratio=<worst keystroke with 10,000
// items / with 1,000>. The window has the application's own appearance (its
// style and palette).
// Usage: bench_library [items=10000] [reference=1000]

#include "bench/BenchClock.h"
#include "platform/persistence/ModelContainer.h"
#include "platform/persistence/ModelContext.h"
#include "store/LibraryItem.h"
#include "store/LibrarySchema.h"
#include "store/LiveLibraryItems.h"
#include "store/Store.h"
#include "tests/support/StoreRig.h"
#include "tests/support/TestPaths.h"
#include "ui/app/LightAppearance.h"
#include "ui/screens/library/LibraryGrid.h"
#include "ui/screens/library/LibraryGridPane.h"
#include "ui/screens/library/LibraryScreen.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <vector>

using namespace kestro;
using namespace kestro::bench;

namespace {

constexpr int kThumbnailKinds = 64;

struct Run {
    double showMs = 0;
    double medianKeystrokeMs = 0;
    double worstKeystrokeMs = 0;
    double worstScrollFrameMs = 0;
    int scrollFrames = 0;
    int keystrokes = 0;
    int keystrokeDrawings = 0;
    int scrollDrawings = 0;
    int scrollReads = 0;
};

const QStringList& words() {
    static const QStringList list{
        QStringLiteral("northern"), QStringLiteral("lights"),  QStringLiteral("café"),
        QStringLiteral("talk"),     QStringLiteral("river"),   QStringLiteral("walk"),
        QStringLiteral("live"),     QStringLiteral("session"), QStringLiteral("trailer"),
        QStringLiteral("review"),   QStringLiteral("lecture"), QStringLiteral("tour"),
    };
    return list;
}

// `count` records, newest first by their number, each with its own JPEG.
void fillLibrary(const QString& dataFolder, const QString& media, int count) {
    QList<QByteArray> jpegs;
    for (int kind = 0; kind < kThumbnailKinds; ++kind) {
        QImage image(160, 100, QImage::Format_RGB32);
        image.fill(QColor::fromHsv(kind * 360 / kThumbnailKinds, 140, 210));
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "JPEG", 70);
        jpegs.append(bytes);
    }
    QDir().mkpath(media);
    auto container = LibrarySchema::openContainer(LibrarySchema::storeFileIn(dataFolder));
    ModelContext context(*container);
    const QDateTime now = QDateTime::currentDateTimeUtc();
    for (int index = 0; index < count; ++index) {
        const QString title = QStringLiteral("%1 %2 %3")
                                  .arg(words().at(index % words().size()),
                                       words().at((index / words().size()) % words().size()))
                                  .arg(index);
        auto item = std::make_unique<LibraryItem>(
            QUuid::createUuid(), QUrl(QStringLiteral("https://example.com/v")), title,
            QStringLiteral("720p • mp4"), 1'000'000 + index, QStringLiteral("done"), now);
        item->setCompletedAt(now.addSecs(-index));
        item->setDurationSeconds(30.0 + index % 4000);
        item->setUploader(QStringLiteral("Channel %1").arg(index % 97));
        const QString thumbnail = media + QStringLiteral("/%1.jpg").arg(index);
        QFile file(thumbnail);
        file.open(QIODevice::WriteOnly);
        file.write(jpegs.at(index % kThumbnailKinds));
        item->setThumbnailFileURL(QUrl::fromLocalFile(thumbnail));
        item->setLocalFileURL(QUrl::fromLocalFile(media + QStringLiteral("/%1.mp4").arg(index)));
        context.insert(std::move(item));
    }
    context.save();
}

void settle() {
    for (int pass = 0; pass < 4; ++pass) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

Run run(const QString& folder, int count, bool scroll) {
    test::FakeEngineStoreRig kestro;
    Store& store = kestro.store;
    const QString dataFolder = kestro.folder.path();
    fillLibrary(dataFolder, folder + QStringLiteral("/media"), count);

    auto container = LibrarySchema::openContainer(LibrarySchema::storeFileIn(dataFolder));

    Run result;
    const auto showStart = Clock::now();
    LibraryScreen screen(store, std::make_unique<LiveLibraryItems>(container->mainContext()));
    screen.resize(1280, 800);
    screen.splitView().setSizes({880, 400});
    screen.show();
    settle();
    screen.repaint();
    result.showMs = millisecondsSince(showStart);

    // Typing a search and taking it back, three times over.
    QLineEdit& field = screen.gridPane().searchField();
    field.setFocus();
    const LibraryGrid& grid = screen.gridPane().grid();
    const int drawingsBeforeTyping = grid.tileDrawings();
    std::vector<double> keystrokes;
    const QString typed = QStringLiteral("lights 1");
    for (int round = 0; round < 3; ++round) {
        // One keystroke: the key event, what it posts, and the repaint.
        const auto press = [&](auto&& key) {
            const auto start = Clock::now();
            key();
            QCoreApplication::sendPostedEvents();
            screen.repaint();
            keystrokes.push_back(millisecondsSince(start));
        };
        for (const QChar character : typed) {
            press([&] { QTest::keyClick(&field, character.toLatin1()); });
        }
        for (qsizetype erased = 0; erased < typed.size(); ++erased) {
            press([&] { QTest::keyClick(&field, Qt::Key_Backspace); });
        }
    }
    result.keystrokes = static_cast<int>(keystrokes.size());
    result.keystrokeDrawings = grid.tileDrawings() - drawingsBeforeTyping;
    result.medianKeystrokeMs = median(keystrokes);
    result.worstKeystrokeMs = *std::max_element(keystrokes.begin(), keystrokes.end());

    if (scroll) {
        // Top to bottom in steps of a wheel notch's worth (three lines of 20).
        QScrollBar* bar = screen.gridPane().scrollArea().verticalScrollBar();
        QWidget* viewport = screen.gridPane().scrollArea().viewport();
        bar->setValue(0);
        settle();
        const int drawingsBeforeScrolling = grid.tileDrawings();
        const int readsBeforeScrolling = grid.thumbnailReads();
        constexpr int kStep = 60;
        for (int value = kStep; value <= bar->maximum() + kStep - 1; value += kStep) {
            const auto start = Clock::now();
            bar->setValue(std::min(value, bar->maximum()));
            QCoreApplication::sendPostedEvents();
            viewport->repaint();
            result.worstScrollFrameMs = std::max(result.worstScrollFrameMs, millisecondsSince(start));
            ++result.scrollFrames;
        }
        result.scrollDrawings = grid.tileDrawings() - drawingsBeforeScrolling;
        result.scrollReads = grid.thumbnailReads() - readsBeforeScrolling;
    }
    return result;
}

}  // namespace

// A failure ends the run through std::terminate, which prints what was thrown.
int main(int argc, char** argv) {  // NOLINT(bugprone-exception-escape)
    QTemporaryDir home;
    test::pointUserFoldersAt(home.path());
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    LightAppearance::apply();
    const int items = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 10000;
    const int reference = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 1000;

    QTemporaryDir support;
    const Run many = run(support.filePath(QStringLiteral("many")), items, true);
    const Run few = run(support.filePath(QStringLiteral("few")), reference, false);

    std::printf("items=%d show_tab_ms=%.1f\n", items, many.showMs);
    std::printf(
        "keystrokes=%d median_keystroke_ms=%.2f worst_keystroke_ms=%.2f worst_keystroke_ms_%d_items=%.2f\n",
        many.keystrokes, many.medianKeystrokeMs, many.worstKeystrokeMs, reference, few.worstKeystrokeMs);
    std::printf("scroll_frames=%d worst_scroll_frame_ms=%.2f\n", many.scrollFrames, many.worstScrollFrameMs);
    std::printf("keystroke_tile_drawings=%d scroll_tile_drawings=%d scroll_thumbnail_reads=%d\n",
                many.keystrokeDrawings, many.scrollDrawings, many.scrollReads);
    std::printf("scale_ratio=%.3f\n", many.worstKeystrokeMs / few.worstKeystrokeMs);
    return 0;
}
