#pragma once

// The book window a link editor works for, and the modal opening that gives it to the editor
// before the editor's own opening runs.

#include "authoring/AuthoringHost.h"

#include "framework/ui/Control.h"
#include "framework/ui/Implicit.h"
#include "framework/ui/Window.h"

#include <memory>
#include <string>
#include <vector>

namespace authoring {

class LinkEditorPage {
public:
    // The book window the editor works for while it is shown.
    void attachPage(AuthoringHost& page);

protected:
    // Takes the book window the editor is being opened for, if any.
    LinkEditorPage();
    // The book window, while it lives.
    AuthoringHost* page() const;
    // The terms of the book window's glossary that a link can hold (none without a book window).
    std::vector<std::string> pageGlossaryTerms() const;

private:
    AuthoringHost* page_ = nullptr;
    std::weak_ptr<fw::Window> pageWindow_;
};

// A link editor's window settings: a fixed size, white, no close or minimise box, hidden until
// shown modally.
void layOutLinkEditor(fw::Window& editor, const std::string& title, int width, int height);

// Places a control of a link editor: on its panel (null: the window), at its place and tab index.
template <class T>
T* placedOnEditor(T* control, fw::Control* panel, fw::Rect where, int tab, bool visible = true) {
    if (panel)
        control->setParent(panel);
    control->setBounds(where.left, where.top, where.width, where.height);
    control->setTabIndex(tab);
    control->setVisible(visible);
    return control;
}

namespace detail {
void setPageBeingOpened(AuthoringHost* page);
} // namespace detail

// Shows the editor's single instance modally for the book window; returns once it has closed.
template <class Editor> void showModalFor(AuthoringHost& page) {
    detail::setPageBeingOpened(&page);
    Editor& editor = fw::Implicit<Editor>::get();
    detail::setPageBeingOpened(nullptr);
    editor.attachPage(page);
    editor.ShowModal();
}

} // namespace authoring
