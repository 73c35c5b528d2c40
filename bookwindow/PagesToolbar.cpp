// The book window's tool bar: its layout pass, showing and enabling the navigation controls, and
// the hover feedback of its buttons.
#include "bookwindow/Pages.h"

#include "app/ModGlobal.h"
#include "app/MyMenu.h"
#include "book/BookFiles.h"
#include "book/HotLinkRecords.h"
#include "bookwindow/ControlSteps.h"
#include "bookwindow/ToolbarLayout.h"
#include "framework/controls/Canvas.h"
#include "framework/controls/ImageWell.h"
#include "framework/controls/Label.h"
#include "framework/controls/ListBox.h"
#include "framework/controls/Rectangle.h"
#include "framework/controls/TextField.h"
#include "framework/files/TextStreams.h"
#include "framework/text/Encodings.h"

#include <initializer_list>
#include <set>

using bookwindow::isVisible;
using bookwindow::moveLeft;
using bookwindow::show;
using bookwindow::widthOf;

namespace {

// A null control gives a default PlacedButton, so the layout below can pass on an accessor's
// result without testing it first. The value is a snapshot: after moving or showing a button, call
// this again to get its new right edge.
bookwindow::PlacedButton placed(const fw::Control* c) {
    return c ? bookwindow::PlacedButton{c->Visible(), c->Left(), c->Width()}
             : bookwindow::PlacedButton{};
}

} // namespace

// The bank named `name` in the book folder (fetched first for a web-hosted book): `global` holds
// the name when it exists, and is emptied when it does not.
bool Pages::checkBank(const std::string& name, std::string& global) {
    // A web-hosted book's bank that the server does not have is asked for once a run.
    static std::set<std::string> absentOnServer;
    global = name;
    std::optional<fw::FolderItem> file = ModGlobal::bookFile(name);
    // The server is asked only when the path resolves, the file is not on disk, the book is
    // web-hosted and no earlier request for this name ended in 404.
    if (file && !file->exists() && !book::isLocalBook() && !absentOnServer.count(name)) {
        LocalFile = file;
        if (ModGlobal::WriteOKTemporary) {
            // Asked for quietly: a bank the book does not have is not an error of the reader's.
            DownloadWebFile(ModGlobal::PageLoc, name, *file, true);
            // Only a 404 is remembered. After another kind of failure the name stays out of the
            // set, so the next layout pass asks again.
            if (HTTPTransferStatus == "404")
                absentOnServer.insert(name);
        }
    }
    // Existence is tested afresh because the download may just have created the file; its success
    // is judged by the file on disk.
    if (file && file->exists())
        return true;
    global.clear();
    return false;
}

