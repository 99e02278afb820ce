#include "platform/persistence/ModelContainer.h"
#include "platform/persistence/ModelContext.h"
#include "store/CookieFileRecord.h"
#include "store/LibrarySchema.h"
#include "store/LiveCookieRecords.h"
#include "store/QualityTier.h"
#include "store/Store.h"
#include "tests/support/ShowAndWait.h"
#include "tests/support/StoreRig.h"
#include "tests/ui/ApplicationFixture.h"
#include "tests/ui/Screenshots.h"
#include "ui/design/ParagraphView.h"
#include "ui/screens/settings/AppVersion.h"
#include "ui/screens/settings/CookieList.h"
#include "ui/screens/settings/CookieRow.h"
#include "ui/screens/settings/SettingsScreen.h"
#include "ui/screens/settings/SettingsSection.h"

#include <gtest/gtest.h>
#include "tests/support/QtPrinters.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace kestro;

namespace {

constexpr int kPatience = 10000;

QString selector(QualityTier tier) {
    return qualityTierFormatSelector(tier);
}

// Clicks a check box on its indicator, as a user would.
void clickToggle(QCheckBox& box) {
    QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(8, box.height() / 2));
}

// The settings screen on a real store and a real library file in a
// temporary folder, saving into a list (or the user defaults, for the
// tests that say so).
class SettingsScreenTest : public ::testing::Test, public test::FakeEngineStoreRig {
protected:
    SettingsScreenTest()
        : library(LibrarySchema::openContainer(LibrarySchema::storeFileIn(folder.path()))),
          recorder(LibrarySchema::openContainer(LibrarySchema::storeFileIn(folder.path()))) {
        engine.holdProbes();
        QSettings(QStringLiteral("Kestro"), QStringLiteral("Kestro")).remove(QStringLiteral("Preferences"));
    }

    ~SettingsScreenTest() override {
        QSettings(QStringLiteral("Kestro"), QStringLiteral("Kestro")).remove(QStringLiteral("Preferences"));
    }

    // A screen shown at a size, saving into `saved`.
    std::unique_ptr<SettingsScreen> showScreen(QSize size = {760, 900}) {
        auto screen = std::make_unique<SettingsScreen>(
            store, std::make_unique<LiveCookieRecords>(library->mainContext()),
            [this](const Preferences& preferences) { saved.append(preferences); });
        EXPECT_TRUE(test::showAndWait(*screen, size));
        return screen;
    }

    // A site's cookie file in the cookie folder, and its record saved
    // through another container on the library, as another window would.
    QString saveCookies(const QString& host, const QDateTime& updatedAt) {
        QString file = storage.cookiesDirectory().toLocalFile() + QLatin1Char('/') + host +
                       QStringLiteral(".cookies.txt");
        QFile cookies(file);
        EXPECT_TRUE(cookies.open(QIODevice::WriteOnly));
        cookies.write("# Netscape HTTP Cookie File\n");
        cookies.close();
        saveRecord(host, QUrl::fromLocalFile(file), updatedAt);
        return file;
    }
    void saveRecord(const QString& host, const QUrl& file, const QDateTime& updatedAt) {
        recorder->mainContext().insert(std::make_unique<CookieFileRecord>(host, file, updatedAt));
        recorder->mainContext().save();
    }
    qsizetype storedRecords() { return recorder->mainContext().fetch<CookieFileRecord>().size(); }

    static QStringList hosts(const CookieList& list) {
        QStringList shown;
        for (const CookieRow* row : list.rows()) {
            shown.append(row->hostLabel()->text());
        }
        return shown;
    }

    std::unique_ptr<ModelContainer> library;
    std::unique_ptr<ModelContainer> recorder;
    QList<Preferences> saved;
};

