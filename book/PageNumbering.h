#pragma once

// The book's page numbering as one value: internal pages run 1..LastPage; printed body page n is
// internal page n + FMPages; orientation page n is internal page OrientationPageStart + n; the
// body's pages end at LastContentPage. The book window builds it from its reading state
// (book::ReadingState::pageNumbering); a page jump, a typed page reference and the glossary's
// page links read it.

namespace book {

struct PageNumbering {
    int FMPages = 0;              // front-matter pages before printed page 1
    int OrientationPageStart = 0; // below 1: the book has no orientation pages
    int LastPage = 0;             // the book's last internal page
    int LastContentPage = 0;      // the last page of the body (before the back matter)
};

} // namespace book
