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

#include <algorithm>
#include <cmath>
#include <memory>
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

// The media engine of a player: the platform's player and sound output. Making it loads the
// media framework and its plug-ins, so it is made on first use (a movie opened), never for a
// player that is only laid out, hidden, stopped or cleared.
struct MediaEngine {
    QMediaPlayer player;
    QAudioOutput audio;
};

struct MoviePlayer::Impl {
    explicit Impl(MoviePlayer& owner) : owner(owner) {
        host = new MovieHost;
        auto* layout = new QVBoxLayout(host);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        bar = new MovieControllerBar(host, volume,
                                     {[this] {
                                          if (this->owner.isPlaying())
                                              this->owner.stop();
                                          else
                                              this->owner.play();
                                      },
                                      [this](int ms) { this->owner.setPosition(ms / 1000.0); },
                                      [this](int value) { this->owner.setVolume(value); }});
        layout->addWidget(bar);
        host->firstShown = [this] {
            shown = true;
            if (media)
                makeVideoView();
        };
    }

    MediaEngine& engine() {
        if (media)
            return *media;
        media = std::make_unique<MediaEngine>();
        QMediaPlayer& player = media->player;
        player.setAudioOutput(&media->audio);
        media->audio.setVolume(static_cast<float>(volume) / 100.0f);
        media->audio.setMuted(muted);
        QObject::connect(&player, &QMediaPlayer::playbackStateChanged, &player,
                         [this](QMediaPlayer::PlaybackState state) { stateChanged(state); });
        QObject::connect(&player, &QMediaPlayer::errorOccurred, &player,
                         [this](QMediaPlayer::Error, const QString& text) { failed(text); });
        QObject::connect(&player, &QMediaPlayer::mediaStatusChanged, &player,
                         [this](QMediaPlayer::MediaStatus status) {
                             QMediaPlayer& p = media->player;
                             if (status == QMediaPlayer::InvalidMedia) {
                                 failed(p.errorString());
                             } else if (status == QMediaPlayer::EndOfMedia) {
                                 if (p.position() <= 0 && !endMended) {
                                     endMended = true;
                                     earlyEnd = true;
                                     mendAnEarlyEnd();
                                 } else {
                                     wantPlaying = false;
                                 }
                             } else if ((status == QMediaPlayer::LoadedMedia ||
                                         status == QMediaPlayer::BufferedMedia) &&
                                        wantPlaying &&
                                        p.playbackState() != QMediaPlayer::PlayingState) {
                                 p.play(); // asked while the media was loading
                             }
                         });
        // A movie set again (see attachVideo) goes back to where it stood once it can.
        QObject::connect(&player, &QMediaPlayer::seekableChanged, &player, [this](bool seekable) {
            if (seekable && resumeAtMs > 0)
                media->player.setPosition(std::exchange(resumeAtMs, -1));
        });
        QObject::connect(&player, &QMediaPlayer::durationChanged, &player,
                         [this] { mendAnEarlyEnd(); });
        QObject::connect(&player, &QMediaPlayer::positionChanged, &player, [this](qint64 ms) {
            if (pendingSeekMs >= 0 && std::llabs(ms - pendingSeekMs) <= SeekToleranceMs)
                pendingSeekMs = -1;
        });
        QObject::connect(
            &media->audio, &QAudioOutput::volumeChanged, &media->audio,
            [this](float value) { volume = static_cast<int>(std::lround(value * 100.0f)); });
        if (bar)
            bar->attach(player, media->audio);
        if (shown)
            makeVideoView();
        return *media;
    }

    // The picture's view, made once the player has shown and has an engine.
    void makeVideoView() {
        if (video || !host)
            return;
        video = new QVideoWidget(host);
        static_cast<QVBoxLayout*>(host->layout())->insertWidget(0, video, 1);
        attachVideo();
    }

