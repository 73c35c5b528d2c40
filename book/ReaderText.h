#pragma once

// Text rules shared by the book-file readers: lines, numbers in cells and switch values.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace book {

// The lines of a text, ended by CR, LF or CR LF; an unterminated last line counts, a line end at
// the very end adds no empty line, and the empty text is one empty line.
std::vector<std::string> splitLines(std::string_view text);

// The text with every line end (CR, LF or CR LF) written as `lineEnd`.
std::string normaliseLineEnds(std::string_view text, std::string_view lineEnd);

// The number a cell's text begins with, as a whole number (fraction dropped, clamped to Int32);
// 0 when the text does not begin with a number.
std::int32_t numberInCell(std::string_view cell);

// A switch value: on when the text is "TRUE" in any letter case, off for any other text.
bool switchOn(std::string_view cell);

// The text upper-cased, as keys are before they are compared.
std::string upperKey(std::string_view key);

// The text without any of the characters of `drop` ("|\r\n": what would end a field of a record
// line, or the line).
std::string withoutCharacters(std::string_view text, std::string_view drop);

// An http or https address: the text begins with "http://" or "https://", in any letter case.
bool isWebAddress(std::string_view text);

} // namespace book
