#pragma once

// Text-to-speech: each text is synthesised by the flite speech synthesiser, run as a separate
// program with an argument list, into a private WAV file that QSoundEffect plays. (Qt 6.4's
// own flite engine, QTextToSpeech, crashes the process on a second text once a sound output
// exists; a synthesiser in its own process cannot take the program down.)
//
// speak() with interrupt stops what is being said and says the new text at once; without it the
// text is said after the texts before it. An empty or blank text stops speaking. The sound
// output is made for the first text said, so a program that never speaks loads no sound system.

#include "framework/services/Services.h"

#include <functional>
#include <memory>
#include <string>

namespace fw {

class SpeechEngine : public Speech {
public:
    SpeechEngine();
    ~SpeechEngine() override;
    SpeechEngine(const SpeechEngine&) = delete;
    SpeechEngine& operator=(const SpeechEngine&) = delete;

    // True when the synthesiser is installed and the last text did not fail.
    bool available();
    // Why speech is not available ("" when it is).
    std::string unavailableReason();

    void speak(const std::string& text, bool interrupt) override;
    void stop() override;
    // True from speak() until the last queued text has been said (or stopped, or failed).
    bool speaking() const override;

    // Whether the sound output has been made (a text has been said).
    bool outputCreated() const;

    // Raised when speaking ends, whether said to the end, stopped or failed.
    std::function<void()> SpeakingEnded;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace fw
