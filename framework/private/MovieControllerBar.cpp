/*
 * Shows a movie's play button, position and volume, and passes the reader's use of them to the
 * given actions. Once attach is called, signals of the engine set the same widgets. Updates of the
 * sliders that come from the engine block the slider's signals, since they would otherwise come
 * back as requests to seek or to set the volume.
 */
#include "framework/private/MovieControllerBar.h"

#include <QAudioOutput>
#include <QHBoxLayout>
#include <QMediaPlayer>
#include <QSignalBlocker>
#include <QSlider>
#include <QStyle>
#include <QToolButton>

#include <cmath>

namespace fw {

MovieControllerBar::MovieControllerBar(QWidget* parent, int volume, Actions actions)
    : QWidget(parent), play_(new QToolButton(this)), position_(new QSlider(Qt::Horizontal, this)),
      volume_(new QSlider(Qt::Horizontal, this)) {
    play_->setObjectName("play");
    play_->setAutoRaise(true);
    position_->setObjectName("position");
    // With an empty range the slider cannot move, so no seek is asked for before a duration is
    // known.
    position_->setRange(0, 0);
    volume_->setObjectName("volume");
    volume_->setRange(0, 100);
    volume_->setMaximumWidth(80);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(2, 0, 2, 0);
    layout->addWidget(play_);
    layout->addWidget(position_, 1);
    layout->addWidget(volume_);

    connect(play_, &QToolButton::clicked, this, std::move(actions.togglePlay));
    connect(position_, &QSlider::valueChanged, this, std::move(actions.seek));
    connect(volume_, &QSlider::valueChanged, this, std::move(actions.setVolume));
    showVolume(volume);
    showPlaying(false);
}

void MovieControllerBar::attach(QMediaPlayer& player, QAudioOutput& audio) {
    // The slider follows the movie, except while the reader drags it.
    connect(&player, &QMediaPlayer::durationChanged, this, [this](qint64 ms) {
        // A shorter range can clamp the slider's value, which would emit valueChanged and so seek.
        const QSignalBlocker quiet(position_);
        position_->setRange(0, static_cast<int>(ms));
    });
    connect(&player, &QMediaPlayer::positionChanged, this, [this](qint64 ms) {
        if (position_->isSliderDown())
            return;
        const QSignalBlocker quiet(position_);
        position_->setValue(static_cast<int>(ms));
    });
    // Rounded, not cut off: 0.426 shows as 43, where a plain cast would give 42.
    connect(&audio, &QAudioOutput::volumeChanged, this,
            [this](float volume) { showVolume(static_cast<int>(std::lround(volume * 100.0f))); });
    connect(&player, &QMediaPlayer::playbackStateChanged, this,
            [this](QMediaPlayer::PlaybackState state) {
                showPlaying(state == QMediaPlayer::PlayingState);
            });
}

void MovieControllerBar::showVolume(int volume) {
    const QSignalBlocker quiet(volume_);
    volume_->setValue(volume);
}

void MovieControllerBar::showPlaying(bool playing) {
    // The icon shows what a click will do, so a paused and a stopped movie both show Play.
    play_->setIcon(style()->standardIcon(playing ? QStyle::SP_MediaPause : QStyle::SP_MediaPlay));
    play_->setToolTip(playing ? "Pause" : "Play");
}

} // namespace fw
