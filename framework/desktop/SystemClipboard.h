#pragma once

// The desktop clipboard's text. Wraps QClipboard (the Clipboard mode). Offscreen, the clipboard
// lives in this process only.

#include <string>

namespace fw {

class SystemClipboard {
public:
    // "" when the clipboard holds no text.
    std::string text() const;
    bool hasText() const;
    void setText(const std::string& text);
    // Leaves the clipboard holding no text (Qt keeps an empty text, which reads as none here).
    void clear();
};

} // namespace fw
