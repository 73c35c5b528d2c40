#pragma once

// Recording and scripted services for tests and --ui-script runs. installFakeServices() puts a
// fresh set in place and returns it; the test driver and the tests read and script it.

#include "framework/services/KeyTaps.h"
#include "framework/services/Services.h"

#include <deque>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace fw {

class FakeMessageBoxes : public MessageBoxes {
public:
    struct Shown {
        std::string text, title;
        int code = 0;
        int answer = 0;
    };
    // Answers for the next boxes, in order; a box with none queued returns its default button.
    std::deque<int> answers;
    std::vector<Shown> shown;
    int show(const std::string& text, int code, const std::string& title) override;
};

class FakeFileDialogs : public FileDialogs {
public:
    struct Asked {
        std::string kind; // "open", "save", "folder"
        std::string title;
        std::string folder;          // where the dialog opens
        std::vector<FileType> types; // what an open dialog offers
    };
    // Replies for the next dialogs, in order: a path, or nothing for cancel. None queued: cancel.
    std::deque<std::optional<std::string>> replies;
    std::vector<Asked> asked;
    std::optional<std::string> openFile(const std::string& title, const std::string& folder,
                                        const std::vector<FileType>& types) override;
    std::optional<std::string> saveFile(const std::string& title, const std::string& folder,
                                        const std::string& suggestedName,
                                        const FileType& type) override;
    std::optional<std::string> selectFolder(const std::string& title, const std::string& prompt,
                                            const std::string& initialFolder) override;

private:
    std::optional<std::string> next(Asked asked);
};

class FakeSound : public Sound {
public:
    int beeps = 0;
    void beep() override { ++beeps; }
};

// Takes and refuses the addresses the desktop opener does (DesktopUrlOpener::acceptedUrl).
class FakeUrlOpener : public UrlOpener {
public:
    std::vector<std::string> shown;
    std::vector<std::string> refused;
    bool showUrl(const std::string& url) override;
};

class FakeLauncher : public Launcher {
public:
    struct Launch {
        std::string program;
        std::vector<std::string> arguments;
        std::string workingFolder;
    };
    std::vector<Launch> launched;
    bool succeed = true;
    bool launch(const std::string& program, const std::vector<std::string>& arguments,
                const std::string& workingFolder) override;
};

class FakeSpeech : public Speech {
public:
    std::vector<std::string> spoken;
    int stops = 0; // how often speech was asked to stop
    void speak(const std::string& text, bool interrupt) override;
    void stop() override { ++stops; }
    bool speaking() const override { return false; }
};

class FakeClipboard : public Clipboard {
public:
    std::string contents;
    std::string text() const override { return contents; }
    void setText(const std::string& text) override { contents = text; }
    void clear() override { contents.clear(); }
};

// Keys as a test holds them: `down` is the keys held now, which a test may set as a state; press
// and release are key events, whose quick taps count by the real key state's rule (KeyTaps).
class FakeKeyState : public KeyState {
public:
    std::set<std::string> down; // key names, upper case
    void press(const std::string& keyName);
    void release(const std::string& keyName);
    bool isDown(const std::string& keyName) override;
    void setPolling(bool polling) override { taps_.setPolling(polling); }

private:
    KeyTaps<std::string> taps_;
};

class FakeMouseState : public MouseState {
public:
    bool down = false;
    Point where;
    bool buttonDown() const override { return down; }
    Point position() const override { return where; }
};

class FakeScreen : public ScreenMetrics {
public:
    Rect availableRect{0, 0, 1280, 984};
    Rect fullRect{0, 0, 1280, 1024};
    Rect available() const override { return availableRect; }
    Rect full() const override { return fullRect; }
};

// A clock that a test or a script moves: on by some time, or to a date and time.
class MovableClock : public Clock {
public:
    // Moves every reading on by ms (>= 0).
    virtual void advance(std::int64_t ms) = 0;
    // The date and time read `seconds` (since 1970-01-01 UTC) from now on; the time since the
    // start does not jump.
    virtual void setEpochSeconds(std::int64_t seconds) = 0;
};

// A clock that moves only when told.
class FakeClock : public MovableClock {
public:
    std::int64_t nowMs = 0;
    std::int64_t epoch = 1'700'000'000;
    int utcOffset = 0;
    void advance(std::int64_t ms) override { nowMs += ms; }
    void setEpochSeconds(std::int64_t seconds) override { epoch = seconds - nowMs / 1000; }
    std::int64_t milliseconds() const override { return nowMs; }
    std::int64_t epochSeconds() const override { return epoch + nowMs / 1000; }
    int utcOffsetSeconds() const override { return utcOffset; }
};

// The clock of a scripted run: it runs with the real clock, and advance() moves it on. Once a
// date is set the date and time stand still but for advance(), so the dates a run writes are
// the same from run to run, while the time since the start (pauses, timers) keeps running.
class ScriptClock : public MovableClock {
public:
    explicit ScriptClock(std::shared_ptr<Clock> base = systemClock());
    void advance(std::int64_t ms) override;
    void setEpochSeconds(std::int64_t seconds) override;
    std::int64_t milliseconds() const override;
    std::int64_t epochSeconds() const override;
    int utcOffsetSeconds() const override;

private:
    std::shared_ptr<Clock> base_;
    std::int64_t movedMs_ = 0;
    // The set date and time in milliseconds since 1970, once set.
    std::optional<std::int64_t> fixedEpochMs_;
};

// The clock in place when it is a movable one; otherwise a ScriptClock, running on from the
// real clock, takes its place first.
MovableClock& movableClock();

struct FakeServices {
    std::shared_ptr<FakeMessageBoxes> messageBoxes = std::make_shared<FakeMessageBoxes>();
    std::shared_ptr<FakeFileDialogs> fileDialogs = std::make_shared<FakeFileDialogs>();
    std::shared_ptr<FakeSound> sound = std::make_shared<FakeSound>();
    std::shared_ptr<FakeUrlOpener> urlOpener = std::make_shared<FakeUrlOpener>();
    std::shared_ptr<FakeLauncher> launcher = std::make_shared<FakeLauncher>();
    std::shared_ptr<FakeSpeech> speech = std::make_shared<FakeSpeech>();
    std::shared_ptr<FakeClipboard> clipboard = std::make_shared<FakeClipboard>();
};

// Installs the recording services that a test run or a --ui-script run uses: message boxes,
// dialogs, beep, show-URL, launching, speech and clipboard. Key and mouse state, screen metrics
// and the clock stay real unless the test replaces them too.
std::shared_ptr<FakeServices> installFakeServices();
// The set installed last (null when the real services are in place).
std::shared_ptr<FakeServices> fakeServices();

} // namespace fw
