// The book window's control accessors: the overlays, the media controls and the drawing controls
// from the bundles gathered when the window was built; every other control asked of the window's
// registry (names ignore case; it keeps what it found) and returned as its kind, or null.
#include "bookwindow/Pages.h"

#include "app/TaggedControls.h"
#include "framework/controls/Canvas.h"
#include "framework/controls/ImageWell.h"
#include "framework/controls/Label.h"
#include "framework/controls/Line.h"
#include "framework/controls/ListBox.h"
#include "framework/controls/PagePanel.h"
#include "framework/controls/PushButton.h"
#include "framework/controls/RadioButton.h"
#include "framework/controls/Rectangle.h"
#include "framework/controls/ScrollBar.h"
#include "framework/controls/Slider.h"
#include "framework/controls/TextField.h"
#include "framework/media/MoviePlayer.h"
#include "framework/net/HttpSocket.h"
#include "framework/ui/Timer.h"
#include "framework/web/HtmlViewer.h"

// Every call asks the registry afresh, so a result can be null and callers test it before use, as
// redrawOutlinesSoon() does. T has to agree with the control's real class, since a control of
// another class also comes back as null.
template <class T> T* Pages::single(const char* name) const {
    return controlIf<T>(name);
}

// A negative index is answered with null before the registry is asked: stMenuLink(-1) gives null,
// while stMenuLink(0) looks for member 0. No upper limit is checked here; an index past the last
// member is left to the lookup.
template <class T> T* Pages::member(const char* name, int index) const {
    return index < 0 ? nullptr : controlIf<T>(name, index);
}

