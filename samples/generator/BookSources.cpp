/*
 * Turns plain text into page blocks, page boxes, tool-bar pictures and description rows. The three
 * parsers cut their input with splitLines and work line by line; the page parser picks a branch by
 * the line's prefix and gathers ordinary lines into a paragraph until a blank line, another block
 * or a box closes it. Malformed page and tool-bar lines end in fail, which throws with the file
 * and line number in front. Dot leaders stay in the stored block text, and splitLeader takes them
 * apart when a page is drawn or its plain text is wanted.
 */
#include "samples/generator/BookSources.h"

#include "framework/files/FolderItem.h"
#include "framework/files/TextStreams.h"
#include "framework/text/Strings.h"

#include <cctype>
#include <charconv>
#include <optional>

namespace samplebook {

namespace {

// The blanks belong to the leader, so dots set against a word, as in "wait...", do not split a
// text.
constexpr std::string_view kLeader = " ... ";

[[noreturn]] void fail(const std::string& fileName, size_t lineNumber, const std::string& why) {
    throw SourceError(fileName + ":" + std::to_string(lineNumber) + ": " + why);
}

bool startsWith(std::string_view text, std::string_view prefix) {
    // substr clips its count, so a text shorter than the prefix compares unequal instead of
    // throwing.
    return text.substr(0, prefix.size()) == prefix;
}

// A whole decimal number without sign or blanks; nullopt otherwise.
std::optional<int> wholeNumber(std::string_view text) {
    // Blanks around the number are dropped first, so " 640 " gives 640.
    const std::string trimmed = fw::Trim(text);
    int value = 0;
    const auto [end, error] =
        std::from_chars(trimmed.data(), trimmed.data() + trimmed.size(), value);
    // The end test rejects trailing characters, as in "12px" or "1 2"; a number too large for int
    // comes back as an error code.
    if (trimmed.empty() || error != std::errc() || end != trimmed.data() + trimmed.size() ||
        value < 0)
        return std::nullopt;
    return value;
}

// "[figure: caption | W x H]"
PageBlock parseFigure(std::string_view line, const std::string& fileName, size_t lineNumber) {
    // 8 is the length of "[figure:", and one more character goes for the "]". For a bare
    // "[figure:" the count wraps to a huge value that substr clips to the empty rest, and the test
    // below then fails it.
    const std::string inner(line.substr(8, line.size() - 9));
    // The last bar ends the caption and the "x" is sought only after it, so a caption may hold
    // both: "Box | top | 640 x 300" gives "Box | top", 640 and 300.
    const size_t bar = inner.rfind('|');
    const size_t times = bar == std::string::npos ? bar : inner.find('x', bar);
    if (line.back() != ']' || bar == std::string::npos || times == std::string::npos)
        fail(fileName, lineNumber, "a figure is written [figure: caption | W x H]");
    PageBlock block;
    block.kind = PageBlock::Kind::Figure;
    block.text = fw::Trim(inner.substr(0, bar));
    const auto width = wholeNumber(std::string_view(inner).substr(bar + 1, times - bar - 1));
    const auto height = wholeNumber(std::string_view(inner).substr(times + 1));
    if (block.text.empty() || !width || !height || *width == 0 || *height == 0)
        fail(fileName, lineNumber, "a figure needs a caption and a size W x H");
    block.figureWidth = *width;
    block.figureHeight = *height;
    return block;
}

// "[name: left,top,width,height | label]", a box of the given kind.
LinkBox parseBox(std::string_view line, std::string_view name, LinkBox::Kind kind,
                 const std::string& fileName, size_t lineNumber) {
    const std::string directive(name);
    const size_t opening = name.size() + 2; // "[" name ":"
    const std::string inner(line.substr(opening, line.size() - opening - 1));
    // The first bar ends the numbers, so a label may contain further bars.
    const size_t bar = inner.find('|');
    if (line.back() != ']' || bar == std::string::npos)
        fail(fileName, lineNumber,
             "a " + directive + " is written [" + directive + ": left,top,width,height | label]");
    const std::vector<std::string> numbers = fw::Split(inner.substr(0, bar), ",");
    LinkBox box;
    box.kind = kind;
    box.label = fw::Trim(inner.substr(bar + 1));
    std::vector<int> values;
    for (const std::string& number : numbers) {
        if (const auto value = wholeNumber(number))
            values.push_back(*value);
    }
    // Pieces that are no number were skipped above, so both counts are needed: "1,2,a,3,4" leaves
    // four values out of five pieces. Left and top may be 0, width and height may not.
    if (values.size() != 4 || numbers.size() != 4 || box.label.empty() || values[2] == 0 ||
        values[3] == 0)
        fail(fileName, lineNumber, "a " + directive + " needs four whole numbers and a label");
    box.left = values[0];
    box.top = values[1];
    box.width = values[2];
    box.height = values[3];
    return box;
}

// The face directives and their kinds.
constexpr std::pair<std::string_view, LinkBox::Kind> kFaces[] = {
    {"field", LinkBox::Kind::Field},
    {"button", LinkBox::Kind::Button},
    {"survey", LinkBox::Kind::Survey},
    {"area", LinkBox::Kind::Area},
};

const std::pair<std::string_view, LinkBox::Kind>* faceDirective(std::string_view line) {
    for (const auto& face : kFaces) {
        // The tests run in this order so that each substr starts within the line. The colon keeps
        // a longer word such as "[fields:" from matching "field".
        if (startsWith(line, "[") && startsWith(line.substr(1), face.first) &&
            startsWith(line.substr(1 + face.first.size()), ":"))
            return &face;
    }
    return nullptr;
}

} // namespace

std::vector<std::string> splitLines(std::string_view text) {
    std::vector<std::string> lines;
    if (text.empty())
        return lines;
    const auto stream = fw::TextInputStream::fromBytes(std::string(text));
    while (!stream->eof())
        lines.push_back(stream->readLine());
    return lines;
}

// Only fileName and what the text states are filled in; number keeps its default of 0. A repeated
// "@folio:" or "@running:" replaces the earlier value, and neither closes an open paragraph.
PageSource parsePageSource(std::string_view text, const std::string& fileName) {
    PageSource page;
    page.fileName = fileName;
    std::string paragraph;
    // Does nothing while no paragraph is open, so several blank lines in a row add no empty
    // blocks.
    const auto flush = [&] {
        if (!paragraph.empty())
            page.blocks.push_back({PageBlock::Kind::Paragraph, paragraph, 0, 0});
        paragraph.clear();
    };
    const auto add = [&](PageBlock::Kind kind, std::string_view rest) {
        // The open paragraph must be stored first, or it would land after the block that follows
        // it in the source.
        flush();
        page.blocks.push_back({kind, fw::Trim(rest), 0, 0});
    };
    size_t lineNumber = 0;
    for (const std::string& raw : splitLines(text)) {
        ++lineNumber;
        for (const char c : raw) {
            // The cast matters where char is signed: bytes from 0x80 up would be negative and pass
            // the first test.
            if (static_cast<unsigned char>(c) > 0x7E || (c < 0x20 && c != '\t'))
                fail(fileName, lineNumber, "page sources are plain ASCII text");
        }
        // Only the right end is trimmed, so an indented "# " is paragraph text. A marker with
        // nothing after it loses its blank here and becomes paragraph text too.
        const std::string line = fw::RTrim(raw);
        if (startsWith(line, "@folio:")) {
            page.folio = fw::Trim(line.substr(7));
        } else if (startsWith(line, "@running:")) {
            page.running = fw::Trim(line.substr(9));
        } else if (line.empty()) {
            flush();
        } else if (startsWith(line, "## ")) {
            add(PageBlock::Kind::Heading2, std::string_view(line).substr(3));
        } else if (startsWith(line, "# ")) {
            add(PageBlock::Kind::Heading1, std::string_view(line).substr(2));
        } else if (startsWith(line, "> ")) {
            add(PageBlock::Kind::Line, std::string_view(line).substr(2));
        } else if (startsWith(line, "- ")) {
            add(PageBlock::Kind::Bullet, std::string_view(line).substr(2));
        } else if (line == "[keyterms]") {
            flush();
            page.keyTerms = true;
        } else if (startsWith(line, "[figure:")) {
            flush();
            page.blocks.push_back(parseFigure(line, fileName, lineNumber));
        } else if (startsWith(line, "[link:")) {
            flush();
            page.links.push_back(parseBox(line, "link", LinkBox::Kind::Link, fileName, lineNumber));
        } else if (const auto face = faceDirective(line)) {
            flush();
            page.faces.push_back(parseBox(line, face->first, face->second, fileName, lineNumber));
        } else if (startsWith(line, "[") || startsWith(line, "@")) {
            // Comes after all known directives, so a misspelt one is reported instead of being
            // printed as text.
            fail(fileName, lineNumber, "unknown directive: " + line);
        } else {
            if (!paragraph.empty())
                paragraph += ' ';
            paragraph += fw::Trim(line);
        }
    }
    // Stores a paragraph that runs to the end of the text with no blank line after it.
    flush();
    return page;
}

LeaderText splitLeader(std::string_view text) {
    // The last leader counts: "Rain ... snow ... 12" gives "Rain ... snow" and "12".
    const size_t at = text.rfind(kLeader);
    if (at == std::string_view::npos)
        return {fw::Trim(text), ""};
    return {fw::Trim(text.substr(0, at)), fw::Trim(text.substr(at + kLeader.size()))};
}

std::string plainText(std::string_view text) {
    const LeaderText parts = splitLeader(text);
    return parts.folio.empty() ? parts.text : parts.text + " " + parts.folio;
}

std::vector<ToolbarPicture> parseToolbarList(std::string_view text, const std::string& fileName) {
    std::vector<ToolbarPicture> pictures;
    size_t lineNumber = 0;
    for (const std::string& line : splitLines(text)) {
        ++lineNumber;
        // The blank test comes first because front() needs a character. "#" marks a remark only in
        // the first column.
        if (fw::Trim(line).empty() || line.front() == '#')
            continue;
        const std::vector<std::string> fields = fw::Split(line, "|");
        // The field count is checked before fields[1] and fields[2] are touched; a wrong count
        // leaves both sizes empty and fails below.
        const auto width = fields.size() == 4 ? wholeNumber(fields[1]) : std::nullopt;
        const auto height = fields.size() == 4 ? wholeNumber(fields[2]) : std::nullopt;
        if (!width || !height || *width == 0 || *height == 0 || !fw::isPlainName(fields[0]))
            fail(fileName, lineNumber, "a picture is written file|width|height|label");
        pictures.push_back({fields[0], *width, *height, fields[3]});
    }
    return pictures;
}

std::vector<DescriptionRow> parseDescription(std::string_view text) {
    std::vector<DescriptionRow> rows;
    for (const std::string& line : splitLines(text)) {
        if (!line.empty())
            rows.push_back(fw::Split(line, "|"));
    }
    return rows;
}

std::string descriptionValue(const std::vector<DescriptionRow>& rows, std::string_view key) {
    // The search runs to the end so that a later row replaces an earlier one. Rows with a single
    // cell are passed over, which keeps the access to cell 1 in range.
    const DescriptionRow* found = nullptr;
    for (const DescriptionRow& row : rows) {
        if (row.size() > 1 && fw::EqualsNoCase(row[0], key))
            found = &row;
    }
    if (!found)
        throw SourceError("the description has no " + std::string(key) + " row");
    return (*found)[1];
}

} // namespace samplebook
