// The SWF writer, checked by decoding its own output: the header and tags, the shapes' bounds,
// fill and outline, the fonts' glyph outlines and the texts set in them, the button's records
// and conditions, and the scripts, which a small stack machine runs to show what each sample
// movie puts on the clipboard.
#include "samples/generator/BookSources.h"
#include "samples/generator/SampleMovies.h"
#include "samples/generator/SwfWriter.h"

#include "framework/plugins/FontFiles.h"
#include "framework/text/Encodings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <map>
#include <set>
#include <stdexcept>
#include <variant>

namespace {

using samplebook::SwfAction;
using samplebook::SwfColor;
using samplebook::SwfRect;
using samplebook::SwfTag;

// Bit fields, most significant bit first.
class BitReader {
public:
    // Keeps a reference to the string, so the string must outlive the reader. Reading starts at
    // the top bit of byte `at`.
    BitReader(const std::string& bytes, std::size_t at) : bytes_(bytes), byte_(at) {}
    // A count of 0 reads nothing and gives 0, even at the end of the data, because the bounds
    // check is made for each bit. From the byte 0x78, which is 01111000, five bits give 01111, or
    // 15.
    std::uint32_t unsignedBits(int count) {
        std::uint32_t value = 0;
        for (int i = 0; i < count; ++i) {
            if (byte_ >= bytes_.size())
                throw std::runtime_error("bit field past the end");
            const int bit = (static_cast<unsigned char>(bytes_[byte_]) >> (7 - bit_)) & 1;
            value = value << 1 | static_cast<std::uint32_t>(bit);
            if (++bit_ == 8) {
                bit_ = 0;
                ++byte_;
            }
        }
        return value;
    }
    int signedBits(int count) {
        const std::uint32_t value = unsignedBits(count);
        // A set top bit means a negative number in two's complement: the three bits 110 read as 6,
        // and 6 - 8 gives -2. The test of `count` comes first because a field of no bits would
        // otherwise shift by -1.
        return count && (value >> (count - 1)) ? static_cast<int>(value) - (1 << count)
                                               : static_cast<int>(value);
    }
    // The byte after the last bit read.
    std::size_t end() const { return bit_ ? byte_ + 1 : byte_; }

private:
    const std::string& bytes_;
    std::size_t byte_;
    int bit_ = 0;
};

// The checked access throws on a truncated body, and the cast keeps bytes from 0x80 up positive.
// The wider readers below are built on this one and inherit both.
unsigned u8(const std::string& b, std::size_t at) {
    return static_cast<unsigned char>(b.at(at));
}
// The low byte comes first, so 2C 01 reads as 300. Only the bit fields run from the most
// significant bit; the whole-byte fields are little-endian.
unsigned u16(const std::string& b, std::size_t at) {
    return u8(b, at) | u8(b, at + 1) << 8;
}
std::uint32_t u32(const std::string& b, std::size_t at) {
    return u16(b, at) | static_cast<std::uint32_t>(u16(b, at + 2)) << 16;
}

// Twips are twentieths of a pixel. The order is both x values and then both y values, as the
// format stores them, and the brace lists in the tests depend on it.
struct Twips {
    int xMin, xMax, yMin, yMax;
    bool operator==(const Twips&) const = default;
};

// Five bits give the width of the four signed fields after them. With width 6 the rectangle takes
// 5 + 4 * 6 = 29 bits, so whatever follows starts after the fourth byte.
Twips readRect(BitReader& bits) {
    const int width = static_cast<int>(bits.unsignedBits(5));
    Twips r{};
    // Each read moves the reader on, so the four stay separate statements in the format's order.
    r.xMin = bits.signedBits(width);
    r.xMax = bits.signedBits(width);
    r.yMin = bits.signedBits(width);
    r.yMax = bits.signedBits(width);
    return r;
}

// The rectangle that starts at byte `at`; `at` moves past it.
Twips rectAt(const std::string& bytes, std::size_t& at) {
    BitReader bits(bytes, at);
    const Twips r = readRect(bits);
    // The position is rounded up to a whole byte, because the field after a rectangle is read from
    // a byte boundary again.
    at = bits.end();
    return r;
}

SwfColor colorAt(const std::string& b, std::size_t at) {
    return {static_cast<std::uint8_t>(u8(b, at)), static_cast<std::uint8_t>(u8(b, at + 1)),
            static_cast<std::uint8_t>(u8(b, at + 2))};
}

// The shape {80, 160, 640, 60} becomes x from 1600 to 14400 and y from 3200 to 4400.
Twips twipsOf(SwfRect r) {
    return {r.left * 20, (r.left + r.width) * 20, r.top * 20, (r.top + r.height) * 20};
}

struct Tag {
    SwfTag code;
    std::string body;
};

struct DecodedMovie {
    std::string signature;
    unsigned version = 0;
    std::uint32_t declaredLength = 0;
    Twips frame{};
    unsigned framesPerSecond = 0;
    unsigned frameCount = 0;
    std::vector<Tag> tags;
};

// The first eight bytes have a fixed layout. The frame rectangle after them varies in length, so
// the rate, the frame count and the tags are found from where the rectangle ends.
DecodedMovie decodeMovie(const std::string& bytes) {
    DecodedMovie movie;
    movie.signature = bytes.substr(0, 3);
    movie.version = u8(bytes, 3);
    movie.declaredLength = u32(bytes, 4);
    BitReader bits(bytes, 8);
    movie.frame = readRect(bits);
    std::size_t at = bits.end();
    // The rate is a fixed-point number with its whole part in the high byte: 24 frames a second
    // are stored as 0x1800.
    movie.framesPerSecond = u16(bytes, at) >> 8;
    movie.frameCount = u16(bytes, at + 2);
    at += 4;
    // Reading goes on to the end of the file and not just to the End tag, so anything written
    // after End would show up as a further tag or throw.
    while (at < bytes.size()) {
        const unsigned header = u16(bytes, at);
        at += 2;
        // The low six bits are the length and the ten above them the tag's code. The length 63 is
        // kept as a sign that a 32-bit length follows, so a body of 63 bytes or more needs the
        // long form.
        std::size_t length = header & 0x3F;
        if (length == 0x3F) {
            length = u32(bytes, at);
            at += 4;
        }
        // Without this check substr would quietly cut the last body short, and the error would
        // surface later as a puzzling mismatch.
        if (at + length > bytes.size())
            throw std::runtime_error("a tag runs past the end");
        movie.tags.push_back({static_cast<SwfTag>(header >> 6), bytes.substr(at, length)});
        at += length;
    }
    return movie;
}

std::vector<SwfTag> codesOf(const DecodedMovie& movie) {
    std::vector<SwfTag> codes;
    for (const Tag& tag : movie.tags)
        codes.push_back(tag.code);
    return codes;
}

struct DecodedShape {
    unsigned id = 0;
    Twips bounds{};
    SwfColor fill;
    // The outline's corners in order, from the start point back to it.
    std::vector<std::pair<int, int>> corners;
};

// The rest of a straight edge record after its two type bits: moves the pen (x, y) to its end.
void readStraightEdge(BitReader& bits, int& x, int& y) {
    // The field holds the width less 2, so its four bits cover widths from 2 to 17.
    const int width = static_cast<int>(bits.unsignedBits(4)) + 2;
    // The first bit tells a general edge with both distances from one along an axis. For an axis
    // edge a second bit picks vertical or horizontal, and only that one distance is stored.
    if (bits.unsignedBits(1)) {
        x += bits.signedBits(width);
        y += bits.signedBits(width);
    } else if (bits.unsignedBits(1)) {
        y += bits.signedBits(width);
    } else {
        x += bits.signedBits(width);
    }
}

// Understands just the form these tests expect: one solid fill, no lines, straight edges. Most
// departures are recorded as failures while decoding goes on, so the first message reported is the
// one to look at.
DecodedShape decodeShape(const std::string& body) {
    DecodedShape shape;
    shape.id = u16(body, 0);
    std::size_t at = 2;
    shape.bounds = rectAt(body, at);
    EXPECT_EQ(u8(body, at), 1u) << "fill styles";
    EXPECT_EQ(u8(body, at + 1), 0u) << "a solid fill";
    shape.fill = colorAt(body, at + 2);
    EXPECT_EQ(u8(body, at + 5), 0u) << "line styles";
    // One byte holds both index widths, the fill's in the high four bits and the line's in the low
    // four. They say how many bits a later style index takes.
    const unsigned fillBits = u8(body, at + 6) >> 4, lineBits = u8(body, at + 6) & 15;
    BitReader bits(body, at + 7);
    int x = 0, y = 0;
    for (;;) {
        if (bits.unsignedBits(1) == 0) {
            // The five flags are, from the top, new styles, line style, fill style 1, fill style 0
            // and move. So 0b00101 is a move that also sets fill style 1, and all zeros end the
            // shape.
            const std::uint32_t flags = bits.unsignedBits(5);
            if (flags == 0)
                break; // end of the shape
            EXPECT_EQ(flags, 0b00101u) << "a move with fill style 1";
            const int width = static_cast<int>(bits.unsignedBits(5));
            // A move sets the pen outright, while the edges after it add to the pen. That is why
            // the values are assigned here and added in readStraightEdge.
            x = bits.signedBits(width);
            y = bits.signedBits(width);
            EXPECT_EQ(bits.unsignedBits(static_cast<int>(fillBits)), 1u);
            shape.corners.emplace_back(x, y);
            continue;
        }
        EXPECT_EQ(bits.unsignedBits(1), 1u) << "a straight edge";
        readStraightEdge(bits, x, y);
        // The start was added by the move and each edge adds its end, so a closed rectangle has
        // five corners, the last equal to the first.
        shape.corners.emplace_back(x, y);
    }
    EXPECT_EQ(lineBits, 0u);
    // The reader rounds up to a whole byte, so the zero to seven padding bits after the end record
    // don't count as left over.
    EXPECT_EQ(bits.end(), body.size()) << "the shape fills its tag";
    return shape;
}

struct Action {
    SwfAction code;
    std::string data;
};

// Action records from `at` to their closing 0, which is the last byte before `end`.
std::vector<Action> decodeActions(const std::string& bytes, std::size_t at, std::size_t end) {
    std::vector<Action> actions;
    while (at < end && bytes.at(at) != 0) {
        const unsigned code = u8(bytes, at++);
        std::string data;
        // Codes from 0x80 up carry a 16-bit length and that many data bytes. Lower codes are a
        // single byte, and reading a length for them would swallow the next actions.
        if (code >= 0x80) {
            const unsigned length = u16(bytes, at);
            data = bytes.substr(at + 2, length);
            at += 2 + length;
        }
        actions.push_back({static_cast<SwfAction>(code), data});
    }
    // The loop rests on the closing 0, so this catches a missing terminator as well as bytes that
    // follow it.
    EXPECT_EQ(at + 1, end) << "actions end with their closing 0";
    return actions;
}

// A stack machine for the actions the writer makes, with a clock of its own: what the scripts
// would do in a player.
class ScriptRunner {
public:
    using Value = std::variant<double, std::string>;
    struct Clock {
        int year, month, day, hours, minutes;
    };

