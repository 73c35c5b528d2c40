#include "framework/speech/SpeechEngine.h"

#include <QTextToSpeech>

#include <QTimer>

#include <deque>

namespace fw {

struct SpeechEngine::Impl {
    explicit Impl(SpeechEngine& owner) : owner(owner) {}

    // The engine of the last text, or a new one.
    QTextToSpeech* engine() {
        if (!tts && !QTextToSpeech::availableEngines().isEmpty()) {
            tts = std::make_unique<QTextToSpeech>();
            QObject::connect(tts.get(), &QTextToSpeech::stateChanged, tts.get(),
                             [this](QTextToSpeech::State state) { stateChanged(state); });
        }
        return tts.get();
    }

    void stateChanged(QTextToSpeech::State state) {
        if (state == QTextToSpeech::Speaking) {
            started = true;
        } else if (state == QTextToSpeech::Error) {
            // The text is lost; the engine is dropped (it may stay broken) and the next text
            // gets a new one.
            lastError = tts->errorString().toStdString();
            if (lastError.empty())
                lastError = "the speech engine failed";
            retire();
            next();
        } else if (state == QTextToSpeech::Ready && started) {
            lastError.clear();
            next();
        }
    }

    // Says the next pending text, or ends.
    void next() {
        started = false;
        if (pending.empty()) {
            end();
            return;
        }
        // Not from inside the engine's own signal, which drops a text given there.
        QTimer::singleShot(0, &anchor, [this] {
            if (!pending.empty())
                sayNext();
        });
    }

    void sayNext() {
        const QString text = pending.front();
        pending.pop_front();
        speaking = true;
        started = false;
        // A new engine for each text: the flite engine of Qt 6.4 fails on a second text.
        if (tts) {
            tts->disconnect();
            tts.reset();
        }
        if (QTextToSpeech* current = engine())
            current->say(text);
        else
            end();
    }

    // Cuts the text being said short.
    void silence() {
        if (tts && speaking)
            tts->stop();
        retire();
        started = false;
    }

    // Lets go of the current engine; it is deleted from the event loop, never from inside its
    // own signal.
    void retire() {
        if (!tts)
            return;
        tts->disconnect();
        tts.release()->deleteLater();
    }

    void end() {
        const bool was = speaking;
        speaking = false;
        started = false;
        if (was) {
            if (auto handler = owner.SpeakingEnded)
                handler();
        }
    }

    SpeechEngine& owner;
    std::unique_ptr<QTextToSpeech> tts;
    QObject anchor;
    std::string lastError;
    std::deque<QString> pending;
    bool speaking = false;
    // Set once the engine has reported Speaking for the current text, so that the Ready state it
    // was in before is not taken for the end of the text.
    bool started = false;
};

SpeechEngine::SpeechEngine() : impl_(std::make_unique<Impl>(*this)) {}

SpeechEngine::~SpeechEngine() {
    impl_->silence();
}

bool SpeechEngine::available() {
    return unavailableReason().empty();
}

std::string SpeechEngine::unavailableReason() {
    QTextToSpeech* tts = impl_->engine();
    if (!tts)
        return "no text-to-speech engine is installed";
    if (tts->state() == QTextToSpeech::Error)
        return "the speech engine failed: " + tts->errorString().toStdString();
    if (!impl_->lastError.empty())
        return "the speech engine failed: " + impl_->lastError;
    return {};
}

void SpeechEngine::speak(const std::string& text, bool interrupt) {
    const QString words = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    if (words.trimmed().isEmpty()) {
        stop();
        return;
    }
    if (!impl_->engine())
        return;
    if (interrupt) {
        impl_->pending.clear();
        impl_->silence();
    }
    impl_->pending.push_back(words);
    if (!impl_->speaking || interrupt)
        impl_->sayNext();
}

void SpeechEngine::stop() {
    impl_->pending.clear();
    impl_->silence();
    impl_->end();
}

bool SpeechEngine::isSpeaking() const {
    return impl_->speaking;
}

} // namespace fw
