#include "tests/support/MediaFixtures.h"
#include "tests/ui/Screenshots.h"
#include "tests/ui/screens/library/LibraryFixture.h"
#include "ui/design/ParagraphView.h"
#include "ui/design/QuilloButton.h"
#include "ui/screens/library/LibraryPlayerPane.h"
#include "ui/screens/library/PlayerControls.h"
#include "ui/screens/library/VideoPlayer.h"

#include <gtest/gtest.h>
#include "tests/support/QtPrinters.h"

#include <QAbstractButton>
#include <QAudioOutput>
#include <QLabel>
#include <QMediaPlayer>
#include <QRandomGenerator>
#include <QSlider>

using namespace kestro;

namespace {

// Three-second H.264 clips, made once for the whole suite.
class LibraryPlayerTest : public test::LibraryFixture {
protected:
    static void SetUpTestSuite() {
        clips = std::make_unique<QTemporaryDir>();
        test::MediaFixtures::mp4H264Aac(clips->filePath(QStringLiteral("first.mp4")), 3.0);
        test::MediaFixtures::mp4H264Aac(clips->filePath(QStringLiteral("second.mp4")), 3.0);
    }
    static void TearDownTestSuite() { clips.reset(); }

    // A record of a copy of a clip, with a thumbnail.
    LibraryItem* clipRecord(const QString& clip, const QString& title, int age) {
        const QString name = title + QStringLiteral(".mp4");
        EXPECT_TRUE(QFile::copy(clips->filePath(clip), mediaFile(name)));
        LibraryItem* item = record(title, age, name, QFileInfo(mediaFile(name)).size());
        writeThumbnail(title + QStringLiteral(".jpg"), QColor::fromHsv((age * 37) % 360, 120, 200));
        item->setThumbnailFileURL(QUrl::fromLocalFile(mediaFile(title + QStringLiteral(".jpg"))));
        item->setDurationSeconds(3.0);
        item->setUploader(QStringLiteral("Test Pattern Channel"));
        context().save();
        return item;
    }

    VideoPlayer* player() const { return screen->playerPane().player(); }

    static bool plays(const VideoPlayer& shown) {
        return shown.mediaPlayer().playbackState() == QMediaPlayer::PlayingState &&
               shown.mediaPlayer().position() > 0;
    }

    static inline std::unique_ptr<QTemporaryDir> clips;
};

template <typename T = QWidget>
T* part(const QWidget& view, const char* name) {
    return view.findChild<T*>(QString::fromLatin1(name));
}

}  // namespace

TEST_F(LibraryPlayerTest, TheSelectedClipPlaysAndAnotherSwitchesTheSamePlayer) {
    LibraryItem* first = clipRecord(QStringLiteral("first.mp4"), QStringLiteral("First clip"), 1);
    LibraryItem* second = clipRecord(QStringLiteral("second.mp4"), QStringLiteral("Second clip"), 2);
    for (int index = 3; index <= 12; ++index) {
        record(QStringLiteral("Saved item %1").arg(index), index);
    }
    showScreen(QSize(1280, 800));
    EXPECT_EQ(screen->playerPane().content().kind, LibraryPaneContent::Kind::placeholder);

    click(*first);
    ASSERT_NE(player(), nullptr);
    VideoPlayer* shown = player();
    EXPECT_EQ(shown->url(), *first->localFileURL());
    ASSERT_TRUE(QTest::qWaitFor([&] { return plays(*shown); }, kPatience));
    const qint64 early = shown->mediaPlayer().position();
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown->mediaPlayer().position() > early + 200; }, kPatience));
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown->mediaPlayer().duration() > 0; }, kPatience));
    EXPECT_EQ(shown->mediaPlayer().duration() / 100, 30);
    EXPECT_EQ(shown->controls().totalLabel().text(), QStringLiteral("0:03"));
    auto* title = part<ParagraphView>(screen->playerPane(), "detailsTitle");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text(), QStringLiteral("First clip"));
    EXPECT_EQ(part<ParagraphView>(screen->playerPane(), "detailsSubtitle")->text(),
              QStringLiteral("Test Pattern Channel"));
    EXPECT_NE(part(screen->playerPane(), "revealButton"), nullptr);
    test::keepScreenshot(*screen, QStringLiteral("library-grid-playing"));

    // The same item again, and a search keystroke: playback goes on.
    const qint64 before = shown->mediaPlayer().position();
    click(*first);
    screen->setSearch(QStringLiteral("clip"));
    settle();
    EXPECT_EQ(player(), shown);
    EXPECT_GE(shown->mediaPlayer().position(), before);

    click(*second);
    EXPECT_EQ(player(), shown) << "the same player switches to the new file";
    EXPECT_EQ(shown->url(), *second->localFileURL());
    ASSERT_TRUE(QTest::qWaitFor([&] { return plays(*shown); }, kPatience));
    EXPECT_EQ(part<ParagraphView>(screen->playerPane(), "detailsTitle")->text(),
              QStringLiteral("Second clip"));

    // Several selected: no player; one again: a new one from the start.
    click(*first, Qt::ControlModifier);
    EXPECT_EQ(player(), nullptr);
    EXPECT_EQ(screen->playerPane().content().kind, LibraryPaneContent::Kind::summary);
    click(*first);
    ASSERT_NE(player(), nullptr);
    EXPECT_EQ(player()->url(), *first->localFileURL());
}

