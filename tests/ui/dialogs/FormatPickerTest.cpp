#include "engine/YtDlpService.h"
#include "platform/persistence/ModelContainer.h"
#include "platform/persistence/ModelContext.h"
#include "store/CompletionNotifier.h"
#include "store/DownloadStorage.h"
#include "store/LibraryItem.h"
#include "store/LibrarySchema.h"
#include "store/Store.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/MediaFixtures.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/WaitFor.h"
#include "tests/ui/Screenshots.h"
#include "ui/app/Application.h"
#include "ui/design/Palette.h"
#include "ui/design/ParagraphView.h"
#include "ui/dialogs/FormatPickerDialog.h"
#include "ui/dialogs/FormatRow.h"
#include "ui/dialogs/FormatSection.h"
#include "ui/dialogs/RemoteImageLoader.h"
#include "ui/window/MainView.h"
#include "ui/window/MainWindow.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QDBusConnection>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QMenuBar>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>
#include <QUrlQuery>
#include <cmath>

using namespace kestro;
using namespace std::chrono_literals;

namespace {

constexpr int kPatience = 60000;

Format format(const QString& id, const QString& ext, std::optional<QString> vcodec,
              std::optional<QString> acodec) {
    Format result;
    result.id = id;
    result.ext = ext;
    result.vcodec = std::move(vcodec);
    result.acodec = std::move(acodec);
    result.isAudioOnly = result.vcodec == u"none" && result.acodec != u"none";
    result.isVideoOnly = result.acodec == u"none" && result.vcodec != u"none";
    return result;
}

QStringList ids(const QList<Format>& formats) {
    QStringList result;
    for (const Format& each : formats) {
        result << each.id;
    }
    return result;
}

QStringList rowIds(const FormatPickerDialog& picker) {
    QStringList result;
    for (const FormatRow* row : picker.rows()) {
        result << row->format().id;
    }
    return result;
}

// A page as yt-dlp describes one that offers many kinds of format.
MediaInfo mixedPage() {
    MediaInfo info;
    info.title = QStringLiteral("Harbour lights at dusk, filmed from the north pier");
    info.uploader = QStringLiteral("Coastal Films");
    info.webpageURL = QUrl(QStringLiteral("https://video.example/watch?v=1"));
    Format h264 = format(QStringLiteral("137"), QStringLiteral("mp4"), QStringLiteral("avc1.640028"),
                         QStringLiteral("none"));
    h264.resolution = QStringLiteral("1920x1080");
    h264.filesizeBytes = 48'200'000;
    Format combined = format(QStringLiteral("18"), QStringLiteral("mp4"), QStringLiteral("AVC1.42001E"),
                             QStringLiteral("mp4a.40.2"));
    combined.resolution = QStringLiteral("640x360");
    combined.filesizeBytes = 9'100'000;
    Format aac = format(QStringLiteral("140"), QStringLiteral("m4a"), QStringLiteral("none"),
                        QStringLiteral("mp4a.40.2"));
    aac.bitrateKbps = 129.5;
    aac.filesizeBytes = 3'400'000;
    info.formats = {
        format(QStringLiteral("248"), QStringLiteral("webm"), QStringLiteral("vp9"), QStringLiteral("none")),
        h264,
        aac,
        format(QStringLiteral("251"), QStringLiteral("webm"), QStringLiteral("none"), QStringLiteral("opus")),
        combined,
        format(QStringLiteral("opus-m4a"), QStringLiteral("m4a"), QStringLiteral("none"),
               QStringLiteral("opus")),
    };
    return info;
}

}  // namespace

