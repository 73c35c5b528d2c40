#pragma once

// A push button: a caption with an "&" mnemonic, Action on a click. Never the default or cancel
// button of its window, so Return and Escape never push it behind the program's back. Push()
// runs Action at once, also while the button is hidden or parked. Wraps QPushButton.

#include "framework/controls/Button.h"

namespace fw {

class PushButton : public Button {
public:
    PushButton();
    // Pushes the button as a click does (nothing while it is disabled).
    void Push();
};

} // namespace fw
