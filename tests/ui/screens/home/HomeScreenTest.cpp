#include "platform/persistence/ModelContainer.h"
#include "platform/persistence/ModelContext.h"
#include "store/LibraryItem.h"
#include "store/LibrarySchema.h"
#include "store/LiveLibraryItems.h"
#include "store/Store.h"
#include "tests/support/ShowAndWait.h"
#include "tests/support/StoreRig.h"
#include "tests/support/WaitFor.h"
#include "tests/ui/Screenshots.h"
#include "ui/design/Palette.h"
#include "ui/design/ThumbnailBox.h"
#include "ui/screens/home/CopiedLinkPill.h"
#include "ui/screens/home/HomeScreen.h"
#include "ui/screens/home/RecentTile.h"
#include "ui/screens/home/SaveButton.h"
#include "ui/screens/home/WorkingVerbLabel.h"

#include <gtest/gtest.h>
#include "tests/support/QtPrinters.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <algorithm>
#include <memory>

using namespace kestro;

namespace {

using Face = SaveButtonAppearance::Face;

constexpr int kPatience = 10000;

const QUrl kLink(QStringLiteral("https://example.com/watch?v=1"));

template <typename T = QWidget>
T* part(const QWidget& view, const char* name) {
    T* found = view.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

QAbstractButton* chip(const QWidget& view, const QString& label) {
    for (QAbstractButton* button : view.findChildren<QAbstractButton*>(QStringLiteral("tierChip"))) {
        if (button->text() == label) {
            return button;
        }
    }
    ADD_FAILURE() << "no chip " << label.toStdString();
    return nullptr;
}

// The home screen on a real store whose engine holds each probe until the
// test lets it go; storage and library in a temporary folder.
class HomeScreenTest : public ::testing::Test, public test::FakeEngineStoreRig {
protected:
    HomeScreenTest() { engine.holdProbes(); }

    ~HomeScreenTest() override {
        // Every call and download the test left running ends before the store goes.
        engine.releaseProbes();
        const bool ended = QTest::qWaitFor(
            [&] {
                engine.failRuns();
                return store.activeCount() == 0;
            },
            kPatience);
        EXPECT_TRUE(ended);
        test::waitFor(store.waitForDownloads());
    }

    std::unique_ptr<HomeScreen> showScreen(ModelContext* library = nullptr) {
        auto view = std::make_unique<HomeScreen>(
            store, library != nullptr ? std::make_unique<LiveLibraryItems>(*library) : nullptr);
        view->resize(1000, 900);
        EXPECT_TRUE(test::showAndWait(*view));
        return view;
    }

    static void save(HomeScreen& view, const QString& text) {
        view.setUrlText(text);
        QTest::mouseClick(part<SaveButton>(view, "saveButton"), Qt::LeftButton);
    }
};

}  // namespace

TEST_F(HomeScreenTest, TheFieldTakesOnlyATrimmedPageLinkAndLeavesAnythingElseAlone) {
    const QString refused[] = {
        QStringLiteral("HTTPS://example.com/watch?v=1"),
        QStringLiteral("example.com/watch?v=1"),
        QStringLiteral("   \n"),
        QString(),
    };
    auto view = showScreen();
    for (const QString& text : refused) {
        view->setUrlText(text);
        view->submitLink();
        EXPECT_EQ(view->urlText(), text);
        EXPECT_FALSE(view->working()) << text.toStdString();
    }
    EXPECT_TRUE(engine.probes.isEmpty());

    // Return in the field submits, with the tier the screen opened with.
    QLineEdit* field = part<QLineEdit>(*view, "linkField");
    view->setUrlText(QStringLiteral("  https://example.com/watch?v=1 \n"));
    QTest::keyClick(field, Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return engine.probes.size() == 1; }, kPatience));
    EXPECT_EQ(engine.probes[0], kLink);
    EXPECT_TRUE(view->working());
    EXPECT_EQ(view->urlText(), QStringLiteral("  https://example.com/watch?v=1 \n"));

    engine.releaseProbes();
    ASSERT_TRUE(QTest::qWaitFor([&] { return engine.requests.size() == 1; }, kPatience));
    EXPECT_EQ(engine.requests[0].formatID,
              QStringLiteral("bestvideo[height<=1080]+bestaudio/best[height<=1080]"));
}

