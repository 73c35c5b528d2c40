#include "bookwindow/Pages.h"

#include "bookwindow/PagesControls.h"
#include "framework/Implicit.h"

namespace {

// Set when the book window has closed: from then on no book window is built again.
bool bookWindowClosed = false;

} // namespace

Pages::Pages() : fw::Window("Pages", fw::Frame::Document) {}

Pages::~Pages() = default;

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
    Event_Close();
    bookWindowClosed = true;
}

void Pages::Layout() {
    const bookwindow::WindowDesign& d = bookwindow::pagesWindowDesign();
    setHasMenuBar(true); // the application's one menu bar, attached before everything else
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
    AddMenuHandlers();
}

// ---- Menus ---------------------------------------------------------------------------------

namespace {

fw::MenuItem* menuItem(const char* name, int index = -1) {
    return fw::menuBar().find(name, index);
}

} // namespace

fw::MenuItem* Pages::mnuHelpMenu() const {
    return menuItem("mnuHelpMenu");
}
fw::MenuItem* Pages::mnuHelp(int index) const {
    return menuItem("mnuHelp", index);
}
fw::MenuItem* Pages::mnuWebLinksMenu() const {
    return menuItem("mnuWebLinksMenu");
}
fw::MenuItem* Pages::mnuWeb(int index) const {
    return menuItem("mnuWeb", index);
}
fw::MenuItem* Pages::mnuContentsMenu() const {
    return menuItem("mnuContentsMenu");
}
fw::MenuItem* Pages::mnuChap(int index) const {
    return menuItem("mnuChap", index);
}
fw::MenuItem* Pages::mnuChapFM() const {
    return menuItem("mnuChapFM");
}
fw::MenuItem* Pages::mnuFileMenu() const {
    return menuItem("mnuFileMenu");
}
fw::MenuItem* Pages::mnuFileQuit() const {
    return menuItem("mnuFileQuit");
}
fw::MenuItem* Pages::mnuFile(int index) const {
    return menuItem("mnuFile", index);
}

void Pages::AddMenuHandlers() {
    // The bindings outlive nothing: once this window has gone they answer "not handled".
    const std::weak_ptr<fw::Window> self = fw::Window::handle(this);
    const auto bind = [&self](const char* name, auto handler) {
        fw::bindMenuHandler(name, [self, handler](fw::MenuItem& item) {
            auto window = self.lock();
            if (!window || window->isClosed()) {
                return false;
            }
            return handler(static_cast<Pages&>(*window), item.Index());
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
