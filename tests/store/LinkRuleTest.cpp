#include "store/DownloadFormats.h"
#include "store/LinkRule.h"

#include <gtest/gtest.h>
#include "tests/support/QtPrinters.h"

using namespace kestro;

TEST(LinkRule, AcceptsOnlySchemesWrittenBeginningWithHttp) {
    const struct {
        QString text;
        bool trimmedAccepted;
    } cases[] = {
        {QStringLiteral("https://example.com/watch?v=1"), true},
        {QStringLiteral("  http://example.com/v \n"), true},
        {QStringLiteral("\u2003https://example.com/v\u2029"), true},
        {QStringLiteral("httpfoo://example.com"), true},
        {QStringLiteral("HTTPS://example.com/v"), false},
        {QStringLiteral("Https://example.com/v"), false},
        {QStringLiteral("ftp://example.com/file"), false},
        {QStringLiteral("example.com/watch"), false},
        {QStringLiteral("www.example.com"), false},
        {QStringLiteral("https://exa mple.com"), false},
        {QString(), false},
        {QStringLiteral("   "), false},
    };
    for (const auto& [text, accepted] : cases) {
        EXPECT_EQ(trimmedPageLink(text).has_value(), accepted) << text.toStdString();
    }
    EXPECT_FALSE(pageLink(QStringLiteral(" https://example.com")).has_value());
}

TEST(LinkRule, TakesTheLinksAmongTheWordsOfABatch) {
    const QString text = QStringLiteral(
        "https://a.example/1 https://b.example/2\thttp://c.example/3\nnot-a-link\r\n"
        "\u00a0HTTPS://d.example/4\u2028https://a.example/1\u3000ftp://e.example/5");
    const QList<QUrl> expected{
        QUrl(QStringLiteral("https://a.example/1")), QUrl(QStringLiteral("https://b.example/2")),
        QUrl(QStringLiteral("http://c.example/3")), QUrl(QStringLiteral("https://a.example/1"))};
    EXPECT_EQ(pageLinksInText(text), expected);
    EXPECT_TRUE(pageLinksInText(QStringLiteral(" \n\t ")).isEmpty());
}

TEST(LinkRule, DeepLinkTargetIsTheFirstUrlItemDecoded) {
    const struct {
        QString opened;
        std::optional<QUrl> target;
    } cases[] = {
        {QStringLiteral(
             "kestro://open?x=1&url=https%3A%2F%2Fexample.com%2Fv%3Fa%3Db&url=https://other.example"),
         QUrl(QStringLiteral("https://example.com/v?a=b"))},
        {QStringLiteral("kestro://open?url=ftp%3A%2F%2Ffiles.example%2Fa"),
         QUrl(QStringLiteral("ftp://files.example/a"))},
        {QStringLiteral("anything://host/path?url=https://example.com"),
         QUrl(QStringLiteral("https://example.com"))},
        {QStringLiteral("kestro://open?url="), std::nullopt},
        {QStringLiteral("kestro://open?URL=https://example.com"), std::nullopt},
        {QStringLiteral("kestro://open"), std::nullopt},
        {QStringLiteral("kestro://open?url=https%3A%2F%2Fexa%20mple.com"), std::nullopt},
    };
    for (const auto& [opened, target] : cases) {
        EXPECT_EQ(deepLinkTarget(QUrl(opened)), target) << opened.toStdString();
    }
}

TEST(DownloadFormats, QuickAndBatchFormatsStandForTheirSelectors) {
    const Format audio = quickDownloadFormat(QStringLiteral("bestaudio[ext=m4a]/bestaudio"));
    EXPECT_TRUE(audio.isAudioOnly);
    EXPECT_EQ(audio.label(), QStringLiteral("Audio • mp4 "));
    const Format video = quickDownloadFormat(QStringLiteral("bestvideo[height<=720]+bestaudio/best"));
    EXPECT_FALSE(video.isAudioOnly);
    EXPECT_EQ(video.label(), QStringLiteral("mp4"));
    EXPECT_EQ(downloadSelector(video), video.id);
    EXPECT_EQ(downloadSelector(audio), audio.id);
    EXPECT_EQ(batchFormat(QStringLiteral("best")), quickDownloadFormat(QStringLiteral("best")));

    Format videoOnly;
    videoOnly.id = QStringLiteral("137");
    videoOnly.isVideoOnly = true;
    EXPECT_EQ(downloadSelector(videoOnly),
              QStringLiteral("137+bestaudio[acodec^=mp4a]/137+bestaudio/137/best[ext=mp4]/best"));
}
