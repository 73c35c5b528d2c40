/*
 * Paints a book page or the cover onto a new picture of fixed size. Both render methods set up a
 * PageWriter and carry one position y down the page: each block is drawn from y, and the line
 * below it becomes the next y. Measuring and drawing share the font state of one Graphics object,
 * so the writer selects a style before either. Content that does not fit throws LayoutError with
 * the source file's name instead of being cut. The styles take their font families from the
 * BookFonts that loadBookFonts fills.
 */
#include "samples/generator/PageRenderer.h"

#include "samples/generator/FigureDrawing.h"

#include "framework/plugins/FontFiles.h"
#include "framework/text/Strings.h"

#include <algorithm>
#include <vector>

namespace samplebook {

namespace {

constexpr fw::Color kWhite = fw::Color::rgb(0xFF, 0xFF, 0xFF);
constexpr fw::Color kText = fw::Color::rgb(0x1A, 0x1A, 0x1A);
constexpr fw::Color kHeading = fw::Color::rgb(0x1F, 0x4E, 0x79);
constexpr fw::Color kGrey = fw::Color::rgb(0x66, 0x66, 0x66);
constexpr fw::Color kRule = fw::Color::rgb(0xBB, 0xBB, 0xBB);
constexpr fw::Color kCaption = fw::Color::rgb(0x33, 0x33, 0x33);
constexpr fw::Color kFigureFill = fw::Color::rgb(0xEA, 0xF2, 0xF8);
constexpr fw::Color kFigureBorder = fw::Color::rgb(0x7F, 0x8C, 0x8D);
constexpr fw::Color kLink = fw::Color::rgb(0x1F, 0x5F, 0xA8);
constexpr fw::Color kLinkFill = fw::Color::rgb(0xF0, 0xF6, 0xFC);
constexpr fw::Color kCoverTop = fw::Color::rgb(0x1F, 0x4E, 0x79);
constexpr fw::Color kCoverBottom = fw::Color::rgb(0x8D, 0xB3, 0xD9);

// A font and the lines it is set on: the baseline sits `baseline` pixels below a line's top.
struct TextStyle {
    // Not owned: points at a name in BookFonts, which must outlive the style.
    const std::string* family;
    int size;
    bool bold;
    int lineHeight;
    int baseline;
    fw::Color color;
};

// Flows blocks down a page from a top line, and knows how far it got.
class PageWriter {
public:
    // Keeps references to fonts and fileName, so both must live as long as the writer; a temporary
    // string would dangle.
    PageWriter(fw::Picture& picture, const BookFonts& fonts, const std::string& fileName)
        : g_(picture.graphics()), fonts_(fonts), fileName_(fileName) {}

    TextStyle heading1() const { return {&fonts_.sans, 26, true, 34, 27, kHeading}; }
    TextStyle heading2() const { return {&fonts_.sans, 19, true, 30, 21, kHeading}; }
    TextStyle body() const { return {&fonts_.serif, 15, false, 22, 16, kText}; }
    TextStyle caption() const { return {&fonts_.serif, 13, false, 18, 13, kCaption}; }
    // Line height and baseline follow from the size: 14 gives lines of 18 pixels with the baseline
    // 14 below the top.
    TextStyle label(int size, fw::Color color) const {
        return {&fonts_.sans, size, false, size + 4, size, color};
    }

    // The very object the writer draws with, so a colour set here lasts only until the writer's
    // next call that measures or draws.
    fw::Graphics& graphics() { return g_; }

    int width(const TextStyle& style, std::string_view text) {
        // Text is measured in the current font, so the style must be selected first; it stays
        // selected afterwards.
        use(style);
        return g_.textWidth(text);
    }

    // The words of `text` in lines no wider than `width`; a word wider than that is an error.
    std::vector<std::string> wrap(const TextStyle& style, std::string_view text, int width) {
        use(style);
        std::vector<std::string> lines;
        std::string line;
        // Runs of blanks yield empty pieces, which are skipped, so the words of a line are joined
        // by single blanks. A text without words gives no lines, and the callers then draw none.
        for (const std::string& word : fw::Split(text, " ")) {
            if (word.empty())
                continue;
            // The joined line is measured as a whole, not summed from its words, so the test sees
            // exactly what will be drawn.
            const std::string candidate = line.empty() ? word : line + " " + word;
            if (g_.textWidth(candidate) <= width) {
                line = candidate;
                continue;
            }
            // Only the first word can meet an empty line here; later words are checked below, once
            // they have started a line of their own.
            if (line.empty())
                throw LayoutError(fileName_ + ": \"" + word + "\" is wider than its column");
            lines.push_back(line);
            line = word;
            if (g_.textWidth(line) > width)
                throw LayoutError(fileName_ + ": \"" + word + "\" is wider than its column");
        }
        if (!line.empty())
            lines.push_back(line);
        return lines;
    }

