// The SWF writer, checked by decoding its own output: the header and tags, the shapes' bounds,
// fill and outline, the button's records and conditions, and the scripts, which a small stack
// machine runs to show what each sample movie puts on the clipboard.
#include "samples/generator/BookSources.h"
#include "samples/generator/SampleMovies.h"
#include "samples/generator/SwfWriter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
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
    BitReader(const std::string& bytes, std::size_t at) : bytes_(bytes), byte_(at) {}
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

unsigned u8(const std::string& b, std::size_t at) {
    return static_cast<unsigned char>(b.at(at));
}
unsigned u16(const std::string& b, std::size_t at) {
    return u8(b, at) | u8(b, at + 1) << 8;
}
std::uint32_t u32(const std::string& b, std::size_t at) {
    return u16(b, at) | static_cast<std::uint32_t>(u16(b, at + 2)) << 16;
}

struct Twips {
    int xMin, xMax, yMin, yMax;
    bool operator==(const Twips&) const = default;
};

Twips readRect(BitReader& bits) {
    const int width = static_cast<int>(bits.unsignedBits(5));
    Twips r{};
    r.xMin = bits.signedBits(width);
    r.xMax = bits.signedBits(width);
    r.yMin = bits.signedBits(width);
    r.yMax = bits.signedBits(width);
    return r;
}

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