TEST_F(SettingsScreenTest, AFirstStartShowsTheDefaultsAndSavesNothing) {
    const auto screen = showScreen();
    EXPECT_EQ(screen->qualityPicker()->currentText(), QStringLiteral("Best"));
    EXPECT_FALSE(screen->extractAudioToggle()->isChecked());
    EXPECT_FALSE(screen->audioFormatRow()->isVisible());
    EXPECT_TRUE(screen->subtitlesToggle()->isChecked());
    EXPECT_EQ(screen->languagesField()->text(), QStringLiteral("en"));
    EXPECT_EQ(screen->outputTemplateField()->text(), QStringLiteral("%(title)s [%(id)s].%(ext)s"));
    EXPECT_TRUE(screen->wifiOnlyToggle()->isChecked());
    EXPECT_EQ(screen->versionLabel()->text(), AppVersion::current());
    EXPECT_TRUE(saved.isEmpty());

    // The pickers hold the five qualities and four audio formats in order.
    QStringList qualities;
    for (int index = 0; index < screen->qualityPicker()->count(); ++index) {
        qualities.append(screen->qualityPicker()->itemText(index));
    }
    EXPECT_EQ(qualities, (QStringList{QStringLiteral("Best"), QStringLiteral("1080p"), QStringLiteral("720p"),
                                      QStringLiteral("480p"), QStringLiteral("Audio only")}));
    EXPECT_EQ(screen->qualityPicker()->itemData(4).toString(),
              QStringLiteral("bestaudio[ext=m4a]/bestaudio"));
    EXPECT_EQ(screen->audioFormatPicker()->count(), 4);

    const auto linkTo = [&](const char* name) {
        const QLabel* label = screen->findChild<QLabel*>(QString::fromLatin1(name));
        return label != nullptr ? label->text() : QString();
    };
    EXPECT_TRUE(linkTo("supportLink").contains(SettingsScreen::supportPage().toString()));
    EXPECT_TRUE(linkTo("supportLink").contains(QStringLiteral(">Support<")));
    EXPECT_TRUE(SettingsScreen::privacyPage().toString().endsWith(QStringLiteral("/privacy")));
    EXPECT_TRUE(linkTo("privacyLink").contains(SettingsScreen::privacyPage().toString()));
    EXPECT_TRUE(linkTo("creditsLink").contains(QStringLiteral(">Open-source notices<")));
}

TEST_F(SettingsScreenTest, AudioExtractionShowsTheAudioFormatPickerAndSavesEachTurn) {
    const auto screen = showScreen();
    clickToggle(*screen->extractAudioToggle());
    EXPECT_TRUE(store.preferences().extractAudioByDefault);
    EXPECT_TRUE(screen->audioFormatRow()->isVisible());
    EXPECT_EQ(screen->audioFormatPicker()->currentText(), QStringLiteral("M4A"));
    ASSERT_EQ(saved.size(), 1);
    EXPECT_TRUE(saved.last().extractAudioByDefault);

    clickToggle(*screen->extractAudioToggle());
    EXPECT_FALSE(store.preferences().extractAudioByDefault);
    EXPECT_FALSE(screen->audioFormatRow()->isVisible());
    ASSERT_EQ(saved.size(), 2);
    EXPECT_EQ(saved.last(), Preferences());

    // A format picked while shown stays stored while the picker is hidden.
    clickToggle(*screen->extractAudioToggle());
    screen->audioFormatPicker()->setFocus();
    QTest::keyClick(screen->audioFormatPicker(), Qt::Key_Down);
    EXPECT_EQ(store.preferences().audioFormat, QStringLiteral("mp3"));
    clickToggle(*screen->extractAudioToggle());
    EXPECT_EQ(store.preferences().audioFormat, QStringLiteral("mp3"));
    EXPECT_EQ(saved.size(), 5);
}

TEST_F(SettingsScreenTest, Choosing720pStoresItsSelectorInTheUserDefaultsAtOnce) {
    auto screen =
        std::make_unique<SettingsScreen>(store, std::make_unique<LiveCookieRecords>(library->mainContext()));
    screen->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(screen.get()));
    QComboBox& quality = *screen->qualityPicker();
    quality.setFocus();
    QTest::keyClick(&quality, Qt::Key_Down);
    QTest::keyClick(&quality, Qt::Key_Down);
    EXPECT_EQ(quality.currentText(), QStringLiteral("720p"));
    EXPECT_EQ(store.preferences().defaultFormatID, selector(QualityTier::p720));
    EXPECT_EQ(Preferences::load().defaultFormatID,
              QStringLiteral("bestvideo[height<=720]+bestaudio/best[height<=720]"));
}

TEST_F(SettingsScreenTest, OpeningTheScreenAndEditingToTheSameValueWriteNothing) {
    const QSettings defaults(QStringLiteral("Kestro"), QStringLiteral("Kestro"));
    {
        SettingsScreen screen(store, std::make_unique<LiveCookieRecords>(library->mainContext()));
        screen.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&screen));
        screen.hide();
        screen.show();
        // Typing ", " after "en" leaves the list as it was.
        screen.languagesField()->setFocus();
        screen.languagesField()->end(false);
        QTest::keyClicks(screen.languagesField(), QStringLiteral(", "));
        EXPECT_EQ(screen.languagesField()->text(), QStringLiteral("en, "));
        // Picking the quality that is already chosen changes nothing either.
        Q_EMIT screen.qualityPicker()->activated(0);
    }
    EXPECT_FALSE(defaults.contains(QStringLiteral("Preferences")));
    EXPECT_EQ(store.preferences(), Preferences());
}

