#include "platform/desktop/FileReveal.h"

#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDBusMessage>
#include <QDBusServer>
#include <QTest>
#include <memory>

using namespace kestro;

namespace {

// The file manager's side of org.freedesktop.FileManager1: it notes what it
// was asked to show.
class FileManager : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.FileManager1")

public:
    QStringList shown;

public Q_SLOTS:
    void ShowItems(const QStringList& uris, const QString&) { shown += uris; }
};

constexpr int kWaitMs = 15000;

// A bus of the test's own (a peer connection to a server in the test), with
// or without a file manager on it.
class FileRevealTest : public ::testing::Test {
protected:
    void connect(bool withFileManager) {
        // An abstract socket: nothing left behind in the file system.
        server = std::make_unique<QDBusServer>(QStringLiteral("unix:tmpdir=/tmp"));
        ASSERT_TRUE(server->isConnected());
        QObject::connect(server.get(), &QDBusServer::newConnection,
                         [this, withFileManager](QDBusConnection connection) {
                             if (withFileManager) {
                                 connection.registerObject(QStringLiteral("/org/freedesktop/FileManager1"),
                                                           &fileManager, QDBusConnection::ExportAllSlots);
                             }
                         });
        bus = QDBusConnection::connectToPeer(server->address(), kPeerName);
        ASSERT_TRUE(bus.isConnected());
    }

    ~FileRevealTest() override { QDBusConnection::disconnectFromPeer(kPeerName); }

    void reveal() {
        revealFile(
            file, [this](const QUrl& shown) { opened.append(shown); }, bus);
    }

    static inline const QString kPeerName = QStringLiteral("file-reveal-test");
    const QUrl file = QUrl::fromLocalFile(QStringLiteral("/media/clips/Big Buck Bunny.mp4"));
    const QUrl folder = QUrl::fromLocalFile(QStringLiteral("/media/clips/"));
    std::unique_ptr<QDBusServer> server;
    FileManager fileManager;
    QDBusConnection bus{QStringLiteral("nowhere")};
    QList<QUrl> opened;
};

}  // namespace

TEST_F(FileRevealTest, AFileManagerShowsTheFile) {
    connect(true);
    reveal();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !fileManager.shown.isEmpty(); }, kWaitMs));
    EXPECT_EQ(fileManager.shown, QStringList{QStringLiteral("file:///media/clips/Big%20Buck%20Bunny.mp4")});
    // Its answer has come back once a later call on the same connection has.
    const QDBusMessage ping = QDBusMessage::createMethodCall(
        QString(), QStringLiteral("/"), QStringLiteral("org.freedesktop.DBus.Peer"), QStringLiteral("Ping"));
    bus.call(ping, QDBus::Block, kWaitMs);
    QCoreApplication::processEvents();
    EXPECT_TRUE(opened.isEmpty());
}

TEST_F(FileRevealTest, WithoutAFileManagerTheFolderThatHoldsTheFileOpens) {
    connect(false);
    reveal();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !opened.isEmpty(); }, kWaitMs));
    EXPECT_EQ(opened, QList<QUrl>{folder});
}

TEST_F(FileRevealTest, WithoutABusTheFolderOpens) {
    reveal();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !opened.isEmpty(); }, kWaitMs));
    EXPECT_EQ(opened, QList<QUrl>{folder});
}

#include "FileRevealTest.moc"
