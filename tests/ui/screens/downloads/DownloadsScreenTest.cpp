#include "store/Store.h"
#include "tests/support/ShowAndWait.h"
#include "tests/support/StoreRig.h"
#include "tests/support/WaitFor.h"
#include "tests/ui/Screenshots.h"
#include "ui/design/FocusRing.h"
#include "ui/design/HairlineDivider.h"
#include "ui/design/ParagraphView.h"
#include "ui/screens/downloads/DownloadList.h"
#include "ui/screens/downloads/DownloadRow.h"
#include "ui/screens/downloads/DownloadsScreen.h"

#include <gtest/gtest.h>
#include "tests/support/QtPrinters.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>
#include <algorithm>
#include <memory>

using namespace kestro;

namespace {

using Action = DownloadRow::Action;

constexpr int kPatience = 10000;
// More rows than a screen's view and a view's height below it hold.
constexpr int kFewRows = 60;

template <typename T = QWidget>
T* part(const QWidget& view, const char* name) {
    T* found = view.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

std::shared_ptr<DownloadProgressState> download(
    const ItemState& state, const QString& title = QString(),
    const QUrl& url = QUrl(QStringLiteral("https://example.com/v"))) {
    auto item =
        std::make_shared<DownloadProgressState>(url, QStringLiteral("18"), QStringLiteral("360p · mp4"));
    if (!title.isEmpty()) {
        item->setTitle(title);
    }
    item->setState(state);
    return item;
}

// Counts the paint events of a widget and everything in it, and the times
// a layout asked to be done again.
class EventCounter : public QObject {
public:
    void watch(QWidget& widget) {
        widget.installEventFilter(this);
        for (QWidget* child : widget.findChildren<QWidget*>()) {
            child->installEventFilter(this);
        }
    }
    int paints(const QWidget& widget) const {
        int count = 0;
        for (auto found = paints_.begin(); found != paints_.end(); ++found) {
            if (found.key() == &widget || widget.isAncestorOf(found.key())) {
                count += found.value();
            }
        }
        return count;
    }
    int layoutRequests(const QWidget& widget) const { return layoutRequests_.value(&widget); }
    void reset() {
        paints_.clear();
        layoutRequests_.clear();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (auto* widget = qobject_cast<QWidget*>(watched)) {
            if (event->type() == QEvent::Paint) {
                ++paints_[widget];
            } else if (event->type() == QEvent::LayoutRequest) {
                ++layoutRequests_[widget];
            }
        }
        return false;
    }

private:
    QHash<const QWidget*, int> paints_;
    QHash<const QWidget*, int> layoutRequests_;
};

// The downloads screen on a real store whose engine keeps every probe until
// the test lets it go; the storage in a temporary folder; Play opens nothing
// but is written down.
class DownloadsScreenTest : public ::testing::Test, public test::FakeEngineStoreRig {
protected:
    DownloadsScreenTest() { engine.holdProbes(); }

    ~DownloadsScreenTest() override {
        engine.releaseProbes();
        engine.failRuns();
        test::waitFor(store.waitForDownloads());
    }

    std::unique_ptr<DownloadsScreen> showScreen() {
        auto view = std::make_unique<DownloadsScreen>(store, [this](const QUrl& file) {
            opened.append(file);
            return true;
        });
        EXPECT_TRUE(test::showAndWait(*view, {1000, 800}));
        return view;
    }

    static int shownDividers(const DownloadsScreen& view) {
        int shown = 0;
        for (const HairlineDivider* divider : part(view, "listCard")->findChildren<HairlineDivider*>()) {
            shown += divider->isVisible() ? 1 : 0;
        }
        return shown;
    }

    QList<QUrl> opened;
};

}  // namespace

TEST_F(DownloadsScreenTest, CountersClearButtonAndDividersFollowTheList) {
    const struct {
        const char* name;
        QList<ItemState> states;
        int active;
        int queued;
        int done;
        bool clearShown;
    } cases[] = {
        {"empty", {}, 0, 0, 0, false},
        {"one queued", {ItemState::queued()}, 1, 1, 0, false},
        {"running, queued, two done",
         {ItemState::running(), ItemState::queued(), ItemState::done(), ItemState::done()},
         2,
         1,
         2,
         true},
        {"failed counts nowhere but can be cleared",
         {ItemState::failed(QStringLiteral("gone"))},
         0,
         0,
         0,
         true},
        {"processing is active only", {ItemState::postProcessing(QStringLiteral("Merger"))}, 1, 0, 0, false},
        {"three rows",
         {ItemState::running(), ItemState::cancelled(), ItemState::failed(QStringLiteral("gone"))},
         1,
         0,
         0,
         true},
        {"a thousand queued", QList<ItemState>(1000, ItemState::queued()), 1000, 1000, 0, false},
    };
    auto view = showScreen();
    for (const auto& expected : cases) {
        SCOPED_TRACE(expected.name);
        Store::ItemList items;
        for (const ItemState& state : expected.states) {
            items.append(download(state));
        }
        store.setActiveDownloads(items);

        const bool listed = !items.isEmpty();
        EXPECT_EQ(part(*view, "statsStrip")->isVisible(), listed);
        EXPECT_EQ(part(*view, "emptyCard")->isVisible(), !listed);
        EXPECT_EQ(part(*view, "listCard")->isVisible(), listed);
        EXPECT_EQ(part(*view, "clearButton")->isVisible(), expected.clearShown);
        if (listed) {
            EXPECT_EQ(part<QLabel>(*view, "activeCount")->text(), QString::number(expected.active));
            EXPECT_EQ(part<QLabel>(*view, "queuedCount")->text(), QString::number(expected.queued));
            EXPECT_EQ(part<QLabel>(*view, "doneCount")->text(), QString::number(expected.done));
        }

        // One row per download in the store's order, a divider above each
        // but the first. Of a long list only the rows near the view are
        // built, from the top, but the list is as tall as all of them.
        EXPECT_EQ(view->list().count(), items.size());
        const QList<DownloadRow*> rows = view->rows();
        if (items.size() <= kFewRows) {
            ASSERT_EQ(rows.size(), items.size());
        } else {
            ASSERT_GT(rows.size(), 1);
            EXPECT_LE(rows.size(), kFewRows);
            EXPECT_GE(rows.last()->mapTo(view.get(), QPoint(0, rows.last()->height())).y(), view->height());
            EXPECT_EQ(view->list().sizeHint().height(),
                      static_cast<int>(items.size()) * (rows.first()->height() + 1) - 1);
        }
        for (qsizetype index = 0; index < rows.size(); ++index) {
            EXPECT_EQ(rows[index]->item(), items[index]);
            EXPECT_TRUE(rows[index]->isVisible());
        }
        EXPECT_EQ(shownDividers(*view), std::max<int>(0, static_cast<int>(rows.size()) - 1));
        if (rows.size() == 3) {
            // Each divider lies right above the second and the third row.
            QWidget* card = part(*view, "listCard");
            QCoreApplication::sendPostedEvents();
            QList<int> belowDividers;
            for (const HairlineDivider* divider : card->findChildren<HairlineDivider*>()) {
                belowDividers.append(divider->mapTo(card, QPoint(0, divider->height())).y());
            }
            std::sort(belowDividers.begin(), belowDividers.end());
            EXPECT_EQ(belowDividers,
                      (QList<int>{rows[1]->mapTo(card, QPoint()).y(), rows[2]->mapTo(card, QPoint()).y()}));
        }
    }
}

TEST_F(DownloadsScreenTest, ClearFinishedEmptiesTheListAndBringsBackTheEmptyCard) {
    store.setActiveDownloads({download(ItemState::done()), download(ItemState::failed(QStringLiteral("x"))),
                              download(ItemState::cancelled())});
    auto view = showScreen();
    QWidget* clear = part(*view, "clearButton");
    ASSERT_TRUE(clear->isVisible());
    EXPECT_EQ(clear->accessibleName(), QStringLiteral("Clear finished downloads"));
    EXPECT_EQ(part<QLabel>(*view, "activeCount")->text(), QStringLiteral("0"));

    QTest::mouseClick(clear, Qt::LeftButton);
    EXPECT_TRUE(store.activeDownloads().isEmpty());
    EXPECT_TRUE(view->rows().isEmpty());
    EXPECT_FALSE(clear->isVisible());
    EXPECT_FALSE(part(*view, "statsStrip")->isVisible());
    EXPECT_FALSE(part(*view, "listCard")->isVisible());
    EXPECT_TRUE(part(*view, "emptyCard")->isVisible());
}

TEST_F(DownloadsScreenTest, RowsKeepTheirWidgetsAndProgressRepaintsOneRowAlone) {
    const auto first = download(ItemState::running(), QStringLiteral("first"));
    const auto second = download(ItemState::queued(), QStringLiteral("second"));
    const auto third = download(ItemState::queued(), QStringLiteral("third"));
    store.setActiveDownloads({first, second, third});
    auto view = showScreen();
    DownloadRow* firstRow = view->row(first->id());
    DownloadRow* secondRow = view->row(second->id());
    DownloadRow* thirdRow = view->row(third->id());
    ASSERT_NE(firstRow, nullptr);

    // Cancel takes the row away at once; the others stay as they were.
    QTest::mouseClick(secondRow->actionButton(), Qt::LeftButton);
    EXPECT_EQ(view->rows(), (QList<DownloadRow*>{firstRow, thirdRow}));
    EXPECT_EQ(view->row(second->id()), nullptr);
    const auto fourth = download(ItemState::queued(), QStringLiteral("fourth"));
    Store::ItemList items = store.activeDownloads();
    items.append(fourth);
    store.setActiveDownloads(items);
    const QList<DownloadRow*> rows = view->rows();
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0], firstRow);
    EXPECT_EQ(rows[1], thirdRow);
    EXPECT_EQ(rows[2]->item(), fourth);
    EXPECT_EQ(shownDividers(*view), 2);

    // A progress report of the first download repaints its row and no
    // other, and lays nothing out again.
    EventCounter events;
    for (DownloadRow* row : rows) {
        events.watch(*row);
    }
    events.watch(*part(*view, "listCard"));
    QTest::qWait(50);
    events.reset();
    first->apply(DownloadProgress{2'000'000, 4'000'000, 1'500'000, 1.4, std::nullopt, std::nullopt});
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return events.paints(*part(*firstRow, "metricsLine")) > 0; }, kPatience));
    QTest::qWait(50);
    EXPECT_GT(events.paints(*part(*firstRow, "progressBar")), 0);
    EXPECT_EQ(events.paints(*rows[1]), 0);
    EXPECT_EQ(events.paints(*rows[2]), 0);
    EXPECT_EQ(events.layoutRequests(*part(*view, "listCard")), 0);
    EXPECT_EQ(events.layoutRequests(*firstRow->parentWidget()), 0);
    EXPECT_EQ(events.layoutRequests(*firstRow), 0);
    EXPECT_EQ(firstRow->metrics().position, QStringLiteral("2 MB"));
    EXPECT_EQ(firstRow->metrics().total, QStringLiteral("of 4 MB"));
    EXPECT_EQ(firstRow->barFraction(), 0.5);
}

