#pragma once

// The hot-link list window of authoring mode, as the book window reaches it. Every call is safe
// while the window is not open: queries answer "not open", actions on the window do nothing, and
// storing with no list open stores nothing and succeeds.

#include "framework/graphics/Geometry.h"

#include <optional>

namespace authoring {

class AuthoringHost;

bool hotListVisible();

// The window's place on the screen; nothing while it is not open.
struct WindowPlace {
    int left = 0;
    int top = 0;
    bool operator==(const WindowPlace&) const = default;
};
std::optional<WindowPlace> hotListPlace();
// Builds the window (hidden) for the book window when it is not open, and moves it.
void moveHotList(AuthoringHost& page, int left, int top);
// The window's width (it is built first when it is not open).
int hotListWidth(AuthoringHost& page);

// Where the authoring switch places the window when authoring mode goes on (screen pixels).
struct HotListPlacement {
    fw::Rect book;          // the book window
    int listWidth = 0;      // the hot-link list window's width
    int screenWidth = 0;    // the usable width of the main screen (ModGlobal.ScreenWidth)
    int rememberedLeft = 0; // ModGlobal.HotListLeft: below 1, never placed
    int rememberedTop = 0;  // ModGlobal.HotListTop: below 1, never placed
};
// A remembered place is kept; the first place is 10 pixels right of the book window, or flush
// with the screen's right edge when it would pass it. Either way a window that overlaps the book
// window moves beside it when the two fit side by side on the screen.
WindowPlace hotListPlaceBeside(const HotListPlacement& placement);

// Shows the window beside the book window whose page it lists.
void showHotList(AuthoringHost& page);
// Closes the window once its page's list has been stored (storeBeforeLeavingPage): it is not
// stored again.
void closeHotList();

// Writes the page's hot-link list back to its store; false (after saying so) when nothing could
// be stored.
bool SaveHotListData();
// Before the page is left: stores the list, and when that fails asks whether to leave the page
// without its hot links; false when the author stays.
bool storeBeforeLeavingPage();
// Before authoring mode ends: writes the project options and chapters into the project file;
// when that write fails, asks whether to leave without them. False when the author stays.
bool storeProjectBeforeLeaving();
// The program is ending and nobody may be there to answer (a signal, the screen check): stores
// the page's list and the project file without asking (a failure goes to a message box, or to
// standard error when `quietly`) and closes the window without asking again.
void storeAndCloseForQuit(bool quietly);
// Lays the answer fields of the list's answer rows over the page, showing their answer keys.
void ShowAnswersInTextBoxes(AuthoringHost& page);
// Ends a requested re-draw of a listed rectangle and clears the drawing state: the rectangle
// being drawn, the link text and the book window's cursor (also while the window is not open).
void StopRedrawHotSpot(AuthoringHost& page);

} // namespace authoring
