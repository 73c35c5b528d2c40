/*
 * Checks how message box codes, colour texts and font names are decoded, and how the services
 * reached through fw::services() behave: message boxes, file dialogs, screen and key state. The
 * fixture's fakes hand out queued answers and record what was asked, while a null key state
 * selects the real one, which is fed through the key tracker functions. The tracker is not tied to
 * one key state object, so a test that leaves keys down clears it before the next check. The
 * parameterised tap tests run one script of presses, releases and polls against the real and the
 * fake key state, which holds both to the same rule.
 */
#include "FrameworkTest.h"

#include "framework/graphics/Font.h"
#include "framework/private/KeyTracker.h"

#include <QKeyEvent>

#include <functional>
#include <memory>
#include <string>

namespace {

TEST(MsgBoxCode, DecodesButtonsIconsAndTheDefault) {
    using Icon = fw::MsgBoxStyle::Icon;
    struct Case {
        int code;
        std::vector<int> buttons;
        Icon icon;
        int defaultAnswer;
    };
    // The code is a sum of parts: 4 gives buttons 6 and 7, adding 32 makes it 36 and brings the
    // Question icon, and adding 256 to 4 keeps the buttons but moves the default from 6 to 7.
    for (const Case& c : {Case{0, {1}, Icon::None, 1}, Case{1, {1, 2}, Icon::None, 1},
                          Case{4, {6, 7}, Icon::None, 6}, Case{16, {1}, Icon::Stop, 1},
                          Case{17, {1, 2}, Icon::Stop, 1}, Case{33, {1, 2}, Icon::Question, 1},
                          Case{36, {6, 7}, Icon::Question, 6}, Case{48, {1}, Icon::Caution, 1},
                          Case{64, {1}, Icon::Note, 1}, Case{4 + 256, {6, 7}, Icon::None, 7}}) {
        const fw::MsgBoxStyle s = fw::decodeMsgBoxCode(c.code);
        EXPECT_EQ(s.buttons, c.buttons) << c.code;
        EXPECT_EQ(s.icon, c.icon) << c.code;
        EXPECT_EQ(s.defaultAnswer, c.defaultAnswer) << c.code;
    }
}

using RecordingServices = FrameworkTest;

TEST_F(RecordingServices, MessageBoxesTakeQueuedAnswersElseTheirDefault) {
    // One answer is queued for three boxes. The first box uses up the 7, the second falls back to
    // 6, the default of code 36, and the last has no code and falls back to 1.
    fakes->messageBoxes->answers = {7};
    EXPECT_EQ(fw::MsgBox("Save the file?", 36, "Save"), 7);
    EXPECT_EQ(fw::MsgBox("Again?", 36, "Save"), 6);
    fw::MsgBox("Done.");
    ASSERT_EQ(fakes->messageBoxes->shown.size(), 3u);
    EXPECT_EQ(fakes->messageBoxes->shown[0].answer, 7);
    EXPECT_EQ(fakes->messageBoxes->shown[2].text, "Done.");
    EXPECT_EQ(fakes->messageBoxes->shown[2].answer, 1);
}

TEST_F(RecordingServices, DialogsReturnQueuedPathsElseCancel) {
    // The dialogs share one queue whatever their kind: openFile takes the path, selectFolder takes
    // the queued cancel, and saveFile finds the queue empty, which also counts as a cancel.
    fakes->fileDialogs->replies = {std::string("/tmp/a.tk3"), std::nullopt};
    EXPECT_EQ(fw::services().fileDialogs().openFile("Open", "", {{"Tracking", {"tk3"}}}),
              std::optional<std::string>("/tmp/a.tk3"));
    EXPECT_EQ(fw::services().fileDialogs().selectFolder("Folder", "Pick", ""), std::nullopt);
    EXPECT_EQ(fw::services().fileDialogs().saveFile("Save", "", "x.tk3", {}), std::nullopt);
    EXPECT_EQ(fakes->fileDialogs->asked.size(), 3u);
}

TEST(ColorNotation, ReadsEveryNotationBooksUse) {
    struct Case {
        std::string text;
        std::optional<std::uint32_t> hex;
    };
    // Spaces around the text and letter case in names such as "white" do not stand in the way of
    // plain numbers, which are read as decimal: 16777215 is 0xFFFFFF, the largest colour, so
    // 99999999 is refused, as is a component of 256.
    for (const Case& c :
         {Case{"&hFF8000", 0xFF8000}, Case{"&cFF8000", 0xFF8000}, Case{"#00ff00", 0x00FF00},
          Case{" RGB(1, 2, 3) ", 0x010203}, Case{"16777215", 0xFFFFFF}, Case{"white", 0xFFFFFF},
          Case{"RGB(256,0,0)", std::nullopt}, Case{"&hZZ", std::nullopt}, Case{"", std::nullopt},
          Case{"99999999", std::nullopt}}) {
        const auto color = fw::parseColor(c.text);
        // Stops the test on a mismatch, so that below both optionals are known to be filled or
        // both empty before they are dereferenced.
        ASSERT_EQ(color.has_value(), c.hex.has_value()) << c.text;
        if (color) {
            EXPECT_EQ(color->hex(), *c.hex) << c.text;
        }
    }
}

TEST(FontNames, SystemIsTheApplicationFontAndArialItsMetricTwin) {
    EXPECT_EQ(fw::fontFamily("System"), "");
    EXPECT_EQ(fw::fontFamily("Arial"), "Liberation Sans");
    EXPECT_EQ(fw::fontFamily(" Arial"), " Arial"); // falls back, as the name is not a font
    EXPECT_EQ(fw::fontFamily("Courier"), "Courier");
}

using Screen = FrameworkTest;

TEST_F(Screen, HeadlessRunsHaveADesktopSizedScreen) {
    fw::services().setScreen(nullptr);
    EXPECT_EQ(fw::services().screen().full(), (fw::Rect{0, 0, 1280, 1024}));
}

using KeyState = FrameworkTest;

TEST_F(KeyState, AQuickTapIsSeenAtTheNextPollOnly) {
    fw::services().setKeyState(nullptr); // the real one, fed by key events
    fw::KeyState& keys = fw::services().keyState();
    const auto left = *fw::detail::keyIdForName("LEFT");
    fw::detail::keyTrackerPress(left);
    EXPECT_TRUE(keys.isDown("LEFT"));
    EXPECT_TRUE(keys.isDown("left"));
    fw::detail::keyTrackerRelease(left);
    EXPECT_TRUE(keys.isDown("LEFT")); // pressed and released since the last poll
    EXPECT_FALSE(keys.isDown("LEFT"));
}

// The key state's rule on taps, for the real key state (fed by key events) and for the fake: keys
// pressed and released while polling rests are not seen; a key held when polling starts is.
struct KeyStateKind {
    std::string name;
    std::function<std::shared_ptr<fw::KeyState>()> make; // null: the real one
    // Both take the key state so that the fake can be driven directly; the real one's versions
    // ignore it and go through the key tracker.
    std::function<void(fw::KeyState&, const std::string&)> press, release;
};

// GoogleTest finds this by overload lookup and prints the name in failure messages in place of the
// raw bytes of the struct.
void PrintTo(const KeyStateKind& kind, std::ostream* os) {
    *os << kind.name;
}

class KeyTapsWhilePolling : public FrameworkTest,
                            public ::testing::WithParamInterface<KeyStateKind> {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        // Runs after the base SetUp so that the key state chosen by the parameter is the one in
        // place when the test body starts.
        fw::services().setKeyState(GetParam().make ? GetParam().make() : nullptr);
    }
    void TearDown() override {
        // Polling is switched back on and the tracker emptied before the base TearDown, while the
        // key state under test is still installed; a test that stopped halfway could otherwise
        // leave polling off or a key down.
        keys().setPolling(true);
        fw::detail::clearKeyTracker();
        FrameworkTest::TearDown();
    }
    fw::KeyState& keys() { return fw::services().keyState(); }
    void press(const std::string& name) { GetParam().press(keys(), name); }
    void release(const std::string& name) { GetParam().release(keys(), name); }
    void tap(const std::string& name) {
        press(name);
        release(name);
    }
};

