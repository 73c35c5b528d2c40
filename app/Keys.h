#pragma once

// Keyboard polling of the book window. The book window's 100 ms timer calls SendKeyEvents, which
// reads the state of every key of the table Map and calls KeyEvent for each key whose state
// changed since the previous poll; keys act only when they are released. Navigation keys turn
// and scroll the page, Enter moves the focus to the next answer field of a question.

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// One entry of the key table.
class Key {
public:
    Key(std::string name, int code) : Name(std::move(name)), Code(code) {}

    std::string Name;       // the key's name in the table ("LEFT", "ENTER", "A", ...)
    int Code = 0;           // the key's position in the platform layer's list of key names
    bool Down = false;      // state at the latest poll
    bool LastState = false; // state at the poll before
};

namespace Keys {

inline constexpr int kKeyCount = 103;

// The names of the table's entries, by index; the index decides only the polling order.
extern const std::array<std::string_view, kKeyCount> kKeyNames;

// The key table: empty until Init, then kKeyCount entries; an entry whose key the platform does
// not have holds no object.
inline std::vector<std::unique_ptr<Key>> Map;

// What keyboard polling acts on: the book window's timer, page turns, scroll bar and answer
// fields. The book window implements it.
class KeyTarget {
public:
    virtual ~KeyTarget() = default;

    // The poll switch. It tells the framework's key state when polling stops or starts
    // (fw::KeyState::setPolling), so that a key pressed and released while polling is off is not
    // seen once it is on again; a key still held then reads as down.
    virtual void setPollTimerEnabled(bool enabled) = 0;
    virtual void GoToPrevPage() = 0;
    virtual void GoToNextPage() = 0;

    struct ScrollState {
        int Value = 0;
        int Minimum = 0;
        int Maximum = 0;
        int PageStep = 0;
    };
    virtual ScrollState scrollState() const = 0;
    // Sets the vertical scroll bar's value (which raises its value-changed event).
    virtual void setScrollValue(int value) = 0;

    // Enter while a question's answer field has the keys (ModGlobal::CurFocusControl 20 to
    // 79): the next visible field of the same question takes the focus; nothing past the
    // question's last field, never another question's, never round to its first.
    virtual void focusNextAnswerField() = 0;
};

// Maps a key name of the table to the platform layer's code of that key; nothing when the
// platform has no key of that name.
using KeyCodeResolver = std::function<std::optional<int>(std::string_view name)>;
// Whether the key is down now.
using KeyStateReader = std::function<bool(const Key& key)>;

// Fills Map afresh (every Down and LastState false) with the platform layer's key codes; polling
// starts afresh, so a key tapped before it is not seen.
void Init();
void Init(const KeyCodeResolver& resolveCode);

// One polling step over the table with the platform layer's key state, acting on the target.
void SendKeyEvents(KeyTarget& target);
void SendKeyEvents(const KeyStateReader& isDown, KeyTarget& target);

// Performs the action of a key whose state has just changed (only on release).
void KeyEvent(const Key& key, KeyTarget& target);

} // namespace Keys
