#include "tests/ui/ApplicationFixture.h"

#include "store/ErrorDescription.h"
#include "store/UpdateManager.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/QtPrinters.h"
#include "ui/common/ProductSite.h"
#include "ui/window/Sidebar.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QScreen>
#include <QWindow>

using namespace kestro;
using kestro::test::ApplicationFixture;

namespace {

// Receives the links Kestro hands to the desktop's web browser.
class BrowserStandIn : public QObject {
    Q_OBJECT

public:
    BrowserStandIn() {
        QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "open");
        QDesktopServices::setUrlHandler(QStringLiteral("http"), this, "open");
    }
    ~BrowserStandIn() override {
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
        QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
    }

    QList<QUrl> opened;

public Q_SLOTS:
    void open(const QUrl& url) { opened.append(url); }
};

// The command of the main window's menus with this title, as shown.
QAction* command(QMainWindow& window, const QString& title) {
    for (QAction* menu : window.menuBar()->actions()) {
        for (QAction* action : menu->menu()->actions()) {
            if (action->text().replace(QStringLiteral("&&"), QStringLiteral("&")) == title) {
                return action;
            }
        }
    }
    return nullptr;
}

// The visible message box on top of the main window with this title.
QMessageBox* messageBox(QWidget& window, const QString& title) {
    for (QMessageBox* box : window.findChildren<QMessageBox*>()) {
        if (box->isVisible() && box->windowTitle() == title) {
            return box;
        }
    }
    return nullptr;
}

class ApplicationTest : public ApplicationFixture {};

}  // namespace

TEST_F(ApplicationTest, TheMainWindowIsKestroAndNoSmallerThanItsContent) {
    showWindow();
    EXPECT_EQ(window().objectName(), QStringLiteral("main"));
    // No title over the home screen; the other tabs show the name.
    EXPECT_TRUE(window().windowTitle().trimmed().isEmpty());
    store().setSelectedTab(Tab::library);
    EXPECT_EQ(window().windowTitle(), QStringLiteral("Kestro"));
    store().setSelectedTab(Tab::home);
    EXPECT_TRUE(window().windowTitle().trimmed().isEmpty());
    window().resize(400, 300);
    QTest::qWait(0);
    EXPECT_GE(view().width(), 980);
    EXPECT_GE(view().height(), 680);
}

TEST_F(ApplicationTest, EveryCommandIsInTheMenusWithItsShortcut) {
    const struct {
        QString title;
        QKeySequence keys;
    } commands[] = {
        {QStringLiteral("Paste & Save…"), QKeySequence()},
        {QStringLiteral("Paste Many Links…"), QKeySequence(QStringLiteral("Ctrl+Shift+B"))},
        {QStringLiteral("Show Library"), QKeySequence(QStringLiteral("Ctrl+2"))},
        {QStringLiteral("Show Downloads"), QKeySequence(QStringLiteral("Ctrl+3"))},
        {QStringLiteral("Show Settings"), QKeySequence(QStringLiteral("Ctrl+,"))},
        {QStringLiteral("Kestro Support"), QKeySequence()},
        {QStringLiteral("About Kestro"), QKeySequence()},
        {QStringLiteral("Check for Updates…"), QKeySequence()},
    };
    for (const auto& expected : commands) {
        SCOPED_TRACE(expected.title.toStdString());
        QAction* action = command(window(), expected.title);
        ASSERT_NE(action, nullptr);
        EXPECT_EQ(action->shortcut(), expected.keys);
    }
    // Away from the home screen, whose own button takes the keys there.
    store().setSelectedTab(Tab::library);
    EXPECT_EQ(command(window(), QStringLiteral("Paste & Save…"))->shortcut(),
              QKeySequence(QStringLiteral("Ctrl+Shift+V")));
}