    explicit ScriptRunner(Clock clock) : clock_(clock) {}

    // Nothing is reset between runs: the stack, the variables and the recorded effects carry on.
    // The tests make a new runner wherever they need a clean start.
    void run(const std::vector<Action>& actions) {
        for (const Action& action : actions)
            step(action);
    }

    std::vector<std::string> clipboard; // every setClipboard, in order
    std::vector<std::pair<std::string, std::string>> urls;
    std::vector<int> frames; // every frame gone to, in order
    bool stopped = false;
    std::size_t stackSize() const { return stack_.size(); }

private:
    Value pop() {
        if (stack_.empty())
            throw std::runtime_error("pop from an empty stack");
        Value v = stack_.back();
        stack_.pop_back();
        return v;
    }
    // Numbers are written as whole numbers with any fraction cut off, so 2025.0 reads "2025" in a
    // clipboard record.
    static std::string text(const Value& v) {
        if (const auto* s = std::get_if<std::string>(&v))
            return *s;
        const double d = std::get<double>(v);
        return std::to_string(static_cast<long long>(d));
    }
    // Text is refused here, not converted, so a script that relies on turning text into a number
    // fails in the test.
    static double number(const Value& v) {
        if (const auto* d = std::get_if<double>(&v))
            return *d;
        throw std::runtime_error("not a number: " + std::get<std::string>(v));
    }

