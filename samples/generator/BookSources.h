#pragma once

// The sample book's text sources as the generator reads them: page sources (pages/pageNN.txt
// and pages/cover.txt), the tool-bar list (toolbar.txt) and the description's keyword rows.
// Every reading fault is a SourceError naming the file and line.

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace samplebook {

class SourceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct PageBlock {
    enum class Kind { Heading1, Heading2, Paragraph, Line, Bullet, Figure };
    Kind kind = Kind::Paragraph;
    std::string text; // a figure's caption
    int figureWidth = 0;
    int figureHeight = 0;
};

// A box drawn at exactly this rectangle of the page, below the flowing text: the face of a record
// of the page's hot-link file. "[link: left,top,width,height | label]" is a hot link (the label
// inside); the faces of the page's questions and in-place boxes are "[field: ... | prompt]" an
// answer field (the prompt at its left), "[button: ... | label]" a check or save button,
// "[survey: ... | statement]" a survey item (the statement at its left; the box is left for the
// survey's choices) and "[area: ... | caption]" the area an in-place box plays in.
struct LinkBox {
    enum class Kind { Link, Field, Button, Survey, Area };
    Kind kind = Kind::Link;
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    std::string label;
};

struct PageSource {
    std::string fileName; // for messages
    int number = 0;       // internal page number (the N of pageN.pag); 0 for the cover
    std::string folio;    // printed label at the head; empty: none
    std::string running;  // running head; empty: none
    std::vector<PageBlock> blocks;
    std::vector<LinkBox> links; // hot links, in page order
    std::vector<LinkBox> faces; // question and in-place faces, in page order
    bool keyTerms = false;      // the key-term lists cover part of the page
};

// Parses a page source (ASCII text, LF or CR LF lines).
PageSource parsePageSource(std::string_view text, const std::string& fileName);

// A heading or "> " line split at its dot leader " ... ": the text and the right-aligned folio
// (empty when there is no leader).
struct LeaderText {
    std::string text;
    std::string folio;
};
LeaderText splitLeader(std::string_view text);
// The text as printed, for the search index: a leader becomes one blank.
std::string plainText(std::string_view text);

// One picture of the tool bar: "file|width|height|label" (no label: the bar itself).
struct ToolbarPicture {
    std::string fileName;
    int width = 0;
    int height = 0;
    std::string label;
};
std::vector<ToolbarPicture> parseToolbarList(std::string_view text, const std::string& fileName);

// The description's rows ("key|value|..."), lines split at CR, LF or CR LF, empty lines left out.
using DescriptionRow = std::vector<std::string>;
std::vector<DescriptionRow> parseDescription(std::string_view text);
// Cell 1 of the last row whose key is `key` (ignoring case); a SourceError when there is none.
std::string descriptionValue(const std::vector<DescriptionRow>& rows, std::string_view key);

// The text split into lines at CR, LF or CR LF; a line end at the very end adds no line.
std::vector<std::string> splitLines(std::string_view text);

} // namespace samplebook
