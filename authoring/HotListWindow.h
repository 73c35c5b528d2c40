#pragma once

// The hot-link list window of authoring mode, as the book window reaches it. Every call is safe
// while the window is not open: queries answer "not open", actions do nothing.

#include <optional>

namespace authoring {

bool hotListVisible();

// The window's place on the screen; nothing while it is not open.
struct WindowPlace {
    int left = 0;
    int top = 0;
};
std::optional<WindowPlace> hotListPlace();
void moveHotList(int left, int top);

void showHotList();
void closeHotList();

// Writes the page's hot-link list back to its file.
void SaveHotListData();
// Shows the answers of the page's answer fields in them while authoring.
void ShowAnswersInTextBoxes();
// Ends a hot spot's redrawing that is going on.
void StopRedrawHotSpot();

} // namespace authoring
