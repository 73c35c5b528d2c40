/*
 * Runs a queue of texts through two asynchronous stages driven by Qt signals: a flite process
 * writes a WAV file, then the sound effect plays it. sayNext() starts the first stage and play()
 * the second, and both completion and failure lead to next(), which takes the following text or
 * ends. The speaking flag spans the whole queue, while playing covers only the second stage and
 * tells a sound that ran out from one that was cut short. Because the stages advance by signals,
 * the thread that speaks needs a running event loop.
 */
#include "framework/speech/SpeechEngine.h"

#include <QFileInfo>
#include <QProcess>
#include <QSoundEffect>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>

#include <deque>

namespace fw {

namespace {
// A synthesiser that runs longer than this for one text is stopped.
constexpr int SynthesisTimeoutMs = 30000;
} // namespace

struct SpeechEngine::Impl {
    explicit Impl(SpeechEngine& owner) : owner(owner) {}

    // The sound output, made for the first text said: making it loads the media framework and
    // its sound plug-ins.
    QSoundEffect& output() {
        if (sound)
            return *sound;
        sound = std::make_unique<QSoundEffect>();
        QSoundEffect* effect = sound.get();
        QObject::connect(effect, &QSoundEffect::playingChanged, effect, [this] {
            // The signal also fires when playback starts, and silence() clears the flag before
            // stopping the sound. Only a sound that ends by itself therefore moves the queue on.
            if (playing && !sound->isPlaying()) {
                playing = false;
                next();
            }
        });
        QObject::connect(effect, &QSoundEffect::statusChanged, effect, [this] {
            if (playing && sound->status() == QSoundEffect::Error) {
                lastError = "the spoken text could not be played";
                playing = false;
                next();
            }
        });
        return *sound;
    }

    // Uses silence() and not end(), so destroying the engine raises no SpeakingEnded.
    ~Impl() { silence(); }

    QString synthesiser() const { return QStandardPaths::findExecutable("flite"); }

    // Needs a non-empty queue, which next() checks and speak() ensures by pushing first. A failure
    // found here goes straight to next(), so SpeakingEnded can be raised before speak() returns.
    void sayNext() {
        const QString text = pending.front();
        pending.pop_front();
        speaking = true;
        const QString program = synthesiser();
        if (!program.isEmpty() && !folder)
            folder = std::make_unique<QTemporaryDir>();
        // The folder is still null when no program was found on the first text, so the program
        // test must come first.
        if (program.isEmpty() || !folder->isValid()) {
            lastError = program.isEmpty() ? "the speech synthesiser (flite) is not installed"
                                          : "no private folder for the spoken text";
            next();
            return;
        }
        // The counter gives each text its own file, speech1.wav, then speech2.wav, so the effect
        // gets a new URL each time and no file it has loaded is overwritten.
        const QString wav = folder->filePath(QString("speech%1.wav").arg(++texts));
        synth = std::make_unique<QProcess>();
        synth->setProgram(program);
        synth->setArguments({"-t", text, "-o", wav});
        synth->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QProcess* process = synth.get();
        QObject::connect(process, &QProcess::finished, process,
                         [this, process, wav](int code, QProcess::ExitStatus status) {
                             // Ignores a process that is no longer the current one.
                             if (synth.get() != process)
                                 return;
                             // The process is still emitting this signal, so it must not be
                             // deleted here. Releasing it first leaves synth empty for the next
                             // text.
                             synth.release()->deleteLater();
                             if (status != QProcess::NormalExit || code != 0) {
                                 lastError = "the speech synthesiser failed";
                                 next();
                                 return;
                             }
                             play(wav);
                         });
        QObject::connect(process, &QProcess::errorOccurred, process,
                         [this, process](QProcess::ProcessError error) {
                             // Other errors, such as a crash, are also followed by finished, which
                             // handles them. Only a failed start has no finished signal, and
                             // without this branch the queue would stall.
                             if (error != QProcess::FailedToStart || synth.get() != process)
                                 return;
                             synth.release()->deleteLater();
                             lastError = "the speech synthesiser cannot be started";
                             next();
                         });
        synth->start();
        // With the process as context, the timer dies with it and cannot hit a later text. A
        // killed process reports a crash exit, so a timeout ends in the failure branch of the
        // finished handler.
        QTimer::singleShot(SynthesisTimeoutMs, process, [process] { process->kill(); });
    }

    void play(const QString& wav) {
        if (!QFileInfo(wav).isFile()) {
            lastError = "the speech synthesiser wrote no sound";
            next();
            return;
        }
        lastError.clear();
        // Set before the source is loaded, because the handlers made in output() ignore a load
        // error or an end of sound while this is false.
        playing = true;
        QSoundEffect& effect = output();
        effect.setSource(QUrl::fromLocalFile(wav));
        effect.play();
    }

    // Says the next pending text, or ends.
    void next() {
        if (pending.empty())
            end();
        else
            sayNext();
    }

    // Cuts the text being synthesised or said short.
    void silence() {
        if (synth) {
            // Disconnecting first keeps the kill from reaching the finished handler, which would
            // start another text. The wait lasts at most one second.
            synth->disconnect();
            synth->kill();
            synth->waitForFinished(1000);
            synth.reset();
        }
        playing = false;
        if (sound)
            sound->stop();
    }

    void end() {
        // Raises the event only on the change from speaking to idle, so stopping an idle engine is
        // silent. The flag is cleared first so that the handler may call speak() again, and the
        // handler is copied so that it may replace SpeakingEnded while it runs.
        const bool was = speaking;
        speaking = false;
        if (was) {
            if (auto handler = owner.SpeakingEnded)
                handler();
        }
    }

    SpeechEngine& owner;
    std::unique_ptr<QSoundEffect> sound;
    // The private folder of the spoken texts, made for the first one.
    std::unique_ptr<QTemporaryDir> folder;
    std::unique_ptr<QProcess> synth;
    std::deque<QString> pending;
    std::string lastError;
    int texts = 0;
    bool speaking = false;
    bool playing = false;
};

SpeechEngine::SpeechEngine() : impl_(std::make_unique<Impl>(*this)) {}

SpeechEngine::~SpeechEngine() = default;

bool SpeechEngine::available() {
    return unavailableReason().empty();
}

// A missing program is looked up afresh on each call. The stored error stays until a later text
// reaches play() with its file written.
std::string SpeechEngine::unavailableReason() {
    if (impl_->synthesiser().isEmpty())
        return "the speech synthesiser (flite) is not installed";
    return impl_->lastError;
}

void SpeechEngine::speak(const std::string& text, bool interrupt) {
    const QString words = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    if (words.trimmed().isEmpty()) {
        stop();
        return;
    }
    if (interrupt) {
        impl_->pending.clear();
        impl_->silence();
        // Cleared directly and not through end(), so an interruption raises no SpeakingEnded: the
        // new text carries on the same stretch of speech.
        impl_->speaking = false;
    }
    impl_->pending.push_back(words);
    if (!impl_->speaking)
        impl_->sayNext();
}

void SpeechEngine::stop() {
    impl_->pending.clear();
    impl_->silence();
    impl_->end();
}

bool SpeechEngine::speaking() const {
    return impl_->speaking;
}

bool SpeechEngine::outputCreated() const {
    return impl_->sound != nullptr;
}

} // namespace fw
