// The book window's menu commands: File (tracking file), Contents, Web Links and Help, and the
// menu-enabling event.
#include "bookwindow/Pages.h"

#include "app/ModGlobal.h"
#include "app/MyMenu.h"
#include "book/BookFiles.h"
#include "framework/controls/Canvas.h"
#include "framework/controls/PushButton.h"
#include "framework/services/Services.h"
#include "framework/text/Strings.h"
#include "tools/ToolWindows.h"
#include "tracking/TrackingWindows.h"

#include <algorithm>

namespace {

// The page number a menu item's Tag holds (its leading number; 0 without one).
int tagPage(const fw::MenuItem* item) {
    if (!item)
        return 0;
    const double v = fw::Val(item->Tag());
    if (!(v > -1e9 && v < 1e9))
        return 0;
    return static_cast<int>(v);
}

// The address of the reader program's own page, opened by Help item 1 of a project book.
const char* kReaderHelpAddress = "https://www.example.org/reader/help";

// The tracking options dialog opened from a menu while the program runs. The dialog's opening
// raises the start-up's give-up flag and its OK leaves it raised; only the start-up lowers it
// again, so here it is lowered at once: the program has not given up, and its shut-down must
// still write the bookmark.
void showTrackingOptions(Pages& window) {
    tracking::showSelectTrackingFile(window);
    ModGlobal::ExitNowFlag = false;
}

} // namespace

bool Pages::_mnuFile_Action(int index) {
    switch (index) {
    case 1:
        DisplayTrackingData();
        break;
    case 2:
        SubmitTrackingData();
        break;
    case 3:
        ModGlobal::CancelSave = false;
        showTrackingOptions(*this);
        break;
    case 4:
        CopyTrackingFile();
        break;
    case 5:
        MoveTrackingFile();
        break;
    case 6:
        SaveTrackingDataAsText();
        break;
    default:
        break;
    }
    return false;
}

bool Pages::_OptionsSelectorCreateTrackingFile_Action() {
    showTrackingOptions(*this);
    Refresh(true);
    return false;
}

// Every page a menu names is kept within the book before it is shown.
bool Pages::_mnuChapFM_Action() {
    if (!saveHotListWhileAuthoring())
        return false;
    fw::PushButton* menu = Menu();
    if (!menu || !menu->Visible()) {
        if (fw::PushButton* open = Open())
            open->Push();
    }
    CurPage = std::clamp(tagPage(MyMenu::mnuChapFM()), 1, std::max(LastPage, 1));
    LoadPage();
    return false;
}

bool Pages::_mnuChap_Action(int index) {
    if (!saveHotListWhileAuthoring())
        return false;
    // A sub-item below a chapter shares the family's index; its own Tag is the one to read.
    const fw::MenuItem* item = nullptr;
    if (chosenMenuItem && fw::EqualsNoCase(chosenMenuItem->Name(), "mnuChap") &&
        chosenMenuItem->Index() == index)
        item = chosenMenuItem;
    if (!item)
        item = MyMenu::mnuChap(index);
    int target = tagPage(item);
    if (index >= 1 || ModGlobal::UseTPFConfig)
        target += FMPages;
    CurPage = std::clamp(target, 1, std::max(LastPage, 1));
    LoadPage();
    return false;
}

bool Pages::_mnuWeb_Action(int index) {
    if (index == 1) {
        fw::ShowURL(Syllabus);
    } else if (index >= 2 && index <= 6) {
        if (const fw::MenuItem* item = MyMenu::mnuWeb(index))
            fw::ShowURL(item->Tag());
    }
    return false;
}

bool Pages::_mnuHelp_Action(int index) {
    const fw::MenuItem* item = MyMenu::mnuHelp(index);
    const std::string tag = item ? item->Tag() : std::string();
    switch (index) {
    case 1: {
        if (ModGlobal::UseTPFConfig) {
            fw::ShowURL(kReaderHelpAddress);
            break;
        }
        const auto file = ModGlobal::bookFile(tag);
        if (!file)
            break;
        if (!book::isLocalBook()) {
            LocalFile = file;
            if (!file->exists() && ModGlobal::WriteOKTemporary)
                DownloadWebFile(ModGlobal::PageLoc, tag, *file);
        }
        // The help file opens only when it is there, and while the book window is.
        if (file->exists() && !windowGone())
            fw::ShowURL(file->urlPath());
        break;
    }
    case 2:
    case 4:
    case 5:
        fw::ShowURL(tag);
        break;
    case 3:
        if (fw::EqualsNoCase(tag, "ShowOptions")) {
            ModGlobal::TempTitle = "Options";
            tools::showOptions(this);
            if (fw::Canvas* page = Page())
                page->Refresh(true);
        } else {
            fw::ShowURL(tag);
        }
        break;
    case 6:
        tools::showAbout(this);
        break;
    default:
        break;
    }
    return false;
}

void Pages::Event_EnableMenuItems() {
    if (!LoadComplete)
        return;
    if (fw::MenuItem* item = MyMenu::mnuChap(0))
        item->setEnabled(true);
    // A chapter that the description gave sections is a submenu: it must stay enabled for its
    // sections to be reached (the automatic enabling passes over submenus).
    for (int i = 1; i <= 22; ++i) {
        if (fw::MenuItem* item = MyMenu::mnuChap(i); item && item->Visible() && item->Count() > 0)
            item->setEnabled(true);
    }
}
