#include "engine/EngineError.h"
#include "engine/YtDlpService.h"
#include "engine/python/PythonApi.h"
#include "engine/python/PythonExecutor.h"
#include "tests/engine/PythonTestSupport.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/MediaFixtures.h"
#include "tests/support/WaitFor.h"

#include <gtest/gtest.h>
#include "tests/support/QtPrinters.h"

#include <QFile>
#include <QTemporaryDir>
#include <memory>

using namespace kestro;

namespace {

class ProbeTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        folder = std::make_unique<QTemporaryDir>();
        const QString root = folder->path();
        test::MediaFixtures::webmVp9Opus(root + QStringLiteral("/clip.webm"));
        test::MediaFixtures::mp4H264Aac(root + QStringLiteral("/clip.mp4"));
        writeFile(root + QStringLiteral("/page.html"),
                  "<!doctype html><html><head><title>Local page</title></head><body>"
                  "<video controls src=\"clip.mp4\"></video></body></html>");
        writeFile(
            root + QStringLiteral("/text.html"),
            "<!doctype html><html><head><title>Nothing here</title></head><body><p>Hello</p></body></html>");
        server = std::make_unique<test::LocalHttpServer>(root);
        test::ensureEngine();
    }

    static void TearDownTestSuite() {
        server.reset();
        folder.reset();
    }

    static void writeFile(const QString& path, const char* content) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    static MediaInfo probe(const QString& path) {
        return test::waitFor(YtDlpService::shared().probe(server->url(path), std::nullopt));
    }

    static EngineError probeFailure(const QUrl& url) {
        try {
            test::waitFor(YtDlpService::shared().probe(url, std::nullopt));
        } catch (const EngineError& error) {
            return error;
        }
        ADD_FAILURE() << "the probe of " << url.toString().toStdString() << " did not fail";
        return EngineError::noFormats();
    }

    static inline std::unique_ptr<QTemporaryDir> folder;
    static inline std::unique_ptr<test::LocalHttpServer> server;
};

}  // namespace

TEST_F(ProbeTest, ReadsDirectMediaFiles) {
    const struct {
        const char* path;
        const char* ext;
    } cases[] = {{"clip.webm", "webm"}, {"clip.mp4", "mp4"}};
    for (const auto& [path, ext] : cases) {
        const MediaInfo info = probe(QString::fromUtf8(path));
        EXPECT_EQ(info.title, QStringLiteral("clip")) << path;
        EXPECT_EQ(info.extractor, QStringLiteral("Generic")) << path;
        EXPECT_FALSE(info.isPlaylist);
        ASSERT_EQ(info.formats.size(), 1) << path;
        EXPECT_EQ(info.formats.first().ext, QString::fromUtf8(ext));
        EXPECT_EQ(info.webpageURL, server->url(QString::fromUtf8(path)));
    }
}

TEST_F(ProbeTest, FindsTheVideoOfAnHtmlPage) {
    const MediaInfo info = probe(QStringLiteral("page.html"));
    EXPECT_TRUE(info.title.startsWith(QStringLiteral("Local page"))) << info.title.toStdString();
    ASSERT_FALSE(info.formats.isEmpty());
    EXPECT_EQ(info.formats.first().ext, QStringLiteral("mp4"));
}

TEST_F(ProbeTest, FailuresBecomeCleanedProbeErrorsAndTheEngineStaysUsable) {
    const EngineError missing = probeFailure(server->url(QStringLiteral("missing.webm")));
    EXPECT_EQ(missing.kind(), EngineError::Kind::probeFailed);
    EXPECT_TRUE(missing.description().startsWith(QStringLiteral("Could not read media info: ")));
    EXPECT_TRUE(missing.message().contains(QStringLiteral("404"))) << missing.message().toStdString();
    EXPECT_FALSE(missing.message().contains(QStringLiteral("ERROR:")));

    const EngineError notMedia = probeFailure(server->url(QStringLiteral("text.html")));
    EXPECT_EQ(
        notMedia.message(),
        QStringLiteral("This page isn't a video, or the site needs an active subscription to access it."));

    const EngineError dropped = probeFailure(server->url(QStringLiteral("clip.webm?hangup=1")));
    EXPECT_EQ(dropped.kind(), EngineError::Kind::probeFailed);

    const EngineError refused = probeFailure(QUrl(QStringLiteral("http://127.0.0.1:9/nothing.mp4")));
    EXPECT_EQ(refused.kind(), EngineError::Kind::probeFailed);

    EXPECT_EQ(probe(QStringLiteral("clip.mp4")).title, QStringLiteral("clip"));
}

