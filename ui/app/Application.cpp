#include "ui/app/Application.h"

#include "platform/core/RunIfAlive.h"
#include "store/Library.h"
#include "store/LibrarySchema.h"
#include "store/UpdateManager.h"
#include "ui/app/AppIcon.h"
#include "ui/app/LightAppearance.h"
#include "ui/app/UiLog.h"
#include "ui/common/ProductSite.h"
#include "ui/window/MainWindow.h"
#include "ui/window/TabScreen.h"

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QGridLayout>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>

namespace kestro {

namespace {

Application::Configuration processConfiguration() {
    Application::Configuration configuration;
    configuration.updateFeed = UpdateManager::configuredFeed();
    return configuration;
}

// The desktop's feedback with the toolkit's beep, where the configuration
// does not bring its own.
DesktopFeedback desktopFeedback(const DesktopFeedback& given) {
    DesktopFeedback feedback = DesktopFeedback::system();
    feedback.beep = [] {
        QApplication::beep();
    };
    if (given.isApplicationActive) {
        feedback.isApplicationActive = given.isApplicationActive;
    }
    if (given.beep) {
        feedback.beep = given.beep;
    }
    if (given.signalLevelChange) {
        feedback.signalLevelChange = given.signalLevelChange;
    }
    return feedback;
}

const QKeySequence& pasteAndSaveKeys() {
    static const QKeySequence keys(Qt::CTRL | Qt::SHIFT | Qt::Key_V);
    return keys;
}

// A window of this size centred over another window's rectangle, and moved
// back onto the screen where it would stand past an edge of it.
QRect centredOver(const QSize& size, const QRect& over, const QRect& screen) {
    QRect placed(QPoint(), size);
    placed.moveCenter(over.center());
    if (!screen.isValid()) {
        return placed;
    }
    placed.moveLeft(std::max(screen.left(), std::min(placed.left(), screen.right() + 1 - placed.width())));
    placed.moveTop(std::max(screen.top(), std::min(placed.top(), screen.bottom() + 1 - placed.height())));
    return placed;
}

// Whether closing this window ends Kestro: the toolkit quits when the last
// visible window of its own closes (not a dialog or menu of another window).
bool closingEndsApplication(const QWidget& closing) {
    if (!QGuiApplication::quitOnLastWindowClosed()) {
        return false;
    }
    const QWidgetList windows = QApplication::topLevelWidgets();
    return std::none_of(windows.begin(), windows.end(), [&](const QWidget* window) {
        return window != &closing && window->isVisible() && window->parentWidget() == nullptr &&
               window->testAttribute(Qt::WA_QuitOnClose) && window->windowType() != Qt::Popup &&
               window->windowType() != Qt::ToolTip;
    });
}

QAction* addCommand(QMenu& menu, const QString& title, const QKeySequence& shortcut = {}) {
    QAction* action = menu.addAction(title);
    action->setShortcut(shortcut);
    return action;
}

}  // namespace

Application::Application() : Application(processConfiguration()) {
}

Application::Application(Configuration configuration, QObject* parent)
    : QObject(parent),
      libraryFile_(configuration.libraryFile.isEmpty() ? LibrarySchema::defaultStoreFile()
                                                       : configuration.libraryFile) {
    Store::Services services = std::move(configuration.services);
    services.feedback = desktopFeedback(services.feedback);
    store_ = std::make_unique<Store>(std::move(services));
    // The interpreter starts and imports yt-dlp while the window is built;
    // the window's start-up job still waits for it and reports a failure.
    store_->engine().startBootstrap();
    updater_ = std::make_unique<UpdateManager>(configuration.updateFeed, UpdateManager::buildVersion());
    connect(updater_.get(), &UpdateManager::updateCheckFinished, this, &Application::showUpdateResult);

    // Downloads that a crash left out of the library go in first.
    store_->recordInterruptedDownloads();
    // Quitting stops the work in flight and gives it a moment to end, so no
    // conversion goes on without Kestro and no half-written file stays.
    connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this, [this] {
        qCInfo(lcUi, "[kestro] quitting; downloads running or queued: %d", store_->activeCount());
        store_->shutDown(kQuitWait);
    });

