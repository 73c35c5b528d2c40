#include "framework/speech/SpeechEngine.h"

#include <QTextToSpeech>

#include <deque>

namespace fw {

struct SpeechEngine::Impl {
    explicit Impl(SpeechEngine& owner) : owner(owner) {}

    QTextToSpeech* engine() {
        if (!tts && !QTextToSpeech::availableEngines().isEmpty()) {
            tts = std::make_unique<QTextToSpeech>();
            QObject::connect(tts.get(), &QTextToSpeech::stateChanged, tts.get(),
                             [this](QTextToSpeech::State state) { stateChanged(state); });
        }
        return tts.get();
    }

    void stateChanged(QTextToSpeech::State state) {
        if (state == QTextToSpeech::Speaking)
            started = true;
        if (state == QTextToSpeech::Error) {
            pending.clear();
            end();
        } else if (state == QTextToSpeech::Ready && started) {
            started = false;
            if (pending.empty())
                end();
            else
                sayNext();
        }
    }

    void sayNext() {
        const QString text = pending.front();
        pending.pop_front();
        speaking = true;
        started = false;
        tts->say(text);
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
    std::deque<QString> pending;
    bool speaking = false;
    // Set once the engine has reported Speaking for the current text, so that the Ready state it
    // was in before is not taken for the end of the text.
    bool started = false;
};

SpeechEngine::SpeechEngine() : impl_(std::make_unique<Impl>(*this)) {}

SpeechEngine::~SpeechEngine() {
    if (impl_->tts) {
        impl_->tts->disconnect();
        impl_->tts->stop();
    }
}

bool SpeechEngine::available() {
    QTextToSpeech* tts = impl_->engine();
    return tts && tts->state() != QTextToSpeech::Error;
}

std::string SpeechEngine::unavailableReason() {
    QTextToSpeech* tts = impl_->engine();
    if (!tts)
        return "no text-to-speech engine is installed";
    if (tts->state() == QTextToSpeech::Error)
        return "the speech engine failed: " + tts->errorString().toStdString();
    return {};
}

void SpeechEngine::speak(const std::string& text, bool interrupt) {
    const QString words = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    if (words.trimmed().isEmpty()) {
        stop();
        return;
    }
    QTextToSpeech* tts = impl_->engine();
    if (!tts)
        return;
    if (interrupt) {
        impl_->pending.clear();
        impl_->pending.push_back(words);
        impl_->sayNext();
        return;
    }
    impl_->pending.push_back(words);
    if (!impl_->speaking)
        impl_->sayNext();
}

void SpeechEngine::stop() {
    impl_->pending.clear();
    if (impl_->tts)
        impl_->tts->stop();
    impl_->end();
}

bool SpeechEngine::isSpeaking() const {
    return impl_->speaking;
}

} // namespace fw