// The order of the steps matters. The navigation group goes first because placeRightGroup measures
// from it, and the study buttons follow from left to right, each starting at the right edge of one
// already placed.
void Pages::PositionNavToolBar() {
    const int f = ModGlobal::fixRes;
    fw::ImageWell* strip = iwToolBar();
    fw::Canvas* bar = buttonbar();
    // The strip overhangs the window on both sides: with f = 1 and a window 1000 wide it starts at
    // -5 and is 1010 wide, so it ends at 1005. The button bar takes the same bounds.
    if (strip) {
        strip->setLeft(-5 * f);
        strip->setTop(-1 * f);
        strip->setWidth(Width() + 10 * f);
        if (bar)
            bar->setBounds(strip->Left(), strip->Top(), strip->Width(), strip->Height());
    }
    fw::Canvas* page = Page();
    if (!page)
        return;

    placeNavigationGroup(page->Left(), page->Width(), f);
    moveLeft(btnGlossary(), bookwindow::glossaryLeft(page->Left(), bar ? bar->Left() : 0, f));

    // The page's chapter and its banks.
    std::vector<bookwindow::ChapterEntry> items(1);
    // Entry 0 is a filler so that index i is chapter i. A missing menu item still adds a default
    // entry, since skipping it would shift the chapters after it.
    for (int i = 1; i <= 22; ++i) {
        const fw::MenuItem* item = MyMenu::mnuChap(i);
        items.push_back(item ? bookwindow::ChapterEntry{item->Visible(), item->Tag()}
                             : bookwindow::ChapterEntry{});
    }
    // currentChapter cuts this bound to the list's length, so a value above 22 cannot run past the
    // entries.
    const int bound = ModGlobal::UseTPFConfig ? ModGlobal::MaxChapter : ModGlobal::LastRealChapter;
    const int chapter = bookwindow::currentChapter(items, bound, CurPage, FMPages, LastContentPage);

    fw::Canvas* quiz = btnQuiz();
    fw::Canvas* glossary = btnGlossary();
    // Chapter 0 means the page belongs to no chapter. The bank name is cleared along with hiding
    // the button, so the previous chapter's bank does not linger.
    if (chapter == 0) {
        ModGlobal::btnQuizFile.clear();
        show(quiz, false);
    } else if (checkBank(bookwindow::quizBankName(chapter), ModGlobal::btnQuizFile)) {
        // While the Next button is hidden the quiz button is neither moved nor shown, though
        // checkBank has already stored the bank's name.
        if (isVisible(btnNext()) && quiz) {
            quiz->setLeft(placed(glossary).right());
            quiz->setVisible(true);
        }
    } else {
        show(quiz, false);
    }

    // Right edge of the last test button placed in this pass. Zero means none was, and
    // annotationsLeft and speakLeft then fall back on the test button's own edge. With the test
    // ending at 300 and the midterm at 340, the edge is 340.
    int testGroupEdge = 0;
    fw::Canvas* test = btnTest();
    fw::Canvas* midterm = btnMidterm();
    fw::Canvas* final = btnFinal();
    if (ShowTestButton) {
        if (chapter == 0) {
            ModGlobal::btnTestFile.clear();
            show(test, false);
        } else if (checkBank(bookwindow::testBankName(chapter), ModGlobal::btnTestFile)) {
            if (isVisible(btnNext()) && test) {
                test->setLeft(placed(quiz).right());
                test->setVisible(true);
                testGroupEdge = placed(test).right();
            }
        } else {
            show(test, false);
        }
        // The midterm and final buttons depend on a visible test button and on their pictures
        // being in the book folder; the pictures are looked up there without a fetch.
        if (isVisible(test)) {
            const auto folder = ModGlobal::bookFolder();
            const auto has = [&folder](const char* name) {
                const auto file = folder ? folder->child(name) : std::nullopt;
                return file && file->exists();
            };
            if (has("btnMidTerm.png") && midterm) {
                midterm->setLeft(placed(test).right());
                midterm->setVisible(true);
                testGroupEdge = placed(midterm).right();
            }
            if (has("btnFinal.png") && final) {
                final->setLeft(placed(midterm).right());
                final->setVisible(true);
                testGroupEdge = placed(final).right();
            }
        }
    }

    fw::Canvas* annotations = btnAnnotations();
    if (annotations) {
        // This must be settled before the speak button is placed, because speakLeft starts from
        // the annotation button only when that one is visible.
        if (!currentPageHasAnnotation()) {
            annotations->setVisible(false);
        } else {
            annotations->setLeft(bookwindow::annotationsLeft(placed(quiz), placed(test),
                                                             testGroupEdge, placed(glossary)));
            annotations->setVisible(true);
        }
    }

    // The page's spoken text (never fetched for a web-hosted book).
    if (fw::Canvas* speak = btnSpeak()) {
        const auto file = ModGlobal::bookFile(bookwindow::speechFileName(curPagename));
        if (file && file->exists()) {
            if (auto stream = fw::TextInputStream::open(file->absolutePath())) {
                // Set before readAll, so that the bytes are decoded as MacRoman while they are
                // read.
                stream->setEncoding(fw::Encoding::MacRoman);
                ModGlobal::SpeakText = stream->readAll();
                stream->close();
                // A file with no text leaves nothing to speak, so the button is hidden even though
                // the file exists.
                if (ModGlobal::SpeakText.empty()) {
                    speak->setVisible(false);
                } else {
                    speak->setLeft(bookwindow::speakLeft(placed(annotations), placed(quiz),
                                                         placed(test), testGroupEdge,
                                                         placed(glossary)));
                    speak->setVisible(true);
                }
            }
        }
    }

    // The border lies one pixel outside the page on each side: a page at 100, 50 sized 600 by 400
    // gets a border at 99, 49 sized 602 by 402.
    if (fw::Rectangle* border = recBorder())
        border->setBounds(page->Left() - 1, page->Top() - 1, page->Width() + 2, page->Height() + 2);
    // Comes last because the search field is fitted against the right edges of the study buttons
    // placed above.
    placeRightGroup();
}