TEST_F(DownloadsScreenTest, TitlesAreShownAsPlainTextInTwoLinesAtMost) {
    const QString longTitle = QStringLiteral("A long title ").repeated(23).left(300);
    const struct {
        QString title;
        QUrl url;
        QString source;
    } cases[] = {
        {longTitle, QUrl(QStringLiteral("https://www.example.com/watch?v=1")),
         QStringLiteral("www.example.com")},
        {QStringLiteral("<b>bold</b> &amp; <i>more</i>"), QUrl(QStringLiteral("https://example.com/a")),
         QStringLiteral("example.com")},
        {QStringLiteral("שלום עולם – سلام"), QUrl(QStringLiteral("https://example.org/b")),
         QStringLiteral("example.org")},
        {QStringLiteral("Cats 🐱🎬 at play"), QUrl(QStringLiteral("about:blank")),
         QStringLiteral("about:blank")},
        {QStringLiteral("From a file"), QUrl(QStringLiteral("file:///home/me/clip.mp4")),
         QStringLiteral("file:///home/me/clip.mp4")},
    };
    Store::ItemList items;
    for (const auto& entry : cases) {
        items.append(download(ItemState::running(), entry.title, entry.url));
    }
    store.setActiveDownloads(items);
    auto view = showScreen();
    const QList<DownloadRow*> rows = view->rows();
    ASSERT_EQ(rows.size(), std::size(cases));
    for (qsizetype index = 0; index < rows.size(); ++index) {
        const auto& expected = cases[index];
        SCOPED_TRACE(expected.title.toStdString());
        // Every shown line has its room, and the source line stands below them.
        const auto* title = part<ParagraphView>(*rows[index], "title");
        const auto* source = part<ParagraphView>(*rows[index], "source");
        const QStringList lines = title->shownLines();
        ASSERT_LE(lines.size(), 2);
        EXPECT_GE(title->QWidget::height(),
                  static_cast<int>(ParagraphView::height(static_cast<int>(lines.size()), title->font(), 0)));
        EXPECT_GE(source->y(), title->geometry().bottom());
        if (expected.title == longTitle) {
            EXPECT_EQ(lines.size(), 2);
            EXPECT_TRUE(lines.last().endsWith(QChar(0x2026))) << lines.last().toStdString();
        } else {
            EXPECT_EQ(lines.join(u' '), expected.title);
        }
        EXPECT_EQ(source->shownLines(), QStringList{expected.source});
    }
}

