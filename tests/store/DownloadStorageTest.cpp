#include "platform/persistence/ModelContainer.h"
#include "platform/persistence/ModelContext.h"
#include "platform/persistence/SearchIndex.h"
#include "store/DownloadProgressState.h"
#include "store/DownloadStorage.h"
#include "store/LibraryItem.h"
#include "store/LibrarySchema.h"

#include <gtest/gtest.h>
#include "tests/support/MediaFixtures.h"
#include "tests/support/QtPrinters.h"

#include <QCoroTask>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QProcess>
#include <QTemporaryDir>
#include <QTransform>
#include <filesystem>

using namespace kestro;
using kestro::test::MediaFixtures;

namespace {

const QStringList kH264{QStringLiteral("-c:v"),      QStringLiteral("libx264"),  QStringLiteral("-preset"),
                        QStringLiteral("ultrafast"), QStringLiteral("-pix_fmt"), QStringLiteral("yuv420p"),
                        QStringLiteral("-c:a"),      QStringLiteral("aac")};

void runFfmpeg(const QStringList& arguments) {
    QProcess ffmpeg;
    ffmpeg.setProcessChannelMode(QProcess::MergedChannels);
    ffmpeg.start(QStringLiteral("ffmpeg"), QStringList{QStringLiteral("-y"), QStringLiteral("-hide_banner"),
                                                       QStringLiteral("-loglevel"), QStringLiteral("error")} +
                                               arguments);
    ASSERT_TRUE(ffmpeg.waitForFinished(120000) && ffmpeg.exitStatus() == QProcess::NormalExit &&
                ffmpeg.exitCode() == 0)
        << ffmpeg.readAll().toStdString();
}

void touch(const QString& path) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("image");
}

// The mean difference of two pictures of one size, per colour channel, 0 to 255.
double meanDifference(const QImage& a, const QImage& b) {
    const QImage left = a.convertToFormat(QImage::Format_RGB888);
    const QImage right = b.convertToFormat(QImage::Format_RGB888);
    double total = 0;
    for (int y = 0; y < left.height(); ++y) {
        const uchar* l = left.constScanLine(y);
        const uchar* r = right.constScanLine(y);
        for (int x = 0; x < left.width() * 3; ++x) {
            total += std::abs(int(l[x]) - int(r[x]));
        }
    }
    return total / (double(left.width()) * left.height() * 3);
}

QStringList logged;

void keepMessage(QtMsgType, const QMessageLogContext&, const QString& message) {
    logged.append(message);
}

class DownloadStorageTest : public ::testing::Test {
protected:
    QString media(const QString& name) const { return downloads_.filePath(name); }

    std::unique_ptr<DownloadProgressState> finishedDownload(const std::optional<QString>& file) const {
        auto state =
            std::make_unique<DownloadProgressState>(QUrl(QStringLiteral("https://videos.example.org/w?v=42")),
                                                    QStringLiteral("best"), QStringLiteral("1080p • mp4"));
        state->setTitle(QStringLiteral("Sunrise"));
        if (file) {
            state->setLocalFileURL(QUrl::fromLocalFile(*file));
        }
        return state;
    }

    void record(const std::optional<QString>& file) {
        QCoro::waitFor(storage_.record(*finishedDownload(file)));
    }

    // What the library holds, read through a container of the test's own.
    QList<LibraryItem*> recorded() {
        if (!library_) {
            library_ = LibrarySchema::openContainer(LibrarySchema::storeFileIn(support_.path()));
        }
        return library_->mainContext().fetch<LibraryItem>();
    }

    LibraryItem* recordedFor(const QString& file) {
        for (LibraryItem* item : recorded()) {
            if (item->localFileURL() == QUrl::fromLocalFile(file)) {
                return item;
            }
        }
        return nullptr;
    }

    SearchIndex searchIndex() const { return SearchIndex(SearchIndex::fileIn(support_.path())); }