TEST_P(KeyTapsWhilePolling, CountOnlyWhilePollingRuns) {
    tap("LEFT");
    EXPECT_TRUE(keys().isDown("LEFT")); // a quick tap, at the next poll
    EXPECT_FALSE(keys().isDown("LEFT"));

    // The tap is left pending on purpose: the restart of polling below has to drop it, together
    // with the tap on RIGHT made during the rest.
    tap("PAGEUP"); // not read before polling stops
    keys().setPolling(false);
    tap("RIGHT");  // while polling rests (a window over the book has the keys)
    press("DOWN"); // held down into the polling
    keys().setPolling(true);
    EXPECT_FALSE(keys().isDown("RIGHT"));
    EXPECT_FALSE(keys().isDown("PAGEUP"));
    EXPECT_TRUE(keys().isDown("DOWN"));
    // DOWN was seen as held by the poll just before, yet its release still yields one more true
    // answer and then false.
    release("DOWN");
    EXPECT_TRUE(keys().isDown("DOWN")); // released since the last poll
    EXPECT_FALSE(keys().isDown("DOWN"));

    tap("LEFT");
    // Polling was already on, so this shows that a repeated start drops pending taps too, even
    // without a stop in between.
    keys().setPolling(true); // polling starts afresh (a new key table)
    EXPECT_FALSE(keys().isDown("LEFT"));
}