TEST_F(DownloadsScreenTest, PlayOpensTheFileUnlessItHasBeenMovedAway) {
    const QString path = folder.filePath(QStringLiteral("clip.mp4"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    const auto saved = download(ItemState::queued(), QStringLiteral("saved"));
    saved->apply(DownloadFinished{QUrl::fromLocalFile(path)});
    const auto withoutFile = download(ItemState::done(), QStringLiteral("no file"));
    store.setActiveDownloads({saved, withoutFile});
    auto view = showScreen();

    DownloadRow* row = view->row(saved->id());
    ASSERT_EQ(row->action(), Action::play);
    QAbstractButton* play = row->actionButton();
    ASSERT_NE(play, nullptr);
    EXPECT_EQ(play->toolTip(), QStringLiteral("Play"));
    QTest::mouseClick(play, Qt::LeftButton);
    EXPECT_EQ(opened, QList<QUrl>{QUrl::fromLocalFile(path)});

    ASSERT_TRUE(QFile::rename(path, folder.filePath(QStringLiteral("elsewhere.mp4"))));
    QTest::mouseClick(play, Qt::LeftButton);
    EXPECT_EQ(opened.size(), 1);
    EXPECT_EQ(view->row(saved->id()), row);
    EXPECT_EQ(row->statusText(), QStringLiteral("Done"));

    EXPECT_EQ(view->row(withoutFile->id())->actionButton(), nullptr);
}

TEST_F(DownloadsScreenTest, RetryProbesOnlyAFailedDownloadAndOneRetryAtATime) {
    const ItemState failure = ItemState::failed(QStringLiteral("Download failed: refused"));
    const auto failed = download(failure);
    store.setActiveDownloads({failed});
    auto view = showScreen();
    DownloadRow* row = view->row(failed->id());
    ASSERT_EQ(row->action(), Action::retry);

    // A download that has left the failed state is not retried.
    failed->setState(ItemState::done());
    row->retry();
    failed->setState(failure);
    EXPECT_TRUE(engine.probes.isEmpty());

    // A second click while the first retry probes starts nothing more.
    QTest::mouseClick(row->actionButton(), Qt::LeftButton);
    QTest::mouseClick(row->actionButton(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return engine.probes.size() == 1; }, kPatience));
    QCoreApplication::processEvents();
    EXPECT_EQ(engine.probes.size(), 1);

    // This page turns out to have no formats: the download stays failed,
    // and once that retry has returned a new one may start.
    engine.releaseProbes();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            row->retry();
            return engine.probes.size() == 2;
        },
        kPatience));
    EXPECT_EQ(view->row(failed->id()), row);
    EXPECT_EQ(row->statusText(), QStringLiteral("Failed"));
}