    mainLibrary_ = openLibrary();
    mainWindow_ = std::make_unique<MainWindow>(*store_, mainLibrary_.get());
    // Closing the last window quits: it asks first, as the command does.
    mainWindow_->installEventFilter(this);
    installCommands(*mainWindow_->menuBar());
}

Application::~Application() = default;

void Application::configureApplication() {
    QApplication::setApplicationName(QStringLiteral("Kestro"));
    QApplication::setApplicationVersion(UpdateManager::buildVersion().toString());
    // The desktop entry (kestro.desktop) names the windows' icon and group.
    QGuiApplication::setDesktopFileName(QStringLiteral("kestro"));
    QApplication::setWindowIcon(AppIcon::icon());
    LightAppearance::apply();
}

std::unique_ptr<Library> Application::openLibrary() {
    QString failure;
    std::unique_ptr<Library> library = Library::open(libraryFile_, &failure);
    if (library == nullptr) {
        qCWarning(lcUi, "[kestro] cannot open the library %s: %s", qUtf8Printable(libraryFile_),
                  qUtf8Printable(failure));
        if (!libraryFailure_) {
            libraryFailure_ = LibraryFailure{libraryFailureText(failure), false};
        }
    }
    return library;
}

QString Application::libraryFailureText(const QString& reason) {
    QString text = reason.trimmed();
    while (text.endsWith(u'.')) {
        text.chop(1);
    }
    return QStringLiteral(
               "The library could not be opened: %1. Downloads are saved but not added to the library.")
        .arg(text);
}

void Application::tellLibraryFailure() {
    if (!libraryFailure_ || libraryFailure_->told) {
        return;
    }
    libraryFailure_->told = true;
    store_->setEngineError(libraryFailure_->text);
    store_->setShowEngineError(true);
}

void Application::installCommands(QMenuBar& menuBar) {
    QMenu& file = *menuBar.addMenu(QStringLiteral("&File"));
    pasteAndSaveCommand_ = addCommand(file, QStringLiteral("Paste && Save…"), pasteAndSaveKeys());
    connect(pasteAndSaveCommand_, &QAction::triggered, this, &Application::pasteAndSave);
    connect(
        addCommand(file, QStringLiteral("Paste Many Links…"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_B)),
        &QAction::triggered, this, &Application::pasteManyLinks);
    file.addSeparator();
    connect(addCommand(file, QStringLiteral("Settings…")), &QAction::triggered, this,
            &Application::showSettingsWindow);
    file.addSeparator();
    // Ctrl+Q on every desktop, also where the platform names no standard
    // quit keys.
    connect(addCommand(file, QStringLiteral("Quit Kestro"), QKeySequence(Qt::CTRL | Qt::Key_Q)),
            &QAction::triggered, this, &Application::quit);

    QMenu& view = *menuBar.addMenu(QStringLiteral("&View"));
    connect(addCommand(view, QStringLiteral("Show Library"), QKeySequence(Qt::CTRL | Qt::Key_2)),
            &QAction::triggered, this, [this] { showTab(Tab::library); });
    connect(addCommand(view, QStringLiteral("Show Downloads"), QKeySequence(Qt::CTRL | Qt::Key_3)),
            &QAction::triggered, this, [this] { showTab(Tab::downloads); });
    connect(addCommand(view, QStringLiteral("Show Settings"), QKeySequence(Qt::CTRL | Qt::Key_Comma)),
            &QAction::triggered, this, [this] { showTab(Tab::settings); });

    QMenu& help = *menuBar.addMenu(QStringLiteral("&Help"));
    connect(addCommand(help, QStringLiteral("Kestro Support")), &QAction::triggered, this,
            &Application::openSupport);
    help.addSeparator();
    connect(addCommand(help, QStringLiteral("Check for Updates…")), &QAction::triggered, this,
            &Application::checkForUpdates);
    connect(addCommand(help, QStringLiteral("About Kestro")), &QAction::triggered, this,
            &Application::showAbout);

    connect(store_.get(), &Store::selectedTabChanged, this, &Application::followSelectedTab);
    followSelectedTab();
}

