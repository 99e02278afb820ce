#include "ui/screens/settings/SettingsScreen.h"

#include "store/LiveCookieRecords.h"
#include "store/QualityTier.h"
#include "store/Store.h"
#include "ui/common/ProductSite.h"
#include "ui/design/Background.h"
#include "ui/design/Fonts.h"
#include "ui/design/Palette.h"
#include "ui/design/ScrollingColumn.h"
#include "ui/design/Spacing.h"
#include "ui/design/TypeScale.h"
#include "ui/screens/settings/AppVersion.h"
#include "ui/screens/settings/CookieList.h"
#include "ui/screens/settings/SettingsRow.h"
#include "ui/screens/settings/SettingsSection.h"
#include "ui/screens/settings/SubtitleLanguages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QVBoxLayout>

namespace kestro {

namespace {

QComboBox* picker(const QList<SettingsScreen::Choice>& choices, const QString& name) {
    auto* box = new QComboBox;
    box->setObjectName(name);
    box->setFont(SettingsRow::textFont());
    box->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    for (const SettingsScreen::Choice& choice : choices) {
        box->addItem(choice.label, choice.value);
    }
    return box;
}

QCheckBox* toggle(const QString& title, const QString& name) {
    auto* box = new QCheckBox(title);
    box->setObjectName(name);
    box->setFont(SettingsRow::textFont());
    return box;
}

QLineEdit* textField(const QString& title, const QFont& font, const QString& name) {
    auto* field = new QLineEdit;
    field->setObjectName(name);
    field->setFont(font);
    field->setPlaceholderText(title);
    field->setAccessibleName(title);
    field->setMinimumWidth(160);
    field->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return field;
}

// Selects the entry that stores `value`; none for a value no entry stores.
void select(QComboBox& box, const QString& value) {
    const int index = box.findData(value);
    if (box.currentIndex() != index) {
        box.setCurrentIndex(index);
    }
}

void check(QCheckBox& box, bool checked) {
    if (box.isChecked() != checked) {
        box.setChecked(checked);
    }
}

void showText(QLineEdit& field, const QString& text) {
    if (field.text() != text) {
        field.setText(text);
    }
}

QLabel* link(const QString& title, const QUrl& address, const QString& name) {
    auto* label = new QLabel;
    label->setObjectName(name);
    label->setFont(SettingsRow::textFont());
    label->setTextFormat(Qt::RichText);
    label->setText(QStringLiteral("<a href=\"%1\">%2</a>")
                       .arg(address.toString(QUrl::FullyEncoded).toHtmlEscaped(), title.toHtmlEscaped()));
    label->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    label->setOpenExternalLinks(true);
    label->setToolTip(address.toString());
    return label;
}

}  // namespace

SettingsScreen::SettingsScreen(Store& store, std::unique_ptr<LiveCookieRecords> cookieRecords,
                               QWidget* parent)
    : SettingsScreen(
          store, std::move(cookieRecords), [](const Preferences& preferences) { preferences.save(); },
          parent) {
}

SettingsScreen::SettingsScreen(Store& store, std::unique_ptr<LiveCookieRecords> cookieRecords,
                               PreferencesSaver save, QWidget* parent)
    : QWidget(parent), store_(store), save_(std::move(save)) {
    fillWithCanvas(*this);

    auto* column = new QWidget;
    column->setObjectName(QStringLiteral("settingsColumn"));
    column->setMaximumWidth(kColumnMaximumWidth);
    fillWithCanvas(*column);
    auto* form = new QVBoxLayout(column);
    form->setContentsMargins(Spacing::sides(Spacing::s20, Spacing::s8));
    form->setSpacing(Spacing::s20);
    // Room above the first header and below the last card, inside the padding.
    form->addSpacing(Spacing::s12);
    form->addWidget(makeQualitySection());
    form->addWidget(makeSubtitlesSection());
    form->addWidget(makeOutputTemplateSection());
    form->addWidget(makeNetworkSection());
    form->addWidget(makeCookieSection(std::move(cookieRecords)));
    form->addWidget(makeFactsSection());
    form->addWidget(makeLinksSection());
    form->addSpacing(Spacing::s12);
    form->addStretch(1);

    scroll_ = placeScrollingColumn(*this, column);

    connect(&store_, &Store::preferencesChanged, this, &SettingsScreen::preferencesChanged);
    showPreferences();
}

SettingsScreen::~SettingsScreen() {
    // A focused field loses its focus while the widgets below go, and would
    // report the end of its editing to a screen that is no more.
    disconnect(languages_, nullptr, this, nullptr);
}

const QList<SettingsScreen::Choice>& SettingsScreen::qualityChoices() {
    static const QList<Choice> choices{
        {QStringLiteral("Best"), QStringLiteral("best")},
        {QStringLiteral("1080p"), qualityTierFormatSelector(QualityTier::p1080)},
        {QStringLiteral("720p"), qualityTierFormatSelector(QualityTier::p720)},
        {QStringLiteral("480p"), qualityTierFormatSelector(QualityTier::p480)},
        {QStringLiteral("Audio only"), qualityTierFormatSelector(QualityTier::audio)},
    };
    return choices;
}

const QList<SettingsScreen::Choice>& SettingsScreen::audioFormatChoices() {
    static const QList<Choice> choices{
        {QStringLiteral("M4A"), QStringLiteral("m4a")},
        {QStringLiteral("MP3"), QStringLiteral("mp3")},
        {QStringLiteral("Opus"), QStringLiteral("opus")},
        {QStringLiteral("FLAC"), QStringLiteral("flac")},
    };
    return choices;
}

QUrl SettingsScreen::supportPage() {
    return ProductSite::page(QStringLiteral("/support"));
}

QUrl SettingsScreen::privacyPage() {
    return ProductSite::page(QStringLiteral("/privacy"));
}

QUrl SettingsScreen::creditsPage() {
    return ProductSite::page(QStringLiteral("/credits"));
}

QWidget* SettingsScreen::makeQualitySection() {
    qualitySection_ = new SettingsSection(QStringLiteral("Default quality"));
    quality_ = picker(qualityChoices(), QStringLiteral("qualityPicker"));
    connect(quality_, &QComboBox::activated, this, [this](int index) {
        const QString value = quality_->itemData(index).toString();
        edit([&](Preferences& preferences) { preferences.defaultFormatID = value; });
    });
    qualitySection_->addRow(new SettingsRow(QStringLiteral("Quality"), quality_));

    extractAudio_ = toggle(QStringLiteral("Extract audio by default"), QStringLiteral("extractAudioToggle"));
    connect(extractAudio_, &QCheckBox::clicked, this, [this](bool checked) {
        edit([&](Preferences& preferences) { preferences.extractAudioByDefault = checked; });
    });
    qualitySection_->addRow(new SettingsRow(extractAudio_));

    audioFormat_ = picker(audioFormatChoices(), QStringLiteral("audioFormatPicker"));
    connect(audioFormat_, &QComboBox::activated, this, [this](int index) {
        const QString value = audioFormat_->itemData(index).toString();
        edit([&](Preferences& preferences) { preferences.audioFormat = value; });
    });
    audioFormatRow_ = new SettingsRow(QStringLiteral("Audio format"), audioFormat_);
    audioFormatRow_->setObjectName(QStringLiteral("audioFormatRow"));
    qualitySection_->addRow(audioFormatRow_);
    return qualitySection_;
}

QWidget* SettingsScreen::makeSubtitlesSection() {
    auto* section = new SettingsSection(QStringLiteral("Subtitles"));
    subtitles_ = toggle(QStringLiteral("Download subtitles"), QStringLiteral("subtitlesToggle"));
    connect(subtitles_, &QCheckBox::clicked, this, [this](bool checked) {
        edit([&](Preferences& preferences) { preferences.writeSubtitles = checked; });
    });
    section->addRow(new SettingsRow(subtitles_));

    const QString title = QStringLiteral("Languages (en, nl, es)");
    languages_ = textField(title, SettingsRow::textFont(), QStringLiteral("languagesField"));
    connect(languages_, &QLineEdit::textEdited, this, [this](const QString& text) {
        const QStringList languages = SubtitleLanguages::parse(text);
        edit([&](Preferences& preferences) { preferences.preferredSubtitleLanguages = languages; });
    });
    // Once the user is done with the field it shows what was stored.
    connect(languages_, &QLineEdit::editingFinished, this, &SettingsScreen::showLanguagesNormalised);
    section->addRow(new SettingsRow(title, languages_));
    return section;
}

QWidget* SettingsScreen::makeOutputTemplateSection() {
    auto* section = new SettingsSection(QStringLiteral("Output template"));
    const QString title = QStringLiteral("%(title)s [%(id)s].%(ext)s");
    outputTemplate_ =
        textField(title, Fonts::monospaced(TypeScale::body), QStringLiteral("outputTemplateField"));
    connect(outputTemplate_, &QLineEdit::textEdited, this, [this](const QString& text) {
        edit([&](Preferences& preferences) { preferences.outputTemplate = text; });
    });
    section->addRow(new SettingsRow(title, outputTemplate_));
    return section;
}

QWidget* SettingsScreen::makeNetworkSection() {
    auto* section = new SettingsSection(QStringLiteral("Network"));
    wifiOnly_ = toggle(QStringLiteral("Wi-Fi only"), QStringLiteral("wifiOnlyToggle"));
    connect(wifiOnly_, &QCheckBox::clicked, this, [this](bool checked) {
        edit([&](Preferences& preferences) { preferences.wifiOnly = checked; });
    });
    section->addRow(new SettingsRow(wifiOnly_));
    return section;
}

QWidget* SettingsScreen::makeCookieSection(std::unique_ptr<LiveCookieRecords> records) {
    auto* section = new SettingsSection(QStringLiteral("Logged-in sites"));
    cookies_ = new CookieList(std::move(records), store_.storage());
    cookies_->setObjectName(QStringLiteral("cookieList"));
    section->addRow(cookies_);
    return section;
}

QWidget* SettingsScreen::makeFactsSection() {
    auto* section = new SettingsSection(QStringLiteral("Kestro"));
    const auto addFact = [&](const QString& label, const QString& value) {
        QLabel* text = SettingsRow::plainLabel(value, Palette::inkSecondary());
        text->setTextInteractionFlags(Qt::TextSelectableByMouse);
        section->addRow(new SettingsRow(label, text));
        return text;
    };
    version_ = addFact(QStringLiteral("Version"), AppVersion::current());
    version_->setObjectName(QStringLiteral("version"));
    addFact(QStringLiteral("Engine"), QStringLiteral("Embedded · on-device"));
    addFact(QStringLiteral("Audio / video"), QStringLiteral("Bundled toolkit"));
    addFact(QStringLiteral("Storage"), QStringLiteral("User Downloads folder"));
    return section;
}

QWidget* SettingsScreen::makeLinksSection() {
    auto* section = new SettingsSection(QString());
    section->setObjectName(QStringLiteral("links"));
    section->addRow(
        new SettingsRow(link(QStringLiteral("Support"), supportPage(), QStringLiteral("supportLink"))));
    section->addRow(new SettingsRow(
        link(QStringLiteral("Privacy policy"), privacyPage(), QStringLiteral("privacyLink"))));
    section->addRow(new SettingsRow(
        link(QStringLiteral("Open-source notices"), creditsPage(), QStringLiteral("creditsLink"))));
    return section;
}

void SettingsScreen::edit(const std::function<void(Preferences&)>& change) {
    Preferences preferences = store_.preferences();
    change(preferences);
    store_.setPreferences(preferences);
}

void SettingsScreen::preferencesChanged() {
    showPreferences();
    if (isVisible() && save_) {
        save_(store_.preferences());
    }
}

void SettingsScreen::showPreferences() {
    const Preferences& preferences = store_.preferences();
    select(*quality_, preferences.defaultFormatID);
    check(*extractAudio_, preferences.extractAudioByDefault);
    select(*audioFormat_, preferences.audioFormat);
    qualitySection_->setRowShown(audioFormatRow_, preferences.extractAudioByDefault);
    check(*subtitles_, preferences.writeSubtitles);
    // While the user types, the field keeps the text that gave the stored
    // list ("en, " while a next code is on its way).
    const bool typedHere = languages_->hasFocus() && SubtitleLanguages::parse(languages_->text()) ==
                                                         preferences.preferredSubtitleLanguages;
    if (!typedHere) {
        showText(*languages_, SubtitleLanguages::text(preferences.preferredSubtitleLanguages));
    }
    showText(*outputTemplate_, preferences.outputTemplate);
    check(*wifiOnly_, preferences.wifiOnly);
}

void SettingsScreen::showLanguagesNormalised() {
    showText(*languages_, SubtitleLanguages::text(store_.preferences().preferredSubtitleLanguages));
}

}  // namespace kestro
