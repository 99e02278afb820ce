#include "ui/screens/downloads/DownloadRow.h"

#include "platform/core/RunIfAlive.h"
#include "store/DownloadProgressState.h"
#include "store/ShownText.h"
#include "store/Store.h"
#include "ui/design/CapsuleLabelButton.h"
#include "ui/design/Fonts.h"
#include "ui/design/Palette.h"
#include "ui/design/ParagraphView.h"
#include "ui/design/PlainButton.h"
#include "ui/design/Spacing.h"
#include "ui/design/StatusDot.h"
#include "ui/design/StatusStyle.h"
#include "ui/design/TypeScale.h"
#include "ui/icons/IconPaths.h"
#include "ui/icons/LineIcon.h"
#include "ui/screens/downloads/DownloadMetricsLine.h"
#include "ui/screens/downloads/DownloadProgressBar.h"
#include "ui/screens/downloads/IconTile.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace kestro {

namespace {

// The row's own type size, off the type scale: the title stands a little
// above the body text around it.
constexpr qreal kTitleSize = 15;
constexpr int kTileSide = 40;
constexpr int kTileIconSide = 18;
constexpr qreal kTileCornerRadius = 10;
constexpr int kPlayDiameter = 28;
// The play triangle fills 14 of the grid's 24 units: about 8 high in this frame.
constexpr qreal kPlayGlyphSide = 14;
constexpr int kCancelSide = 18;
constexpr qreal kRetryGlyphSide = 13;
// A heavier line for the arrow that stands beside semibold text.
constexpr qreal kRetryStroke = 2.2;
constexpr qreal kRetryFillOpacity = 0.1;

void paintPlay(QPainter& painter, const QRectF& bounds) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Palette::accent());
    painter.drawEllipse(bounds);
    painter.restore();
    QRectF glyph(QPointF(0, 0), QSizeF(kPlayGlyphSide, kPlayGlyphSide));
    glyph.moveCenter(bounds.center());
    LineIcon(IconPaths::play(), 1.6, true).paint(painter, glyph, Qt::white);
}

void paintCancel(QPainter& painter, const QRectF& bounds) {
    LineIcon(IconPaths::cancelCircle(), 1.6, true).paint(painter, bounds, Palette::inkMuted());
}

QColor faint(QColor color, qreal opacity) {
    color.setAlphaF(static_cast<float>(color.alphaF() * opacity));
    return color;
}

}  // namespace

DownloadRow::DownloadRow(std::shared_ptr<DownloadProgressState> item, Store& store, FileOpener openFile,
                         QWidget* parent)
    : QWidget(parent), item_(std::move(item)), store_(store), openFile_(std::move(openFile)) {
    if (!openFile_) {
        openFile_ = &QDesktopServices::openUrl;
    }
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(kPadding, kPadding, kPadding, kPadding);
    column->setSpacing(Spacing::s10);

    topLine_ = new QHBoxLayout;
    topLine_->setSpacing(Spacing::s14);
    topLine_->addWidget(
        new IconTile(kTileSide, kTileCornerRadius, LineIcon(IconPaths::tileGrid(), 1.6, false), kTileIconSide,
                     Palette::ink()),
        0, Qt::AlignTop);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(Spacing::s4);
    title_ = new ParagraphView(shownText(item_->title()), Fonts::system(kTitleSize, QFont::DemiBold),
                               Palette::ink());
    title_->setObjectName(QStringLiteral("title"));
    title_->setMaximumLines(2);
    texts->addWidget(title_);
    auto* source =
        new ParagraphView(sourceText(item_->url()), Fonts::system(TypeScale::footnote), Palette::inkMuted());
    source->setObjectName(QStringLiteral("source"));
    source->setMaximumLines(1);
    texts->addWidget(source);
    // Kept at the top by a stretch rather than by an alignment: Qt gives an
    // aligned layout only the height of its natural width, which would cut
    // a title that wraps to its second line.
    texts->addStretch(1);
    topLine_->addLayout(texts, 1);

    auto* status = new QHBoxLayout;
    status->setSpacing(Spacing::s6);
    dot_ = new StatusDot(statusStyle(item_->state()).tint);
    dot_->setObjectName(QStringLiteral("statusDot"));
    status->addWidget(dot_, 0, Qt::AlignVCenter);
    status_ = new QLabel;
    status_->setObjectName(QStringLiteral("statusLabel"));
    status_->setTextFormat(Qt::PlainText);
    status_->setFont(Fonts::system(TypeScale::footnote, QFont::DemiBold));
    QPalette statusColors = status_->palette();
    statusColors.setColor(QPalette::WindowText, Palette::inkSecondary());
    status_->setPalette(statusColors);
    status->addWidget(status_, 0, Qt::AlignVCenter);
    topLine_->addLayout(status);
    topLine_->setAlignment(status, Qt::AlignTop);
    column->addLayout(topLine_);

    bar_ = new DownloadProgressBar(item_->fraction());
    bar_->setObjectName(QStringLiteral("progressBar"));
    column->addWidget(bar_);
    metricsLine_ = new DownloadMetricsLine(DownloadMetrics::of(*item_));
    metricsLine_->setObjectName(QStringLiteral("metricsLine"));
    column->addWidget(metricsLine_);

    DownloadProgressState* watched = item_.get();
    connect(watched, &DownloadProgressState::titleChanged, this,
            [this] { title_->setText(shownText(item_->title())); });
    connect(watched, &DownloadProgressState::stateChanged, this, &DownloadRow::showState);
    connect(watched, &DownloadProgressState::localFileURLChanged, this, &DownloadRow::showState);
    for (const auto changed :
         {&DownloadProgressState::bytesDoneChanged, &DownloadProgressState::bytesTotalChanged,
          &DownloadProgressState::speedBytesPerSecondChanged, &DownloadProgressState::etaSecondsChanged,
          &DownloadProgressState::fragmentIndexChanged, &DownloadProgressState::fragmentCountChanged}) {
        connect(watched, changed, this, &DownloadRow::showProgress);
    }
    showState();
}