void Application::followSelectedTab() {
    // The home screen's own "Paste & save" answers the same keys, saving at
    // the chosen quality; two owners of one shortcut would leave it to
    // neither, so the command gives the keys up while that screen shows.
    const bool homeShown = store_->selectedTab() == Tab::home;
    pasteAndSaveCommand_->setShortcut(homeShown ? QKeySequence() : pasteAndSaveKeys());
}

void Application::open(const QList<QUrl>& urls) {
    showMainWindow();
    for (const QUrl& url : urls) {
        store_->handleOpenURL(url);
    }
}

void Application::showMainWindow() {
    if (mainWindow_->isMinimized()) {
        mainWindow_->showNormal();
    } else {
        mainWindow_->show();
    }
    mainWindow_->raise();
    mainWindow_->activateWindow();
    tellLibraryFailure();
    // A sheet or alert the window holds stays in front of it.
    if (QWidget* modal = QApplication::activeModalWidget()) {
        modal->raise();
        modal->activateWindow();
    }
}

void Application::showSettingsWindow() {
    if (settingsWindow_ == nullptr) {
        settingsLibrary_ = openLibrary();
        settingsWindow_ = std::make_unique<QWidget>(nullptr, Qt::Window);
        settingsWindow_->setObjectName(QStringLiteral("settings"));
        settingsWindow_->setWindowTitle(QStringLiteral("Settings"));
        settingsWindow_->setFixedSize(kSettingsWidth, kSettingsHeight);
        auto* layout = new QVBoxLayout(settingsWindow_.get());
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(
            TabScreen::create(Tab::settings, *store_, settingsLibrary_.get(), settingsWindow_.get()));
        // Over the main window the first time; closing only hides the
        // window, so later it opens where the user left it.
        const QScreen* screen = mainWindow_->screen();
        settingsWindow_->setGeometry(centredOver(settingsWindow_->size(), mainWindow_->geometry(),
                                                 screen != nullptr ? screen->availableGeometry() : QRect()));
        settingsWindow_->installEventFilter(this);
    }
    settingsWindow_->show();
    settingsWindow_->raise();
    settingsWindow_->activateWindow();
}

void Application::pasteAndSave() {
    // Returns at once; the paste goes on.
    runIfAlive(store_.get(), &Store::pasteFromClipboard);
}

void Application::pasteManyLinks() {
    store_->setShowBatchPaste(true);
}

void Application::showTab(Tab tab) {
    store_->setSelectedTab(tab);
}

void Application::openSupport() {
    QDesktopServices::openUrl(ProductSite::supportPage());
}

void Application::showAbout() {
    if (aboutPanel_ == nullptr) {
        aboutPanel_ = new QMessageBox(mainWindow_.get());
        aboutPanel_->setAttribute(Qt::WA_DeleteOnClose);
        aboutPanel_->setWindowTitle(QStringLiteral("About Kestro"));
        aboutPanel_->setTextFormat(Qt::PlainText);
        aboutPanel_->setText(QStringLiteral("Kestro"));
        // The version alone: no build number follows it.
        aboutPanel_->setInformativeText(
            QStringLiteral("Version %1").arg(UpdateManager::buildVersion().toString()));
        const QImage icon = AppIcon::render(64, mainWindow_->devicePixelRatioF());
        if (!icon.isNull()) {
            aboutPanel_->setIconPixmap(QPixmap::fromImage(icon));
        }
        aboutPanel_->setStandardButtons(QMessageBox::Ok);
        // A message box sizes itself to its texts, which are short here; a
        // spacer across its grid is what widens it.
        if (auto* grid = qobject_cast<QGridLayout*>(aboutPanel_->layout())) {
            grid->addItem(
                new QSpacerItem(kAboutMinimumWidth, 0, QSizePolicy::Minimum, QSizePolicy::Expanding),
                grid->rowCount(), 0, 1, grid->columnCount());
        }
    }
    aboutPanel_->show();
    aboutPanel_->raise();
    aboutPanel_->activateWindow();
}

