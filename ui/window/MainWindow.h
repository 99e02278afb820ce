#pragma once

#include <QCoroTask>
#include <QMainWindow>
#include <QPointer>
#include <QUrl>

namespace kestro {

class Store;
class ModelContainer;
class MainView;

// The main window, "Kestro" (object name "main"): the main view as its
// content, with the menu bar the application gives it. A link dropped on it
// goes to a format pick, and each time it is shown the engine's start-up
// is awaited (the engine itself starts once per process).
class MainWindow : public QMainWindow {
    Q_OBJECT

public:
    MainWindow(Store& store, ModelContainer* library, QWidget* parent = nullptr);
    ~MainWindow() override;

    MainView& view() const { return *view_; }

protected:
    void showEvent(QShowEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    static QCoro::Task<> startUpJob(QPointer<Store> store);
    static QCoro::Task<> formatPickJob(QPointer<Store> store, QUrl url);

    Store& store_;
    MainView* view_;
};

}  // namespace kestro