TEST_F(HomeScreenTest, TheAudioTierHandsItsSelectorToTheStore) {
    auto view = showScreen();
    QTest::mouseClick(chip(*view, QStringLiteral("Audio")), Qt::LeftButton);
    EXPECT_EQ(view->selectedTier(), QualityTier::audio);
    save(*view, kLink.toString());
    engine.releaseProbes();
    ASSERT_TRUE(QTest::qWaitFor([&] { return engine.requests.size() == 1; }, kPatience));
    EXPECT_EQ(engine.requests[0].formatID, QStringLiteral("bestaudio[ext=m4a]/bestaudio"));
    EXPECT_EQ(engine.requests[0].url, kLink);
}

TEST_F(HomeScreenTest, EachNewScreenStartsFromThePreferencesTier) {
    const struct {
        QString defaultFormatID;
        QualityTier tier;
    } cases[] = {
        {QStringLiteral("best"), QualityTier::p1080},
        {QStringLiteral("bestvideo[height<=720]+bestaudio/best[height<=720]"), QualityTier::p720},
    };
    for (const auto& expected : cases) {
        SCOPED_TRACE(expected.defaultFormatID.toStdString());
        Preferences preferences;
        preferences.defaultFormatID = expected.defaultFormatID;
        store.setPreferences(preferences);
        {
            auto view = showScreen();
            EXPECT_EQ(view->selectedTier(), expected.tier);
            QTest::mouseClick(chip(*view, QStringLiteral("4K")), Qt::LeftButton);
            EXPECT_EQ(view->selectedTier(), QualityTier::k4);
        }
        // Switching tabs makes the screen anew.
        auto view = showScreen();
        EXPECT_EQ(view->selectedTier(), expected.tier);
    }
}

TEST_F(HomeScreenTest, SaveShowsTheCallRunningThenConfirmsTheStartOnce) {
    auto view = showScreen();
    SaveButton* saveButton = part<SaveButton>(*view, "saveButton");
    WorkingVerbLabel* verb = part<WorkingVerbLabel>(*view, "workingVerb");
    QWidget* clear = part(*view, "clearButton");
    EXPECT_EQ(saveButton->appearance().face, Face::save);
    EXPECT_FALSE(saveButton->isEnabled());
    EXPECT_EQ(saveButton->opacity(), 0.5);
    EXPECT_FALSE(clear->isVisible());

    QTest::keyClicks(part<QLineEdit>(*view, "linkField"), kLink.toString());
    EXPECT_TRUE(saveButton->isEnabled());
    EXPECT_EQ(saveButton->opacity(), 1.0);
    EXPECT_TRUE(clear->isVisible());

    // The call runs until the test lets its probe return.
    QTest::mouseClick(saveButton, Qt::LeftButton);
    EXPECT_EQ(saveButton->appearance().face, Face::working);
    EXPECT_FALSE(saveButton->isEnabled());
    EXPECT_TRUE(verb->isVisible());
    EXPECT_EQ(verb->text(), QStringLiteral("Reading") + QChar(0x2026));

    QSignalSpy confirmations(view.get(), &HomeScreen::startedConfirmChanged);
    engine.releaseProbes();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !view->working(); }, kPatience));
    EXPECT_FALSE(verb->isVisible());
    // The download started at once, so its banner came before the call returned.
    ASSERT_TRUE(view->startedConfirm());
    EXPECT_EQ(saveButton->appearance().face, Face::saved);
    EXPECT_EQ(saveButton->kind(), QuilloButtonStyle::Kind::success);
    EXPECT_FALSE(saveButton->isEnabled());
    EXPECT_EQ(saveButton->opacity(), 1.0);
    EXPECT_EQ(view->urlText(), QString());
    EXPECT_FALSE(clear->isVisible());

    ASSERT_TRUE(confirmations.wait(kPatience) || !view->startedConfirm());
    EXPECT_FALSE(view->startedConfirm());
    EXPECT_EQ(saveButton->appearance().face, Face::save);
    EXPECT_EQ(saveButton->kind(), QuilloButtonStyle::Kind::primary);
    EXPECT_EQ(saveButton->opacity(), 0.5);

    // A second download queues behind the first while its banner still
    // shows: no new banner, no confirmation, the link stays in the field.
    save(*view, QStringLiteral("https://example.com/watch?v=2"));
    engine.releaseProbes();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !view->working(); }, kPatience));
    EXPECT_EQ(store.activeDownloads().size(), 2);
    EXPECT_FALSE(view->startedConfirm());
    EXPECT_EQ(view->urlText(), QStringLiteral("https://example.com/watch?v=2"));

    // A banner that changes or goes does nothing; one that appears does.
    store.setStartedBanner(QStringLiteral("Another title"));
    EXPECT_FALSE(view->startedConfirm());
    store.setStartedBanner(std::nullopt);
    EXPECT_FALSE(view->startedConfirm());
    store.setStartedBanner(QStringLiteral("From the batch sheet"));
    EXPECT_TRUE(view->startedConfirm());
    EXPECT_EQ(view->urlText(), QString());
}