QString Application::quitQuestionText(int downloads) {
    return downloads == 1 ? QStringLiteral("Quit and stop 1 download?")
                          : QStringLiteral("Quit and stop %1 downloads?").arg(downloads);
}

void Application::quit() {
    askToQuit(*mainWindow_);
}

void Application::askToQuit(QWidget& over) {
    const int stopping = store_->activeCount();
    if (stopping == 0) {
        quitWithoutAsking();
        return;
    }
    if (quitQuestion_ == nullptr) {
        quitQuestion_ = new QMessageBox(QMessageBox::Warning, QStringLiteral("Quit Kestro"),
                                        quitQuestionText(stopping), QMessageBox::NoButton, &over);
        quitQuestion_->setAttribute(Qt::WA_DeleteOnClose);
        quitQuestion_->setWindowModality(Qt::WindowModal);
        quitQuestion_->setTextFormat(Qt::PlainText);
        QPushButton* quitButton = quitQuestion_->addButton(QStringLiteral("Quit"), QMessageBox::AcceptRole);
        QPushButton* cancel = quitQuestion_->addButton(QStringLiteral("Cancel"), QMessageBox::RejectRole);
        quitQuestion_->setDefaultButton(cancel);
        quitQuestion_->setEscapeButton(cancel);
        connect(quitButton, &QPushButton::clicked, this, &Application::quitWithoutAsking);
        quitQuestion_->open();
    }
    quitQuestion_->raise();
    quitQuestion_->activateWindow();
}

void Application::quitWithoutAsking() {
    quitting_ = true;
    // Not QCoreApplication::quit(), which a window may refuse: nothing holds
    // this quit up but the downloads' bounded wait.
    QCoreApplication::exit(0);
}

bool Application::eventFilter(QObject* watched, QEvent* event) {
    // A window's close (its close button, the window manager) that would end
    // Kestro while downloads run or wait is held for the question.
    if (event->type() == QEvent::Close && !quitting_ && store_->activeCount() > 0) {
        auto* window = qobject_cast<QWidget*>(watched);
        if (window != nullptr && closingEndsApplication(*window)) {
            event->ignore();
            askToQuit(*window);
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

void Application::checkForUpdates() {
    updater_->checkForUpdates();
}

void Application::showUpdateResult(const UpdateCheckResult& result) {
    delete updateResult_;
    updateResult_ = new QMessageBox(mainWindow_.get());
    updateResult_->setAttribute(Qt::WA_DeleteOnClose);
    updateResult_->setWindowTitle(QStringLiteral("Software Update"));
    updateResult_->setTextFormat(Qt::PlainText);
    updateResult_->setText(result.message());
    if (result.kind == UpdateCheckResult::Kind::updateAvailable && result.page.isValid()) {
        QPushButton* page =
            updateResult_->addButton(QStringLiteral("Open Web Page"), QMessageBox::AcceptRole);
        updateResult_->addButton(QStringLiteral("Later"), QMessageBox::RejectRole);
        connect(page, &QPushButton::clicked, this, [url = result.page] { QDesktopServices::openUrl(url); });
    } else {
        updateResult_->setStandardButtons(QMessageBox::Ok);
    }
    updateResult_->show();
}

}  // namespace kestro