// clang-format off
fw::HTMLViewer* Pages::IP_HTML() const { return mediaControls_.IP_HTML; }
// The quoted name is the lookup key and the compiler cannot check it against the layout. A
// misspelt key still builds and shows up only as a null pointer at run time.
fw::PagePanel* Pages::ppMenu() const { return single<fw::PagePanel>("ppMenu"); }
// Reads a field of the media bundle, with no lookup and no cast. A wrong kind here fails to
// compile, where a wrong kind given to single() fails at run time.
fw::Canvas* Pages::cnFlashWin() const { return mediaControls_.cnFlashWin; }
fw::HTMLViewer* Pages::IP_FlashWin() const { return mediaControls_.IP_FlashWin; }
fw::MoviePlayer* Pages::mp() const { return mediaControls_.mp; }
fw::Rectangle* Pages::recBorder() const { return single<fw::Rectangle>("recBorder"); }
// The one control array served by member(); the arrays that lie over the page go through
// book::PageOverlays::at instead.
fw::Label* Pages::stMenuLink(int index) const { return member<fw::Label>("stMenuLink", index); }
fw::ScrollBar* Pages::VScroll() const { return single<fw::ScrollBar>("VScroll"); }
fw::Timer* Pages::PollTimer() const { return single<fw::Timer>("PollTimer"); }
fw::HTTPSocket* Pages::HTTPSocket1() const { return single<fw::HTTPSocket>("HTTPSocket1"); }
fw::Canvas* Pages::Cover() const { return single<fw::Canvas>("Cover"); }
// ClipTimer and CheckExitTimer come from the media bundle, though PollTimer and QueryTimer are
// looked up by name. A change to how timers are found has to cover both ways, and tmrDrawHot in
// the drawing bundle as well.
fw::Timer* Pages::ClipTimer() const { return mediaControls_.ClipTimer; }
fw::Timer* Pages::CheckExitTimer() const { return mediaControls_.CheckExitTimer; }
fw::Timer* Pages::QueryTimer() const { return single<fw::Timer>("QueryTimer"); }
fw::Timer* Pages::tmrDrawHot() const { return drawing_.tmrDrawHot; }
fw::Canvas* Pages::canTempPage() const { return single<fw::Canvas>("canTempPage"); }
fw::Timer* Pages::tmrVideoUpdate() const { return single<fw::Timer>("tmrVideoUpdate"); }
// May be null like the looked-up controls; takeExam() tests it before asking for a redraw.
fw::Canvas* Pages::Page() const { return overlays_.Page; }
// The index is passed on unchecked, so the rule for an index out of range is the one kept by at(),
// not one kept here.
fw::ListBox* Pages::lstKeyTermsA(int index) const { return book::PageOverlays::at(overlays_.lstKeyTermsA, index); }
fw::ListBox* Pages::lbTitles() const { return single<fw::ListBox>("lbTitles"); }
// Loops run over the whole index range and test each result: enterAuthoring() goes from 0 to
// book::kMaxPageRecords - 1 and moves just the spots that are not null.
StaticTextTag* Pages::HotSpot(int index) const { return book::PageOverlays::at(overlays_.HotSpot, index); }
CanvasTag* Pages::Issues(int index) const { return book::PageOverlays::at(overlays_.Issues, index); }
fw::RadioButton* Pages::rbYes(int index) const { return book::PageOverlays::at(overlays_.rbYes, index); }
fw::RadioButton* Pages::rbNo(int index) const { return book::PageOverlays::at(overlays_.rbNo, index); }
fw::RadioButton* Pages::rbNotsure(int index) const { return book::PageOverlays::at(overlays_.rbNotsure, index); }
fw::ListBox* Pages::lbDat() const { return overlays_.lbDat; }
// The txtAnswer, txtAnswerB and txtAnswerC arrays are walked with one shared index.
// leaveAuthoring() empties field i of all three for i from 0 to book::kAnswerFields - 1, passing
// over null ones.
EditFieldTag* Pages::txtAnswer(int index) const { return book::PageOverlays::at(overlays_.txtAnswer, index); }
EditFieldTag* Pages::txtAnswerB(int index) const { return book::PageOverlays::at(overlays_.txtAnswerB, index); }
fw::Label* Pages::TIpText() const { return single<fw::Label>("TIpText"); }
EditFieldTag* Pages::txtAnswerC(int index) const { return book::PageOverlays::at(overlays_.txtAnswerC, index); }
StaticTextTag* Pages::cmdCheck() const { return overlays_.cmdCheck; }
StaticTextTag* Pages::cmdCheckB() const { return overlays_.cmdCheckB; }
StaticTextTag* Pages::cmdCheckC() const { return overlays_.cmdCheckC; }
StaticTextTag* Pages::cmdSave() const { return overlays_.cmdSave; }
fw::Rectangle* Pages::recInPlace() const { return drawing_.recInPlace; }
fw::ListBox* Pages::lbDefs() const { return single<fw::ListBox>("lbDefs"); }
fw::Canvas* Pages::cnFlash() const { return mediaControls_.cnFlash; }
fw::ImageWell* Pages::iwToolBar() const { return single<fw::ImageWell>("iwToolBar"); }
fw::Canvas* Pages::buttonbar() const { return single<fw::Canvas>("buttonbar"); }
// Menu and Open are push buttons and report an action. The btn controls that follow are canvases,
// so they are asked for as fw::Canvas and wired through mouse events.
fw::PushButton* Pages::Menu() const { return single<fw::PushButton>("Menu"); }
fw::PushButton* Pages::Open() const { return single<fw::PushButton>("Open"); }
fw::Canvas* Pages::btnGlossary() const { return single<fw::Canvas>("btnGlossary"); }
fw::Canvas* Pages::btnAnnotations() const { return single<fw::Canvas>("btnAnnotations"); }
// Not to be confused with btnGoToPage, a separate canvas. Releasing the mouse on this one can
// switch authoring mode, and its backdrop then shows which mode is on.
fw::Canvas* Pages::btnGoToPageText() const { return single<fw::Canvas>("btnGoToPageText"); }
fw::TextField* Pages::efPage() const { return single<fw::TextField>("efPage"); }
fw::Canvas* Pages::btnGoToPage() const { return single<fw::Canvas>("btnGoToPage"); }
fw::Canvas* Pages::btnPrev() const { return single<fw::Canvas>("btnPrev"); }
fw::Canvas* Pages::btnNext() const { return single<fw::Canvas>("btnNext"); }
// btnGlossary_MouseDown() makes this one visible after a jump, once JumpBackPage holds the page to
// return to.
fw::Canvas* Pages::btnGoBack() const { return single<fw::Canvas>("btnGoBack"); }
fw::Canvas* Pages::btnSpeak() const { return single<fw::Canvas>("btnSpeak"); }
fw::Canvas* Pages::btnQuiz() const { return single<fw::Canvas>("btnQuiz"); }
fw::Canvas* Pages::btnTest() const { return single<fw::Canvas>("btnTest"); }
fw::Canvas* Pages::btnMidterm() const { return single<fw::Canvas>("btnMidterm"); }
fw::Canvas* Pages::btnFinal() const { return single<fw::Canvas>("btnFinal"); }
fw::Canvas* Pages::btnChirp() const { return single<fw::Canvas>("btnChirp"); }
fw::Canvas* Pages::btnProcess() const { return single<fw::Canvas>("btnProcess"); }
fw::TextField* Pages::tfSearch() const { return single<fw::TextField>("tfSearch"); }
fw::Line* Pages::linDivider() const { return single<fw::Line>("linDivider"); }
fw::ImageWell* Pages::iwTemp() const { return drawing_.iwTemp; }
fw::Canvas* Pages::cnVideoControls() const { return mediaControls_.cnVideoControls; }
fw::Slider* Pages::slMovie() const { return mediaControls_.slMovie; }
// cnStart and cnPause are looked up by name, although cnVideoControls and slMovie come from the
// media bundle.
fw::Canvas* Pages::cnStart() const { return single<fw::Canvas>("cnStart"); }
fw::Canvas* Pages::cnPause() const { return single<fw::Canvas>("cnPause"); }
fw::ListBox* Pages::lbVidInfo() const { return mediaControls_.lbVidInfo; }
// SwitchbtnProcess() runs this timer repeatedly while authoring is on and turns it off afterwards;
// endAuthoringForQuit() turns it off too.
fw::Timer* Pages::tmrMacRefresh() const { return single<fw::Timer>("tmrMacRefresh"); }
fw::HTMLViewer* Pages::IP_Flash() const { return mediaControls_.IP_Flash; }
fw::HTMLViewer* Pages::IPW_Web() const { return single<fw::HTMLViewer>("IPW_Web"); }
fw::Timer* Pages::tmrRefreshPages() const { return single<fw::Timer>("tmrRefreshPages"); }
// clang-format on

void Pages::redrawOutlinesSoon() {
    // Single mode fires once, so the work is done later in tmrRefreshPages_Action and not inside
    // this call. If the timer is not found, the request is dropped without a sign.
    if (fw::Timer* refresh = tmrRefreshPages())
        refresh->setMode(fw::Timer::kSingle);
}
