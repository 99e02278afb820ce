#include "ui/screens/library/VideoPlayer.h"

#include "ui/screens/library/PlayerControls.h"

#include <QAudioOutput>
#include <QKeyEvent>
#include <QMediaPlayer>
#include <QVBoxLayout>
#include <QVideoWidget>

namespace kestro {

VideoPlayer::VideoPlayer(const QUrl& url, QWidget* parent)
    : QWidget(parent),
      player_(new QMediaPlayer(this)),
      audio_(new QAudioOutput(this)),
      video_(new QVideoWidget),
      controls_(new PlayerControls(*player_, *audio_)) {
    setFocusPolicy(Qt::ClickFocus);
    video_->setObjectName(QStringLiteral("video"));
    QPalette black = video_->palette();
    black.setColor(QPalette::Window, Qt::black);
    video_->setPalette(black);
    video_->setAutoFillBackground(true);
    video_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    video_->setMinimumSize(0, 0);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(video_, 1);
    layout->addWidget(controls_);

    player_->setAudioOutput(audio_);
    player_->setVideoOutput(video_);
    connect(controls_, &PlayerControls::fullScreenToggled, this,
            [this] { setFullScreenShown(!fullScreen_); });
    setUrl(url);
}

VideoPlayer::~VideoPlayer() {
    // Stopped before the outputs go.
    player_->stop();
}

QUrl VideoPlayer::url() const {
    return player_->source();
}

void VideoPlayer::setUrl(const QUrl& url) {
    if (player_->source() == url) {
        return;
    }
    player_->setSource(url);
    player_->play();
}

void VideoPlayer::setFullScreenShown(bool fullScreen) {
    if (fullScreen == fullScreen_) {
        return;
    }
    fullScreen_ = fullScreen;
    controls_->setFullScreen(fullScreen);
    // A child widget shows on the whole screen as a window of its own and
    // goes back into its parent's layout as a widget again.
    if (fullScreen) {
        setWindowFlag(Qt::Window, true);
        showFullScreen();
    } else {
        setWindowFlag(Qt::Window, false);
        showNormal();
    }
    setFocus(Qt::OtherFocusReason);
}

void VideoPlayer::keyPressEvent(QKeyEvent* event) {
    if (fullScreen_ && event->key() == Qt::Key_Escape) {
        setFullScreenShown(false);
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

}  // namespace kestro
