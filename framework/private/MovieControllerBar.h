#pragma once

// The controller bar under a movie (Qt has none): play/pause button, position slider and volume
// slider. It shows before the player has a media engine (a stopped movie at the volume set) and
// follows the engine once attached. Framework only (Qt types).

#include <QWidget>

#include <functional>

class QAudioOutput;
class QMediaPlayer;
class QSlider;
class QToolButton;

namespace fw {

class MovieControllerBar : public QWidget {
public:
    // What the bar's controls ask of the player.
    struct Actions {
        std::function<void()> togglePlay;          // play, or pause while playing
        std::function<void(int ms)> seek;          // the position slider moved
        std::function<void(int volume)> setVolume; // 0 to 100
    };
    MovieControllerBar(QWidget* parent, int volume, Actions actions);

    // From now on the bar follows this engine's state, position, length and volume.
    void attach(QMediaPlayer& player, QAudioOutput& audio);
    // The volume slider shows `volume` (0 to 100) without asking for it again.
    void showVolume(int volume);

    QToolButton* playButton() const { return play_; }
    QSlider* positionSlider() const { return position_; }
    QSlider* volumeSlider() const { return volume_; }

private:
    void showPlaying(bool playing);

    QToolButton* play_;
    QSlider* position_;
    QSlider* volume_;
};

} // namespace fw
