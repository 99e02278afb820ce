#include "ui/screens/home/HomeScreen.h"

#include "platform/core/RunIfAlive.h"
#include "platform/desktop/Clipboard.h"
#include "store/LibraryItem.h"
#include "store/LinkRule.h"
#include "store/LiveLibraryItems.h"
#include "store/Store.h"
#include "ui/common/SuspendAwareTimer.h"
#include "ui/design/Background.h"
#include "ui/design/CapsuleButton.h"
#include "ui/design/Easing.h"
#include "ui/design/Eyebrow.h"
#include "ui/design/Fonts.h"
#include "ui/design/HairlineDivider.h"
#include "ui/design/LineIconButton.h"
#include "ui/design/Palette.h"
#include "ui/design/ParagraphView.h"
#include "ui/design/QuilloButton.h"
#include "ui/design/RoundedCard.h"
#include "ui/design/ScrollingColumn.h"
#include "ui/design/SectionHeader.h"
#include "ui/design/ShadowUnderlay.h"
#include "ui/design/Spacing.h"
#include "ui/design/TypeScale.h"
#include "ui/icons/IconPaths.h"
#include "ui/icons/LineIcon.h"
#include "ui/icons/LineIconView.h"
#include "ui/screens/home/CopiedLinkPill.h"
#include "ui/screens/home/RecentTile.h"
#include "ui/screens/home/SaveButton.h"
#include "ui/screens/home/WorkingVerbLabel.h"
#include "ui/screens/home/WorkingVerbs.h"

#include <QGraphicsOpacityEffect>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLineEdit>
#include <QScrollArea>
#include <QShowEvent>
#include <QSpacerItem>
#include <QVBoxLayout>
#include <algorithm>

namespace kestro {

namespace {

constexpr int kRecentColumns = 3;
constexpr int kPillTopPadding = Spacing::s12;

// The home screen's own values, off the spacing and type scales: its hero
// and link are set larger and further apart than anything on the other
// screens.
constexpr int kColumnSpacing = 36;
constexpr int kLinkRowPadding = 22;
constexpr qreal kHeroTitleSize = 64;
constexpr qreal kLeadSize = 18;
constexpr qreal kStepNumberSize = 30;

struct HowItWorksStep {
    const char16_t* number;
    const char16_t* title;
    const char16_t* text;
};

constexpr HowItWorksStep kHowItWorks[] = {
    {u"01", u"Paste a URL",
     u"From any video or audio page. The address bar in your browser is all you need."},
    {u"02", u"Pick a quality", u"Pick the resolution, format, or extract just the audio."},
    {u"03", u"Saved on this computer",
     u"Files land in your Downloads folder. Play, share, or move them anywhere."},
};

QVBoxLayout* stack(QWidget* owner, int spacing, const QMargins& margins = {}) {
    auto* layout = new QVBoxLayout(owner);
    layout->setSpacing(spacing);
    layout->setContentsMargins(margins);
    return layout;
}

QHBoxLayout* row(int spacing, const QMargins& margins) {
    auto* layout = new QHBoxLayout;
    layout->setSpacing(spacing);
    layout->setContentsMargins(margins);
    return layout;
}

CapsuleButton::Look chipLook(bool selected) {
    if (selected) {
        return {Palette::accent(), Qt::white, std::nullopt};
    }
    return {Palette::surfaceSunken(), Palette::ink(), Palette::hairline()};
}

LineIcon strokedIcon(const QPainterPath& path) {
    return LineIcon(path, 1.6, false);
}

// "Paste & save" and "Paste many": secondary buttons that lead with a glyph.
QuilloButton* pasteButton(const QPainterPath& icon, const QString& text) {
    return new QuilloButton(QuilloButton::Kind::secondary,
                            QuilloButtonLabel().addIcon(strokedIcon(icon), QSizeF(13, 13)).addText(text));
}

}  // namespace

HomeScreen::HomeScreen(Store& store, std::unique_ptr<LiveLibraryItems> recents, QWidget* parent)
    : QWidget(parent), store_(store), recents_(std::move(recents)), pasteWatcher_(this) {
    fillWithCanvas(*this);

    auto* column = new QWidget;
    column->setObjectName(QStringLiteral("homeColumn"));
    column->setMaximumWidth(kColumnMaximumWidth);
    fillWithCanvas(*column);
    QVBoxLayout* content = stack(column, kColumnSpacing, Spacing::all(Spacing::s40));
    content->addWidget(makeHero());
    content->addWidget(makeLinkCard());
    content->addWidget(makeRecentSection());
    content->addWidget(makeHowItWorksSection());
    auto* bottom = new QWidget;
    bottom->setFixedHeight(Spacing::s24);
    content->addWidget(bottom);
    content->addStretch(1);

    scroll_ = placeScrollingColumn(*this, column);

    verbTimer_.setTimerType(Qt::PreciseTimer);
    verbTimer_.setInterval(WorkingVerbs::kIntervalMs);
    connect(&verbTimer_, &QTimer::timeout, this, &HomeScreen::rotateWorkingVerb);

    pillMotion_.setEasingCurve(Easing::spring());
    pillMotion_.setDuration(Easing::kSpringMs);
    connect(&pillMotion_, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& value) { movePill(value.toReal()); });
    connect(&pillMotion_, &QVariantAnimation::finished, this, &HomeScreen::placePill);
    connect(&pasteWatcher_, &CopiedLinkWatcher::candidateChanged, this, &HomeScreen::candidateChanged);

