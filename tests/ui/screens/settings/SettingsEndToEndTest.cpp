#include "engine/YtDlpService.h"
#include "store/DownloadsDirectory.h"
#include "store/LiveCookieRecords.h"
#include "store/Store.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/MediaFixtures.h"
#include "tests/support/ShowAndWait.h"
#include "tests/support/StoreRig.h"
#include "tests/support/WaitFor.h"
#include "ui/screens/settings/SettingsScreen.h"

#include <gtest/gtest.h>
#include "tests/support/QtPrinters.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace kestro;

namespace {

// An output template typed on the settings screen reaches the next
// download as it stands: the real engine downloads a file served on
// 127.0.0.1 with it into the (temporary) user's downloads folder.
class SettingsEndToEndTest : public ::testing::Test, public test::StoreRig {
protected:
    static void SetUpTestSuite() {
        media = std::make_unique<QTemporaryDir>();
        test::MediaFixtures::mp4H264Aac(media->filePath(QStringLiteral("template-clip.mp4")));
        server = std::make_unique<test::LocalHttpServer>(media->path());
    }

    static void TearDownTestSuite() {
        server.reset();
        media.reset();
    }

    SettingsEndToEndTest()
        : StoreRig(YtDlpService::shared()), screen(store, nullptr, [](const Preferences&) {}) {
        EXPECT_TRUE(test::showAndWait(screen, {760, 900}));
    }

    ~SettingsEndToEndTest() override {
        // Each cancel replaces the store's list: walk a copy.
        const Store::ItemList items = store.activeDownloads();
        for (const auto& item : items) {
            store.cancelDownload(item->id());
        }
        test::waitFor(store.waitForDownloads());
    }

    // Types the template over the field's text, as a user would.
    void typeTemplate(const QString& text) {
        QLineEdit& field = *screen.outputTemplateField();
        field.setFocus();
        field.selectAll();
        QTest::keyClick(&field, Qt::Key_Delete);
        QTest::keyClicks(&field, text);
        ASSERT_EQ(store.preferences().outputTemplate, text);
    }

    // Saves the clip as the home screen's Save does and waits for the end.
    std::shared_ptr<DownloadProgressState> saveClip() {
        test::waitFor(
            store.quickDownload(server->url(QStringLiteral("template-clip.mp4")), QStringLiteral("best")));
        EXPECT_FALSE(store.activeDownloads().isEmpty())
            << store.engineError().value_or(QString()).toStdString();
        if (store.activeDownloads().isEmpty()) {
            return nullptr;
        }
        auto item = store.activeDownloads().last();
        test::waitFor(store.waitForDownloads());
        return item;
    }

    SettingsScreen screen;

    static inline std::unique_ptr<QTemporaryDir> media;
    static inline std::unique_ptr<test::LocalHttpServer> server;
};

}  // namespace

TEST_F(SettingsEndToEndTest, ATemplateWithASubfolderMakesTheFolder) {
    const QString subfolder = QStringLiteral("by-%(extractor)s");
    typeTemplate(subfolder + QStringLiteral("/%(title)s.%(ext)s"));
    const auto item = saveClip();
    ASSERT_NE(item, nullptr);
    ASSERT_EQ(item->state(), ItemState::done()) << item->state().text().toStdString();
    ASSERT_TRUE(item->localFileURL().has_value());
    const QFileInfo file(item->localFileURL()->toLocalFile());
    EXPECT_TRUE(file.isFile());
    EXPECT_EQ(file.fileName(), QStringLiteral("template-clip.mp4"));
    EXPECT_EQ(file.dir().dirName(), QStringLiteral("by-generic"));
    EXPECT_EQ(QFileInfo(file.dir().absolutePath()).dir().canonicalPath(),
              QFileInfo(downloadsDirectory().toLocalFile()).canonicalFilePath());
}

TEST_F(SettingsEndToEndTest, AnEmptyTemplateEndsWithTheEnginesErrorAndKestroGoesOn) {
    typeTemplate(QString());
    const auto failed = saveClip();
    ASSERT_NE(failed, nullptr);
    EXPECT_EQ(failed->state().kind(), ItemState::Kind::failed);
    // yt-dlp is asked to write the media onto the downloads folder itself,
    // and the engine names it in its failure.
    EXPECT_TRUE(failed->state().text().startsWith(QStringLiteral("Download failed")))
        << failed->state().text().toStdString();
    EXPECT_TRUE(failed->state().text().contains(downloadsDirectory().toLocalFile()))
        << failed->state().text().toStdString();
    EXPECT_TRUE(QFileInfo(downloadsDirectory().toLocalFile()).isDir());
    EXPECT_FALSE(store.showEngineError());

    // The next download, with a template again, lands.
    typeTemplate(QStringLiteral("%(title)s [%(id)s].%(ext)s"));
    const auto next = saveClip();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->state(), ItemState::done()) << next->state().text().toStdString();
}
