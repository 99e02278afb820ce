#include "ui/screens/library/LibrarySelection.h"

#include <gtest/gtest.h>
#include "tests/support/QtPrinters.h"

#include <QCoreApplication>
#include <QStringList>
#include <algorithm>

using namespace kestro;

namespace {

constexpr Qt::KeyboardModifiers kNone = Qt::NoModifier;
constexpr Qt::KeyboardModifiers kShift = Qt::ShiftModifier;
constexpr Qt::KeyboardModifiers kCtrl = Qt::ControlModifier;
constexpr Qt::KeyboardModifiers kCtrlShift = Qt::ControlModifier | Qt::ShiftModifier;

// A library of five items A to E (newest first), a search that hides some
// of them, tiles 100 wide in one row 110 apart, and a list of what was
// deleted.
class LibrarySelectionTest : public ::testing::Test {
protected:
    LibrarySelectionTest()
        : selection({
              .visibleIDs =
                  [this] {
                      QList<QUuid> ids;
                      for (const QString& name : names) {
                          if (!hidden.contains(name)) {
                              ids.append(id(name));
                          }
                      }
                      return ids;
                  },
              .allIDs =
                  [this] {
                      QList<QUuid> ids;
                      for (const QString& name : names) {
                          ids.append(id(name));
                      }
                      return ids;
                  },
              .deleteItem = [this](const QUuid& deletedID) { deleted.append(name(deletedID)); },
          }) {
        QHash<QUuid, QRectF> frames;
        for (qsizetype index = 0; index < names.size(); ++index) {
            frames.insert(id(names.at(index)), QRectF(index * 110.0, 0, 100, 100));
        }
        selection.setTileFrames(frames);
    }

    static QUuid id(const QString& name) { return QUuid::createUuidV5(QUuid(), name); }
    QString name(const QUuid& itemID) const {
        for (const QString& candidate : names) {
            if (id(candidate) == itemID) {
                return candidate;
            }
        }
        return QStringLiteral("?");
    }
    // The selection's names, sorted.
    QString selected() const {
        QStringList found;
        for (const QUuid& itemID : selection.selectedIDs()) {
            found.append(name(itemID));
        }
        std::sort(found.begin(), found.end());
        return found.join(QString());
    }
    QString anchor() const {
        return selection.anchorID() ? name(*selection.anchorID()) : QStringLiteral("-");
    }
    void click(const QString& item, Qt::KeyboardModifiers held) { selection.handleTileClick(id(item), held); }
    // The centre of a tile.
    static QPointF centre(int index) { return {index * 110.0 + 50, 50}; }
    // The queued reset of the marquee flag.
    static void nextTurn() { QCoreApplication::sendPostedEvents(); }

    QStringList names{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D"),
                      QStringLiteral("E")};
    QStringList hidden;
    QStringList deleted;
    LibrarySelection selection;
};

}  // namespace

TEST_F(LibrarySelectionTest, ClicksFollowTheFileBrowserRules) {
    const struct {
        const char* step;
        QString item;
        Qt::KeyboardModifiers held;
        QString selected;
        QString anchor;
    } steps[] = {
        {"plain click on B", QStringLiteral("B"), kNone, QStringLiteral("B"), QStringLiteral("B")},
        {"shift-click on E", QStringLiteral("E"), kShift, QStringLiteral("BCDE"), QStringLiteral("B")},
        {"shift-click on A replaces the run", QStringLiteral("A"), kShift, QStringLiteral("AB"),
         QStringLiteral("B")},
        {"ctrl-click on D adds it", QStringLiteral("D"), kCtrl, QStringLiteral("ABD"), QStringLiteral("D")},
        {"shift-click on B runs from D", QStringLiteral("B"), kShift, QStringLiteral("BCD"),
         QStringLiteral("D")},
        {"shift-click on the anchor itself", QStringLiteral("D"), kShift, QStringLiteral("D"),
         QStringLiteral("D")},
        {"ctrl-click on the only selected item", QStringLiteral("D"), kCtrl, QString(), QStringLiteral("D")},
        {"then shift-click selects the run to it", QStringLiteral("B"), kShift, QStringLiteral("BCD"),
         QStringLiteral("D")},
        {"ctrl with shift acts as ctrl", QStringLiteral("A"), kCtrlShift, QStringLiteral("ABCD"),
         QStringLiteral("A")},
        {"ctrl with shift removes as ctrl does", QStringLiteral("C"), kCtrlShift, QStringLiteral("ABD"),
         QStringLiteral("C")},
        {"a plain click starts again", QStringLiteral("E"), kNone, QStringLiteral("E"), QStringLiteral("E")},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.step);
        click(step.item, step.held);
        EXPECT_EQ(selected(), step.selected);
        EXPECT_EQ(anchor(), step.anchor);
    }
}

