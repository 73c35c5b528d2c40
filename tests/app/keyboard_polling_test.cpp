#include "app/Keys.h"
#include "app/ModGlobal.h"

#include "framework/services/FakeServices.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

// A book window that records what keyboard polling asks of it.
class RecordingTarget : public Keys::KeyTarget {
public:
    std::vector<std::string> actions;
    ScrollState scroll{300, 0, 600, 200};

    void setPollTimerEnabled(bool enabled) override {
        actions.push_back(enabled ? "timer on" : "timer off");
    }
    void GoToPrevPage() override { actions.push_back("prev page"); }
    void GoToNextPage() override { actions.push_back("next page"); }
    ScrollState scrollState() const override { return scroll; }
    void setScrollValue(int value) override {
        // The scroll bar holds its value within its range.
        scroll.Value = std::clamp(value, scroll.Minimum, scroll.Maximum);
        actions.push_back("scroll " + std::to_string(scroll.Value));
    }
    void focusNextAnswerField() override { actions.push_back("next answer field"); }
};

// Key codes in the tests are the table indices; every key exists.
int codeOf(std::string_view name) {
    const auto it = std::find(Keys::kKeyNames.begin(), Keys::kKeyNames.end(), name);
    return static_cast<int>(it - Keys::kKeyNames.begin());
}

class KeyboardPolling : public ::testing::Test {
protected:
    std::set<int> down;
    RecordingTarget target;

    void SetUp() override {
        ModGlobal::resetToDefaults();
        ModGlobal::AppIsActive = true;
        ModGlobal::PageLoc = std::string("Local");
        Keys::Init([](std::string_view name) { return std::optional<int>(codeOf(name)); });
    }
    void poll() {
        Keys::SendKeyEvents([this](const Key& key) { return down.count(key.Code) > 0; }, target);
    }
    // Holds the key down over one poll and releases it at the next.
    void pressAndRelease(std::string_view name) {
        down.insert(codeOf(name));
        poll();
        down.erase(codeOf(name));
        poll();
    }
};

TEST(KeyTable, Has103EntriesByName) {
    ASSERT_EQ(Keys::kKeyNames.size(), 103u);
    EXPECT_EQ(Keys::kKeyNames[0], "0");
    EXPECT_EQ(Keys::kKeyNames[10], "A");
    EXPECT_EQ(Keys::kKeyNames[35], "Z");
    EXPECT_EQ(Keys::kKeyNames[43], "RETURN");
    EXPECT_EQ(Keys::kKeyNames[67], "ENTER");
    EXPECT_EQ(Keys::kKeyNames[72], "PAGEUP");
    EXPECT_EQ(Keys::kKeyNames[74], "LEFT");
    EXPECT_EQ(Keys::kKeyNames[77], "DOWN");
    EXPECT_EQ(Keys::kKeyNames[92], "F15");
    EXPECT_EQ(Keys::kKeyNames[101], "F14");
    EXPECT_EQ(Keys::kKeyNames[102], "PAD_CLEAR");
    EXPECT_EQ(std::set<std::string_view>(Keys::kKeyNames.begin(), Keys::kKeyNames.end()).size(),
              103u);
}

TEST(KeyTable, KeysThePlatformLacksHoldNoEntry) {
    Keys::Init([](std::string_view name) -> std::optional<int> {
        if (name == "F15" || name == "HELP")
            return std::nullopt;
        return codeOf(name);
    });
    ASSERT_EQ(Keys::Map.size(), 103u);
    EXPECT_EQ(Keys::Map[92], nullptr);
    EXPECT_EQ(Keys::Map[68], nullptr);
    ASSERT_NE(Keys::Map[74], nullptr);
    EXPECT_EQ(Keys::Map[74]->Name, "LEFT");
    EXPECT_FALSE(Keys::Map[74]->Down);
    EXPECT_FALSE(Keys::Map[74]->LastState);
}

TEST(KeyTable, EveryEntryMapsToAKeyOfThePlatform) {
    Keys::Init();
    ASSERT_EQ(Keys::Map.size(), 103u);
    for (int i = 0; i < 103; ++i) {
        ASSERT_NE(Keys::Map[i], nullptr) << Keys::kKeyNames[i];
        EXPECT_EQ(Keys::Map[i]->Name, Keys::kKeyNames[i]);
    }
}

