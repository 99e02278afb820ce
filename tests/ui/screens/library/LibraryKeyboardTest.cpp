#include "platform/persistence/ModelContainer.h"
#include "platform/persistence/ModelContext.h"
#include "store/LibraryItem.h"
#include "store/LibrarySchema.h"
#include "store/LiveLibraryItems.h"
#include "tests/ui/ApplicationFixture.h"
#include "tests/ui/PixelChecks.h"
#include "ui/design/FocusRing.h"
#include "ui/design/Palette.h"
#include "ui/screens/library/LibraryGrid.h"
#include "ui/screens/library/LibraryGridLayout.h"
#include "ui/screens/library/LibraryGridPane.h"
#include "ui/screens/library/LibraryScreen.h"
#include "ui/screens/library/LibrarySelection.h"
#include "ui/window/Sidebar.h"
#include "ui/window/SidebarRow.h"

#include <gtest/gtest.h>
#include "tests/support/QtPrinters.h"

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QtMath>
#include <functional>

using namespace kestro;

namespace {

// The library tab of Kestro's real window, driven by keys as the window
// system delivers them: to the window, whose shortcuts and focus widget
// take them as they would from the keyboard.
class LibraryKeyboardTest : public test::ApplicationFixture {
protected:
    static constexpr int kPatience = 10000;

    LibraryKeyboardTest()
        : records(LibrarySchema::openContainer(LibrarySchema::storeFileIn(folder.path()))) {}

    // Saved items, the first the newest.
    QList<QUuid> save(const QStringList& titles) {
        QList<QUuid> ids;
        ModelContext& context = records->mainContext();
        for (qsizetype index = 0; index < titles.size(); ++index) {
            auto item = std::make_unique<LibraryItem>(
                QUuid::createUuid(), QUrl(QStringLiteral("https://videos.example.org/watch")),
                titles.at(index), QStringLiteral("720p • mp4"), 1000, QStringLiteral("done"),
                QDateTime::currentDateTimeUtc());
            item->setCompletedAt(QDateTime::currentDateTimeUtc().addSecs(-index - 1));
            ids.append(context.insert(std::move(item))->id());
        }
        context.save();
        return ids;
    }

    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(window().windowHandle(), key, modifiers);
    }

    void type(const QString& text) {
        for (const QChar character : text) {
            QTest::keyClick(window().windowHandle(), character.toLatin1());
        }
    }

    LibraryScreen* screen() const { return qobject_cast<LibraryScreen*>(app.mainWindow().view().detail()); }
    LibraryGrid& grid() const { return screen()->gridPane().grid(); }
    QSet<QUuid> selected() const { return screen()->selection().selectedIDs(); }

    // Waits until the library tab shows every saved item.
    void waitForLibrary(int count) {
        ASSERT_TRUE(QTest::qWaitFor([&] { return screen() != nullptr && grid().items().size() == count; },
                                    kPatience));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }

    // Presses Tab until the grid has the focus; false when it never does.
    bool tabToGrid() {
        for (int presses = 0; presses < 20; ++presses) {
            if (grid().hasFocus()) {
                return true;
            }
            press(Qt::Key_Tab);
        }
        return grid().hasFocus();
    }

    // Whether the focus ring shows around the current tile, in view:
    // accent just outside the middle of its left and right edges, and not
    // outside the other tiles in view.
    ::testing::AssertionResult ringsCurrentTile() const {
        QWidget& viewport = *screen()->gridPane().scrollArea().viewport();
        const QImage shown = viewport.grab().toImage();
        const LibraryGridLayout layout = grid().gridLayout();
        const QPointF origin(grid().mapTo(&viewport, QPoint(0, 0)));
        bool currentSeen = false;
        for (int index = 0; index < layout.count(); ++index) {
            const QRectF frame = layout.frame(index).translated(origin);
            const int y = qRound(frame.center().y());
            if (y < 0 || y >= shown.height()) {
                continue;
            }
            const bool current = index == grid().currentIndex();
            currentSeen = currentSeen || current;
            for (const int x : {qFloor(frame.left()) - 1, qCeil(frame.right())}) {
                if (test::showsColor(shown, x, y, Palette::accent(), 255, 40) != current) {
                    return ::testing::AssertionFailure()
                           << "tile " << index << (current ? " has no ring" : " has a ring") << " at x " << x;
                }
            }
        }
        if (!currentSeen) {
            return ::testing::AssertionFailure() << "the current tile is out of view";
        }
        return ::testing::AssertionSuccess();
    }