TEST_F(LibraryPlayerTest, TheControlsDriveThePlayerAndFullScreenEndsWithEscape) {
    LibraryItem* first = clipRecord(QStringLiteral("first.mp4"), QStringLiteral("First clip"), 1);
    showScreen();
    click(*first);
    ASSERT_NE(player(), nullptr);
    VideoPlayer& shown = *player();
    ASSERT_TRUE(QTest::qWaitFor([&] { return plays(shown); }, kPatience));

    ASSERT_TRUE(QTest::qWaitFor([&] { return shown.controls().seekSlider().maximum() > 2000; }, kPatience));
    QTest::mouseClick(&shown.controls().playButton(), Qt::LeftButton);
    EXPECT_EQ(shown.mediaPlayer().playbackState(), QMediaPlayer::PausedState);
    shown.controls().seekSlider().setSliderDown(true);
    shown.controls().seekSlider().setSliderPosition(2000);
    shown.controls().seekSlider().setSliderDown(false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown.mediaPlayer().position() >= 1900; }, kPatience));
    QTest::mouseClick(&shown.controls().muteButton(), Qt::LeftButton);
    EXPECT_TRUE(shown.audioOutput().isMuted());
    shown.controls().volumeSlider().setValue(25);
    EXPECT_FLOAT_EQ(shown.audioOutput().volume(), 0.25F);

    QTest::mouseClick(&shown.controls().fullScreenButton(), Qt::LeftButton);
    EXPECT_TRUE(shown.isFullScreenShown());
    EXPECT_TRUE(shown.isWindow());
    QTest::keyClick(&shown.controls().seekSlider(), Qt::Key_Escape);
    EXPECT_FALSE(shown.isFullScreenShown());
    EXPECT_FALSE(shown.isWindow());
    settle();
    EXPECT_TRUE(shown.isVisible());
    EXPECT_TRUE(screen->playerPane().isAncestorOf(&shown));
}