    void text(const TextStyle& style, std::string_view text, int x, int lineTop) {
        use(style);
        // Callers think in line tops while drawString takes the baseline, so the style's offset is
        // added here and nowhere else.
        g_.drawString(text, x, lineTop + style.baseline);
    }

    // Lines centred on the page column of `width` around the page's middle, from `top`.
    int centredLines(const TextStyle& style, std::string_view text, int width, int top) {
        for (const std::string& line : wrap(style, text, width)) {
            // The parameters text and width hide the methods of the same names, hence this->. The
            // width limits only the wrapping; centring uses the whole page.
            this->text(style, line, (PageRenderer::kPageWidth - this->width(style, line)) / 2, top);
            top += style.lineHeight;
        }
        return top;
    }

    // A text with its folio at the right margin and a dot leader between them; the text wraps,
    // the folio and the leader go on its last line.
    int leaderLines(const TextStyle& style, const LeaderText& parts, int x, int top) {
        const int right = PageRenderer::kMargin + PageRenderer::kTextWidth;
        // The folio's width and 30 pixels for the leader are taken off every line, not just the
        // last, because the wrapping does not know beforehand which line will be last.
        const int folioWidth = parts.folio.empty() ? 0 : width(style, parts.folio) + 30;
        const std::vector<std::string> lines = wrap(style, parts.text, right - x - folioWidth);
        for (size_t i = 0; i < lines.size(); ++i) {
            text(style, lines[i], x, top);
            if (i + 1 == lines.size() && !parts.folio.empty()) {
                const int folioX = right - width(style, parts.folio);
                text(style, parts.folio, folioX, top);
                // At least 1, so that the loop below moves on even if the blank and dot measure
                // nothing.
                const int dot = std::max(1, width(style, ". "));
                const int from = x + width(style, lines[i]) + 8;
                // Dots are set from the folio leftwards, keeping 8 pixels clear at both ends. With
                // folioX 800, a step of 8 and the text ending at 300, they run from 784 down to
                // 312.
                for (int dx = folioX - 8 - dot; dx >= from; dx -= dot)
                    text(style, ".", dx, top);
            }
            top += style.lineHeight;
        }
        return top;
    }

    void box(int x, int y, int w, int h, fw::Color fill, fw::Color border) {
        // The fill goes first, since it would otherwise paint over the border.
        g_.setForeColor(fill);
        g_.fillRect(x, y, w, h);
        g_.setForeColor(border);
        g_.drawRect(x, y, w, h);
    }

    // A figure box centred on the page with its drawing; returns the line below the box.
    int figure(const PageBlock& block, int top) {
        // Only the width is checked here; a figure that is too tall shows up in the caller's test
        // of the final y.
        if (block.figureWidth > PageRenderer::kTextWidth)
            throw LayoutError(fileName_ + ": the figure \"" + block.text + "\" is wider than " +
                              std::to_string(PageRenderer::kTextWidth) + " pixels");
        const int x = (PageRenderer::kPageWidth - block.figureWidth) / 2;
        box(x, top, block.figureWidth, block.figureHeight, kFigureFill, kFigureBorder);
        // The drawing starts inside the 1 pixel border. drawFigure takes off a margin of its own,
        // so a figure under 50 pixels either way shows an empty box.
        drawFigure(g_, block.text, x + 1, top + 1, block.figureWidth - 2, block.figureHeight - 2);
        return top + block.figureHeight;
    }

    // A box of the page's hot-link records, below the flowing text (which ends at `textEnd`).
    void face(const LinkBox& face, int textEnd) {
        // textEnd includes the gap after the last block, so a box may start exactly there but not
        // within that gap. The right and bottom edges may touch the page's edges.
        if (face.left < 0 || face.top < textEnd ||
            face.left + face.width > PageRenderer::kPageWidth ||
            face.top + face.height > PageRenderer::kPageHeight)
            throw LayoutError(fileName_ + ": the box \"" + face.label +
                              "\" lies outside the free part of the page");
        // Links, buttons and areas carry their label inside; fields and survey items keep the box
        // empty and set the label to its left. A new kind needs a case here, or nothing is drawn
        // for it.
        switch (face.kind) {
        case LinkBox::Kind::Link:
        case LinkBox::Kind::Button:
            box(face.left, face.top, face.width, face.height, kLinkFill, kLink);
            return labelInside(face, label(14, kLink));
        case LinkBox::Kind::Area:
            box(face.left, face.top, face.width, face.height, kFigureFill, kFigureBorder);
            return labelInside(face, label(14, kCaption));
        case LinkBox::Kind::Field:
            box(face.left, face.top, face.width, face.height, kWhite, kFigureBorder);
            return labelBefore(face);
        case LinkBox::Kind::Survey:
            box(face.left, face.top, face.width, face.height, kLinkFill, kRule);
            return labelBefore(face);
        }
    }

