#pragma once

// The hot-link list window of authoring mode, as the book window reaches it. Every call is safe
// while the window is not open: queries answer "not open", actions on the window do nothing.

#include <optional>

namespace authoring {

class AuthoringPage;

bool hotListVisible();

// The window's place on the screen; nothing while it is not open.
struct WindowPlace {
    int left = 0;
    int top = 0;
};
std::optional<WindowPlace> hotListPlace();
// Builds the window (hidden) when it is not open, and moves it.
void moveHotList(int left, int top);

// Shows the window beside the book window whose page it lists.
void showHotList(AuthoringPage& page);
void closeHotList();

// Writes the page's hot-link list back to its file.
void SaveHotListData();
// Lays the answer fields of the list's answer rows over the page, showing their answer keys.
void ShowAnswersInTextBoxes(AuthoringPage& page);
// Ends a requested re-draw of a listed rectangle and clears the drawing state: the rectangle
// being drawn, the link text and the book window's cursor (also while the window is not open).
void StopRedrawHotSpot(AuthoringPage& page);

} // namespace authoring
