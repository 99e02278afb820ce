#include "engine/EngineError.h"
#include "engine/ErrorText.h"

#include <gtest/gtest.h>
#include "tests/support/QtPrinters.h"

using namespace kestro;

namespace {

const QString kUnsupported =
    QStringLiteral("This page isn't a video, or the site needs an active subscription to access it.");

}  // namespace

TEST(FriendlyErrorMessage, CleansYtDlpText) {
    const struct {
        QString raw;
        QString cleaned;
    } cases[] = {
        {QStringLiteral("ERROR: [youtube] abc123: Video unavailable"), QStringLiteral("Video unavailable")},
        {QStringLiteral("ERROR: Unsupported URL: https://example.com/"), kUnsupported},
        {QStringLiteral("ERROR: unsupported url here"), kUnsupported},
        {QStringLiteral("ERROR: [generic] Unsupported URL: https://example.com/"),
         QStringLiteral("https://example.com/")},
        {QStringLiteral("ERROR: a ] before [ b: c"), QStringLiteral("a ] before [ b: c")},
        {QStringLiteral("HTTP Error 404: Not Found"), QStringLiteral("HTTP Error 404: Not Found")},
        {QStringLiteral("  [x] y"), QStringLiteral("y")},
        {QStringLiteral("WARNING: x ERROR:\t\u00a0spaced out \t"), QStringLiteral("spaced out")},
        {QStringLiteral("ERROR: keeps\nline breaks\n"), QStringLiteral("keeps\nline breaks\n")},
        {QString(), QString()},
    };
    for (const auto& [raw, cleaned] : cases) {
        EXPECT_EQ(friendlyErrorMessage(raw), cleaned) << raw.toStdString();
    }
}

TEST(FriendlyErrorMessage, DropsYtDlpsRequestToReportABugAndThePythonCause) {
    const QString request = QStringLiteral(
        "please report this issue on  https://github.com/yt-dlp/yt-dlp/issues?q= , filling out the "
        "appropriate issue template. Confirm you are on the latest version using  yt-dlp -U");
    const struct {
        QString raw;
        QString cleaned;
    } cases[] = {
        {QStringLiteral("ERROR: [generic] clip: Unable to download webpage: HTTP Error 404: Not Found; ") +
             request,
         QStringLiteral("Unable to download webpage: HTTP Error 404: Not Found")},
        {QStringLiteral("ERROR: Something broke. ") + request.left(1).toUpper() + request.mid(1),
         QStringLiteral("Something broke.")},
        {QStringLiteral("ERROR: first; ") + request + QStringLiteral(" (caused by x)"),
         QStringLiteral("first (caused by x)")},
        {QStringLiteral("ERROR: cut short; please report this issue on https://github.com"),
         QStringLiteral("cut short")},
        // The Python exception named at the end goes with it; a cause in words stays.
        {QStringLiteral(
             "ERROR: [generic] clip: Unable to download webpage: HTTP Error 404: Not Found (caused by "
             "<HTTPError 404: 'Not Found'>); ") +
             request,
         QStringLiteral("Unable to download webpage: HTTP Error 404: Not Found")},
        {QStringLiteral(
             "ERROR: [generic] clip: HTTP Error 404: Not Found (caused by <HTTPError 404: 'Not Found'>)\n"),
         QStringLiteral("HTTP Error 404: Not Found\n")},
        {QStringLiteral("ERROR: timed out (caused by <a> and <b>) later"),
         QStringLiteral("timed out (caused by <a> and <b>) later")},
    };
    for (const auto& [raw, cleaned] : cases) {
        EXPECT_EQ(friendlyErrorMessage(raw), cleaned) << raw.toStdString();
    }
    // The sentence goes before the cut, so a short error is never cut for it.
    const QString long200 = QStringLiteral("ERROR: ") + QString(200, u'a') + QStringLiteral("; ") + request;
    EXPECT_EQ(friendlyErrorMessage(long200), QString(200, u'a'));
    const QString longWithCause =
        QStringLiteral("ERROR: ") + QString(215, u'a') + QStringLiteral(" (caused by <URLError: timed out>)");
    EXPECT_EQ(friendlyErrorMessage(longWithCause), QString(215, u'a'));
}

TEST(FriendlyErrorMessage, CutsAfter220UserPerceivedCharacters) {
    // "e" followed by a combining acute accent: one character, two code units.
    const QString accented = QStringLiteral("e\u0301");
    const QString family = QStringLiteral("\U0001F468\u200D\U0001F469\u200D\U0001F467");

    const QString exactly220 = QString(219, u'a') + accented;
    EXPECT_EQ(friendlyErrorMessage(exactly220), exactly220);

    const QString with221 = QString(219, u'a') + accented + u'z';
    EXPECT_EQ(friendlyErrorMessage(with221), QString(219, u'a') + accented + QChar(0x2026));

    const QString familyAtTheCut = QString(219, u'a') + family + QStringLiteral("tail");
    EXPECT_EQ(friendlyErrorMessage(familyAtTheCut), QString(219, u'a') + family + QChar(0x2026));
}

TEST(FriendlyErrorMessage, UsesAnEngineErrorsDescription) {
    EXPECT_EQ(friendlyErrorMessage(EngineError::probeFailed(QStringLiteral("x"))),
              QStringLiteral("Could not read media info: x"));
}

TEST(EngineErrorText, DescriptionsAreTheUserFacingTexts) {
    EXPECT_EQ(EngineError::bootstrapFailed(QStringLiteral("m")).description(),
              QStringLiteral("Engine could not start: m"));
    EXPECT_EQ(EngineError::downloadFailed(QStringLiteral("m")).description(),
              QStringLiteral("Download failed: m"));
    EXPECT_EQ(EngineError::noFormats().description(), QStringLiteral("No downloadable formats were found."));
    EXPECT_EQ(EngineError::drmProtected().description(),
              QStringLiteral("This video is DRM-protected and can't be saved."));
    EXPECT_STREQ(EngineError::drmProtected().what(), "This video is DRM-protected and can't be saved.");
}

TEST(IsDRMError, MatchesBothSpellingsInAnyCase) {
    const struct {
        const char* raw;
        bool drm;
    } cases[] = {
        {"ERROR: [x] y: This video is DRM protected", true},
        {"this video is drm PROTECTED", true},
        {"DRM-Protected content", true},
        {"drmprotected", false},
        {"nothing to see", false},
    };
    for (const auto& [raw, drm] : cases) {
        EXPECT_EQ(isDRMError(std::runtime_error(raw)), drm) << raw;
    }
}