TEST(FormatPickerRules, ListOnlyNativeFormatsAndCountAll) {
    const struct {
        const char* name;
        QList<Format> formats;
        std::array<qsizetype, 3> counts;  // video, audio, all
        std::array<QStringList, 3> shown;
    } pages[] = {
        {"VP9 and Opus only",
         {format(QStringLiteral("v"), QStringLiteral("webm"), QStringLiteral("vp9"), QStringLiteral("none")),
          format(QStringLiteral("a"), QStringLiteral("webm"), QStringLiteral("none"),
                 QStringLiteral("opus"))},
         {1, 1, 2},
         {}},
        {"opus by its extension",
         {format(QStringLiteral("m4a"), QStringLiteral("M4A"), QStringLiteral("none"),
                 QStringLiteral("opus")),
          format(QStringLiteral("webm"), QStringLiteral("webm"), QStringLiteral("none"),
                 QStringLiteral("opus")),
          format(QStringLiteral("mp3"), QStringLiteral("mp3"), QStringLiteral("none"), std::nullopt),
          format(QStringLiteral("aac"), QStringLiteral("aac"), QStringLiteral("none"),
                 QStringLiteral("aac"))},
         {0, 4, 4},
         {QStringList{},
          {QStringLiteral("m4a"), QStringLiteral("mp3"), QStringLiteral("aac")},
          {QStringLiteral("m4a"), QStringLiteral("mp3"), QStringLiteral("aac")}}},
        {"video codecs as prefixes, any case",
         {format(QStringLiteral("AVC1"), QStringLiteral("mp4"), QStringLiteral("AVC1.4D401F"),
                 QStringLiteral("none")),
          format(QStringLiteral("hev1"), QStringLiteral("mp4"), QStringLiteral("hev1.1.6.L93"),
                 QStringLiteral("aac")),
          format(QStringLiteral("h264"), QStringLiteral("mp4"), QStringLiteral("h264"),
                 QStringLiteral("aac")),
          format(QStringLiteral("vp09"), QStringLiteral("mp4"), QStringLiteral("vp09.00.40.08"),
                 QStringLiteral("none")),
          format(QStringLiteral("hvc1"), QStringLiteral("mp4"), QStringLiteral("hvc1.2.4.L120"),
                 QStringLiteral("none")),
          format(QStringLiteral("H265"), QStringLiteral("mkv"), QStringLiteral("H265"),
                 QStringLiteral("none"))},
         {6, 0, 6},
         {QStringList{QStringLiteral("AVC1"), QStringLiteral("h264"), QStringLiteral("hvc1"),
                      QStringLiteral("H265")},
          {},
          {QStringLiteral("AVC1"), QStringLiteral("h264"), QStringLiteral("hvc1"), QStringLiteral("H265")}}},
        {"video without a codec counts, never listed",
         {format(QStringLiteral("absent"), QStringLiteral("mp4"), std::nullopt, std::nullopt),
          format(QStringLiteral("empty"), QStringLiteral("mp4"), QString(), QStringLiteral("mp4a.40.2"))},
         {2, 0, 2},
         {}},
        {"no formats", {}, {0, 0, 0}, {}},
    };
    for (const auto& page : pages) {
        SCOPED_TRACE(page.name);
        for (const FormatSection section : kFormatSections) {
            const auto at = static_cast<std::size_t>(section);
            EXPECT_EQ(formatCount(page.formats, section), page.counts[at])
                << formatSectionLabel(section).toStdString();
            EXPECT_EQ(ids(filteredFormats(page.formats, section)), page.shown[at])
                << formatSectionLabel(section).toStdString();
        }
    }
}

TEST(FormatPickerRules, TheSubtitleIsTheUploaderElseTheHost) {
    const struct {
        std::optional<QString> uploader;
        std::optional<QUrl> page;
        QString subtitle;
    } cases[] = {
        {QStringLiteral("Coastal Films"), QUrl(QStringLiteral("https://video.example/v")),
         QStringLiteral("Coastal Films")},
        {std::nullopt, QUrl(QStringLiteral("https://video.example/v")), QStringLiteral("video.example")},
        // A page that names no uploader parses to an empty one.
        {QString(), QUrl(QStringLiteral("https://video.example/v")), QStringLiteral("video.example")},
        {std::nullopt, QUrl(QStringLiteral("file:///tmp/clip.mp4")), QString()},
        {std::nullopt, std::nullopt, QString()},
    };
    for (const auto& [uploader, page, subtitle] : cases) {
        MediaInfo info;
        info.uploader = uploader;
        info.webpageURL = page;
        EXPECT_EQ(formatPickerSubtitle(info), subtitle);
    }
}

