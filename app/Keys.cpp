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

// The focus values of the questions' answer fields 0 to 19 start here.
constexpr std::array<std::pair<KeyTarget::AnswerGroup, int>, 3> kAnswerFocusBases = {{
    {KeyTarget::AnswerGroup::A, 20},
    {KeyTarget::AnswerGroup::B, 40},
    {KeyTarget::AnswerGroup::C, 60},
}};

// The focus value's answer group and field index; nothing for values outside 20 to 79.
std::optional<std::pair<KeyTarget::AnswerGroup, int>> answerFieldOf(int focusControl) {
    for (const auto& [group, base] : kAnswerFocusBases) {
        if (focusControl >= base && focusControl < base + KeyTarget::kAnswerFields)
            return std::pair{group, focusControl - base};
    }
    return std::nullopt;
}

// Enter moves the focus to the next visible field of the same question; never past field 19,
// never into another question, never round to field 0.
void moveFocusToNextAnswerField(KeyTarget& target) {
    const auto field = answerFieldOf(ModGlobal::CurFocusControl);
    if (!field)
        return;
    const auto [group, index] = *field;
    if (index + 1 < KeyTarget::kAnswerFields && target.answerFieldVisible(group, index + 1))
        target.focusAnswerField(group, index + 1);
}

bool pageTurnAllowed() {
    return ModGlobal::CurFocusControl < 20 || ModGlobal::CurFocusControl >= 80;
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

int answerFocusCode(KeyTarget::AnswerGroup group, int index) {
    for (const auto& [member, base] : kAnswerFocusBases) {
        if (member == group)
            return base + index;
    }
    return 0;
}

void Init(const KeyCodeResolver& resolveCode) {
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
    if (!ModGlobal::AppIsActive)
        return;
    for (auto& key : Map) {
        if (!key)
            continue;
        key->Down = isDown(*key);
        if (key->Down != key->LastState)
            KeyEvent(*key, target);
        key->LastState = key->Down;
    }
}

void KeyEvent(const Key& key, KeyTarget& target) {
    if (!ModGlobal::AppIsActive || ModGlobal::CurFocusControl == 99 ||
        ModGlobal::FlashVidrelVisible)
        return;
    if (key.Down)
        return;
    const std::string name = fw::Uppercase(key.Name);
    if (name == "ENTER") {
        target.setPollTimerEnabled(false);
        moveFocusToNextAnswerField(target);
        target.setPollTimerEnabled(true);
    } else if (name == "TAB") {
        target.setPollTimerEnabled(false);
        target.setPollTimerEnabled(true);
    } else if (name == "LEFT") {
        if (pageTurnAllowed())
            turnPage(target, &KeyTarget::GoToPrevPage);
    } else if (name == "RIGHT") {
        if (pageTurnAllowed())
            turnPage(target, &KeyTarget::GoToNextPage);
    } else if (name == "DOWN") {
        const auto scroll = target.scrollState();
        target.setScrollValue(scroll.Value + scroll.PageStep);
    } else if (name == "UP") {
        const auto scroll = target.scrollState();
        target.setScrollValue(scroll.Value - scroll.PageStep);
    } else if (name == "PAGEDOWN") {
        const auto scroll = target.scrollState();
        const int next = scroll.Value + 2 * scroll.PageStep;
        target.setScrollValue(next <= scroll.Maximum ? next : scroll.Maximum);
    } else if (name == "PAGEUP") {
        const auto scroll = target.scrollState();
        const int next = scroll.Value - 2 * scroll.PageStep;
        target.setScrollValue(next >= scroll.Minimum ? next : scroll.Minimum);
    }
}

} // namespace Keys
