/*
 * Passes the book window to a link editor and sets the editor's own window up. showModalFor stores
 * the page in a file-level pointer just while it fetches the editor, so a constructor run by that
 * fetch finds it; attachPage then sets it again, which also covers an instance built earlier.
 */
#include "authoring/LinkEditorPage.h"

#include "authoring/LinkTypes.h"

namespace authoring {

namespace {

AuthoringHost* pageBeingOpened = nullptr;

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

void detail::setPageBeingOpened(AuthoringHost* page) {
    pageBeingOpened = page;
}

LinkEditorPage::LinkEditorPage() {
    if (pageBeingOpened)
        attachPage(*pageBeingOpened);
}

void LinkEditorPage::attachPage(AuthoringHost& page) {
    page_ = &page;
    // The raw pointer cannot tell when its window dies, so page() asks this weak handle first.
    pageWindow_ = fw::Window::handle(&page.window());
}

AuthoringHost* LinkEditorPage::page() const {
    return pageWindow_.expired() ? nullptr : page_;
}

std::vector<std::string> LinkEditorPage::pageGlossaryTerms() const {
    const AuthoringHost* p = page();
    return p ? glossaryTerms(p->glossary()) : std::vector<std::string>{};
}

} // namespace authoring