TEST_F(ApplicationTest, TheShortcutsWriteTheStore) {
    showWindow();
    const struct {
        const char* keys;
        Tab tab;
    } tabs[] = {
        {"Ctrl+2", Tab::library},
        {"Ctrl+3", Tab::downloads},
        {"Ctrl+,", Tab::settings},
    };
    for (const auto& press : tabs) {
        SCOPED_TRACE(press.keys);
        QTest::keySequence(&window(), QKeySequence(QString::fromLatin1(press.keys)));
        EXPECT_EQ(store().selectedTab(), press.tab);
    }
    // The settings tab of the main window, not the settings window.
    EXPECT_EQ(app.settingsWindow(), nullptr);

    QTest::keySequence(&window(), QKeySequence(QStringLiteral("Ctrl+Shift+B")));
    EXPECT_TRUE(store().showBatchPaste());
    ASSERT_TRUE(QTest::qWaitFor([&] { return view().batchPasteSheet() != nullptr; }));
    EXPECT_TRUE(view().batchPasteSheet()->isVisible());
}

TEST_F(ApplicationTest, PasteAndSaveTakesALinkFromTheClipboardToAFormatPick) {
    showWindow();
    store().setSelectedTab(Tab::library);
    QApplication::clipboard()->setText(QStringLiteral("just some words"));
    command(window(), QStringLiteral("Paste & Save…"))->trigger();
    QApplication::clipboard()->setText(QStringLiteral("  https://video.example/watch?v=7\n"));
    QTest::keySequence(&window(), QKeySequence(QStringLiteral("Ctrl+Shift+V")));

    ASSERT_TRUE(QTest::qWaitFor([&] { return view().formatPicker() != nullptr; }));
    EXPECT_EQ(engine.probes, QList<QUrl>{QUrl(QStringLiteral("https://video.example/watch?v=7"))});
    EXPECT_EQ(store().pendingFormatPick()->url, QUrl(QStringLiteral("https://video.example/watch?v=7")));
}

TEST_F(ApplicationTest, OnTheHomeScreenTheKeysSaveAtTheChosenQuality) {
    showWindow();
    ASSERT_EQ(store().selectedTab(), Tab::home);
    QApplication::clipboard()->setText(QStringLiteral("https://video.example/watch?v=8"));
    QTest::keySequence(&window(), QKeySequence(QStringLiteral("Ctrl+Shift+V")));

    ASSERT_TRUE(QTest::qWaitFor([&] { return engine.requests.size() == 1; }));
    EXPECT_EQ(engine.requests[0].url, QUrl(QStringLiteral("https://video.example/watch?v=8")));
    EXPECT_FALSE(store().pendingFormatPick().has_value());
}

TEST_F(ApplicationTest, TheEngineStartUpIsAwaitedEachTimeTheWindowIsShown) {
    EXPECT_EQ(view().sidebar().engineStatusText(), QStringLiteral("Booting…"));
    showWindow();
    EXPECT_EQ(engine.bootstraps, 1);
    EXPECT_EQ(view().sidebar().engineStatusText(), QStringLiteral("Engine ready"));

    window().hide();
    app.showMainWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return engine.bootstraps == 2; }));
    EXPECT_TRUE(store().engineReady());
}

TEST_F(ApplicationTest, AFailedStartUpRaisesTheAlertUntilItIsDismissed) {
    const EngineError failure = EngineError::bootstrapFailed(QStringLiteral("No module named 'yt_dlp'"));
    engine.bootstrapError = failure;
    showWindow();

    QMessageBox* alert = view().engineErrorAlert();
    ASSERT_NE(alert, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(alert));
    EXPECT_EQ(alert->windowTitle(), QStringLiteral("Engine error"));
    EXPECT_EQ(alert->text(), QStringLiteral("Could not start the engine: ") + errorDescription(failure));
    EXPECT_EQ(view().sidebar().engineStatusText(), QStringLiteral("Booting…"));

    ASSERT_EQ(alert->buttons().size(), 1);
    EXPECT_EQ(alert->buttons()[0]->text(), QStringLiteral("OK"));
    alert->buttons()[0]->click();
    EXPECT_FALSE(store().showEngineError());
    EXPECT_EQ(store().engineError(),
              QStringLiteral("Could not start the engine: ") + errorDescription(failure));
    ASSERT_TRUE(QTest::qWaitFor([&] { return view().engineErrorAlert() == nullptr; }));
}