TEST_F(SettingsScreenTest, TheLanguagesFieldStoresTheConvertedListAndShowsItNormalised) {
    const auto screen = showScreen();
    QLineEdit& field = *screen->languagesField();
    field.setFocus();
    field.selectAll();
    QTest::keyClicks(&field, QStringLiteral("en , nl ,es"));
    EXPECT_EQ(store.preferences().preferredSubtitleLanguages,
              (QStringList{QStringLiteral("en"), QStringLiteral("nl"), QStringLiteral("es")}));
    // Shown as typed while the user is at it, normalised once done.
    EXPECT_EQ(field.text(), QStringLiteral("en , nl ,es"));
    QTest::keyClick(&field, Qt::Key_Return);
    EXPECT_EQ(field.text(), QStringLiteral("en, nl, es"));
    EXPECT_EQ(saved.last().preferredSubtitleLanguages, store.preferences().preferredSubtitleLanguages);

    field.selectAll();
    QTest::keyClicks(&field, QStringLiteral(",,"));
    EXPECT_TRUE(store.preferences().preferredSubtitleLanguages.isEmpty());
    QTest::keyClick(&field, Qt::Key_Return);
    EXPECT_EQ(field.text(), QString());

    // A long paste stays one edit.
    field.selectAll();
    field.insert(QString(5000, QLatin1Char(',')) + QStringLiteral("de, DE"));
    Q_EMIT field.textEdited(field.text());
    EXPECT_EQ(store.preferences().preferredSubtitleLanguages,
              (QStringList{QStringLiteral("de"), QStringLiteral("DE")}));
}

TEST_F(SettingsScreenTest, TheOutputTemplateIsStoredAsTyped) {
    const auto screen = showScreen();
    QLineEdit& field = *screen->outputTemplateField();
    field.setFocus();
    field.selectAll();
    QTest::keyClicks(&field, QStringLiteral("%(uploader)s/%(title)s.%(ext)s"));
    EXPECT_EQ(store.preferences().outputTemplate, QStringLiteral("%(uploader)s/%(title)s.%(ext)s"));
    field.selectAll();
    QTest::keyClick(&field, Qt::Key_Delete);
    EXPECT_EQ(store.preferences().outputTemplate, QString());
    EXPECT_EQ(saved.last().outputTemplate, QString());
    const QString longTemplate = QString(2000, QLatin1Char('x'));
    field.insert(longTemplate);
    Q_EMIT field.textEdited(field.text());
    EXPECT_EQ(store.preferences().outputTemplate, longTemplate);
}

TEST_F(SettingsScreenTest, TwoScreensOnOneStoreStayInStepAndEachSaves) {
    const auto tab = showScreen();
    const auto window = showScreen({560, 520});
    clickToggle(*window->wifiOnlyToggle());
    EXPECT_FALSE(tab->wifiOnlyToggle()->isChecked());
    EXPECT_EQ(saved.size(), 2);

    window->outputTemplateField()->setFocus();
    window->outputTemplateField()->selectAll();
    QTest::keyClicks(window->outputTemplateField(), QStringLiteral("%(id)s.%(ext)s"));
    EXPECT_EQ(tab->outputTemplateField()->text(), QStringLiteral("%(id)s.%(ext)s"));

    // A screen that is not shown keeps in step but leaves the saving to the other.
    window->hide();
    saved.clear();
    clickToggle(*tab->subtitlesToggle());
    EXPECT_FALSE(window->subtitlesToggle()->isChecked());
    EXPECT_EQ(saved.size(), 1);
}