DecodedMovie decodeMovie(const std::string& bytes) {
    DecodedMovie movie;
    movie.signature = bytes.substr(0, 3);
    movie.version = u8(bytes, 3);
    movie.declaredLength = u32(bytes, 4);
    BitReader bits(bytes, 8);
    movie.frame = readRect(bits);
    std::size_t at = bits.end();
    movie.framesPerSecond = u16(bytes, at) >> 8;
    movie.frameCount = u16(bytes, at + 2);
    at += 4;
    while (at < bytes.size()) {
        const unsigned header = u16(bytes, at);
        at += 2;
        std::size_t length = header & 0x3F;
        if (length == 0x3F) {
            length = u32(bytes, at);
            at += 4;
        }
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

DecodedShape decodeShape(const std::string& body) {
    DecodedShape shape;
    shape.id = u16(body, 0);
    BitReader boundsBits(body, 2);
    shape.bounds = readRect(boundsBits);
    std::size_t at = boundsBits.end();
    EXPECT_EQ(u8(body, at), 1u) << "fill styles";
    EXPECT_EQ(u8(body, at + 1), 0u) << "a solid fill";
    shape.fill = {static_cast<std::uint8_t>(u8(body, at + 2)),
                  static_cast<std::uint8_t>(u8(body, at + 3)),
                  static_cast<std::uint8_t>(u8(body, at + 4))};
    EXPECT_EQ(u8(body, at + 5), 0u) << "line styles";
    const unsigned fillBits = u8(body, at + 6) >> 4, lineBits = u8(body, at + 6) & 15;
    BitReader bits(body, at + 7);
    int x = 0, y = 0;
    for (;;) {
        if (bits.unsignedBits(1) == 0) {
            const std::uint32_t flags = bits.unsignedBits(5);
            if (flags == 0)
                break; // end of the shape
            EXPECT_EQ(flags, 0b00101u) << "a move with fill style 1";
            const int width = static_cast<int>(bits.unsignedBits(5));
            x = bits.signedBits(width);
            y = bits.signedBits(width);
            EXPECT_EQ(bits.unsignedBits(static_cast<int>(fillBits)), 1u);
            shape.corners.emplace_back(x, y);
            continue;
        }
        EXPECT_EQ(bits.unsignedBits(1), 1u) << "a straight edge";
        const int width = static_cast<int>(bits.unsignedBits(4)) + 2;
        if (bits.unsignedBits(1)) {
            x += bits.signedBits(width);
            y += bits.signedBits(width);
        } else if (bits.unsignedBits(1)) {
            y += bits.signedBits(width);
        } else {
            x += bits.signedBits(width);
        }
        shape.corners.emplace_back(x, y);
    }
    EXPECT_EQ(lineBits, 0u);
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
        if (code >= 0x80) {
            const unsigned length = u16(bytes, at);
            data = bytes.substr(at + 2, length);
            at += 2 + length;
        }
        actions.push_back({static_cast<SwfAction>(code), data});
    }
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

    void run(const std::vector<Action>& actions) {
        for (const Action& action : actions)
            step(action);
    }

    std::vector<std::string> clipboard; // every setClipboard, in order
    std::vector<std::pair<std::string, std::string>> urls;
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
    static std::string text(const Value& v) {
        if (const auto* s = std::get_if<std::string>(&v))
            return *s;
        const double d = std::get<double>(v);
        return std::to_string(static_cast<long long>(d));
    }
    static double number(const Value& v) {
        if (const auto* d = std::get_if<double>(&v))
            return *d;
        throw std::runtime_error("not a number: " + std::get<std::string>(v));
    }

    void step(const Action& action) {
        switch (action.code) {
        case SwfAction::Push:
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
            stack_.emplace_back("variable:" + name);
            return;
        }
        case SwfAction::SetVariable: {
            const Value value = pop();
            variables_[text(pop())] = value;
            return;
        }
        case SwfAction::NewObject: {
            const std::string className = text(pop());
            const int count = static_cast<int>(number(pop()));
            EXPECT_EQ(className, "Date");
            EXPECT_EQ(count, 0);
            stack_.emplace_back(std::string("a Date"));
            return;
        }
        case SwfAction::Add2: {
            const Value b = pop(), a = pop();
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
            stopped = true;
            return;
        case SwfAction::GetUrl: {
            const std::string url = action.data.substr(0, action.data.find('\0'));
            urls.emplace_back(
                url, action.data.substr(url.size() + 1, action.data.size() - url.size() - 2));
            return;
        }
        }
        throw std::runtime_error("unknown action");
    }

    void callMethod() {
        const std::string method = text(pop());
        const Value object = pop();
        const int count = static_cast<int>(number(pop()));
        std::vector<Value> args;
        for (int i = 0; i < count; ++i)
            args.push_back(pop());
        const std::string target = text(object);
        if (target == "variable:System" && method == "setClipboard") {
            clipboard.push_back(text(args.at(0)));
            stack_.emplace_back(std::string("undefined"));
            return;
        }
        if (target.starts_with("variable:")) {
            const Value& variable = variables_.at(target.substr(9));
            EXPECT_EQ(text(variable), "a Date");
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
        stack_.emplace_back(target.substr(static_cast<std::size_t>(number(args.at(0)))));
    }

    Clock clock_;
    std::vector<Value> stack_;
    std::map<std::string, Value> variables_;
};

struct RectangleCase {
    const char* name;
    SwfRect rect;
    SwfColor fill;
};

class SwfRectangles : public testing::TestWithParam<RectangleCase> {};

TEST_P(SwfRectangles, DecodeToTheirBoundsFillAndClosedOutline) {
    const RectangleCase& c = GetParam();
    samplebook::SwfMovie movie(1024, 768, 24);
    movie.setBackground({1, 2, 3});
    const int id = movie.defineRectangle(c.rect, c.fill);
    movie.place(id, 1);
    movie.showFrame();
    const std::string bytes = movie.bytes();

    const DecodedMovie decoded = decodeMovie(bytes);
    EXPECT_EQ(decoded.signature, "FWS");
    EXPECT_EQ(decoded.version, 7u);
    EXPECT_EQ(decoded.declaredLength, bytes.size());
    EXPECT_EQ(decoded.frame, (Twips{0, 1024 * 20, 0, 768 * 20}));
    EXPECT_EQ(decoded.framesPerSecond, 24u);
    EXPECT_EQ(decoded.frameCount, 1u);
    ASSERT_EQ(codesOf(decoded),
              (std::vector<SwfTag>{SwfTag::SetBackgroundColor, SwfTag::DefineShape,
                                   SwfTag::PlaceObject2, SwfTag::ShowFrame, SwfTag::End}));
    EXPECT_EQ(decoded.tags[0].body, std::string("\x01\x02\x03"));
    EXPECT_EQ(decoded.tags[2].body, std::string("\x02\x01\x00", 3) + char(id) + '\0');

    const DecodedShape shape = decodeShape(decoded.tags[1].body);
    EXPECT_EQ(shape.id, static_cast<unsigned>(id));
    const Twips expected = twipsOf(c.rect);
    EXPECT_EQ(shape.bounds, expected);
    EXPECT_EQ(shape.fill.red, c.fill.red);
    EXPECT_EQ(shape.fill.green, c.fill.green);
    EXPECT_EQ(shape.fill.blue, c.fill.blue);
    const std::vector<std::pair<int, int>> corners = {{expected.xMin, expected.yMin},
                                                      {expected.xMax, expected.yMin},
                                                      {expected.xMax, expected.yMax},
                                                      {expected.xMin, expected.yMax},
                                                      {expected.xMin, expected.yMin}};
    EXPECT_EQ(shape.corners, corners);
}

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
        if (tag.code == SwfTag::DoAction && shown == frames)
            return decodeActions(tag.body, 0, tag.body.size());
    }
    ADD_FAILURE() << "no script after frame " << frames;
    return {};
}

