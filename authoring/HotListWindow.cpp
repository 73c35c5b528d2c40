/*
 * Gives the book window free functions for reaching the hot-link list window. Most look it up with
 * hotListIfOpen and do nothing, or report success, when it is absent; those that must have a
 * window call hotList, which builds it. Redraw state lives in ModGlobal, so it can be cleared
 * without the window.
 */
#include "authoring/HotListWindow.h"

#include "app/ModGlobal.h"
#include "authoring/HotList.h"
#include "framework/controls/BevelButton.h"
#include "framework/ui/Implicit.h"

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

void moveHotList(AuthoringHost& page, int left, int top) {
    HotList& list = hotList(page);
    list.setLeft(left);
    list.setTop(top);
}

int hotListWidth(AuthoringHost& page) {
    return hotList(page).Width();
}

// With the book's right edge at 900 and a list 400 wide, a first placing on a 1440 screen gives
// left 910. On a 1200 screen 910 + 400 is too far, so left becomes 800; that overlaps the book,
// but 1300 does not fit either and 800 stays. A remembered left of 300 on the 1440 screen moves to
// 910.
WindowPlace hotListPlaceBeside(const HotListPlacement& placement) {
    const int bookRight = placement.book.left + placement.book.width;
    WindowPlace place;
    if (placement.rememberedLeft >= 1) {
        place = {placement.rememberedLeft, placement.rememberedTop};
    } else {
        place.left = bookRight + 10;
        if (placement.screenWidth < place.left + placement.listWidth)
            place.left = placement.screenWidth - placement.listWidth;
        place.top = placement.rememberedTop >= 1 ? placement.rememberedTop : placement.book.top;
    }
    // The gap is not counted in the test: the window moves beside the book window when both fit.
    if (place.left < bookRight && bookRight + placement.listWidth < placement.screenWidth)
        place.left = bookRight + 10;
    return place;
}

void showHotList(AuthoringHost& page) {
    HotList& list = hotList(page);
    // The book window keeps the keys: none of the list's fields takes the focus by the window's
    // showing, so none is left (which writes the project file) when the book window takes it.
    list.focusNoControl();
    list.Show();
}

void closeHotList() {
    if (HotList* list = hotListIfOpen())
        list->closeWithoutAsking(false);
}

bool SaveHotListData() {
    HotList* list = hotListIfOpen();
    return !list || list->SaveHotListData();
}

bool storeBeforeLeavingPage() {
    HotList* list = hotListIfOpen();
    return !list || list->storeBeforeLeavingPage();
}

bool storeProjectBeforeLeaving() {
    HotList* list = hotListIfOpen();
    return !list || list->storeProjectBeforeLeaving();
}

void storeAndCloseForQuit(bool quietly) {
    HotList* list = hotListIfOpen();
    if (!list)
        return;
    const auto report = quietly ? HotList::Report::StandardError : HotList::Report::MessageBox;
    // Both writes are attempted whatever the first returns, and both come before the window
    // closes, because closing stores nothing.
    list->SaveHotListData(report);
    list->storeProjectForQuit(report);
    closeHotList();
}

void ShowAnswersInTextBoxes(AuthoringHost& page) {
    // Checked first because hotList would build the window just to show answers.
    if (hotListIfOpen())
        hotList(page).ShowAnswersInTextBoxes();
}

void StopRedrawHotSpot(AuthoringHost& page) {
    // Rows count from 0, so -2 can never match a listed row.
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
