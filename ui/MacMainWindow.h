#pragma once

#include <QCoroTask>
#include <QMainWindow>
#include <QPointer>
#include <QUrl>

namespace kestro {

class MacAppStore;
class ModelContainer;
class RootWindow;

// The main window, "Kestro" (object name "main"): the root window as its
// content, with the menu bar the application gives it. A link dropped on it
// goes to a format pick, and each time it is shown the engine's start-up
// is awaited (the engine itself starts once per process).
class MacMainWindow : public QMainWindow {
    Q_OBJECT

public:
    MacMainWindow(MacAppStore& store, ModelContainer* library, QWidget* parent = nullptr);
    ~MacMainWindow() override;

    RootWindow& root() const { return *root_; }

protected:
    void showEvent(QShowEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    static QCoro::Task<> startUpJob(QPointer<MacAppStore> store);
    static QCoro::Task<> formatPickJob(QPointer<MacAppStore> store, QUrl url);

    MacAppStore& store_;
    RootWindow* root_;
};

}  // namespace kestro