    QTemporaryDir support_;
    QTemporaryDir downloads_;
    DownloadStorage storage_{support_.path()};
    std::unique_ptr<ModelContainer> library_;
};

}  // namespace

TEST_F(DownloadStorageTest, AVideoIsRecordedWithItsPosterDurationSizeAndSearchEntry) {
    const QString file = media(QStringLiteral("Sunrise.mp4"));
    MediaFixtures::generate(
        QStringList{QStringLiteral("-vf"), QStringLiteral("scale=1280:720,setsar=1")} + kH264, file, 2.0);
    record(file);

    const QList<LibraryItem*> items = recorded();
    ASSERT_EQ(items.size(), 1);
    const LibraryItem& item = *items.front();
    EXPECT_EQ(item.sourceURL(), QUrl(QStringLiteral("https://videos.example.org/w?v=42")));
    EXPECT_EQ(item.title(), QStringLiteral("Sunrise"));
    EXPECT_EQ(item.formatLabel(), QStringLiteral("1080p • mp4"));
    EXPECT_EQ(item.fileSizeBytes(), QFileInfo(file).size());
    EXPECT_EQ(item.stateRaw(), QStringLiteral("done"));
    EXPECT_EQ(item.uploader(), std::nullopt);
    EXPECT_EQ(item.failureReason(), std::nullopt);
    EXPECT_EQ(item.cookieHost(), std::nullopt);
    ASSERT_TRUE(item.completedAt());
    EXPECT_LE(item.createdAt(), *item.completedAt());
    ASSERT_TRUE(item.durationSeconds());
    EXPECT_NEAR(*item.durationSeconds(), 2.0, 0.1);

    const QString poster = media(QStringLiteral("Sunrise.jpg"));
    EXPECT_EQ(item.thumbnailFileURL(), QUrl::fromLocalFile(poster));
    QImageReader reader(poster);
    EXPECT_EQ(reader.format(), QByteArrayLiteral("jpeg"));
    EXPECT_EQ(reader.size(), QSize(800, 450));

    const auto entry = searchIndex().item(item.id().toString(QUuid::WithoutBraces).toUpper());
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->attributes.contentURL, QUrl::fromLocalFile(file));
    EXPECT_EQ(entry->attributes.contentDescription, QStringLiteral("videos.example.org"));
}

TEST_F(DownloadStorageTest, ARotatedVideosPosterIsUprightAsFfmpegShowsIt) {
    const QString plain = media(QStringLiteral("plain.mp4"));
    const QString rotated = media(QStringLiteral("rotated.mp4"));
    const QString reference = media(QStringLiteral("reference.png"));
    MediaFixtures::mp4H264Aac(plain, 2.0);
    // ffmpeg 5.1 turns the rotate tag into the stream's display matrix when it
    // copies the stream; when decoding it applies that rotation itself.
    runFfmpeg({QStringLiteral("-i"), plain, QStringLiteral("-c"), QStringLiteral("copy"),
               QStringLiteral("-metadata:s:v:0"), QStringLiteral("rotate=90"), rotated});
    runFfmpeg({QStringLiteral("-ss"), QStringLiteral("1"), QStringLiteral("-i"), rotated,
               QStringLiteral("-frames:v"), QStringLiteral("1"), reference});
    record(rotated);

    const LibraryItem* item = recordedFor(rotated);
    ASSERT_NE(item, nullptr);
    ASSERT_TRUE(item->thumbnailFileURL());
    const QImage poster(item->thumbnailFileURL()->toLocalFile());
    const QImage shown(reference);
    EXPECT_EQ(poster.size(), QSize(240, 320));
    ASSERT_EQ(shown.size(), poster.size());
    EXPECT_LT(meanDifference(poster, shown), 10.0);
    // The comparison tells the turns apart: the opposite turn is far off.
    EXPECT_GT(meanDifference(poster, shown.transformed(QTransform().rotate(180))), 30.0);
}