    connect(&store_, &Store::startedBannerChanged, this, &HomeScreen::handleStartedBanner);
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, &HomeScreen::applicationStateChanged);

    if (recents_ != nullptr) {
        // Any change of the items lays the grid out again; it holds six tiles at most.
        connect(recents_.get(), &LiveLibraryItems::rowsChanged, this, &HomeScreen::showRecents);
        connect(recents_.get(), &LiveLibraryItems::recordsChanged, this, &HomeScreen::showRecents);
    }

    seenStartedBanner_ = store_.startedBanner();
    showChips();
    showSaveButtonState();
    showRecents();
}

HomeScreen::~HomeScreen() = default;

QWidget* HomeScreen::makeHero() {
    auto* hero = new QWidget;
    QVBoxLayout* layout = stack(hero, Spacing::s16);
    layout->addWidget(new Eyebrow(QStringLiteral("Video downloader · 1,800+ sites"), Palette::inkMuted()), 0,
                      Qt::AlignLeading);
    auto* title = new ParagraphView(QStringLiteral("Save any video.\nFrom any site."),
                                    Fonts::system(kHeroTitleSize, QFont::Bold), Palette::ink());
    title->setObjectName(QStringLiteral("heroTitle"));
    title->setLineSpacing(-4);
    layout->addWidget(title);
    auto* subtitle = new ParagraphView(QStringLiteral("Drop a link or paste one below. Pick a quality. Save "
                                                      "it forever, right next to your other files."),
                                       Fonts::system(kLeadSize), Palette::inkSecondary());
    subtitle->setLineSpacing(3);
    subtitle->setMaximumWidth(720);
    layout->addWidget(subtitle, 0, Qt::AlignLeading);
    return hero;
}

QWidget* HomeScreen::makeLinkCard() {
    auto* card = new RoundedCard(22);
    card->setObjectName(QStringLiteral("linkCard"));
    QVBoxLayout* layout = stack(card, 0);
    layout->addLayout(makeLinkRow());
    layout->addWidget(new HairlineDivider);
    layout->addLayout(makeTierRow());
    layout->addLayout(makeActionRow());
    return card;
}

QHBoxLayout* HomeScreen::makeLinkRow() {
    linkField_ = makeLinkField();
    clearButton_ =
        new LineIconButton(strokedIcon(IconPaths::close()), QSize(14, 14), Palette::neutral(), QSize(14, 14));
    clearButton_->setObjectName(QStringLiteral("clearButton"));
    clearButton_->setAccessibleName(QStringLiteral("Clear"));
    clearButton_->setVisible(false);
    connect(clearButton_, &QAbstractButton::clicked, this, [this] { setUrlText(QString()); });

    QHBoxLayout* linkRow = row(Spacing::s14, Spacing::all(kLinkRowPadding));
    linkRow->addWidget(new LineIconView(strokedIcon(IconPaths::link()), QSize(18, 18), Palette::inkMuted()));
    linkRow->addWidget(linkField_, 1);
    linkRow->addWidget(clearButton_);
    return linkRow;
}

QLineEdit* HomeScreen::makeLinkField() {
    auto* field = new QLineEdit;
    field->setObjectName(QStringLiteral("linkField"));
    field->setFrame(false);
    field->setFont(Fonts::system(kLeadSize));
    field->setPlaceholderText(QStringLiteral("https://"));
    field->setAttribute(Qt::WA_MacShowFocusRect, false);
    QPalette fieldColors = field->palette();
    fieldColors.setColor(QPalette::Base, Qt::transparent);
    fieldColors.setColor(QPalette::Text, Palette::ink());
    field->setPalette(fieldColors);
    connect(field, &QLineEdit::returnPressed, this, &HomeScreen::submitLink);
    connect(field, &QLineEdit::textChanged, this, [this] {
        if (urlText().isEmpty()) {
            keepFocusFrom(*clearButton_);
        }
        clearButton_->setVisible(!urlText().isEmpty());
        showSaveButtonState();
        Q_EMIT urlTextChanged();
    });
    return field;
}

