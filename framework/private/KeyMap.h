#pragma once

// Qt key events as the book-reader's one-character keys. Private to the layer.

#include <QKeyEvent>
#include <string>

namespace fw::detail {

// Return "\r", keypad Enter "\x03", Backspace 8, Tab 9, Escape 27, arrows 28-31 (left, right,
// up, down), Delete 127, Home 1, End 4, Help 5, PageUp 11, PageDown 12; otherwise the typed
// text. Keys without a character (Shift alone) give "".
std::string keyString(int qtKey, const QString& text);
inline std::string keyString(const QKeyEvent& e) {
    return keyString(e.key(), e.text());
}

// Wheel turns in lines, dy > 0 down: high-resolution deltas are added up until they make a
// whole line, so a line is never lost and a partial turn never yields a spurious 0.
class WheelAccumulator {
public:
    // angleDelta in eighths of a degree (120 = one line, up positive); returns whole lines.
    int add(int angleDelta);
    void reset() { remainder_ = 0; }

private:
    int remainder_ = 0;
};

} // namespace fw::detail
