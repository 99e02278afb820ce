#include "engine/MediaInfoParser.h"
#include "engine/python/PythonExecutor.h"
#include "tests/engine/PythonTestSupport.h"

#include <gtest/gtest.h>
#include "tests/support/QtPrinters.h"

#include <QRegularExpression>

using namespace kestro;
using kestro::test::evaluate;

namespace {

class MediaInfoParserTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { test::ensureEngine(); }

    static MediaInfo parse(const char* expression) {
        MediaInfo info;
        PythonExecutor::withGIL([&] { info = parseMediaInfo(evaluate(expression)); });
        return info;
    }

    static Format format(const char* expression) {
        Format result;
        PythonExecutor::withGIL([&] { result = parseFormat(evaluate(expression)); });
        return result;
    }
};

bool isUpperCaseUuid(const QString& text) {
    static const QRegularExpression pattern(
        QStringLiteral("^[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}$"));
    return pattern.match(text).hasMatch();
}

}  // namespace

TEST_F(MediaInfoParserTest, ReadsAVideoDictionary) {
    const MediaInfo info = parse(R"({
        'id': 'abc', 'title': 'Clip', 'uploader': 'Someone', 'duration': 12,
        'thumbnail': 'https://example.com/t.jpg', 'webpage_url': 'https://example.com/v',
        'extractor_key': 'Generic',
        'formats': [{'format_id': '18', 'ext': 'mp4', 'vcodec': 'avc1', 'acodec': 'mp4a',
                     'resolution': '640x360', 'fps': 25.0, 'tbr': 500.5, 'filesize': 1000,
                     'format_note': '360p'}],
    })");
    EXPECT_EQ(info.id, QStringLiteral("abc"));
    EXPECT_EQ(info.title, QStringLiteral("Clip"));
    EXPECT_EQ(info.uploader, QStringLiteral("Someone"));
    EXPECT_EQ(info.durationSeconds, 12.0);
    EXPECT_EQ(info.thumbnailURL, QUrl(QStringLiteral("https://example.com/t.jpg")));
    EXPECT_EQ(info.webpageURL, QUrl(QStringLiteral("https://example.com/v")));
    EXPECT_EQ(info.extractor, QStringLiteral("Generic"));
    EXPECT_FALSE(info.isPlaylist);
    ASSERT_EQ(info.formats.size(), 1);
    const Format expected{
        .id = QStringLiteral("18"),
        .ext = QStringLiteral("mp4"),
        .resolution = QStringLiteral("640x360"),
        .fps = 25.0,
        .vcodec = QStringLiteral("avc1"),
        .acodec = QStringLiteral("mp4a"),
        .bitrateKbps = 500.5,
        .filesizeBytes = 1000,
        .isAudioOnly = false,
        .isVideoOnly = false,
        .note = QStringLiteral("360p"),
    };
    EXPECT_EQ(info.formats.first(), expected);
}

TEST_F(MediaInfoParserTest, MissingAndWrongKindValuesTakeTheirReplacements) {
    const MediaInfo bare = parse("{}");
    EXPECT_EQ(bare.id, QString());
    EXPECT_EQ(bare.title, QStringLiteral("Untitled"));
    EXPECT_EQ(bare.uploader, QString());
    EXPECT_EQ(bare.extractor, QString());
    EXPECT_EQ(bare.durationSeconds, std::nullopt);
    EXPECT_FALSE(bare.isPlaylist);
    EXPECT_TRUE(bare.formats.isEmpty());

    const MediaInfo wrong = parse(
        "{'id': 7, 'title': 3, 'uploader': None, 'extractor_key': None, 'duration': 'long',"
        " 'thumbnail': '', 'webpage_url': 'http://exa mple.com', 'formats': 5, '_type': 5}");
    EXPECT_TRUE(isUpperCaseUuid(wrong.id)) << wrong.id.toStdString();
    EXPECT_NE(parse("{'id': 7}").id, wrong.id);
    EXPECT_EQ(wrong.title, QStringLiteral("Untitled"));
    EXPECT_EQ(wrong.uploader, std::nullopt);
    EXPECT_EQ(wrong.extractor, std::nullopt);
    EXPECT_EQ(wrong.durationSeconds, std::nullopt);
    EXPECT_EQ(wrong.thumbnailURL, std::nullopt);
    EXPECT_EQ(wrong.webpageURL, std::nullopt);
    EXPECT_TRUE(wrong.formats.isEmpty());
    EXPECT_FALSE(wrong.isPlaylist);

    // An object that cannot be indexed at all reads like an empty dictionary.
    const MediaInfo opaque = parse("object()");
    EXPECT_EQ(opaque.title, QStringLiteral("Untitled"));
    EXPECT_EQ(opaque.id, QString());
}

TEST_F(MediaInfoParserTest, ParsesPlaylistEntriesInOrder) {
    const MediaInfo info = parse(
        "{'_type': 'playlist', 'id': 'pl', 'formats': [{'format_id': 'x'}],"
        " 'entries': iter([{'id': 'a', 'title': 'A'}, 42, {'id': 'c', 'formats': [{'format_id': '1'}]}])}");
    EXPECT_TRUE(info.isPlaylist);
    EXPECT_TRUE(info.formats.isEmpty());
    ASSERT_EQ(info.playlistEntries.size(), 3);
    EXPECT_EQ(info.playlistEntries[0].title, QStringLiteral("A"));
    EXPECT_EQ(info.playlistEntries[1].title, QStringLiteral("Untitled"));
    EXPECT_EQ(info.playlistEntries[1].id, QString());
    EXPECT_EQ(info.playlistEntries[1].uploader, QString());
    EXPECT_EQ(info.playlistEntries[1].extractor, QString());
    ASSERT_EQ(info.playlistEntries[2].formats.size(), 1);

    EXPECT_TRUE(parse("{'_type': 'playlist', 'entries': None}").playlistEntries.isEmpty());
}