    // The view becomes the engine's video output only while the engine holds no movie. The
    // media layer (Qt 6.4 with GStreamer) swaps its video sink without holding the stream: a
    // frame that reaches the sink in between stops the stream, so that the movie fails
    // ("Internal data stream error", the frame not linked) or stays at its first frame. A movie
    // with a picture, or one still loading, is therefore set again around the attach, where it
    // stood; a sound keeps playing, and the view is attached at the next movie opened.
    void attachVideo() {
        if (!video || !media || media->player.videoOutput() == video.data())
            return;
        QMediaPlayer& player = media->player;
        if (path.isEmpty()) {
            player.setVideoOutput(video.data());
            return;
        }
        if (!player.hasVideo() && player.mediaStatus() != QMediaPlayer::LoadingMedia)
            return;
        const qint64 at = player.position();
        settingAgain = true;
        player.setSource(QUrl());
        player.setVideoOutput(video.data());
        setSource(path);
        settingAgain = false;
        resumeAtMs = at;
        pendingSeekMs = at; // read back at once, as a seek's
        seekClock.start();
        if (wantPlaying)
            player.play();
    }

    // The media layer (Qt 6.4 with GStreamer) seeks a movie it is given to its start, with the
    // movie's length as the seek's end while that length is still unknown and taken as 0: a
    // demuxer that already reads the file when the seek reaches it ends the movie at once, where
    // it starts. Such an end (once for each movie set; a movie that plays ends past its start)
    // takes the movie back to its start once its length is known, and plays it if asked.
    void mendAnEarlyEnd() {
        QMediaPlayer& player = media->player;
        if (!earlyEnd || player.duration() <= 0)
            return;
        earlyEnd = false;
        player.setPosition(std::max<qint64>(std::exchange(resumeAtMs, -1), 0));
        if (wantPlaying)
            player.play();
    }

    // A movie is set (the engine's source): no early end is mended yet.
    void setSource(const QString& file) {
        endMended = false;
        earlyEnd = false;
        media->player.setSource(QUrl::fromLocalFile(file));
    }

    void stateChanged(QMediaPlayer::PlaybackState state) {
        const bool playing = state == QMediaPlayer::PlayingState;
        if (settingAgain && !playing)
            return; // a movie set again where it stood has not stopped
        const bool was = std::exchange(wasPlaying, playing);
        if (playing && !was)
            owner.raise(owner.Play);
        else if (!playing && was)
            owner.raise(owner.Stopped);
    }

    void failed(const QString& text) {
        if (path.isEmpty())
            return;
        const std::string reason =
            text.isEmpty() ? "the file cannot be played" : text.toStdString();
        path.clear();
        media->player.setSource(QUrl());
        owner.raise(owner.OpenFailed, reason);
    }

    MoviePlayer& owner;
    std::unique_ptr<MediaEngine> media;
    // Kept while there is no engine, and handed to it when it is made.
    int volume = 100;
    bool muted = false;
    QString path;
    bool wasPlaying = false;
    // Set by play() until stop(), clear() or the end of the movie.
    bool wantPlaying = false;
    qint64 pendingSeekMs = -1;
    QElapsedTimer seekClock;
    // While a movie is set again (see attachVideo); where it goes on from once it can seek.
    bool settingAgain = false;
    qint64 resumeAtMs = -1;
    // The engine ended the movie set where it starts, before its length was known (see
    // mendAnEarlyEnd); such an end was mended for it.
    bool earlyEnd = false;
    bool endMended = false;
    // The player's widget has shown once.
    bool shown = false;
    // Owned by the window once the player is placed in one, else by the player.
    QPointer<MovieHost> host;
    QPointer<MovieControllerBar> bar;
    QPointer<QVideoWidget> video;
};

MoviePlayer::MoviePlayer() : Control("MoviePlayer"), impl_(std::make_unique<Impl>(*this)) {
    adopt(impl_->host);
}