TEST_F(DownloadStorageTest, TheThumbnailIsAnImageBesideTheFileElseAPosterFrame) {
    const struct {
        const char* name;
        QString file;
        QString container;
        bool video;
        QStringList images;
        std::optional<QString> thumbnail;
    } cases[] = {
        {"webp alone",
         QStringLiteral("a.mp4"),
         QStringLiteral("mp4"),
         true,
         {QStringLiteral("a.webp")},
         QStringLiteral("a.webp")},
        {"jpeg over png",
         QStringLiteral("b.mp4"),
         QStringLiteral("mp4"),
         true,
         {QStringLiteral("b.png"), QStringLiteral("b.jpeg")},
         QStringLiteral("b.jpeg")},
        {"audio only", QStringLiteral("c.m4a"), QStringLiteral("mp4"), false, {}, std::nullopt},
        {"audio with a cover",
         QStringLiteral("d.m4a"),
         QStringLiteral("mp4"),
         false,
         {QStringLiteral("d.png")},
         QStringLiteral("d.png")},
        {"name without extension",
         QStringLiteral("e"),
         QStringLiteral("mp4"),
         true,
         {},
         QStringLiteral("e.jpg")},
        // One key frame only, and a container that seeks by timestamp alone.
        {"transport stream",
         QStringLiteral("f.ts"),
         QStringLiteral("mpegts"),
         true,
         {},
         QStringLiteral("f.jpg")},
    };
    for (const auto& [name, file, container, video, images, thumbnail] : cases) {
        SCOPED_TRACE(name);
        const QStringList encoding =
            video ? kH264 : QStringList{QStringLiteral("-vn"), QStringLiteral("-c:a"), QStringLiteral("aac")};
        MediaFixtures::generate(encoding + QStringList{QStringLiteral("-f"), container}, media(file), 3.0);
        for (const QString& image : images) {
            touch(media(image));
        }
        record(media(file));

        const LibraryItem* item = recordedFor(media(file));
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->thumbnailFileURL(),
                  thumbnail ? std::optional(QUrl::fromLocalFile(media(*thumbnail))) : std::nullopt);
        EXPECT_TRUE(item->durationSeconds());
    }
    // A found image means no frame was rendered.
    EXPECT_FALSE(QFileInfo::exists(media(QStringLiteral("a.jpg"))));
    EXPECT_FALSE(QFileInfo::exists(media(QStringLiteral("d.jpg"))));
}

TEST_F(DownloadStorageTest, AFileThatCannotBeReadIsRecordedWithSizeZero) {
    const QString missing = media(QStringLiteral("gone.mp4"));
    record(missing);

    const LibraryItem* item = recordedFor(missing);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->fileSizeBytes(), 0);
    EXPECT_EQ(item->thumbnailFileURL(), std::nullopt);
    EXPECT_EQ(item->durationSeconds(), std::nullopt);
}

TEST_F(DownloadStorageTest, ADownloadWithoutAFileRecordsNothing) {
    record(std::nullopt);
    EXPECT_TRUE(recorded().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(searchIndex().databaseFile()));
}

TEST_F(DownloadStorageTest, ALibraryThatCannotBeOpenedRecordsNothingAndSaysSo) {
    const QString storeFile = LibrarySchema::storeFileIn(support_.path());
    ASSERT_TRUE(QDir().mkpath(storeFile));
    const QString file = media(QStringLiteral("clip.mp4"));
    MediaFixtures::mp4H264Aac(file);

    logged.clear();
    const QtMessageHandler previous = qInstallMessageHandler(keepMessage);
    record(file);
    qInstallMessageHandler(previous);
    EXPECT_TRUE(
        logged.join(QLatin1Char('\n')).contains(QStringLiteral("[kestro] the library cannot be opened")))
        << logged.join(QLatin1Char('\n')).toStdString();
    EXPECT_FALSE(QFileInfo::exists(searchIndex().databaseFile()));

    // The process does not try again.
    ASSERT_TRUE(QDir(storeFile).removeRecursively());
    record(file);
    EXPECT_FALSE(QFileInfo::exists(storeFile));
}