TEST(KeyTable, PollingReadsThePlatformKeyState) {
    auto keys = std::make_shared<fw::FakeKeyState>();
    fw::services().setKeyState(keys);
    ModGlobal::resetToDefaults();
    ModGlobal::AppIsActive = true;
    ModGlobal::PageLoc = std::string("local");
    Keys::Init();
    RecordingTarget target;
    keys->down = {"RIGHT"};
    Keys::SendKeyEvents(target);
    keys->down.clear();
    Keys::SendKeyEvents(target);
    fw::services().setKeyState(nullptr);
    EXPECT_EQ(target.actions, (std::vector<std::string>{"timer off", "next page"}));
}

// Polling through the framework's key state (its fake, which keeps taps by the real one's rule):
// keys pressed and released while the book is not polling do not act once it polls again.
class PollingTheKeyState : public ::testing::Test {
protected:
    std::shared_ptr<fw::FakeKeyState> keys = std::make_shared<fw::FakeKeyState>();
    RecordingTarget target;

    void SetUp() override {
        fw::services().setKeyState(keys);
        ModGlobal::resetToDefaults();
        ModGlobal::AppIsActive = true;
        ModGlobal::PageLoc = std::string("Local");
    }
    void TearDown() override { fw::services().setKeyState(nullptr); }
    void poll() { Keys::SendKeyEvents(target); }
    void tap(const std::string& name) {
        keys->press(name);
        keys->release(name);
    }
};

TEST_F(PollingTheKeyState, AKeyTappedOnTheCoverDoesNothingOnceTheBookOpens) {
    // On the cover the timer polls an empty table.
    Keys::Map.clear();
    tap("RIGHT");
    poll();
    keys->press("DOWN"); // still held as the book opens
    Keys::Init();
    poll();
    poll();
    EXPECT_TRUE(target.actions.empty());
    keys->release("DOWN");
    poll();
    poll();
    EXPECT_EQ(target.actions, (std::vector<std::string>{"scroll 500"}));
}

TEST_F(PollingTheKeyState, KeysTappedWhilePollingIsOffDoNothingOnceItIsOn) {
    Keys::Init();
    // A quiz opens over the book: the book window's poll switch tells the key state.
    keys->setPolling(false);
    tap("RIGHT");
    tap("PAGEDOWN");
    keys->press("LEFT"); // still held as the quiz closes
    keys->setPolling(true);
    poll();
    poll();
    EXPECT_TRUE(target.actions.empty());
    keys->release("LEFT");
    poll();
    poll();
    EXPECT_EQ(target.actions, (std::vector<std::string>{"timer off", "prev page"}));
    // While polling runs, a quick tap between two polls still acts.
    target.actions.clear();
    tap("RIGHT");
    poll();
    poll();
    EXPECT_EQ(target.actions, (std::vector<std::string>{"timer off", "next page"}));
}

struct KeyCase {
    const char* key;
    int focusControl;
    std::vector<std::string> actions;
};

void PrintTo(const KeyCase& c, std::ostream* os) {
    *os << c.key << " at focus " << c.focusControl;
}

class KeyReleases : public KeyboardPolling, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(KeyReleases, CauseTheirAction) {
    ModGlobal::CurFocusControl = GetParam().focusControl;
    pressAndRelease(GetParam().key);
    EXPECT_EQ(target.actions, GetParam().actions);
}

