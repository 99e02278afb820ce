#include "store/CompletionNotifier.h"

#include <gtest/gtest.h>
#include "tests/store/FakeNotificationServer.h"
#include "tests/store/PrivateBus.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/WaitFor.h"

#include <QSet>
#include <QUuid>

using namespace kestro;
using kestro::test::FakeNotificationServer;
using kestro::test::PrivateBus;

namespace {

QCoro::Task<bool> finished(QCoro::Task<> task) {
    co_await std::move(task);
    co_return true;
}

class CompletionNotifierTest : public ::testing::Test {
protected:
    PrivateBus bus;
    QDBusConnection client = bus.connect(QStringLiteral("notifier-client"));
    QDBusConnection service = bus.connect(QStringLiteral("notifier-service"));
};

}  // namespace

TEST_F(CompletionNotifierTest, PostsANewNoticeForEveryFinishedDownload) {
    FakeNotificationServer server({QStringLiteral("body"), QStringLiteral("sound")});
    ASSERT_TRUE(server.registerOn(service));
    CompletionNotifier notifier(client);

    ASSERT_TRUE(test::waitFor(finished(notifier.notify(QStringLiteral("Tom & Jerry")))));
    ASSERT_TRUE(test::waitFor(finished(notifier.notify(QStringLiteral("Tom & Jerry")))));

    ASSERT_EQ(server.received().size(), 2);
    QSet<QString> identifiers;
    for (const FakeNotificationServer::Notification& notice : server.received()) {
        EXPECT_EQ(notice.applicationName, QStringLiteral("Kestro"));
        EXPECT_EQ(notice.summary, QStringLiteral("Saved to your library"));
        EXPECT_EQ(notice.body, QStringLiteral("Tom & Jerry"));
        EXPECT_EQ(notice.replacesID, 0u);
        // The installed icon and desktop entry, as freedesktop servers look them up.
        EXPECT_EQ(notice.appIcon, QStringLiteral("kestro"));
        EXPECT_EQ(notice.hints.value(QStringLiteral("desktop-entry")).toString(), QStringLiteral("kestro"));
        EXPECT_EQ(notice.hints.value(QStringLiteral("sound-name")).toString(),
                  QStringLiteral("message-new-instant"));
        EXPECT_EQ(notice.hints.value(QStringLiteral("category")).toString(),
                  QStringLiteral("transfer.complete"));
        const QString identifier = notice.hints.value(QStringLiteral("x-kestro-id")).toString();
        EXPECT_FALSE(QUuid::fromString(identifier).isNull()) << identifier.toStdString();
        identifiers.insert(identifier);
    }
    EXPECT_EQ(identifiers.size(), 2);
    // A server that answers needs no permission request.
    EXPECT_FALSE(notifier.requestedAuth());
}

TEST_F(CompletionNotifierTest, EscapesTheTitleForServersThatReadMarkup) {
    FakeNotificationServer server({QStringLiteral("body"), QStringLiteral("body-markup")});
    ASSERT_TRUE(server.registerOn(service));
    CompletionNotifier notifier(client);

    ASSERT_TRUE(test::waitFor(finished(notifier.notify(QStringLiteral("<a href=\"x\">Tom</a> & Jerry")))));

    ASSERT_EQ(server.received().size(), 1);
    EXPECT_EQ(server.received().constFirst().body,
              QStringLiteral("&lt;a href=&quot;x&quot;&gt;Tom&lt;/a&gt; &amp; Jerry"));
}

TEST_F(CompletionNotifierTest, WithoutANotificationServiceNothingIsPostedAndNothingWaits) {
    CompletionNotifier notifier(client);
    EXPECT_FALSE(test::waitFor(notifier.ensureAuthorized()));
    EXPECT_TRUE(test::waitFor(finished(notifier.notify(QStringLiteral("clip")))));

    // A server that appears later is asked; nothing was queued for it meanwhile.
    FakeNotificationServer server({QStringLiteral("body")});
    ASSERT_TRUE(server.registerOn(service));
    EXPECT_TRUE(test::waitFor(notifier.ensureAuthorized()));
    EXPECT_TRUE(server.received().isEmpty());
}

TEST(CompletionNotifier, WithoutABusNothingIsPostedAndNothingWaits) {
    CompletionNotifier notifier(QDBusConnection::connectToBus(
        QStringLiteral("unix:path=/nonexistent/kestro-bus"), QStringLiteral("notifier-nowhere")));
    EXPECT_FALSE(test::waitFor(notifier.ensureAuthorized()));
    EXPECT_TRUE(test::waitFor(finished(notifier.notify(QStringLiteral("clip")))));
    QDBusConnection::disconnectFromBus(QStringLiteral("notifier-nowhere"));
}

TEST_F(CompletionNotifierTest, TheNoticeShowsTheTitleWithoutDirectionControls) {
    FakeNotificationServer server({QStringLiteral("body")});
    ASSERT_TRUE(server.registerOn(service));
    CompletionNotifier notifier(client);

    ASSERT_TRUE(test::waitFor(finished(notifier.notify(QStringLiteral("Holiday \u202E4pm.exe")))));

    ASSERT_EQ(server.received().size(), 1);
    EXPECT_EQ(server.received().constFirst().body, QStringLiteral("Holiday 4pm.exe"));
}
