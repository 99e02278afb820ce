#include "engine/DownloadOptions.h"
#include "engine/python/PythonApi.h"
#include "engine/python/PythonExecutor.h"
#include "tests/engine/PythonTestSupport.h"

#include <gtest/gtest.h>
#include "tests/support/DownloadRequests.h"
#include "tests/support/QtPrinters.h"

using namespace kestro;

TEST(PlayableFormatSelector, PrefersH264WithM4aForQualitySelectors) {
    const QString bound = QStringLiteral("<=1080");
    const QString capped = QStringLiteral("bestvideo[vcodec~='^(avc1|h264)'][height") + bound +
                           QStringLiteral("]+bestaudio[ext=m4a]/bestvideo*[height") + bound +
                           QStringLiteral("]+bestaudio/best[height") + bound + QStringLiteral("]/best");
    const struct {
        QString selector;
        QString expected;
    } cases[] = {
        {QStringLiteral("best"),
         QStringLiteral("bestvideo[vcodec~='^(avc1|h264)']+bestaudio[ext=m4a]/bestvideo*+bestaudio/best")},
        {QStringLiteral("bestaudio[ext=m4a]/bestaudio"), QStringLiteral("bestaudio[ext=m4a]/bestaudio")},
        {QStringLiteral("bestvideo[height<=1080]+bestaudio/best[height<=1080]"), capped},
        {QStringLiteral("bestvideo[height<=720"), QStringLiteral("bestvideo[height<=720")},
        {QStringLiteral("best[fps<60]/bestvideo[height<=480]"),
         QStringLiteral(
             "bestvideo[vcodec~='^(avc1|h264)'][height<60]+bestaudio[ext=m4a]/bestvideo*[height<60]"
             "+bestaudio/best[height<60]/best")},
        {QStringLiteral("137+140"), QStringLiteral("137+140")},
        {QStringLiteral("Best"), QStringLiteral("Best")},
    };
    for (const auto& [selector, expected] : cases) {
        EXPECT_EQ(playableFormatSelector(selector), expected) << selector.toStdString();
    }
}

namespace {

struct OptionsView {
    QStringList keys;
    QString format;
    QString outtmpl;
    QString cookiefile;
    QString postprocessors;
    QString paths;
};

OptionsView inspect(const DownloadRequest& request) {
    test::ensureEngine();
    return PythonExecutor::withGILThrowing([&] {
        const PythonObject options = makeDownloadOptions(request, py::none(), py::none());
        OptionsView view;
        const auto keys = py::mappingKeys(options);
        for (const PythonObject& key : keys.value()) {
            view.keys << py::asText(key).value_or(QString());
        }
        view.format = py::textAt(options, "format").value_or(QString());
        view.outtmpl = py::textAt(options, "outtmpl").value_or(QString());
        view.cookiefile = py::textAt(options, "cookiefile").value_or(QString());
        view.paths = py::str(py::item(options, "paths").value_or(py::none()));
        view.postprocessors = py::str(py::item(options, "postprocessors").value_or(py::none()));
        return view;
    });
}

DownloadRequest request() {
    return test::defaultRequest(QUrl(QStringLiteral("https://example.com/watch")),
                                QStringLiteral("/home/u/Documents/Downloads"));
}

const QStringList kAlwaysKeys{
    QStringLiteral("outtmpl"),        QStringLiteral("paths"),
    QStringLiteral("format"),         QStringLiteral("merge_output_format"),
    QStringLiteral("progress_hooks"), QStringLiteral("postprocessor_hooks"),
    QStringLiteral("noplaylist"),     QStringLiteral("writesubtitles"),
    QStringLiteral("subtitleslangs"), QStringLiteral("embedsubtitles"),
    QStringLiteral("writethumbnail"), QStringLiteral("quiet"),
    QStringLiteral("no_warnings"),    QStringLiteral("verbose"),
    QStringLiteral("overwrites"),     QStringLiteral("ffmpeg_location"),
};

}  // namespace

TEST(DownloadOptions, HoldTheSixteenKeysInOrder) {
    const OptionsView view = inspect(request());
    EXPECT_EQ(view.keys, kAlwaysKeys);
    EXPECT_EQ(view.outtmpl, QStringLiteral("/home/u/Documents/Downloads/%(title)s [%(id)s].%(ext)s"));
    EXPECT_EQ(
        view.paths,
        QStringLiteral("{'home': '/home/u/Documents/Downloads', 'temp': '/home/u/Documents/Downloads'}"));
    EXPECT_EQ(view.format, playableFormatSelector(QStringLiteral("best")));
}

TEST(DownloadOptions, AddCookiesThenAudioExtraction) {
    DownloadRequest withBoth = request();
    withBoth.cookiesFile = QUrl::fromLocalFile(QStringLiteral("/home/u/cookies/example.com.cookies.txt"));
    withBoth.extractAudio = true;
    const OptionsView view = inspect(withBoth);
    const QStringList expected =
        kAlwaysKeys + QStringList{QStringLiteral("cookiefile"), QStringLiteral("postprocessors")};
    EXPECT_EQ(view.keys, expected);
    EXPECT_EQ(view.cookiefile, QStringLiteral("/home/u/cookies/example.com.cookies.txt"));
    EXPECT_EQ(view.postprocessors,
              QStringLiteral(
                  "[{'key': 'FFmpegExtractAudio', 'preferredcodec': 'm4a', 'preferredquality': '192'}]"));
}
