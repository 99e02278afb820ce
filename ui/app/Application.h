#pragma once

#include "store/Store.h"

#include <QList>
#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QUrl>
#include <chrono>
#include <memory>
#include <optional>

class QAction;
class QMenuBar;
class QWidget;

namespace kestro {

class Library;
class MainWindow;
class UpdateManager;
struct UpdateCheckResult;

// Kestro's application: the one store and the one updater of the process,
// the main window with its menu commands, and the settings window. It lives
// as long as the process runs Kestro.
class Application : public QObject {
    Q_OBJECT

public:
    // What the application is made of. The process's own: the shared engine
    // and notifier, the storage service and the library in the user's
    // folders, the configured update feed, and the toolkit's beep.
    struct Configuration {
        // Null members stand for the process's own services.
        Store::Services services;
        // The library file both windows open; empty: the user's.
        QString libraryFile;
        QUrl updateFeed;
    };

    // How long quitting waits for the download in flight to end.
    static constexpr std::chrono::milliseconds kQuitWait{2000};

    // The window's one message about a library that cannot be opened.
    static QString libraryFailureText(const QString& reason);
    // What quitting asks while downloads run or wait: "Quit and stop 2
    // downloads?", "Quit and stop 1 download?".
    static QString quitQuestionText(int downloads);

    static constexpr int kSettingsWidth = 560;
    static constexpr int kSettingsHeight = 520;
    // The About panel is at least this wide, so that window managers have
    // room for its whole title beside their buttons.
    static constexpr int kAboutMinimumWidth = 340;

    // The process's application.
    Application();
    explicit Application(Configuration configuration, QObject* parent = nullptr);
    ~Application() override;

    // Readies the running QApplication for Kestro before its first window:
    // name, version and desktop entry, window icon, light appearance.
    static void configureApplication();

    Store& store() const { return *store_; }
    UpdateManager& updater() const { return *updater_; }
    MainWindow& mainWindow() const { return *mainWindow_; }
    // Null until it is first opened.
    QWidget* settingsWindow() const { return settingsWindow_.get(); }

    // Shows the main window, raised and active, and passes each URL the
    // application was opened with to the store, which looks for a link in
    // it. Kestro's own launch arguments and later launches come here.
    void open(const QList<QUrl>& urls);

    void showMainWindow();
    // Opens the settings window: centred over the main window the first
    // time, where the user left it after that.
    void showSettingsWindow();

    // The menu commands.
    void pasteAndSave();
    void pasteManyLinks();
    void showTab(Tab tab);
    void openSupport();
    void showAbout();
    void checkForUpdates();
    // Quit: while downloads run or wait, asks first (Cancel is the default
    // answer) over the main window; otherwise quits at once. Closing the
    // last window asks the same, over that window.
    void quit();

    // Quits at once, without asking: the downloads are stopped and given a
    // moment to end (Store::shutDown), as after the question. For the
    // signals by which the desktop or a terminal ends Kestro.
    void quitWithoutAsking();

    // The question, while it is up.
    QMessageBox* quitQuestion() const { return quitQuestion_; }
    // True once Kestro is on its way out (the loop ends when the event that
    // quit has been handled).
    bool isQuitting() const { return quitting_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void installCommands(QMenuBar& menuBar);
    void followSelectedTab();
    void showUpdateResult(const UpdateCheckResult& result);
    // The library as a window holds it open; null when the file cannot be
    // opened (the file is left as it is, and the user is told once).
    std::unique_ptr<Library> openLibrary();
    void tellLibraryFailure();
    void askToQuit(QWidget& over);

    QString libraryFile_;
    std::unique_ptr<Store> store_;
    std::unique_ptr<UpdateManager> updater_;
    std::unique_ptr<Library> mainLibrary_;
    std::unique_ptr<MainWindow> mainWindow_;
    std::unique_ptr<Library> settingsLibrary_;
    std::unique_ptr<QWidget> settingsWindow_;
    QAction* pasteAndSaveCommand_ = nullptr;
    QPointer<QMessageBox> aboutPanel_;
    QPointer<QMessageBox> updateResult_;
    QPointer<QMessageBox> quitQuestion_;
    bool quitting_ = false;
    struct LibraryFailure {
        QString text;
        bool told = false;
    };
    std::optional<LibraryFailure> libraryFailure_;
};

}  // namespace kestro
