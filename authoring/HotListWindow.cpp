#include "authoring/HotListWindow.h"

#include "app/ModGlobal.h"
#include "authoring/HotList.h"
#include "framework/Implicit.h"
#include "framework/controls/BevelButton.h"

namespace authoring {

bool hotListVisible() {
    const HotList* list = hotListIfOpen();
    return list && list->Visible();
}

std::optional<WindowPlace> hotListPlace() {
    const HotList* list = hotListIfOpen();
    if (!list)
        return std::nullopt;
    return WindowPlace{list->Left(), list->Top()};
}

void moveHotList(int left, int top) {
    HotList& list = fw::Implicit<HotList>::get();
    list.setLeft(left);
    list.setTop(top);
}

void showHotList(AuthoringPage& page) {
    hotList(page).Show();
}

void closeHotList() {
    fw::Implicit<HotList>::closeIfOpen();
}

// Not built yet: the rows drawn last until the page changes.
void SaveHotListData() {}

void ShowAnswersInTextBoxes(AuthoringPage& page) {
    if (hotListIfOpen())
        hotList(page).ShowAnswersInTextBoxes();
}

void StopRedrawHotSpot(AuthoringPage& page) {
    ModGlobal::HotSpotMovingNumber = -2;
    ModGlobal::ReDrawingHotSpotRow = -2;
    ModGlobal::cLeft = 0;
    ModGlobal::cTop = 0;
    ModGlobal::cWidth = 0;
    ModGlobal::cHeight = 0;
    ModGlobal::LinkText.clear();
    page.window().setMouseCursor(fw::Cursor::Arrow);
    if (HotList* list = hotListIfOpen()) {
        if (fw::BevelButton* redraw = list->bbRedraw())
            redraw->setValue(false);
    }
}

} // namespace authoring
