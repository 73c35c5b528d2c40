#include "tools/MyHTML.h"

#include "app/ModGlobal.h"
#include "tools/Dialogs.h"

#include "framework/ui/Implicit.h"
#include "framework/web/HtmlViewer.h"

#include <functional>

namespace tools {

namespace {

constexpr int kWidth = 549;
constexpr int kHeight = 370;

constexpr int kFormWidth = 750;

// The base of a generated page: a file (never written) in `folder`; "" (no base, so no local
// file at all) without a folder, never the root of the disk.
std::string baseIn(const std::string& folder) {
    return folder.empty() ? std::string() : folder + "/index.htm";
}

void setPlace(MyHTML& window, const fw::Rect& place) {
    window.setBounds(place.left, place.top, place.width, place.height);
}

} // namespace

MyHTML::MyHTML() : fw::Window("MyHTML", fw::Frame::Floating) {}

void MyHTML::Layout() {
    setTitle("TesselCD");
    setBounds(0, 0, kWidth, kHeight);
    setMinSize(64, 64);
    setMaxSize(32000, 32000);
    setResizable(true);
    setCloseBox(true);
    setMinimizeBox(true);
    // The program's one menu bar stays in the book window.
    setHasMenuBar(false);
    setPlacement(fw::Placement::ParentWindow);
}

void MyHTML::CreateControls() {
    auto* view = add<fw::HTMLViewer>("myHTMLView");
    view->setBounds(0, 0, kWidth, kHeight);
    view->setLocks(true, true, true, true);
    view->setTabIndex(0);
}

void MyHTML::OpenEvent() {
    if (ModGlobal::UseTPFConfig)
        setTitle("TesselReader");
}

fw::HTMLViewer& MyHTML::myHTMLView() const {
    return control<fw::HTMLViewer>("myHTMLView");
}

fw::Rect formPlace(const fw::Rect& book, int height) {
    const fw::Point at = dialogOrigin(book, kFormWidth, height, true);
    return {at.x, at.y, kFormWidth, height};
}

void showPageInMyHTML(const std::string& html, const std::string& baseFolder) {
    MyHTML& window = fw::Implicit<MyHTML>::get();
    fw::HTMLViewer& view = window.myHTMLView();
    view.setPostHosts({});
    view.LoadPage(html, baseIn(baseFolder));
    window.ShowModal();
}

namespace {

// Places the window for a form, lets its viewer post only to `postHosts`, loads the form with
// `load` and waits until the student closes the window.
void showForm(const BookWindowView* book, const std::vector<std::string>& postHosts,
              const std::function<void(fw::HTMLViewer&)>& load) {
    MyHTML& window = fw::Implicit<MyHTML>::get();
    if (const auto frame = bookWindowFrame(book))
        setPlace(window, formPlace(*frame, window.Height()));
    fw::HTMLViewer& view = window.myHTMLView();
    view.setPostHosts(postHosts);
    load(view);
    window.ShowModal();
}

} // namespace

void showFormInMyHTML(const BookWindowView* book, const std::string& html,
                      const std::vector<std::string>& postHosts) {
    showForm(book, postHosts, [&html](fw::HTMLViewer& view) { view.LoadPage(html, ""); });
}

void showFormInMyHTML(const BookWindowView* book, const std::string& pageBytes,
                      const std::string& charset, const std::string& baseAddress,
                      const std::vector<std::string>& postHosts) {
    showForm(book, postHosts,
             [&](fw::HTMLViewer& view) { view.LoadPageBytes(pageBytes, charset, baseAddress); });
}

} // namespace tools
