/*
 * Keeps the set of keys now held, filled by an application-wide event filter and read by polling.
 * Presses, releases and questions pass their key through normalised first, so that a key from an
 * event and one from the name table compare equal. The release of a held key also goes to g_taps,
 * which is given the current state at each question and decides the answer. The application object
 * must exist before installKeyTracker is called.
 */
#include "framework/private/KeyTracker.h"

#include "framework/services/KeyTaps.h"
#include "framework/services/Services.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QObject>

#include <algorithm>
#include <map>
#include <set>
#include <utility>
#include <vector>

namespace fw {

namespace {

struct NamedKey {
    std::string name;
    detail::KeyId id;
};

// Built once, at the first use. The order of the entries is the order in which keyNames() gives
// the names.
const std::vector<NamedKey>& keyTable() {
    static const std::vector<NamedKey> table = [] {
        std::vector<NamedKey> t;
        auto add = [&t](std::string name, int key, bool keypad = false) {
            t.push_back({std::move(name), {key, keypad}});
        };
        for (int i = 0; i < 10; ++i)
            add(std::string(1, char('0' + i)), Qt::Key_0 + i);
        for (int i = 0; i < 26; ++i)
            add(std::string(1, char('A' + i)), Qt::Key_A + i);
        add("`", Qt::Key_QuoteLeft);
        add("-", Qt::Key_Minus);
        add("=", Qt::Key_Equal);
        add("BACKSPACE", Qt::Key_Backspace);
        add("TAB", Qt::Key_Tab);
        add("[", Qt::Key_BracketLeft);
        add("]", Qt::Key_BracketRight);
        add("RETURN", Qt::Key_Return);
        add(";", Qt::Key_Semicolon);
        add("'", Qt::Key_Apostrophe);
        add("\\", Qt::Key_Backslash);
        add(",", Qt::Key_Comma);
        add(".", Qt::Key_Period);
        add("/", Qt::Key_Slash);
        add("SPACE", Qt::Key_Space);
        for (int i = 0; i < 10; ++i)
            add(std::string("PAD_").append(1, char('0' + i)), Qt::Key_0 + i, true);
        add("PAD_SLASH", Qt::Key_Slash, true);
        add("PAD_ASTERISK", Qt::Key_Asterisk, true);
        add("PAD_MINUS", Qt::Key_Minus, true);
        add("PAD_EQUALS", Qt::Key_Equal, true);
        add("PAD_PLUS", Qt::Key_Plus, true);
        add("PAD_PERIOD", Qt::Key_Period, true);
        add("ENTER", Qt::Key_Enter, true);
        add("HELP", Qt::Key_Help);
        add("DELETE", Qt::Key_Delete);
        add("HOME", Qt::Key_Home);
        add("END", Qt::Key_End);
        add("PAGEUP", Qt::Key_PageUp);
        add("PAGEDOWN", Qt::Key_PageDown);
        add("LEFT", Qt::Key_Left);
        add("RIGHT", Qt::Key_Right);
        add("UP", Qt::Key_Up);
        add("DOWN", Qt::Key_Down);
        add("ESCAPE", Qt::Key_Escape);
        // Relies on Qt numbering its function keys in sequence: i = 13 gives Key_F1 + 12, which is
        // Key_F13.
        for (int i = 1; i <= 13; ++i)
            add(std::string("F").append(std::to_string(i)), Qt::Key_F1 + i - 1);
        add("F15", Qt::Key_F15);
        // Qt reports the left and right Shift as the same key, so both names share one KeyId and
        // read as down together. Control and Option below work the same way.
        add("LSHIFT", Qt::Key_Shift);
        add("RSHIFT", Qt::Key_Shift);
        add("LCONTROL", Qt::Key_Control);
        add("RCONTROL", Qt::Key_Control);
        add("LOPTION", Qt::Key_Alt);
        add("ROPTION", Qt::Key_Alt);
        add("COMMAND", Qt::Key_Meta);
        add("CAPSLOCK", Qt::Key_CapsLock);
        add("F14", Qt::Key_F14);
        add("PAD_CLEAR", Qt::Key_Clear, true);
        return t;
    }();
    return table;
}

// Keys whose main-keyboard and keypad forms are different keys in the table.
bool hasKeypadTwin(int key) {
    return (key >= Qt::Key_0 && key <= Qt::Key_9) || key == Qt::Key_Slash ||
           key == Qt::Key_Asterisk || key == Qt::Key_Minus || key == Qt::Key_Equal ||
           key == Qt::Key_Plus || key == Qt::Key_Period;
}

// Brings a key to the form the table uses. Enter is a keypad key whatever the event said, and a
// key without a keypad form loses the flag: an arrow reported with the keypad modifier becomes
// {Key_Left, false}, which is what "LEFT" looks up. Without this the set lookups would miss.
detail::KeyId normalised(int key, bool keypad) {
    if (key == Qt::Key_Enter)
        keypad = true;
    if (!hasKeypadTwin(key) && key != Qt::Key_Enter && key != Qt::Key_Clear)
        keypad = false;
    return {key, keypad};
}

std::set<detail::KeyId> g_down;
KeyTaps<detail::KeyId> g_taps;

class KeyFilter : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
            // Each key event travels up the parent chain; count it once, at a window.
            auto* ke = static_cast<QKeyEvent*>(event);
            // Auto-repeat can arrive as release and press pairs, which would make a key that is
            // merely held look like a series of taps. isWindowType() is true for a QWindow, not
            // for a top-level widget.
            if (!ke->isAutoRepeat() && watched->isWindowType()) {
                const bool keypad = ke->modifiers() & Qt::KeypadModifier;
                if (event->type() == QEvent::KeyPress)
                    detail::keyTrackerPress({ke->key(), keypad});
                else
                    detail::keyTrackerRelease({ke->key(), keypad});
            }
        }
        // The filter only watches: false lets the event go on to its receiver.
        return false;
    }
};

} // namespace

const std::vector<std::string>& keyNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (const auto& k : keyTable())
            n.push_back(k.name);
        return n;
    }();
    return names;
}

namespace detail {

std::optional<KeyId> keyIdForName(const std::string& name) {
    std::string upper = name;
    // The table's names are in upper case, so "pad_1" finds "PAD_1". The parameter is an unsigned
    // char because toupper is undefined for negative values.
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char c) { return char(std::toupper(c)); });
    for (const auto& k : keyTable())
        if (k.name == upper)
            return k.id;
    return std::nullopt;
}

void installKeyTracker() {
    static KeyFilter* filter = nullptr;
    if (filter)
        return;
    // The application becomes the filter's parent and deletes it; later calls return above, so no
    // key event is counted by two filters.
    filter = new KeyFilter(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(filter);
}

void clearKeyTracker() {
    g_down.clear();
    g_taps.clear();
}

void keyTrackerPress(KeyId key) {
    g_down.insert(normalised(key.qtKey, key.keypad));
}

void keyTrackerRelease(KeyId key) {
    const KeyId k = normalised(key.qtKey, key.keypad);
    // erase gives 0 for a key that is not in the set, such as one forgotten by clearKeyTracker
    // while still held, so its late release is not taken for a tap.
    if (g_down.erase(k))
        g_taps.released(k);
}

bool keyTrackerIsDown(KeyId key) {
    const KeyId k = normalised(key.qtKey, key.keypad);
    // Asking can use up a remembered tap, so two questions in a row may get different answers.
    return g_taps.read(k, g_down.count(k) > 0);
}

void setKeyTrackerPolling(bool polling) {
    g_taps.setPolling(polling);
}

} // namespace detail
} // namespace fw