TEST_F(ApplicationTest, AnItemDroppedOnTheWindowGoesToAFormatPickWhenItIsALink) {
    showWindow();
    const auto urls = [](const QList<QUrl>& list) {
        auto* data = new QMimeData;
        data->setUrls(list);
        return data;
    };
    const auto text = [](const QString& words) {
        auto* data = new QMimeData;
        data->setText(words);
        return data;
    };
    const struct {
        const char* what;
        QMimeData* data;
        std::optional<QUrl> submitted;
    } drops[] = {
        {"two links: the first",
         urls({QUrl(QStringLiteral("https://a.example/one")), QUrl(QStringLiteral("https://b.example/two"))}),
         QUrl(QStringLiteral("https://a.example/one"))},
        {"a link as text", text(QStringLiteral(" https://c.example/v?id=3 ")),
         QUrl(QStringLiteral("https://c.example/v?id=3"))},
        {"a file from the file manager", urls({QUrl::fromLocalFile(QStringLiteral("/tmp/clip.mp4"))}),
         QUrl::fromLocalFile(QStringLiteral("/tmp/clip.mp4"))},
        {"plain words", text(QStringLiteral("not a link at all")), std::nullopt},
        {"a host without a scheme", text(QStringLiteral("d.example/watch")), std::nullopt},
        {"nothing loadable", new QMimeData, std::nullopt},
    };
    for (const auto& drop : drops) {
        SCOPED_TRACE(drop.what);
        const std::unique_ptr<QMimeData> data(drop.data);
        engine.probes.clear();
        store().setPendingFormatPick(std::nullopt);
        const QPoint centre = window().rect().center();

        QDragEnterEvent enter(centre, Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&window(), &enter);
        EXPECT_EQ(enter.isAccepted(), drop.submitted.has_value());

        // The desktop delivers the drop only where the drag was let in.
        if (drop.submitted) {
            QDropEvent dropped(centre, Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
            dropped.setAccepted(false);
            QApplication::sendEvent(&window(), &dropped);
            EXPECT_TRUE(dropped.isAccepted());
        }
        QDragLeaveEvent leave;
        QApplication::sendEvent(&window(), &leave);

        if (drop.submitted) {
            ASSERT_TRUE(QTest::qWaitFor([&] { return store().pendingFormatPick().has_value(); }));
            EXPECT_EQ(engine.probes, QList<QUrl>{*drop.submitted});
        } else {
            QCoreApplication::processEvents();
            EXPECT_TRUE(engine.probes.isEmpty());
            EXPECT_FALSE(store().pendingFormatPick().has_value());
        }
    }
}

TEST_F(ApplicationTest, AnOpenedURLWithALinkGoesToAFormatPick) {
    app.open(
        {QUrl(QStringLiteral("kestro://open?source=share&url=https%3A%2F%2Fe.example%2Fwatch%3Fv%3D9"))});
    EXPECT_TRUE(window().isVisible());
    ASSERT_TRUE(QTest::qWaitFor([&] { return store().pendingFormatPick().has_value(); }));
    EXPECT_EQ(engine.probes, QList<QUrl>{QUrl(QStringLiteral("https://e.example/watch?v=9"))});

    engine.probes.clear();
    app.open({QUrl(QStringLiteral("kestro://open?link=https%3A%2F%2Fe.example%2Fother"))});
    QCoreApplication::processEvents();
    EXPECT_TRUE(engine.probes.isEmpty());
}

TEST_F(ApplicationTest, KestroSupportOpensTheSupportPageInTheBrowser) {
    BrowserStandIn browser;
    command(window(), QStringLiteral("Kestro Support"))->trigger();
    ASSERT_EQ(browser.opened.size(), 1);
    EXPECT_EQ(browser.opened[0].host(), ProductSite::base().host());
    EXPECT_EQ(browser.opened[0].path(), QStringLiteral("/support"));
}

TEST_F(ApplicationTest, AboutShowsTheVersionWithoutABuildNumber) {
    showWindow();
    command(window(), QStringLiteral("About Kestro"))->trigger();
    QMessageBox* about = messageBox(window(), QStringLiteral("About Kestro"));
    ASSERT_NE(about, nullptr);
    EXPECT_EQ(about->text(), QStringLiteral("Kestro"));
    EXPECT_EQ(about->informativeText(),
              QStringLiteral("Version ") + UpdateManager::buildVersion().toString());
    EXPECT_FALSE(about->iconPixmap().isNull());
    // Wide enough for its title beside a window manager's buttons.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(about));
    EXPECT_GE(about->width(), Application::kAboutMinimumWidth);
    EXPECT_GE(about->width(), about->fontMetrics().horizontalAdvance(about->windowTitle()) + 200);
}

TEST_F(ApplicationTest, CheckForUpdatesTellsWhereUpdatesComeFrom) {
    showWindow();
    command(window(), QStringLiteral("Check for Updates…"))->trigger();
    QMessageBox* result = nullptr;
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return (result = messageBox(window(), QStringLiteral("Software Update"))); }));
    EXPECT_EQ(result->text(), QStringLiteral("Updates for Kestro come from your system's package manager."));
}