TEST(FormatPickerDialog, SectionsSwitchInPlaceAndARowHandsItsFormatOverUnchanged) {
    const MediaInfo info = mixedPage();
    QList<Format> picked;
    auto* picker = new FormatPickerDialog(info, [&](const Format& chosen) { picked.append(chosen); });
    const QPointer<FormatPickerDialog> alive(picker);
    picker->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(picker));

    EXPECT_EQ(picker->section(), FormatSection::video);
    const QStringList video = rowIds(*picker);
    EXPECT_EQ(video, (QStringList{QStringLiteral("137"), QStringLiteral("18")}));
    test::keepScreenshot(*picker, QStringLiteral("format-picker"));

    QTest::mouseClick(picker->sectionButton(FormatSection::audio), Qt::LeftButton);
    EXPECT_EQ(picker->section(), FormatSection::audio);
    EXPECT_EQ(rowIds(*picker), (QStringList{QStringLiteral("140"), QStringLiteral("opus-m4a")}));
    QTest::mouseClick(picker->sectionButton(FormatSection::all), Qt::LeftButton);
    EXPECT_EQ(rowIds(*picker), (QStringList{QStringLiteral("137"), QStringLiteral("140"),
                                            QStringLiteral("18"), QStringLiteral("opus-m4a")}));
    QTest::mouseClick(picker->sectionButton(FormatSection::video), Qt::LeftButton);
    EXPECT_EQ(rowIds(*picker), video);
    EXPECT_EQ(picker->rows().first()->sizeText(), QStringLiteral("48.2 MB"));

    // The video-only H.264 format as parsed: the store adds the audio.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(picker->rows().first()));
    QTest::mouseClick(picker->rows().first(), Qt::LeftButton);
    ASSERT_EQ(picked.size(), 1);
    EXPECT_EQ(picked.first(), info.formats[1]);
    EXPECT_EQ(picker->result(), QDialog::Accepted);
    ASSERT_TRUE(QTest::qWaitFor([&] { return alive == nullptr; }));
}

TEST(FormatPickerDialog, APageWithoutFormatsCanOnlyBeClosedAndEscapePicksNothing) {
    MediaInfo playlist;
    playlist.title = QStringLiteral("A playlist");
    playlist.isPlaylist = true;
    for (const bool escape : {true, false}) {
        SCOPED_TRACE(escape ? "Escape" : "close button");
        int picks = 0;
        auto* picker = new FormatPickerDialog(playlist, [&](const Format&) { ++picks; });
        const QPointer<FormatPickerDialog> alive(picker);
        QSignalSpy finished(picker, &QDialog::finished);
        picker->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(picker));
        for (const FormatSection section : kFormatSections) {
            QTest::mouseClick(picker->sectionButton(section), Qt::LeftButton);
            EXPECT_TRUE(picker->rows().isEmpty());
        }
        if (escape) {
            QTest::keyClick(picker, Qt::Key_Escape);
        } else {
            QTest::mouseClick(picker->closeButton(), Qt::LeftButton);
        }
        ASSERT_EQ(finished.size(), 1);
        EXPECT_EQ(finished.first().first().toInt(), QDialog::Rejected);
        EXPECT_EQ(picks, 0);
        ASSERT_TRUE(QTest::qWaitFor([&] { return alive == nullptr; }));
    }
}

// The page's picture is outside input: what cannot be fetched or read, the
// loader gives up on, and the sheet shows its placeholder meanwhile.
class ThumbnailTest : public ::testing::Test {
protected:
    ThumbnailTest() {
        QImage picture(320, 180, QImage::Format_RGB32);
        picture.fill(QColor(0x2a, 0x6f, 0x97));
        picture.save(served.filePath(QStringLiteral("thumb.png")));
        QFile broken(served.filePath(QStringLiteral("broken.png")));
        broken.open(QIODevice::WriteOnly);
        broken.write(QByteArray("\x89PNG\r\n\x1a\n", 8) + QByteArray(600, 'x'));
        broken.close();
        // A valid header that asks for a picture of 30000 × 30000.
        QImage huge(1, 1, QImage::Format_RGB32);
        huge.fill(Qt::red);
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        huge.save(&buffer, "PNG");
        const QByteArray side = QByteArray::fromHex("00007530");
        png.replace(16, 4, side);
        png.replace(20, 4, side);
        // The header chunk's checksum over its type and data, so that only
        // the size is wrong with it.
        quint32 crc = 0xffffffffU;
        for (const char byte : png.mid(12, 17)) {
            crc ^= static_cast<quint8>(byte);
            for (int bit = 0; bit < 8; ++bit) {
                crc = (crc >> 1) ^ (0xedb88320U & (0U - (crc & 1U)));
            }
        }
        crc ^= 0xffffffffU;
        const char checksum[4] = {static_cast<char>(crc >> 24), static_cast<char>(crc >> 16),
                                  static_cast<char>(crc >> 8), static_cast<char>(crc)};
        png.replace(29, 4, QByteArray(checksum, 4));
        QFile large(served.filePath(QStringLiteral("large.png")));
        large.open(QIODevice::WriteOnly);
        large.write(png);
        large.close();
        // A header any reader believes: only the allocation limit stops it.
        EXPECT_EQ(QImageReader(large.fileName()).size(), QSize(30000, 30000));
    }

