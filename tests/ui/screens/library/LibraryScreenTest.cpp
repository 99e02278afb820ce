#include "platform/persistence/SearchIndex.h"
#include "store/Library.h"
#include "store/LibrarySearchIndexer.h"
#include "tests/ui/Screenshots.h"
#include "tests/ui/screens/library/LibraryFixture.h"
#include "ui/screens/library/LibraryPlayerPane.h"
#include "ui/screens/library/LibraryTile.h"
#include "ui/screens/library/MarqueeOverlay.h"
#include "ui/window/TabScreen.h"

#include <gtest/gtest.h>
#include "tests/support/QtPrinters.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>
#include <cmath>

using namespace kestro;

namespace {

QStringList texts(const QMenu& menu) {
    QStringList found;
    for (const QAction* action : menu.actions()) {
        found.append(action->text());
    }
    return found;
}

QStringList titles(const QList<LibraryItem*>& items) {
    QStringList found;
    for (const LibraryItem* item : items) {
        found.append(item->title());
    }
    return found;
}

using LibraryScreenTest = test::LibraryFixture;

}  // namespace

TEST_F(LibraryScreenTest, AnEmptyLibraryShowsTheEmptyCardWhateverTheSearch) {
    showScreen();
    EXPECT_TRUE(pane().emptyCard().isVisible());
    EXPECT_FALSE(pane().grid().isVisible());
    test::keepScreenshot(*screen, QStringLiteral("library-empty"));

    screen->setSearch(QStringLiteral("anything"));
    EXPECT_TRUE(pane().emptyCard().isVisible());

    // The first record arrives from elsewhere (the recorder's own container).
    auto recorder = LibrarySchema::openContainer(container->storeFile());
    recorder->mainContext().insert(std::make_unique<LibraryItem>(
        QUuid::createUuid(), QUrl(QStringLiteral("https://example.com/v")), QStringLiteral("Saved elsewhere"),
        QStringLiteral("mp4"), 1, QStringLiteral("done"), QDateTime::currentDateTimeUtc()));
    recorder->mainContext().save();
    settle();
    // The search still hides it: an empty grid, not the card.
    EXPECT_FALSE(pane().emptyCard().isVisible());
    EXPECT_TRUE(pane().grid().isVisible());
    EXPECT_TRUE(pane().grid().items().isEmpty());
    screen->setSearch(QStringLiteral("ELSEWHERE"));
    EXPECT_EQ(titles(pane().grid().items()), QStringList{QStringLiteral("Saved elsewhere")});
}

TEST_F(LibraryScreenTest, SearchFiltersTitleAndUploaderNewestFirst) {
    record(QStringLiteral("Northern lights"), 30);
    LibraryItem* talk = record(QStringLiteral("Talk"), 20);
    talk->setUploader(QStringLiteral("Lights Society"));
    context().save();
    record(QStringLiteral("Café racer"), 10);
    showScreen();
    EXPECT_EQ(titles(screen->visibleItems()),
              (QStringList{QStringLiteral("Café racer"), QStringLiteral("Talk"),
                           QStringLiteral("Northern lights")}));

    screen->setSearch(QStringLiteral("LIGHTS"));
    EXPECT_EQ(titles(pane().grid().items()),
              (QStringList{QStringLiteral("Talk"), QStringLiteral("Northern lights")}));
    screen->setSearch(QStringLiteral("cafe"));
    EXPECT_TRUE(pane().grid().items().isEmpty());
    EXPECT_FALSE(pane().emptyCard().isVisible());
}