    std::unique_ptr<ModelContainer> records;
};

}  // namespace

// However the library tab comes up, its shortcuts work at once, with the
// focus wherever switching left it: never inside the grid.
TEST_F(LibraryKeyboardTest, TheShortcutsWorkAsSoonAsTheTabShows) {
    showWindow();
    const struct {
        const char* way;
        std::function<void()> show;
    } ways[] = {
        {"Ctrl+2",
         [&] {
             press(Qt::Key_2, Qt::ControlModifier);
         }},
        {"a click on the sidebar",
         [&] {
             QTest::mouseClick(&view().sidebar().row(Tab::library), Qt::LeftButton);
         }},
        {"the sidebar's arrow keys",
         [&] {
             for (int presses = 0; presses < 20 && !view().sidebar().hasFocus(); ++presses) {
                 press(Qt::Key_Tab);
             }
             ASSERT_TRUE(view().sidebar().hasFocus());
             press(Qt::Key_Down);
             press(Qt::Key_Down);
         }},
    };
    const struct {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    } deletions[] = {
        {"Delete", Qt::Key_Delete, Qt::NoModifier},
        {"Ctrl+Delete", Qt::Key_Delete, Qt::ControlModifier},
    };
    for (const auto& way : ways) {
        for (const auto& deletion : deletions) {
            SCOPED_TRACE(std::string(way.way) + ", " + deletion.name);
            QTest::mouseClick(&view().sidebar().row(Tab::home), Qt::LeftButton);
            ASSERT_EQ(store().selectedTab(), Tab::home);
            const QList<QUuid> ids =
                save({QStringLiteral("One"), QStringLiteral("Two"), QStringLiteral("Three")});

            way.show();
            ASSERT_EQ(store().selectedTab(), Tab::library);
            waitForLibrary(3);
            QWidget* focus = QApplication::focusWidget();
            EXPECT_NE(focus, &grid());
            EXPECT_NE(focus, &screen()->gridPane().searchField());

            press(Qt::Key_A, Qt::ControlModifier);
            EXPECT_EQ(selected(), QSet<QUuid>(ids.cbegin(), ids.cend()));
            EXPECT_EQ(QApplication::focusWidget(), focus) << "the keys move no focus";
            press(deletion.key, deletion.modifiers);
            ASSERT_TRUE(QTest::qWaitFor([&] { return grid().items().isEmpty(); }, kPatience));
            EXPECT_TRUE(selected().isEmpty());
        }
    }
}