QHBoxLayout* HomeScreen::makeTierRow() {
    QHBoxLayout* tierRow = row(Spacing::s8, QMargins(Spacing::s16, Spacing::s14, Spacing::s16, 0));
    for (const QualityTier tier : kAllQualityTiers) {
        auto* chip =
            new CapsuleButton(qualityTierLabel(tier), Fonts::system(TypeScale::body, QFont::DemiBold),
                              Spacing::s14, Spacing::capsuleVertical, chipLook(false));
        chip->setObjectName(QStringLiteral("tierChip"));
        connect(chip, &QAbstractButton::clicked, this, [this, tier] { setSelectedTier(tier); });
        chips_.append(chip);
        tierRow->addWidget(chip);
    }
    tierRow->addStretch(1);
    return tierRow;
}

QHBoxLayout* HomeScreen::makeActionRow() {
    QuilloButton* pasteAndSaveButton = pasteButton(IconPaths::clipboard(), QStringLiteral("Paste & save"));
    pasteAndSaveButton->setObjectName(QStringLiteral("pasteAndSaveButton"));
    pasteAndSaveButton->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_V));
    connect(pasteAndSaveButton, &QAbstractButton::clicked, this, &HomeScreen::pasteAndSave);

    QuilloButton* pasteManyButton = pasteButton(IconPaths::link(), QStringLiteral("Paste many"));
    pasteManyButton->setObjectName(QStringLiteral("pasteManyButton"));
    connect(pasteManyButton, &QAbstractButton::clicked, this, [this] { store_.setShowBatchPaste(true); });

    verb_ = new WorkingVerbLabel;
    verb_->setObjectName(QStringLiteral("workingVerb"));
    verb_->setVisible(false);

    saveButton_ = new SaveButton;
    saveButton_->setObjectName(QStringLiteral("saveButton"));
    // Return reaches Save unless Save is disabled; the field's own Return
    // then submits instead.
    saveButton_->setShortcut(QKeySequence(Qt::Key_Return));
    connect(saveButton_, &QAbstractButton::clicked, this, &HomeScreen::submitLink);

    QHBoxLayout* actionRow = row(Spacing::s10, Spacing::all(Spacing::s16));
    actionRow->addWidget(pasteAndSaveButton);
    actionRow->addWidget(pasteManyButton);
    actionRow->addStretch(1);
    actionRow->addWidget(verb_);
    actionRow->addWidget(saveButton_);
    return actionRow;
}

QWidget* HomeScreen::makeRecentSection() {
    recentSection_ = new QWidget;
    recentSection_->setObjectName(QStringLiteral("recentSection"));
    QVBoxLayout* layout = stack(recentSection_, Spacing::s16);
    layout->addWidget(new SectionHeader(QStringLiteral("Recent")));
    recentGrid_ = new QGridLayout;
    recentGrid_->setContentsMargins(0, 0, 0, 0);
    recentGrid_->setHorizontalSpacing(Spacing::s16);
    recentGrid_->setVerticalSpacing(Spacing::s16);
    for (int column = 0; column < kRecentColumns; ++column) {
        recentGrid_->setColumnStretch(column, 1);
        recentGrid_->setColumnMinimumWidth(column, 10);
    }
    layout->addLayout(recentGrid_);
    return recentSection_;
}

QWidget* HomeScreen::makeHowItWorksSection() {
    howItWorksSection_ = new QWidget;
    howItWorksSection_->setObjectName(QStringLiteral("howItWorksSection"));
    QVBoxLayout* layout = stack(howItWorksSection_, Spacing::s16);
    layout->addWidget(new SectionHeader(QStringLiteral("How it works")));
    QHBoxLayout* cards = row(Spacing::s16, QMargins());
    for (const HowItWorksStep& step : kHowItWorks) {
        auto* card = new RoundedCard(14);
        card->setObjectName(QStringLiteral("howItWorksCard"));
        QSizePolicy policy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        policy.setHeightForWidth(true);
        card->setSizePolicy(policy);
        QVBoxLayout* text = stack(card, Spacing::s10, Spacing::all(Spacing::s18));
        // Most desktop sans-serifs draw their digits at one width already.
        text->addWidget(new ParagraphView(QString::fromUtf16(step.number),
                                          Fonts::system(kStepNumberSize, QFont::DemiBold),
                                          Palette::accent()));
        text->addWidget(new ParagraphView(QString::fromUtf16(step.title),
                                          Fonts::system(TypeScale::headline, QFont::DemiBold),
                                          Palette::ink()));
        auto* body = new ParagraphView(QString::fromUtf16(step.text), Fonts::system(TypeScale::body),
                                       Palette::inkSecondary());
        body->setLineSpacing(2);
        text->addWidget(body);
        cards->addWidget(card, 1, Qt::AlignTop);
    }
    layout->addLayout(cards);
    return howItWorksSection_;
}