TEST_F(HomeScreenTest, TheRecentGridFollowsTheLibrary) {
    const QString libraryFile = LibrarySchema::storeFileIn(folder.path());
    std::unique_ptr<ModelContainer> window = LibrarySchema::openContainer(libraryFile);
    std::unique_ptr<ModelContainer> recorder = LibrarySchema::openContainer(libraryFile);
    const QString thumbnail = folder.filePath(QStringLiteral("first.jpg"));
    QImage picture(160, 100, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    ASSERT_TRUE(picture.save(thumbnail));

    const QDateTime start = QDateTime::currentDateTimeUtc();
    int recorded = 0;
    const auto record = [&](const QString& title, const std::optional<QUrl>& thumbnailFile = std::nullopt) {
        ModelContext context(*recorder);
        auto item = std::make_unique<LibraryItem>(QUuid::createUuid(),
                                                  QUrl(QStringLiteral("https://videos.example/v")), title,
                                                  QStringLiteral("mp4"), 1, QStringLiteral("done"), start);
        item->setCompletedAt(start.addSecs(++recorded));
        item->setThumbnailFileURL(thumbnailFile);
        context.insert(std::move(item));
        context.save();
    };
    const auto tiles = [&](const HomeScreen& view) {
        QList<RecentTile*> found = view.findChildren<RecentTile*>();
        // In reading order.
        std::sort(found.begin(), found.end(), [](const RecentTile* a, const RecentTile* b) {
            const QPoint pa = a->mapTo(a->window(), QPoint());
            const QPoint pb = b->mapTo(b->window(), QPoint());
            return pa.y() != pb.y() ? pa.y() < pb.y() : pa.x() < pb.x();
        });
        return found;
    };
    const auto titles = [&](const HomeScreen& view) {
        QStringList found;
        for (const RecentTile* tile : tiles(view)) {
            found.append(tile->title());
        }
        return found;
    };

    auto view = showScreen(&window->mainContext());
    QWidget* howItWorks = part(*view, "howItWorksSection");
    QWidget* recent = part(*view, "recentSection");
    EXPECT_TRUE(howItWorks->isVisible());
    EXPECT_FALSE(recent->isVisible());
    EXPECT_EQ(view->findChildren<QWidget*>(QStringLiteral("howItWorksCard")).size(), 3);
    EXPECT_FALSE(test::keepScreenshot(*view, QStringLiteral("home-how-it-works")).isEmpty());

    record(QStringLiteral("first"), QUrl::fromLocalFile(thumbnail));
    ASSERT_TRUE(QTest::qWaitFor([&] { return recent->isVisible(); }, kPatience));
    EXPECT_FALSE(howItWorks->isVisible());
    ASSERT_EQ(tiles(*view).size(), 1);
    const RecentTile& first = *tiles(*view).at(0);
    EXPECT_FALSE(first.thumbnail().showsPlaceholder());
    EXPECT_EQ(first.subline(), QStringLiteral("videos.example"));

    for (int n = 2; n <= 8; ++n) {
        record(QStringLiteral("item %1").arg(n));
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->recents()->rowCount() == 8; }, kPatience));
    QCoreApplication::processEvents();
    EXPECT_EQ(titles(*view),
              (QStringList{QStringLiteral("item 8"), QStringLiteral("item 7"), QStringLiteral("item 6"),
                           QStringLiteral("item 5"), QStringLiteral("item 4"), QStringLiteral("item 3")}));
    const QList<RecentTile*> shown = tiles(*view);
    EXPECT_EQ(shown[0]->y(), shown[2]->y());
    EXPECT_LT(shown[2]->y(), shown[3]->y());
    EXPECT_TRUE(shown[0]->thumbnail().showsPlaceholder());
    EXPECT_FALSE(test::keepScreenshot(*view, QStringLiteral("home-recent-grid")).isEmpty());

    QTest::mouseClick(shown[4], Qt::LeftButton);
    EXPECT_EQ(store.selectedTab(), Tab::library);

    // Deleted through the window's context, as the library screen does.
    for (PersistentModel* item : view->recents()->items()) {
        window->mainContext().deleteModel(item);
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return howItWorks->isVisible(); }, kPatience));
    EXPECT_FALSE(recent->isVisible());
    EXPECT_TRUE(tiles(*view).isEmpty());
}

