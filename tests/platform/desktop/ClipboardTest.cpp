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

    const auto first = server.takeClipboard(QStringLiteral("https://example.com/watch/one"));
    ASSERT_NE(first->state(), QProcess::NotRunning);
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
    const auto second = server.takeClipboard(QStringLiteral("just some words"));
    ASSERT_NE(second->state(), QProcess::NotRunning);
    ASSERT_TRUE(first->waitForFinished(20000));
    EXPECT_EQ(readAgain(reader), QStringLiteral("just some words"));

    reader.closeWriteChannel();
    EXPECT_TRUE(reader.waitForFinished(10000));
    second->terminate();
    second->waitForFinished(5000);
}
