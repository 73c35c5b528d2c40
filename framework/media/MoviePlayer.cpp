#include "framework/media/MoviePlayer.h"

#include "framework/private/MovieControllerBar.h"

#include <QAudioOutput>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QMediaPlayer>
#include <QUrl>
#include <QVBoxLayout>
#include <QVideoWidget>

#include <cmath>

namespace fw {

namespace {
// A seek is taken as done once the media layer reports a position this close to it, or after
// the time-out (some formats only land near the asked position).
constexpr qint64 SeekToleranceMs = 250;
constexpr qint64 SeekTimeoutMs = 1000;
} // namespace

struct MoviePlayer::Impl {
    explicit Impl(MoviePlayer& owner) : owner(owner) {
        player.setAudioOutput(&audio);
        QObject::connect(&player, &QMediaPlayer::playbackStateChanged, &player,
                         [this](QMediaPlayer::PlaybackState state) { stateChanged(state); });
        QObject::connect(&player, &QMediaPlayer::errorOccurred, &player,
                         [this](QMediaPlayer::Error, const QString& text) { failed(text); });
        QObject::connect(&player, &QMediaPlayer::mediaStatusChanged, &player,
                         [this](QMediaPlayer::MediaStatus status) {
                             if (status == QMediaPlayer::InvalidMedia)
                                 failed(player.errorString());
                         });
        QObject::connect(&player, &QMediaPlayer::positionChanged, &player, [this](qint64 ms) {
            if (pendingSeekMs >= 0 && std::llabs(ms - pendingSeekMs) <= SeekToleranceMs)
                pendingSeekMs = -1;
        });
    }

    void stateChanged(QMediaPlayer::PlaybackState state) {
        if (state == QMediaPlayer::PlayingState) {
            if (auto handler = owner.Play)
                handler();
        } else if (wasPlaying) {
            if (auto handler = owner.Stopped)
                handler();
        }
        wasPlaying = state == QMediaPlayer::PlayingState;
    }

    void failed(const QString& text) {
        if (path.isEmpty())
            return;
        const std::string reason =
            text.isEmpty() ? "the file cannot be played" : text.toStdString();
        path.clear();
        player.setSource(QUrl());
        if (auto handler = owner.OpenFailed)
            handler(reason);
    }

    MoviePlayer& owner;
    QMediaPlayer player;
    QAudioOutput audio;
    QString path;
    bool wasPlaying = false;
    qint64 pendingSeekMs = -1;
    QElapsedTimer seekClock;
    std::unique_ptr<QWidget> host;
    MovieControllerBar* bar = nullptr;
    bool controllerVisible = true;
};

MoviePlayer::MoviePlayer() : impl_(std::make_unique<Impl>(*this)) {}

MoviePlayer::~MoviePlayer() {
    impl_->player.disconnect();
    impl_->player.stop();
    impl_->player.setVideoOutput(nullptr);
    impl_->host.reset();
}

bool MoviePlayer::open(const std::string& path) {
    clear();
    const QFileInfo file(QString::fromStdString(path));
    if (path.empty() || !file.isFile() || !file.isReadable())
        return false;
    impl_->path = file.absoluteFilePath();
    impl_->player.setSource(QUrl::fromLocalFile(impl_->path));
    return true;
}

void MoviePlayer::clear() {
    impl_->path.clear();
    impl_->pendingSeekMs = -1;
    impl_->player.stop();
    impl_->player.setSource(QUrl());
}

bool MoviePlayer::hasMovie() const {
    return !impl_->path.isEmpty();
}

std::string MoviePlayer::moviePath() const {
    return impl_->path.toStdString();
}

void MoviePlayer::play() {
    if (!hasMovie())
        return;
    if (atEnd())
        impl_->player.setPosition(0);
    impl_->player.play();
}

void MoviePlayer::stop() {
    if (impl_->player.playbackState() == QMediaPlayer::PlayingState)
        impl_->player.pause();
}

bool MoviePlayer::isPlaying() const {
    return impl_->player.playbackState() == QMediaPlayer::PlayingState;
}

double MoviePlayer::position() const {
    if (impl_->pendingSeekMs >= 0 && impl_->seekClock.elapsed() < SeekTimeoutMs)
        return static_cast<double>(impl_->pendingSeekMs) / 1000.0;
    return static_cast<double>(impl_->player.position()) / 1000.0;
}

void MoviePlayer::setPosition(double seconds) {
    if (!hasMovie() || !std::isfinite(seconds))
        return;
    qint64 ms = std::llround(std::max(0.0, seconds) * 1000.0);
    if (impl_->player.duration() > 0)
        ms = std::min(ms, impl_->player.duration());
    impl_->pendingSeekMs = ms;
    impl_->seekClock.start();
    impl_->player.setPosition(ms);
}

double MoviePlayer::duration() const {
    return static_cast<double>(std::max<qint64>(0, impl_->player.duration())) / 1000.0;
}

bool MoviePlayer::atEnd() const {
    return impl_->player.mediaStatus() == QMediaPlayer::EndOfMedia;
}

int MoviePlayer::volume() const {
    return static_cast<int>(std::lround(impl_->audio.volume() * 100.0));
}

void MoviePlayer::setVolume(int volume) {
    impl_->audio.setVolume(static_cast<float>(std::clamp(volume, 0, 100)) / 100.0f);
}

void MoviePlayer::setMuted(bool muted) {
    impl_->audio.setMuted(muted);
}

void MoviePlayer::setControllerVisible(bool visible) {
    impl_->controllerVisible = visible;
    if (impl_->bar)
        impl_->bar->setVisible(visible);
}

QWidget* MoviePlayer::hostWidget() {
    if (!impl_->host) {
        impl_->host = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(impl_->host.get());
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        auto* video = new QVideoWidget(impl_->host.get());
        layout->addWidget(video, 1);
        impl_->bar = new MovieControllerBar(impl_->player, impl_->audio, impl_->host.get());
        impl_->bar->setVisible(impl_->controllerVisible);
        layout->addWidget(impl_->bar);
        impl_->player.setVideoOutput(video);
    }
    return impl_->host.get();
}

} // namespace fw
