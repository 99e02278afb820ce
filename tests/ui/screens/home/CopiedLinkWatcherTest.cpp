#include "ui/screens/home/CopiedLinkWatcher.h"

#include <gtest/gtest.h>
#include "tests/support/QtPrinters.h"

#include <QSignalSpy>

using namespace kestro;

namespace {

const QUrl kLink(QStringLiteral("https://example.com/watch?v=1"));

// A watcher on a clipboard the test writes.
class CopiedLinkWatcherTest : public ::testing::Test {
protected:
    std::optional<QString> clipboard;
    CopiedLinkWatcher watcher{[this] {
        return clipboard;
    }};
};

}  // namespace

TEST_F(CopiedLinkWatcherTest, OffersATrimmedPageLinkAndClearsTheOfferForAnythingElse) {
    const struct {
        std::optional<QString> text;
        std::optional<QUrl> offered;
    } cases[] = {
        {QStringLiteral("  https://example.com/watch?v=1 \n"), kLink},
        {QStringLiteral("http://example.com/a"), QUrl(QStringLiteral("http://example.com/a"))},
        {QStringLiteral("just some words"), std::nullopt},
        {QStringLiteral("example.com/watch?v=1"), std::nullopt},
        {QStringLiteral("HTTPS://example.com/watch?v=1"), std::nullopt},
        {QStringLiteral("ftp://example.com/file"), std::nullopt},
        {QString(), std::nullopt},
        {std::nullopt, std::nullopt},
    };
    for (const auto& expected : cases) {
        SCOPED_TRACE(expected.text.value_or(QStringLiteral("(no text)")).toStdString());
        // Each check replaces what the one before offered.
        clipboard = QStringLiteral("https://other.example/x");
        watcher.checkClipboard();
        ASSERT_TRUE(watcher.candidate().has_value());

        clipboard = expected.text;
        watcher.checkClipboard();
        EXPECT_EQ(watcher.candidate(), expected.offered);
    }
}

TEST_F(CopiedLinkWatcherTest, ADismissedLinkIsNotOfferedAgainButAnotherIs) {
    QSignalSpy candidateChanges(&watcher, &CopiedLinkWatcher::candidateChanged);
    clipboard = kLink.toString();
    watcher.checkClipboard();
    watcher.checkClipboard();
    EXPECT_EQ(candidateChanges.count(), 1);

    watcher.dismissCandidate();
    EXPECT_EQ(watcher.candidate(), std::nullopt);
    EXPECT_EQ(watcher.dismissed(), QSet<QString>{kLink.toString()});

    watcher.checkClipboard();
    EXPECT_EQ(watcher.candidate(), std::nullopt);

    clipboard = QStringLiteral("https://example.com/watch?v=2");
    watcher.checkClipboard();
    EXPECT_EQ(watcher.candidate(), QUrl(QStringLiteral("https://example.com/watch?v=2")));
}
