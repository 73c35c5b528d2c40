#pragma once

// The string and number rules of the book-reader logic, in one place: Val/Str, fields,
// case-insensitive search and comparison, Left/Mid/Right counted in UTF-16 units, the "#.00%"
// number format and the roman page numbers. Text is UTF-8 in std::string. Uses QString
// internally for case folding and UTF-16 counting.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace fw {

// The number at the start of the text: leading blanks (spaces and tabs) skipped, an optional
// sign, digits, an optional "." fraction and an optional exponent ("1.5e3"); 0 when the text
// does not start with a number ("abc", "", "-"). Reading stops at the first character that does
// not fit ("12abc" is 12, "1.2.3" is 1.2). Always "." as the decimal point.
double Val(std::string_view text);

// Val for whole-number settings: the fraction is dropped toward zero ("12.9" is 12, "-3.7" is
// -3); values outside the Int64 range are clamped.
int64_t ValInt(std::string_view text);

// Plain decimal text of a number, "." as the decimal point: whole numbers without a fraction
// ("3", "-12"), others in the shortest form that reads back to the same value ("0.1",
// "33.33333333333334"); very large or small magnitudes in exponent form ("1e+20"). Val(Str(x))
// == x for every finite x. NaN and infinities give "NAN", "INF", "-INF".
std::string Str(double value);
std::string Str(int64_t value);
inline std::string Str(int value) {
    return Str(static_cast<int64_t>(value));
}
inline std::string CStr(double value) {
    return Str(value);
}

// The fields of `text` separated by `separator` (matched exactly, may be several characters).
// CountFields of the empty text is 0; otherwise the number of separators + 1. NthField is
// 1-based; a field before 1 or past the last reads "". An empty separator makes the whole text
// one field.
int CountFields(std::string_view text, std::string_view separator);
std::string NthField(std::string_view text, std::string_view separator, int n);

// All fields, empty ones kept ("a||b" gives "a", "", "b"); the empty text gives no parts.
std::vector<std::string> Split(std::string_view text, std::string_view separator);
std::string Join(const std::vector<std::string>& parts, std::string_view separator);

// 1-based position (UTF-16 units) of `needle` in `text` at or after `start`, ignoring case; 0
// when absent. An empty needle is never found (0), so search loops always end.
int InStr(std::string_view text, std::string_view needle);
int InStr(int start, std::string_view text, std::string_view needle);

// Comparisons that ignore case (Unicode simple case folding).
bool EqualsNoCase(std::string_view a, std::string_view b);
int CompareNoCase(std::string_view a, std::string_view b); // <0, 0, >0
bool StartsWithNoCase(std::string_view text, std::string_view prefix);
bool EndsWithNoCase(std::string_view text, std::string_view suffix);

// Replaces, left to right and ignoring case, every (ReplaceAll) or the first (Replace)
// occurrence of `find`; the replaced text is not searched again. An empty `find` changes nothing.
std::string ReplaceAll(std::string_view text, std::string_view find, std::string_view with);
std::string Replace(std::string_view text, std::string_view find, std::string_view with);

// Lengths and positions in UTF-16 units; Mid is 1-based; out-of-range counts are clipped.
int Len(std::string_view text);
std::string Left(std::string_view text, int count);
std::string Right(std::string_view text, int count);
std::string Mid(std::string_view text, int start);
std::string Mid(std::string_view text, int start, int count);
// The characters a reader sees in the text: a letter with its accents, an emoji made of several
// code points and a CR LF line end each count once.
int characterCount(std::string_view text);

// White space (Unicode white space, CR and LF included) removed from both ends, the start or
// the end.
std::string Trim(std::string_view text);
std::string LTrim(std::string_view text);
std::string RTrim(std::string_view text);
std::string Uppercase(std::string_view text);
std::string Lowercase(std::string_view text);

// The code point of the first character (0 for the empty text); the character of a code point.
uint32_t Asc(std::string_view text);
std::string Chr(uint32_t codePoint);

// Integer division truncating toward zero (40 + (300 - 347) \ 2 = 17); a zero divisor gives 0.
constexpr int64_t IntDiv(int64_t a, int64_t b) {
    return b == 0 ? 0 : a / b;
}

// A number in a format pattern: "#" an optional digit, "0" a digit always written, "." the
// decimal point (always "."), "," thousands grouping, "%" multiplies by 100 and is written;
// other characters are written as they stand. The last digit is rounded half away from zero.
// Format(0, "#.00%") is ".00%", Format(1/3.0, "#.00%") "33.33%", Format(1, "#.00%") "100.00%".
// NaN and infinities (as from 0/0) format as 0.
std::string Format(double value, std::string_view pattern);

// Lower-case roman numerals ("i", "iv", "xlviii") for 1..3999; "" otherwise.
std::string RomanNumeral(int value);
// The value of a roman numeral in either case, or 0 when the text is not one written in the
// standard form ("iiii", "ic" and "" give 0).
int RomanValue(std::string_view text);

// A name that comes from outside (a file name or address a book file, a box file or a reply
// gives) as a message shows it: whole when it has at most kShownNameLength characters; a longer
// one keeps its first and last characters with "..." between them, kShownNameLength in all, so
// that one name never fills a message box. Every message naming such a name shows it so.
inline constexpr int kShownNameLength = 80;
std::string shownName(std::string_view name);

} // namespace fw