    [[noreturn]] void overflow(std::string_view what, int bottom, int limit) const {
        throw LayoutError(fileName_ + ": " + std::string(what) + " runs to y " +
                          std::to_string(bottom) + ", past its limit y " + std::to_string(limit));
    }

    const std::string& fileName() const { return fileName_; }

private:
    // The label centred in the box.
    void labelInside(const LinkBox& face, const TextStyle& style) {
        const int labelWidth = width(style, face.label);
        // Leaves at least 4 pixels on each side of the label, which is set on one line and never
        // wrapped.
        if (labelWidth > face.width - 8)
            throw LayoutError(fileName_ + ": the label \"" + face.label +
                              "\" is wider than its box");
        // Centres the line height rather than the letters and moves it down by 1: a label of size
        // 14 in a box 30 pixels high starts 7 below its top.
        text(style, face.label, face.left + (face.width - labelWidth) / 2,
             face.top + (face.height - style.lineHeight) / 2 + 1);
    }

    // The label at the box's left, ending 12 pixels before it, within the margin.
    void labelBefore(const LinkBox& face) {
        const TextStyle style = label(14, kText);
        // Works back from the box: with left at 300 and a label 80 wide the text starts at 208. A
        // longer prompt therefore needs a box further to the right.
        const int x = face.left - 12 - width(style, face.label);
        if (x < PageRenderer::kMargin)
            throw LayoutError(fileName_ + ": the label \"" + face.label +
                              "\" does not fit left of its box");
        text(style, face.label, x, face.top + (face.height - style.lineHeight) / 2 + 1);
    }

    // The one place where font and colour are set together; text and each measuring method go
    // through it, so no call depends on the style left by the one before.
    void use(const TextStyle& style) {
        g_.setFont(*style.family, style.size, style.bold);
        g_.setForeColor(style.color);
    }