// In the search field Ctrl+A and Delete edit its text, and only there.
TEST_F(LibraryKeyboardTest, TheSearchFieldKeepsTheKeysForItsText) {
    save({QStringLiteral("Kept"), QStringLiteral("Also kept")});
    showWindow();
    press(Qt::Key_2, Qt::ControlModifier);
    waitForLibrary(2);
    QLineEdit& search = screen()->gridPane().searchField();
    QTest::mouseClick(&search, Qt::LeftButton);
    ASSERT_TRUE(search.hasFocus());
    type(QStringLiteral("kept"));
    EXPECT_EQ(search.text(), QStringLiteral("kept"));

    press(Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(search.selectedText(), QStringLiteral("kept"));
    EXPECT_TRUE(selected().isEmpty());
    press(Qt::Key_Delete);
    EXPECT_EQ(search.text(), QString());
    type(QStringLiteral("also"));
    press(Qt::Key_Left);
    press(Qt::Key_Left);
    press(Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(search.text(), QStringLiteral("al"));
    QCoreApplication::processEvents();
    EXPECT_EQ(screen()->items()->rowCount(), 2);
    EXPECT_TRUE(selected().isEmpty());
}

// Tab reaches the grid and rings its first tile; the arrows move the ring
// through the tiles, scrolling it into view; Space and Return click the
// tile that it marks, with Shift and Ctrl as a click has them.
TEST_F(LibraryKeyboardTest, TheKeysMoveAndClickTheCurrentTile) {
    QStringList titles;
    for (int index = 0; index < 60; ++index) {
        titles.append(QStringLiteral("Clip %1").arg(index));
    }
    const QList<QUuid> ids = save(titles);
    showWindow();
    press(Qt::Key_2, Qt::ControlModifier);
    waitForLibrary(60);
    const int columns = grid().gridLayout().columns();
    ASSERT_GE(columns, 2);

    ASSERT_TRUE(tabToGrid());
    EXPECT_EQ(grid().currentIndex(), 0);
    FocusRing* ring = FocusRing::of(grid());
    ASSERT_NE(ring, nullptr);
    EXPECT_TRUE(ring->isShowing());
    EXPECT_TRUE(ringsCurrentTile());
    EXPECT_TRUE(selected().isEmpty()) << "moving is not selecting";

    const struct {
        Qt::Key key;
        int current;
    } moves[] = {
        {Qt::Key_Right, 1},        {Qt::Key_Down, 1 + columns},
        {Qt::Key_Left, columns},   {Qt::Key_Left, columns - 1},
        {Qt::Key_Up, columns - 1}, {Qt::Key_Right, columns},
        {Qt::Key_Up, 0},           {Qt::Key_Left, 0},
    };
    for (const auto& move : moves) {
        SCOPED_TRACE(move.current);
        press(move.key);
        EXPECT_EQ(grid().currentIndex(), move.current);
        EXPECT_TRUE(ringsCurrentTile());
    }

    press(Qt::Key_Space);
    EXPECT_EQ(selected(), QSet<QUuid>{ids.at(0)});
    press(Qt::Key_Right);
    press(Qt::Key_Right);
    press(Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(selected(), (QSet<QUuid>{ids.at(0), ids.at(1), ids.at(2)}));
    press(Qt::Key_Left);
    press(Qt::Key_Space, Qt::ControlModifier);
    EXPECT_EQ(selected(), (QSet<QUuid>{ids.at(0), ids.at(2)}));

    // Down to the last row: the grid scrolls to keep the current tile in
    // view, and the ring goes with it.
    QScrollArea& scroll = screen()->gridPane().scrollArea();
    EXPECT_EQ(scroll.verticalScrollBar()->value(), 0);
    for (int row = 0; row < 60 / columns + 1; ++row) {
        press(Qt::Key_Down);
        const QRect frame = grid().gridLayout().frame(grid().currentIndex()).toAlignedRect();
        const QRect inViewport(grid().mapTo(scroll.viewport(), frame.topLeft()), frame.size());
        EXPECT_TRUE(scroll.viewport()->rect().contains(inViewport)) << grid().currentIndex();
    }
    EXPECT_EQ(grid().currentIndex(), 59);
    EXPECT_GT(scroll.verticalScrollBar()->value(), 0);
    EXPECT_TRUE(ringsCurrentTile());
    press(Qt::Key_Return);
    EXPECT_EQ(selected(), QSet<QUuid>{ids.at(59)});

    // Delete takes the current tile's item; the tile that takes its place
    // is current.
    press(Qt::Key_Delete);
    ASSERT_TRUE(QTest::qWaitFor([&] { return grid().items().size() == 59; }, kPatience));
    EXPECT_EQ(grid().currentIndex(), 58);
    EXPECT_TRUE(grid().hasFocus());
}

// Assistive tools find each tile by its title, the selected ones selected
// and the current one focused, following the keys.
TEST_F(LibraryKeyboardTest, AssistiveToolsReadTheTilesAndFollowTheCurrentOne) {
    save({QStringLiteral("First clip"), QStringLiteral("Second clip"), QStringLiteral("Third clip")});
    showWindow();
    press(Qt::Key_2, Qt::ControlModifier);
    waitForLibrary(3);

    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(&grid());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->role(), QAccessible::List);
    EXPECT_EQ(list->text(QAccessible::Name), QStringLiteral("Saved items"));
    ASSERT_EQ(list->childCount(), 3);
    const QStringList expected{QStringLiteral("First clip"), QStringLiteral("Second clip"),
                               QStringLiteral("Third clip")};
    for (int index = 0; index < 3; ++index) {
        SCOPED_TRACE(index);
        QAccessibleInterface* tile = list->child(index);
        ASSERT_NE(tile, nullptr);
        EXPECT_EQ(tile->text(QAccessible::Name), expected.at(index));
        EXPECT_EQ(tile->role(), QAccessible::ListItem);
        EXPECT_EQ(tile->parent(), list);
        EXPECT_EQ(list->indexOfChild(tile), index);
        EXPECT_EQ(list->childAt(tile->rect().center().x(), tile->rect().center().y()), tile);
        EXPECT_FALSE(tile->state().selected);
        EXPECT_FALSE(tile->state().focused);
    }

    ASSERT_TRUE(tabToGrid());
    ASSERT_NE(list->focusChild(), nullptr);
    EXPECT_EQ(list->focusChild()->text(QAccessible::Name), QStringLiteral("First clip"));
    press(Qt::Key_Right);
    EXPECT_EQ(list->focusChild()->text(QAccessible::Name), QStringLiteral("Second clip"));
    EXPECT_TRUE(list->child(1)->state().focused);
    EXPECT_FALSE(list->child(0)->state().focused);
    press(Qt::Key_Space);
    EXPECT_TRUE(list->child(1)->state().selected);
    EXPECT_FALSE(list->child(0)->state().selected);

    // A search that hides a tile leaves the others' names in their places.
    QAccessibleInterface* third = list->child(2);
    press(Qt::Key_Tab, Qt::ShiftModifier);
    type(QStringLiteral("third"));
    ASSERT_EQ(list->childCount(), 1);
    EXPECT_EQ(list->child(0), third);
    EXPECT_EQ(third->text(QAccessible::Name), QStringLiteral("Third clip"));
    EXPECT_FALSE(list->child(0)->state().invalid);
}

// A click makes its tile current without a ring; the arrows go on from it
// and show the ring from the first press.
TEST_F(LibraryKeyboardTest, AClickMakesItsTileCurrentForTheArrows) {
    const QList<QUuid> ids = save({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
    showWindow();
    press(Qt::Key_2, Qt::ControlModifier);
    waitForLibrary(3);
    QWidget& canvas = screen()->gridPane().canvas();
    const QPoint second = grid().gridLayout().frame(1).center().toPoint() + grid().pos();
    QTest::mouseClick(window().windowHandle(), Qt::LeftButton, Qt::NoModifier,
                      canvas.mapTo(&window(), second));
    EXPECT_TRUE(grid().hasFocus());
    EXPECT_EQ(grid().currentIndex(), 1);
    EXPECT_EQ(selected(), QSet<QUuid>{ids.at(1)});
    FocusRing* ring = FocusRing::of(grid());
    EXPECT_FALSE(ring->isShowing());

    press(Qt::Key_Right);
    EXPECT_EQ(grid().currentIndex(), 2);
    EXPECT_TRUE(ring->isShowing());
    EXPECT_TRUE(ringsCurrentTile());
    EXPECT_EQ(selected(), QSet<QUuid>{ids.at(1)});
}
