// Everywhere a page's title or uploader is drawn, it is drawn without the
// controls that turn the direction of text: "Holiday \u202E4pm.exe" would
// otherwise read "Holiday exe.mp4" on a tile.

#include "store/CompletedBannerInfo.h"
#include "store/DownloadProgressState.h"
#include "tests/ui/screens/library/LibraryFixture.h"
#include "ui/banners/CompletedBanner.h"
#include "ui/design/ParagraphView.h"
#include "ui/dialogs/FormatPickerDialog.h"
#include "ui/screens/downloads/DownloadRow.h"
#include "ui/screens/home/RecentTile.h"
#include "ui/screens/library/LibraryPlayerPane.h"
#include "ui/screens/library/LibraryTile.h"

#include <gtest/gtest.h>
#include "tests/support/QtPrinters.h"

#include <QImage>
#include <memory>

using namespace kestro;

namespace {

const QString kTurnedTitle = QStringLiteral("Holiday \u202E4pm.exe");
const QString kShownTitle = QStringLiteral("Holiday 4pm.exe");
const QString kTurnedUploader = QStringLiteral("\u2067Channel\u2069 \u202Dx\u202C");
const QString kShownUploader = QStringLiteral("Channel x");

QString paragraphText(const QWidget& view, const char* name) {
    const auto* paragraph = view.findChild<ParagraphView*>(QString::fromLatin1(name));
    return paragraph != nullptr ? paragraph->text()
                                : QStringLiteral("<no %1>").arg(QString::fromLatin1(name));
}

QImage rendered(QWidget& widget) {
    widget.resize(480, widget.sizeHint().height());
    return widget.grab().toImage();
}

class ShownTitlesTest : public test::LibraryFixture {};

}  // namespace

TEST_F(ShownTitlesTest, LibraryTilesThePlayerPaneAndRecentTilesShowTheTitleWithoutControls) {
    LibraryItem* item = record(kTurnedTitle, 1);
    item->setUploader(kTurnedUploader);
    context().save();
    showScreen();

    const LibraryTile tile = LibraryTile::of(*item);
    EXPECT_EQ(tile.title, kShownTitle);
    EXPECT_EQ(tile.subtitle, kShownUploader);

    click(*item);
    ASSERT_NE(screen->playerPane().details(), nullptr);
    EXPECT_EQ(paragraphText(screen->playerPane(), "detailsTitle"), kShownTitle);
    EXPECT_EQ(paragraphText(screen->playerPane(), "detailsSubtitle"), kShownUploader);

    const RecentTile recent(*item);
    EXPECT_EQ(recent.title(), kShownTitle);
    EXPECT_EQ(recent.subline(), kShownUploader);
    EXPECT_EQ(recent.text(), kShownTitle);
}

TEST_F(ShownTitlesTest, DownloadRowsTheBannerAndTheFormatPickerShowTheTitleWithoutControls) {
    auto download =
        std::make_shared<DownloadProgressState>(QUrl(QStringLiteral("https://videos.example.org/w")),
                                                QStringLiteral("18"), QStringLiteral("360p · mp4"));
    download->setTitle(kTurnedTitle);
    const DownloadRow row(download, store, [](const QUrl&) { return true; });
    EXPECT_EQ(row.titleText(), kShownTitle);
    download->setTitle(kTurnedTitle + QStringLiteral(" \u202E2"));
    EXPECT_EQ(row.titleText(), kShownTitle + QStringLiteral(" 2"));

    const QUrl file = QUrl::fromLocalFile(mediaFile(QStringLiteral("clip.mp4")));
    const QUuid id = QUuid::createUuid();
    CompletedBanner turned(
        CompletedBannerInfo{id, kTurnedTitle, file}, [] {}, [] {});
    CompletedBanner plain(
        CompletedBannerInfo{id, kShownTitle, file}, [] {}, [] {});
    EXPECT_EQ(turned.accessibleDescription(), kShownTitle);
    EXPECT_EQ(rendered(turned), rendered(plain));

    MediaInfo info;
    info.title = kTurnedTitle;
    info.uploader = kTurnedUploader;
    const std::unique_ptr<FormatPickerDialog> picker =
        std::make_unique<FormatPickerDialog>(info, [](const Format&) {});
    EXPECT_EQ(paragraphText(*picker, "pickerTitle"), kShownTitle);
    EXPECT_EQ(paragraphText(*picker, "pickerSubtitle"), kShownUploader);
}
