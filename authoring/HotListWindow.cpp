#include "authoring/HotListWindow.h"

namespace authoring {

// Not built yet: the window never opens.
bool hotListVisible() {
    return false;
}

std::optional<WindowPlace> hotListPlace() {
    return std::nullopt;
}

void moveHotList(int, int) {}
void showHotList() {}
void closeHotList() {}
void SaveHotListData() {}
void ShowAnswersInTextBoxes() {}
void StopRedrawHotSpot() {}

} // namespace authoring
