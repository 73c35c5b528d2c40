#pragma once

// The controller bar under a movie (Qt has none): play/pause button, position slider and volume
// slider, kept in step with the player. Framework only (Qt types).

#include <QWidget>

#include <functional>

class QAudioOutput;
class QMediaPlayer;
class QSlider;
class QToolButton;

namespace fw {

class MovieControllerBar : public QWidget {
public:
    // `togglePlay` plays or pauses the movie (the player's own play and stop).
    MovieControllerBar(QMediaPlayer& player, QAudioOutput& audio, QWidget* parent,
                       std::function<void()> togglePlay);

    QToolButton* playButton() const { return play_; }
    QSlider* positionSlider() const { return position_; }
    QSlider* volumeSlider() const { return volume_; }

private:
    void showState();

    QMediaPlayer& player_;
    QAudioOutput& audio_;
    QToolButton* play_;
    QSlider* position_;
    QSlider* volume_;
};

} // namespace fw
