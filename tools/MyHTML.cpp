#include "tools/MyHTML.h"

#include "app/ModGlobal.h"

#include "framework/Implicit.h"
#include "framework/web/HtmlViewer.h"

namespace tools {

namespace {

constexpr int kWidth = 549;
constexpr int kHeight = 370;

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

void showPageInMyHTML(const std::string& html, const std::string& baseFolder) {
    MyHTML& window = fw::Implicit<MyHTML>::get();
    window.myHTMLView().LoadPage(html, baseFolder + "/index.htm");
    window.ShowModal();
}

} // namespace tools
