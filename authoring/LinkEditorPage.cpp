#include "authoring/LinkEditorPage.h"

namespace authoring {

namespace {

AuthoringPage* pageBeingOpened = nullptr;

} // namespace

void layOutLinkEditor(fw::Window& editor, const std::string& title, int width, int height) {
    editor.setTitle(title);
    editor.setBounds(0, 0, width, height);
    editor.setMinSize(64, 64);
    editor.setMaxSize(32000, 32000);
    editor.setResizable(false);
    editor.setCloseBox(false);
    editor.setMinimizeBox(false);
    editor.setBackColor(fw::Color::rgb(255, 255, 255));
    // Shown only modally, by its opener.
    editor.setVisible(false);
}

void detail::setPageBeingOpened(AuthoringPage* page) {
    pageBeingOpened = page;
}

LinkEditorPage::LinkEditorPage() {
    if (pageBeingOpened)
        attachPage(*pageBeingOpened);
}

void LinkEditorPage::attachPage(AuthoringPage& page) {
    page_ = &page;
    pageWindow_ = fw::Window::handle(&page.window());
}

AuthoringPage* LinkEditorPage::page() const {
    return pageWindow_.expired() ? nullptr : page_;
}

} // namespace authoring
