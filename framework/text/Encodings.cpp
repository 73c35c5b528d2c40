/*
 * Converts between UTF-8, the form text has inside the program, and the encodings of stored bytes.
 * Decoding turns each byte or sequence into a code point and appends it as UTF-8; encoding walks
 * the UTF-8 by code point and looks up a byte for each. Both single-byte directions use the same
 * character tables, with the reverse tables derived from them at compile time, so the two cannot
 * drift apart. Runs of ASCII skip the per-character work, and malformed UTF-8 becomes U+FFFD where
 * text is repaired.
 */
#include "framework/text/Encodings.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

namespace fw {

namespace {

// Characters of the bytes 0x80..0xFF.
constexpr std::array<char16_t, 128> kMacRoman = {
    0x00C4, 0x00C5, 0x00C7, 0x00C9, 0x00D1, 0x00D6, 0x00DC, 0x00E1, 0x00E0, 0x00E2, 0x00E4, 0x00E3,
    0x00E5, 0x00E7, 0x00E9, 0x00E8, 0x00EA, 0x00EB, 0x00ED, 0x00EC, 0x00EE, 0x00EF, 0x00F1, 0x00F3,
    0x00F2, 0x00F4, 0x00F6, 0x00F5, 0x00FA, 0x00F9, 0x00FB, 0x00FC, 0x2020, 0x00B0, 0x00A2, 0x00A3,
    0x00A7, 0x2022, 0x00B6, 0x00DF, 0x00AE, 0x00A9, 0x2122, 0x00B4, 0x00A8, 0x2260, 0x00C6, 0x00D8,
    0x221E, 0x00B1, 0x2264, 0x2265, 0x00A5, 0x00B5, 0x2202, 0x2211, 0x220F, 0x03C0, 0x222B, 0x00AA,
    0x00BA, 0x03A9, 0x00E6, 0x00F8, 0x00BF, 0x00A1, 0x00AC, 0x221A, 0x0192, 0x2248, 0x2206, 0x00AB,
    0x00BB, 0x2026, 0x00A0, 0x00C0, 0x00C3, 0x00D5, 0x0152, 0x0153, 0x2013, 0x2014, 0x201C, 0x201D,
    0x2018, 0x2019, 0x00F7, 0x25CA, 0x00FF, 0x0178, 0x2044, 0x20AC, 0x2039, 0x203A, 0xFB01, 0xFB02,
    0x2021, 0x00B7, 0x201A, 0x201E, 0x2030, 0x00C2, 0x00CA, 0x00C1, 0x00CB, 0x00C8, 0x00CD, 0x00CE,
    0x00CF, 0x00CC, 0x00D3, 0x00D4, 0xF8FF, 0x00D2, 0x00DA, 0x00DB, 0x00D9, 0x0131, 0x02C6, 0x02DC,
    0x00AF, 0x02D8, 0x02D9, 0x02DA, 0x00B8, 0x02DD, 0x02DB, 0x02C7,
};

// The end of the run of ASCII bytes that starts at `pos`: eight bytes at a time while they are
// all ASCII, then byte by byte.
size_t asciiRunEnd(std::string_view text, size_t pos) {
    // Written as pos + 8 so that a text shorter than eight bytes cannot underflow the unsigned
    // size.
    while (pos + 8 <= text.size()) {
        std::uint64_t word;
        // A memcpy reads the word at any alignment, which a pointer cast would not allow.
        std::memcpy(&word, text.data() + pos, 8);
        // The mask holds the top bit of each of the eight bytes, so byte order does not matter. It
        // tells only that some byte is not ASCII; the loop below finds which. With the first such
        // byte at index 9, one word moves pos to 8 and one single step to 9.
        if (word & 0x8080808080808080ull)
            break;
        pos += 8;
    }
    while (pos < text.size() && static_cast<unsigned char>(text[pos]) < 0x80)
        ++pos;
    return pos;
}

// ASCII is the same in UTF-8 and the single-byte encodings (most of a book or tracking file):
// the run of it from `pos` on is copied at once and `pos` moved past it.
void copyAsciiRun(std::string_view text, size_t& pos, std::string& out) {
    const size_t end = asciiRunEnd(text, pos);
    out.append(text.substr(pos, end - pos));
    pos = end;
}

// Characters of the bytes 0x80..0x9F; 0xA0..0xFF are Latin-1.
constexpr std::array<char16_t, 32> kWindows1252 = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

constexpr char32_t kReplacement = 0xFFFD;

// Every byte gives a character. The Windows table maps bytes without an assigned character, such
// as 0x81, to the code point of the same number, so they survive a round trip.
char32_t singleByteChar(unsigned char byte, Encoding encoding) {
    if (byte < 0x80)
        return byte;
    if (encoding == Encoding::MacRoman)
        return kMacRoman[byte - 0x80];
    if (byte < 0xA0)
        return kWindows1252[byte - 0x80];
    return byte;
}

// A set's characters from byte 0x80 on (each character in it once), ordered by character, each
// with its byte: a character's byte is found without a walk through the set.
struct CharacterByte {
    char16_t character;
    unsigned char byte;
};

// Builds the reverse table: entry i stands for byte 0x80 + i before sorting. The sort is what
// makes the binary search in byteIn() valid.
template <std::size_t N>
constexpr std::array<CharacterByte, N> byCharacter(const std::array<char16_t, N>& characters) {
    std::array<CharacterByte, N> table{};
    for (std::size_t i = 0; i < N; ++i)
        table[i] = {characters[i], static_cast<unsigned char>(0x80 + i)};
    std::sort(table.begin(), table.end(), [](const CharacterByte& a, const CharacterByte& b) {
        return a.character < b.character;
    });
    return table;
}

constexpr auto kMacRomanBytes = byCharacter(kMacRoman);
constexpr auto kWindows1252Bytes = byCharacter(kWindows1252);

template <std::size_t N> int byteIn(const std::array<CharacterByte, N>& table, char32_t c) {
    // Finds the first entry not below c, which may be a different character or the end, hence the
    // equality test afterwards. Comparing as char32_t matters: cut to 16 bits, U+120AC would pass
    // for U+20AC.
    const auto found = std::lower_bound(table.begin(), table.end(), c,
                                        [](const CharacterByte& entry, char32_t wanted) {
                                            return static_cast<char32_t>(entry.character) < wanted;
                                        });
    return found != table.end() && static_cast<char32_t>(found->character) == c ? found->byte : -1;
}

// The byte that holds `c` in a single-byte set, or -1.
int singleByteOf(char32_t c, Encoding encoding) {
    if (c < 0x80)
        return static_cast<int>(c);
    if (encoding == Encoding::MacRoman)
        return byteIn(kMacRomanBytes, c);
    // The table comes first for the characters of 0x80..0x9F: U+20AC gives 0x80. U+00E9 is not in
    // it and falls through to its own number, 0xE9, while U+0080 matches neither and gives -1.
    if (const int byte = byteIn(kWindows1252Bytes, c); byte >= 0)
        return byte;
    if (c >= 0xA0 && c <= 0xFF)
        return static_cast<int>(c);
    return -1;
}

std::string_view withoutBom(std::string_view bytes) {
    if (bytes.size() >= 3 && static_cast<unsigned char>(bytes[0]) == 0xEF &&
        static_cast<unsigned char>(bytes[1]) == 0xBB &&
        static_cast<unsigned char>(bytes[2]) == 0xBF)
        return bytes.substr(3);
    return bytes;
}

// Decodes one well-formed sequence at `pos`; returns false (and leaves `pos`) when invalid.
bool decodeSequence(std::string_view s, size_t& pos, char32_t& out) {
    // Needs pos to be inside the text, since the first byte is read unchecked.
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char b0 = byte(pos);
    if (b0 < 0x80) {
        out = b0;
        ++pos;
        return true;
    }
    int length = 0;
    char32_t value = 0;
    // The smallest value that needs this many bytes. It rejects overlong forms: C0 80 decodes to
    // 0, below 0x80.
    char32_t minimum = 0;
    if ((b0 & 0xE0) == 0xC0) {
        length = 2;
        value = b0 & 0x1F;
        minimum = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        length = 3;
        value = b0 & 0x0F;
        minimum = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        length = 4;
        value = b0 & 0x07;
        minimum = 0x10000;
    } else {
        return false;
    }
    // Must come before the loop, which reads the following bytes without a bounds check.
    if (pos + length > s.size())
        return false;
    for (int i = 1; i < length; ++i) {
        const unsigned char b = byte(pos + i);
        if ((b & 0xC0) != 0x80)
            return false;
        // Each following byte adds six bits. E2 82 AC starts with 2, becomes 0x82, then 0x20AC.
        value = (value << 6) | (b & 0x3F);
    }
    // Besides overlong forms, values past the end of Unicode and the UTF-16 surrogates are invalid
    // in UTF-8.
    if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        return false;
    out = value;
    pos += length;
    return true;
}

} // namespace

// Stops at the first malformed sequence; empty input is valid.
bool isValidUtf8(std::string_view bytes) {
    size_t pos = 0;
    char32_t c = 0;
    while (pos < bytes.size()) {
        // Runs of plain ASCII, the bulk of most text, are passed at once.
        pos = asciiRunEnd(bytes, pos);
        if (pos < bytes.size() && !decodeSequence(bytes, pos, c))
            return false;
    }
    return true;
}

// Needs pos < text.size(). A bad sequence costs one byte and not its whole announced length, so
// the loops built on this move forward each time and resume at the next possible start. A cut-off
// E2 82 yields two replacement characters.
char32_t nextCodePoint(std::string_view text, size_t& pos) {
    char32_t c = 0;
    if (decodeSequence(text, pos, c))
        return c;
    ++pos;
    return kReplacement;
}

namespace {
void appendUtf8(std::string& out, char32_t c) {
    // Replacing surrogates and values out of range here keeps the output valid UTF-8 whatever the
    // caller passes.
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        c = kReplacement;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        // The reverse of decodeSequence(): U+20AC splits into 2, 2 and 0x2C, giving E2 82 AC.
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}
} // namespace

std::string utf8FromCodePoint(char32_t c) {
    std::string out;
    appendUtf8(out, c);
    return out;
}

bool isAsciiText(std::string_view bytes) {
    return asciiRunEnd(bytes, 0) == bytes.size();
}

// Gives valid UTF-8 for every encoding but None, which passes the bytes through unchecked. A byte
// order mark is dropped only on the UTF-8 paths.
std::string decodeText(std::string_view bytes, Encoding encoding) {
    switch (encoding) {
    case Encoding::None:
        return std::string(bytes);
    case Encoding::UTF8OrMacRoman:
        // Text in MacRoman with accents seldom happens to form valid UTF-8 sequences, so validity
        // decides. Pure ASCII passes as UTF-8, which gives the same result either way.
        if (isValidUtf8(withoutBom(bytes)))
            return std::string(withoutBom(bytes));
        return decodeText(bytes, Encoding::MacRoman);
    case Encoding::UTF8: {
        bytes = withoutBom(bytes);
        if (isValidUtf8(bytes))
            return std::string(bytes);
        std::string out;
        out.reserve(bytes.size());
        for (size_t pos = 0; pos < bytes.size();)
            appendUtf8(out, nextCodePoint(bytes, pos));
        return out;
    }
    case Encoding::MacRoman:
    case Encoding::Windows1252: {
        std::string out;
        // The extra quarter is only an estimate: a byte outside ASCII grows to two or three, and
        // the string still grows if that is not enough.
        out.reserve(bytes.size() + bytes.size() / 4);
        for (size_t pos = 0; pos < bytes.size();) {
            copyAsciiRun(bytes, pos, out);
            // The run may have reached the end, so the next byte is read only after this test.
            if (pos < bytes.size())
                appendUtf8(out, singleByteChar(static_cast<unsigned char>(bytes[pos++]), encoding));
        }
        return out;
    }
    }
    return std::string(bytes);
}

// Adds no byte order mark. The count pointer may be null; otherwise it is written for every
// encoding, with 0 when nothing was replaced.
std::string encodeText(std::string_view text, Encoding encoding, int* unmappable) {
    int replaced = 0;
    std::string out;
    switch (encoding) {
    case Encoding::None:
        out = std::string(text);
        break;
    case Encoding::UTF8:
    case Encoding::UTF8OrMacRoman:
        if (isValidUtf8(text)) {
            out = std::string(text);
        } else {
            for (size_t pos = 0; pos < text.size();) {
                const char32_t c = nextCodePoint(text, pos);
                replaced += c == kReplacement ? 1 : 0;
                appendUtf8(out, c);
            }
        }
        break;
    case Encoding::MacRoman:
    case Encoding::Windows1252:
        out.reserve(text.size());
        for (size_t pos = 0; pos < text.size();) {
            copyAsciiRun(text, pos, out);
            if (pos == text.size())
                break;
            // Malformed input arrives here as U+FFFD, which neither set holds, so each bad byte is
            // written as a counted '?'.
            const int byte = singleByteOf(nextCodePoint(text, pos), encoding);
            if (byte < 0) {
                ++replaced;
                out += '?';
            } else {
                out += static_cast<char>(byte);
            }
        }
        break;
    }
    if (unmappable)
        *unmappable = replaced;
    return out;
}

} // namespace fw