INSTANTIATE_TEST_SUITE_P(
    Table, KeyReleases,
    ::testing::Values(KeyCase{"LEFT", 0, {"timer off", "prev page"}},
                      KeyCase{"RIGHT", 0, {"timer off", "next page"}},
                      KeyCase{"RIGHT", 19, {"timer off", "next page"}},
                      KeyCase{"RIGHT", 80, {"timer off", "next page"}},
                      // Arrow keys move the caret while an answer field has the focus.
                      KeyCase{"LEFT", 43, {}}, KeyCase{"RIGHT", 20, {}}, KeyCase{"RIGHT", 79, {}},
                      // value 300, page step 200, range 0..600
                      KeyCase{"DOWN", 0, {"scroll 500"}}, KeyCase{"UP", 0, {"scroll 100"}},
                      KeyCase{"DOWN", 43, {"scroll 500"}}, KeyCase{"PAGEDOWN", 0, {"scroll 600"}},
                      KeyCase{"PAGEUP", 0, {"scroll 0"}},
                      // Enter asks for the next answer field while one has the keys (which
                      // one it is, and whether the next shows, the window knows).
                      KeyCase{"ENTER", 20, {"timer off", "next answer field", "timer on"}},
                      KeyCase{"ENTER", 43, {"timer off", "next answer field", "timer on"}},
                      KeyCase{"ENTER", 79, {"timer off", "next answer field", "timer on"}},
                      KeyCase{"ENTER", 19, {"timer off", "timer on"}},
                      KeyCase{"ENTER", 80, {"timer off", "timer on"}},
                      KeyCase{"ENTER", 0, {"timer off", "timer on"}},
                      KeyCase{"TAB", 0, {"timer off", "timer on"}},
                      // Return of the main keyboard and other keys do nothing.
                      KeyCase{"RETURN", 25, {}}, KeyCase{"A", 0, {}}, KeyCase{"ESCAPE", 0, {}},
                      // A text field that takes the keys switches keyboard actions off.
                      KeyCase{"LEFT", 99, {}}, KeyCase{"DOWN", 99, {}}, KeyCase{"ENTER", 99, {}}));

TEST_F(KeyboardPolling, PageDownStopsAtTheMaximumOrGoesTwoSteps) {
    target.scroll = {300, 0, 700, 200};
    pressAndRelease("PAGEDOWN");
    EXPECT_EQ(target.scroll.Value, 700);
    target.scroll = {150, 0, 700, 100};
    pressAndRelease("PAGEUP");
    EXPECT_EQ(target.scroll.Value, 0);
}

TEST_F(KeyboardPolling, AfterAPageTurnOfAWebHostedBookPollingGoesOnAgain) {
    ModGlobal::PageLoc = std::string("http://books.example.org/weather/");
    pressAndRelease("RIGHT");
    pressAndRelease("LEFT");
    EXPECT_EQ(target.actions, (std::vector<std::string>{"timer off", "next page", "timer on",
                                                        "timer off", "prev page", "timer on"}));
}

TEST_F(KeyboardPolling, HoldingAKeyActsOnceWhenReleased) {
    down.insert(codeOf("RIGHT"));
    for (int i = 0; i < 5; ++i)
        poll();
    EXPECT_TRUE(target.actions.empty());
    down.clear();
    poll();
    poll();
    EXPECT_EQ(target.actions, (std::vector<std::string>{"timer off", "next page"}));
}

TEST_F(KeyboardPolling, NothingActsWhileInactiveOrWhileTheActivityWindowShows) {
    ModGlobal::AppIsActive = false;
    pressAndRelease("RIGHT");
    ModGlobal::AppIsActive = true;
    ModGlobal::FlashVidrelVisible = true;
    pressAndRelease("LEFT");
    EXPECT_TRUE(target.actions.empty());
}

TEST_F(KeyboardPolling, WhileInactiveTheLastStateIsKept) {
    down.insert(codeOf("RIGHT"));
    poll(); // seen down
    ModGlobal::AppIsActive = false;
    down.clear();
    poll(); // not read
    ModGlobal::AppIsActive = true;
    poll(); // released against the state seen before
    EXPECT_EQ(target.actions, (std::vector<std::string>{"timer off", "next page"}));
}

TEST_F(KeyboardPolling, KeysChangedInOneStepActInTableOrder) {
    for (const char* name : {"UP", "LEFT", "PAGEUP"})
        down.insert(codeOf(name));
    poll();
    down.clear();
    poll();
    EXPECT_EQ(target.actions,
              (std::vector<std::string>{"scroll 0", "timer off", "prev page", "scroll 0"}));
}

TEST_F(KeyboardPolling, AnEmptyTableReadsNoKey) {
    Keys::Map.clear();
    int reads = 0;
    Keys::SendKeyEvents(
        [&](const Key&) {
            ++reads;
            return true;
        },
        target);
    EXPECT_EQ(reads, 0);
    EXPECT_TRUE(target.actions.empty());
}

} // namespace
