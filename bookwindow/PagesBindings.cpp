/*
 * Keeps a fixed table that maps handler names such as "Page_MouseDown" to bindings, each pairing
 * an event kind with a function that connects one control to a member function of Pages. The small
 * maker templates turn a member pointer into such a binding, three helpers add the groups of
 * entries that similar controls share, and buildBindings() puts the whole table together. The
 * table is built on the first lookup and stays unchanged from then on. A caller finds a binding by
 * name and runs its function with a window and a control; from that moment the control's event
 * calls straight into the window.
 */
#include "bookwindow/PagesBindings.h"

#include "app/TaggedControls.h"
#include "bookwindow/Pages.h"
#include "framework/controls/Canvas.h"
#include "framework/controls/ListBox.h"
#include "framework/controls/PagePanel.h"
#include "framework/controls/PushButton.h"
#include "framework/controls/ScrollBar.h"
#include "framework/controls/Slider.h"
#include "framework/controls/TextField.h"
#include "framework/net/HttpSocket.h"
#include "framework/ui/Timer.h"

#include <map>

namespace bookwindow {

namespace {

// One maker per event: takes the handler and attaches it to the control's event.
template <class C> Binding mouseDown(bool (Pages::*h)(C&, int, int)) {
    // The pattern of all the makers. The outer function runs when a control is connected, the
    // inner one at each event. The cast to a reference throws std::bad_cast if the control is not
    // a C, so a mismatch shows at connection and not at the first click. The window and control
    // are held by reference: the closure sits in the control it refers to, but the window has to
    // outlive any event that may still arrive.
    return {Event::MouseDown, [h](Pages& p, fw::Control& c) {
                C& me = dynamic_cast<C&>(c);
                // The handler's bool goes back to the control as the answer to the press.
                // Assigning the slot replaces whatever handler was there, so connecting twice does
                // not make the handler run twice.
                c.onMouseDown = [&p, &me, h](int x, int y) { return (p.*h)(me, x, y); };
            }};
}

template <class C> Binding mouseUp(void (Pages::*h)(C&, int, int)) {
    return {Event::MouseUp, [h](Pages& p, fw::Control& c) {
                C& me = dynamic_cast<C&>(c);
                // Passes the control along as the first argument, so one handler can serve every
                // member of a control array and still know which one was released.
                c.onMouseUp = [&p, &me, h](int x, int y) { (p.*h)(me, x, y); };
            }};
}

template <class C> Binding mouseMove(void (Pages::*h)(C&, int, int)) {
    return {Event::MouseMove, [h](Pages& p, fw::Control& c) {
                C& me = dynamic_cast<C&>(c);
                c.onMouseMove = [&p, &me, h](int x, int y) { (p.*h)(me, x, y); };
            }};
}

template <class C> Binding mouseEnter(void (Pages::*h)(C&)) {
    return {Event::MouseEnter, [h](Pages& p, fw::Control& c) {
                C& me = dynamic_cast<C&>(c);
                c.onMouseEnter = [&p, &me, h] { (p.*h)(me); };
            }};
}

template <class C> Binding mouseExit(void (Pages::*h)(C&)) {
    return {Event::MouseExit, [h](Pages& p, fw::Control& c) {
                C& me = dynamic_cast<C&>(c);
                c.onMouseExit = [&p, &me, h] { (p.*h)(me); };
            }};
}

template <class C> Binding mouseWheel(bool (Pages::*h)(C&, int, int, int, int)) {
    return {Event::MouseWheel, [h](Pages& p, fw::Control& c) {
                C& me = dynamic_cast<C&>(c);
                // Four plain ints are passed in a row, position first and then the wheel
                // distances. Swapping two of them would still compile.
                c.onMouseWheel = [&p, &me, h](int x, int y, int dx, int dy) {
                    return (p.*h)(me, x, y, dx, dy);
                };
            }};
}

template <class C> Binding keyDown(bool (Pages::*h)(C&, const std::string&)) {
    return {Event::KeyDown, [h](Pages& p, fw::Control& c) {
                C& me = dynamic_cast<C&>(c);
                // As with a mouse press, the handler's answer is returned to the control that
                // received the key.
                c.onKeyDown = [&p, &me, h](const std::string& key) { return (p.*h)(me, key); };
            }};
}

template <class C> Binding gotFocus(void (Pages::*h)(C&)) {
    return {Event::GotFocus, [h](Pages& p, fw::Control& c) {
                C& me = dynamic_cast<C&>(c);
                c.onGotFocus = [&p, &me, h] { (p.*h)(me); };
            }};
}

template <class C> Binding lostFocus(void (Pages::*h)(C&)) {
    return {Event::LostFocus, [h](Pages& p, fw::Control& c) {
                C& me = dynamic_cast<C&>(c);
                c.onLostFocus = [&p, &me, h] { (p.*h)(me); };
            }};
}

template <class C> Binding action(void (Pages::*h)(C&)) {
    return {Event::Action, [h](Pages& p, fw::Control& c) {
                C& me = dynamic_cast<C&>(c);
                // Serves push buttons and timers alike, because the slot belongs to the base
                // control class.
                c.onAction = [&p, &me, h] { (p.*h)(me); };
            }};
}

template <class C> Binding valueChanged(void (Pages::*h)(C&)) {
    return {Event::ValueChanged, [h](Pages& p, fw::Control& c) {
                C& me = dynamic_cast<C&>(c);
                // The slot is reached through me and not c, so this maker compiles only for a
                // class that has onValueChanged; VScroll and slMovie use it.
                me.onValueChanged = [&p, &me, h] { (p.*h)(me); };
            }};
}

// Not a template, since its handlers take a list box. Row and column come before the position, all
// of them ints, so their order has to be kept by hand.
Binding cellClick(bool (Pages::*h)(fw::ListBox&, int, int, int, int)) {
    return {Event::CellClick, [h](Pages& p, fw::Control& c) {
                auto& me = dynamic_cast<fw::ListBox&>(c);
                me.onCellClick = [&p, &me, h](int row, int column, int x, int y) {
                    return (p.*h)(me, row, column, x, y);
                };
            }};
}

// The socket reports the end of each request through one of three events.
Binding socketError(void (Pages::*h)(fw::HTTPSocket&, std::int32_t)) {
    return {Event::Error, [h](Pages& p, fw::Control& c) {
                auto& me = dynamic_cast<fw::HTTPSocket&>(c);
                // The socket's slots hand over plain int codes, which are converted here to the
                // std::int32_t that the handlers take.
                me.Error = [&p, &me, h](int code) { (p.*h)(me, code); };
            }};
}

// The handler type is the same as the one pageReceived() takes, so giving either maker the other's
// handler would compile. The difference lies in the last string: a file here, the received content
// there.
Binding downloadComplete(void (Pages::*h)(fw::HTTPSocket&, const std::string&, std::int32_t,
                                          const fw::HTTPHeaders&, const std::string&)) {
    return {Event::DownloadComplete, [h](Pages& p, fw::Control& c) {
                auto& me = dynamic_cast<fw::HTTPSocket&>(c);
                me.DownloadComplete = [&p, &me, h](const std::string& url, int status,
                                                   const fw::HTTPHeaders& headers,
                                                   const std::string& file) {
                    (p.*h)(me, url, status, headers, file);
                };
            }};
}

Binding pageReceived(void (Pages::*h)(fw::HTTPSocket&, const std::string&, std::int32_t,
                                      const fw::HTTPHeaders&, const std::string&)) {
    return {Event::PageReceived, [h](Pages& p, fw::Control& c) {
                auto& me = dynamic_cast<fw::HTTPSocket&>(c);
                // The content is passed on by reference, so a handler that needs it after
                // returning must take its own copy.
                me.PageReceived = [&p, &me, h](const std::string& url, int status,
                                               const fw::HTTPHeaders& headers,
                                               const std::string& content) {
                    (p.*h)(me, url, status, headers, content);
                };
            }};
}

// The answer fields of one question share one pattern of handlers.
void addAnswerFields(std::map<std::string, Binding>& m, const std::string& array,
                     void (Pages::*exit)(EditFieldTag&), void (Pages::*got)(EditFieldTag&),
                     void (Pages::*enter)(EditFieldTag&),
                     bool (Pages::*key)(EditFieldTag&, const std::string&),
                     void (Pages::*lost)(EditFieldTag&)) {
    // The key is the array name plus the event, so "txtAnswerB" gives "txtAnswerB_KeyDown". One
    // entry serves the whole array, with no index in the key. The exit, got, enter and lost
    // parameters share one type, so the compiler does not notice two of them exchanged; the order
    // in each call has to match the signature.
    m.emplace(array + "_MouseExit", mouseExit(exit));
    m.emplace(array + "_GotFocus", gotFocus(got));
    m.emplace(array + "_MouseEnter", mouseEnter(enter));
    m.emplace(array + "_KeyDown", keyDown(key));
    m.emplace(array + "_LostFocus", lostFocus(lost));
}

// The check and save buttons and the hot spots: labels that claim their presses.
void addClickArea(std::map<std::string, Binding>& m, const std::string& name,
                  void (Pages::*enter)(StaticTextTag&), void (Pages::*exit)(StaticTextTag&),
                  bool (Pages::*down)(StaticTextTag&, int, int),
                  void (Pages::*up)(StaticTextTag&, int, int),
                  bool (Pages::*wheel)(StaticTextTag&, int, int, int, int)) {
    // emplace() keeps an entry that already exists and ignores the new one, so a name added twice
    // silently stays with its first handler. The enter and exit handlers share a type and can be
    // exchanged unnoticed.
    m.emplace(name + "_MouseEnter", mouseEnter(enter));
    m.emplace(name + "_MouseExit", mouseExit(exit));
    m.emplace(name + "_MouseDown", mouseDown(down));
    m.emplace(name + "_MouseUp", mouseUp(up));
    m.emplace(name + "_MouseWheel", mouseWheel(wheel));
}

// The tool bar's picture buttons share one pattern of handlers.
void addToolButton(std::map<std::string, Binding>& m, const std::string& name,
                   void (Pages::*enter)(fw::Canvas&), void (Pages::*exit)(fw::Canvas&),
                   bool (Pages::*down)(fw::Canvas&, int, int)) {
    // No release handler is added here. A tool button that acts on release, as btnProcess does,
    // needs its own MouseUp entry in buildBindings().
    m.emplace(name + "_MouseEnter", mouseEnter(enter));
    m.emplace(name + "_MouseExit", mouseExit(exit));
    m.emplace(name + "_MouseDown", mouseDown(down));
}

// Every handler that is to be found by name needs an entry here; a Pages method without one
// compiles but findBinding() returns null for it. Keys are compared exactly, upper and lower case
// included, while the registry of controls ignores case.
std::map<std::string, Binding> buildBindings() {
    std::map<std::string, Binding> m;
    // The page panel, its scroll bar and the key-term lists.
    m.emplace("ppMenu_MouseWheel", mouseWheel(&Pages::ppMenu_MouseWheel));
    m.emplace("VScroll_ValueChanged", valueChanged(&Pages::VScroll_ValueChanged));
    m.emplace("VScroll_GotFocus", gotFocus(&Pages::VScroll_GotFocus));
    m.emplace("VScroll_MouseWheel", mouseWheel(&Pages::VScroll_MouseWheel));
    // One entry for the whole array of key-term lists; the handler learns which list was clicked
    // from its first argument.
    m.emplace("lstKeyTermsA_CellClick", cellClick(&Pages::lstKeyTermsA_CellClick));
    m.emplace("lstKeyTermsA_MouseEnter", mouseEnter(&Pages::lstKeyTermsA_MouseEnter));
    m.emplace("lstKeyTermsA_MouseExit", mouseExit(&Pages::lstKeyTermsA_MouseExit));
    m.emplace("lstKeyTermsA_MouseDown", mouseDown(&Pages::lstKeyTermsA_MouseDown));
    m.emplace("lstKeyTermsA_MouseWheel", mouseWheel(&Pages::lstKeyTermsA_MouseWheel));
    m.emplace("slMovie_ValueChanged", valueChanged(&Pages::slMovie_ValueChanged));
    m.emplace("slMovie_MouseDown", mouseDown(&Pages::slMovie_MouseDown));

    // Overlays on the page: hot spots, answer fields, check and save buttons.
    addClickArea(m, "HotSpot", &Pages::HotSpot_MouseEnter, &Pages::HotSpot_MouseExit,
                 &Pages::HotSpot_MouseDown, &Pages::HotSpot_MouseUp, &Pages::HotSpot_MouseWheel);
    // The names are whole keys and not prefixes, so "cmdCheck_MouseUp" and "cmdCheckB_MouseUp"
    // stay separate entries.
    addClickArea(m, "cmdCheck", &Pages::cmdCheck_MouseEnter, &Pages::cmdCheck_MouseExit,
                 &Pages::cmdCheck_MouseDown, &Pages::cmdCheck_MouseUp, &Pages::cmdCheck_MouseWheel);
    addClickArea(m, "cmdCheckB", &Pages::cmdCheckB_MouseEnter, &Pages::cmdCheckB_MouseExit,
                 &Pages::cmdCheckB_MouseDown, &Pages::cmdCheckB_MouseUp,
                 &Pages::cmdCheckB_MouseWheel);
    addClickArea(m, "cmdCheckC", &Pages::cmdCheckC_MouseEnter, &Pages::cmdCheckC_MouseExit,
                 &Pages::cmdCheckC_MouseDown, &Pages::cmdCheckC_MouseUp,
                 &Pages::cmdCheckC_MouseWheel);
    addClickArea(m, "cmdSave", &Pages::cmdSave_MouseEnter, &Pages::cmdSave_MouseExit,
                 &Pages::cmdSave_MouseDown, &Pages::cmdSave_MouseUp, &Pages::cmdSave_MouseWheel);
    // Handlers follow the order of the helper's parameters: exit, got focus, enter, key, lost
    // focus. The three answer arrays have separate handler sets under the same pattern.
    addAnswerFields(m, "txtAnswer", &Pages::txtAnswer_MouseExit, &Pages::txtAnswer_GotFocus,
                    &Pages::txtAnswer_MouseEnter, &Pages::txtAnswer_KeyDown,
                    &Pages::txtAnswer_LostFocus);
    addAnswerFields(m, "txtAnswerB", &Pages::txtAnswerB_MouseExit, &Pages::txtAnswerB_GotFocus,
                    &Pages::txtAnswerB_MouseEnter, &Pages::txtAnswerB_KeyDown,
                    &Pages::txtAnswerB_LostFocus);
    addAnswerFields(m, "txtAnswerC", &Pages::txtAnswerC_MouseExit, &Pages::txtAnswerC_GotFocus,
                    &Pages::txtAnswerC_MouseEnter, &Pages::txtAnswerC_KeyDown,
                    &Pages::txtAnswerC_LostFocus);

    // Canvases.
    m.emplace("cnFlashWin_MouseDown", mouseDown(&Pages::cnFlashWin_MouseDown));
    m.emplace("Page_MouseDown", mouseDown(&Pages::Page_MouseDown));
    // The page is the one control here whose mouse movement is followed.
    m.emplace("Page_MouseMove", mouseMove(&Pages::Page_MouseMove));
    m.emplace("Page_MouseEnter", mouseEnter(&Pages::Page_MouseEnter));
    m.emplace("Page_MouseWheel", mouseWheel(&Pages::Page_MouseWheel));
    m.emplace("cnFlash_MouseDown", mouseDown(&Pages::cnFlash_MouseDown));
    m.emplace("buttonbar_MouseEnter", mouseEnter(&Pages::buttonbar_MouseEnter));
    m.emplace("buttonbar_MouseDown", mouseDown(&Pages::buttonbar_MouseDown));
    m.emplace("buttonbar_MouseWheel", mouseWheel(&Pages::buttonbar_MouseWheel));
    addToolButton(m, "btnGlossary", &Pages::btnGlossary_MouseEnter, &Pages::btnGlossary_MouseExit,
                  &Pages::btnGlossary_MouseDown);
    addToolButton(m, "btnAnnotations", &Pages::btnAnnotations_MouseEnter,
                  &Pages::btnAnnotations_MouseExit, &Pages::btnAnnotations_MouseDown);
    // Added by hand because this label has press and release handlers but no enter or exit
    // handlers, which addToolButton() would require.
    m.emplace("btnGoToPageText_MouseDown", mouseDown(&Pages::btnGoToPageText_MouseDown));
    m.emplace("btnGoToPageText_MouseUp", mouseUp(&Pages::btnGoToPageText_MouseUp));
    addToolButton(m, "btnGoToPage", &Pages::btnGoToPage_MouseEnter, &Pages::btnGoToPage_MouseExit,
                  &Pages::btnGoToPage_MouseDown);
    addToolButton(m, "btnPrev", &Pages::btnPrev_MouseEnter, &Pages::btnPrev_MouseExit,
                  &Pages::btnPrev_MouseDown);
    addToolButton(m, "btnNext", &Pages::btnNext_MouseEnter, &Pages::btnNext_MouseExit,
                  &Pages::btnNext_MouseDown);
    addToolButton(m, "btnGoBack", &Pages::btnGoBack_MouseEnter, &Pages::btnGoBack_MouseExit,
                  &Pages::btnGoBack_MouseDown);
    addToolButton(m, "btnSpeak", &Pages::btnSpeak_MouseEnter, &Pages::btnSpeak_MouseExit,
                  &Pages::btnSpeak_MouseDown);
    addToolButton(m, "btnQuiz", &Pages::btnQuiz_MouseEnter, &Pages::btnQuiz_MouseExit,
                  &Pages::btnQuiz_MouseDown);
    addToolButton(m, "btnTest", &Pages::btnTest_MouseEnter, &Pages::btnTest_MouseExit,
                  &Pages::btnTest_MouseDown);
    addToolButton(m, "btnMidterm", &Pages::btnMidterm_MouseEnter, &Pages::btnMidterm_MouseExit,
                  &Pages::btnMidterm_MouseDown);
    addToolButton(m, "btnFinal", &Pages::btnFinal_MouseEnter, &Pages::btnFinal_MouseExit,
                  &Pages::btnFinal_MouseDown);
    addToolButton(m, "btnChirp", &Pages::btnChirp_MouseEnter, &Pages::btnChirp_MouseExit,
                  &Pages::btnChirp_MouseDown);
    addToolButton(m, "btnProcess", &Pages::btnProcess_MouseEnter, &Pages::btnProcess_MouseExit,
                  &Pages::btnProcess_MouseDown);
    // Completes the tool button above: the authoring switch happens on release, through
    // SwitchbtnProcess(), and not on the press.
    m.emplace("btnProcess_MouseUp", mouseUp(&Pages::btnProcess_MouseUp));
    m.emplace("cnVideoControls_MouseDown", mouseDown(&Pages::cnVideoControls_MouseDown));
    m.emplace("cnStart_MouseDown", mouseDown(&Pages::cnStart_MouseDown));
    m.emplace("cnPause_MouseDown", mouseDown(&Pages::cnPause_MouseDown));

    // Push buttons and text fields of the tool bar.
    m.emplace("Menu_Action", action(&Pages::Menu_Action));
    // Menu and Open need just an action, since a push button reports a finished click by itself.
    m.emplace("Open_Action", action(&Pages::Open_Action));
    m.emplace("efPage_MouseExit", mouseExit(&Pages::efPage_MouseExit));
    m.emplace("efPage_MouseEnter", mouseEnter(&Pages::efPage_MouseEnter));
    m.emplace("efPage_MouseDown", mouseDown(&Pages::efPage_MouseDown));
    // The page field is driven by keys and the mouse; it has no action entry, so a typed page
    // number has to be picked up in the key handler.
    m.emplace("efPage_KeyDown", keyDown(&Pages::efPage_KeyDown));
    m.emplace("tfSearch_KeyDown", keyDown(&Pages::tfSearch_KeyDown));
    m.emplace("tfSearch_MouseDown", mouseDown(&Pages::tfSearch_MouseDown));

    // The window socket.
    m.emplace("HTTPSocket1_Error", socketError(&Pages::HTTPSocket1_Error));
    // Each of the three socket entries covers a different end of a request: an error, a finished
    // file, or content received in memory. Without one of them, that outcome would reach no
    // handler.
    m.emplace("HTTPSocket1_DownloadComplete",
              downloadComplete(&Pages::HTTPSocket1_DownloadComplete));
    m.emplace("HTTPSocket1_PageReceived", pageReceived(&Pages::HTTPSocket1_PageReceived));

    // Timers.
    m.emplace("PollTimer_Action", action(&Pages::PollTimer_Action));
    m.emplace("ClipTimer_Action", action(&Pages::ClipTimer_Action));
    m.emplace("CheckExitTimer_Action", action(&Pages::CheckExitTimer_Action));
    m.emplace("QueryTimer_Action", action(&Pages::QueryTimer_Action));
    m.emplace("tmrDrawHot_Action", action(&Pages::tmrDrawHot_Action));
    m.emplace("tmrVideoUpdate_Action", action(&Pages::tmrVideoUpdate_Action));
    m.emplace("tmrMacRefresh_Action", action(&Pages::tmrMacRefresh_Action));
    m.emplace("tmrRefreshPages_Action", action(&Pages::tmrRefreshPages_Action));
    return m;
}

const std::map<std::string, Binding>& bindings() {
    // A local static is built once, on the first call, even if several threads arrive together.
    // Since the table is never changed afterwards, pointers to its entries stay valid until the
    // program's statics are destroyed.
    static const std::map<std::string, Binding> table = buildBindings();
    return table;
}

} // namespace

// Returns null for an unknown name, so the caller has to test before connecting. The pointer
// refers into the shared table and must not be deleted. The binding is tied to no window or
// control yet, so the same one can be used for many.
const Binding* findBinding(const std::string& handlerName) {
    const auto it = bindings().find(handlerName);
    return it == bindings().end() ? nullptr : &it->second;
}

// Copies the names in the map's order, which sorts capitals before small letters:
// "VScroll_GotFocus" comes before "btnChirp_MouseDown". The caller may change the list freely
// without touching the table.
std::vector<std::string> boundHandlerNames() {
    std::vector<std::string> names;
    for (const auto& [name, binding] : bindings()) {
        names.push_back(name);
    }
    return names;
}

} // namespace bookwindow
