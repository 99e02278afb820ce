#pragma once

#include "store/Preferences.h"
#include "ui/screens/settings/SettingsRow.h"

#include <QUrl>
#include <QWidget>
#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QScrollArea;

namespace kestro {

class CookieList;
class LiveCookieRecords;
class SettingsSection;
class Store;

// The settings: a grouped form that edits the store's preferences, the
// saved sites' cookie records, and the application's facts and web links.
// The same screen is the main window's settings tab and the settings
// window's content.
//
// Every control shows the store's preferences and writes a changed value
// back into the store at once; there is no save button. The screen saves
// each new value of the store's preferences while it is shown (a value
// that stays equal is no change, and showing the screen saves nothing), and
// shows it in its controls, so two screens on one store stay in step.
class SettingsScreen : public QWidget {
    Q_OBJECT

public:
    // Writes the preferences where they are kept.
    using PreferencesSaver = std::function<void(const Preferences&)>;

    static constexpr int kColumnMaximumWidth = 720;

    // `cookieRecords` is the window's live view of the saved sites' cookie
    // records (null when the library could not be opened). Saves to the
    // user defaults.
    SettingsScreen(Store& store, std::unique_ptr<LiveCookieRecords> cookieRecords, QWidget* parent = nullptr);
    // Saves with `save` instead (tests).
    SettingsScreen(Store& store, std::unique_ptr<LiveCookieRecords> cookieRecords, PreferencesSaver save,
                   QWidget* parent = nullptr);
    ~SettingsScreen() override;

    // The pickers' entries: label and stored value.
    struct Choice {
        QString label;
        QString value;
    };
    static const QList<Choice>& qualityChoices();
    static const QList<Choice>& audioFormatChoices();

    // The addresses of the three links.
    static QUrl supportPage();
    static QUrl privacyPage();
    static QUrl creditsPage();

    QComboBox* qualityPicker() const { return quality_; }
    QCheckBox* extractAudioToggle() const { return extractAudio_; }
    QComboBox* audioFormatPicker() const { return audioFormat_; }
    // The audio-format picker's row; hidden while audio extraction is off.
    QWidget* audioFormatRow() const { return audioFormatRow_; }
    QCheckBox* subtitlesToggle() const { return subtitles_; }
    QLineEdit* languagesField() const { return languages_; }
    QLineEdit* outputTemplateField() const { return outputTemplate_; }
    QCheckBox* wifiOnlyToggle() const { return wifiOnly_; }
    CookieList& cookieList() const { return *cookies_; }
    QLabel* versionLabel() const { return version_; }

private:
    QWidget* makeQualitySection();
    QWidget* makeSubtitlesSection();
    QWidget* makeOutputTemplateSection();
    QWidget* makeNetworkSection();
    QWidget* makeCookieSection(std::unique_ptr<LiveCookieRecords> records);
    QWidget* makeFactsSection();
    QWidget* makeLinksSection();

    // Writes a changed copy of the store's preferences back into the store.
    void edit(const std::function<void(Preferences&)>& change);
    void preferencesChanged();
    void showPreferences();
    void showLanguagesNormalised();

    Store& store_;
    PreferencesSaver save_;

    QScrollArea* scroll_ = nullptr;
    QComboBox* quality_ = nullptr;
    QCheckBox* extractAudio_ = nullptr;
    QComboBox* audioFormat_ = nullptr;
    SettingsRow* audioFormatRow_ = nullptr;
    SettingsSection* qualitySection_ = nullptr;
    QCheckBox* subtitles_ = nullptr;
    QLineEdit* languages_ = nullptr;
    QLineEdit* outputTemplate_ = nullptr;
    QCheckBox* wifiOnly_ = nullptr;
    CookieList* cookies_ = nullptr;
    QLabel* version_ = nullptr;
};

}  // namespace kestro