TEST_F(LibraryPlayerTest, AFileThePlayerCannotDecodeLeavesThePaneUsable) {
    QByteArray noise(200'000, Qt::Uninitialized);
    QRandomGenerator(7).fillRange(reinterpret_cast<quint32*>(noise.data()), noise.size() / 4);
    writeFile(mediaFile(QStringLiteral("noise.mp4")), noise);
    LibraryItem* broken = record(QStringLiteral("Broken"), 1, QStringLiteral("noise.mp4"));
    LibraryItem* gone = record(QStringLiteral("Gone"), 2, QStringLiteral("never-written.mp4"));
    LibraryItem* good = clipRecord(QStringLiteral("first.mp4"), QStringLiteral("Good"), 3);
    showScreen();

    for (LibraryItem* bad : {broken, gone}) {
        SCOPED_TRACE(bad->title().toStdString());
        click(*bad);
        ASSERT_NE(player(), nullptr);
        QTest::qWait(300);
        EXPECT_EQ(player()->mediaPlayer().position(), 0);
        EXPECT_NE(part(screen->playerPane(), "trashButton"), nullptr);
    }
    click(*good);
    ASSERT_TRUE(QTest::qWaitFor([&] { return plays(*player()); }, kPatience));
}

TEST_F(LibraryPlayerTest, TheTrashAndSummaryButtonsDeleteAndShowThePlaceholder) {
    LibraryItem* first = clipRecord(QStringLiteral("first.mp4"), QStringLiteral("First"), 1);
    LibraryItem* second = clipRecord(QStringLiteral("second.mp4"), QStringLiteral("Second"), 2);
    LibraryItem* third = clipRecord(QStringLiteral("first.mp4"), QStringLiteral("Third"), 3);
    LibraryItem* bare = record(QStringLiteral("No file"), 4);
    showScreen();

    // Without a local file: the sunken well, no reveal or open.
    click(*bare);
    EXPECT_EQ(player(), nullptr);
    EXPECT_NE(part(screen->playerPane(), "videoPlaceholder"), nullptr);
    EXPECT_EQ(part(screen->playerPane(), "revealButton"), nullptr);
    EXPECT_EQ(part(screen->playerPane(), "openButton"), nullptr);

    click(*first);
    QTest::mouseClick(part<QAbstractButton>(screen->playerPane(), "revealButton"), Qt::LeftButton);
    QTest::mouseClick(part<QAbstractButton>(screen->playerPane(), "openButton"), Qt::LeftButton);
    EXPECT_EQ(revealed, QList<QUrl>{*first->localFileURL()});
    EXPECT_EQ(opened, QList<QUrl>{*first->localFileURL()});

    QTest::mouseClick(part<QAbstractButton>(screen->playerPane(), "trashButton"), Qt::LeftButton);
    settle();
    EXPECT_EQ(screen->playerPane().content().kind, LibraryPaneContent::Kind::placeholder);
    EXPECT_EQ(player(), nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return screen->items()->rowCount() == 3; }, kPatience));
    EXPECT_TRUE(QFile::exists(trashFile(QStringLiteral("First.mp4"))));

    click(*second);
    click(*third, Qt::ControlModifier);
    EXPECT_EQ(screen->playerPane().summaryDeleteButton().label().plainText(),
              QStringLiteral("Delete 2 items"));
    QTest::mouseClick(&screen->playerPane().summaryDeleteButton(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return screen->items()->rowCount() == 1; }, kPatience));
    settle();
    EXPECT_EQ(screen->playerPane().content().kind, LibraryPaneContent::Kind::placeholder);
    EXPECT_TRUE(QFile::exists(trashFile(QStringLiteral("Second.mp4"))));
    EXPECT_TRUE(QFile::exists(trashFile(QStringLiteral("Third.mp4"))));
}

TEST_F(LibraryPlayerTest, AtThePanesNarrowestTheSeekBarIsUsableAndAPressOnItsGrooveJumpsThere) {
    LibraryItem* first = clipRecord(QStringLiteral("first.mp4"), QStringLiteral("First clip"), 1);
    // The window's narrowest: both panes at their minimum widths.
    showScreen(QSize(980 - 236, 680));
    screen->splitView().setSizes({10'000, 0});
    settle();
    ASSERT_EQ(screen->playerPane().width(), 320);
    click(*first);
    ASSERT_NE(player(), nullptr);
    VideoPlayer& shown = *player();
    ASSERT_TRUE(QTest::qWaitFor([&] { return plays(shown); }, kPatience));
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown.controls().seekSlider().maximum() > 2000; }, kPatience));
    QTest::mouseClick(&shown.controls().playButton(), Qt::LeftButton);
    settle();

    QSlider& seek = shown.controls().seekSlider();
    EXPECT_GE(seek.width(), 120);
    test::keepScreenshot(shown.controls(), QStringLiteral("library-player-controls-narrow"));

    // A press three quarters along the groove moves the playhead there.
    const int duration = seek.maximum();
    QTest::mouseClick(&seek, Qt::LeftButton, Qt::NoModifier, QPoint(seek.width() * 3 / 4, seek.height() / 2));
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown.mediaPlayer().position() > duration / 2; }, kPatience));
    EXPECT_NEAR(seek.value(), duration * 0.75, duration * 0.125);

    // Dragging the handle back to the start still seeks.
    const QPoint handle(seek.width() * 3 / 4, seek.height() / 2);
    QTest::mousePress(&seek, Qt::LeftButton, Qt::NoModifier, handle);
    QTest::mouseMove(&seek, QPoint(seek.width() / 4, seek.height() / 2));
    QTest::mouseMove(&seek, QPoint(0, seek.height() / 2));
    QTest::mouseRelease(&seek, Qt::LeftButton, Qt::NoModifier, QPoint(0, seek.height() / 2));
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown.mediaPlayer().position() < duration / 4; }, kPatience));
    EXPECT_LT(seek.value(), duration / 4);
}
