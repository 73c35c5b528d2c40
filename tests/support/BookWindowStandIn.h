#pragma once

// The book window as the reference windows and dialogs see it (tools::BookWindowView): a frame,
// a glossary, page numbers, keyboard polling and a search field that a test sets. A test hands
// it to the windows it opens, or to the host or link whose code opens them.

#include "tools/BookWindowView.h"

#include <string>
#include <vector>

namespace support {

class BookWindowStandIn : public tools::BookWindowView {
public:
    BookWindowStandIn() = default;
    BookWindowStandIn(const BookWindowStandIn&) = delete;
    BookWindowStandIn& operator=(const BookWindowStandIn&) = delete;

    fw::Rect frame() const override { return bookFrame; }
    std::vector<tools::GlossaryEntry> glossary() const override { return entries; }
    book::PageNumbering pageNumbering() const override { return numbering; }
    void setPollTimerEnabled(bool enabled) override { pollTimerEnabled = enabled; }
    std::string searchFieldText() const override { return searchText; }

    fw::Rect bookFrame{100, 40, 800, 600};
    std::vector<tools::GlossaryEntry> entries;
    book::PageNumbering numbering{.FMPages = 20, .LastPage = 300, .LastContentPage = 250};
    bool pollTimerEnabled = true;
    std::string searchText;
};

} // namespace support