TEST_F(LibrarySelectionTest, AShiftClickWithoutAVisibleAnchorIsAPlainClick) {
    // No anchor yet.
    click(QStringLiteral("C"), kShift);
    EXPECT_EQ(selected(), QStringLiteral("C"));
    EXPECT_EQ(anchor(), QStringLiteral("C"));

    // The search hides the anchor.
    hidden = {QStringLiteral("C")};
    click(QStringLiteral("E"), kShift);
    EXPECT_EQ(selected(), QStringLiteral("E"));
    EXPECT_EQ(anchor(), QStringLiteral("E"));

    // The search hides the clicked item (its tile may still be on its way out).
    hidden = {QStringLiteral("A")};
    click(QStringLiteral("A"), kShift);
    EXPECT_EQ(selected(), QStringLiteral("A"));
}

TEST_F(LibrarySelectionTest, AMarqueeKeepsItsBaseAndIgnoresTheClickOfItsRelease) {
    // The worked example: {A}, a drag begun with Ctrl over C and D, shrunk to C.
    click(QStringLiteral("A"), kNone);
    const QPointF press(2 * 110.0 + 20, 120);
    selection.marqueeChanged(press, QPointF(3 * 110.0 + 20, 60), kCtrl);
    EXPECT_EQ(selected(), QStringLiteral("ACD"));
    EXPECT_EQ(*selection.marqueeRect(), QRectF(press, QPointF(3 * 110.0 + 20, 60)).normalized());
    // Modifiers let go during the drag change nothing.
    selection.marqueeChanged(press, QPointF(2 * 110.0 + 60, 60), kNone);
    EXPECT_EQ(selected(), QStringLiteral("AC"));
    EXPECT_EQ(anchor(), QStringLiteral("A"));

    selection.marqueeEnded();
    EXPECT_FALSE(selection.marqueeRect().has_value());
    // The release lands on C: its click is the marquee's tail.
    click(QStringLiteral("C"), kNone);
    EXPECT_EQ(selected(), QStringLiteral("AC"));
    EXPECT_TRUE(selection.didMarquee());

    nextTurn();
    EXPECT_FALSE(selection.didMarquee());
    click(QStringLiteral("C"), kNone);
    EXPECT_EQ(selected(), QStringLiteral("C"));
}

TEST_F(LibrarySelectionTest, AMarqueeWithoutModifiersStartsFromNothing) {
    click(QStringLiteral("A"), kNone);
    selection.marqueeChanged(centre(1), centre(2), kNone);
    EXPECT_EQ(selected(), QStringLiteral("BC"));
    // A modifier pressed after the first update does not bring the base back.
    selection.marqueeChanged(centre(1), centre(1) + QPointF(0, 10), kShift);
    EXPECT_EQ(selected(), QStringLiteral("B"));
    selection.marqueeEnded();
    nextTurn();

    // A drag over the gap between A and B touches no tile.
    click(QStringLiteral("A"), kNone);
    selection.marqueeChanged(QPointF(102, 0), QPointF(108, 300), kNone);
    selection.marqueeEnded();
    nextTurn();
    EXPECT_EQ(selected(), QString());
    EXPECT_EQ(anchor(), QStringLiteral("A"));
}

TEST_F(LibrarySelectionTest, TilesThatAreNotLaidOutAreNotTouched) {
    // Only A and B are laid out; C to E have no frame.
    QHash<QUuid, QRectF> frames = selection.tileFrames();
    for (const QString& far : {QStringLiteral("C"), QStringLiteral("D"), QStringLiteral("E")}) {
        frames.remove(id(far));
    }
    selection.setTileFrames(frames);
    selection.marqueeChanged(QPointF(0, 0), QPointF(1000, 100), kNone);
    EXPECT_EQ(selected(), QStringLiteral("AB"));
}

TEST_F(LibrarySelectionTest, SelectAllTakesTheVisibleItemsAnchoredAtTheFirst) {
    hidden = {QStringLiteral("A"), QStringLiteral("C")};
    selection.selectAll();
    EXPECT_EQ(selected(), QStringLiteral("BDE"));
    EXPECT_EQ(anchor(), QStringLiteral("B"));

    hidden = names;
    selection.selectAll();
    EXPECT_EQ(selected(), QString());
    EXPECT_EQ(anchor(), QStringLiteral("-"));
}

TEST_F(LibrarySelectionTest, DeleteRemovesEverySelectedItemHiddenOnesIncluded) {
    selection.selectAll();
    // A search that now hides B and D, and an id whose record is gone.
    hidden = {QStringLiteral("B"), QStringLiteral("D")};
    QSet<QUuid> ids = selection.selectedIDs();
    ids.remove(id(QStringLiteral("E")));
    ids.insert(QUuid::createUuid());
    selection.setSelectedIDs(ids);

    selection.deleteSelected();
    // In the library's order; the stale id is skipped.
    EXPECT_EQ(deleted, (QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"),
                                    QStringLiteral("D")}));
    EXPECT_EQ(selected(), QString());
    EXPECT_EQ(anchor(), QStringLiteral("-"));

    // With nothing selected: nothing deleted, the anchor dropped.
    deleted.clear();
    click(QStringLiteral("E"), kCtrl);
    click(QStringLiteral("E"), kCtrl);
    ASSERT_EQ(anchor(), QStringLiteral("E"));
    selection.deleteSelected();
    EXPECT_TRUE(deleted.isEmpty());
    EXPECT_EQ(anchor(), QStringLiteral("-"));
}