    QTemporaryDir served;
    test::LocalHttpServer server{served.path()};
};

TEST_F(ThumbnailTest, OnlyAPictureFetchedOverHttpWithinTheLimitsArrives) {
    const QUrl good = server.url(QStringLiteral("thumb.png"));
    const struct {
        const char* name;
        QUrl url;
        bool arrives;
    } cases[] = {
        {"picture", good, true},
        {"file scheme", QUrl::fromLocalFile(served.filePath(QStringLiteral("thumb.png"))), false},
        {"ftp scheme", QUrl(QStringLiteral("ftp://127.0.0.1/thumb.png")), false},
        {"data scheme", QUrl(QStringLiteral("data:image/png;base64,iVBORw0KGgo=")), false},
        {"not found", server.url(QStringLiteral("missing.png")), false},
        {"never answers", server.url(QStringLiteral("thumb.png?silent=1")), false},
        {"hangs up", server.url(QStringLiteral("thumb.png?hangup=1")), false},
        {"cut off", server.url(QStringLiteral("thumb.png?drop=100")), false},
        {"100 MB", server.url(QStringLiteral("thumb.png?filler=104857600")), false},
        {"broken picture", server.url(QStringLiteral("broken.png")), false},
        {"picture too large to decode", server.url(QStringLiteral("large.png")), false},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        RemoteImageLoader loader(RemoteImageLoader::Limits{
            .maximumBytes = 4 * 1024 * 1024, .timeout = 1500ms, .allocationLimitMiB = 64});
        QSignalSpy loaded(&loader, &RemoteImageLoader::loaded);
        QSignalSpy failed(&loader, &RemoteImageLoader::failed);
        loader.load(each.url);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !loader.isLoading(); }, kPatience));
        EXPECT_EQ(loaded.size(), each.arrives ? 1 : 0);
        EXPECT_EQ(failed.size(), each.arrives ? 0 : 1);
        if (each.arrives) {
            EXPECT_EQ(loaded.first().first().value<QImage>().size(), QSize(320, 180));
        }
    }
}

TEST_F(ThumbnailTest, TheSheetNeverWaitsForThePicture) {
    MediaInfo info = mixedPage();
    for (const bool answers : {true, false}) {
        SCOPED_TRACE(answers ? "answers" : "never answers");
        info.thumbnailURL =
            server.url(answers ? QStringLiteral("thumb.png") : QStringLiteral("thumb.png?silent=1"));
        int picks = 0;
        auto* picker = new FormatPickerDialog(info, [&](const Format&) { ++picks; });
        const QPointer<FormatPickerDialog> alive(picker);
        picker->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(picker));
        EXPECT_FALSE(picker->showsThumbnail());
        if (answers) {
            ASSERT_TRUE(QTest::qWaitFor([&] { return picker->showsThumbnail(); }, kPatience));
            test::keepScreenshot(*picker, QStringLiteral("format-picker-thumbnail"));
        } else {
            // Still on its way, and the rows answer all the same.
            EXPECT_TRUE(picker->isLoadingThumbnail());
        }
        QTest::mouseClick(picker->rows().last(), Qt::LeftButton);
        EXPECT_EQ(picks, 1);
        ASSERT_TRUE(QTest::qWaitFor([&] { return alive == nullptr; }));
    }
}

