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

MovieControllerBar::MovieControllerBar(QMediaPlayer& player, QAudioOutput& audio, QWidget* parent,
                                       std::function<void()> togglePlay)
    : QWidget(parent), player_(player), audio_(audio), play_(new QToolButton(this)),
      position_(new QSlider(Qt::Horizontal, this)), volume_(new QSlider(Qt::Horizontal, this)) {
    play_->setObjectName("play");
    play_->setAutoRaise(true);
    position_->setObjectName("position");
    position_->setRange(0, 0);
    volume_->setObjectName("volume");
    volume_->setRange(0, 100);
    volume_->setMaximumWidth(80);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(2, 0, 2, 0);
    layout->addWidget(play_);
    layout->addWidget(position_, 1);
    layout->addWidget(volume_);

    connect(play_, &QToolButton::clicked, this, std::move(togglePlay));
    // The slider follows the movie, except while the reader drags it.
    connect(&player_, &QMediaPlayer::durationChanged, this, [this](qint64 ms) {
        const QSignalBlocker quiet(position_);
        position_->setRange(0, static_cast<int>(ms));
    });
    connect(&player_, &QMediaPlayer::positionChanged, this, [this](qint64 ms) {
        if (position_->isSliderDown())
            return;
        const QSignalBlocker quiet(position_);
        position_->setValue(static_cast<int>(ms));
    });
    connect(position_, &QSlider::valueChanged, this, [this](int ms) { player_.setPosition(ms); });
    connect(volume_, &QSlider::valueChanged, this,
            [this](int value) { audio_.setVolume(static_cast<float>(value) / 100.0f); });
    connect(&audio_, &QAudioOutput::volumeChanged, this, [this](float volume) {
        const QSignalBlocker quiet(volume_);
        volume_->setValue(static_cast<int>(std::lround(volume * 100.0f)));
    });
    connect(&player_, &QMediaPlayer::playbackStateChanged, this, [this] { showState(); });
    volume_->setValue(static_cast<int>(std::lround(audio_.volume() * 100.0f)));
    showState();
}

void MovieControllerBar::showState() {
    const bool playing = player_.playbackState() == QMediaPlayer::PlayingState;
    play_->setIcon(style()->standardIcon(playing ? QStyle::SP_MediaPause : QStyle::SP_MediaPlay));
    play_->setToolTip(playing ? "Pause" : "Play");
}

} // namespace fw
