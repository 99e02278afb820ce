#pragma once

#include <QWidget>

class QAbstractButton;
class QAudioOutput;
class QLabel;
class QMediaPlayer;
class QSlider;

namespace kestro {

// The inline controls under the library's video: play/pause, the elapsed
// time, a seek slider, the total time, mute, the volume (where the row has
// room for it beside a usable seek bar) and the full-screen toggle. They follow the player and the audio
// output they are given and drive them; the full-screen toggle only asks (fullScreenToggled).
class PlayerControls : public QWidget {
    Q_OBJECT

public:
    // Both must outlive the controls.
    PlayerControls(QMediaPlayer& player, QAudioOutput& audio, QWidget* parent = nullptr);

    QAbstractButton& playButton() const { return *playButton_; }
    QAbstractButton& muteButton() const { return *muteButton_; }
    QAbstractButton& fullScreenButton() const { return *fullScreenButton_; }
    QSlider& seekSlider() const { return *seekSlider_; }
    QSlider& volumeSlider() const { return *volumeSlider_; }
    QLabel& elapsedLabel() const { return *elapsed_; }
    QLabel& totalLabel() const { return *total_; }

    // Shows the toggle as the way out of full screen, or into it.
    void setFullScreen(bool fullScreen);

    // A time in milliseconds as the controls show it ("0:03", "1:02:05").
    static QString timeText(qint64 milliseconds);

Q_SIGNALS:
    void fullScreenToggled();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void togglePlayback();
    void showPosition(qint64 position);
    void showDuration(qint64 duration);
    // Shows the volume slider only while the seek bar keeps its minimum width beside it.
    void fitVolume();

    QMediaPlayer& player_;
    QAudioOutput& audio_;
    bool fullScreen_ = false;
    QAbstractButton* playButton_;
    QLabel* elapsed_;
    QSlider* seekSlider_;
    QLabel* total_;
    QAbstractButton* muteButton_;
    QSlider* volumeSlider_;
    QAbstractButton* fullScreenButton_;
};

}  // namespace kestro