TEST(ApplicationUpdates, ANewerVersionOnTheFeedOffersItsPage) {
    QTemporaryDir site;
    QFile feed(site.filePath(QStringLiteral("feed.json")));
    ASSERT_TRUE(feed.open(QIODevice::WriteOnly));
    feed.write(R"({"version": "9.0.0", "url": "https://kestro.example/9.0.0"})");
    feed.close();
    test::LocalHttpServer server(site.path());

    QTemporaryDir folder;
    test::FakeDownloadEngine engine;
    DownloadStorage storage(folder.path());
    CompletionNotifier notifier(QDBusConnection(QStringLiteral("nowhere")));
    Application app(Application::Configuration{
        .services = {&engine, &storage, &notifier, {}},
        .libraryFile = LibrarySchema::storeFileIn(folder.path()),
        .updateFeed = server.url(QStringLiteral("/feed.json")),
    });
    BrowserStandIn browser;

    command(app.mainWindow(), QStringLiteral("Check for Updates…"))->trigger();
    QMessageBox* result = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return (result = messageBox(app.mainWindow(), QStringLiteral("Software Update"))); }, 20000));
    EXPECT_EQ(result->text(), QStringLiteral("Kestro 9.0.0 is available. You have version %1.")
                                  .arg(UpdateManager::buildVersion().toString()));
    QAbstractButton* open = nullptr;
    for (QAbstractButton* button : result->buttons()) {
        if (button->text() == QStringLiteral("Open Web Page")) {
            open = button;
        }
    }
    ASSERT_NE(open, nullptr);
    open->click();
    EXPECT_EQ(browser.opened, QList<QUrl>{QUrl(QStringLiteral("https://kestro.example/9.0.0"))});
}

