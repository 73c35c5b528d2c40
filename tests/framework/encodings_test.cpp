/*
 * Checks the conversion between old single-byte encodings and the UTF-8 text used inside the
 * framework, and the UTF-8 validator. Bytes go through decodeText and back through encodeText,
 * which also reports how many characters it could not map.
 */
#include "framework/text/Encodings.h"

#include <gtest/gtest.h>

using fw::Encoding;

TEST(Encodings, EveryMacRomanByteRoundTrips) {
    for (int b = 0; b < 256; ++b) {
        const std::string byte(1, static_cast<char>(b));
        const std::string text = fw::decodeText(byte, Encoding::MacRoman);
        // Starts at -1 so that the check for 0 proves encodeText writes the count even when
        // nothing is lost.
        int lost = -1;
        EXPECT_EQ(fw::encodeText(text, Encoding::MacRoman, &lost), byte) << "byte " << b;
        EXPECT_EQ(lost, 0);
    }
}

// The standard leaves a few of these bytes, such as 0x81, without a character; they must survive
// the round trip too.
TEST(Encodings, EveryWindows1252ByteRoundTrips) {
    for (int b = 0; b < 256; ++b) {
        const std::string byte(1, static_cast<char>(b));
        EXPECT_EQ(
            fw::encodeText(fw::decodeText(byte, Encoding::Windows1252), Encoding::Windows1252),
            byte)
            << "byte " << b;
    }
}

TEST(Encodings, KnownCharacters) {
    struct Case {
        Encoding encoding;
        std::string bytes;
        std::string text;
    };
    // None passes bytes through untouched, even invalid ones. Some literals are split because a
    // hex escape would swallow a following letter such as b.
    const Case cases[] = {
        {Encoding::MacRoman, "\x8e", "\xc3\xa9"},                     // é
        {Encoding::MacRoman, "\xd2\xd3", "\xe2\x80\x9c\xe2\x80\x9d"}, // curly quotes
        {Encoding::MacRoman, "\xa5", "\xe2\x80\xa2"},                 // bullet
        {Encoding::MacRoman, "\xdb", "\xe2\x82\xac"},                 // euro
        {Encoding::Windows1252, "\x80", "\xe2\x82\xac"},              // euro
        {Encoding::Windows1252, "\x93\xe9", "\xe2\x80\x9c\xc3\xa9"},
        {Encoding::None, "\x8e\xff", "\x8e\xff"},
        {Encoding::UTF8,
         "\xef\xbb\xbf"
         "abc",
         "abc"}, // byte-order mark dropped
        {Encoding::UTF8,
         "a\xff"
         "b",
         "a\xef\xbf\xbd"
         "b"}, // invalid byte
    };
    for (const auto& c : cases)
        EXPECT_EQ(fw::decodeText(c.bytes, c.encoding), c.text) << c.bytes;
}

TEST(Encodings, UnmappableCharactersBecomeQuestionMarks) {
    int lost = 0;
    EXPECT_EQ(fw::encodeText("a\xe4\xb8\xad"
                             "b\xc3\xa9",
                             Encoding::MacRoman, &lost),
              "a?b\x8e");
    // Characters are counted, not bytes: the three-byte one becomes a single question mark and
    // counts once.
    EXPECT_EQ(lost, 1);
}

TEST(Encodings, Utf8WhenValidElseMacRoman) {
    EXPECT_EQ(fw::decodeText("caf\xc3\xa9", Encoding::UTF8OrMacRoman), "caf\xc3\xa9");
    // 0x8E cannot start a UTF-8 sequence, so the text is read as MacRoman, where it is é.
    EXPECT_EQ(fw::decodeText("caf\x8e", Encoding::UTF8OrMacRoman), "caf\xc3\xa9");
}

TEST(Encodings, Utf8Validation) {
    // The long cases put a sequence at different offsets: after 8 plain bytes, after 7 so that it
    // straddles the eighth, and cut off after 16. A validator that skips plain text in blocks must
    // still get these right.
    const std::pair<std::string, bool> cases[] = {
        {"", true},
        {"plain", true},
        {"\xc3\xa9", true},
        {"\xf0\x9f\x98\x80", true},
        {"\xc3", false},             // truncated
        {"\xc0\xaf", false},         // overlong "/"
        {"\xed\xa0\x80", false},     // surrogate
        {"\xf4\x90\x80\x80", false}, // past U+10FFFF
        {"\x8e", false},
        // Long plain runs around the sequences, which may begin or end at any byte of a run.
        {"a line of plain text\xc3\xa9 and more plain text", true},
        {"eight ch\xc3\xa9", true},
        {"seven c\xc3\xa9"
         "eight ch",
         true},
        {"a line of plain text\x8e and more plain text", false},
        {"sixteen bytes ok\xc3", false},
    };
    for (const auto& [bytes, valid] : cases)
        EXPECT_EQ(fw::isValidUtf8(bytes), valid) << bytes;
}
