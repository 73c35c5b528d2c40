/*
 * Turns polled key states into page turns, scrolling and focus moves. Init must run first, because
 * a poll over an empty Map does nothing. Each poll compares a key's new state with the stored one,
 * hands a change to KeyEvent and then stores the new state. The overloads that take a function
 * hold the logic; the others supply the platform's keys to them. The focus code in
 * ModGlobal::CurFocusControl decides whether Enter, Left and Right act.
 */
#include "app/Keys.h"

#include "app/ModGlobal.h"

#include "framework/services/Services.h"
#include "framework/text/Strings.h"

namespace Keys {

// clang-format off
const std::array<std::string_view, kKeyCount> kKeyNames = {
    "0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z", "`", "-", "=", "BACKSPACE", "TAB", "[", "]", "RETURN", ";", "'", "\\", ",", ".", "/", "SPACE", "PAD_0", "PAD_1", "PAD_2", "PAD_3", "PAD_4", "PAD_5", "PAD_6", "PAD_7", "PAD_8", "PAD_9", "PAD_SLASH", "PAD_ASTERISK", "PAD_MINUS", "PAD_EQUALS", "PAD_PLUS", "PAD_PERIOD", "ENTER", "HELP", "DELETE", "HOME", "END", "PAGEUP", "PAGEDOWN", "LEFT", "RIGHT", "UP", "DOWN", "ESCAPE", "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12", "F13", "F15", "LSHIFT", "RSHIFT", "LCONTROL", "RCONTROL", "LOPTION", "ROPTION", "COMMAND", "CAPSLOCK", "F14", "PAD_CLEAR"};
// clang-format on

namespace {

// A question's answer field has the keys: its focus code is one of 20 to 79.
bool answerFieldHasKeys() {
    return ModGlobal::CurFocusControl >= 20 && ModGlobal::CurFocusControl < 80;
}

// A page turn switches polling off; the page load of a local book switches it on again when it
// ends. A web-hosted book's page load leaves it off, so it is switched on here once the load
// has ended.
void turnPage(KeyTarget& target, void (KeyTarget::*turn)()) {
    target.setPollTimerEnabled(false);
    (target.*turn)();
    if (!fw::EqualsNoCase(ModGlobal::PageLoc, "Local"))
        target.setPollTimerEnabled(true);
}

} // namespace

void Init(const KeyCodeResolver& resolveCode) {
    // Polling starts afresh: keys tapped before it (on the cover) are not seen.
    fw::services().keyState().setPolling(true);
    // Destroys the Key objects of an earlier Init, so no pointer or reference to an entry may be
    // kept across this call.
    Map.clear();
    Map.resize(kKeyCount);
    for (int i = 0; i < kKeyCount; ++i) {
        if (const auto code = resolveCode(kKeyNames[i]))
            Map[i] = std::make_unique<Key>(std::string(kKeyNames[i]), *code);
    }
}

void Init() {
    const std::vector<std::string>& platformKeys = fw::keyNames();
    Init([&](std::string_view name) -> std::optional<int> {
        for (size_t i = 0; i < platformKeys.size(); ++i) {
            // The first platform name that matches without regard to letter case gives the code,
            // so "LEFT" also finds an entry spelled "Left".
            if (fw::EqualsNoCase(platformKeys[i], name))
                return static_cast<int>(i);
        }
        return std::nullopt;
    });
}

void SendKeyEvents(KeyTarget& target) {
    fw::KeyState& keyState = fw::services().keyState();
    SendKeyEvents([&](const Key& key) { return keyState.isDown(key.Name); }, target);
}

void SendKeyEvents(const KeyStateReader& isDown, KeyTarget& target) {
    // While the program is inactive no key is read and Down and LastState keep their values, so a
    // key that differs from them at the first poll after activation counts as changed then.
    if (!ModGlobal::AppIsActive)
        return;
    for (auto& key : Map) {
        if (!key)
            continue;
        key->Down = isDown(*key);
        if (key->Down != key->LastState)
            KeyEvent(*key, target);
        // Stored even when KeyEvent ignored the change, so a release that came while keys were
        // blocked is used up and does not act later.
        key->LastState = key->Down;
    }
}

void KeyEvent(const Key& key, KeyTarget& target) {
    // Tested for each key, not just once a poll, because the action of an earlier key in the same
    // poll may have changed these globals.
    if (!ModGlobal::AppIsActive || ModGlobal::CurFocusControl == 99 ||
        ModGlobal::FlashVidrelVisible)
        return;
    if (key.Down)
        return;
    const std::string name = fw::Uppercase(key.Name);
    if (name == "ENTER") {
        // Polling is off while the focus moves and comes back on even when no answer field has the
        // keys.
        target.setPollTimerEnabled(false);
        if (answerFieldHasKeys())
            target.focusNextAnswerField();
        target.setPollTimerEnabled(true);
    } else if (name == "TAB") {
        target.setPollTimerEnabled(false);
        target.setPollTimerEnabled(true);
    } else if (name == "LEFT") {
        // With CurFocusControl 45, field 5 of the second question, the arrow does not turn the
        // page; with 0 it does. Right follows the same rule.
        if (!answerFieldHasKeys())
            turnPage(target, &KeyTarget::GoToPrevPage);
    } else if (name == "RIGHT") {
        if (!answerFieldHasKeys())
            turnPage(target, &KeyTarget::GoToNextPage);
    } else if (name == "DOWN") {
        const auto scroll = target.scrollState();
        // The sum is not limited here: Value 950 with PageStep 100 and Maximum 1000 passes 1050,
        // so the target has to cope with values past either end. Up does the same downwards.
        target.setScrollValue(scroll.Value + scroll.PageStep);
    } else if (name == "UP") {
        const auto scroll = target.scrollState();
        target.setScrollValue(scroll.Value - scroll.PageStep);
    } else if (name == "PAGEDOWN") {
        const auto scroll = target.scrollState();
        // Moves two page steps but stops at the end: Value 700, PageStep 200 and Maximum 1000 give
        // 1100, so 1000 is set. Page Up mirrors this at Minimum.
        const int next = scroll.Value + 2 * scroll.PageStep;
        target.setScrollValue(next <= scroll.Maximum ? next : scroll.Maximum);
    } else if (name == "PAGEUP") {
        const auto scroll = target.scrollState();
        const int next = scroll.Value - 2 * scroll.PageStep;
        target.setScrollValue(next >= scroll.Minimum ? next : scroll.Minimum);
    }
}

} // namespace Keys
