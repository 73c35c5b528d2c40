/*
 * Gives the program its message boxes, file dialogs, sound, input state, screen and clock through
 * one shared Services object. An accessor creates the real implementation only when its slot is
 * empty, so a replacement set beforehand keeps the Qt one from being built. Setting a slot to null
 * brings the default back. MsgBox, Beep and ShowURL look their service up at each call, so a
 * replacement takes effect for them at once. A reference from an accessor should not be kept
 * across a change of its slot, which may destroy the object.
 */
#include "framework/services/Services.h"

#include "framework/desktop/DesktopUrlOpener.h"
#include "framework/desktop/ProgramLauncher.h"
#include "framework/desktop/SystemClipboard.h"
#include "framework/private/Input.h"
#include "framework/private/KeyTracker.h"
#include "framework/speech/SpeechEngine.h"

#include <QApplication>
#include <QCursor>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QStringList>

#include <map>

namespace fw {

// The code is a sum of independent parts: the low three bits choose the buttons, the bits of 0x70
// the icon, and 256 makes the second button the default. For example 292 = 4 + 32 + 256 gives Yes
// and No, the question icon, and No as the default answer. Button values not listed give a lone
// OK.
MsgBoxStyle decodeMsgBoxCode(int code) {
    MsgBoxStyle style;
    switch (code & 7) {
    case 1:
        style.buttons = {kAnswerOK, kAnswerCancel};
        break;
    case 4:
        style.buttons = {kAnswerYes, kAnswerNo};
        break;
    default:
        style.buttons = {kAnswerOK};
        break;
    }
    switch (code & 0x70) {
    case 16:
        style.icon = MsgBoxStyle::Icon::Stop;
        break;
    case 32:
        style.icon = MsgBoxStyle::Icon::Question;
        break;
    case 48:
        style.icon = MsgBoxStyle::Icon::Caution;
        break;
    case 64:
        style.icon = MsgBoxStyle::Icon::Note;
        break;
    default:
        break;
    }
    const std::size_t defaultButton = (code & 256) ? 1 : 0;
    // The index is capped at the last button: code 256 alone asks for a second button, but only OK
    // exists, so OK stays the default.
    style.defaultAnswer = style.buttons[std::min(defaultButton, style.buttons.size() - 1)];
    return style;
}

namespace {

// The pair must be replaced before the single return, or "\r\n" would turn into two line breaks.
// "a\r\nb\rc" becomes "a\nb\nc".
QString lineBreaksForDisplay(const std::string& text) {
    QString s = QString::fromStdString(text);
    s.replace("\r\n", "\n");
    s.replace('\r', '\n');
    return s;
}

class QtMessageBoxes : public MessageBoxes {
public:
    int show(const std::string& text, int code, const std::string& title) override {
        const MsgBoxStyle style = decodeMsgBoxCode(code);
        QMessageBox box(QApplication::activeWindow());
        box.setText(lineBreaksForDisplay(text));
        // Without this Qt guesses the format, and text that looks like HTML would be rendered
        // instead of shown as written.
        box.setTextFormat(Qt::PlainText);
        box.setWindowTitle(QString::fromStdString(title));
        static const std::map<MsgBoxStyle::Icon, QMessageBox::Icon> icons = {
            {MsgBoxStyle::Icon::None, QMessageBox::NoIcon},
            {MsgBoxStyle::Icon::Stop, QMessageBox::Critical},
            {MsgBoxStyle::Icon::Question, QMessageBox::Question},
            {MsgBoxStyle::Icon::Caution, QMessageBox::Warning},
            {MsgBoxStyle::Icon::Note, QMessageBox::Information}};
        // at() throws for an icon the table lacks, so a new MsgBoxStyle::Icon value needs an entry
        // above. The same holds for answers in the button table below.
        box.setIcon(icons.at(style.icon));
        std::map<QAbstractButton*, int> answers;
        for (int answer : style.buttons) {
            static const std::map<int, QMessageBox::StandardButton> buttons = {
                {kAnswerOK, QMessageBox::Ok},
                {kAnswerCancel, QMessageBox::Cancel},
                {kAnswerYes, QMessageBox::Yes},
                {kAnswerNo, QMessageBox::No}};
            QPushButton* b = box.addButton(buttons.at(answer));
            // The box owns its buttons; the pointers serve only as keys for finding the answer
            // while the box is alive.
            answers[b] = answer;
            if (answer == style.defaultAnswer)
                box.setDefaultButton(b);
        }
        box.exec();
        auto it = answers.find(box.clickedButton());
        if (it != answers.end())
            return it->second;
        // Closed by the window's close box: the Cancel or No answer when there is one.
        return style.buttons.size() > 1 ? style.buttons.back() : style.buttons.front();
    }
};

QString nameFilter(const FileType& type) {
    QStringList patterns;
    for (const auto& ext : type.extensions)
        patterns << "*." + QString::fromStdString(ext);
    if (patterns.isEmpty())
        patterns << "*";
    return QString::fromStdString(type.name) + " (" + patterns.join(' ') + ")";
}

class QtFileDialogs : public FileDialogs {
public:
    std::optional<std::string> openFile(const std::string& title, const std::string& folder,
                                        const std::vector<FileType>& types) override {
        QFileDialog dialog(QApplication::activeWindow(), QString::fromStdString(title),
                           QString::fromStdString(folder));
        // Qt's own dialog matches extensions regardless of case.
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setFileMode(QFileDialog::ExistingFile);
        QStringList filters;
        for (const auto& t : types)
            filters << nameFilter(t);
        // With no types given the dialog keeps Qt's own default and shows files of every kind.
        if (!filters.isEmpty())
            dialog.setNameFilters(filters);
        return run(dialog);
    }
    std::optional<std::string> saveFile(const std::string& title, const std::string& folder,
                                        const std::string& suggestedName,
                                        const FileType& type) override {
        QFileDialog dialog(QApplication::activeWindow(), QString::fromStdString(title),
                           QString::fromStdString(folder));
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        // In this mode Qt accepts a name that does not exist yet, and asks before an existing file
        // is replaced.
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setNameFilter(nameFilter(type));
        // Only fills in the name; the user may change it, and the path returned is the one finally
        // accepted.
        dialog.selectFile(QString::fromStdString(suggestedName));
        return run(dialog);
    }
    std::optional<std::string> selectFolder(const std::string& title, const std::string& prompt,
                                            const std::string& initialFolder) override {
        // The prompt stands in for a missing title, so the window is not left unnamed when the
        // caller gives only a prompt.
        QFileDialog dialog(QApplication::activeWindow(),
                           QString::fromStdString(title.empty() ? prompt : title),
                           QString::fromStdString(initialFolder));
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setFileMode(QFileDialog::Directory);
        // Qt honours this option only in the Directory file mode set just before.
        dialog.setOption(QFileDialog::ShowDirsOnly);
        dialog.setLabelText(QFileDialog::Accept, "Select");
        if (!prompt.empty())
            dialog.setLabelText(QFileDialog::FileName, QString::fromStdString(prompt));
        return run(dialog);
    }

private:
    // The shared end of all three dialogs: blocks until the dialog closes, then returns the first
    // selected path, or nullopt when the user cancelled or nothing was selected.
    static std::optional<std::string> run(QFileDialog& dialog) {
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return std::nullopt;
        return dialog.selectedFiles().front().toStdString();
    }
};

class QtSound : public Sound {
public:
    void beep() override {
        // The offscreen platform has no desktop to sound a beep on, so runs without a display stay
        // silent.
        if (QGuiApplication::platformName() != "offscreen")
            QApplication::beep();
    }
};

class TrackedKeyState : public KeyState {
public:
    bool isDown(const std::string& keyName) override {
        const auto id = detail::keyIdForName(keyName);
        // A name without a key id reads as not held rather than as an error; the test of `id` must
        // come first, since it guards the dereference.
        return id && detail::keyTrackerIsDown(*id);
    }
    void setPolling(bool polling) override { detail::setKeyTrackerPolling(polling); }
};

class QtMouseState : public MouseState {
public:
    bool buttonDown() const override {
        // Any mouse button counts, and so does a press reported by detail::driverButtonDown(),
        // which Qt's own button state need not show.
        return QGuiApplication::mouseButtons() != Qt::NoButton || detail::driverButtonDown();
    }
    Point position() const override {
        const QPoint p = QCursor::pos();
        return {p.x(), p.y()};
    }
};

Rect toRect(const QRect& r) {
    return {r.x(), r.y(), r.width(), r.height()};
}

class QtScreen : public ScreenMetrics {
public:
    Rect available() const override {
        // primaryScreen() is null when no screen is connected; a 1024 by 768 area then keeps
        // callers from working with an empty rectangle.
        const QScreen* s = QGuiApplication::primaryScreen();
        return s ? toRect(s->availableGeometry()) : Rect{0, 0, 1024, 768};
    }
    Rect full() const override {
        const QScreen* s = QGuiApplication::primaryScreen();
        return s ? toRect(s->geometry()) : Rect{0, 0, 1024, 768};
    }
};

// Milliseconds count from this object's construction, while the date is read from the system at
// each call. The UTC offset is also asked anew, so a change to or from daylight saving time is
// picked up during a run.
class SystemClock : public Clock {
public:
    SystemClock() { started_.start(); }
    std::int64_t milliseconds() const override { return started_.elapsed(); }
    std::int64_t epochSeconds() const override { return QDateTime::currentSecsSinceEpoch(); }
    int utcOffsetSeconds() const override { return QDateTime::currentDateTime().offsetFromUtc(); }

private:
    QElapsedTimer started_;
};

// Callers name only Real; Interface is deduced from the slot. Real must derive from Interface and
// be constructible without arguments. Filling the slot keeps the same object for later calls,
// which matters for services that hold state.
template <class Real, class Interface> Interface& orDefault(std::shared_ptr<Interface>& slot) {
    if (!slot)
        slot = std::make_shared<Real>();
    return *slot;
}

} // namespace

MessageBoxes& Services::messageBoxes() {
    return orDefault<QtMessageBoxes>(messageBoxes_);
}
FileDialogs& Services::fileDialogs() {
    return orDefault<QtFileDialogs>(fileDialogs_);
}
Sound& Services::sound() {
    return orDefault<QtSound>(sound_);
}
UrlOpener& Services::urlOpener() {
    return orDefault<DesktopUrlOpener>(urlOpener_);
}
Launcher& Services::launcher() {
    return orDefault<ProgramLauncher>(launcher_);
}
Speech& Services::speech() {
    return orDefault<SpeechEngine>(speech_);
}
Clipboard& Services::clipboard() {
    return orDefault<SystemClipboard>(clipboard_);
}
KeyState& Services::keyState() {
    return orDefault<TrackedKeyState>(keyState_);
}
MouseState& Services::mouseState() {
    return orDefault<QtMouseState>(mouseState_);
}
ScreenMetrics& Services::screen() {
    return orDefault<QtScreen>(screen_);
}
Clock& Services::clock() {
    // Goes through setClock instead of orDefault so that the default is the one clock
    // systemClock() shares, not a second one with a starting point of its own.
    if (!clock_)
        setClock(nullptr);
    return *clock_;
}

void Services::setMessageBoxes(std::shared_ptr<MessageBoxes> s) {
    messageBoxes_ = std::move(s);
}
void Services::setFileDialogs(std::shared_ptr<FileDialogs> s) {
    fileDialogs_ = std::move(s);
}
void Services::setSound(std::shared_ptr<Sound> s) {
    sound_ = std::move(s);
}
void Services::setUrlOpener(std::shared_ptr<UrlOpener> s) {
    urlOpener_ = std::move(s);
}
void Services::setLauncher(std::shared_ptr<Launcher> s) {
    launcher_ = std::move(s);
}
void Services::setSpeech(std::shared_ptr<Speech> s) {
    speech_ = std::move(s);
}
void Services::setClipboard(std::shared_ptr<Clipboard> s) {
    clipboard_ = std::move(s);
}
void Services::setKeyState(std::shared_ptr<KeyState> s) {
    keyState_ = std::move(s);
}
void Services::setMouseState(std::shared_ptr<MouseState> s) {
    mouseState_ = std::move(s);
}
void Services::setScreen(std::shared_ptr<ScreenMetrics> s) {
    screen_ = std::move(s);
}

std::shared_ptr<Clock> systemClock() {
    // Made at the first call and kept for the whole run. As everyone shares its starting point, a
    // ScriptClock built on it carries on from the same milliseconds instead of starting again at
    // zero.
    static const std::shared_ptr<Clock> real = std::make_shared<SystemClock>();
    return real;
}

void Services::setClock(std::shared_ptr<Clock> s) {
    // Null selects the system clock here and now, so clock_ is set after every call.
    clock_ = s ? std::move(s) : systemClock();
}

void Services::restoreDefaults() {
    *this = Services();
}

// Created at the first call, so code running during static initialisation can use it whatever the
// order of the source files.
Services& services() {
    static Services instance;
    return instance;
}

void MsgBox(const std::string& text) {
    // Code 0 decodes to a lone OK button, so the answer carries no information and is dropped.
    services().messageBoxes().show(text, 0, "");
}

// Returns one of the kAnswer values when the Qt boxes are in place; the call blocks until the user
// has answered.
int MsgBox(const std::string& text, int code, const std::string& title) {
    return services().messageBoxes().show(text, code, title);
}

void Beep() {
    services().sound().beep();
}

// The result is the opener's own verdict; false means that it did not take the address.
bool ShowURL(const std::string& url) {
    return services().urlOpener().showUrl(url);
}

} // namespace fw
