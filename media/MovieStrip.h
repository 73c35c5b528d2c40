#pragma once

// The control strip under a movie on the page: a play button, a pause button and a position
// slider, kept at the movie's position by the strip timer (Pages.tmrVideoUpdate, every second).
// Moving the slider seeks the movie and plays on from there; the buttons play and stop it.
//
// The slider raises its value-changed event for the program's own changes as for the reader's;
// Pages.SliderControlFlag tells them apart: the timer lowers it around its own change and raises
// it after, the buttons lower it, and a change made while it is up is the reader's.

namespace fw {
class MoviePlayer;
class Slider;
class Timer;
} // namespace fw

namespace media {

// What the strip does with a movie player.
class StripPlayer {
public:
    virtual ~StripPlayer() = default;
    // Seconds from the movie's start.
    virtual double position() const = 0;
    virtual void setPosition(double seconds) = 0;
    // Plays on from the position; stop keeps the position.
    virtual void play() = 0;
    virtual void stop() = 0;
};

// The page's movie player as the strip drives it.
class MoviePlayerStrip : public StripPlayer {
public:
    explicit MoviePlayerStrip(fw::MoviePlayer& player) : player_(player) {}
    double position() const override;
    void setPosition(double seconds) override;
    void play() override;
    void stop() override;

private:
    fw::MoviePlayer& player_;
};

class MovieStrip {
public:
    // The longest a seek waits for the player to report the position asked for.
    static constexpr int kSeekWaitMs = 2000;

    MovieStrip(StripPlayer& player, fw::Slider& slider, fw::Timer& timer, bool& readerChanges,
               int seekWaitMs = kSeekWaitMs)
        : player_(player), slider_(slider), timer_(timer), readerChanges_(readerChanges),
          seekWaitMs_(seekWaitMs) {}

    // The strip timer's tick: the slider goes to the movie's position in whole seconds (that
    // change seeks nothing); then the slider's changes are the reader's again.
    void timerTick();
    // The slider's value changed. Only a change the reader made acts: the strip timer pauses,
    // the movie is moved to the slider's value and, once the player reports that position or
    // the seek has waited kSeekWaitMs (letting the program run meanwhile), the movie plays and
    // the strip timer runs again.
    void sliderValueChanged();
    // A press on the slider stops the movie; the slider keeps the press (false).
    bool sliderPressed();
    // The play and pause buttons: the slider's next changes are the program's until the timer's
    // next tick; the movie plays or stops. The press goes on (false).
    bool startPressed();
    bool pausePressed();

private:
    StripPlayer& player_;
    fw::Slider& slider_;
    fw::Timer& timer_;
    bool& readerChanges_;
    int seekWaitMs_;
};

} // namespace media
