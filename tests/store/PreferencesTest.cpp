#include "store/Preferences.h"

#include <gtest/gtest.h>
#include "store/DownloadsDirectory.h"
#include "tests/support/QtPrinters.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSettings>
#include <QTemporaryDir>
#include <optional>

using namespace kestro;

namespace {

const QString kKey = QStringLiteral("Preferences");

Preferences customized() {
    return Preferences{QStringLiteral("bestaudio"),
                       QStringLiteral("%(id)s.%(ext)s"),
                       false,
                       false,
                       {QStringLiteral("de"), QStringLiteral("fr")},
                       true,
                       QStringLiteral("mp3")};
}

const QByteArray kCustomJson =
    R"({"defaultFormatID":"bestaudio","outputTemplate":"%(id)s.%(ext)s","wifiOnly":false,)"
    R"("writeSubtitles":false,"preferredSubtitleLanguages":["de","fr"],"extractAudioByDefault":true,)"
    R"("audioFormat":"mp3"})";

// The user defaults, as an INI file in a temporary folder.
class PreferencesTest : public ::testing::Test {
protected:
    QTemporaryDir folder;
    QString file = folder.filePath(QStringLiteral("Kestro.conf"));

    std::unique_ptr<QSettings> settings() const {
        return std::make_unique<QSettings>(file, QSettings::IniFormat);
    }

    void store(const QVariant& value) const {
        auto writer = settings();
        writer->setValue(kKey, value);
    }
};

}  // namespace

namespace kestro {
inline void PrintTo(const Preferences& preferences, std::ostream* out) {
    *out << preferences.toJson().toStdString();
}
}  // namespace kestro

TEST(Preferences, DefaultsAreTheFirstRunsSettings) {
    const Preferences defaults;
    EXPECT_EQ(defaults.defaultFormatID, QStringLiteral("best"));
    EXPECT_EQ(defaults.outputTemplate, QStringLiteral("%(title)s [%(id)s].%(ext)s"));
    EXPECT_TRUE(defaults.wifiOnly);
    EXPECT_TRUE(defaults.writeSubtitles);
    EXPECT_EQ(defaults.preferredSubtitleLanguages, QStringList{QStringLiteral("en")});
    EXPECT_FALSE(defaults.extractAudioByDefault);
    EXPECT_EQ(defaults.audioFormat, QStringLiteral("m4a"));
}

TEST_F(PreferencesTest, LoadsOnlyACompleteEntryElseTheDefaults) {
    auto without = [](const char* key) {
        QJsonObject object = QJsonDocument::fromJson(kCustomJson).object();
        object.remove(QString::fromUtf8(key));
        return object;
    };
    auto with = [&](const char* key, const QJsonValue& value) {
        QJsonObject object = without(key);
        object.insert(QString::fromUtf8(key), value);
        return QJsonDocument(object).toJson();
    };
    const struct {
        const char* name;
        std::optional<QVariant> stored;
        Preferences loaded;
    } cases[] = {
        {"no entry", std::nullopt, Preferences{}},
        {"complete", kCustomJson, customized()},
        {"extra key", with("theme", QStringLiteral("dark")), customized()},
        {"text instead of raw data", QString::fromUtf8(kCustomJson), Preferences{}},
        {"malformed", QByteArray(R"({"defaultFormatID":"bestaudio",)"), Preferences{}},
        {"not an object", QByteArray(R"(["best"])"), Preferences{}},
        {"lacks audioFormat", QJsonDocument(without("audioFormat")).toJson(), Preferences{}},
        {"wifiOnly as text", with("wifiOnly", QStringLiteral("true")), Preferences{}},
        {"languages null", with("preferredSubtitleLanguages", QJsonValue::Null), Preferences{}},
        {"a language not text", with("preferredSubtitleLanguages", QJsonArray{QStringLiteral("en"), 3}),
         Preferences{}},
        {"format as number", with("defaultFormatID", 22), Preferences{}},
    };
    for (const auto& [name, stored, loaded] : cases) {
        settings()->remove(kKey);
        if (stored) {
            store(*stored);
        }
        EXPECT_EQ(Preferences::load(*settings()), loaded) << name;
        // Reading never rewrites the entry.
        EXPECT_EQ(settings()->value(kKey), stored.value_or(QVariant())) << name;
    }
}

TEST_F(PreferencesTest, SavingDropsUnknownKeys) {
    QJsonObject extra = QJsonDocument::fromJson(kCustomJson).object();
    extra.insert(QStringLiteral("theme"), QStringLiteral("dark"));
    store(QJsonDocument(extra).toJson());

    Preferences::load(*settings()).save(*settings());

    const QVariant saved = settings()->value(kKey);
    ASSERT_EQ(saved.typeId(), QMetaType::QByteArray);
    const QJsonDocument document = QJsonDocument::fromJson(saved.toByteArray());
    EXPECT_EQ(document, QJsonDocument::fromJson(kCustomJson));
    EXPECT_EQ(saved.toByteArray(), document.toJson(QJsonDocument::Compact));
}

TEST_F(PreferencesTest, SavedValuesLoadBackEqual) {
    Preferences empty;
    empty.outputTemplate.clear();
    empty.preferredSubtitleLanguages.clear();
    for (const Preferences& value : {Preferences{}, customized(), empty}) {
        value.save(*settings());  // written to the file when the QSettings goes
        EXPECT_EQ(Preferences::load(*settings()), value);
    }
}

TEST(Preferences, LanguagesCompareInOrder) {
    Preferences reordered = customized();
    reordered.preferredSubtitleLanguages = {QStringLiteral("fr"), QStringLiteral("de")};
    EXPECT_NE(reordered, customized());
    EXPECT_EQ(customized(), customized());
}

TEST(DownloadsDirectory, IsTheSameFolderWhetherItExistedWasCreatedOrIsBlocked) {
    QTemporaryDir documents;
    const QString downloads = documents.filePath(QStringLiteral("Documents/Downloads"));
    const QUrl expected = QUrl::fromLocalFile(downloads);

    // Created with the missing Documents folder.
    EXPECT_EQ(downloadsDirectory(documents.filePath(QStringLiteral("Documents"))), expected);
    EXPECT_TRUE(QFileInfo(downloads).isDir());
    // Already there.
    EXPECT_EQ(downloadsDirectory(documents.filePath(QStringLiteral("Documents"))), expected);

    // A file in the way: the same URL, and the file stays.
    QDir(downloads).removeRecursively();
    QFile blocker(downloads);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    EXPECT_EQ(downloadsDirectory(documents.filePath(QStringLiteral("Documents"))), expected);
    EXPECT_TRUE(QFileInfo(downloads).isFile());
}
