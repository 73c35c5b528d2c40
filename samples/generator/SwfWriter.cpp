#include "samples/generator/SwfWriter.h"

#include "samples/generator/BookSources.h"

#include "framework/text/Encodings.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <tuple>

namespace samplebook {

namespace {

constexpr int kTwipsPerPixel = 20;
constexpr int kVersion = 7;

void putU8(std::string& out, unsigned value) {
    out.push_back(static_cast<char>(value & 0xFF));
}

void putU16(std::string& out, unsigned value) {
    putU8(out, value);
    putU8(out, value >> 8);
}

void putU32(std::string& out, std::uint32_t value) {
    putU16(out, value & 0xFFFF);
    putU16(out, value >> 16);
}

// Bit fields, most significant bit first, as the format packs rectangles and shapes.
class BitWriter {
public:
    void unsignedBits(std::uint32_t value, int count) {
        for (int bit = count - 1; bit >= 0; --bit) {
            current_ = static_cast<std::uint8_t>(current_ << 1 | ((value >> bit) & 1));
            if (++used_ == 8)
                flush();
        }
    }
    void signedBits(int value, int count) {
        unsignedBits(static_cast<std::uint32_t>(value) & ((1u << count) - 1), count);
    }
    // Pads the last byte with zero bits.
    std::string take() {
        if (used_ > 0)
            unsignedBits(0, 8 - used_);
        return std::move(bytes_);
    }

private:
    void flush() {
        bytes_.push_back(static_cast<char>(current_));
        current_ = 0;
        used_ = 0;
    }
    std::string bytes_;
    std::uint8_t current_ = 0;
    int used_ = 0;
};

// How many bits a signed field needs to hold every value.
int signedWidth(std::initializer_list<int> values) {
    int width = 1;
    for (int value : values) {
        const auto magnitude = static_cast<std::uint32_t>(value < 0 ? ~value : value);
        width = std::max(width, static_cast<int>(std::bit_width(magnitude)) + 1);
    }
    return width;
}

// A RECT in twips.
void putRect(BitWriter& bits, int xMin, int xMax, int yMin, int yMax) {
    const int width = signedWidth({xMin, xMax, yMin, yMax});
    bits.unsignedBits(static_cast<std::uint32_t>(width), 5);
    for (int value : {xMin, xMax, yMin, yMax})
        bits.signedBits(value, width);
}

std::string pixelRect(SwfRect r) {
    BitWriter bits;
    putRect(bits, r.left * kTwipsPerPixel, (r.left + r.width) * kTwipsPerPixel,
            r.top * kTwipsPerPixel, (r.top + r.height) * kTwipsPerPixel);
    return bits.take();
}

// Bits enough for a signed edge delta; a SourceError past what an edge record holds.
int edgeWidth(std::initializer_list<int> deltas) {
    const int width = std::max(signedWidth(deltas), 2);
    if (width > 17)
        throw SourceError("a movie shape is too large");
    return width;
}

// A straight edge along one axis.
void putAxisEdge(BitWriter& bits, bool vertical, int delta) {
    const int width = edgeWidth({delta});
    bits.unsignedBits(1, 1); // edge record
    bits.unsignedBits(1, 1); // straight
    bits.unsignedBits(static_cast<std::uint32_t>(width - 2), 4);
    bits.unsignedBits(0, 1); // not a general line
    bits.unsignedBits(vertical ? 1 : 0, 1);
    bits.signedBits(delta, width);
}

// A straight edge in any direction.
void putLineEdge(BitWriter& bits, int dx, int dy) {
    if (dx == 0 || dy == 0) {
        putAxisEdge(bits, dx == 0, dx == 0 ? dy : dx);
        return;
    }
    const int width = edgeWidth({dx, dy});
    bits.unsignedBits(1, 1); // edge record
    bits.unsignedBits(1, 1); // straight
    bits.unsignedBits(static_cast<std::uint32_t>(width - 2), 4);
    bits.unsignedBits(1, 1); // a general line
    bits.signedBits(dx, width);
    bits.signedBits(dy, width);
}

// A quadratic curve: the control point relative to the pen, the end relative to the control.
void putCurveEdge(BitWriter& bits, int controlDx, int controlDy, int anchorDx, int anchorDy) {
    const int width = edgeWidth({controlDx, controlDy, anchorDx, anchorDy});
    bits.unsignedBits(1, 1); // edge record
    bits.unsignedBits(0, 1); // curved
    bits.unsignedBits(static_cast<std::uint32_t>(width - 2), 4);
    for (int delta : {controlDx, controlDy, anchorDx, anchorDy})
        bits.signedBits(delta, width);
}

// A glyph's outline as a shape of one fill (style 1, left of its edges), in em units; `bounds`
// ({xMin, xMax, yMin, yMax}) becomes the box of the points it passes (all 0 when it draws
// nothing). A cubic curve becomes the
// quadratic whose elevation it is (exactly so for the quadratic outlines of TrueType fonts).
std::string glyphShape(const fw::GlyphOutline& glyph, std::array<int, 4>& bounds) {
    BitWriter bits;
    bits.unsignedBits(1, 4); // fill style index bits
    bits.unsignedBits(0, 4); // line style index bits
    bool first = true;
    int penX = 0, penY = 0, startX = 0, startY = 0;
    double exactX = 0, exactY = 0; // the pen where the outline has it, before rounding
    bool reached = false;
    const auto widen = [&](int x, int y) {
        bounds = reached ? std::array<int, 4>{std::min(bounds[0], x), std::max(bounds[1], x),
                                              std::min(bounds[2], y), std::max(bounds[3], y)}
                         : std::array<int, 4>{x, x, y, y};
        reached = true;
    };
    const auto lineTo = [&](int x, int y) {
        if (x != penX || y != penY)
            putLineEdge(bits, x - penX, y - penY);
        penX = x;
        penY = y;
        widen(x, y);
    };
    for (const fw::OutlineStep& step : glyph.steps) {
        const int x = static_cast<int>(std::lround(step.x));
        const int y = static_cast<int>(std::lround(step.y));
        switch (step.kind) {
        case fw::OutlineStep::Kind::Move: {
            if (!first)
                lineTo(startX, startY);
            bits.unsignedBits(0, 1); // not an edge
            // A move; the first also sets fill style 0 (left of the edges) to 1.
            bits.unsignedBits(first ? 0b00011 : 0b00001, 5);
            const int moveWidth = signedWidth({x, y});
            bits.unsignedBits(static_cast<std::uint32_t>(moveWidth), 5);
            bits.signedBits(x, moveWidth);
            bits.signedBits(y, moveWidth);
            if (first)
                bits.unsignedBits(1, 1);
            first = false;
            penX = startX = x;
            penY = startY = y;
            widen(x, y);
            break;
        }
        case fw::OutlineStep::Kind::Line:
            if (first)
                throw SourceError("a glyph outline draws before it moves");
            lineTo(x, y);
            break;
        case fw::OutlineStep::Kind::Cubic: {
            if (first)
                throw SourceError("a glyph outline draws before it moves");
            const int controlX = static_cast<int>(
                std::lround((3 * (step.control1X + step.control2X) - exactX - step.x) / 4));
            const int controlY = static_cast<int>(
                std::lround((3 * (step.control1Y + step.control2Y) - exactY - step.y) / 4));
            if (x != penX || y != penY || controlX != penX || controlY != penY)
                putCurveEdge(bits, controlX - penX, controlY - penY, x - controlX, y - controlY);
            penX = x;
            penY = y;
            widen(controlX, controlY);
            widen(x, y);
            break;
        }
        }
        exactX = step.x;
        exactY = step.y;
    }
    if (!first)
        lineTo(startX, startY);
    bits.unsignedBits(0, 6); // end of shape
    return bits.take();
}

// The action record of one action; codes from 0x80 carry a length and data.
void putAction(std::string& out, SwfAction code, const std::string& data = {}) {
    putU8(out, static_cast<unsigned>(code));
    if (data.size() > 0xFFFF)
        throw SourceError("a movie script action is too long");
    if (static_cast<unsigned>(code) >= 0x80) {
        putU16(out, static_cast<unsigned>(data.size()));
        out += data;
    }
}

// A text as the format stores it, ended by a NUL.
std::string scriptText(const std::string& text) {
    if (text.find('\0') != std::string::npos)
        throw SourceError("a movie script text holds a NUL character");
    return text + std::string(1, '\0');
}

} // namespace

SwfScript& SwfScript::push(const std::string& text) {
    std::string data = scriptText(text);
    data.insert(data.begin(), '\0'); // a string
    putAction(bytes_, SwfAction::Push, data);
    return *this;
}

SwfScript& SwfScript::getUrl(const std::string& url, const std::string& target) {
    putAction(bytes_, SwfAction::GetUrl, scriptText(url) + scriptText(target));
    return *this;
}

SwfScript& SwfScript::push(int number) {
    std::string data(1, '\7'); // 32-bit integer
    putU32(data, static_cast<std::uint32_t>(number));
    putAction(bytes_, SwfAction::Push, data);
    return *this;
}

SwfScript& SwfScript::gotoAndStop(int frame) {
    if (frame < 0 || frame > 0xFFFF)
        throw SourceError("a movie has no frame " + std::to_string(frame));
    std::string data;
    putU16(data, static_cast<unsigned>(frame));
    putAction(bytes_, SwfAction::GotoFrame, data);
    return stop();
}

SwfScript& SwfScript::action(SwfAction code) {
    putAction(bytes_, code);
    return *this;
}

SwfScript& SwfScript::newObjectInto(const std::string& name, const std::string& className) {
    push(name).push(0).push(className).action(SwfAction::NewObject);
    return action(SwfAction::SetVariable);
}

SwfScript& SwfScript::callMethod(const std::string& object, const std::string& method) {
    push(0).push(object).action(SwfAction::GetVariable).push(method);
    return action(SwfAction::CallMethod);
}

SwfScript& SwfScript::callMethodOnStack(const std::string& method) {
    return push(method).action(SwfAction::CallMethod);
}

SwfScript& SwfScript::setClipboardFromStack() {
    push(1).push("System").action(SwfAction::GetVariable).push("setClipboard");
    return action(SwfAction::CallMethod).action(SwfAction::Pop);
}

SwfMovie::SwfMovie(int width, int height, int framesPerSecond)
    : width_(width), height_(height), framesPerSecond_(framesPerSecond) {
    if (width <= 0 || height <= 0 || framesPerSecond <= 0 || framesPerSecond > 255)
        throw SourceError("a movie needs a positive size and 1 to 255 frames a second");
}

void SwfMovie::tag(SwfTag code, const std::string& body) {
    const auto type = static_cast<unsigned>(code) << 6;
    if (body.size() < 0x3F) {
        putU16(tags_, type | static_cast<unsigned>(body.size()));
    } else {
        putU16(tags_, type | 0x3F);
        putU32(tags_, static_cast<std::uint32_t>(body.size()));
    }
    tags_ += body;
}

void SwfMovie::setBackground(SwfColor color) {
    std::string body;
    for (unsigned channel : {color.red, color.green, color.blue})
        putU8(body, channel);
    tag(SwfTag::SetBackgroundColor, body);
}

int SwfMovie::defineRectangle(SwfRect rect, SwfColor fill) {
    const int id = nextCharacter_++;
    std::string body;
    putU16(body, static_cast<unsigned>(id));
    body += pixelRect(rect);
    putU8(body, 1); // one fill style: solid
    putU8(body, 0x00);
    for (unsigned channel : {fill.red, fill.green, fill.blue})
        putU8(body, channel);
    putU8(body, 0);    // no line styles
    putU8(body, 0x10); // one bit for fill style indices, none for line styles

    BitWriter bits;
    const int x = rect.left * kTwipsPerPixel, y = rect.top * kTwipsPerPixel;
    const int w = rect.width * kTwipsPerPixel, h = rect.height * kTwipsPerPixel;
    // Style change: move to the top left corner, fill style 1 on the right of the edges.
    bits.unsignedBits(0, 1); // not an edge
    bits.unsignedBits(0b00101, 5);
    const int moveWidth = signedWidth({x, y});
    bits.unsignedBits(static_cast<std::uint32_t>(moveWidth), 5);
    bits.signedBits(x, moveWidth);
    bits.signedBits(y, moveWidth);
    bits.unsignedBits(1, 1);
    // Clockwise round the rectangle.
    putAxisEdge(bits, false, w);
    putAxisEdge(bits, true, h);
    putAxisEdge(bits, false, -w);
    putAxisEdge(bits, true, -h);
    bits.unsignedBits(0, 6); // end of shape
    body += bits.take();
    tag(SwfTag::DefineShape, body);
    return id;
}

int SwfMovie::defineFont(const fw::FontOutlines& outlines) {
    const int id = nextCharacter_++;
    const std::size_t count = outlines.glyphs.size();
    if (count == 0 || count > 0xFFFF)
        throw SourceError("a movie font needs 1 to 65535 glyphs");
    FontGlyphs glyphs;
    const auto emUnits = [](double value) { return static_cast<int>(std::lround(value)); };
    glyphs.ascent = emUnits(outlines.ascent);
    glyphs.descent = emUnits(outlines.descent);
    std::vector<std::string> shapes;
    std::string codes, advances, boundsTable;
    for (const fw::GlyphOutline& glyph : outlines.glyphs) {
        if (glyph.character > 0xFFFF ||
            !glyphs.index.emplace(glyph.character, shapes.size()).second)
            throw SourceError("a movie font holds a character twice or past U+FFFF");
        std::array<int, 4> bounds{0, 0, 0, 0};
        shapes.push_back(glyphShape(glyph, bounds));
        const int advance = emUnits(glyph.advance);
        if (advance < -0x8000 || advance > 0x7FFF)
            throw SourceError("a movie font glyph is too wide");
        glyphs.advances.push_back(advance);
        putU16(codes, static_cast<unsigned>(glyph.character));
        putU16(advances, static_cast<unsigned>(advance) & 0xFFFF);
        BitWriter boundsBits;
        putRect(boundsBits, bounds[0], bounds[1], bounds[2], bounds[3]);
        boundsTable += boundsBits.take();
    }
    // The offsets count from the start of the offset table; wide ones when the glyphs need them.
    std::size_t shapeBytes = 0;
    for (const std::string& shape : shapes)
        shapeBytes += shape.size();
    const bool wide = 2 * (count + 1) + shapeBytes > 0xFFFF;
    const std::size_t offsetSize = wide ? 4 : 2;
    std::string offsets;
    std::size_t at = offsetSize * (count + 1);
    const auto putOffset = [&](std::size_t offset) {
        if (wide)
            putU32(offsets, static_cast<std::uint32_t>(offset));
        else
            putU16(offsets, static_cast<unsigned>(offset));
    };
    for (const std::string& shape : shapes) {
        putOffset(at);
        at += shape.size();
    }
    putOffset(at); // where the code table starts

    std::string body;
    putU16(body, static_cast<unsigned>(id));
    // Flags: layout 0x80, wide offsets 0x08, wide (16-bit) codes 0x04, bold 0x01.
    putU8(body, 0x80 | (wide ? 0x08 : 0) | 0x04 | (outlines.bold ? 0x01 : 0));
    putU8(body, 0); // no language
    const std::string name = outlines.family.substr(0, 255);
    putU8(body, static_cast<unsigned>(name.size()));
    body += name;
    putU16(body, static_cast<unsigned>(count));
    body += offsets;
    for (const std::string& shape : shapes)
        body += shape;
    body += codes;
    putU16(body, static_cast<unsigned>(std::clamp(glyphs.ascent, 0, 0xFFFF)));
    putU16(body, static_cast<unsigned>(std::clamp(glyphs.descent, 0, 0xFFFF)));
    putU16(body,
           static_cast<unsigned>(std::clamp(emUnits(outlines.leading), -0x8000, 0x7FFF)) & 0xFFFF);
    body += advances;
    body += boundsTable;
    putU16(body, 0); // no kerning pairs
    tag(SwfTag::DefineFont2, body);
    fonts_.emplace(id, std::move(glyphs));
    return id;
}

const SwfMovie::FontGlyphs& SwfMovie::fontGlyphs(int font) const {
    const auto found = fonts_.find(font);
    if (found == fonts_.end())
        throw SourceError("a movie text names a font the movie does not define");
    return found->second;
}

double SwfMovie::textWidth(int font, int size, const std::string& text) const {
    const FontGlyphs& glyphs = fontGlyphs(font);
    double width = 0;
    for (std::size_t at = 0; at < text.size();) {
        const auto found = glyphs.index.find(fw::nextCodePoint(text, at));
        if (found == glyphs.index.end())
            throw SourceError("the movie font has no glyph for a character of \"" + text + "\"");
        width += glyphs.advances[static_cast<std::size_t>(found->second)];
    }
    return width * size / kFontEmSquare;
}

int SwfMovie::defineText(int font, int size, SwfColor color, int x, int baseline,
                         const std::string& text) {
    const FontGlyphs& glyphs = fontGlyphs(font);
    if (size <= 0 || size * kTwipsPerPixel > 0xFFFF)
        throw SourceError("a movie text needs a size of 1 to 3276 pixels");
    // Each glyph's index and advance in twips; the advances are rounded where the pen stands, so
    // that rounding does not add up along the line.
    std::vector<std::pair<int, int>> entries;
    const double twipsPerUnit = static_cast<double>(size) * kTwipsPerPixel / kFontEmSquare;
    long units = 0;
    int glyphBits = 1, advanceBits = 1;
    for (std::size_t at = 0; at < text.size();) {
        const auto found = glyphs.index.find(fw::nextCodePoint(text, at));
        if (found == glyphs.index.end())
            throw SourceError("the movie font has no glyph for a character of \"" + text + "\"");
        const int index = found->second;
        const long before = std::lround(static_cast<double>(units) * twipsPerUnit);
        units += glyphs.advances[static_cast<std::size_t>(index)];
        const int advance =
            static_cast<int>(std::lround(static_cast<double>(units) * twipsPerUnit) - before);
        entries.emplace_back(index, advance);
        glyphBits =
            std::max(glyphBits, static_cast<int>(std::bit_width(static_cast<unsigned>(index))));
        advanceBits = std::max(advanceBits, signedWidth({advance}));
    }
    if (entries.empty() || entries.size() > 255)
        throw SourceError("a movie text line needs 1 to 255 characters");

    const int left = x * kTwipsPerPixel, base = baseline * kTwipsPerPixel;
    const int width = static_cast<int>(std::lround(static_cast<double>(units) * twipsPerUnit));
    const int ascent = static_cast<int>(std::lround(glyphs.ascent * twipsPerUnit));
    const int descent = static_cast<int>(std::lround(glyphs.descent * twipsPerUnit));
    if (signedWidth({left + width, base + descent, base - ascent}) > 31 || left < -0x8000 ||
        left > 0x7FFF || base < -0x8000 || base > 0x7FFF)
        throw SourceError("a movie text lies too far out");

    const int id = nextCharacter_++;
    std::string body;
    putU16(body, static_cast<unsigned>(id));
    BitWriter boundsBits;
    putRect(boundsBits, left, left + width, base - ascent, base + descent);
    body += boundsBits.take();
    putU8(body, 0); // the identity matrix
    putU8(body, static_cast<unsigned>(glyphBits));
    putU8(body, static_cast<unsigned>(advanceBits));
    // One text record: font, colour, x and y offsets, then the glyphs.
    putU8(body, 0x80 | 0x08 | 0x04 | 0x02 | 0x01);
    putU16(body, static_cast<unsigned>(font));
    for (unsigned channel : {color.red, color.green, color.blue})
        putU8(body, channel);
    putU16(body, static_cast<unsigned>(left) & 0xFFFF);
    putU16(body, static_cast<unsigned>(base) & 0xFFFF);
    putU16(body, static_cast<unsigned>(size * kTwipsPerPixel));
    putU8(body, static_cast<unsigned>(entries.size()));
    BitWriter glyphBitsWriter;
    for (const auto& [index, advance] : entries) {
        glyphBitsWriter.unsignedBits(static_cast<std::uint32_t>(index), glyphBits);
        glyphBitsWriter.signedBits(advance, advanceBits);
    }
    body += glyphBitsWriter.take();
    putU8(body, 0); // end of the text records
    tag(SwfTag::DefineText, body);
    return id;
}

int SwfMovie::defineButton(int upShape, int overShape, int downShape, const SwfScript& onRelease,
                           int label) {
    const int id = nextCharacter_++;
    std::string records;
    // State flags: up 1, over 2, down 4, hit test 8. The identity matrix and colour transform
    // are one zero byte each.
    std::vector<std::tuple<int, unsigned, unsigned>> states = {
        {upShape, 0x09, 1}, {overShape, 0x02, 1}, {downShape, 0x04, 1}};
    if (label)
        states.emplace_back(label, 0x07, 2);
    for (const auto& [character, flags, depth] : states) {
        putU8(records, flags);
        putU16(records, static_cast<unsigned>(character));
        putU16(records, depth); // depth inside the button
        putU8(records, 0);
        putU8(records, 0);
    }
    putU8(records, 0); // end of the records

    std::string body;
    putU16(body, static_cast<unsigned>(id));
    putU8(body, 0); // a push button, not a menu item
    // The offset counts from its own field to the first action block.
    putU16(body, static_cast<unsigned>(2 + records.size()));
    body += records;
    putU16(body, 0);   // the last (and only) action block
    putU8(body, 0x08); // on release: over-down to over-up
    putU8(body, 0x00);
    body += onRelease.bytes();
    putU8(body, 0);
    tag(SwfTag::DefineButton2, body);
    return id;
}

void SwfMovie::place(int characterId, int depth) {
    std::string body;
    putU8(body, 0x02); // carries a character
    putU16(body, static_cast<unsigned>(depth));
    putU16(body, static_cast<unsigned>(characterId));
    tag(SwfTag::PlaceObject2, body);
}

void SwfMovie::remove(int depth) {
    std::string body;
    putU16(body, static_cast<unsigned>(depth));
    tag(SwfTag::RemoveObject2, body);
}

void SwfMovie::doAction(const SwfScript& script) {
    tag(SwfTag::DoAction, script.bytes() + std::string(1, '\0'));
}

void SwfMovie::showFrame() {
    tag(SwfTag::ShowFrame, {});
    ++frames_;
}

std::string SwfMovie::bytes() const {
    std::string body;
    body += pixelRect({0, 0, width_, height_});
    putU8(body, 0); // frames a second, 8.8 fixed point
    putU8(body, static_cast<unsigned>(framesPerSecond_));
    putU16(body, static_cast<unsigned>(frames_));
    body += tags_;
    putU16(body, static_cast<unsigned>(SwfTag::End) << 6);

    std::string file = "FWS";
    putU8(file, kVersion);
    putU32(file, static_cast<std::uint32_t>(8 + body.size()));
    return file + body;
}

} // namespace samplebook