TEST_F(LibraryScreenTest, AMarqueeOverThreeTilesThenDeleteSendsTheirFilesToTheTrash) {
    QList<LibraryItem*> items;
    for (int index = 0; index < 6; ++index) {
        const QString name = QStringLiteral("clip %1.mp4").arg(index);
        writeFile(mediaFile(name), "not really a video");
        items.append(record(QStringLiteral("Clip %1").arg(index), index, name));
        LibrarySearchIndexer(SearchIndex(SearchIndex::fileIn(folder.path()))).indexItem(*items.last());
    }
    showScreen();
    ASSERT_GE(pane().grid().gridLayout().columns(), 4);
    ASSERT_EQ(selection().tileFrames().size(), 6);

    // From the gap above the first tile to the middle of the third: three
    // tiles of the first row, and a release that lands on the third.
    const QRectF first = selection().tileFrames().value(items.at(0)->id());
    const QPoint start = (first.topLeft() - QPointF(4, 6)).toPoint();
    QTest::mousePress(&canvas(), Qt::LeftButton, Qt::NoModifier, start);
    mouse(QEvent::MouseMove, start + QPoint(3, 3), Qt::LeftButton);
    EXPECT_TRUE(selection().selectedIDs().isEmpty()) << "under 6 points is not a drag";
    const QPoint end = tileCentre(*items.at(2));
    mouse(QEvent::MouseMove, (start + end) / 2, Qt::LeftButton);
    mouse(QEvent::MouseMove, end, Qt::LeftButton);
    ASSERT_TRUE(pane().marquee().marquee().has_value());
    EXPECT_TRUE(pane().marquee().isVisible());
    QTest::mouseRelease(&canvas(), Qt::LeftButton, Qt::NoModifier, end);
    settle();
    EXPECT_FALSE(pane().marquee().isVisible());
    const QSet<QUuid> dragged{items.at(0)->id(), items.at(1)->id(), items.at(2)->id()};
    EXPECT_EQ(selection().selectedIDs(), dragged);
    EXPECT_EQ(screen->playerPane().content().kind, LibraryPaneContent::Kind::summary);
    EXPECT_EQ(screen->playerPane().summaryCount().text(), QStringLiteral("3 items selected"));
    EXPECT_EQ(screen->playerPane().summarySize().text(), QStringLiteral("3 KB"));
    test::keepScreenshot(*screen, QStringLiteral("library-multi-selection"));

    QTest::keyClick(&canvas(), Qt::Key_Delete);
    ASSERT_TRUE(QTest::qWaitFor([&] { return screen->items()->rowCount() == 3; }, kPatience));
    settle();
    EXPECT_EQ(titles(pane().grid().items()),
              (QStringList{QStringLiteral("Clip 3"), QStringLiteral("Clip 4"), QStringLiteral("Clip 5")}));
    const SearchIndex index(SearchIndex::fileIn(folder.path()));
    for (int gone = 0; gone < 3; ++gone) {
        SCOPED_TRACE(gone);
        const QString name = QStringLiteral("clip %1.mp4").arg(gone);
        EXPECT_FALSE(QFile::exists(mediaFile(name)));
        EXPECT_TRUE(QFile::exists(trashFile(name)));
        EXPECT_FALSE(index.item(LibrarySearchIndexer::identifier(*items.at(gone))).has_value());
    }
    EXPECT_TRUE(QFile::exists(mediaFile(QStringLiteral("clip 3.mp4"))));
    EXPECT_TRUE(selection().selectedIDs().isEmpty());
    EXPECT_EQ(screen->playerPane().content().kind, LibraryPaneContent::Kind::placeholder);
}