// The navigation group right-aligned with a right edge (left + width), its own widths kept.
void Pages::placeNavigationGroup(int left, int width, int fixRes) {
    // The widths are matched by position, from Next leftwards to Go back. They are all plain
    // numbers, so the compiler would not notice two of them swapped.
    const bookwindow::NavLefts nav = bookwindow::navigationLefts(
        left, width,
        {widthOf(btnNext()), widthOf(btnPrev()), widthOf(btnGoToPage()), widthOf(efPage()),
         widthOf(btnGoToPageText()), widthOf(btnGoBack())},
        fixRes);
    moveLeft(btnNext(), nav.next);
    moveLeft(btnPrev(), nav.prev);
    moveLeft(btnGoToPage(), nav.goToPage);
    moveLeft(efPage(), nav.pageField);
    moveLeft(btnGoToPageText(), nav.pageFieldLabel);
    moveLeft(btnGoBack(), nav.goBack);
}

// Works leftwards from the navigation group, which must already be in place: first the process
// button, then the search field beside it, then the chirp button clear of both.
void Pages::placeRightGroup() {
    const fw::Canvas* back = btnGoBack();
    const fw::Canvas* label = btnGoToPageText();
    if (!back || !label)
        return;
    fw::Canvas* process = btnProcess();
    if (process)
        process->setLeft(
            bookwindow::processButtonLeft(label->Left(), back->Left(), process->Width()));
    fw::TextField* search = tfSearch();
    if (search && search->Visible()) {
        // The rightmost edge among the visible study buttons, or 0 when none is visible; the
        // search field is kept to the right of it where there is room.
        int studyRight = 0;
        for (const fw::Control* c : std::initializer_list<const fw::Control*>{
                 btnGlossary(), btnQuiz(), btnTest(), btnMidterm(), btnFinal(), btnAnnotations(),
                 btnSpeak()})
            if (isVisible(c))
                studyRight = std::max(studyRight, placed(c).right());
        // Remembered once, before the first narrowing. Reading the current width on each pass
        // would make a field narrowed for a small window stay narrow after the window grows.
        if (!searchWidth_)
            searchWidth_ = search->Width(); // the width it was made with
        const bookwindow::FieldPlace place =
            bookwindow::searchFieldPlace(back->Left(), placed(process), studyRight, *searchWidth_);
        search->setBounds(place.left, search->Top(), place.width, search->Height());
    }
    // Each pass starts again from the home position, so the button returns there once nothing is
    // in its way. Until a home is recorded it is not moved.
    if (fw::Canvas* chirp = btnChirp(); chirp && chirpHomeLeft_)
        chirp->setLeft(bookwindow::chirpClearLeft(*chirpHomeLeft_, chirp->Width(), placed(search),
                                                  placed(process)));
}

// The two directions are not symmetric. Turning navigation off also hides Next, Prev, annotations,
// quiz and test, but turning it on does not show those five again; the last three are shown by
// PositionNavToolBar when the page calls for them.
void Pages::ShowNav(bool on) {
    for (fw::Control* c : std::initializer_list<fw::Control*>{efPage(), btnGoToPage(), btnGoBack(),
                                                              btnGoToPageText()})
        show(c, on);
    show(btnGlossary(), on && ModGlobal::UseGlossary);
    show(btnChirp(), on && ModGlobal::AllowStudentMessages);
    if (!on) {
        for (fw::Control* c : std::initializer_list<fw::Control*>{
                 btnNext(), btnPrev(), btnAnnotations(), btnQuiz(), btnTest()})
            show(c, false);
    }
}