TEST_F(DownloadStorageTest, ACookieFileIsFoundForItsExactHostOnly) {
    const QString cookies = storage_.cookiesDirectory().toLocalFile();
    EXPECT_EQ(cookies, support_.filePath(QStringLiteral("cookies")));
    touch(cookies + QStringLiteral("/example.com.cookies.txt"));
    touch(support_.filePath(QStringLiteral("outside.cookies.txt")));

    const struct {
        std::optional<QString> host;
        std::optional<QString> file;
    } cases[] = {
        {QStringLiteral("example.com"), cookies + QStringLiteral("/example.com.cookies.txt")},
        {QStringLiteral("www.example.com"), std::nullopt},
        {QStringLiteral("Example.com"), std::nullopt},
        {QStringLiteral("../outside"), std::nullopt},
        {QString(), std::nullopt},
        {std::nullopt, std::nullopt},
    };
    for (const auto& [host, file] : cases) {
        EXPECT_EQ(storage_.cookieFile(host), file ? std::optional(QUrl::fromLocalFile(*file)) : std::nullopt)
            << host.value_or(QStringLiteral("(no host)")).toStdString();
    }
}

TEST_F(DownloadStorageTest, NoHostOrNoCookieFolderFindsNoCookieFile) {
    const DownloadStorage fresh(support_.filePath(QStringLiteral("fresh")));
    EXPECT_EQ(fresh.cookieFile(std::nullopt), std::nullopt);
    EXPECT_FALSE(QFileInfo::exists(support_.filePath(QStringLiteral("fresh"))));

    // A folder that cannot be made: below a plain file.
    touch(support_.filePath(QStringLiteral("plain")));
    const DownloadStorage blocked(support_.filePath(QStringLiteral("plain/support")));
    EXPECT_EQ(blocked.cookieFile(std::nullopt), std::nullopt);
    EXPECT_THROW(blocked.cookiesDirectory(), std::filesystem::filesystem_error);
    // Without a cookie folder there is no cookie file, and nothing to tell.
    EXPECT_EQ(blocked.cookieFile(QStringLiteral("example.com")), std::nullopt);
}

// Files whose names differ only by extension (two Kestros saving at once, or
// files from before Kestro gave them names of their own): each record shows
// its own poster, and the first one's stays as it was.
TEST_F(DownloadStorageTest, AFileOfTheSameBaseNameGetsAPosterOfItsOwn) {
    const QString first = media(QStringLiteral("clip.mp4"));
    const QString second = media(QStringLiteral("clip.webm"));
    MediaFixtures::mp4H264Aac(first, 2.0);
    MediaFixtures::webmVp9Opus(second, 2.0);

    record(first);
    const LibraryItem* firstItem = recordedFor(first);
    ASSERT_NE(firstItem, nullptr);
    ASSERT_EQ(firstItem->thumbnailFileURL(), QUrl::fromLocalFile(media(QStringLiteral("clip.jpg"))));
    QFile firstPoster(media(QStringLiteral("clip.jpg")));
    ASSERT_TRUE(firstPoster.open(QIODevice::ReadOnly));
    const QByteArray firstBytes = firstPoster.readAll();
    firstPoster.close();

    record(second);
    const LibraryItem* secondItem = recordedFor(second);
    ASSERT_NE(secondItem, nullptr);
    ASSERT_TRUE(secondItem->thumbnailFileURL());
    EXPECT_EQ(secondItem->thumbnailFileURL(), QUrl::fromLocalFile(media(QStringLiteral("clip (2).jpg"))));
    EXPECT_FALSE(QImage(secondItem->thumbnailFileURL()->toLocalFile()).isNull());
    ASSERT_TRUE(firstPoster.open(QIODevice::ReadOnly));
    EXPECT_EQ(firstPoster.readAll(), firstBytes);
    EXPECT_EQ(recordedFor(first)->thumbnailFileURL(), QUrl::fromLocalFile(media(QStringLiteral("clip.jpg"))));
}
