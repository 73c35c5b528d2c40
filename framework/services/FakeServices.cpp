/*
 * Records what the program asks of message boxes, dialogs, links, launching and speech, and
 * answers boxes and dialogs from queues filled beforehand, so a run never waits for a user.
 * installFakeServices hands one set to the shared Services object and keeps it in g_fakes, so
 * fakeServices returns the very objects the program is calling. The clock is handled apart,
 * through movableClock.
 */
#include "framework/services/FakeServices.h"

#include "framework/desktop/DesktopUrlOpener.h"
#include "framework/text/Strings.h"

namespace fw {

namespace {
std::shared_ptr<FakeServices> g_fakes;
}

// With nothing queued, code 260 (4 + 256) returns No, its default. A queued answer is returned as
// it stands, whatever buttons the code offers.
int FakeMessageBoxes::show(const std::string& text, int code, const std::string& title) {
    const MsgBoxStyle style = decodeMsgBoxCode(code);
    int answer = style.defaultAnswer;
    if (!answers.empty()) {
        answer = answers.front();
        answers.pop_front();
    }
    shown.push_back({text, title, code, answer});
    return answer;
}

// The question is recorded before a reply is looked up, so a cancelled dialog shows up in `asked`
// too.
std::optional<std::string> FakeFileDialogs::next(Asked question) {
    asked.push_back(std::move(question));
    if (replies.empty())
        return std::nullopt;
    auto reply = replies.front();
    replies.pop_front();
    return reply;
}

std::optional<std::string> FakeFileDialogs::openFile(const std::string& title,
                                                     const std::string& folder,
                                                     const std::vector<FileType>& types) {
    return next({"open", title, folder, types});
}

std::optional<std::string> FakeFileDialogs::saveFile(const std::string& title,
                                                     const std::string& folder, const std::string&,
                                                     const FileType& type) {
    return next({"save", title, folder, {type}});
}

std::optional<std::string> FakeFileDialogs::selectFolder(const std::string& title,
                                                         const std::string&,
                                                         const std::string& initialFolder) {
    return next({"folder", title, initialFolder, {}});
}

bool FakeUrlOpener::showUrl(const std::string& url) {
    if (!DesktopUrlOpener::acceptedUrl(url)) {
        refused.push_back(url);
        return false;
    }
    shown.push_back(url);
    return true;
}

bool FakeLauncher::launch(const std::string& program, const std::vector<std::string>& arguments,
                          const std::string& workingFolder) {
    launched.push_back({program, arguments, workingFolder});
    return succeed;
}

void FakeSpeech::speak(const std::string& text, bool) {
    spoken.push_back(text);
}

void FakeKeyState::press(const std::string& keyName) {
    down.insert(Uppercase(keyName));
}

// Only a key that was down can leave a tap; releasing a key that was never pressed changes
// nothing.
void FakeKeyState::release(const std::string& keyName) {
    const std::string key = Uppercase(keyName);
    if (down.erase(key))
        taps_.released(key);
}

// Reading uses up the tap: after press("a") and release("a") while polling, the first call returns
// true and the second false.
bool FakeKeyState::isDown(const std::string& keyName) {
    const std::string key = Uppercase(keyName);
    return taps_.read(key, down.count(key) > 0);
}

ScriptClock::ScriptClock(std::shared_ptr<Clock> base) : base_(std::move(base)) {}

void ScriptClock::advance(std::int64_t ms) {
    movedMs_ += ms;
    if (fixedEpochMs_)
        *fixedEpochMs_ += ms;
}

void ScriptClock::setEpochSeconds(std::int64_t seconds) {
    // movedMs_ stays as it is, so milliseconds() does not jump, and earlier advances no longer
    // count towards the date.
    fixedEpochMs_ = seconds * 1000;
}

std::int64_t ScriptClock::milliseconds() const {
    return base_->milliseconds() + movedMs_;
}

std::int64_t ScriptClock::epochSeconds() const {
    // Division truncates towards zero, hence the 999: -1 ms gives -1000 / 1000 = -1, where plain
    // division would give 0.
    if (fixedEpochMs_) // whole seconds, rounded down also before 1970
        return (*fixedEpochMs_ - (*fixedEpochMs_ < 0 ? 999 : 0)) / 1000;
    return base_->epochSeconds() + movedMs_ / 1000;
}

int ScriptClock::utcOffsetSeconds() const {
    return base_->utcOffsetSeconds();
}

MovableClock& movableClock() {
    if (auto* movable = dynamic_cast<MovableClock*>(&services().clock()))
        return *movable;
    auto clock = std::make_shared<ScriptClock>();
    // The Services object shares ownership, so the returned reference outlives this function,
    // until another clock is set.
    services().setClock(clock);
    return *clock;
}

std::shared_ptr<FakeServices> installFakeServices() {
    // Each call starts with empty records and queues; a set installed earlier survives only where
    // a caller still holds it.
    g_fakes = std::make_shared<FakeServices>();
    Services& s = services();
    s.setMessageBoxes(g_fakes->messageBoxes);
    s.setFileDialogs(g_fakes->fileDialogs);
    s.setSound(g_fakes->sound);
    s.setUrlOpener(g_fakes->urlOpener);
    s.setLauncher(g_fakes->launcher);
    s.setSpeech(g_fakes->speech);
    s.setClipboard(g_fakes->clipboard);
    return g_fakes;
}

std::shared_ptr<FakeServices> fakeServices() {
    return g_fakes;
}

} // namespace fw
