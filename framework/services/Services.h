#pragma once

// Everything that reaches outside the process goes through one of these interfaces. The real
// implementation is the default; tests (and --ui-script runs) install the recording or scripted
// ones of FakeServices.h. fw::services() holds the current set.

#include "framework/graphics/Geometry.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace fw {

// Message-box answers and codes as the book-reader uses them.
enum MsgBoxAnswer { kAnswerOK = 1, kAnswerCancel = 2, kAnswerYes = 6, kAnswerNo = 7 };

// What a message-box code asks for: buttons 0 OK, 1 OK/Cancel, 4 Yes/No (others: OK); icon
// +16 stop, +32 question, +48 caution, +64 note; +256 makes the second button the default.
struct MsgBoxStyle {
    enum class Icon { None, Stop, Question, Caution, Note };
    std::vector<int> buttons; // answers, in order
    Icon icon = Icon::None;
    int defaultAnswer = kAnswerOK;
};
MsgBoxStyle decodeMsgBoxCode(int code);

class MessageBoxes {
public:
    virtual ~MessageBoxes() = default;
    // Shows the box and returns the answer (MsgBoxAnswer).
    virtual int show(const std::string& text, int code, const std::string& title) = 0;
};

// One type of file the open and save dialogs offer: a name and its extensions ("tk3").
struct FileType {
    std::string name;
    std::vector<std::string> extensions;
};

class FileDialogs {
public:
    virtual ~FileDialogs() = default;
    // Each returns the chosen path, or nothing when cancelled.
    virtual std::optional<std::string> openFile(const std::string& title, const std::string& folder,
                                                const std::vector<FileType>& types) = 0;
    // No suffix is appended to the name the user typed; overwriting asks first.
    virtual std::optional<std::string> saveFile(const std::string& title, const std::string& folder,
                                                const std::string& suggestedName,
                                                const FileType& type) = 0;
    virtual std::optional<std::string> selectFolder(const std::string& title,
                                                    const std::string& prompt,
                                                    const std::string& initialFolder) = 0;
};

class Sound {
public:
    virtual ~Sound() = default;
    virtual void beep() = 0;
};

// The desktop's URL opener. Accepts http, https and mailto, and file URLs.
class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    virtual bool showUrl(const std::string& url) = 0;
};

// Starts a program with an argument list (never through a shell). False when it cannot start.
class Launcher {
public:
    virtual ~Launcher() = default;
    virtual bool launch(const std::string& program, const std::vector<std::string>& arguments,
                        const std::string& workingFolder) = 0;
};

class Speech {
public:
    virtual ~Speech() = default;
    virtual void speak(const std::string& text, bool interrupt) = 0;
    virtual void stop() = 0;
    virtual bool speaking() const = 0;
};

class Clipboard {
public:
    virtual ~Clipboard() = default;
    virtual std::string text() const = 0;
    virtual void setText(const std::string& text) = 0;
    virtual void clear() = 0;
};

// Which keys are down now, by the names of keyNames() ("LEFT", "A", "PAD_5", ...), for a program
// that polls them. While polling runs, a key pressed and released since the last poll still reads
// as down once, so a quick tap is never lost; a key pressed and released while polling rests is
// never seen, as no poll of the keys' state would have seen it. A key held down reads as down.
// The rule is KeyTaps (KeyTaps.h), which the fake follows too.
class KeyState {
public:
    virtual ~KeyState() = default;
    virtual bool isDown(const std::string& keyName) = 0;
    // The program starts (true) or stops (false) polling; taps not yet read are dropped either
    // way. Polling runs until the program first says otherwise.
    virtual void setPolling(bool polling) = 0;
};
// The key names KeyState knows.
const std::vector<std::string>& keyNames();

class MouseState {
public:
    virtual ~MouseState() = default;
    virtual bool buttonDown() const = 0;
    // Screen coordinates.
    virtual Point position() const = 0;
};

class ScreenMetrics {
public:
    virtual ~ScreenMetrics() = default;
    // The main screen without task bars and docks, and all of it; screen coordinates.
    virtual Rect available() const = 0;
    virtual Rect full() const = 0;
};

class Clock {
public:
    virtual ~Clock() = default;
    // Since the program started.
    virtual std::int64_t milliseconds() const = 0;
    // Seconds since 1970-01-01 UTC, and the local offset from UTC in seconds.
    virtual std::int64_t epochSeconds() const = 0;
    virtual int utcOffsetSeconds() const = 0;
};
// The real clock, the default of Services::clock(); it keeps its start time for the whole run.
std::shared_ptr<Clock> systemClock();

// The current set. Each setter takes over the given implementation; a null one restores the
// real default.
class Services {
public:
    MessageBoxes& messageBoxes();
    FileDialogs& fileDialogs();
    Sound& sound();
    UrlOpener& urlOpener();
    Launcher& launcher();
    Speech& speech();
    Clipboard& clipboard();
    KeyState& keyState();
    MouseState& mouseState();
    ScreenMetrics& screen();
    Clock& clock();

    void setMessageBoxes(std::shared_ptr<MessageBoxes> s);
    void setFileDialogs(std::shared_ptr<FileDialogs> s);
    void setSound(std::shared_ptr<Sound> s);
    void setUrlOpener(std::shared_ptr<UrlOpener> s);
    void setLauncher(std::shared_ptr<Launcher> s);
    void setSpeech(std::shared_ptr<Speech> s);
    void setClipboard(std::shared_ptr<Clipboard> s);
    void setKeyState(std::shared_ptr<KeyState> s);
    void setMouseState(std::shared_ptr<MouseState> s);
    void setScreen(std::shared_ptr<ScreenMetrics> s);
    void setClock(std::shared_ptr<Clock> s);
    // Every service back to its real default.
    void restoreDefaults();

private:
    std::shared_ptr<MessageBoxes> messageBoxes_;
    std::shared_ptr<FileDialogs> fileDialogs_;
    std::shared_ptr<Sound> sound_;
    std::shared_ptr<UrlOpener> urlOpener_;
    std::shared_ptr<Launcher> launcher_;
    std::shared_ptr<Speech> speech_;
    std::shared_ptr<Clipboard> clipboard_;
    std::shared_ptr<KeyState> keyState_;
    std::shared_ptr<MouseState> mouseState_;
    std::shared_ptr<ScreenMetrics> screen_;
    std::shared_ptr<Clock> clock_;
};

Services& services();

// The book-reader's short forms.
void MsgBox(const std::string& text);
int MsgBox(const std::string& text, int code, const std::string& title);
void Beep();
bool ShowURL(const std::string& url);

} // namespace fw