TEST_F(SettingsScreenTest, CookieRowsFollowTheLibraryAndTheirRemovalLeavesOtherFilesAlone) {
    const auto screen = showScreen();
    const CookieList& list = screen->cookieList();
    EXPECT_TRUE(list.hint()->isVisible());
    EXPECT_TRUE(list.rows().isEmpty());
    EXPECT_EQ(
        list.hint()->findChild<ParagraphView*>()->text(),
        QStringLiteral("Sign in to a site, then save its cookies so Kestro can reuse them. Saved sites will "
                       "appear here."));
    EXPECT_FALSE(test::keepScreenshot(*list.parentWidget(), QStringLiteral("settings-no-sites")).isEmpty());

    const QDateTime now = QDateTime::currentDateTime();
    const QString video = saveCookies(QStringLiteral("video.example"), now.addDays(-3));
    QTemporaryDir elsewhere;
    const QString outside = elsewhere.filePath(QStringLiteral("keep.cookies.txt"));
    QFile keep(outside);
    ASSERT_TRUE(keep.open(QIODevice::WriteOnly));
    keep.close();
    saveRecord(QStringLiteral("outside.example"), QUrl::fromLocalFile(outside), now);
    saveRecord(QStringLiteral("gone.example"),
               QUrl::fromLocalFile(storage.cookiesDirectory().toLocalFile() +
                                   QStringLiteral("/gone.example.cookies.txt")),
               now);

    ASSERT_TRUE(QTest::qWaitFor([&] { return list.rows().size() == 3; }, kPatience));
    EXPECT_FALSE(list.hint()->isVisible());
    EXPECT_EQ(hosts(list), (QStringList{QStringLiteral("gone.example"), QStringLiteral("outside.example"),
                                        QStringLiteral("video.example")}));
    const CookieRow& videoRow = *list.rows().last();
    EXPECT_TRUE(videoRow.hostLabel()->font().bold());
    EXPECT_EQ(videoRow.dateLabel()->text(), QStringLiteral("3 days ago"));

    // A file already gone: the record goes all the same.
    list.rows().first()->trashButton()->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return list.rows().size() == 2; }, kPatience));
    EXPECT_EQ(storedRecords(), 2);

    // A file outside the cookie folder stays; its record goes.
    list.rows().first()->trashButton()->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return list.rows().size() == 1; }, kPatience));
    EXPECT_TRUE(QFileInfo::exists(outside));
    EXPECT_EQ(storedRecords(), 1);

    // The last one: its file and record go, and the hint is back.
    QTest::mouseClick(list.rows().first()->trashButton(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return list.rows().isEmpty(); }, kPatience));
    EXPECT_FALSE(QFileInfo::exists(video));
    EXPECT_EQ(storedRecords(), 0);
    EXPECT_TRUE(list.hint()->isVisible());
    EXPECT_TRUE(saved.isEmpty());
}

TEST_F(SettingsScreenTest, ScreenshotWithTwoSavedSites) {
    const QDateTime now = QDateTime::currentDateTime();
    saveCookies(QStringLiteral("www.youtube.com"), now.addDays(-1));
    saveCookies(QStringLiteral("vimeo.com"), now.addSecs(-2 * 3600));
    const auto screen = showScreen({760, 1100});
    ASSERT_TRUE(QTest::qWaitFor([&] { return screen->cookieList().rows().size() == 2; }, kPatience));
    EXPECT_EQ(hosts(screen->cookieList()),
              (QStringList{QStringLiteral("vimeo.com"), QStringLiteral("www.youtube.com")}));
    EXPECT_EQ(screen->cookieList().rows().last()->dateLabel()->text(), QStringLiteral("yesterday"));
    EXPECT_EQ(screen->cookieList().rows().first()->dateLabel()->text(), QStringLiteral("2 hours ago"));
    clickToggle(*screen->extractAudioToggle());
    QCoreApplication::processEvents();
    EXPECT_FALSE(test::keepScreenshot(*screen, QStringLiteral("settings-two-sites")).isEmpty());

    const auto window = showScreen({560, 520});
    EXPECT_FALSE(test::keepScreenshot(*window, QStringLiteral("settings-window")).isEmpty());
}

// The same screen in the application: the main window's settings tab and
// the settings window, on one store.
class SettingsInApplicationTest : public test::ApplicationFixture {};

TEST_F(SettingsInApplicationTest, TheTabAndTheSettingsWindowShowTheSameSettings) {
    showWindow();
    store().setSelectedTab(Tab::settings);
    auto* tab = qobject_cast<SettingsScreen*>(view().detail());
    ASSERT_NE(tab, nullptr);
    app.showSettingsWindow();
    ASSERT_NE(app.settingsWindow(), nullptr);
    auto* window = app.settingsWindow()->findChild<SettingsScreen*>();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(app.settingsWindow()));
    EXPECT_EQ(app.settingsWindow()->size(), QSize(Application::kSettingsWidth, Application::kSettingsHeight));

    clickToggle(*window->extractAudioToggle());
    EXPECT_TRUE(tab->extractAudioToggle()->isChecked());
    EXPECT_TRUE(tab->audioFormatRow()->isVisible());
    EXPECT_TRUE(Preferences::load().extractAudioByDefault);
    clickToggle(*tab->extractAudioToggle());
    EXPECT_FALSE(window->audioFormatRow()->isVisible());
    EXPECT_FALSE(Preferences::load().extractAudioByDefault);
    QSettings(QStringLiteral("Kestro"), QStringLiteral("Kestro")).remove(QStringLiteral("Preferences"));
}

}  // namespace
