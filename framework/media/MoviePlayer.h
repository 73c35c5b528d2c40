#pragma once

// A movie or sound player: open a file, play from the current position, stop (keeping the
// position), clear, position in seconds. Wraps QMediaPlayer with a QAudioOutput, made when the
// first movie is opened (making them loads the media framework): a player that is only laid
// out, hidden, stopped or cleared loads nothing, and its volume and controller settings wait
// for the engine.
//
// The player plays whether or not it is shown; a hidden player is heard, not seen (its video
// view is made the first time it shows with a movie). A movie plays whether it was opened before
// or after the player first showed: one opened before, with a picture, is set again once the
// view is made, where it stood, since the media layer cannot take a view while it streams.
// Under the picture is our controller bar (play/pause, position, volume). A control kind; it
// works outside a window too, and its window's closing stops it. A file that cannot be read is
// refused at once (open() returns false, no movie); a file that turns out not to decode is
// dropped when the media layer says so (the movie becomes none and OpenFailed is raised). A
// movie the media layer ends where it starts while it loads is taken back to its start.

#include "framework/ui/Control.h"

#include <functional>
#include <memory>
#include <string>

namespace fw {

class MoviePlayer : public Control {
public:
    MoviePlayer();
    ~MoviePlayer() override;

    // Makes the file at `path` the movie, at position 0, stopped. False, and no movie, when the
    // file does not exist or cannot be read.
    bool open(const std::string& path);
    // Drops the movie (the player shows and plays nothing).
    void clear();
    bool hasMovie() const;
    std::string moviePath() const;

    // Plays from the current position (asynchronously); at the end the player stops there.
    void play();
    // Pauses: the position stays where it is.
    void stop();
    bool isPlaying() const;

    // Position in seconds. After setPosition() the new position reads back at once, while the
    // media layer moves there.
    double position() const;
    void setPosition(double seconds);
    // Length in seconds, 0 while not known.
    double duration() const;
    // Whether the movie has reached its end and stopped there.
    bool atEnd() const;

    // Volume from 0 (silent) to 100.
    int volume() const;
    void setVolume(int volume);
    void setMuted(bool muted);

    // Raised when the movie starts playing.
    std::function<void()> Play;
    // Raised when the movie stops playing: at its end, by stop(), or by clear().
    std::function<void()> Stopped;
    // Raised when the media layer cannot play the movie; the movie is none from then on.
    std::function<void(const std::string& reason)> OpenFailed;

    // Whether the controller bar (play/pause, position, volume) shows under the picture.
    void setControllerVisible(bool visible);
    bool ControllerVisible() const;
    // Whether the video view has been made (the player has shown once with a movie opened).
    bool videoViewCreated() const;
    // Whether the media engine has been made (a movie has been opened).
    bool mediaEngineCreated() const;

    Value dumpValue() const override;

protected:
    bool eventsAllowed() const override;
    void windowClosed() override;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace fw
