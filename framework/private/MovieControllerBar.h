#pragma once

// The controller bar under a movie (Qt has none): play/pause button, position slider and volume
// slider, kept in step with the player. Framework only (Qt types).

#include <QWidget>

class QAudioOutput;
class QMediaPlayer;
class QSlider;
class QToolButton;

namespace fw {

class MovieControllerBar : public QWidget {
public:
    MovieControllerBar(QMediaPlayer& player, QAudioOutput& audio, QWidget* parent = nullptr);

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
