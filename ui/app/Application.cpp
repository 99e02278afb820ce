#include "ui/app/Application.h"

#include "platform/persistence/ModelContainer.h"
#include "platform/persistence/PersistenceError.h"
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
#include <QVBoxLayout>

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
    connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this,
            [this] { store_->shutDown(kQuitWait); });

    mainLibrary_ = openLibrary();
    mainWindow_ = std::make_unique<MainWindow>(*store_, mainLibrary_.get());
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

std::unique_ptr<ModelContainer> Application::openLibrary() {
    try {
        return LibrarySchema::openContainer(libraryFile_);
    } catch (const PersistenceError& error) {
        qCWarning(lcUi, "[kestro] cannot open the library %s: %s", qUtf8Printable(libraryFile_),
                  qUtf8Printable(error.message()));
        if (!libraryFailure_) {
            libraryFailure_ = LibraryFailure{libraryFailureText(error.message()), false};
        }
        return nullptr;
    }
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
    connect(addCommand(file, QStringLiteral("Quit Kestro"), QKeySequence::Quit), &QAction::triggered, this,
            [] { QApplication::quit(); });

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
    }
    settingsWindow_->show();
    settingsWindow_->raise();
    settingsWindow_->activateWindow();
}

void Application::pasteAndSave() {
    // Returns at once; the job goes on.
    pasteJob(store_.get());
}

QCoro::Task<> Application::pasteJob(QPointer<Store> store) {
    if (store) {
        co_await store->pasteFromClipboard();
    }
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