    fw::Graphics g_;
    const BookFonts& fonts_;
    const std::string& fileName_;
};

} // namespace

BookFonts loadBookFonts(const std::string& fontFolder) {
    BookFonts fonts;
    // Pairs each file with the field that receives its family name. The bold files have none: they
    // are loaded so that the bold flag in a style finds its face, under the family name taken from
    // the regular file.
    const struct {
        const char* file;
        std::string* family;
    } files[] = {{"DejaVuSans.ttf", &fonts.sans},
                 {"DejaVuSans-Bold.ttf", nullptr},
                 {"DejaVuSerif.ttf", &fonts.serif},
                 {"DejaVuSerif-Bold.ttf", nullptr}};
    for (const auto& file : files) {
        const std::string path = fontFolder + "/" + file.file;
        const auto family = fw::loadFontFile(path);
        // The first file that does not load ends the whole step, so a returned BookFonts has both
        // names set.
        if (!family)
            throw SourceError("cannot load the font file " + path);
        if (file.family)
            *file.family = *family;
    }
    return fonts;
}

fw::Picture PageRenderer::renderPage(const PageSource& page) const {
    fw::Picture picture = *fw::Picture::create(kPageWidth, kPageHeight);
    PageWriter out(picture, fonts_, page.fileName);
    fw::Graphics& g = out.graphics();
    g.setForeColor(kWhite);
    g.fillRect(0, 0, kPageWidth, kPageHeight);

    // Running head: "left | right" puts the second part at the right margin.
    if (!page.running.empty()) {
        const TextStyle head = out.label(12, kGrey);
        const size_t bar = page.running.find('|');
        // Without a bar the count is npos, so the whole text goes to the left.
        out.text(head, fw::Trim(page.running.substr(0, bar)), kMargin, 22);
        if (bar != std::string::npos) {
            const std::string right = fw::Trim(page.running.substr(bar + 1));
            out.text(head, right, kMargin + kTextWidth - out.width(head, right), 22);
        }
        // Set again here because drawing the text has changed the current colour.
        g.setForeColor(kRule);
        g.fillRect(kMargin, 44, kTextWidth, 1);
    }

    int y = kTextTop;
    for (const PageBlock& block : page.blocks) {
        switch (block.kind) {
        case PageBlock::Kind::Heading1:
            // Each case turns the old y into the next one. A first-level heading adds 14 pixels
            // below it, a second-level one 6 above and none below.
            y = out.leaderLines(out.heading1(), splitLeader(block.text), kMargin, y) + 14;
            break;
        case PageBlock::Kind::Heading2:
            y = out.leaderLines(out.heading2(), splitLeader(block.text), kMargin, y + 6);
            break;
        case PageBlock::Kind::Paragraph:
            for (const std::string& line : out.wrap(out.body(), block.text, kTextWidth)) {
                out.text(out.body(), line, kMargin, y);
                y += out.body().lineHeight;
            }
            // A paragraph of three lines moves y by 3 * 22 + 10 = 76.
            y += 10;
            break;
        case PageBlock::Kind::Line:
            // No gap is added, so lines in a row stand as close as those of a paragraph, as a list
            // of contents needs.
            y = out.leaderLines(out.body(), splitLeader(block.text), kMargin, y);
            break;
        case PageBlock::Kind::Bullet: {
            // The current colour is whatever the block before left, so the mark sets its own.
            g.setForeColor(kText);
            g.fillRect(kMargin + 8, y + 9, 5, 5);
            // The 24 pixel indent is taken off the wrapping width as well, which keeps the right
            // margin and lines up later lines under the first.
            for (const std::string& line : out.wrap(out.body(), block.text, kTextWidth - 24)) {
                out.text(out.body(), line, kMargin + 24, y);
                y += out.body().lineHeight;
            }
            break;
        }
        case PageBlock::Kind::Figure:
            // 12 pixels above the box and 8 between box and caption. From y = 100 a figure 200
            // high fills 112 to 312, a one-line caption starts at 320, and the next block at 350.
            y = out.figure(block, y + 12) + 8;
            y = out.centredLines(out.caption(), block.text, 600, y) + 12;
            break;
        }
    }
    // y counts the gap after the last block too, so a paragraph must end 10 pixels above the
    // limit. A page with key terms has its own limit, as the lists cover part of it.
    const int limit = page.keyTerms ? kKeyTermTextBottom : kTextBottom;
    if (y > limit)
        out.overflow("the text", y, limit);

    // Boxes wait until all text is placed, because face checks them against the final y.
    for (const std::vector<LinkBox>* boxes : {&page.links, &page.faces}) {
        for (const LinkBox& box : *boxes)
            out.face(box, y);
    }

    // The folio heads the page, centred on the running head's line, where the first screen
    // of the page always shows it.
    if (!page.folio.empty()) {
        const TextStyle folio = out.label(13, kGrey);
        out.text(folio, page.folio, (kPageWidth - out.width(folio, page.folio)) / 2, kFolioTop);
    }
    return picture;
}

// Uses the blocks and the file name alone; folio, running head, links and faces of the source are
// not drawn.
fw::Picture PageRenderer::renderCover(const PageSource& cover) const {
    fw::Picture picture = *fw::Picture::create(kPageWidth, kPageHeight);
    PageWriter out(picture, fonts_, cover.fileName);
    fw::Graphics& g = out.graphics();
    // Must come before any text, as it paints the whole picture.
    fillVerticalGradient(g, 0, 0, kPageWidth, kPageHeight, kCoverTop, kCoverBottom);
    const TextStyle title{&fonts_.sans, 48, true, 58, 46, kWhite};
    const TextStyle subtitle{&fonts_.sans, 26, true, 34, 27, kWhite};
    const TextStyle text{&fonts_.serif, 18, false, 26, 19, kWhite};

    // The last paragraph stands at the foot; everything else flows from the top.
    std::vector<const PageBlock*> paragraphs;
    // The pointers refer to cover.blocks, which stays unchanged while they are in use.
    for (const PageBlock& block : cover.blocks) {
        if (block.kind == PageBlock::Kind::Paragraph)
            paragraphs.push_back(&block);
    }
    const PageBlock* foot = paragraphs.empty() ? nullptr : paragraphs.back();
    // Leaves one line of text and 40 pixels below it at the bottom of the page.
    const int footTop = kPageHeight - 40 - text.lineHeight;

    int y = 140;
    for (const PageBlock& block : cover.blocks) {
        // Compared by address, not by text, so an equal paragraph further up still flows with the
        // rest. A cover with a single paragraph has it at the foot.
        if (&block == foot)
            continue;
        switch (block.kind) {
        case PageBlock::Kind::Heading1:
            y = out.centredLines(title, block.text, kTextWidth, y) + 10;
            break;
        case PageBlock::Kind::Heading2:
            y = out.centredLines(subtitle, block.text, kTextWidth, y) + 10;
            break;
        case PageBlock::Kind::Figure:
            // Unlike on a page, the caption is not printed here; it only chooses the drawing.
            y = out.figure(block, y + 30) + 30;
            break;
        default:
            // Paragraphs, lines and bullets are all centred alike, without a bullet mark;
            // plainText turns a dot leader into a blank.
            y = out.centredLines(text, plainText(block.text), kTextWidth, y) + 12;
            break;
        }
    }
    // Checked before the foot is drawn, so the flowing text keeps at least 10 pixels away from it.
    if (y > footTop - 10)
        out.overflow("the cover text", y, footTop - 10);
    if (foot)
        out.centredLines(text, foot->text, kTextWidth, footTop);
    return picture;
}

} // namespace samplebook