MoviePlayer::~MoviePlayer() {
    // The bar and view refer to the engine, which goes with this object.
    delete impl_->bar.data();
    if (MediaEngine* media = impl_->media.get()) {
        media->player.disconnect();
        media->audio.disconnect();
        // The movie goes first, so that the view is detached from an engine holding no stream
        // (see attachVideo).
        media->player.stop();
        media->player.setSource(QUrl());
        media->player.setVideoOutput(static_cast<QVideoWidget*>(nullptr));
    }
    delete impl_->video.data();
    if (impl_->host && !impl_->host->parent())
        delete impl_->host.data();
}

bool MoviePlayer::open(const std::string& path) {
    clear();
    const QFileInfo file(QString::fromStdString(path));
    if (path.empty() || !file.isFile() || !file.isReadable())
        return false;
    impl_->engine();
    impl_->attachVideo(); // before the movie: see attachVideo
    impl_->path = file.absoluteFilePath();
    impl_->setSource(impl_->path);
    return true;
}

void MoviePlayer::clear() {
    impl_->wantPlaying = false;
    impl_->path.clear();
    impl_->pendingSeekMs = -1;
    impl_->resumeAtMs = -1;
    if (MediaEngine* media = impl_->media.get()) {
        media->player.stop();
        media->player.setSource(QUrl());
    }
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
    QMediaPlayer& player = impl_->engine().player;
    if (atEnd())
        player.setPosition(0);
    impl_->wantPlaying = true;
    player.play();
}

void MoviePlayer::stop() {
    if (isPlaying())
        impl_->media->player.pause();
    impl_->wantPlaying = false;
}

bool MoviePlayer::isPlaying() const {
    return impl_->media && impl_->media->player.playbackState() == QMediaPlayer::PlayingState;
}

double MoviePlayer::position() const {
    if (impl_->pendingSeekMs >= 0 && impl_->seekClock.elapsed() < SeekTimeoutMs)
        return static_cast<double>(impl_->pendingSeekMs) / 1000.0;
    return impl_->media ? static_cast<double>(impl_->media->player.position()) / 1000.0 : 0.0;
}

void MoviePlayer::setPosition(double seconds) {
    if (!hasMovie() || !std::isfinite(seconds))
        return;
    QMediaPlayer& player = impl_->engine().player;
    qint64 ms = std::llround(std::max(0.0, seconds) * 1000.0);
    if (player.duration() > 0)
        ms = std::min(ms, player.duration());
    impl_->pendingSeekMs = ms;
    impl_->seekClock.start();
    player.setPosition(ms);
}

double MoviePlayer::duration() const {
    if (!impl_->media)
        return 0.0;
    return static_cast<double>(std::max<qint64>(0, impl_->media->player.duration())) / 1000.0;
}

bool MoviePlayer::atEnd() const {
    return impl_->media && impl_->media->player.mediaStatus() == QMediaPlayer::EndOfMedia;
}

int MoviePlayer::volume() const {
    return impl_->volume;
}

void MoviePlayer::setVolume(int volume) {
    impl_->volume = std::clamp(volume, 0, 100);
    if (impl_->media)
        impl_->media->audio.setVolume(static_cast<float>(impl_->volume) / 100.0f);
    else if (impl_->bar)
        impl_->bar->showVolume(impl_->volume);
}

void MoviePlayer::setMuted(bool muted) {
    impl_->muted = muted;
    if (impl_->media)
        impl_->media->audio.setMuted(muted);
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

bool MoviePlayer::mediaEngineCreated() const {
    return impl_->media != nullptr;
}

Value MoviePlayer::dumpValue() const {
    return position();
}

bool MoviePlayer::eventsAllowed() const {
    return detail::looseControlEventsAllowed(window());
}

void MoviePlayer::windowClosed() {
    impl_->wantPlaying = false;
    if (impl_->media)
        impl_->media->player.stop();
}

} // namespace fw