TEST_F(HomeScreenTest, TheCopiedLinkPillOffersALinkUntilItIsDismissedOrUsed) {
    QGuiApplication::clipboard()->setText(QStringLiteral(" https://example.com/watch?v=1\n"));
    {
        auto view = showScreen();
        ASSERT_EQ(view->pasteWatcher().candidate(), kLink);
        CopiedLinkPill* pill = view->pastePill();
        ASSERT_NE(pill, nullptr);
        EXPECT_TRUE(pill->isVisible());
        EXPECT_EQ(pill->shownSecondLine(), QStringLiteral("example.com"));

        QTest::mouseClick(part<QAbstractButton>(*pill, "pillDismissButton"), Qt::LeftButton);
        EXPECT_EQ(view->pasteWatcher().candidate(), std::nullopt);
        // Coming back to Kestro with the same link copied offers nothing.
        Q_EMIT qGuiApp->applicationStateChanged(Qt::ApplicationActive);
        EXPECT_EQ(view->pasteWatcher().candidate(), std::nullopt);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !pill->isVisible(); }, kPatience));
    }

    // A screen made anew has forgotten the dismissal.
    auto view = showScreen();
    ASSERT_EQ(view->pasteWatcher().candidate(), kLink);
    QTest::mouseClick(chip(*view, QStringLiteral("480p")), Qt::LeftButton);
    QTest::mouseClick(part<QAbstractButton>(*view->pastePill(), "pillUseButton"), Qt::LeftButton);
    EXPECT_EQ(view->urlText(), kLink.toString());
    EXPECT_EQ(view->pasteWatcher().candidate(), std::nullopt);
    EXPECT_TRUE(view->pasteWatcher().dismissed().contains(kLink.toString()));
    EXPECT_TRUE(view->working());
    EXPECT_EQ(engine.probes, QList<QUrl>{kLink});
    engine.releaseProbes();
    ASSERT_TRUE(QTest::qWaitFor([&] { return engine.requests.size() == 1; }, kPatience));
    EXPECT_EQ(engine.requests[0].formatID,
              QStringLiteral("bestvideo[height<=480]+bestaudio/best[height<=480]"));
}