// A library file that cannot be opened is left as it is, and the window says
// so once; downloads go on without the library.
TEST(ApplicationLibrary, ALibraryThatCannotBeOpenedIsToldOnceInTheWindow) {
    const struct {
        const char* what;
        std::function<void(const QString&)> spoil;
    } cases[] = {
        {"garbage bytes",
         [](const QString& file) {
             QFile garbage(file);
             garbage.open(QIODevice::WriteOnly);
             garbage.write(QByteArray("not a database at all ").repeated(300));
         }},
        {"a directory",
         [](const QString& file) {
             QDir().mkpath(file);
         }},
    };
    for (const auto& [what, spoil] : cases) {
        QTemporaryDir folder;
        const QString file = LibrarySchema::storeFileIn(folder.path());
        spoil(file);
        const QFileInfo before(file);
        QByteArray bytes;
        if (before.isFile()) {
            QFile original(file);
            original.open(QIODevice::ReadOnly);
            bytes = original.readAll();
        }

        test::FakeDownloadEngine engine;
        DownloadStorage storage(folder.path());
        CompletionNotifier notifier(QDBusConnection(QStringLiteral("nowhere")));
        Application app(Application::Configuration{
            .services = {&engine, &storage, &notifier, {}},
            .libraryFile = file,
            .updateFeed = {},
        });
        app.showMainWindow();

        QMessageBox* alert = nullptr;
        ASSERT_TRUE(QTest::qWaitFor([&] {
            return (alert = messageBox(app.mainWindow(), QStringLiteral("Engine error")));
        })) << what;
        EXPECT_TRUE(alert->text().startsWith(QStringLiteral("The library could not be opened: "))) << what;
        EXPECT_TRUE(
            alert->text().endsWith(QStringLiteral(". Downloads are saved but not added to the library.")))
            << alert->text().toStdString();
        alert->reject();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !app.store().showEngineError(); })) << what;

        // The settings window opens the library too: no second message.
        app.showSettingsWindow();
        app.showMainWindow();
        QCoreApplication::processEvents();
        EXPECT_FALSE(app.store().showEngineError()) << what;

        EXPECT_EQ(QFileInfo(file).isDir(), before.isDir()) << what;
        if (before.isFile()) {
            QFile after(file);
            after.open(QIODevice::ReadOnly);
            EXPECT_EQ(after.readAll(), bytes) << what;
        }
    }
}

namespace {

// Chooses a command as a user does: a click on its menu's title in the menu
// bar, then one on the command in the menu that opens.
void choose(QMainWindow& window, const QString& menuTitle, const QString& title) {
    QMenuBar& bar = *window.menuBar();
    QAction* menuAction = nullptr;
    for (QAction* each : bar.actions()) {
        if (each->text().remove(u'&') == menuTitle) {
            menuAction = each;
        }
    }
    ASSERT_NE(menuAction, nullptr) << menuTitle.toStdString();
    QTest::mouseClick(&bar, Qt::LeftButton, {}, bar.actionGeometry(menuAction).center());
    QMenu& menu = *menuAction->menu();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&menu));
    QAction* action = command(window, title);
    ASSERT_NE(action, nullptr) << title.toStdString();
    QTest::mouseClick(&menu, Qt::LeftButton, {}, menu.actionGeometry(action).center());
}

}  // namespace

TEST_F(ApplicationTest, TheSettingsWindowOpensOverTheMainWindowThenWhereItWasLeft) {
    showWindow();
    const QSize size(Application::kSettingsWidth, Application::kSettingsHeight);
    const QRect room = window().screen()->availableGeometry();
    ASSERT_GE(room.width(), size.width() + 40);
    ASSERT_GE(room.height(), size.height() + 20);
    // The main window where the settings window, centred over it, has room
    // on the screen, away from the screen's corner and its middle.
    const QRect centred(room.topLeft() + QPoint(30, 10), size);
    window().move(window().pos() + centred.center() - window().geometry().center());
    ASSERT_EQ(window().geometry().center(), centred.center());

    choose(window(), QStringLiteral("File"), QStringLiteral("Settings…"));
    QWidget* settings = app.settingsWindow();
    ASSERT_NE(settings, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(settings));
    // Up to the frame, which a platform may count in the position asked for.
    const QPoint frame = settings->geometry().topLeft() - settings->frameGeometry().topLeft();
    EXPECT_EQ(settings->size(), size);
    EXPECT_LE((settings->geometry().center() - centred.center()).manhattanLength(), frame.manhattanLength());

    // Moved, closed, and the main window moved since: it opens where it was left.
    const QPoint left = centred.topLeft() + QPoint(5, 7);
    settings->move(left);
    ASSERT_TRUE(QTest::qWaitFor([&] { return settings->pos() == left; }));
    const QRect leftAt = settings->geometry();
    settings->windowHandle()->close();
    EXPECT_FALSE(settings->isVisible());
    window().move(window().pos() + QPoint(10, 4));
    choose(window(), QStringLiteral("File"), QStringLiteral("Settings…"));
    EXPECT_EQ(app.settingsWindow(), settings);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(settings));
    EXPECT_EQ(settings->geometry(), leftAt);
}

#include "ApplicationTest.moc"