QString HomeScreen::urlText() const {
    return linkField_->text();
}

void HomeScreen::setUrlText(const QString& text) {
    if (linkField_->text() != text) {
        linkField_->setText(text);
    }
}

void HomeScreen::setSelectedTier(QualityTier tier) {
    if (selectedTier_ == tier) {
        return;
    }
    selectedTier_ = tier;
    showChips();
    Q_EMIT selectedTierChanged();
}

void HomeScreen::setWorking(bool working) {
    if (working_ == working) {
        return;
    }
    working_ = working;
    // The verb's clock starts afresh with each change; the verb itself goes on.
    verbTimer_.stop();
    if (working_) {
        verbTimer_.start();
    }
    verb_->setVisible(working_);
    showSaveButtonState();
    Q_EMIT workingChanged();
}

void HomeScreen::rotateWorkingVerb() {
    if (!working_) {
        verbTimer_.stop();
        return;
    }
    setWorkingVerbIndex(WorkingVerbs::next(workingVerbIndex_));
}

void HomeScreen::setWorkingVerbIndex(int index) {
    if (workingVerbIndex_ == index) {
        return;
    }
    workingVerbIndex_ = index;
    verb_->setIndex(index, true);
    Q_EMIT workingVerbIndexChanged();
}

void HomeScreen::setStartedConfirm(bool confirm) {
    if (startedConfirm_ == confirm) {
        return;
    }
    startedConfirm_ = confirm;
    if (confirm) {
        showSaveButtonState(kConfirmInMs, Easing::easeOut());
    } else {
        showSaveButtonState(kConfirmOutMs, Easing::easeIn());
    }
    Q_EMIT startedConfirmChanged();
}

void HomeScreen::showSaveButtonState(int durationMs, const QEasingCurve& curve) {
    const SaveButtonAppearance appearance =
        SaveButtonAppearance::forState(urlText().isEmpty(), working_, startedConfirm_);
    if (!appearance.enabled) {
        keepFocusFrom(*saveButton_);
    }
    saveButton_->setAppearance(appearance, curve, durationMs);
}

void HomeScreen::showChips() {
    for (qsizetype i = 0; i < chips_.size(); ++i) {
        chips_[i]->setLook(chipLook(kAllQualityTiers[i] == selectedTier_));
    }
}

void HomeScreen::showRecents() {
    while (QLayoutItem* item = recentGrid_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const int shown = recents_ != nullptr ? std::min(recents_->rowCount(), kRecentLimit) : 0;
    for (int index = 0; index < shown; ++index) {
        auto* tile = new RecentTile(*recents_->at(index));
        tile->setObjectName(QStringLiteral("recentTile"));
        connect(tile, &QAbstractButton::clicked, this, [this] { store_.setSelectedTab(Tab::library); });
        recentGrid_->addWidget(tile, index / kRecentColumns, index % kRecentColumns, Qt::AlignVCenter);
    }
    // Empty cells of a short first row still take their share of the width.
    for (int index = shown; index < kRecentColumns; ++index) {
        recentGrid_->addItem(new QSpacerItem(0, 0, QSizePolicy::Ignored, QSizePolicy::Minimum), 0, index);
    }
    recentSection_->setVisible(shown > 0);
    howItWorksSection_->setVisible(shown == 0);
}

bool HomeScreen::confirmsStart(const std::optional<QString>& before, const std::optional<QString>& after) {
    return !before && after;
}

void HomeScreen::submitLink() {
    const std::optional<QUrl> link = trimmedPageLink(urlText());
    if (!link) {
        return;
    }
    setWorking(true);
    runIfAlive(this, &HomeScreen::runQuickDownload, *link);
}

QCoro::Task<> HomeScreen::runQuickDownload(QUrl link) {
    QPointer<HomeScreen> self(this);
    // The tier as chosen when the download begins.
    co_await store_.quickDownload(std::move(link), qualityTierFormatSelector(selectedTier_));
    if (self) {
        setWorking(false);
    }
}

void HomeScreen::pasteAndSave() {
    const std::optional<QString> text = Clipboard::plainText();
    if (!text) {
        return;
    }
    setUrlText(text->trimmed());
    submitLink();
}

void HomeScreen::useCandidate(const QUrl& link) {
    setUrlText(CopiedLinkWatcher::absoluteText(link));
    pasteWatcher_.dismissCandidate();
    submitLink();
}

void HomeScreen::handleStartedBanner() {
    const std::optional<QString> before = seenStartedBanner_;
    seenStartedBanner_ = store_.startedBanner();
    if (!isVisible() || !confirmsStart(before, seenStartedBanner_)) {
        return;
    }
    setUrlText(QString());
    setStartedConfirm(true);
    // Each confirmation ends 1.6 s after its own start; none is cancelled,
    // but they all go with the screen.
    // The wait goes on while the computer sleeps.
    SuspendAwareTimer::singleShot(std::chrono::milliseconds(kConfirmationMs), this,
                                  [this] { setStartedConfirm(false); });
}

void HomeScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A window coming back from the dock is not the screen being shown.
    if (!event->spontaneous()) {
        appeared();
    }
}

