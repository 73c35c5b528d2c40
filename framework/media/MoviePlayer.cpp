#include "framework/media/MoviePlayer.h"

#include "framework/private/LooseControl.h"
#include "framework/private/MovieControllerBar.h"

#include <QAudioOutput>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QMediaPlayer>
#include <QPointer>
#include <QUrl>
#include <QVBoxLayout>
#include <QVideoWidget>

#include <cmath>
#include <utility>

namespace fw {

namespace {

// The player's widget: picture above, controller bar below. The picture's view is made the
// first time the widget shows, so a player that only plays sound never makes one.
class MovieHost : public QWidget {
public:
    std::function<void()> firstShown;

protected:
    void showEvent(QShowEvent* event) override {
        QWidget::showEvent(event);
        if (auto hook = std::exchange(firstShown, nullptr))
            hook();
    }
};

// A seek is taken as done once the media layer reports a position this close to it, or after
// the time-out (some formats only land near the asked position).
constexpr qint64 SeekToleranceMs = 250;
constexpr qint64 SeekTimeoutMs = 1000;
} // namespace

struct MoviePlayer::Impl {
    explicit Impl(MoviePlayer& owner) : owner(owner) {
        player.setAudioOutput(&audio);
        host = new MovieHost;
        auto* layout = new QVBoxLayout(host);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        bar = new MovieControllerBar(player, audio, host, [this] {
            if (this->owner.isPlaying())
                this->owner.stop();
            else
                this->owner.play();
        });
        layout->addWidget(bar);
        host->firstShown = [this] {
            video = new QVideoWidget(host);
            static_cast<QVBoxLayout*>(host->layout())->insertWidget(0, video, 1);
            attachVideo();
        };
        QObject::connect(&player, &QMediaPlayer::hasVideoChanged, &player,
                         [this] { attachVideo(); });
        QObject::connect(&player, &QMediaPlayer::playbackStateChanged, &player,
                         [this](QMediaPlayer::PlaybackState state) { stateChanged(state); });
        QObject::connect(&player, &QMediaPlayer::errorOccurred, &player,
                         [this](QMediaPlayer::Error, const QString& text) { failed(text); });
        QObject::connect(&player, &QMediaPlayer::mediaStatusChanged, &player,
                         [this](QMediaPlayer::MediaStatus status) {
                             if (status == QMediaPlayer::InvalidMedia) {
                                 failed(player.errorString());
                             } else if (status == QMediaPlayer::EndOfMedia) {
                                 wantPlaying = false;
                             } else if ((status == QMediaPlayer::LoadedMedia ||
                                         status == QMediaPlayer::BufferedMedia) &&
                                        wantPlaying &&
                                        player.playbackState() != QMediaPlayer::PlayingState) {
                                 player.play(); // asked while the media was loading
                             }
                         });
        QObject::connect(&player, &QMediaPlayer::positionChanged, &player, [this](qint64 ms) {
            if (pendingSeekMs >= 0 && std::llabs(ms - pendingSeekMs) <= SeekToleranceMs)
                pendingSeekMs = -1;
        });
    }

    // The view is attached only for media with a picture: a video output on a sound-only file
    // can end its playback at once (Qt 6.4 with GStreamer). Attaching rebuilds the media
    // pipeline, which can drop a pending play.
    void attachVideo() {
        if (!video || !player.hasVideo() || player.videoOutput() == video.data())
            return;
        player.setVideoOutput(video.data());
        if (wantPlaying)
            player.play();
    }

    void stateChanged(QMediaPlayer::PlaybackState state) {
        const bool was = std::exchange(wasPlaying, state == QMediaPlayer::PlayingState);
        if (state == QMediaPlayer::PlayingState)
            owner.raise(owner.Play);
        else if (was)
            owner.raise(owner.Stopped);
    }

    void failed(const QString& text) {
        if (path.isEmpty())
            return;
        const std::string reason =
            text.isEmpty() ? "the file cannot be played" : text.toStdString();
        path.clear();
        player.setSource(QUrl());
        owner.raise(owner.OpenFailed, reason);
    }

    MoviePlayer& owner;
    QMediaPlayer player;
    QAudioOutput audio;
    QString path;
    bool wasPlaying = false;
    // Set by play() until stop(), clear() or the end of the movie.
    bool wantPlaying = false;
    qint64 pendingSeekMs = -1;
    QElapsedTimer seekClock;
    // Owned by the window once the player is placed in one, else by the player.
    QPointer<MovieHost> host;
    QPointer<MovieControllerBar> bar;
    QPointer<QVideoWidget> video;
};

MoviePlayer::MoviePlayer() : Control("MoviePlayer"), impl_(std::make_unique<Impl>(*this)) {
    adopt(impl_->host);
}

MoviePlayer::~MoviePlayer() {
    impl_->player.disconnect();
    impl_->player.stop();
    impl_->player.setVideoOutput(static_cast<QVideoWidget*>(nullptr));
    // The bar and view refer to the player, which goes with this object.
    delete impl_->bar.data();
    delete impl_->video.data();
    if (impl_->host && !impl_->host->parent())
        delete impl_->host.data();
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
    impl_->wantPlaying = false;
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
    impl_->wantPlaying = true;
    impl_->player.play();
}

void MoviePlayer::stop() {
    if (impl_->player.playbackState() == QMediaPlayer::PlayingState)
        impl_->player.pause();
    impl_->wantPlaying = false;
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
    if (impl_->bar)
        impl_->bar->setVisible(visible);
}

bool MoviePlayer::ControllerVisible() const {
    return impl_->bar && !impl_->bar->isHidden();
}

bool MoviePlayer::videoViewCreated() const {
    return impl_->video != nullptr;
}

Value MoviePlayer::dumpValue() const {
    return position();
}

bool MoviePlayer::eventsAllowed() const {
    return detail::looseControlEventsAllowed(window());
}

void MoviePlayer::windowClosed() {
    impl_->wantPlaying = false;
    impl_->player.stop();
}

} // namespace fw