// Kestro as a user meets it, with the real engine: a link to a page served
// on 127.0.0.1, pasted with "Paste & Save…", picked and downloaded.
TEST(FormatPickerEndToEnd, APastedLinkIsProbedPickedAndLandsInTheLibrary) {
    QTemporaryDir served;
    const QString split = served.filePath(QStringLiteral("split"));
    ASSERT_TRUE(QDir().mkpath(split));
    test::MediaFixtures::hlsWithSeparateAudio(split, 2.0);
    // Two renditions of the video that declare their codecs, beside the audio.
    QFile master(split + QStringLiteral("/renditions.m3u8"));
    ASSERT_TRUE(master.open(QIODevice::WriteOnly));
    master.write(
        "#EXTM3U\n#EXT-X-VERSION:3\n"
        "#EXT-X-MEDIA:TYPE=AUDIO,GROUP-ID=\"aud\",NAME=\"audio\",DEFAULT=YES,URI=\"stream_1.m3u8\"\n"
        "#EXT-X-STREAM-INF:BANDWIDTH=150000,RESOLUTION=320x240,CODECS=\"avc1.42c00d,mp4a.40.2\","
        "AUDIO=\"aud\"\nstream_0.m3u8\n"
        "#EXT-X-STREAM-INF:BANDWIDTH=90000,RESOLUTION=160x120,CODECS=\"avc1.42c00d,mp4a.40.2\","
        "AUDIO=\"aud\"\nstream_0.m3u8\n");
    master.close();
    test::LocalHttpServer server(served.path());
    const QUrl link = server.url(QStringLiteral("split/renditions.m3u8"));

    QTemporaryDir folder;
    DownloadStorage storage(folder.path());
    CompletionNotifier notifier(QDBusConnection(QStringLiteral("nowhere")));
    {
        Application app({.services = {&YtDlpService::shared(), &storage, &notifier, {}},
                         .libraryFile = LibrarySchema::storeFileIn(folder.path()),
                         .updateFeed = {}});
        app.showMainWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&app.mainWindow()));
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return app.store().engineReady() || app.store().showEngineError(); }, kPatience));
        ASSERT_TRUE(app.store().engineReady()) << app.store().engineError().value_or(QString()).toStdString();
        // Away from the home screen, whose own button takes the paste there.
        app.store().setSelectedTab(Tab::library);

        QApplication::clipboard()->setText(link.toString() + u'\n');
        QAction* pasteAndSave = nullptr;
        for (QAction* menu : app.mainWindow().menuBar()->actions()) {
            for (QAction* action : menu->menu()->actions()) {
                if (action->text().replace(QStringLiteral("&&"), QStringLiteral("&")) == u"Paste & Save…") {
                    pasteAndSave = action;
                }
            }
        }
        ASSERT_NE(pasteAndSave, nullptr);
        pasteAndSave->trigger();

        MainView& view = app.mainWindow().view();
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return view.formatPicker() != nullptr || app.store().showEngineError(); }, kPatience));
        ASSERT_NE(view.formatPicker(), nullptr)
            << app.store().engineError().value_or(QString()).toStdString();
        auto* picker = qobject_cast<FormatPickerDialog*>(view.formatPicker());
        ASSERT_NE(picker, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(picker));
        // Both renditions with their video codec; the audio rendition, whose
        // codec yt-dlp does not report, counts but is not listed.
        ASSERT_EQ(picker->rows().size(), 2);
        EXPECT_EQ(formatCount(picker->info().formats, FormatSection::all), 3);
        test::keepScreenshot(*picker, QStringLiteral("format-picker-probed"));
        FormatRow* smaller = nullptr;
        for (FormatRow* row : picker->rows()) {
            if (row->format().resolution == u"160x120") {
                smaller = row;
            }
        }
        ASSERT_NE(smaller, nullptr);

        QTest::mouseClick(smaller, Qt::LeftButton);
        EXPECT_FALSE(app.store().pendingFormatPick().has_value());
        ASSERT_TRUE(QTest::qWaitFor([&] { return app.store().activeDownloads().size() == 1; }, kPatience));
        const auto item = app.store().activeDownloads().first();
        EXPECT_EQ(item->url(), link);
        ASSERT_TRUE(QTest::qWaitFor([&] { return item->state().isFinished(); }, kPatience));
        ASSERT_EQ(item->state(), ItemState::done()) << item->state().text().toStdString();

        test::waitFor(app.store().waitForDownloads());
        ASSERT_NE(storage.modelContainer(), nullptr);
        const QList<LibraryItem*> records = storage.modelContainer()->mainContext().fetch<LibraryItem>();
        ASSERT_EQ(records.size(), 1);
        EXPECT_EQ(records.first()->sourceURL(), link);
        EXPECT_TRUE(QFile::exists(item->localFileURL()->toLocalFile()));
    }
    QThreadPool::globalInstance()->waitForDone();
}

