#pragma once

#include "store/Tab.h"

#include <QMainWindow>

namespace kestro {

class Library;
class MainView;
class Store;

// The main window, "Kestro" (object name "main"): the main view as its
// content, with the menu bar the application gives it. A link dropped on it
// goes to a format pick, and each time it is shown the engine's start-up
// is awaited (the engine itself starts once per process).
class MainWindow : public QMainWindow {
    Q_OBJECT

public:
    // `library` is the library as this window holds it open (null when it
    // could not be opened); it outlives the window.
    MainWindow(Store& store, Library* library, QWidget* parent = nullptr);
    ~MainWindow() override;

    MainView& view() const { return *view_; }

    // The window's title with the tab shown: none on the home screen (a
    // blank: Qt would put the application's name in place of an empty
    // title), "Kestro" on the others. Task switchers find the application's
    // name through the desktop entry all the same.
    static QString titleFor(Tab tab);

protected:
    void showEvent(QShowEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void showTitle();

    Store& store_;
    MainView* view_;
};

}  // namespace kestro