TEST_F(LibraryScreenTest, ClicksAndShortcutsReachTheSelection) {
    QList<LibraryItem*> items;
    for (int index = 0; index < 5; ++index) {
        items.append(record(QStringLiteral("Item %1").arg(index), index));
    }
    showScreen();
    click(*items.at(1));
    click(*items.at(3), Qt::ShiftModifier);
    EXPECT_EQ(selection().selectedIDs(),
              (QSet<QUuid>{items.at(1)->id(), items.at(2)->id(), items.at(3)->id()}));
    click(*items.at(0), Qt::ControlModifier);
    EXPECT_EQ(selection().selectedIDs().size(), 4);

    // A click between tiles changes nothing.
    const QRectF first = selection().tileFrames().value(items.at(0)->id());
    QTest::mouseClick(&canvas(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(int(first.right()) + 6, int(first.center().y())));
    EXPECT_EQ(selection().selectedIDs().size(), 4);

    screen->setSearch(QStringLiteral("Item 4"));
    QTest::keyClick(&canvas(), Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(selection().selectedIDs(), QSet<QUuid>{items.at(4)->id()});
    EXPECT_EQ(selection().anchorID(), items.at(4)->id());

    // In the search field Ctrl+A and Delete edit the text.
    pane().searchField().setFocus();
    QTest::keyClick(&pane().searchField(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(&pane().searchField(), Qt::Key_Delete);
    EXPECT_EQ(pane().searchField().text(), QString());
    EXPECT_EQ(screen->items()->rowCount(), 5);

    // Ctrl+Delete removes the selection as Delete does.
    click(*items.at(2));
    QTest::keyClick(&canvas(), Qt::Key_Delete, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return screen->items()->rowCount() == 4; }, kPatience));
}

TEST_F(LibraryScreenTest, TheContextMenuOffersRevealOpenAndTheRightDelete) {
    writeFile(mediaFile(QStringLiteral("a.mp4")), "a");
    LibraryItem* withFile = record(QStringLiteral("With file"), 1, QStringLiteral("a.mp4"));
    LibraryItem* bare = record(QStringLiteral("Without file"), 2);
    LibraryItem* third = record(QStringLiteral("Third"), 3);
    LibraryItem* fourth = record(QStringLiteral("Fourth"), 4);
    showScreen();

    QMenu* menu = rightClick(*withFile);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(texts(*menu), (QStringList{QStringLiteral("Show in Folder"), QStringLiteral("Open"),
                                         QStringLiteral("Delete")}));
    choose(*menu, QStringLiteral("Show in Folder"));
    menu = rightClick(*withFile);
    ASSERT_NE(menu, nullptr);
    choose(*menu, QStringLiteral("Open"));
    EXPECT_EQ(revealed, QList<QUrl>{*withFile->localFileURL()});
    EXPECT_EQ(opened, QList<QUrl>{*withFile->localFileURL()});
    menu = rightClick(*bare);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(texts(*menu), QStringList{QStringLiteral("Delete")});
    dismiss(*menu);

    // Three selected: their menus delete all three, another tile's only itself.
    click(*withFile);
    click(*bare, Qt::ControlModifier);
    click(*third, Qt::ControlModifier);
    const QSet<QUuid> three = selection().selectedIDs();
    menu = rightClick(*bare);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(texts(*menu).last(), QStringLiteral("Delete 3 items"));
    EXPECT_EQ(selection().selectedIDs(), three) << "opening the menu leaves the selection alone";
    dismiss(*menu);

    menu = rightClick(*fourth);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(texts(*menu), QStringList{QStringLiteral("Delete")});
    choose(*menu, QStringLiteral("Delete"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return screen->items()->rowCount() == 3; }, kPatience));
    EXPECT_EQ(selection().selectedIDs(), three);

    settle();
    menu = rightClick(*third);
    ASSERT_NE(menu, nullptr);
    choose(*menu, QStringLiteral("Delete 3 items"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return screen->items()->rowCount() == 0; }, kPatience));
    EXPECT_TRUE(QFile::exists(trashFile(QStringLiteral("a.mp4"))));
    settle();
    EXPECT_TRUE(pane().emptyCard().isVisible());
}

TEST_F(LibraryScreenTest, AStaleSelectedIdCountsInThePaneUntilTheSelectionChanges) {
    LibraryItem* first = record(QStringLiteral("First"), 1, std::nullopt, 1000);
    LibraryItem* second = record(QStringLiteral("Second"), 2, std::nullopt, 500);
    showScreen();
    click(*first);
    // "Delete" from the menu of the selected tile leaves its id selected.
    QMenu* menu = rightClick(*first);
    ASSERT_NE(menu, nullptr);
    choose(*menu, QStringLiteral("Delete"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return screen->items()->rowCount() == 1; }, kPatience));
    settle();
    EXPECT_EQ(selection().selectedIDs().size(), 1);
    EXPECT_EQ(screen->playerPane().content().kind, LibraryPaneContent::Kind::placeholder);

    click(*second, Qt::ControlModifier);
    EXPECT_EQ(screen->playerPane().summaryCount().text(), QStringLiteral("2 items selected"));
    EXPECT_EQ(screen->playerPane().summarySize().text(), QStringLiteral("500 bytes"));
}

