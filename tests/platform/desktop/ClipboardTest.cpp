#include "tests/support/PrivateXServer.h"
#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <memory>

using kestro::test::PrivateXServer;

namespace {

// Another X client that takes the clipboard with `text` and holds it until
// someone else takes it (or the test ends).
std::unique_ptr<QProcess> takeClipboard(const PrivateXServer& server, const QString& text) {
    auto owner = std::make_unique<QProcess>();
    owner->setProcessEnvironment(server.environment());
    owner->start(QStringLiteral("xclip"),
                 {QStringLiteral("-selection"), QStringLiteral("clipboard"), QStringLiteral("-quiet")});
    EXPECT_TRUE(owner->waitForStarted(10000));
    owner->write(text.toUtf8());
    owner->closeWriteChannel();
    owner->waitForBytesWritten(10000);
    return owner;
}

// What the reader found in the clipboard when asked once more.
QString readAgain(QProcess& reader) {
    reader.write("read\n");
    if (!reader.waitForReadyRead(20000)) {
        return QStringLiteral("<no answer>");
    }
    return QString::fromUtf8(reader.readLine().chopped(1));
}

}  // namespace

// On X11 the clipboard's text lives with the client that copied it; a read
// must ask the current owner, not repeat what an earlier owner gave.
TEST(Clipboard, ReadsTheCurrentOwnersTextOnX11) {
    if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty() ||
        QStandardPaths::findExecutable(QStringLiteral("xclip")).isEmpty()) {
        GTEST_SKIP() << "needs Xvfb and xclip";
    }
    PrivateXServer server;
    ASSERT_FALSE(server.display().isEmpty());

    QProcess reader;
    reader.setProcessEnvironment(server.environment());
    reader.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    reader.start(QStringLiteral(KESTRO_CLIPBOARD_READER), {});
    ASSERT_TRUE(reader.waitForStarted(10000));

    const auto first = takeClipboard(server, QStringLiteral("https://example.com/watch/one"));
    // xclip owns the clipboard once it has read its text; the reader is asked
    // until it sees it.
    QString seen;
    for (int attempt = 0; attempt < 100 && seen != QStringLiteral("https://example.com/watch/one");
         ++attempt) {
        seen = readAgain(reader);
    }
    EXPECT_EQ(seen, QStringLiteral("https://example.com/watch/one"));

    // Another client copies plain text: the first one loses the clipboard and
    // leaves, and the next read gives the new text.
    const auto second = takeClipboard(server, QStringLiteral("just some words"));
    ASSERT_TRUE(first->waitForFinished(20000));
    EXPECT_EQ(readAgain(reader), QStringLiteral("just some words"));

    reader.closeWriteChannel();
    EXPECT_TRUE(reader.waitForFinished(10000));
    second->terminate();
    second->waitForFinished(5000);
}