// The extractor chosen for an address never changes with the shortcut that
// skips compiling the patterns an address cannot match: every extractor's
// own answer is the compiled pattern's, for addresses of many sites, in any
// letter case, with letters outside ASCII, and for no site at all.
TEST(ProbeAddressPatterns, EveryExtractorAnswersAsItsCompiledPattern) {
    test::ensureEngine();
    QString mismatches;
    bool shortcutInPlace = false;
    PythonExecutor::withGIL([&] {
        const PythonObject found = test::evaluate(R"python([
            (extractor.ie_key(), address)
            for extractor in __import__("yt_dlp.extractor", fromlist=["x"]).gen_extractor_classes()
            if isinstance(getattr(extractor, "_VALID_URL", None), str)
            for address in (
                "http://127.0.0.1:8080/clip.mp4",
                "https://www.youtube.com/watch?v=dQw4w9WgXcQ",
                "HTTPS://WWW.YOUTUBE.COM/watch?v=dQw4w9WgXcQ",
                "https://youtu.be/dQw4w9WgXcQ",
                "https://vimeo.com/76979871",
                "https://www.dailymotion.com/video/x7xyz",
                "https://twitter.com/someone/status/123",
                "https://soundcloud.com/artist/track",
                "https://\u017foundcloud.com/artist/track",
                "https://www.twitch.tv/videos/12345",
                "https://archive.org/details/something",
                "https://www.bbc.co.uk/iplayer/episode/b0000000",
                "https://www.reddit.com/r/videos/comments/abc/title/",
                "ytsearch:cats",
                ":ytfav",
            )
            if (extractor._match_valid_url(address) is not None)
                != (__import__("re").match(extractor._VALID_URL, address) is not None)
        ])python");
        mismatches = py::str(found);
        shortcutInPlace =
            py::str(test::evaluate("getattr(__import__('yt_dlp.extractor.common', fromlist=['x'])"
                                   ".InfoExtractor._match_valid_url.__func__, '_kestro_wrapped', False)")) ==
            u"True";
    });
    EXPECT_TRUE(shortcutInPlace);
    EXPECT_EQ(mismatches, QStringLiteral("[]"));
}

// The shortcut never turns down an address that an extractor is known to
// read: every address its own tests name, for each extractor, is matched as
// its compiled pattern matches it. Those patterns hold alternatives, verbose
// layouts, flags and look-arounds of every kind.
TEST(ProbeAddressPatterns, EveryExtractorKeepsTheAddressesItsTestsName) {
    test::ensureEngine();
    QString declined;
    PythonExecutor::withGIL([&] {
        declined = py::str(test::evaluate(R"python([
            (extractor.ie_key(), address)
            for extractor in __import__("yt_dlp.extractor", fromlist=["x"]).gen_extractor_classes()
            if isinstance(getattr(extractor, "_VALID_URL", None), str)
            for address in sorted({
                case["url"] for case in extractor.get_testcases(include_onlymatching=True)
                if isinstance(case.get("url"), str)
            })
            if __import__("re").match(extractor._VALID_URL, address) is not None
            and extractor._match_valid_url(address) is None
        ])python"));
    });
    EXPECT_EQ(declined, QStringLiteral("[]"));
}

// yt-dlp asks each extractor in turn whether it reads an address; for a
// new address the extractors that answer with their pattern are answered
// at once. Each such answer is still the compiled pattern's.
TEST(ProbeAddressPatterns, EveryExtractorThatAnswersByItsPatternAnswersAsItsCompiledPattern) {
    test::ensureEngine();
    QString mismatches;
    PythonExecutor::withGIL([&] {
        mismatches = py::str(test::evaluate(R"python([
            (extractor.ie_key(), address)
            for bases in [[
                vars(base)["suitable"].__func__
                for base in (
                    __import__("yt_dlp.extractor.common", fromlist=["x"]).InfoExtractor,
                    __import__("yt_dlp.extractor.lazy_extractors", fromlist=["x"]).LazyLoadExtractor,
                )
            ]]
            for address in (
                "http://127.0.0.1:8080/clip.mp4",
                "https://www.youtube.com/watch?v=dQw4w9WgXcQ",
                "HTTPS://WWW.YOUTUBE.COM/watch?v=dQw4w9WgXcQ",
                "https://vimeo.com/76979871",
                "https://www.bbc.co.uk/iplayer/episode/b0000000",
                "https://\u017foundcloud.com/artist/track",
                "ytsearch:cats",
            )
            for extractor in __import__("yt_dlp.extractor", fromlist=["x"]).gen_extractor_classes()
            if getattr(extractor.suitable, "__func__", None) in bases
            and isinstance(getattr(extractor, "_VALID_URL", None), str)
            and extractor.suitable(address)
                != (__import__("re").match(extractor._VALID_URL, address) is not None)
        ])python"));
    });
    EXPECT_EQ(mismatches, QStringLiteral("[]"));
}

// Every YoutubeDL registers the extractors its allowed_extractors option
// chooses, in yt-dlp's order, each extractor made as an instance its own:
// the registration kept from an earlier construction changes none of this.
TEST(ExtractorRegistration, EachConstructionRegistersTheChosenExtractorsInOrder) {
    test::ensureEngine();
    QString differences;
    PythonExecutor::withGIL([&] {
        differences = py::str(test::evaluate(R"python([
            (choice, name)
            for yt_dlp in [__import__("yt_dlp")]
            for choice in (None, ["generic"], ["youtube", "vimeo"], ["all"], ["default", "-generic"], None)
            for options in [{"quiet": True} if choice is None else {"quiet": True, "allowed_extractors": choice}]
            for first, second in [(yt_dlp.YoutubeDL(dict(options)), yt_dlp.YoutubeDL(dict(options)))]
            for reference in [yt_dlp.YoutubeDL(dict(options), auto_init=False)]
            for _ in [type(reference).add_default_info_extractors.__wrapped__(reference)]
            for name, differs in (
                ("keys", list(first._ies) != list(reference._ies) or list(second._ies) != list(reference._ies)),
                ("classes", [ie for ie in second._ies.values() if isinstance(ie, type)]
                    != [ie for ie in reference._ies.values() if isinstance(ie, type)]),
                ("instances", any(ie is other for ie in second._ies_instances.values()
                                  for other in first._ies_instances.values())),
                ("downloaders", any(ie._downloader is not second for ie in second._ies_instances.values())),
            )
            if differs
        ])python"));
    });
    EXPECT_EQ(differences, QStringLiteral("[]"));
}
