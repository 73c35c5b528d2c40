#include "samples/generator/SwfWriter.h"

#include "samples/generator/BookSources.h"

#include <bit>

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

// A straight edge along one axis.
void putAxisEdge(BitWriter& bits, bool vertical, int delta) {
    const int width = std::max(signedWidth({delta}), 2);
    if (width > 17)
        throw SourceError("a movie shape is too large");
    bits.unsignedBits(1, 1); // edge record
    bits.unsignedBits(1, 1); // straight
    bits.unsignedBits(static_cast<std::uint32_t>(width - 2), 4);
    bits.unsignedBits(0, 1); // not a general line
    bits.unsignedBits(vertical ? 1 : 0, 1);
    bits.signedBits(delta, width);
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

int SwfMovie::defineButton(int upShape, int overShape, int downShape, const SwfScript& onRelease) {
    const int id = nextCharacter_++;
    std::string records;
    // State flags: up 1, over 2, down 4, hit test 8. The identity matrix and colour transform
    // are one zero byte each.
    const std::pair<int, unsigned> states[] = {
        {upShape, 0x09}, {overShape, 0x02}, {downShape, 0x04}};
    for (const auto& [shape, flags] : states) {
        putU8(records, flags);
        putU16(records, static_cast<unsigned>(shape));
        putU16(records, 1); // depth inside the button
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