void HomeScreen::appeared() {
    seenStartedBanner_ = store_.startedBanner();
    linkField_->setFocus(Qt::OtherFocusReason);
    pasteWatcher_.checkClipboard();
    setSelectedTier(tierForFormatID(store_.preferences().defaultFormatID));
}

void HomeScreen::applicationStateChanged(Qt::ApplicationState state) {
    if (state == Qt::ApplicationActive && isVisible()) {
        pasteWatcher_.checkClipboard();
    }
}

void HomeScreen::candidateChanged() {
    const std::optional<QUrl>& candidate = pasteWatcher_.candidate();
    if (candidate) {
        if (pill_ == nullptr) {
            pill_ = new CopiedLinkPill(
                *candidate, [this] { useCandidate(pill_->url()); },
                [this] { pasteWatcher_.dismissCandidate(); }, this);
            pill_->setObjectName(QStringLiteral("pastePill"));
            // The pill takes the mouse over its capsule only; its shadow is
            // drawn from beneath it.
            pillShadow_ = new ShadowUnderlay(CopiedLinkPill::shadow(), this);
            pillShadow_->setObjectName(QStringLiteral("pastePillShadow"));
            pillOpacity_ = new QGraphicsOpacityEffect(pill_);
            pill_->setGraphicsEffect(pillOpacity_);
        } else {
            pill_->setUrl(*candidate);
        }
        pill_->show();
        pillShadow_->show();
        pillShadow_->raise();
        pill_->raise();
    }
    if (pill_ == nullptr) {
        return;
    }
    pillMotion_.stop();
    pillMotion_.setStartValue(pillPresence_);
    pillMotion_.setEndValue(candidate ? 1.0 : 0.0);
    pillMotion_.start();
    placePill();
}

void HomeScreen::movePill(qreal presence) {
    pillPresence_ = presence;
    placePill();
}

void HomeScreen::placePill() {
    if (pill_ == nullptr) {
        return;
    }
    const bool gone = pillPresence_ <= 0 && !pasteWatcher_.candidate();
    pill_->setVisible(!gone);
    // In place, the capsule's top is 12 below the screen's top; gone, the
    // whole pill is just above it.
    const QSize size = pill_->sizeForCapsuleWidth(width());
    const int rest = kPillTopPadding - CopiedLinkPill::shadowMargins().top();
    const int away = -size.height();
    const int y = qRound(away + (rest - away) * pillPresence_);
    pill_->setGeometry((width() - size.width()) / 2, y, size.width(), size.height());
    pillOpacity_->setOpacity(std::clamp(pillPresence_, 0.0, 1.0));
    pillOpacity_->setEnabled(pillPresence_ < 1);
    pillShadow_->setGeometry(rect());
    pillShadow_->setVisible(!gone);
    pillShadow_->setCards(
        {{QRectF(pill_->capsuleRect().translated(pill_->pos())), std::clamp(pillPresence_, 0.0, 1.0)}});
}

void HomeScreen::keepFocusFrom(QWidget& widget) {
    if (widget.hasFocus()) {
        linkField_->setFocus(Qt::OtherFocusReason);
    }
}

void HomeScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placePill();
}

}  // namespace kestro
