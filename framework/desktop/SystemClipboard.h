#pragma once

// The desktop clipboard's text. Wraps QClipboard (the Clipboard mode). Offscreen, the clipboard
// lives in this process only.

#include "framework/services/Services.h"

#include <string>

namespace fw {

class SystemClipboard : public Clipboard {
public:
    // "" when the clipboard holds no text.
    std::string text() const override;
    bool hasText() const;
    void setText(const std::string& text) override;
    // Leaves the clipboard holding no text (Qt keeps an empty text, which reads as none here).
    void clear() override;
};

} // namespace fw