TEST_F(MediaInfoParserTest, ListsManualTracksBeforeAutomaticCaptions) {
    const MediaInfo info = parse(R"({
        'automatic_captions': {'fr': [{'ext': 'srv1', 'url': 'https://e.com/fr'}]},
        'subtitles': {'en': [{'url': 'https://e.com/en1'}, {'ext': 'ttml', 'url': ''}],
                      1: [{'ext': 'vtt'}],
                      'de': 5,
                      'es': [object()]},
    })");
    const QList<Subtitle> expected{
        {QStringLiteral("en"), QStringLiteral("vtt"), QUrl(QStringLiteral("https://e.com/en1")), false},
        {QStringLiteral("en"), QStringLiteral("ttml"), std::nullopt, false},
        {QStringLiteral("es"), QStringLiteral("vtt"), std::nullopt, false},
        {QStringLiteral("fr"), QStringLiteral("srv1"), QUrl(QStringLiteral("https://e.com/fr")), true},
    };
    EXPECT_EQ(info.subtitles, expected);
    EXPECT_EQ(info.subtitles[0].id(), QStringLiteral("en-vtt"));
    EXPECT_TRUE(parse("{'subtitles': ['en'], 'automatic_captions': None}").subtitles.isEmpty());
}

TEST_F(MediaInfoParserTest, ReadsFormatFieldsByTheirRules) {
    const Format bare = format("{}");
    EXPECT_TRUE(isUpperCaseUuid(bare.id));
    EXPECT_EQ(bare.ext, QStringLiteral("mp4"));
    EXPECT_EQ(bare.resolution, QString());
    EXPECT_EQ(bare.vcodec, QString());
    EXPECT_EQ(bare.acodec, QString());
    EXPECT_EQ(bare.note, QString());
    EXPECT_EQ(bare.filesizeBytes, std::nullopt);
    EXPECT_TRUE(bare.isAudioOnly);  // both codecs missing read as empty text
    EXPECT_FALSE(bare.isVideoOnly);

    EXPECT_EQ(format("{'resolution': None, 'height': 720}").resolution, QStringLiteral("720p"));
    EXPECT_EQ(format("{'resolution': None, 'height': 720.0}").resolution, std::nullopt);
    EXPECT_EQ(format("{'resolution': None}").resolution, std::nullopt);
    EXPECT_EQ(format("{'filesize': None, 'filesize_approx': 1048576}").filesizeBytes, 1048576);
    EXPECT_EQ(format("{'filesize': 10.5, 'filesize_approx': 2.5}").filesizeBytes, std::nullopt);
    EXPECT_EQ(format("{'filesize': 2**70}").filesizeBytes, std::nullopt);
    EXPECT_EQ(format("{'fps': 30, 'tbr': 'fast'}").fps, 30.0);
    EXPECT_EQ(format("{'tbr': 'fast'}").bitrateKbps, std::nullopt);
    EXPECT_EQ(format("{'vcodec': None, 'acodec': 3, 'format_note': None}").vcodec, std::nullopt);
    EXPECT_EQ(format("{'format_note': None}").note, std::nullopt);
}

TEST_F(MediaInfoParserTest, DerivesAudioOnlyAndVideoOnly) {
    const struct {
        const char* expression;
        bool audioOnly;
        bool videoOnly;
    } cases[] = {
        {"{'vcodec': 'none', 'acodec': 'opus'}", true, false},
        {"{'vcodec': '', 'acodec': 'mp4a'}", true, false},
        {"{'vcodec': 'vp9', 'acodec': 'none'}", false, true},
        {"{'vcodec': '', 'acodec': 'none'}", false, true},
        {"{'vcodec': 'none', 'acodec': 'none'}", false, false},
        {"{'vcodec': 'avc1', 'acodec': 'mp4a'}", false, false},
        {"{'vcodec': 'None', 'acodec': 'opus'}", false, false},
        {"{'vcodec': None, 'acodec': 'opus'}", false, false},
        {"{'vcodec': 'vp9', 'acodec': None}", false, false},
    };
    for (const auto& [expression, audioOnly, videoOnly] : cases) {
        const Format parsed = format(expression);
        EXPECT_EQ(parsed.isAudioOnly, audioOnly) << expression;
        EXPECT_EQ(parsed.isVideoOnly, videoOnly) << expression;
    }
}

TEST_F(MediaInfoParserTest, EqualRecordsHashAlike) {
    const MediaInfo first = parse("{'id': 'a', 'formats': [{'format_id': '1', 'ext': 'webm'}]}");
    const MediaInfo second = parse("{'id': 'a', 'formats': [{'format_id': '1', 'ext': 'webm'}]}");
    EXPECT_EQ(first, second);
    EXPECT_EQ(qHash(first), qHash(second));
    EXPECT_NE(first, parse("{'id': 'a', 'formats': [{'format_id': '2', 'ext': 'webm'}]}"));
}