TEST_F(HomeScreenTest, TheCopiedLinksPillTakesTheMouseOverItsCapsuleOnly) {
    QGuiApplication::clipboard()->setText(kLink.toString());
    auto view = showScreen();
    CopiedLinkPill* pill = view->pastePill();
    ASSERT_NE(pill, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return pill->geometry().top() >= 12 - pill->shadowMargins().top(); },
                                kPatience));
    const QRect capsule = pill->capsuleRect().translated(pill->pos());
    const auto pillTakes = [&](const QPoint& point) {
        QWidget* target = view->childAt(point);
        return target == pill || pill->isAncestorOf(target);
    };
    EXPECT_TRUE(pillTakes(capsule.center()));
    // 4 px outside the capsule, below it and beside it, lies the screen.
    EXPECT_FALSE(pillTakes(QPoint(capsule.center().x(), capsule.bottom() + 4)));
    EXPECT_FALSE(pillTakes(QPoint(capsule.left() - 4, capsule.center().y())));
    EXPECT_FALSE(pillTakes(QPoint(capsule.right() + 4, capsule.center().y())));
    // Its shadow still falls below it, drawn from beneath.
    const QImage shown = view->grab().toImage();
    const QColor belowPill = shown.pixelColor(capsule.center().x(), capsule.bottom() + 4);
    EXPECT_LT(belowPill.lightness(), Palette::canvas().lightness());
}

TEST_F(HomeScreenTest, ClicksOnChipsAndSaveLeaveTheFocusInTheFieldAndTheScrollWhereItWas) {
    auto view = showScreen();
    view->resize(1000, 520);
    view->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(view.get()));
    QLineEdit* field = part<QLineEdit>(*view, "linkField");
    ASSERT_TRUE(field->hasFocus());
    QScrollBar* scroll = view->findChild<QScrollArea*>()->verticalScrollBar();
    ASSERT_GT(scroll->maximum(), 60);
    scroll->setValue(60);

    QTest::keyClicks(field, QStringLiteral("https://example.com/watch?v=1"));
    QTest::mouseClick(chip(*view, QStringLiteral("480p")), Qt::LeftButton);
    EXPECT_EQ(view->selectedTier(), QualityTier::p480);
    ASSERT_EQ(QApplication::focusWidget(), field) << QApplication::focusWidget()->metaObject()->className();
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("&x=2"));
    EXPECT_EQ(view->urlText(), QStringLiteral("https://example.com/watch?v=1&x=2"));

    // Save turns disabled while the call runs; the focus was never its.
    QTest::mouseClick(part<SaveButton>(*view, "saveButton"), Qt::LeftButton);
    ASSERT_TRUE(view->working());
    EXPECT_TRUE(field->hasFocus());
    EXPECT_EQ(scroll->value(), 60);
    engine.releaseProbes();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !view->working() && !view->startedConfirm(); }, kPatience));
    view->setUrlText(kLink.toString());

    // Reached by Tab and pressed with Space, Save hands the focus back to the
    // field when it turns disabled, rather than to the next widget.
    auto* save = part<SaveButton>(*view, "saveButton");
    save->setFocus(Qt::TabFocusReason);
    QTest::keyClick(save, Qt::Key_Space);
    ASSERT_TRUE(view->working());
    EXPECT_TRUE(field->hasFocus());
    EXPECT_EQ(scroll->value(), 60);
}

TEST_F(HomeScreenTest, ATabbedChipShowsItsRingAndSpaceSelectsIt) {
    auto view = showScreen();
    view->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(view.get()));
    QAbstractButton* chosen = chip(*view, QStringLiteral("480p"));
    const QRect around = chosen->geometry().adjusted(-4, -4, 4, 4);
    const QImage before = chosen->parentWidget()->grab(around).toImage();
    // From the field, Tab goes through the chips in order.
    QLineEdit* field = part<QLineEdit>(*view, "linkField");
    ASSERT_TRUE(field->hasFocus());
    for (int step = 0; step < 4; ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    ASSERT_EQ(QApplication::focusWidget(), chosen);
    EXPECT_NE(chosen->parentWidget()->grab(around).toImage(), before);
    QTest::keyClick(chosen, Qt::Key_Space);
    EXPECT_EQ(view->selectedTier(), QualityTier::p480);
    // The next chip, reached by Tab, wears the ring in the kept picture.
    QTest::keyClick(chosen, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), chip(*view, QStringLiteral("Audio")));
    EXPECT_FALSE(test::keepScreenshot(*view, QStringLiteral("home-chip-keyboard-focus")).isEmpty());
}