TEST_F(LibraryScreenTest, BadRecordsStillDrawTiles) {
    // A good thumbnail beside records whose files and figures are wrong.
    writeThumbnail(QStringLiteral("good.jpg"), QColor(200, 40, 40));
    writeFile(mediaFile(QStringLiteral("text.jpg")), "this is not a picture");
    {
        // 200 MB of nothing (sparse: written in no time).
        QFile huge(mediaFile(QStringLiteral("huge.jpg")));
        ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
        ASSERT_TRUE(huge.resize(200LL * 1000 * 1000));
    }
    const auto withThumbnail = [&](LibraryItem* item, const QString& name) {
        item->setThumbnailFileURL(QUrl::fromLocalFile(mediaFile(name)));
        return item;
    };
    LibraryItem* good = withThumbnail(record(QStringLiteral("Good"), 1, QStringLiteral("good.mp4")),
                                      QStringLiteral("good.jpg"));
    good->setDurationSeconds(3599.5);
    LibraryItem* missing = withThumbnail(record(QStringLiteral("Missing"), 2, QStringLiteral("gone.mp4")),
                                         QStringLiteral("gone.jpg"));
    LibraryItem* text = withThumbnail(record(QStringLiteral("Text"), 3), QStringLiteral("text.jpg"));
    LibraryItem* huge = withThumbnail(record(QStringLiteral("Huge"), 4), QStringLiteral("huge.jpg"));
    LibraryItem* nan = record(QStringLiteral("No number"), 5);
    nan->setDurationSeconds(std::nan(""));
    QString rightToLeft;
    while (rightToLeft.size() < 500) {
        rightToLeft += QStringLiteral("שלום עולם ");
    }
    rightToLeft.truncate(500);
    LibraryItem* longTitle = record(rightToLeft, 6);
    context().save();

    showScreen();
    screen->repaint();
    test::keepScreenshot(*screen, QStringLiteral("library-bad-records"));

    EXPECT_EQ(pane().grid().builtTileCount(), 6);
    EXPECT_EQ(LibraryTile::of(*good).duration, QStringLiteral("59:59"));
    EXPECT_FALSE(LibraryTile::of(*nan).duration.has_value());
    const QSize box(160, 100);
    EXPECT_FALSE(LibraryTile::readThumbnail(good->thumbnailFileURL(), box).isNull());
    for (const LibraryItem* bad : {missing, text, huge}) {
        SCOPED_TRACE(bad->title().toStdString());
        EXPECT_TRUE(LibraryTile::readThumbnail(bad->thumbnailFileURL(), box).isNull());
    }
    const QStringList lines = LibraryTile::of(*longTitle).titleLines(pane().grid().gridLayout().tileWidth());
    EXPECT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines.last().endsWith(QChar(0x2026)));

    // The good tile shows its picture; the others the placeholder. (A
    // paint reads for a few milliseconds; a busy machine may need two.)
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            pane().grid().repaint();
            return pane().grid().thumbnailReads() >= 6;
        },
        kPatience));
    const QImage image = pane().grid().grab().toImage();
    const QRectF goodFrame = pane().grid().gridLayout().frame(0);
    const QColor centre =
        image.pixelColor((goodFrame.topLeft() + QPointF(30, 30)).toPoint() * image.devicePixelRatio());
    EXPECT_GT(centre.red(), 150);
    EXPECT_LT(centre.green(), 100);
}

TEST_F(LibraryScreenTest, OnlyTilesNearTheViewAreBuilt) {
    for (int index = 0; index < 400; ++index) {
        record(QStringLiteral("Item %1").arg(index), index);
    }
    showScreen();
    const int built = pane().grid().builtTileCount();
    EXPECT_GT(built, 0);
    EXPECT_LT(built, 120);
    EXPECT_EQ(selection().tileFrames().size(), built);
    const QList<LibraryItem*> shown = pane().grid().items();
    EXPECT_FALSE(selection().tileFrames().contains(shown.last()->id()));

    // Scrolled to the bottom: the last tiles are built, the first ones gone.
    QScrollBar* bar = pane().scrollArea().verticalScrollBar();
    bar->setValue(bar->maximum());
    settle();
    EXPECT_TRUE(selection().tileFrames().contains(shown.last()->id()));
    EXPECT_FALSE(selection().tileFrames().contains(shown.first()->id()));
    EXPECT_LT(pane().grid().builtTileCount(), 120);

    // A marquee across the whole content reaches only the tiles laid out.
    const QPoint top(2, 2);
    const QPoint bottom(canvas().width() - 2, canvas().height() - 2);
    QTest::mousePress(&canvas(), Qt::LeftButton, Qt::NoModifier, top);
    mouse(QEvent::MouseMove, bottom, Qt::LeftButton);
    QTest::mouseRelease(&canvas(), Qt::LeftButton, Qt::NoModifier, bottom);
    EXPECT_EQ(selection().selectedIDs().size(), pane().grid().builtTileCount());
}

TEST_F(LibraryScreenTest, TheLibraryTabShowsTheScreen) {
    const std::unique_ptr<Library> library = Library::open(container->storeFile());
    std::unique_ptr<QWidget> shown(TabScreen::create(Tab::library, store, library.get(), nullptr));
    EXPECT_NE(qobject_cast<LibraryScreen*>(shown.get()), nullptr);
    std::unique_ptr<QWidget> without(TabScreen::create(Tab::library, store, nullptr, nullptr));
    auto* screenWithout = qobject_cast<LibraryScreen*>(without.get());
    ASSERT_NE(screenWithout, nullptr);
    EXPECT_EQ(screenWithout->items(), nullptr);
    EXPECT_TRUE(screenWithout->gridPane().emptyCard().isVisibleTo(screenWithout));
}