TEST_F(DownloadsScreenTest, TabGoesThroughALongListInOrderAndBringsEachRowIntoView) {
    // Rows with Cancel, Retry, Play and no button, over and over.
    const QString path = folder.filePath(QStringLiteral("clip.mp4"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    Store::ItemList items;
    for (int index = 0; index < 400; ++index) {
        switch (index % 4) {
            case 0:
                items.append(download(ItemState::queued()));
                break;
            case 1:
                items.append(download(ItemState::failed(QStringLiteral("gone"))));
                break;
            case 2:
                items.append(download(ItemState::queued()));
                items.last()->apply(DownloadFinished{QUrl::fromLocalFile(path)});
                break;
            default:
                items.append(download(ItemState::done()));
                break;
        }
    }
    store.setActiveDownloads(items);
    auto view = showScreen();
    view->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(view.get()));
    const QWidget* viewport = view->findChild<QScrollArea*>()->viewport();
    EXPECT_LE(view->rows().size(), kFewRows);
    // A shown row whose button changes gets its new button in its place.
    items[0]->setState(ItemState::failed(QStringLiteral("refused")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->row(items[0]->id())->actionButton()->isVisible(); }));

    // The index of the row with the step-th button.
    const auto withButton = [](int step) {
        return step / 3 * 4 + step % 3;
    };
    const auto focusIsOn = [&](int index) {
        const DownloadRow* row = view->row(items[index]->id());
        ASSERT_NE(row, nullptr) << index;
        QAbstractButton* button = row->actionButton();
        ASSERT_EQ(QApplication::focusWidget(), button) << index;
        EXPECT_TRUE(FocusRing::of(*button)->isShowing()) << index;
        EXPECT_TRUE(viewport->rect().contains(QRect(button->mapTo(viewport, QPoint(0, 0)), button->size())))
            << index;
    };

    // The window's focus starts on the clear button. From there Tab reaches
    // each row's button in turn, past the rows built at first; Backtab goes
    // back the same way.
    ASSERT_EQ(QApplication::focusWidget(), part(*view, "clearButton"));
    const int steps = static_cast<int>(view->rows().size()) * 2;
    for (int step = 0; step < steps; ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_NO_FATAL_FAILURE(focusIsOn(withButton(step)));
    }
    const int kept = steps - 4;
    for (int step = steps - 2; step >= kept; --step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        ASSERT_NO_FATAL_FAILURE(focusIsOn(withButton(step)));
    }
    EXPECT_LE(view->rows().size(), kFewRows);

    // The wheel takes the view to the end of the list: the last rows are
    // built there, the first ones are dropped, the focused one stays.
    QScrollBar* bar = view->findChild<QScrollArea*>()->verticalScrollBar();
    const QPointF middle = QRectF(viewport->rect()).center();
    for (int turn = 0; turn < 1000 && bar->value() < bar->maximum(); ++turn) {
        QWheelEvent wheel(middle, viewport->mapToGlobal(middle), QPoint(), QPoint(0, -1200), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(view->findChild<QScrollArea*>()->viewport(), &wheel);
        QCoreApplication::sendPostedEvents();
    }
    ASSERT_EQ(bar->value(), bar->maximum());
    const DownloadRow* last = view->row(items.last()->id());
    ASSERT_NE(last, nullptr);
    EXPECT_TRUE(viewport->rect().intersects(QRect(last->mapTo(viewport, QPoint(0, 0)), last->size())));
    EXPECT_EQ(view->row(items.first()->id()), nullptr);
    EXPECT_NE(view->row(items[withButton(kept)]->id()), nullptr);
    EXPECT_LE(view->rows().size(), kFewRows);

    // Tab goes on from the focused row, back where it is.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_NO_FATAL_FAILURE(focusIsOn(withButton(kept + 1)));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_NO_FATAL_FAILURE(focusIsOn(withButton(kept + 2)));
}

TEST_F(DownloadsScreenTest, RowsMeasuredAboveTheViewLeaveWhatItShowsInPlace) {
    // Every other title takes two lines, so a row not built yet is counted
    // lower than it turns out.
    const QString longTitle = QStringLiteral("A long title ").repeated(23).left(300);
    Store::ItemList items;
    for (int index = 0; index < 300; ++index) {
        items.append(download(ItemState::queued(), index % 2 == 0 ? longTitle : QString()));
    }
    store.setActiveDownloads(items);
    auto view = showScreen();
    const int countedHeight = view->list().sizeHint().height();
    QScrollArea* scroll = view->findChild<QScrollArea*>();
    QScrollBar* bar = scroll->verticalScrollBar();
    QWidget* viewport = scroll->viewport();
    const QPointF middle = QRectF(viewport->rect()).center();
    const auto rowAtMiddle = [&]() -> QPointer<DownloadRow> {
        for (DownloadRow* row : view->rows()) {
            if (QRect(row->mapTo(viewport, QPoint(0, 0)), row->size()).contains(middle.toPoint())) {
                return row;
            }
        }
        return nullptr;
    };

    // The thumb dragged to the middle, then the wheel turned up notch by
    // notch: each notch moves the row in the middle of the view down by one
    // notch's lines, whatever rows were built and measured above it.
    bar->setValue(bar->maximum() / 2);
    QCoreApplication::sendPostedEvents();
    const int dragged = bar->value();
    const int notchHeight = QApplication::wheelScrollLines() * bar->singleStep();
    for (int notch = 0; notch < 40; ++notch) {
        const QPointer<DownloadRow> row = rowAtMiddle();
        ASSERT_NE(row, nullptr) << notch;
        const int top = row->mapTo(viewport, QPoint(0, 0)).y();
        QWheelEvent wheel(middle, viewport->mapToGlobal(middle), QPoint(), QPoint(0, 120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(viewport, &wheel);
        QCoreApplication::sendPostedEvents();
        ASSERT_NE(row, nullptr) << notch;
        EXPECT_EQ(row->mapTo(viewport, QPoint(0, 0)).y(), top + notchHeight) << notch;
    }
    EXPECT_LT(bar->value(), dragged);
    EXPECT_GT(view->list().sizeHint().height(), countedHeight);
}

TEST_F(DownloadsScreenTest, KeepsAScreenshotOfEachKindOfRow) {
    const auto running = download(ItemState::running(), QStringLiteral("Sunset over the bay — drone flight"),
                                  QUrl(QStringLiteral("https://video.example.com/watch?v=sunset")));
    running->apply(DownloadProgress{48'200'000, 120'500'000, 2'450'000, 29.5, std::nullopt, std::nullopt});
    const auto queued =
        download(ItemState::queued(), QString(), QUrl(QStringLiteral("https://example.org/talk")));
    const auto failed = download(ItemState::failed(QStringLiteral("Download failed: HTTP Error 403")),
                                 QStringLiteral("Live session, day 2"),
                                 QUrl(QStringLiteral("https://stream.example.net/live/2")));
    const auto done = download(ItemState::running(), QStringLiteral("Lecture 7: Fourier series"),
                               QUrl(QStringLiteral("https://www.example.edu/lectures/7")));
    done->apply(DownloadProgress{31'400'000, 31'400'000, 1'800'000, 0, std::nullopt, std::nullopt});
    done->apply(DownloadFinished{QUrl::fromLocalFile(folder.filePath(QStringLiteral("lecture.mp4")))});
    store.setActiveDownloads({done, failed, running, queued});
    auto view = showScreen();
    view->resize(1000, 760);
    QTest::qWait(50);
    const QStringList states = [&] {
        QStringList shown;
        for (const DownloadRow* row : view->rows()) {
            shown.append(row->statusText());
        }
        return shown;
    }();
    EXPECT_EQ(states, (QStringList{QStringLiteral("Done"), QStringLiteral("Failed"),
                                   QStringLiteral("Downloading"), QStringLiteral("Queued")}));
    EXPECT_FALSE(test::keepScreenshot(*view, QStringLiteral("downloads-screen")).isEmpty());
}