void Pages::EnableNav(bool enable) {
    for (fw::Control* c : std::initializer_list<fw::Control*>{
             efPage(), btnGoToPage(), btnGoBack(), btnNext(), btnPrev(), btnAnnotations(),
             btnGlossary(), btnSpeak(), btnQuiz()}) {
        if (c)
            c->setEnabled(enable);
    }
    // These are changed only while visible, so a hidden one keeps the enabled state it had; the
    // group above is changed whether visible or not.
    for (fw::Control* c : std::initializer_list<fw::Control*>{
             btnChirp(), btnMidterm(), btnProcess(), btnTest(), btnFinal()}) {
        if (c && c->Visible())
            c->setEnabled(enable);
    }
}

void Pages::SetButtonFontSize() {
    for (int i = 0; i < book::kKeyTermLists; ++i) {
        if (fw::ListBox* list = lstKeyTermsA(i))
            list->setTextSize(11);
    }
}

// ---- Hover feedback --------------------------------------------------------------------------

void Pages::hoverEnter(fw::Control& control, const char* tip) {
    // The pointer changes even when tool tips are switched off; only the label depends on that
    // setting.
    setMouseCursor(fw::Cursor::Finger);
    if (!ModGlobal::ShowToolTips)
        return;
    if (fw::Label* label = TIpText()) {
        label->setText(tip);
        label->setTextColor(fw::Color{0, 0, 255});
        label->setVisible(true);
        // The tip hangs directly below the control with left edges aligned: a control at top 4 and
        // 24 high puts it at 28.
        label->setLeft(control.Left());
        label->setTop(control.Top() + control.Height());
    }
}

// Hides the tip without checking ShowToolTips, so one already on screen still goes away if the
// setting is switched off meanwhile.
void Pages::hoverExit() {
    setMouseCursor(fw::Cursor::Arrow);
    show(TIpText(), false);
}

void Pages::buttonbar_MouseEnter(fw::Canvas&) {
    setMouseCursor(fw::Cursor::Arrow);
}

// Writes the enter and exit handlers for one control. The control's name is pasted into both
// method names, so it must match the handlers declared in Pages exactly.
#define PAGES_HOVER(control, tip)                                                                  \
    void Pages::control##_MouseEnter(fw::Canvas& me) {                                             \
        hoverEnter(me, tip);                                                                       \
    }                                                                                              \
    void Pages::control##_MouseExit(fw::Canvas&) {                                                 \
        hoverExit();                                                                               \
    }

PAGES_HOVER(btnGlossary, "Show Glossary")
PAGES_HOVER(btnAnnotations, "Show Annotation")
PAGES_HOVER(btnGoToPage, "Jump to page")
PAGES_HOVER(btnPrev, "Prev Page")
PAGES_HOVER(btnNext, "Next Page")
PAGES_HOVER(btnGoBack, "Jump back")
PAGES_HOVER(btnSpeak, "Speak")
PAGES_HOVER(btnQuiz, "Practice Test")
PAGES_HOVER(btnTest, "Test")
PAGES_HOVER(btnMidterm, "Test")
PAGES_HOVER(btnFinal, "Test")
PAGES_HOVER(btnChirp, "Zodud")
PAGES_HOVER(btnProcess, "Process")

#undef PAGES_HOVER

void Pages::efPage_MouseEnter(fw::TextField& me) {
    // hoverEnter sets the finger pointer, so the text pointer has to be set after it or it would
    // be overwritten.
    hoverEnter(me, "Enter page number");
    setMouseCursor(fw::Cursor::IBeam);
}

void Pages::efPage_MouseExit(fw::TextField&) {
    hoverExit();
    // This extra reset is why the page field has handwritten handlers instead of a PAGES_HOVER
    // line.
    ModGlobal::CurFocusControl = 0;
}
