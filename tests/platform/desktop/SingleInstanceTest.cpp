#include "platform/desktop/OpenedURLs.h"
#include "platform/desktop/SingleInstance.h"

#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <cstring>

using namespace kestro;
using ListenResult = SingleInstance::ListenResult;

namespace {

class SingleInstanceTest : public ::testing::Test {
protected:
    QString name() const { return folder.filePath(QStringLiteral("kestro.socket")); }

    QTemporaryDir folder;
};

}  // namespace

TEST_F(SingleInstanceTest, ALaterLaunchHandsItsURLsToTheRunningOne) {
    SingleInstance running(name());
    ASSERT_EQ(running.listen(), ListenResult::listening);
    QSignalSpy received(&running, &SingleInstance::received);

    SingleInstance later(name());
    ASSERT_EQ(later.listen(), ListenResult::anotherIsRunning);
    const QList<QUrl> urls{QUrl(QStringLiteral("kestro://open?url=https%3A%2F%2Fa.example%2Fv%3Fid%3D1")),
                           QUrl(QStringLiteral("kestro://open?url=https%3A%2F%2Fb.example%2Fw"))};
    ASSERT_TRUE(later.send(urls));

    ASSERT_TRUE(received.wait(10000));
    // One hand-over: finding the running instance told it nothing.
    ASSERT_EQ(received.size(), 1);
    EXPECT_EQ(received[0][0].value<QList<QUrl>>(), urls);
}

TEST_F(SingleInstanceTest, ALaunchWithoutURLsAsksToComeForward) {
    SingleInstance running(name());
    ASSERT_EQ(running.listen(), ListenResult::listening);
    QSignalSpy received(&running, &SingleInstance::received);
    ASSERT_TRUE(SingleInstance(name()).send({}));
    ASSERT_TRUE(received.wait(10000));
    EXPECT_TRUE(received[0][0].value<QList<QUrl>>().isEmpty());
}

TEST_F(SingleInstanceTest, ASocketLeftBehindIsTakenOver) {
    // What a crashed instance leaves: a bound socket nobody listens on.
    const QByteArray path = QFile::encodeName(name());
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.constData(), path.size());
    ASSERT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)), 0);
    ::close(fd);
    ASSERT_TRUE(QFile::exists(name()));

    EXPECT_FALSE(SingleInstance(name()).send({}));
    SingleInstance running(name());
    EXPECT_EQ(running.listen(), ListenResult::listening);
    QSignalSpy received(&running, &SingleInstance::received);
    ASSERT_TRUE(SingleInstance(name()).send({QUrl(QStringLiteral("kestro://open?url=x"))}));
    ASSERT_TRUE(received.wait(10000));
}

TEST(SingleInstanceMessage, IsCompleteOnlyWithItsEmptyLine) {
    const QUrl a(QStringLiteral("kestro://open?url=https%3A%2F%2Fa.example%2F"));
    const QUrl spaced(QStringLiteral("kestro://open?url=a b"));
    EXPECT_EQ(SingleInstance::decode(SingleInstance::encode({a, spaced})), (QList<QUrl>{a, spaced}));
    EXPECT_EQ(SingleInstance::decode(SingleInstance::encode({})), QList<QUrl>{});

    const struct {
        QByteArray message;
        std::optional<QList<QUrl>> urls;
    } messages[] = {
        {"", std::nullopt},
        {"kestro://open?url=x\n", std::nullopt},
        {"kestro://open?url=x", std::nullopt},
        {"kestro://open?url=x\n\n", QList<QUrl>{QUrl(QStringLiteral("kestro://open?url=x"))}},
        {"\n", QList<QUrl>{}},
    };
    for (const auto& [message, urls] : messages) {
        SCOPED_TRACE(message.toStdString());
        EXPECT_EQ(SingleInstance::decode(message), urls);
    }
}

TEST(OpenedURLs, AreTheArgumentsThatAreAbsoluteURLs) {
    const auto arguments = [](std::initializer_list<const char*> words) {
        QStringList list;
        for (const char* word : words) {
            list.append(QString::fromUtf8(word));
        }
        return list;
    };
    const struct {
        QStringList arguments;
        QList<QUrl> urls;
    } launches[] = {
        {arguments({"kestro"}), {}},
        {arguments({"kestro", "kestro://open?url=https%3A%2F%2Fa.example%2Fv"}),
         {QUrl(QStringLiteral("kestro://open?url=https%3A%2F%2Fa.example%2Fv"))}},
        {arguments({"kestro", "--verbose", "/home/me/clip.mp4", "two words", "a.example/v"}), {}},
        {arguments({"/usr/bin/kestro", "https://a.example/v", "kestro://open?url=b"}),
         {QUrl(QStringLiteral("https://a.example/v")), QUrl(QStringLiteral("kestro://open?url=b"))}},
    };
    for (const auto& launch : launches) {
        SCOPED_TRACE(launch.arguments.join(QLatin1Char(' ')).toStdString());
        EXPECT_EQ(openedURLs(launch.arguments), launch.urls);
    }
}
