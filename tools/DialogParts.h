#pragma once

// What the program's small dialogs share: their frame, their buttons and labels, and where they
// stand. A dialog stands centred across the book window and, when the book asks for it
// (ModGlobal::CenterDialogBoxes), centred down it too; otherwise level with its top edge. Halves
// are whole-number divisions truncated toward zero.

#include "framework/Control.h"
#include "framework/Geometry.h"
#include "framework/Window.h"

#include <functional>
#include <optional>
#include <string>

namespace fw {
class Label;
class PushButton;
} // namespace fw

namespace tools {

// The frame of a fixed dialog: its title and content size, not resizable, no close or minimise
// box, and hidden until its caller shows it modally. `background` (none: the frame's own).
void setDialogFrame(fw::Window& dialog, const std::string& title, int width, int height,
                    std::optional<fw::Color> background);

// A push button with its caption, tab place and Action.
fw::PushButton* addPushButton(fw::Window& dialog, const std::string& name, fw::Rect place,
                              const std::string& caption, int tabIndex,
                              std::function<void()> action);

// A label in black (index -1: not a member of a control array).
fw::Label* addLabel(fw::Window& dialog, const std::string& name, int index, fw::Rect place,
                    const std::string& text, bool multiline, int tabIndex);

// The book window's content area on the screen; nothing while it is not open.
std::optional<fw::Rect> bookWindowBounds();

// over.left + (over.width - width) div 2, and the same down.
int centredLeft(const fw::Rect& over, int width);
int centredTop(const fw::Rect& over, int height);

// Places the dialog on the book window by the rule above; leaves it alone without one.
void placeOnBookWindow(fw::Window& dialog);

// Exchanges the left edges of two buttons: the dialogs put Continue (or OK) to the right of
// Cancel when they open.
void swapLefts(fw::Control& a, fw::Control& b);

} // namespace tools
