#pragma once

// Text rules shared by the book-file readers: lines, numbers in cells and switch values.

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace book {

// Finds the line ends (CR or LF) of a text from its start on, looking at each byte once however
// the two kinds mix.
class LineEndFinder {
public:
    explicit LineEndFinder(std::string_view text)
        : text_(text), cr_(text.find('\r')), lf_(text.find('\n')) {}
    // The first CR or LF at or after `from` (npos when there is none); `from` never goes back.
    std::size_t next(std::size_t from) {
        if (cr_ != std::string_view::npos && cr_ < from)
            cr_ = text_.find('\r', from);
        if (lf_ != std::string_view::npos && lf_ < from)
            lf_ = text_.find('\n', from);
        return std::min(cr_, lf_);
    }
    // The length of the line end at `at`: 2 for CR LF, else 1.
    std::size_t lengthAt(std::size_t at) const {
        return text_[at] == '\r' && at + 1 < text_.size() && text_[at + 1] == '\n' ? 2 : 1;
    }

private:
    std::string_view text_;
    std::size_t cr_; // the next CR and LF found; one before `from` is looked up again
    std::size_t lf_;
};

// What a line end at the very end of a text makes: nothing more (a file read line by line), or
// one more, empty line (a text cut at every line end).
enum class FinalLineEnd { EndsLastLine, StartsEmptyLine };

// Calls `onLine` with each line of the text, without its line end (CR, LF or CR LF), as a view
// into the text; an unterminated last line counts, and the empty text is one empty line.
template <class OnLine>
void forEachLine(std::string_view text, FinalLineEnd finalLineEnd, OnLine&& onLine) {
    LineEndFinder lineEnds(text);
    std::size_t from = 0;
    for (;;) {
        const std::size_t at = lineEnds.next(from);
        if (at == std::string_view::npos)
            break;
        // `from` and `at` lie within the text: the views are made without substr's checks.
        onLine(std::string_view(text.data() + from, at - from));
        from = at + lineEnds.lengthAt(at);
    }
    if (from < text.size() || from == 0 || finalLineEnd == FinalLineEnd::StartsEmptyLine)
        onLine(std::string_view(text.data() + from, text.size() - from));
}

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
// The same, for comparing with keys of at most `longestKey` bytes: "" for a text too long to
// upper-case to any of them (each character upper-cases to one or more, and takes at most four
// bytes; an ASCII one upper-cases to one byte), which is then not copied.
std::string upperKey(std::string_view key, std::size_t longestKey);

// The text without any of the characters of `drop` ("|\r\n": what would end a field of a record
// line, or the line).
std::string withoutCharacters(std::string_view text, std::string_view drop);

// An http or https address: the text begins with "http://" or "https://", in any letter case.
bool isWebAddress(std::string_view text);

} // namespace book
