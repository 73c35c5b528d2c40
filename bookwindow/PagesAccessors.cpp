// The book window's control accessors: each asks the window's registry again at every call
// (names ignore case) and returns the control as its kind, or null.
#include "bookwindow/Pages.h"

#include "framework/Timer.h"
#include "framework/controls/Canvas.h"

template <class T> T* Pages::single(const char* name) const {
    return controlIf<T>(name);
}

template <class T> T* Pages::member(const char* name, int index) const {
    return index < 0 ? nullptr : controlIf<T>(name, index);
}

fw::Canvas* Pages::cnFlashWin() const {
    return single<fw::Canvas>("cnFlashWin");
}
fw::Timer* Pages::PollTimer() const {
    return single<fw::Timer>("PollTimer");
}
fw::Canvas* Pages::Cover() const {
    return single<fw::Canvas>("Cover");
}
fw::Timer* Pages::ClipTimer() const {
    return single<fw::Timer>("ClipTimer");
}
fw::Timer* Pages::CheckExitTimer() const {
    return single<fw::Timer>("CheckExitTimer");
}
fw::Timer* Pages::QueryTimer() const {
    return single<fw::Timer>("QueryTimer");
}
fw::Timer* Pages::tmrDrawHot() const {
    return single<fw::Timer>("tmrDrawHot");
}
fw::Canvas* Pages::canTempPage() const {
    return single<fw::Canvas>("canTempPage");
}
fw::Timer* Pages::tmrVideoUpdate() const {
    return single<fw::Timer>("tmrVideoUpdate");
}
fw::Canvas* Pages::Page() const {
    return single<fw::Canvas>("Page");
}
fw::Canvas* Pages::cnFlash() const {
    return single<fw::Canvas>("cnFlash");
}
fw::Canvas* Pages::buttonbar() const {
    return single<fw::Canvas>("buttonbar");
}
fw::Canvas* Pages::btnGlossary() const {
    return single<fw::Canvas>("btnGlossary");
}
fw::Canvas* Pages::btnAnnotations() const {
    return single<fw::Canvas>("btnAnnotations");
}
fw::Canvas* Pages::btnGoToPageText() const {
    return single<fw::Canvas>("btnGoToPageText");
}
fw::Canvas* Pages::btnGoToPage() const {
    return single<fw::Canvas>("btnGoToPage");
}
fw::Canvas* Pages::btnPrev() const {
    return single<fw::Canvas>("btnPrev");
}
fw::Canvas* Pages::btnNext() const {
    return single<fw::Canvas>("btnNext");
}
fw::Canvas* Pages::btnGoBack() const {
    return single<fw::Canvas>("btnGoBack");
}
fw::Canvas* Pages::btnSpeak() const {
    return single<fw::Canvas>("btnSpeak");
}
fw::Canvas* Pages::btnQuiz() const {
    return single<fw::Canvas>("btnQuiz");
}
fw::Canvas* Pages::btnTest() const {
    return single<fw::Canvas>("btnTest");
}
fw::Canvas* Pages::btnMidterm() const {
    return single<fw::Canvas>("btnMidterm");
}
fw::Canvas* Pages::btnFinal() const {
    return single<fw::Canvas>("btnFinal");
}
fw::Canvas* Pages::btnChirp() const {
    return single<fw::Canvas>("btnChirp");
}
fw::Canvas* Pages::btnProcess() const {
    return single<fw::Canvas>("btnProcess");
}
fw::Canvas* Pages::cnVideoControls() const {
    return single<fw::Canvas>("cnVideoControls");
}
fw::Canvas* Pages::cnStart() const {
    return single<fw::Canvas>("cnStart");
}
fw::Canvas* Pages::cnPause() const {
    return single<fw::Canvas>("cnPause");
}
fw::Timer* Pages::tmrMacRefresh() const {
    return single<fw::Timer>("tmrMacRefresh");
}
fw::Timer* Pages::tmrRefreshPages() const {
    return single<fw::Timer>("tmrRefreshPages");
}

// ---- Kinds the platform layer does not offer yet: these controls are not built ---------------

fw::HTMLViewer* Pages::IP_HTML() const {
    return nullptr;
}
fw::PagePanel* Pages::ppMenu() const {
    return nullptr;
}
fw::HTMLViewer* Pages::IP_FlashWin() const {
    return nullptr;
}
fw::MoviePlayer* Pages::mp() const {
    return nullptr;
}
fw::Rectangle* Pages::recBorder() const {
    return nullptr;
}
fw::Label* Pages::stMenuLink(int) const {
    return nullptr;
}
fw::ScrollBar* Pages::VScroll() const {
    return nullptr;
}
fw::HTTPSocket* Pages::HTTPSocket1() const {
    return nullptr;
}
fw::ListBox* Pages::lstKeyTermsA(int) const {
    return nullptr;
}
fw::ListBox* Pages::lbTitles() const {
    return nullptr;
}
StaticTextTag* Pages::HotSpot(int) const {
    return nullptr;
}
CanvasTag* Pages::Issues(int) const {
    return nullptr;
}
fw::RadioButton* Pages::rbYes(int) const {
    return nullptr;
}
fw::RadioButton* Pages::rbNo(int) const {
    return nullptr;
}
fw::RadioButton* Pages::rbNotsure(int) const {
    return nullptr;
}
fw::ListBox* Pages::lbDat() const {
    return nullptr;
}
EditFieldTag* Pages::txtAnswer(int) const {
    return nullptr;
}
EditFieldTag* Pages::txtAnswerB(int) const {
    return nullptr;
}
fw::Label* Pages::TIpText() const {
    return nullptr;
}
EditFieldTag* Pages::txtAnswerC(int) const {
    return nullptr;
}
StaticTextTag* Pages::cmdCheck() const {
    return nullptr;
}
StaticTextTag* Pages::cmdCheckB() const {
    return nullptr;
}
StaticTextTag* Pages::cmdCheckC() const {
    return nullptr;
}
StaticTextTag* Pages::cmdSave() const {
    return nullptr;
}
fw::Rectangle* Pages::recInPlace() const {
    return nullptr;
}
fw::ListBox* Pages::lbDefs() const {
    return nullptr;
}
fw::ImageWell* Pages::iwToolBar() const {
    return nullptr;
}
fw::PushButton* Pages::Menu() const {
    return nullptr;
}
fw::PushButton* Pages::Open() const {
    return nullptr;
}
fw::TextField* Pages::efPage() const {
    return nullptr;
}
fw::TextField* Pages::tfSearch() const {
    return nullptr;
}
fw::Line* Pages::linDivider() const {
    return nullptr;
}
fw::ImageWell* Pages::iwTemp() const {
    return nullptr;
}
fw::Slider* Pages::slMovie() const {
    return nullptr;
}
fw::ListBox* Pages::lbVidInfo() const {
    return nullptr;
}
fw::HTMLViewer* Pages::IP_Flash() const {
    return nullptr;
}
fw::HTMLViewer* Pages::IPW_Web() const {
    return nullptr;
}