// The title and the subtitle are one pair of lines, 4 apart, centred on the
// thumbnail beside them, whether the title is short or cut off.
TEST(FormatPickerDialog, TheTitleAndSubtitleSitTogetherCentredOnTheThumbnail) {
    for (const QString& title : {QStringLiteral("clip"),
                                 QStringLiteral("A title far too long for one line of the header, so that it "
                                                "ends in an ellipsis before the close button")}) {
        SCOPED_TRACE(title.toStdString());
        MediaInfo info = mixedPage();
        info.title = title;
        auto* picker = new FormatPickerDialog(info, [](const Format&) {});
        const QPointer<FormatPickerDialog> alive(picker);
        picker->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(picker));
        const auto* thumbnail = picker->findChild<QWidget*>(QStringLiteral("pickerThumbnail"));
        const auto* titleLine = picker->findChild<ParagraphView*>(QStringLiteral("pickerTitle"));
        const auto* subtitleLine = picker->findChild<ParagraphView*>(QStringLiteral("pickerSubtitle"));
        ASSERT_NE(thumbnail, nullptr);
        ASSERT_NE(titleLine, nullptr);
        ASSERT_NE(subtitleLine, nullptr);
        const auto inPicker = [&](const QWidget* widget) {
            return QRect(widget->mapTo(picker, QPoint()), widget->size());
        };
        const QRect picture = inPicker(thumbnail);
        const QRect upper = inPicker(titleLine);
        const QRect lower = inPicker(subtitleLine);
        EXPECT_EQ(picture.size(), FormatPickerDialog::kThumbnailSize);
        // Each line as tall as one line of its font, the second 4 below the first.
        EXPECT_EQ(upper.height(), std::ceil(ParagraphView::height(1, titleLine->font(), 0)));
        EXPECT_EQ(lower.height(), std::ceil(ParagraphView::height(1, subtitleLine->font(), 0)));
        EXPECT_EQ(lower.top() - (upper.bottom() + 1), 4);
        EXPECT_EQ(titleLine->shownLines().size(), 1);
        // The pair's middle on the thumbnail's, within the half pixel an odd
        // leftover splits into.
        const double pairMiddle = (upper.top() + lower.bottom() + 1) / 2.0;
        const double pictureMiddle = (picture.top() + picture.bottom() + 1) / 2.0;
        EXPECT_LE(std::abs(pairMiddle - pictureMiddle), 0.5);
        EXPECT_GT(upper.top(), picture.top());
        EXPECT_EQ(upper.left(), lower.left());
        picker->close();
        ASSERT_TRUE(QTest::qWaitFor([&] { return alive == nullptr; }));
    }
}

namespace {

// Whether some pixel of the area shows the colour (within a small
// tolerance, as antialiased edges blend it).
bool showsColorIn(const QImage& image, const QRect& area, const QColor& color) {
    const QImage pixels = image.convertToFormat(QImage::Format_RGB32);
    for (int y = std::max(0, area.top()); y <= std::min(pixels.height() - 1, area.bottom()); ++y) {
        for (int x = std::max(0, area.left()); x <= std::min(pixels.width() - 1, area.right()); ++x) {
            const QColor shown = pixels.pixelColor(x, y);
            if (std::abs(shown.red() - color.red()) <= 8 && std::abs(shown.green() - color.green()) <= 8 &&
                std::abs(shown.blue() - color.blue()) <= 8) {
                return true;
            }
        }
    }
    return false;
}

// An HLS master playlist that offers the stream in stream/index.m3u8 once
// for each bandwidth, as H.264 with AAC.
void writeMaster(const QString& path, const QList<int>& bandwidths) {
    QFile master(path);
    ASSERT_TRUE(master.open(QIODevice::WriteOnly));
    master.write("#EXTM3U\n#EXT-X-VERSION:3\n");
    int height = 120;
    for (const int bandwidth : bandwidths) {
        master.write(QStringLiteral("#EXT-X-STREAM-INF:BANDWIDTH=%1,RESOLUTION=%2x%3,"
                                    "CODECS=\"avc1.42c00d,mp4a.40.2\"\nstream/index.m3u8\n")
                         .arg(bandwidth)
                         .arg(height * 4 / 3)
                         .arg(height)
                         .toUtf8());
        height += 60;
    }
}

}  // namespace

