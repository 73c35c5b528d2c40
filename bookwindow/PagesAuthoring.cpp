// Authoring mode of the book window: the process button's switch and the page label's switch,
// the hot-link list kept before every page is left, and the end of authoring when the program
// ends with nobody to answer.
#include "bookwindow/Pages.h"

#include "app/App.h"
#include "app/ModGlobal.h"
#include "app/TaggedControls.h"
#include "authoring/HotListWindow.h"
#include "book/HotLinkRecords.h"
#include "framework/controls/Canvas.h"
#include "framework/core/Application.h"
#include "framework/ui/Timer.h"

bool Pages::saveHotListWhileAuthoring() {
    return !ModGlobal::AuthModeFlag || authoring::storeBeforeLeavingPage();
}

void Pages::enterAuthoring(int left, int top) {
    authoring::moveHotList(*this, left, top);
    LoadPage();
    authoring::showHotList(*this);
    for (int i = 0; i < book::kMaxPageRecords; ++i) {
        if (fw::Control* spot = HotSpot(i))
            spot->setTop(HideMP);
    }
    SetFocus();
}

bool Pages::leaveAuthoring() {
    if (const auto place = authoring::hotListPlace()) {
        ModGlobal::HotListTop = place->top;
        ModGlobal::HotListLeft = place->left;
    }
    if (!authoring::storeBeforeLeavingPage() || !authoring::storeProjectBeforeLeaving())
        return false;
    ModGlobal::AuthModeFlag = false;
    for (int i = 0; i < book::kAnswerFields; ++i) {
        for (fw::Control* field :
             {static_cast<fw::Control*>(txtAnswer(i)), static_cast<fw::Control*>(txtAnswerB(i)),
              static_cast<fw::Control*>(txtAnswerC(i))}) {
            if (field)
                field->setText("");
        }
    }
    authoring::closeHotList();
    LoadPage();
    return true;
}

void Pages::SwitchbtnProcess() {
    // A bulk hot-link file is never written: no authoring over it.
    if (BulkDAT)
        return;
    if (!ModGlobal::AuthModeFlag) {
        CheckScreenRes();
        if (fw::app().quitRequested())
            return;
        ModGlobal::AuthModeFlag = true;
        LoadProcessButton();
        placeRightGroup(); // the picture of the mode is wider or narrower
        if (fw::Canvas* process = btnProcess())
            process->Refresh();
        const authoring::WindowPlace place = authoring::hotListPlaceBeside(
            {bounds(), authoring::hotListWidth(*this), ModGlobal::ScreenWidth,
             ModGlobal::HotListLeft, ModGlobal::HotListTop});
        enterAuthoring(place.left, place.top);
        ARefreshAllRectangles();
    } else {
        // The author who stays with a list that could not be stored stays in authoring mode.
        if (!leaveAuthoring())
            return;
        LoadProcessButton();
        placeRightGroup(); // the picture of the mode is wider or narrower
        if (fw::Canvas* process = btnProcess())
            process->Refresh();
    }
    if (fw::Timer* refresh = tmrMacRefresh())
        refresh->setMode(ModGlobal::AuthModeFlag ? fw::Timer::kMultiple : fw::Timer::kOff);
    setKeysResting(ModGlobal::AuthModeFlag);
}

void Pages::btnProcess_MouseUp(fw::Canvas&, int, int) {
    SwitchbtnProcess();
}

// The page label's switch does less: no screen check, no process-button picture, no timer.
void Pages::btnGoToPageText_MouseUp(fw::Canvas&, int, int) {
    if (BulkDAT)
        return;
    if (!ModGlobal::AuthoOKFlag) {
        setKeysResting(ModGlobal::AuthModeFlag);
        return;
    }
    fw::Canvas* label = btnGoToPageText();
    if (!ModGlobal::AuthModeFlag) {
        ModGlobal::AuthModeFlag = true;
        if (label)
            label->setBackdrop(btnAuthorGraphic());
        const int top = ModGlobal::HotListTop >= 1 ? ModGlobal::HotListTop : Top();
        const int left =
            ModGlobal::HotListLeft >= 1 ? ModGlobal::HotListLeft : Left() + Width() + 10;
        enterAuthoring(left, top);
    } else {
        if (!leaveAuthoring())
            return;
        if (label)
            label->setBackdrop(ModGlobal::btnGotoPageTextGraphic
                                   ? *ModGlobal::btnGotoPageTextGraphic
                                   : fw::Picture());
    }
    setKeysResting(ModGlobal::AuthModeFlag);
}

void Pages::endAuthoringForQuit(bool quietly) {
    if (!ModGlobal::AuthModeFlag)
        return;
    authoring::storeAndCloseForQuit(quietly);
    ModGlobal::AuthModeFlag = false;
    setKeysResting(false);
    if (fw::Timer* refresh = tmrMacRefresh())
        refresh->setMode(fw::Timer::kOff);
}
