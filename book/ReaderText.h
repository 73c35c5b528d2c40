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

// The most pages a book may count: the reader keeps a table entry for every page.
inline constexpr std::int32_t kMaxPageCount = 99999;

// A page count: negative numbers read as 0, larger ones than kMaxPageCount as kMaxPageCount.
std::int32_t pageCountInCell(std::string_view cell);

// The internal page of printed body page `printed` in a book of `fmPages` front-matter pages
// (printed + fmPages), clamped to the Int32 range as the numbers in cells are.
std::int32_t internalPageOf(std::int32_t printed, std::int32_t fmPages);

// A switch value: on when the text is "TRUE" in any letter case, off for any other text.
bool switchOn(std::string_view cell);

// The text upper-cased, as keys are before they are compared.
std::string upperKey(std::string_view key);

} // namespace book