    void step(const Action& action) {
        switch (action.code) {
        case SwfAction::Push:
            // Type 0 is a text that ends with a zero byte: for 00 'a' 'b' 00 the search from 1
            // finds 3, and 3 - 1 leaves the two letters. Type 7 is a signed 32-bit integer. Only
            // the first value of a Push is read.
            if (action.data.at(0) == 0)
                stack_.emplace_back(action.data.substr(1, action.data.find('\0', 1) - 1));
            else if (action.data.at(0) == 7)
                stack_.emplace_back(
                    static_cast<double>(static_cast<std::int32_t>(u32(action.data, 1))));
            else
                throw std::runtime_error("unknown push type");
            return;
        case SwfAction::GetVariable: {
            const std::string name = text(pop());
            // The name is pushed with a mark instead of its value. That lets System be used
            // without ever being set; callMethod looks the name up when a method is called on it.
            stack_.emplace_back("variable:" + name);
            return;
        }
        case SwfAction::SetVariable: {
            // The value lies on top of the name, so it has to be popped first.
            const Value value = pop();
            variables_[text(pop())] = value;
            return;
        }
        case SwfAction::NewObject: {
            const std::string className = text(pop());
            // Only the count is taken off after the class name. That is complete because the
            // constructor is expected to have no arguments.
            const int count = static_cast<int>(number(pop()));
            EXPECT_EQ(className, "Date");
            EXPECT_EQ(count, 0);
            stack_.emplace_back(std::string("a Date"));
            return;
        }
        case SwfAction::Add2: {
            // The right operand is on top. Swapping the two would not change a sum but would turn
            // "3" and "/" into "/3".
            const Value b = pop(), a = pop();
            // Two numbers are added, and as soon as one side is text the two are joined. A month
            // number 2 plus 1 is 3, while "3/" plus 7 is "3/7".
            if (std::holds_alternative<double>(a) && std::holds_alternative<double>(b))
                stack_.emplace_back(number(a) + number(b));
            else
                stack_.emplace_back(text(a) + text(b));
            return;
        }
        case SwfAction::CallMethod:
            callMethod();
            return;
        case SwfAction::Pop:
            pop();
            return;
        case SwfAction::Stop:
            // Stopping concerns the movie's frames, so the script itself runs on and later actions
            // still take effect.
            stopped = true;
            return;
        case SwfAction::GotoFrame:
            // Frames are numbered from 0 here, so 1 means the second frame.
            frames.push_back(static_cast<int>(u16(action.data, 0)));
            return;
        case SwfAction::GetUrl: {
            const std::string url = action.data.substr(0, action.data.find('\0'));
            // The data is two texts, each with a closing zero byte, and the 2 takes off both. For
            // "FSCommand:score" and "4 of 5" there are 23 bytes, and 23 - 15 - 2 leaves the 6 of
            // the target.
            urls.emplace_back(
                url, action.data.substr(url.size() + 1, action.data.size() - url.size() - 2));
            return;
        }
        }
        // Each case above returns, so this is reached just for an action the machine doesn't know.
        throw std::runtime_error("unknown action");
    }

    // Takes from the stack, top first, the method's name, the object, the number of arguments and
    // the arguments. Each way out pushes exactly one result, which the script must pop or use if
    // its stack is to end empty.
    void callMethod() {
        const std::string method = text(pop());
        const Value object = pop();
        const int count = static_cast<int>(number(pop()));
        std::vector<Value> args;
        // The first argument lies on top, so popping puts the arguments in the order of the call.
        for (int i = 0; i < count; ++i)
            args.push_back(pop());
        const std::string target = text(object);
        if (target == "variable:System" && method == "setClipboard") {
            clipboard.push_back(text(args.at(0)));
            stack_.emplace_back(std::string("undefined"));
            return;
        }
        if (target.starts_with("variable:")) {
            // The 9 is the length of the "variable:" mark. A script that calls a method on a
            // variable it never set makes at() throw.
            const Value& variable = variables_.at(target.substr(9));
            EXPECT_EQ(text(variable), "a Date");
            // Script months count from 0 while the clock here counts from 1, so March is handed
            // over as 2 and the script has to add 1 itself. A method that isn't in the table
            // throws.
            const std::map<std::string, int> fields = {{"getFullYear", clock_.year},
                                                       {"getMonth", clock_.month - 1},
                                                       {"getDate", clock_.day},
                                                       {"getHours", clock_.hours},
                                                       {"getMinutes", clock_.minutes}};
            stack_.emplace_back(static_cast<double>(fields.at(method)));
            return;
        }
        // A string's substr(start).
        EXPECT_EQ(method, "substr");
        // The object may be a number, since its text was taken above: substr(1) of 105 gives "05".
        stack_.emplace_back(target.substr(static_cast<std::size_t>(number(args.at(0)))));
    }