// The last argument turns the parameter's name into the test suffix, so names must be unique and
// made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    RealAndFake, KeyTapsWhilePolling,
    ::testing::Values(KeyStateKind{"real", nullptr,
                                   [](fw::KeyState&, const std::string& name) {
                                       fw::detail::keyTrackerPress(*fw::detail::keyIdForName(name));
                                   },
                                   [](fw::KeyState&, const std::string& name) {
                                       fw::detail::keyTrackerRelease(
                                           *fw::detail::keyIdForName(name));
                                   }},
                      KeyStateKind{"fake", [] { return std::make_shared<fw::FakeKeyState>(); },
                                   [](fw::KeyState& keys, const std::string& name) {
                                       // The cast to a reference throws std::bad_cast if the
                                       // installed key state is not the fake, so a wrong setup
                                       // fails the test at once.
                                       dynamic_cast<fw::FakeKeyState&>(keys).press(name);
                                   },
                                   [](fw::KeyState& keys, const std::string& name) {
                                       dynamic_cast<fw::FakeKeyState&>(keys).release(name);
                                   }}),
    [](const auto& info) { return info.param.name; });

TEST_F(KeyState, KeypadAndMainKeysAreDistinctWhereBothExist) {
    fw::services().setKeyState(nullptr);
    fw::KeyState& keys = fw::services().keyState();
    struct Case {
        int key;
        bool keypad;
        std::string name;
        std::vector<std::string> notDown;
    };
    // Enter and Return, and the two 5 keys, go by separate names according to the keypad flag.
    // LEFT has one name for both places, so a keypad press counts for it and there is no other
    // name to rule out.
    for (const Case& c :
         {Case{Qt::Key_Enter, true, "ENTER", {"RETURN"}},
          Case{Qt::Key_Return, false, "RETURN", {"ENTER"}}, Case{Qt::Key_5, true, "PAD_5", {"5"}},
          Case{Qt::Key_5, false, "5", {"PAD_5"}}, Case{Qt::Key_Left, true, "LEFT", {}}}) {
        fw::detail::keyTrackerPress({c.key, c.keypad});
        for (const auto& other : c.notDown)
            EXPECT_FALSE(keys.isDown(other)) << c.name;
        EXPECT_TRUE(keys.isDown(c.name));
        // Without this the key would stay down into the next case: ENTER from the first would
        // break the second, which expects ENTER not to be down.
        fw::detail::clearKeyTracker();
    }
    EXPECT_EQ(fw::keyNames().size(), 103u);
}

} // namespace
