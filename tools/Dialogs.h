#pragma once

// The reference windows' common frame and where they stand over the book window. Divisions
// truncate toward zero.

#include "framework/Geometry.h"
#include "framework/Implicit.h"
#include "framework/TestDriver.h"

#include <string>

namespace fw {
class Control;
class PushButton;
class Window;
} // namespace fw

namespace tools {

// The frame every reference window has: its title and content size, a white background, not
// resizable, no zoom box, and hidden when built (its opener shows it, modally or not).
void layOutDialog(fw::Window& dialog, const std::string& title, int width, int height,
                  bool closeBox, bool minimizeBox = false);

// A push button of the dialog at `where` (window coordinates) with its caption ("&" marks the
// access key).
fw::PushButton& addPushButton(fw::Window& dialog, const std::string& name, const fw::Rect& where,
                              const std::string& caption);

// A dialog of width x height over the book window's frame: centred horizontally; centred
// vertically when centreVertically, otherwise level with the book window's top edge.
fw::Point dialogOrigin(const fw::Rect& book, int width, int height, bool centreVertically);

// The About window: centred horizontally, and vertically between the top of the screen and the
// book window's bottom edge: (top + height - own height) / 2.
fw::Point aboutOrigin(const fw::Rect& book, int width, int height);

// Moves the dialog to dialogOrigin over the registered book window, centring vertically when the
// book asks for it (ModGlobal.CenterDialogBoxes); nothing when no book window is registered.
void placeOverBookWindow(fw::Window& dialog);

// The dialog's two buttons in the platform's order: on the Mac (ModGlobal.OSType "Mac", as the
// program always sets it) they exchange their left edges, so that the confirming button stands
// at the right.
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
