#pragma once

// Text encodings of the files the program reads and writes. Text inside the program is UTF-8 in
// std::string; bytes read "without an encoding" pass through unchanged. MacRoman and
// Windows-1252 are our own tables (the Qt converters have neither).

#include <cstdint>
#include <string>
#include <string_view>

namespace fw {

enum class Encoding {
    None,           // raw bytes, passed through unchanged in both directions
    UTF8,           // UTF-8 without a byte-order mark; invalid sequences read as U+FFFD
    MacRoman,       // the classic Mac single-byte set (0xDB is the euro sign)
    Windows1252,    // Windows Latin 1 (0x81, 0x8D, 0x8F, 0x90, 0x9D read as C1 controls)
    UTF8OrMacRoman, // reading only: UTF-8 when the bytes are valid UTF-8, else MacRoman
};

// True when the bytes are well-formed UTF-8 (no overlong forms, surrogates or values past
// U+10FFFF). The empty text is valid.
bool isValidUtf8(std::string_view bytes);

// The bytes read in the given encoding, as UTF-8 text. A leading UTF-8 byte-order mark is
// dropped for UTF8 and UTF8OrMacRoman.
std::string decodeText(std::string_view bytes, Encoding encoding);
// Whether every byte is ASCII (which every encoding decodes as it is), looked at a word at a time.
bool isAsciiText(std::string_view bytes);

// UTF-8 text written in the given encoding. A character that MacRoman or Windows-1252 cannot
// hold is written as "?"; `unmappable` (when given) receives how many were replaced.
// UTF8OrMacRoman writes UTF-8. Invalid UTF-8 in the text is written as "?" by the single-byte
// sets and as U+FFFD by UTF8.
std::string encodeText(std::string_view text, Encoding encoding, int* unmappable = nullptr);

// One character (code point) as UTF-8; an invalid code point gives U+FFFD.
std::string utf8FromCodePoint(char32_t codePoint);

// Reads the code point that starts at `pos` and advances `pos` past it. An invalid sequence
// reads as U+FFFD and advances one byte. `pos` must be < text.size().
char32_t nextCodePoint(std::string_view text, size_t& pos);

} // namespace fw