const ScriptRunner::Clock kMorning{2025, 3, 7, 9, 5};
const ScriptRunner::Clock kEvening{2024, 12, 31, 23, 59};

TEST(SwfMovies, FrontsActivityPostsItsRecordWhenFinishIsReleased) {
    const DecodedMovie movie = decodeMovie(samplebook::frontsActivityMovie());
    using L = samplebook::FrontsMovieLayout;
    EXPECT_EQ(movie.frame, (Twips{0, L::width * 20, 0, L::height * 20}));
    EXPECT_EQ(movie.frameCount, 1u);

    // The first frame stops, so the movie waits for the button.
    ScriptRunner firstFrame(kMorning);
    firstFrame.run(frameScript(movie, 0));
    EXPECT_TRUE(firstFrame.stopped);
    EXPECT_TRUE(firstFrame.clipboard.empty());

    std::map<unsigned, DecodedShape> shapes;
    const Tag* button = nullptr;
    for (const Tag& tag : movie.tags) {
        if (tag.code == SwfTag::DefineShape) {
            const DecodedShape shape = decodeShape(tag.body);
            shapes[shape.id] = shape;
        }
        if (tag.code == SwfTag::DefineButton2)
            button = &tag;
    }
    ASSERT_NE(button, nullptr);
    const std::string& body = button->body;
    EXPECT_EQ(u8(body, 2), 0u) << "a push button";
    const std::size_t actionsAt = 3 + u16(body, 3);
    // Up (also where it reacts), over and down, each a shape over the Finish rectangle.
    const std::vector<unsigned> states = {0x09, 0x02, 0x04};
    std::size_t at = 5;
    for (unsigned state : states) {
        EXPECT_EQ(u8(body, at), state);
        const unsigned shape = u16(body, at + 1);
        ASSERT_TRUE(shapes.count(shape));
        EXPECT_EQ(shapes[shape].bounds, twipsOf(L::finishButton));
        EXPECT_EQ(u16(body, at + 3), 1u) << "depth";
        at += 7;
    }
    EXPECT_EQ(u8(body, at), 0u) << "end of the records";
    ASSERT_EQ(actionsAt, at + 1);
    EXPECT_EQ(u16(body, actionsAt), 0u) << "the only condition block";
    EXPECT_EQ(u16(body, actionsAt + 2), 0x0008u) << "on release";
    EXPECT_EQ(shapes.at(u16(body, 6)).fill.green, L::finishColor.green);

    for (const auto& [clock, record] :
         {std::pair{kMorning, "QVR|Fronts quiz|3/7/2025|9:05|5|4|80|"},
          std::pair{kEvening, "QVR|Fronts quiz|12/31/2024|23:59|5|4|80|"}}) {
        ScriptRunner release(clock);
        release.run(decodeActions(body, actionsAt + 4, body.size()));
        EXPECT_EQ(release.clipboard, std::vector<std::string>{record});
        EXPECT_EQ(release.stackSize(), 0u) << "the script leaves nothing behind";
    }
}

TEST(SwfMovies, QuickCheckPostsOnItsOwnAndStops) {
    const DecodedMovie movie = decodeMovie(samplebook::quickCheckMovie());
    using L = samplebook::QuickCheckMovieLayout;
    EXPECT_EQ(movie.frameCount, static_cast<unsigned>(L::postingFrame));
    ScriptRunner last(kMorning);
    last.run(frameScript(movie, L::postingFrame - 1));
    EXPECT_EQ(last.clipboard, std::vector<std::string>{"QVR|Quick check|3/7/2025|9:05|3|3|100|"});
    EXPECT_TRUE(last.stopped);
    int scripts = 0;
    for (const Tag& tag : movie.tags)
        scripts += tag.code == SwfTag::DoAction;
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

TEST(SwfMovies, WhatTheFormatCannotHoldIsRefused) {
    EXPECT_THROW(samplebook::SwfMovie(0, 100, 12), samplebook::SourceError);
    EXPECT_THROW(samplebook::SwfMovie(100, 100, 256), samplebook::SourceError);
    EXPECT_THROW(samplebook::SwfScript().push(std::string("a\0b", 3)), samplebook::SourceError);
    samplebook::SwfMovie movie(100, 100, 12);
    EXPECT_THROW(movie.defineRectangle({0, 0, 4000, 10}, {}), samplebook::SourceError);
    EXPECT_THROW(samplebook::SwfScript().push(std::string(70000, 'x')), samplebook::SourceError);
}

} // namespace
