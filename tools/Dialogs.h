#pragma once

// What the program's dialogs share: their frame, their buttons and labels, their tab order, and
// where they stand over the book window. Halves are whole-number divisions truncated toward zero.

#include "framework/driver/StateRegistry.h"
#include "framework/graphics/Geometry.h"
#include "framework/ui/Implicit.h"

#include <functional>
#include <optional>
#include <string>

namespace fw {
class Control;
class Label;
class PushButton;
class Window;
} // namespace fw

namespace tools {

// The frame of a fixed dialog: not resizable, no zoom box, hidden when built (its opener shows
// it, modally or not).
struct DialogFrame {
    std::string title;
    int width = 0;
    int height = 0;
    bool closeBox = false;
    bool minimizeBox = false;
    // None: the frame's own.
    std::optional<fw::Color> background = fw::Color::rgb(255, 255, 255);
};
void layOutDialog(fw::Window& dialog, const DialogFrame& frame);

// A push button of the dialog at `where` (window coordinates) with its caption ("&" marks the
// access key) and what it does.
fw::PushButton& addPushButton(fw::Window& dialog, const std::string& name, const fw::Rect& where,
                              const std::string& caption, std::function<void()> action = {});

// A label in black, on one line or several (index -1: not a member of a control array).
fw::Label& addLabel(fw::Window& dialog, const std::string& name, const fw::Rect& where,
                    const std::string& text, bool multiline = false, int index = -1);

// Gives the dialog's controls their tab places in the order they were made.
void tabInCreationOrder(fw::Window& dialog);

// A dialog of width x height over `over`: centred across it; centred down it when
// centreVertically, otherwise level with its top edge.
fw::Point dialogOrigin(const fw::Rect& over, int width, int height, bool centreVertically);

// The About window: centred across the book window, and down between the top of the screen and
// the book window's bottom edge: (top + height - own height) / 2.
fw::Point aboutOrigin(const fw::Rect& book, int width, int height);

class BookWindowView;

// The content area on the screen of the book window `book`; nothing without one (null).
std::optional<fw::Rect> bookWindowFrame(const BookWindowView* book);

// Moves the dialog to dialogOrigin over the book window `book`, centring it down when the book
// asks for it (ModGlobal.CenterDialogBoxes); leaves it where it is without one (null).
void placeOverBookWindow(fw::Window& dialog, const BookWindowView* book);

// Exchanges the left edges of two buttons: the dialogs put Continue (or OK) to the right of
// Cancel when they open.
void swapLefts(fw::Control& a, fw::Control& b);

// The same, as the dialogs that ask the platform do: on the Mac (ModGlobal.OSType "Mac", as the
// program always sets it) the confirming button goes to the right.
void orderDialogButtons(fw::Control& proceed, fw::Control& cancel);

// Shows a value of the open window of class T in the test driver's dump as `name` (nothing
// while no such window is open). `read` takes the window and gives the value.
template <class T, class Read> void registerWindowState(const std::string& name, Read read) {
    fw::registerState(name, [read]() -> fw::Value {
        const T* window = fw::Implicit<T>::ifOpen();
        return window ? fw::Value(read(*window)) : fw::Value();
    });
}

} // namespace tools
