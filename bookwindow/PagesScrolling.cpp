// Scrolling the page view: the scroll bar's value moves the page canvas (and with it every
// overlay on the page), and the mouse wheel over the page view steps the scroll bar.
#include "bookwindow/Pages.h"

#include "app/ModGlobal.h"
#include "authoring/HotListWindow.h"
#include "bookwindow/WheelScroll.h"
#include "framework/controls/Canvas.h"
#include "framework/controls/PagePanel.h"
#include "framework/controls/ScrollBar.h"
#include "framework/media/MoviePlayer.h"
#include "framework/web/HtmlViewer.h"

void Pages::VScroll_ValueChanged(fw::ScrollBar& me) {
    if (ScrollingBusyFlag || VscrollManualFlag)
        return;
    ScrollingBusyFlag = true;
    if (fw::MoviePlayer* movie = mp()) {
        movie->setVisible(false);
        movie->stop();
        movie->clear();
    }
    HideIPFlashViewer();
    if (fw::Canvas* strip = cnVideoControls(); strip && strip->Top() != HideMP - 500)
        StopSoundVideo();
    me.SetFocus();
    const int v = me.Value();
    fw::Canvas* page = Page();
    fw::Canvas* cover = Cover();
    if (page) {
        const bool tallerThanCover = !cover || Height() > cover->Height();
        page->setTop(ModGlobal::PageTopAdjustment + (tallerThanCover ? 0 : ModGlobal::MarginFix) -
                     v);
    }
    ModGlobal::ButtonInUse.clear();
    if (page)
        page->Refresh();
    if (ModGlobal::AuthModeFlag) {
        authoring::ShowAnswersInTextBoxes(*this);
        authoring::StopRedrawHotSpot(*this);
        ARefreshAllRectangles();
    }
    ScrollingBusyFlag = false;
}

// The wheel rule shared by every wheel handler over the page view. A turn without vertical
// movement does nothing.
bool Pages::scrollByWheel(int deltaY, bool fullAuthoringRedraw) {
    if (deltaY == 0)
        return false;
    if ((IP_FlashWin() && IP_FlashWin()->visibleOnScreen()) ||
        (cnFlashWin() && cnFlashWin()->visibleOnScreen()))
        return false;
    if (fw::ScrollBar* scroll = VScroll()) {
        const bookwindow::ScrollRange range{scroll->Minimum(), scroll->Maximum(), scroll->Value(),
                                            scroll->LineStep(), scroll->PageStep()};
        scroll->setValue(bookwindow::wheelScrolledValue(range, deltaY));
    }
    ModGlobal::ButtonInUse.clear();
    if (fw::Canvas* page = Page())
        page->Refresh();
    if (ModGlobal::AuthModeFlag) {
        if (fullAuthoringRedraw) {
            authoring::ShowAnswersInTextBoxes(*this);
            authoring::StopRedrawHotSpot(*this);
        }
        ARefreshAllRectangles();
    }
    return true;
}

bool Pages::VScroll_MouseWheel(fw::ScrollBar&, int, int, int, int deltaY) {
    return scrollByWheel(deltaY, true);
}

bool Pages::Page_MouseWheel(fw::Canvas&, int, int, int, int deltaY) {
    return scrollByWheel(deltaY, true);
}

bool Pages::ppMenu_MouseWheel(fw::PagePanel&, int, int, int, int deltaY) {
    return scrollByWheel(deltaY, false);
}

bool Pages::buttonbar_MouseWheel(fw::Canvas&, int, int, int, int deltaY) {
    return scrollByWheel(deltaY, false);
}

// The page's overlays: a turn over a hot spot or a question button scrolls the page as over the
// page itself.
bool Pages::HotSpot_MouseWheel(StaticTextTag&, int, int, int, int deltaY) {
    return scrollByWheel(deltaY, false);
}

bool Pages::cmdCheck_MouseWheel(StaticTextTag&, int, int, int, int deltaY) {
    return scrollByWheel(deltaY, false);
}

bool Pages::cmdCheckB_MouseWheel(StaticTextTag&, int, int, int, int deltaY) {
    return scrollByWheel(deltaY, false);
}

bool Pages::cmdCheckC_MouseWheel(StaticTextTag&, int, int, int, int deltaY) {
    return scrollByWheel(deltaY, false);
}

bool Pages::cmdSave_MouseWheel(StaticTextTag&, int, int, int, int deltaY) {
    return scrollByWheel(deltaY, false);
}
