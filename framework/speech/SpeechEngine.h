#pragma once

// Text-to-speech through the system's speech engine. Wraps QTextToSpeech (the first engine Qt
// finds, e.g. flite), created on first use.
//
// speak() with interrupt stops what is being said and says the new text at once; without it the
// text is said after the texts before it. An empty or blank text stops speaking.

#include <functional>
#include <memory>
#include <string>

namespace fw {

class SpeechEngine {
public:
    SpeechEngine();
    ~SpeechEngine();
    SpeechEngine(const SpeechEngine&) = delete;
    SpeechEngine& operator=(const SpeechEngine&) = delete;

    // True when an engine was found and has not failed.
    bool available();
    // Why the engine is not available ("" when it is).
    std::string unavailableReason();

    void speak(const std::string& text, bool interrupt);
    void stop();
    // True from speak() until the last queued text has been said (or stopped, or failed).
    bool isSpeaking() const;

    // Raised when speaking ends, whether said to the end, stopped or failed.
    std::function<void()> SpeakingEnded;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace fw
