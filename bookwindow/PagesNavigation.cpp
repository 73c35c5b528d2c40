// Page navigation of the book window: the typed page reference, previous and next page, the
// jump back, the page field's keystrokes and the search field's hand-over to the search window.
#include "bookwindow/Pages.h"

#include "app/ModGlobal.h"
#include "app/MyMenu.h"
#include "book/BookDescription.h"
#include "book/SearchIndexFile.h"
#include "bookwindow/PageReference.h"
#include "framework/controls/Canvas.h"
#include "framework/controls/TextField.h"
#include "framework/services/Services.h"
#include "framework/text/Strings.h"
#include "tools/ToolWindows.h"

void Pages::setCursor(fw::Cursor cursor) {
    setMouseCursor(cursor);
}

// Goes to the page named in the page field, whether the reader typed it or the search put it
// there. The order matters: the jump-back page is recorded while CurPage is still the page being
// left, and CurPage changes only once the reference has proved to be a page.
void Pages::GoToPage() {
    if (!saveHotListWhileAuthoring())
        return;
    fw::TextField* field = efPage();
    const std::string typed = field ? field->Text() : std::string();
    const fw::MenuItem* chapter1 = MyMenu::mnuChap(1);
    const bookwindow::ResolvedReference ref = bookwindow::resolvePageReference(
        typed, pageNumbering(), chapter1 ? chapter1->Tag() : std::string());
    // An empty field ends here, before the jump-back page is touched, so the earlier one stays in
    // force.
    if (ref.kind == bookwindow::ReferenceKind::Empty)
        return;
    JumpBackPage = CurPage;
    // A search leaves its starting page in OldPageNum, which takes precedence here. It is used
    // once and zeroed, so the next typed jump goes back to CurPage again. A search begun on page
    // 12 that leads to page 40 sets JumpBackPage to 12.
    if (OldPageNum > 0) {
        JumpBackPage = OldPageNum;
        OldPageNum = 0;
    }
    // A reference that names no page beeps and leaves the field empty, so that the next one is
    // not typed behind it.
    const auto refuse = [field] {
        fw::Beep();
        if (field)
            field->setText("");
    };
    if (ref.kind == bookwindow::ReferenceKind::RefusedSign) {
        refuse();
        return;
    }
    // The page's picture is decoded while the media come to rest; the load takes it over.
    if (ref.kind == bookwindow::ReferenceKind::Page)
        startPagePicture(ref.page);
    StopSoundVideo();
    if (fw::Canvas* back = btnGoBack())
        back->setVisible(true);
    if (ref.kind != bookwindow::ReferenceKind::Page) {
        refuse();
        return;
    }
    CurPage = ref.page;
    LoadPage();
}

void Pages::GoToPrevPage() {
    StopSoundVideo();
    if (!saveHotListWhileAuthoring())
        return;
    // The result stays within the book: page 1 stays 1 and is loaded again, while 30 in a book of
    // 20 pages becomes 29 and then 20. With LastPage at 0 the page is 1.
    CurPage = CurPage > 1 ? CurPage - 1 : 1;
    if (CurPage > LastPage)
        CurPage = LastPage > 0 ? LastPage : 1;
    LoadPage();
}

void Pages::GoToNextPage() {
    StopSoundVideo();
    if (!saveHotListWhileAuthoring())
        return;
    // On the last page the number stays and the page is loaded again. A number below the book is
    // raised to 1: -3 becomes -2, then 1.
    if (CurPage < LastPage)
        ++CurPage;
    if (CurPage < 1)
        CurPage = 1;
    LoadPage();
}

bool Pages::btnGoToPage_MouseDown(fw::Canvas&, int, int) {
    GoToPage();
    // LoadPage ends by setting the arrow cursor, but the pointer is still over the button, so the
    // finger is set again after it.
    setCursor(fw::Cursor::Finger);
    return false;
}

bool Pages::btnPrev_MouseDown(fw::Canvas&, int, int) {
    GoToPrevPage();
    setCursor(fw::Cursor::Finger);
    return false;
}

bool Pages::btnNext_MouseDown(fw::Canvas&, int, int) {
    GoToNextPage();
    setCursor(fw::Cursor::Finger);
    return false;
}

bool Pages::btnGoBack_MouseDown(fw::Canvas&, int, int) {
    StopSoundVideo();
    // Below 1 there is no page to return to. JumpBackPage is kept, so a second press loads the
    // same page again; one beyond the book, say 50 of 40, leads to the last page.
    if (saveHotListWhileAuthoring() && JumpBackPage >= 1) {
        CurPage = JumpBackPage > LastPage ? LastPage : JumpBackPage;
        LoadPage();
    }
    setCursor(fw::Cursor::Finger);
    return false;
}

bool Pages::efPage_KeyDown(fw::TextField& me, const std::string& key) {
    using bookwindow::PageFieldKey;
    // The filter judges the key by the page orientation and by whether the field already holds
    // text. Returning true keeps the key out of the field; false lets the field take it.
    const PageFieldKey what =
        bookwindow::filterPageFieldKey(key, OrientationPageStart, !me.Text().empty());
    // This refusal leaves CurFocusControl as it was, which is why it is handled before the
    // assignment below.
    if (what == PageFieldKey::RefuseKeepFocus)
        return true;
    ModGlobal::CurFocusControl = 99;
    switch (what) {
    case PageFieldKey::GoToPage:
        GoToPage();
        return true;
    case PageFieldKey::Accept:
        return false;
    default:
        return true;
    }
}

bool Pages::efPage_MouseDown(fw::TextField&, int, int) {
    ModGlobal::CurFocusControl = 99;
    return false;
}

bool Pages::tfSearch_KeyDown(fw::TextField& me, const std::string& key) {
    ModGlobal::CurFocusControl = 99;
    if (key != "\r" && key != "\x03")
        return false;
    const std::string text = me.Text();
    if (text.empty())
        return false;
    // A single character is too short to search for; the key is swallowed without a beep or
    // message.
    if (fw::characterCount(text) == 1)
        return true;
    // The first search of the book deciphers its index; one that cannot be read says so.
    if (ModGlobal::TXPSearchText.empty() && !book::ReadSearchFile()) {
        fw::MsgBox(book::kDamagedSearchIndex);
        return true;
    }
    // Text found nowhere in the book only beeps, and the search window does not open.
    if (fw::InStr(ModGlobal::TXPSearchText, text) == 0) {
        fw::Beep();
        return true;
    }
    // Cleared before the search window opens, so that a page left from an earlier search is not
    // followed when this one ends without a choice.
    ModGlobal::goPageNum = 0;
    tools::showSearch(this);
    if (ModGlobal::goPageNum > 0) {
        OldPageNum = CurPage;
        // GoToPage reads its reference from the page field, so the chosen page is handed over
        // through it.
        if (fw::TextField* field = efPage())
            field->setText(std::to_string(ModGlobal::goPageNum));
        GoToPage();
    }
    return true;
}

bool Pages::tfSearch_MouseDown(fw::TextField& me, int, int) {
    // Clicking clears only the prompt, in whatever case it is written; text the reader has typed
    // stays.
    if (fw::EqualsNoCase(me.Text(), "Search..."))
        me.setText("");
    return false;
}

void Pages::CheckKeyPress() {
    if (fw::services().keyState().isDown("LEFT"))
        fw::MsgBox("Left Arrow");
}
