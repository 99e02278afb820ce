#include "store/UpdateManager.h"

#include <gtest/gtest.h>
#include "tests/support/LocalHttpServer.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/WaitFor.h"

#include <QFile>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTemporaryDir>

using namespace kestro;
using kestro::test::LocalHttpServer;
using Kind = UpdateCheckResult::Kind;

namespace {

const QVersionNumber kRunning(1, 2, 3);

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A loopback address where nothing listens.
QUrl closedAddress() {
    QTcpServer server;
    server.listen(QHostAddress::LocalHost);
    const quint16 port = server.serverPort();
    server.close();
    return QUrl(QStringLiteral("http://127.0.0.1:%1/feed.json").arg(port));
}

}  // namespace

TEST(UpdateManager, WithoutAFeedUpdatesComeFromThePackageManager) {
    UpdateManager manager(QUrl(), kRunning);
    EXPECT_TRUE(manager.controller().isStarted());
    QSignalSpy finished(&manager, &UpdateManager::updateCheckFinished);

    manager.checkForUpdates();
    ASSERT_TRUE(finished.count() == 1 || finished.wait(10000));
    const auto result = finished.constFirst().constFirst().value<UpdateCheckResult>();
    EXPECT_EQ(result.kind, Kind::managedBySystem);
    EXPECT_EQ(result.message(),
              QStringLiteral("Updates for Kestro come from your system's package manager."));
}

TEST(UpdateManager, ComparesTheFeedsVersionWithTheRunningOne) {
    QTemporaryDir folder;
    const struct {
        const char* file;
        QByteArray feed;
        Kind kind;
        QVersionNumber available;
        QUrl page;
    } cases[] = {
        {"newer.json", R"({"version": "1.3.0", "url": "https://kestro.example/1.3.0"})",
         Kind::updateAvailable, QVersionNumber(1, 3, 0),
         QUrl(QStringLiteral("https://kestro.example/1.3.0"))},
        {"newer-no-page.json",
         R"({"version": "1.2.10"})",
         Kind::updateAvailable,
         QVersionNumber(1, 2, 10),
         {}},
        {"same.json", R"({"version": "1.2.3"})", Kind::upToDate, {}, {}},
        {"same-longer.json", R"({"version": "1.2.3.0"})", Kind::upToDate, {}, {}},
        {"older.json",
         R"({"version": "1.1.9", "url": "https://kestro.example/1.1.9"})",
         Kind::upToDate,
         {},
         {}},
        {"garbage.json", "<html>not a feed</html>", Kind::failed, {}, {}},
        {"number.json", R"({"version": 2})", Kind::failed, {}, {}},
        {"suffix.json", R"({"version": "1.3.0-beta"})", Kind::failed, {}, {}},
        {"file-page.json", R"({"version": "1.3.0", "url": "file:///usr/bin/kestro"})", Kind::failed, {}, {}},
    };
    for (const auto& entry : cases) {
        writeFile(folder.filePath(QString::fromUtf8(entry.file)), entry.feed);
    }
    LocalHttpServer server(folder.path());

    for (const auto& [file, feed, kind, available, page] : cases) {
        SoftwareUpdater updater(server.url(QString::fromUtf8(file)), kRunning);
        const UpdateCheckResult result = test::waitFor(updater.checkForUpdates());
        EXPECT_EQ(result.kind, kind) << file << ": " << result.message().toStdString();
        EXPECT_EQ(result.availableVersion, available) << file;
        EXPECT_EQ(result.page, page) << file;
        if (kind == Kind::upToDate) {
            EXPECT_EQ(result.message(), QStringLiteral("Kestro 1.2.3 is up to date.")) << file;
        }
    }
}

TEST(UpdateManager, AFeedThatCannotBeReadIsAFailedCheck) {
    QTemporaryDir folder;
    writeFile(folder.filePath(QStringLiteral("huge.json")),
              "{\"version\": \"9.0\", \"padding\": \"" + QByteArray(256 * 1024, 'x') + "\"}");
    LocalHttpServer server(folder.path());
    const QUrl cases[] = {
        server.url(QStringLiteral("huge.json")),
        closedAddress(),
        server.url(QStringLiteral("missing.json")),
        server.url(QStringLiteral("missing.json?hangup=1")),
        QUrl(QStringLiteral("http://kestro.example/feed.json")),  // plain http off this machine
        QUrl(QStringLiteral("ftp://127.0.0.1/feed.json")),
    };
    for (const QUrl& feed : cases) {
        SoftwareUpdater updater(feed, kRunning);
        const UpdateCheckResult result = test::waitFor(updater.checkForUpdates());
        EXPECT_EQ(result.kind, Kind::failed) << feed.toString().toStdString();
        EXPECT_FALSE(result.reason.isEmpty()) << feed.toString().toStdString();
        EXPECT_TRUE(result.message().startsWith(QStringLiteral("Could not check for updates: ")));
    }
    SoftwareUpdater missing(server.url(QStringLiteral("missing.json")), kRunning);
    EXPECT_EQ(test::waitFor(missing.checkForUpdates()).message(),
              QStringLiteral("Could not check for updates: the server answered 404 Not Found."));
}

TEST(UpdateManager, AnAvailableUpdateNamesBothVersions) {
    const auto result = SoftwareUpdater::evaluateFeed(R"({"version": "2.0"})", kRunning);
    EXPECT_EQ(result.message(), QStringLiteral("Kestro 2.0 is available. You have version 1.2.3."));
}
