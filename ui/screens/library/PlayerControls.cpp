#include "ui/screens/library/PlayerControls.h"

#include "ui/design/Fonts.h"
#include "ui/design/Palette.h"
#include "ui/design/PlainButton.h"
#include "ui/design/Spacing.h"
#include "ui/design/TypeScale.h"
#include "ui/icons/IconPaths.h"
#include "ui/icons/LineIcon.h"
#include "ui/screens/library/LibraryRules.h"
#include "ui/screens/library/SeekSlider.h"

#include <QAudioOutput>
#include <QHBoxLayout>
#include <QLabel>
#include <QMediaPlayer>
#include <QPainter>
#include <QSlider>
#include <algorithm>
#include <limits>

namespace kestro {

namespace {

constexpr QSize kButtonBox(28, 28);
constexpr qreal kGlyph = 16;
constexpr int kVolumeSteps = 100;
constexpr int kVolumeWidth = 64;
constexpr int kSpacing = Spacing::s6;
// The seek bar never gets narrower than this while the row has the room: a
// narrow row hides the volume slider first (the mute button stays).
constexpr int kSeekMinimumWidth = 120;

// A glyph in a plain button, chosen afresh at every paint.
PlainButton* glyphButton(std::function<LineIcon()> glyph, const QString& name) {
    auto* button =
        new PlainButton(kButtonBox, [glyph = std::move(glyph)](QPainter& painter, const QRectF& bounds) {
            QRectF frame(QPointF(0, 0), QSizeF(kGlyph, kGlyph));
            frame.moveCenter(bounds.center());
            glyph().paint(painter, frame, Palette::ink());
        });
    button->setAccessibleName(name);
    button->setToolTip(name);
    return button;
}

QLabel* timeLabel() {
    auto* label = new QLabel(PlayerControls::timeText(0));
    label->setTextFormat(Qt::PlainText);
    label->setFont(Fonts::monospaced(TypeScale::caption));
    QPalette colors = label->palette();
    colors.setColor(QPalette::WindowText, Palette::inkSecondary());
    label->setPalette(colors);
    return label;
}

int sliderValue(qint64 milliseconds) {
    return static_cast<int>(std::clamp<qint64>(milliseconds, 0, std::numeric_limits<int>::max()));
}

}  // namespace

PlayerControls::PlayerControls(QMediaPlayer& player, QAudioOutput& audio, QWidget* parent)
    : QWidget(parent),
      player_(player),
      audio_(audio),
      playButton_(glyphButton(
          [this] {
              return player_.playbackState() == QMediaPlayer::PlayingState
                         ? LineIcon(IconPaths::pause(), 1.6, true)
                         : LineIcon(IconPaths::play(), 1.6, true);
          },
          QStringLiteral("Play or pause"))),
      elapsed_(timeLabel()),
      seekSlider_(new SeekSlider),
      total_(timeLabel()),
      muteButton_(glyphButton(
          [this] {
              return audio_.isMuted() || audio_.volume() <= 0
                         ? LineIcon(IconPaths::speakerMuted(), 1.6, false)
                         : LineIcon(IconPaths::speaker(), 1.6, false);
          },
          QStringLiteral("Mute"))),
      volumeSlider_(new QSlider(Qt::Horizontal)),
      fullScreenButton_(glyphButton(
          [this] {
              return fullScreen_ ? LineIcon(IconPaths::exitFullScreen(), 1.6, false)
                                 : LineIcon(IconPaths::enterFullScreen(), 1.6, false);
          },
          QStringLiteral("Full screen"))) {
    playButton_->setObjectName(QStringLiteral("playButton"));
    muteButton_->setObjectName(QStringLiteral("muteButton"));
    fullScreenButton_->setObjectName(QStringLiteral("fullScreenButton"));
    seekSlider_->setObjectName(QStringLiteral("seekSlider"));
    seekSlider_->setAccessibleName(QStringLiteral("Position"));
    seekSlider_->setRange(0, 0);
    volumeSlider_->setObjectName(QStringLiteral("volumeSlider"));
    volumeSlider_->setAccessibleName(QStringLiteral("Volume"));
    volumeSlider_->setRange(0, kVolumeSteps);
    volumeSlider_->setFixedWidth(kVolumeWidth);
    volumeSlider_->setValue(static_cast<int>(audio_.volume() * kVolumeSteps));

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(Spacing::sides(Spacing::s10, Spacing::s6));
    row->setSpacing(kSpacing);
    row->addWidget(playButton_);
    row->addWidget(elapsed_);
    row->addWidget(seekSlider_, 1);
    row->addWidget(total_);
    row->addWidget(muteButton_);
    row->addWidget(volumeSlider_);
    row->addWidget(fullScreenButton_);

    connect(playButton_, &QAbstractButton::clicked, this, &PlayerControls::togglePlayback);
    connect(&player_, &QMediaPlayer::playbackStateChanged, playButton_, qOverload<>(&QWidget::update));
    connect(&player_, &QMediaPlayer::positionChanged, this, &PlayerControls::showPosition);
    connect(&player_, &QMediaPlayer::durationChanged, this, &PlayerControls::showDuration);
    connect(seekSlider_, &QSlider::sliderMoved, this, [this](int value) { player_.setPosition(value); });
    connect(muteButton_, &QAbstractButton::clicked, this, [this] { audio_.setMuted(!audio_.isMuted()); });
    connect(&audio_, &QAudioOutput::mutedChanged, muteButton_, qOverload<>(&QWidget::update));
    connect(&audio_, &QAudioOutput::volumeChanged, muteButton_, qOverload<>(&QWidget::update));
    connect(volumeSlider_, &QSlider::valueChanged, this,
            [this](int value) { audio_.setVolume(static_cast<float>(value) / kVolumeSteps); });
    connect(fullScreenButton_, &QAbstractButton::clicked, this, &PlayerControls::fullScreenToggled);
    showDuration(player_.duration());
    showPosition(player_.position());
}

QString PlayerControls::timeText(qint64 milliseconds) {
    return LibraryRules::formatDuration(static_cast<double>(milliseconds) / 1000)
        .value_or(QStringLiteral("0:00"));
}

void PlayerControls::setFullScreen(bool fullScreen) {
    fullScreen_ = fullScreen;
    fullScreenButton_->setAccessibleName(fullScreen ? QStringLiteral("Leave full screen")
                                                    : QStringLiteral("Full screen"));
    fullScreenButton_->update();
}

void PlayerControls::togglePlayback() {
    if (player_.playbackState() == QMediaPlayer::PlayingState) {
        player_.pause();
    } else {
        player_.play();
    }
}

void PlayerControls::showPosition(qint64 position) {
    if (!seekSlider_->isSliderDown()) {
        seekSlider_->setValue(sliderValue(position));
    }
    elapsed_->setText(timeText(position));
}

void PlayerControls::showDuration(qint64 duration) {
    seekSlider_->setRange(0, sliderValue(duration));
    total_->setText(timeText(duration));
    fitVolume();
}

void PlayerControls::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    fitVolume();
}

void PlayerControls::fitVolume() {
    // What the row needs besides the seek bar and the volume slider.
    const QMargins margins = layout()->contentsMargins();
    int others = margins.left() + margins.right();
    for (const QWidget* part :
         {static_cast<QWidget*>(playButton_), static_cast<QWidget*>(elapsed_), static_cast<QWidget*>(total_),
          static_cast<QWidget*>(muteButton_), static_cast<QWidget*>(fullScreenButton_)}) {
        others += part->sizeHint().width() + kSpacing;
    }
    volumeSlider_->setVisible(width() - others - kVolumeWidth - kSpacing >= kSeekMinimumWidth);
}

void PlayerControls::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Palette::surface());
    painter.fillRect(QRectF(0, 0, width(), 1), Palette::hairline());
}

}  // namespace kestro
