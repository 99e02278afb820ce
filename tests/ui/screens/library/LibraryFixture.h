#pragma once

#include "platform/persistence/ModelContainer.h"
#include "platform/persistence/ModelContext.h"
#include "store/LibraryItem.h"
#include "store/LibrarySchema.h"
#include "store/LiveLibraryItems.h"
#include "store/Store.h"
#include "tests/support/ShowAndWait.h"
#include "tests/support/StoreRig.h"
#include "ui/screens/library/LibraryGrid.h"
#include "ui/screens/library/LibraryGridPane.h"
#include "ui/screens/library/LibraryScreen.h"
#include "ui/screens/library/LibrarySelection.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMenu>
#include <QMouseEvent>
#include <QSplitter>
#include <QStandardPaths>
#include <QTest>
#include <memory>

namespace kestro::test {

// The library screen on a real store and a real library file in a
// temporary folder; media files go into the Downloads folder of the test
// program's own home, so the desktop's trash is the one in that home.
// "Show in Folder" and "Open" are written down instead of done.
class LibraryFixture : public ::testing::Test, public FakeEngineStoreRig {
protected:
    static constexpr int kPatience = 10000;

    LibraryFixture() : container(LibrarySchema::openContainer(LibrarySchema::storeFileIn(folder.path()))) {
        media = QDir::home().filePath(QStringLiteral("Documents/Downloads/") +
                                      QUuid::createUuid().toString(QUuid::Id128));
        QDir().mkpath(media);
    }

    ~LibraryFixture() override {
        screen.reset();
        QDir(media).removeRecursively();
    }

    ModelContext& context() { return container->mainContext(); }

    // A saved record, completed `age` seconds ago (so the newest comes first).
    LibraryItem* record(const QString& title, int age, const std::optional<QString>& fileName = std::nullopt,
                        std::int64_t bytes = 1000) {
        auto item = std::make_unique<LibraryItem>(
            QUuid::createUuid(), QUrl(QStringLiteral("https://videos.example.org/watch")), title,
            QStringLiteral("720p • mp4"), bytes, QStringLiteral("done"), QDateTime::currentDateTimeUtc());
        item->setCompletedAt(QDateTime::currentDateTimeUtc().addSecs(-age));
        if (fileName) {
            item->setLocalFileURL(QUrl::fromLocalFile(mediaFile(*fileName)));
        }
        LibraryItem* inserted = context().insert(std::move(item));
        context().save();
        return inserted;
    }

    QString mediaFile(const QString& name) const { return media + QLatin1Char('/') + name; }

    static void writeFile(const QString& path, const QByteArray& bytes) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // A small JPEG thumbnail in a colour of its own.
    void writeThumbnail(const QString& name, const QColor& color) const {
        QImage image(160, 100, QImage::Format_RGB32);
        image.fill(color);
        ASSERT_TRUE(image.save(mediaFile(name), "JPEG"));
    }

    static QString trashFile(const QString& name) {
        return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
               QStringLiteral("/Trash/files/") + name;
    }

    void showScreen(const QSize& size = QSize(1100, 760)) {
        screen =
            std::make_unique<LibraryScreen>(store, std::make_unique<LiveLibraryItems>(context()),
                                            LibraryScreen::FileActions{
                                                .reveal = [this](const QUrl& file) { revealed.append(file); },
                                                .open = [this](const QUrl& file) { opened.append(file); },
                                            });
        screen->resize(size);
        screen->splitView().setSizes({size.width() - 400, 400});
        ASSERT_TRUE(showAndWait(*screen));
        settle();
    }

    // Lets posted layouts, deferred deletions and the query's reads run.
    static void settle() {
        for (int pass = 0; pass < 4; ++pass) {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
        }
    }

    LibraryGridPane& pane() const { return screen->gridPane(); }
    QWidget& canvas() const { return pane().canvas(); }
    LibrarySelection& selection() const { return screen->selection(); }

    // The centre of an item's tile, in the canvas's coordinates.
    QPoint tileCentre(const LibraryItem& item) const {
        return selection().tileFrames().value(item.id()).center().toPoint();
    }

    // Mouse input as the window system delivers it to the canvas.
    void mouse(QEvent::Type type, const QPoint& point, Qt::MouseButtons buttons,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier) const {
        QMouseEvent event(type, QPointF(point), canvas().mapToGlobal(QPointF(point)),
                          type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons, modifiers);
        QApplication::sendEvent(&canvas(), &event);
    }
    void click(const LibraryItem& item, Qt::KeyboardModifiers modifiers = Qt::NoModifier) const {
        QTest::mouseClick(&canvas(), Qt::LeftButton, modifiers, tileCentre(item));
        settle();
    }

    // A secondary click on the tile of `item` as the window system
    // delivers it; the context menu that it opened, if any.
    QMenu* rightClick(const LibraryItem& item) const {
        QWidget* window = canvas().window();
        QTest::mouseClick(window->windowHandle(), Qt::RightButton, Qt::NoModifier,
                          canvas().mapTo(window, tileCentre(item)));
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (menu != nullptr && !QTest::qWaitForWindowExposed(menu)) {
            return nullptr;
        }
        return menu;
    }
    // Clicks the entry of an open menu that reads `text`.
    static void choose(QMenu& menu, const QString& text) {
        for (QAction* action : menu.actions()) {
            if (action->text() == text) {
                QTest::mouseClick(&menu, Qt::LeftButton, Qt::NoModifier,
                                  menu.actionGeometry(action).center());
                settle();
                return;
            }
        }
        ADD_FAILURE() << "no entry " << text.toStdString();
    }
    // Closes an open menu with Escape.
    static void dismiss(QMenu& menu) {
        QTest::keyClick(&menu, Qt::Key_Escape);
        settle();
    }

    std::unique_ptr<ModelContainer> container;
    QString media;
    std::unique_ptr<LibraryScreen> screen;
    QList<QUrl> revealed;
    QList<QUrl> opened;
};

}  // namespace kestro::test
