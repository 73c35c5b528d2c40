#pragma once

// What the reference windows see of the book window: its place on the screen, the glossary list,
// the page numbering, its keyboard polling and the search field. The book window implements it
// and hands itself to each window it opens (a lower folder's opener passes on the one its host
// hands out); a window opened without one (null) stays where its layout puts it and sees an empty
// glossary.

#include "book/PageNumbering.h"
#include "framework/graphics/Geometry.h"

#include <string>
#include <vector>

namespace tools {

// One row of the glossary list (Pages.lbDefs): the term, its definition, and its page
// references (printed body page numbers separated by ",", possibly with blanks; may be empty).
struct GlossaryEntry {
    std::string term;
    std::string definition;
    std::string pageRefs;
};

class BookWindowView {
public:
    virtual ~BookWindowView() = default;

    // The book window's content area on the screen (Left, Top, Width, Height).
    virtual fw::Rect frame() const = 0;
    // Every row of the glossary list, in file order.
    virtual std::vector<GlossaryEntry> glossary() const = 0;
    virtual book::PageNumbering pageNumbering() const = 0;
    // Switches the book window's keyboard polling (Pages.PollTimer) on or off; keys pressed and
    // released while it is off are not seen (Keys::KeyTarget's poll switch).
    virtual void setPollTimerEnabled(bool enabled) = 0;
    // Gives the book window the keyboard focus (a modal window handing the keys back).
    virtual void takeFocus() {}
    // The text of the book window's search field, exactly as it stands.
    virtual std::string searchFieldText() const = 0;
};

} // namespace tools