    Clock clock_;
    std::vector<Value> stack_;
    std::map<std::string, Value> variables_;
};

struct RectangleCase {
    // The name becomes part of the test's name, so it may hold only letters, digits and
    // underscores, and each one may occur only once in its suite.
    const char* name;
    SwfRect rect;
    SwfColor fill;
};

class SwfRectangles : public testing::TestWithParam<RectangleCase> {};

TEST_P(SwfRectangles, DecodeToTheirBoundsFillAndClosedOutline) {
    const RectangleCase& c = GetParam();
    samplebook::SwfMovie movie(1024, 768, 24);
    // Three different values, so that swapped colour channels would show in the tag's body.
    movie.setBackground({1, 2, 3});
    const int id = movie.defineRectangle(c.rect, c.fill);
    movie.place(id, 1);
    movie.showFrame();
    const std::string bytes = movie.bytes();

    const DecodedMovie decoded = decodeMovie(bytes);
    EXPECT_EQ(decoded.signature, "FWS");
    EXPECT_EQ(decoded.version, 7u);
    // The declared length covers the whole file, its own header included.
    EXPECT_EQ(decoded.declaredLength, bytes.size());
    EXPECT_EQ(decoded.frame, (Twips{0, 1024 * 20, 0, 768 * 20}));
    EXPECT_EQ(decoded.framesPerSecond, 24u);
    EXPECT_EQ(decoded.frameCount, 1u);
    // The test never asks for the End tag, so this also checks that the writer adds it by itself.
    ASSERT_EQ(codesOf(decoded),
              (std::vector<SwfTag>{SwfTag::SetBackgroundColor, SwfTag::DefineShape,
                                   SwfTag::PlaceObject2, SwfTag::ShowFrame, SwfTag::End}));
    EXPECT_EQ(decoded.tags[0].body, std::string("\x01\x02\x03"));
    // The body is the flag for "has a character", the depth and the character's id, the last two
    // in two bytes each. The explicit length 3 keeps the zero byte in the literal, and writing the
    // id as one char works for ids below 256.
    EXPECT_EQ(decoded.tags[2].body, std::string("\x02\x01\x00", 3) + char(id) + '\0');

    const DecodedShape shape = decodeShape(decoded.tags[1].body);
    EXPECT_EQ(shape.id, static_cast<unsigned>(id));
    const Twips expected = twipsOf(c.rect);
    EXPECT_EQ(shape.bounds, expected);
    EXPECT_EQ(shape.fill.red, c.fill.red);
    EXPECT_EQ(shape.fill.green, c.fill.green);
    EXPECT_EQ(shape.fill.blue, c.fill.blue);
    // Clockwise on screen from the top left corner, since y grows downwards, and back to the
    // start.
    const std::vector<std::pair<int, int>> corners = {{expected.xMin, expected.yMin},
                                                      {expected.xMax, expected.yMin},
                                                      {expected.xMax, expected.yMax},
                                                      {expected.xMin, expected.yMax},
                                                      {expected.xMin, expected.yMin}};
    EXPECT_EQ(shape.corners, corners);
}

// The last case reaches x = 3100 pixels, or 62000 twips, and y = 1639 pixels, or 32780 twips. Both
// are past what a signed 16-bit number holds, so bounds written at a fixed 16 bits would fail
// here.
INSTANTIATE_TEST_SUITE_P(
    Rectangles, SwfRectangles,
    testing::Values(RectangleCase{"OnePixelAtTheOrigin", {0, 0, 1, 1}, {255, 0, 0}},
                    RectangleCase{"ABar", {80, 160, 640, 60}, {46, 134, 193}},
                    RectangleCase{"TheWholeStage", {0, 0, 1024, 768}, {0, 0, 0}},
                    RectangleCase{"LargeAndFarOut", {1500, 1, 1600, 1638}, {9, 8, 7}}),
    [](const auto& info) { return std::string(info.param.name); });

// The actions of the movie's one DoAction tag after `frames` frames.
std::vector<Action> frameScript(const DecodedMovie& movie, unsigned frames) {
    unsigned shown = 0;
    for (const Tag& tag : movie.tags) {
        if (tag.code == SwfTag::ShowFrame)
            ++shown;
        // A frame's script comes before the ShowFrame that closes the frame, so the script of the
        // first frame is found with `shown` still at 0.
        if (tag.code == SwfTag::DoAction && shown == frames)
            return decodeActions(tag.body, 0, tag.body.size());
    }
    // The failure is recorded and an empty list returned, so a caller that runs it sees a script
    // with no effects.
    ADD_FAILURE() << "no script after frame " << frames;
    return {};
}

// The morning has a one-digit month, day, hour and minute, which shows that only the minute is
// padded. The evening has two digits throughout and December, where the script's month is 11
// before it adds 1.
const ScriptRunner::Clock kMorning{2025, 3, 7, 9, 5};
const ScriptRunner::Clock kEvening{2024, 12, 31, 23, 59};

TEST(SwfMovies, FrontsActivityPostsItsRecordWhenFinishIsReleased) {
    const DecodedMovie movie = decodeMovie(samplebook::frontsActivityMovie());
    using L = samplebook::FrontsMovieLayout;
    EXPECT_EQ(movie.frame, (Twips{0, L::width * 20, 0, L::height * 20}));
    EXPECT_EQ(movie.frameCount, 2u) << "the questions, then the score";

    // The first frame stops, so the movie waits for the button.
    ScriptRunner firstFrame(kMorning);
    firstFrame.run(frameScript(movie, 0));
    EXPECT_TRUE(firstFrame.stopped);
    EXPECT_TRUE(firstFrame.clipboard.empty());
    ScriptRunner secondFrame(kMorning);
    secondFrame.run(frameScript(movie, 1));
    EXPECT_TRUE(secondFrame.stopped) << "the score stays";
    EXPECT_TRUE(secondFrame.clipboard.empty());

    std::map<unsigned, DecodedShape> shapes;
    std::set<unsigned> texts;
    // Points into the movie's own tags, which stay unchanged for the rest of the test. The shapes
    // and texts are gathered by id because the button's records name them by id.
    const Tag* button = nullptr;
    for (const Tag& tag : movie.tags) {
        if (tag.code == SwfTag::DefineShape) {
            const DecodedShape shape = decodeShape(tag.body);
            shapes[shape.id] = shape;
        }
        if (tag.code == SwfTag::DefineText)
            texts.insert(u16(tag.body, 0));
        if (tag.code == SwfTag::DefineButton2)
            button = &tag;
    }
    ASSERT_NE(button, nullptr);
    const std::string& body = button->body;
    EXPECT_EQ(u8(body, 2), 0u) << "a push button";
    // The offset is counted from its own field at byte 3 and not from the start of the body.
    const std::size_t actionsAt = 3 + u16(body, 3);
    // Up (also where it reacts), over and down, each a shape over the Finish rectangle.
    const std::vector<unsigned> states = {0x09, 0x02, 0x04};
    // The records start after the id, the flags and the offset field. Each is seven bytes: the
    // states, a two-byte character, a two-byte depth, and two bytes for the matrix and the colour
    // transform.
    std::size_t at = 5;
    for (unsigned state : states) {
        EXPECT_EQ(u8(body, at), state);
        const unsigned shape = u16(body, at + 1);
        ASSERT_TRUE(shapes.count(shape));
        EXPECT_EQ(shapes[shape].bounds, twipsOf(L::finishButton));
        EXPECT_EQ(u16(body, at + 3), 1u) << "depth";
        at += 7;
    }
    // The label, a text above the shape in the three states, not where the button reacts.
    EXPECT_EQ(u8(body, at), 0x07u);
    // The label must be one of the texts, so a shape put here by mistake would fail.
    EXPECT_TRUE(texts.count(u16(body, at + 1)));
    EXPECT_EQ(u16(body, at + 3), 2u) << "depth";
    at += 7;
    EXPECT_EQ(u8(body, at), 0u) << "end of the records";
    // Four records of seven bytes from 5 on put the closing zero at 33, so the actions must begin
    // at 34.
    ASSERT_EQ(actionsAt, at + 1);
    // A block's size field is 0 when no other block follows it.
    EXPECT_EQ(u16(body, actionsAt), 0u) << "the only condition block";
    // The bit for letting the mouse button go while still over the button; letting go outside is a
    // different condition.
    EXPECT_EQ(u16(body, actionsAt + 2), 0x0008u) << "on release";
    // Byte 6 is the character of the first record, just behind its state byte, so this is the
    // colour of the button at rest.
    EXPECT_EQ(shapes.at(u16(body, 6)).fill.green, L::finishColor.green);

    for (const auto& [clock, record] :
         {std::pair{kMorning, "QVR|Fronts quiz|3/7/2025|9:05|5|4|80|"},
          std::pair{kEvening, "QVR|Fronts quiz|12/31/2024|23:59|5|4|80|"}}) {
        ScriptRunner release(clock);
        // The actions start after the block's two-byte size and its two-byte condition.
        release.run(decodeActions(body, actionsAt + 4, body.size()));
        EXPECT_EQ(release.clipboard, std::vector<std::string>{record});
        EXPECT_EQ(release.frames, std::vector<int>{1}) << "then the score's frame";
        EXPECT_TRUE(release.stopped);
        EXPECT_EQ(release.stackSize(), 0u) << "the script leaves nothing behind";
    }
}

TEST(SwfMovies, QuickCheckPostsOnItsOwnAndStops) {
    const DecodedMovie movie = decodeMovie(samplebook::quickCheckMovie());
    using L = samplebook::QuickCheckMovieLayout;
    EXPECT_EQ(movie.frameCount, static_cast<unsigned>(L::postingFrame));
    ScriptRunner last(kMorning);
    // The layout counts frames from 1, while frameScript counts the frames already shown, hence
    // the 1 less.
    last.run(frameScript(movie, L::postingFrame - 1));
    EXPECT_EQ(last.clipboard, std::vector<std::string>{"QVR|Quick check|3/7/2025|9:05|3|3|100|"});
    EXPECT_TRUE(last.stopped);
    int scripts = 0;
    for (const Tag& tag : movie.tags)
        scripts += tag.code == SwfTag::DoAction;
    // Together with the script found above this proves that no earlier frame has a script that
    // could stop the movie before it posts.
    EXPECT_EQ(scripts, 1);

    const DecodedMovie stop = decodeMovie(samplebook::stopFlashMovie());
    EXPECT_EQ(stop.frameCount, 1u);
    ScriptRunner stopScript(kMorning);
    stopScript.run(frameScript(stop, 0));
    EXPECT_TRUE(stopScript.stopped);
    EXPECT_TRUE(stopScript.clipboard.empty());
}

TEST(SwfMovies, GetUrlCarriesItsAddressAndTarget) {
    samplebook::SwfMovie movie(100, 100, 12);
    movie.doAction(samplebook::SwfScript().getUrl("FSCommand:score", "4 of 5").stop());
    movie.showFrame();
    ScriptRunner runner(kMorning);
    runner.run(frameScript(decodeMovie(movie.bytes()), 0));
    EXPECT_EQ(runner.urls,
              (std::vector<std::pair<std::string, std::string>>{{"FSCommand:score", "4 of 5"}}));
}

// A glyph's outline as the font holds it: its contours (each the points its edges end at, from
// the move that starts it) and the points it passes, control points too.
struct DecodedGlyph {
    std::vector<std::vector<std::pair<int, int>>> contours;
    std::vector<std::pair<int, int>> curves; // each curve's control point
    Twips reach{0, 0, 0, 0};
    bool fillsLeft = false; // the first move sets fill style 0 to 1
};

DecodedGlyph decodeGlyph(const std::string& bytes, std::size_t at, std::size_t end) {
    DecodedGlyph glyph;
    // The same packed byte as in decodeShape: one bit for a fill index in the high half, none for
    // lines in the low half. The one-bit read of the fill index below relies on it.
    EXPECT_EQ(u8(bytes, at), 0x10u) << "one fill bit, no line bits";
    BitReader bits(bytes, at + 1);
    int x = 0, y = 0;
    bool reached = false;
    // The first point replaces the box instead of widening it. Otherwise the origin would count as
    // part of each glyph, also of one that stays away from it.
    const auto reach = [&](int px, int py) {
        glyph.reach = reached
                          ? Twips{std::min(glyph.reach.xMin, px), std::max(glyph.reach.xMax, px),
                                  std::min(glyph.reach.yMin, py), std::max(glyph.reach.yMax, py)}
                          : Twips{px, px, py, py};
        reached = true;
    };
    for (;;) {
        if (bits.unsignedBits(1) == 0) {
            const std::uint32_t flags = bits.unsignedBits(5);
            if (flags == 0)
                break;
            const bool first = glyph.contours.empty();
            // The first move adds the fill flag to the move flag. Later moves leave the flag out,
            // and the fill then stays as it was.
            EXPECT_EQ(flags, first ? 0b00011u : 0b00001u) << "a move, the first with fill 0";
            const int width = static_cast<int>(bits.unsignedBits(5));
            x = bits.signedBits(width);
            y = bits.signedBits(width);
            // The index is in the data only if its flag is set, and it comes after the
            // coordinates. Reading it without the flag would shift all the bits behind it.
            if (flags & 0b00010)
                glyph.fillsLeft = bits.unsignedBits(1) == 1;
            glyph.contours.push_back({{x, y}});
            reach(x, y);
            continue;
        }
        // The edge is added to the last contour, so there has to be one.
        if (glyph.contours.empty())
            throw std::runtime_error("an edge before the first move");
        if (bits.unsignedBits(1) == 1) {
            readStraightEdge(bits, x, y);
        } else {
            const int width = static_cast<int>(bits.unsignedBits(4)) + 2;
            // The control point is stored relative to the pen and the end relative to the control
            // point. From (0, 0), the distances (50, -100) and (50, 100) give the control point
            // (50, -100) and the end (100, 0).
            x += bits.signedBits(width);
            y += bits.signedBits(width);
            glyph.curves.emplace_back(x, y);
            // The control point counts towards the reach although the curve passes below it: in
            // that example the curve rises to -50, but the reach goes to -100.
            reach(x, y);
            x += bits.signedBits(width);
            y += bits.signedBits(width);
        }
        glyph.contours.back().emplace_back(x, y);
        reach(x, y);
    }
    // The end of a glyph is where the next offset points, so this catches gaps and overlaps in the
    // glyph table.
    EXPECT_EQ(bits.end(), end) << "the glyph fills its place in the table";
    return glyph;
}

struct DecodedFont {
    unsigned id = 0, flags = 0;
    std::string name;
    std::u32string characters; // the code table
    std::vector<DecodedGlyph> glyphs;
    unsigned ascent = 0, descent = 0;
    std::vector<int> advances;
    std::vector<Twips> bounds;
};

DecodedFont decodeFont(const std::string& body) {
    DecodedFont font;
    font.id = u16(body, 0);
    font.flags = u8(body, 2);
    // Without the first flag the measures, advances and bounds read below would be absent, and
    // without the second the codes would be single bytes.
    EXPECT_EQ(font.flags & 0x84u, 0x84u) << "layout and 16-bit codes";
    const unsigned nameLength = u8(body, 4);
    font.name = body.substr(5, nameLength);
    std::size_t at = 5 + nameLength;
    const unsigned count = u16(body, at);
    at += 2;
    const bool wide = font.flags & 0x08;
    const std::size_t tableAt = at;
    // The offsets count from the start of the offset table. It has one entry more than there are
    // glyphs, and that last one leads to the code table, so offset(i + 1) is the end of the last
    // glyph too. Three glyphs with 16-bit offsets put the first glyph at 8.
    const auto offset = [&](unsigned i) {
        return tableAt + (wide ? u32(body, tableAt + 4 * i) : u16(body, tableAt + 2 * i));
    };
    for (unsigned i = 0; i < count; ++i)
        font.glyphs.push_back(decodeGlyph(body, offset(i), offset(i + 1)));
    at = offset(count);
    for (unsigned i = 0; i < count; ++i)
        font.characters.push_back(static_cast<char32_t>(u16(body, at + 2 * i)));
    at += 2 * count;
    font.ascent = u16(body, at);
    font.descent = u16(body, at + 2);
    // Steps over the ascent, the descent and a third two-byte field, the leading, which isn't
    // kept.
    at += 6;
    for (unsigned i = 0; i < count; ++i)
        font.advances.push_back(static_cast<std::int16_t>(u16(body, at + 2 * i)));
    at += 2 * count;
    for (unsigned i = 0; i < count; ++i)
        font.bounds.push_back(rectAt(body, at));
    EXPECT_EQ(u16(body, at), 0u) << "no kerning pairs";
    EXPECT_EQ(at + 2, body.size()) << "the font fills its tag";
    return font;
}

struct DecodedText {
    unsigned id = 0, font = 0;
    Twips bounds{};
    SwfColor color;
    int x = 0, y = 0;
    unsigned height = 0;
    std::vector<unsigned> glyphs;
    std::vector<int> advances;
};

DecodedText decodeText(const std::string& body) {
    DecodedText text;
    text.id = u16(body, 0);
    std::size_t at = 2;
    text.bounds = rectAt(body, at);
    // One zero byte says no scale, no rotation and a translation of no bits, so the position comes
    // wholly from the record's own offsets.
    EXPECT_EQ(u8(body, at), 0u) << "the identity matrix";
    const int glyphBits = static_cast<int>(u8(body, at + 1));
    const int advanceBits = static_cast<int>(u8(body, at + 2));
    at += 3;
    // The top bit marks a text record, and the low four bits announce the font, the colour and
    // both offsets. With all of them present the fields below sit at fixed distances from here.
    EXPECT_EQ(u8(body, at), 0x8Fu) << "one record with font, colour and offsets";
    text.font = u16(body, at + 1);
    text.color = colorAt(body, at + 3);
    text.x = static_cast<std::int16_t>(u16(body, at + 6));
    text.y = static_cast<std::int16_t>(u16(body, at + 8));
    text.height = u16(body, at + 10);
    // A single byte, so one record holds at most 255 glyphs.
    const unsigned count = u8(body, at + 12);
    BitReader bits(body, at + 13);
    for (unsigned i = 0; i < count; ++i) {
        text.glyphs.push_back(bits.unsignedBits(glyphBits));
        text.advances.push_back(bits.signedBits(advanceBits));
    }
    EXPECT_EQ(u8(body, bits.end()), 0u) << "end of the records";
    EXPECT_EQ(bits.end() + 1, body.size()) << "the text fills its tag";
    return text;
}

// The texts of a movie as they read, by the frame they come on in (buttons' labels with the
// button), each checked against its font: glyphs the font holds, inside the stage.
std::map<unsigned, std::vector<std::string>> textsByFrame(const DecodedMovie& movie) {
    // One pass is enough because a character is defined before it is used. A text that came ahead
    // of its font would make fonts.at throw.
    std::map<unsigned, DecodedFont> fonts;
    std::map<unsigned, std::string> texts;
    std::map<unsigned, std::vector<unsigned>> labels; // a button's texts
    std::map<unsigned, std::vector<std::string>> shown;
    unsigned frame = 0;
    for (const Tag& tag : movie.tags) {
        switch (tag.code) {
        case SwfTag::DefineFont2: {
            DecodedFont font = decodeFont(tag.body);
            fonts[font.id] = std::move(font);
            break;
        }
        case SwfTag::DefineText: {
            const DecodedText text = decodeText(tag.body);
            const DecodedFont& font = fonts.at(text.font);
            std::string read;
            for (unsigned glyph : text.glyphs)
                read += fw::utf8FromCodePoint(font.characters.at(glyph));
            EXPECT_GE(text.bounds.xMin, movie.frame.xMin) << read;
            EXPECT_LE(text.bounds.xMax, movie.frame.xMax) << read;
            EXPECT_GE(text.bounds.yMin, movie.frame.yMin) << read;
            EXPECT_LE(text.bounds.yMax, movie.frame.yMax) << read;
            texts[text.id] = read;
            break;
        }
        case SwfTag::DefineButton2:
            // Walks the seven-byte records from byte 5 to the zero that closes them. Characters
            // that aren't texts, such as the button's shapes, are passed over.
            for (std::size_t at = 5; u8(tag.body, at) != 0; at += 7)
                if (texts.count(u16(tag.body, at + 1)))
                    labels[u16(tag.body, 0)].push_back(u16(tag.body, at + 1));
            break;
        case SwfTag::PlaceObject2: {
            // The character's id follows one byte of flags and two bytes of depth.
            const unsigned character = u16(tag.body, 3);
            if (texts.count(character))
                shown[frame].push_back(texts[character]);
            // For a character that isn't a button the lookup makes an empty list, so nothing is
            // added.
            for (unsigned label : labels[character])
                shown[frame].push_back(texts[label]);
            break;
        }
        case SwfTag::ShowFrame:
            // Frames count from 0 here, the same as in frameScript, and what is placed before the
            // first ShowFrame belongs to frame 0.
            ++frame;
            break;
        default:
            break;
        }
    }
    return shown;
}

struct ActivityTextCase {
    const char* name;
    std::string (*movie)(const std::string&);
    std::map<unsigned, std::vector<std::string>> texts;
};

class SwfActivityTexts : public testing::TestWithParam<ActivityTextCase> {};

TEST_P(SwfActivityTexts, ShowTheirQuestionsAndAnswersThenTheScoreTheyPost) {
    const DecodedMovie movie = decodeMovie(GetParam().movie(SAMPLEBOOK_FONT_DIR));
    EXPECT_EQ(textsByFrame(movie), GetParam().texts);
    // A set, so several fonts of one family count once; the test asks which family is used, not
    // how many fonts there are.
    std::set<std::string> families;
    for (const Tag& tag : movie.tags)
        if (tag.code == SwfTag::DefineFont2)
            families.insert(decodeFont(tag.body).name);
    EXPECT_EQ(families, std::set<std::string>{"DejaVu Sans"});
}

INSTANTIATE_TEST_SUITE_P(
    Activities, SwfActivityTexts,
    testing::Values(
        ActivityTextCase{"Fronts",
                         &samplebook::frontsActivityMovie,
                         {{0,
                           {"Fronts quiz", "Chapter 3  \u2022  Air Masses and Fronts",
                            "Which front does each sentence describe?",
                            "Answer A for the cold front or B for the warm front, then press "
                            "Finish.",
                            "A   Cold front", "cold air pushes under warm air", "B   Warm front",
                            "warm air slides up over cold air",
                            "1.  A line of heavy showers and a sudden drop in temperature",
                            "2.  Hours of light, steady rain ahead of the front",
                            "3.  High thin clouds that thicken slowly into a grey layer",
                            "4.  Cool, dry, clear air once it has passed",
                            "5.  The gentlest slope of the two fronts", "Finish"}},
                          {1, {"Score: 4 of 5 (80%) posted"}}}},
        ActivityTextCase{"QuickCheck",
                         &samplebook::quickCheckMovie,
                         {{0,
                           {"Quick check: true or false?", "1.  Cold air is heavier than warm air.",
                            "Answer: True", "2.  Warm fronts bring heavy showers.", "Answer: False",
                            "3.  A front is where two air masses meet.", "Answer: True"}},
                          {samplebook::QuickCheckMovieLayout::postingFrame - 1,
                           {"Score: 3 of 3 (100%) posted"}}}},
        ActivityTextCase{"Wind",
                         &samplebook::windMovie,
                         {{0, {"Wind: air moving from high to low pressure", "High", "Low"}}}}),
    [](const auto& info) { return std::string(info.param.name); });

// An outline made by hand: a square whose last side the writer closes, then a curve that is the
// elevation of a quadratic one with its control point at (50, -100).
fw::FontOutlines handMadeFont() {
    using K = fw::OutlineStep::Kind;
    // The y values are negative above the baseline. The advance 600.4 has a fraction so that the
    // rounding to 600 is tested.
    fw::GlyphOutline box{
        U'x',
        600.4,
        {{K::Move, 100, 0}, {K::Line, 100, -500}, {K::Line, 500, -500}, {K::Line, 500, 0}}};
    // The inner control points lie two thirds of the way from each end to the quadratic one: from
    // (0, 0) that is (33.3, -66.7), and from (100, 0) it is (66.7, -66.7). The writer can
    // therefore recover (50, -100) exactly.
    fw::GlyphOutline arch{
        U'n',
        300,
        {{K::Move, 0, 0}, {K::Cubic, 100, 0, 100.0 / 3, -200.0 / 3, 200.0 / 3, -200.0 / 3}}};
    fw::GlyphOutline space{U' ', 250.6, {}};
    return {"Hand", true, 800, 200, 30, {box, arch, space}};
}

TEST(SwfText, GlyphOutlinesBecomeClosedContoursOfQuadraticCurves) {
    samplebook::SwfMovie movie(200, 100, 12);
    const int font = movie.defineFont(handMadeFont());
    movie.showFrame();
    const DecodedMovie decoded = decodeMovie(movie.bytes());
    ASSERT_EQ(codesOf(decoded),
              (std::vector<SwfTag>{SwfTag::DefineFont2, SwfTag::ShowFrame, SwfTag::End}));
    const DecodedFont decodedFont = decodeFont(decoded.tags[0].body);
    EXPECT_EQ(decodedFont.id, static_cast<unsigned>(font));
    EXPECT_EQ(decodedFont.name, "Hand");
    EXPECT_EQ(decodedFont.flags & 0x01u, 1u) << "bold";
    // The characters stay in the order they were given in, so x, n and the space are glyphs 0, 1
    // and 2, the numbers the next test expects.
    EXPECT_EQ(decodedFont.characters, U"xn ");
    EXPECT_EQ(decodedFont.ascent, 800u);
    EXPECT_EQ(decodedFont.descent, 200u);
    EXPECT_EQ(decodedFont.advances, (std::vector<int>{600, 300, 251}));

    const DecodedGlyph& box = decodedFont.glyphs[0];
    EXPECT_TRUE(box.fillsLeft);
    EXPECT_EQ(box.contours, (std::vector<std::vector<std::pair<int, int>>>{
                                {{100, 0}, {100, -500}, {500, -500}, {500, 0}, {100, 0}}}));
    EXPECT_EQ(decodedFont.bounds[0], (Twips{100, 500, -500, 0}));
    const DecodedGlyph& arch = decodedFont.glyphs[1];
    EXPECT_EQ(arch.curves, (std::vector<std::pair<int, int>>{{50, -100}}));
    EXPECT_EQ(arch.contours,
              (std::vector<std::vector<std::pair<int, int>>>{{{0, 0}, {100, 0}, {0, 0}}}))
        << "closed by a line back to its start";
    EXPECT_EQ(decodedFont.bounds[1], (Twips{0, 100, -100, 0}));
    EXPECT_TRUE(decodedFont.glyphs[2].contours.empty()) << "the space draws nothing";
}

TEST(SwfText, ALineIsSetAtTheFontsAdvancesWithoutRoundingDrift) {
    samplebook::SwfMovie movie(400, 100, 12);
    const int font = movie.defineFont(handMadeFont());
    // 1000 em units at 20 pixels are 19.53125 pixels, 390.625 twips.
    const std::string line = "xn x n";
    // The width is summed from the rounded advances: 2302 units at 20 pixels are about 44.96
    // pixels. Summing 600.4 and 250.6 as they stand would give another result.
    EXPECT_DOUBLE_EQ(movie.textWidth(font, 20, line), (600 * 2 + 300 * 2 + 251 * 2) * 20.0 / 1024);
    const int id = movie.defineText(font, 20, {10, 20, 30}, 15, 60, line);
    movie.place(id, 1);
    movie.showFrame();
    const DecodedMovie decoded = decodeMovie(movie.bytes());
    const DecodedText text = decodeText(decoded.tags[1].body);
    EXPECT_EQ(text.id, static_cast<unsigned>(id));
    EXPECT_EQ(text.font, static_cast<unsigned>(font));
    EXPECT_EQ(text.height, 400u);
    EXPECT_EQ(text.x, 300);
    EXPECT_EQ(text.y, 1200);
    EXPECT_EQ(text.color.blue, 30);
    EXPECT_EQ(text.glyphs, (std::vector<unsigned>{0, 1, 2, 0, 2, 1}));
    // Each advance lands the pen where the exact sum of the advances rounds to.
    int pen = 0;
    long units = 0;
    const int unitsOf[] = {600, 300, 251};
    for (std::size_t i = 0; i < text.glyphs.size(); ++i) {
        units += unitsOf[text.glyphs[i]];
        pen += text.advances[i];
        // Rounding each advance alone would give 234 + 117 + 98 + 234 + 98 + 117 = 898 twips,
        // while the exact sum is 899.2. So a single advance may be a twip off its own rounded
        // value: the first n takes 118, not 117.
        EXPECT_EQ(pen, std::lround(units * 400.0 / 1024)) << "after glyph " << i;
    }
    // At 400 twips an em the ascent of 800 units is 312.5 and the descent of 200 is 78.1, rounded
    // to 313 above and 78 below the baseline at 1200.
    EXPECT_EQ(text.bounds, (Twips{300, 300 + pen, 1200 - 313, 1200 + 78}));
}

TEST(SwfText, TheSampleFontsGlyphsAreClosedAndInsideTheirBounds) {
    const std::u32string characters = U"Sg%8@,\u2022";
    const auto outlines = fw::fontOutlines(SAMPLEBOOK_FONT_DIR "/DejaVuSans.ttf", characters,
                                           samplebook::SwfMovie::kFontEmSquare);
    ASSERT_TRUE(outlines);
    samplebook::SwfMovie movie(100, 100, 12);
    movie.defineFont(*outlines);
    const DecodedFont font = decodeFont(decodeMovie(movie.bytes()).tags.at(0).body);
    ASSERT_EQ(font.characters, characters);
    for (std::size_t i = 0; i < characters.size(); ++i) {
        const DecodedGlyph& glyph = font.glyphs[i];
        EXPECT_TRUE(glyph.fillsLeft);
        EXPECT_FALSE(glyph.contours.empty()) << i;
        for (const auto& contour : glyph.contours)
            EXPECT_EQ(contour.front(), contour.back()) << "contour of glyph " << i << " closes";
        // The stored bounds have to take in the control points as well, since `reach` does.
        EXPECT_EQ(font.bounds[i], glyph.reach) << i;
        // Drawn above the baseline and about an em high at most.
        EXPECT_LT(glyph.reach.yMin, 0) << i;
        // An em is 1024 units, so the limit leaves a little room for a glyph slightly taller than
        // that.
        EXPECT_GT(glyph.reach.yMin, -1100) << i;
        EXPECT_EQ(font.advances[i], std::lround(outlines->glyphs[i].advance)) << i;
    }
    EXPECT_FALSE(font.glyphs[0].curves.empty()) << "an S is drawn with curves";
}

TEST(SwfMovies, WhatTheFormatCannotHoldIsRefused) {
    EXPECT_THROW(samplebook::SwfMovie(0, 100, 12), samplebook::SourceError);
    // The whole part of the frame rate has one byte, which ends at 255.
    EXPECT_THROW(samplebook::SwfMovie(100, 100, 256), samplebook::SourceError);
    // The zero byte would end the text early for whoever reads it. The length 3 is given so that
    // the string really holds all of "a", zero and "b".
    EXPECT_THROW(samplebook::SwfScript().push(std::string("a\0b", 3)), samplebook::SourceError);
    samplebook::SwfMovie movie(100, 100, 12);
    // 4000 pixels are 80000 twips, and the widest edge field, 17 signed bits, ends at 65535.
    EXPECT_THROW(movie.defineRectangle({0, 0, 4000, 10}, {}), samplebook::SourceError);
    // An action's length field has 16 bits and ends at 65535.
    EXPECT_THROW(samplebook::SwfScript().push(std::string(70000, 'x')), samplebook::SourceError);
    EXPECT_THROW(samplebook::SwfScript().gotoAndStop(-1), samplebook::SourceError);

    // Texts only in a font the movie defined, with glyphs it holds, at a size, on one line the
    // format holds.
    EXPECT_THROW(movie.defineText(1, 12, {}, 0, 20, "x"), samplebook::SourceError);
    const int font = movie.defineFont(handMadeFont());
    // A character the font lacks, a text with no glyphs, and one glyph more than the count byte
    // can hold.
    for (const std::string& text : {std::string("xy"), std::string(), std::string(256, 'x')})
        EXPECT_THROW(movie.defineText(font, 12, {}, 0, 20, text), samplebook::SourceError)
            << text.size();
    EXPECT_THROW(movie.textWidth(font, 12, "xnq"), samplebook::SourceError);
    EXPECT_THROW(movie.defineText(font, 0, {}, 0, 20, "x"), samplebook::SourceError);
    // 2000 pixels are 40000 twips, and a text's offset is a signed 16-bit number that ends at
    // 32767.
    EXPECT_THROW(movie.defineText(font, 12, {}, 2000, 20, "x"), samplebook::SourceError);
    fw::FontOutlines twice = handMadeFont();
    // A second glyph for the same character would leave it open which of the two a text means.
    twice.glyphs.push_back(twice.glyphs[0]);
    EXPECT_THROW(movie.defineFont(twice), samplebook::SourceError);
    EXPECT_THROW(movie.defineFont({"Empty", false, 1, 1, 0, {}}), samplebook::SourceError);
    // A missing font folder has to be an error, not a movie without its texts.
    EXPECT_THROW(samplebook::frontsActivityMovie("/nonexistent"), samplebook::SourceError);
}

} // namespace
