#include "bookwindow/Pages.h"

#include "app/ModGlobal.h"
#include "app/MyMenu.h"
#include "app/TaggedControls.h"
#include "book/PageCache.h"
#include "book/PageSource.h"
#include "bookwindow/PagesControls.h"
#include "framework/controls/Canvas.h"
#include "framework/controls/ListBox.h"
#include "framework/controls/ScrollBar.h"
#include "framework/controls/TextField.h"
#include "framework/services/Services.h"
#include "framework/ui/Implicit.h"
#include "framework/ui/Timer.h"

namespace {

// Set when the book window has closed: from then on no book window is built again.
bool bookWindowClosed = false;

} // namespace

Pages::Pages() : fw::Window("Pages", fw::Frame::Document) {
    registerState();
}

Pages::~Pages() {
    tracking::forgetBookWindow(*this);
}

Pages* Pages::instance() {
    if (Pages* open = ifOpen()) {
        return open;
    }
    if (bookWindowClosed) {
        return nullptr;
    }
    return &fw::Implicit<Pages>::get();
}

Pages* Pages::ifOpen() {
    return fw::Implicit<Pages>::ifOpen();
}

void Pages::forgetClosedWindowForTests() {
    bookWindowClosed = false;
}

void Pages::CloseEvent() {
    StopWebDownload = true; // a fetch that waits ends with the window
    Event_Close();
    pageCache_.reset(); // a page still being read ahead is waited for, the queued ones dropped
    bookWindowClosed = true;
}

void Pages::Layout() {
    const bookwindow::WindowDesign& d = bookwindow::pagesWindowDesign();
    MyMenu::instance(); // the application's one menu bar, attached before everything else
    setHasMenuBar(true);
    setWidth(d.width);
    setHeight(d.height);
    setMinSize(d.minWidth, d.minHeight);
    setMaxSize(d.maxWidth, d.maxHeight);
    setPlacement(fw::Placement::Default);
    setCloseBox(d.closeButton);
    setMinimizeBox(d.minimizeButton);
    setResizable(d.resizeable);
    setBackColor(fw::Color::fromHex(d.backColor));
    setTitle(d.title);
    setVisible(d.visible);
}

void Pages::CreateControls() {
    for (const bookwindow::ControlDesign& design : bookwindow::pagesLayout()) {
        createControl(design);
    }
    overlays_ = gatherOverlays();
    drawing_ = gatherDrawingControls();
    mediaControls_ = gatherMediaControls();
    AddMenuHandlers();
}

// ---- Menus ---------------------------------------------------------------------------------

void Pages::AddMenuHandlers() {
    // The bindings outlive nothing: once this window has gone they answer "not handled".
    const std::weak_ptr<fw::Window> self = fw::Window::handle(this);
    const auto bind = [&self](const char* name, auto handler) {
        fw::bindMenuHandler(name, [self, handler](fw::MenuItem& item) {
            auto window = self.lock();
            if (!window || window->isClosed()) {
                return false;
            }
            auto& pages = static_cast<Pages&>(*window);
            pages.chosenMenuItem = &item;
            const bool handled = handler(pages, item.Index());
            pages.chosenMenuItem = nullptr;
            return handled;
        });
    };
    bind("OptionsSelectorCreateTrackingFile",
         [](Pages& p, int) { return p._OptionsSelectorCreateTrackingFile_Action(); });
    bind("mnuChapFM", [](Pages& p, int) { return p._mnuChapFM_Action(); });
    bind("mnuFileQuit", [](Pages& p, int) { return p._mnuFileQuit_Action(); });
    bind("mnuChap", [](Pages& p, int index) { return p._mnuChap_Action(index); });
    bind("mnuHelp", [](Pages& p, int index) { return p._mnuHelp_Action(index); });
    bind("mnuFile", [](Pages& p, int index) { return p._mnuFile_Action(index); });
    bind("mnuWeb", [](Pages& p, int index) { return p._mnuWeb_Action(index); });
}

// ---- Keyboard polling ---------------------------------------------------------------------------

void Pages::PollTimer_Action(fw::Timer&) {
    if (!ModGlobal::NoKeyFlag) {
        Keys::SendKeyEvents(*this);
    }
}

bool Pages::keysPolled() const {
    const fw::Timer* timer = PollTimer();
    return timer && timer->Enabled() && !ModGlobal::NoKeyFlag;
}

// The key state is told when polling stops or starts, so that keys tapped meanwhile (in the quiz,
// the glossary, the authoring windows) do not act on the book later; a change that leaves the
// polling as it was keeps the taps not yet read.
void Pages::changeKeyPolling(const std::function<void()>& change) {
    const bool before = keysPolled();
    change();
    if (keysPolled() != before)
        fw::services().keyState().setPolling(!before);
}

// Every switch of the polling comes here.
void Pages::setPollTimerEnabled(bool enabled) {
    if (fw::Timer* timer = PollTimer())
        changeKeyPolling([&] { timer->setEnabled(enabled); });
}

void Pages::setKeysResting(bool resting) {
    changeKeyPolling([&] { ModGlobal::NoKeyFlag = resting; });
}

void Pages::takeFocus() {
    SetFocus();
}

Keys::KeyTarget::ScrollState Pages::scrollState() const {
    ScrollState state;
    if (const fw::ScrollBar* scroll = VScroll()) {
        state.Value = scroll->Value();
        state.Minimum = scroll->Minimum();
        state.Maximum = scroll->Maximum();
        state.PageStep = scroll->PageStep();
    }
    return state;
}

void Pages::setScrollValue(int value) {
    if (fw::ScrollBar* scroll = VScroll()) {
        scroll->setValue(value);
    }
}

EditFieldTag* Pages::answerField(book::AnswerGroup group, int index) const {
    return overlays_.answerField(group, index);
}

void Pages::focusNextAnswerField() {
    if (EditFieldTag* field = overlays_.nextAnswerField(ModGlobal::CurFocusControl))
        field->SetFocus();
}

// ---- What the reference windows see -----------------------------------------------------------

tools::BookWindowView* Pages::bookWindowView() {
    if (isClosed())
        return nullptr;
    return this;
}

fw::Rect Pages::frame() const {
    return bounds();
}

std::vector<tools::GlossaryEntry> Pages::glossary() const {
    std::vector<tools::GlossaryEntry> entries;
    if (const fw::ListBox* defs = lbDefs()) {
        entries.reserve(static_cast<size_t>(defs->ListCount()));
        for (int row = 0; row < defs->ListCount(); ++row)
            entries.push_back({defs->Cell(row, 0), defs->Cell(row, 1), defs->Cell(row, 2)});
    }
    return entries;
}

book::PageNumbering Pages::pageNumbering() const {
    return book::ReadingState::pageNumbering();
}

std::string Pages::searchFieldText() const {
    const fw::TextField* field = tfSearch();
    return field ? field->Text() : std::string();
}
