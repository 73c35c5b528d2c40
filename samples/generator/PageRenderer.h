#pragma once

// Renders the sample book's page sources as page pictures (800 x 1040): running head, flowing
// headings, paragraphs, contents lines with dot leaders, bullets and figures, the link boxes at
// their given rectangles and the folio at the head. Text never gets clipped: a page whose text
// runs past its limit is a LayoutError.

#include "samples/generator/BookSources.h"

#include "framework/graphics/Picture.h"

#include <string>

namespace samplebook {

class LayoutError : public SourceError {
public:
    using SourceError::SourceError;
};

// The font families the pages use, loaded from the given font files.
struct BookFonts {
    std::string sans;
    std::string serif;
};
// Loads DejaVu Sans and DejaVu Serif (regular and bold) from `fontFolder`; a SourceError when a
// file is missing or unreadable.
BookFonts loadBookFonts(const std::string& fontFolder);

class PageRenderer {
public:
    static constexpr int kPageWidth = 800;
    static constexpr int kPageHeight = 1040;
    static constexpr int kMargin = 60;
    static constexpr int kTextWidth = kPageWidth - 2 * kMargin;
    static constexpr int kTextTop = 64;
    // Flowing text ends above this line; link boxes live below the text.
    static constexpr int kTextBottom = 890;
    // The folio's line: the running head's, at the top of the page.
    static constexpr int kFolioTop = 21;
    // On key-term pages the lists start at this page line (the window's KEYTERMSTOP 320 less
    // the 23 pixels of the tool bar above the page), with a 10-pixel gap above them.
    static constexpr int kKeyTermTextBottom = 297 - 10;

    explicit PageRenderer(BookFonts fonts) : fonts_(std::move(fonts)) {}

    fw::Picture renderPage(const PageSource& page) const;
    fw::Picture renderCover(const PageSource& cover) const;

private:
    BookFonts fonts_;
};

} // namespace samplebook