// A link opened with Kestro while it runs, as the desktop hands over a
// kestro:// address: the sheet's first paint already shows the rows of its
// first section, without a click. A direct link to a file lists nothing, as
// yt-dlp knows no codec for it: its one format counts under Video and All.
TEST(FormatPickerFirstPaint, AnOpenedLinkShowsItsFirstSectionAtOnce) {
    QTemporaryDir served;
    ASSERT_TRUE(QDir().mkpath(served.filePath(QStringLiteral("stream"))));
    test::MediaFixtures::hlsStream(served.filePath(QStringLiteral("stream")), 2.0);
    test::MediaFixtures::mp4H264Aac(served.filePath(QStringLiteral("clip.mp4")));
    writeMaster(served.filePath(QStringLiteral("one.m3u8")), {150000});
    writeMaster(served.filePath(QStringLiteral("many.m3u8")),
                {90000, 150000, 250000, 400000, 650000, 900000, 1200000, 1600000});
    test::LocalHttpServer server(served.path());

    QTemporaryDir folder;
    DownloadStorage storage(folder.path());
    CompletionNotifier notifier(QDBusConnection(QStringLiteral("nowhere")));
    {
        Application app({.services = {&YtDlpService::shared(), &storage, &notifier, {}},
                         .libraryFile = LibrarySchema::storeFileIn(folder.path()),
                         .updateFeed = {}});
        MainView& view = app.mainWindow().view();
        const struct {
            const char* path;
            int rows;
            qsizetype videoCount;
        } pages[] = {
            {"one.m3u8", 1, 1},
            {"many.m3u8", 8, 8},
            {"clip.mp4", 0, 1},
        };
        for (const auto& page : pages) {
            SCOPED_TRACE(page.path);
            QUrl opened(QStringLiteral("kestro://open"));
            QUrlQuery query;
            query.addQueryItem(QStringLiteral("url"),
                               QString::fromUtf8(QUrl::toPercentEncoding(
                                   server.url(QString::fromLatin1(page.path)).toString())));
            opened.setQuery(query);
            app.open({opened});
            ASSERT_TRUE(QTest::qWaitFor(
                [&] { return view.formatPicker() != nullptr || app.store().showEngineError(); }, kPatience));
            ASSERT_NE(view.formatPicker(), nullptr)
                << app.store().engineError().value_or(QString()).toStdString();
            auto* picker = qobject_cast<FormatPickerDialog*>(view.formatPicker());
            ASSERT_NE(picker, nullptr);
            ASSERT_TRUE(QTest::qWaitForWindowExposed(picker));

            EXPECT_EQ(picker->section(), FormatSection::video);
            EXPECT_EQ(formatCount(picker->info().formats, FormatSection::video), page.videoCount);
            ASSERT_EQ(picker->rows().size(), page.rows);
            // What the window shows, as painted, not a fresh rendering.
            const QImage shown = picker->screen()->grabWindow(picker->winId()).toImage();
            for (const FormatRow* row : picker->rows()) {
                SCOPED_TRACE(row->format().id.toStdString());
                EXPECT_TRUE(row->isVisible());
                EXPECT_GE(row->height(), row->sizeHint().height());
                const QWidget* viewport = row->parentWidget()->parentWidget();
                const QRect area(row->mapTo(picker, QPoint()), row->size());
                // The rows below the fold wait for the scroll; the first never does.
                if (row != picker->rows().first() &&
                    !QRect(viewport->mapTo(picker, QPoint()), viewport->size()).contains(area)) {
                    continue;
                }
                const QRect glyph(area.right() - FormatRow::kPadding - FormatRow::kGlyph, area.top(),
                                  FormatRow::kGlyph, area.height());
                EXPECT_TRUE(showsColorIn(shown, glyph, Palette::accent()));
                const QRect label(area.left() + FormatRow::kPadding, area.top(), area.width() / 2,
                                  area.height() / 2);
                EXPECT_TRUE(showsColorIn(shown, label, Palette::ink()));
            }
            test::keepScreenshot(shown, QStringLiteral("format-picker-opened-") +
                                            QFileInfo(QString::fromLatin1(page.path)).baseName());

            QTest::keyClick(picker, Qt::Key_Escape);
            ASSERT_TRUE(QTest::qWaitFor([&] { return view.formatPicker() == nullptr; }));
            EXPECT_FALSE(app.store().pendingFormatPick().has_value());
        }
    }
    QThreadPool::globalInstance()->waitForDone();
}