DownloadRow::~DownloadRow() = default;

DownloadRow::Action DownloadRow::actionFor(const ItemState& state, bool hasFile) {
    switch (state.kind()) {
        case ItemState::Kind::done:
            return hasFile ? Action::play : Action::none;
        case ItemState::Kind::queued:
        case ItemState::Kind::running:
        case ItemState::Kind::postProcessing:
            return Action::cancel;
        case ItemState::Kind::failed:
            return Action::retry;
        case ItemState::Kind::cancelled:
            return Action::none;
    }
    return Action::none;
}

QString DownloadRow::sourceText(const QUrl& url) {
    const QString host = url.host();
    return host.isEmpty() ? url.toString() : host;
}

QString DownloadRow::titleText() const {
    return title_->text();
}

QString DownloadRow::statusText() const {
    return status_->text();
}

QColor DownloadRow::statusTint() const {
    return dot_->color();
}

const DownloadMetrics& DownloadRow::metrics() const {
    return metricsLine_->metrics();
}

std::optional<double> DownloadRow::barFraction() const {
    return bar_->fraction();
}

void DownloadRow::showState() {
    const StatusStyle style = statusStyle(item_->state());
    dot_->setColor(style.tint);
    if (status_->text() != style.label) {
        status_->setText(style.label);
    }
    showAction(actionFor(item_->state(), item_->localFileURL().has_value()));
    // Whether the time left shows depends on the state.
    showProgress();
}

void DownloadRow::showProgress() {
    bar_->setFraction(item_->fraction());
    metricsLine_->setMetrics(DownloadMetrics::of(*item_));
}

void DownloadRow::showAction(Action action) {
    if (action == action_) {
        return;
    }
    action_ = action;
    if (actionButton_ != nullptr) {
        // The button may be the one whose click got us here.
        topLine_->removeWidget(actionButton_);
        actionButton_->hide();
        actionButton_->deleteLater();
        actionButton_ = nullptr;
    }
    actionButton_ = makeButton(action);
    if (actionButton_ != nullptr) {
        topLine_->addWidget(actionButton_, 0, Qt::AlignTop);
    }
    Q_EMIT actionChanged();
}

QAbstractButton* DownloadRow::makeButton(Action action) {
    QAbstractButton* button = nullptr;
    switch (action) {
        case Action::none:
            return nullptr;
        case Action::play:
            button = new PlainButton(QSize(kPlayDiameter, kPlayDiameter), &paintPlay);
            button->setObjectName(QStringLiteral("playButton"));
            button->setToolTip(QStringLiteral("Play"));
            button->setAccessibleName(QStringLiteral("Play"));
            connect(button, &QAbstractButton::clicked, this, &DownloadRow::play);
            break;
        case Action::cancel:
            button = new PlainButton(QSize(kCancelSide, kCancelSide), &paintCancel);
            button->setObjectName(QStringLiteral("cancelButton"));
            button->setAccessibleName(QStringLiteral("Cancel"));
            connect(button, &QAbstractButton::clicked, this, &DownloadRow::cancel);
            break;
        case Action::retry: {
            const QFont font = Fonts::system(TypeScale::footnote, QFont::DemiBold);
            QuilloButtonLabel label;
            label.setSpacing(Spacing::s4)
                .addIcon(LineIcon(IconPaths::retry(), kRetryStroke, false),
                         QSizeF(kRetryGlyphSide, kRetryGlyphSide))
                .addText(QStringLiteral("Retry"), font);
            button = new CapsuleLabelButton(
                std::move(label), font, Spacing::s10, Spacing::s6,
                {faint(Palette::accent(), kRetryFillOpacity), Palette::accent(), std::nullopt});
            button->setObjectName(QStringLiteral("retryButton"));
            connect(button, &QAbstractButton::clicked, this, &DownloadRow::retry);
            break;
        }
    }
    return button;
}

void DownloadRow::play() {
    const std::optional<QUrl>& file = item_->localFileURL();
    if (item_->state().kind() != ItemState::Kind::done || !file) {
        return;
    }
    // A file moved or deleted since it was saved: there is nothing to open,
    // and nothing to say about it.
    if (file->isLocalFile() && !QFileInfo::exists(file->toLocalFile())) {
        return;
    }
    openFile_(*file);
}

void DownloadRow::cancel() {
    store_.cancelDownload(item_->id());
}

void DownloadRow::retry() {
    if (item_->state().kind() != ItemState::Kind::failed) {
        return;
    }
    runIfAlive(&store_, &Store::retryDownload, item_);
}

}  // namespace kestro
