#pragma once

#include <QUrl>
#include <QWidget>

class QAudioOutput;
class QMediaPlayer;
class QVideoWidget;

namespace kestro {

class PlayerControls;

// Plays one local media file in the window: the picture, which fills what
// it is given, and the inline controls under it (PlayerControls). Playback
// starts by itself. Pointed at another file it switches to it and starts
// again; pointed at the file it plays it changes nothing. The full-screen
// toggle shows picture and controls on the whole screen; Escape, or the
// toggle again, puts them back in the window. A file the player cannot
// decode leaves the picture empty; the controls stay usable.
class VideoPlayer : public QWidget {
    Q_OBJECT

public:
    explicit VideoPlayer(const QUrl& url, QWidget* parent = nullptr);
    ~VideoPlayer() override;

    // The file the player plays.
    QUrl url() const;
    void setUrl(const QUrl& url);

    bool isFullScreenShown() const { return fullScreen_; }
    void setFullScreenShown(bool fullScreen);

    QMediaPlayer& mediaPlayer() const { return *player_; }
    QAudioOutput& audioOutput() const { return *audio_; }
    QVideoWidget& videoWidget() const { return *video_; }
    PlayerControls& controls() const { return *controls_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QMediaPlayer* player_;
    QAudioOutput* audio_;
    QVideoWidget* video_;
    PlayerControls* controls_;
    bool fullScreen_ = false;
};

}  // namespace kestro
