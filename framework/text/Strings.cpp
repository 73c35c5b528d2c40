/*
 * Reads, writes, cuts, compares and formats text and numbers held as UTF-8. Functions that count
 * positions or ignore case convert to UTF-16 through QString, work there and convert back. Several
 * of them first test for pure ASCII and then work on the bytes, because a byte and a UTF-16 unit
 * are the same thing there. The field functions match their separator on the bytes and never
 * convert. Nothing is kept between calls, and odd arguments are mostly clipped or answered with an
 * empty text or 0. Some functions rest on others: whole numbers are read through the general
 * number reader, and a roman numeral is checked by writing it again.
 */
#include "framework/text/Strings.h"

#include "framework/text/Encodings.h"

#include <QString>
#include <QTextBoundaryFinder>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

namespace fw {

namespace {

// The size is passed along because a string_view need not end in a null byte. Invalid UTF-8 turns
// into U+FFFD here, so a text that goes through QString and back can differ from its input bytes.
QString q(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::string s(const QString& text) {
    return text.toStdString();
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Plain ASCII text folds its case by letters A-Z alone, so it is compared without QString (the
// glossary's look-up compares every term at each keystroke).
bool isAscii(std::string_view text) {
    // The cast matters where char is signed: bytes from 0x80 up would be negative and pass the
    // test. An empty text counts as ASCII.
    for (const char c : text)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

char asciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool asciiEqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (asciiLower(a[i]) != asciiLower(b[i]))
            return false;
    return true;
}

} // namespace

// Finds by hand how far the number reaches, then gives just that piece to from_chars, so neither
// the locale nor trailing text can affect the reading.
double Val(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    const size_t start = i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;
    // Digits on both sides of the point are counted together, so ".5" and "5." are numbers while
    // "." and "-" have none and give 0.
    size_t digits = 0;
    while (i < text.size() && isDigit(text[i])) {
        ++i;
        ++digits;
    }
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && isDigit(text[i])) {
            ++i;
            ++digits;
        }
    }
    if (digits == 0)
        return 0.0;
    size_t end = i;
    // The exponent is taken only when at least one digit follows it. For "2em" or "1e+" the end
    // stays before the "e", and the result is 2 or 1.
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-'))
            ++j;
        if (j < text.size() && isDigit(text[j])) {
            while (j < text.size() && isDigit(text[j]))
                ++j;
            end = j;
        }
    }
    // from_chars accepts a leading minus but no plus, so the plus is cut off first.
    std::string number(text.substr(start, end - start));
    if (!number.empty() && number[0] == '+')
        number.erase(0, 1);
    double value = 0.0;
    const auto result = std::from_chars(number.data(), number.data() + number.size(), value);
    if (result.ec == std::errc::result_out_of_range)
        return number[0] == '-' ? -std::numeric_limits<double>::infinity()
                                : std::numeric_limits<double>::infinity();
    return result.ec == std::errc() ? value : 0.0;
}

int64_t ValInt(std::string_view text) {
    // Converting a double outside the Int64 range is undefined, so the limits are tested before
    // the cast. 9.2e18 lies just inside the real limit of about 9.223e18, and infinities from Val
    // are caught here too.
    const double value = std::trunc(Val(text));
    if (value >= 9.2e18)
        return std::numeric_limits<int64_t>::max();
    if (value <= -9.2e18)
        return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(value);
}

std::string Str(int64_t value) {
    return std::to_string(value);
}

std::string Str(double value) {
    if (std::isnan(value))
        return "NAN";
    if (std::isinf(value))
        return value < 0 ? "-INF" : "INF";
    // Catches negative zero as well, so "-0" is never written.
    if (value == 0.0)
        return "0";
    // Below 1e15 a whole double converts to int64_t exactly, and the text gets neither a point nor
    // an exponent.
    if (std::trunc(value) == value && std::fabs(value) < 1e15)
        return std::to_string(static_cast<int64_t>(value));
    char buffer[64];
    const double magnitude = std::fabs(value);
    // to_chars without a precision writes the shortest digits that read back to the same value.
    // Fixed form is used from 1e-5 up to 1e15: 0.00002 stays "0.00002", while 1e15 becomes
    // "1e+15". In that range the text stays far below 64 characters.
    const auto format = magnitude >= 1e-5 && magnitude < 1e15 ? std::chars_format::fixed
                                                              : std::chars_format::scientific;
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, format);
    return std::string(buffer, result.ptr);
}

std::vector<std::string> Split(std::string_view text, std::string_view separator) {
    std::vector<std::string> parts;
    if (text.empty())
        return parts;
    if (separator.empty()) {
        parts.emplace_back(text);
        return parts;
    }
    size_t from = 0;
    for (;;) {
        // After a separator at the very end, `from` equals the text size; find then reports
        // nothing and the last part is empty, so "a|" gives "a" and "".
        const size_t at = text.find(separator, from);
        if (at == std::string_view::npos) {
            parts.emplace_back(text.substr(from));
            return parts;
        }
        parts.emplace_back(text.substr(from, at - from));
        from = at + separator.size();
    }
}

std::string Join(const std::vector<std::string>& parts, std::string_view separator) {
    std::string out;
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i > 0)
            out += separator;
        out += parts[i];
    }
    return out;
}

int CountFields(std::string_view text, std::string_view separator) {
    if (text.empty())
        return 0;
    if (separator.empty())
        return 1;
    int count = 1;
    // The search goes on behind the whole separator, so overlapping matches do not count: "aaa"
    // split by "aa" has 2 fields. Split and NthField step the same way, and the three must stay in
    // agreement.
    for (size_t at = text.find(separator); at != std::string_view::npos;
         at = text.find(separator, at + separator.size()))
        ++count;
    return count;
}

std::string NthField(std::string_view text, std::string_view separator, int n) {
    if (n < 1 || text.empty())
        return {};
    if (separator.empty())
        return n == 1 ? std::string(text) : std::string();
    size_t from = 0;
    // Skips n - 1 separators. For field 3 of "a|b" the first pass moves to "b", the second finds
    // no separator and the answer is empty.
    for (int field = 1; field < n; ++field) {
        const size_t at = text.find(separator, from);
        if (at == std::string_view::npos)
            return {};
        from = at + separator.size();
    }
    const size_t end = text.find(separator, from);
    return std::string(text.substr(from, end == std::string_view::npos ? end : end - from));
}

int InStr(std::string_view text, std::string_view needle) {
    return InStr(1, text, needle);
}

int InStr(int start, std::string_view text, std::string_view needle) {
    if (needle.empty())
        return 0;
    const QString haystack = q(text);
    if (start < 1)
        start = 1;
    if (start > haystack.size())
        return 0;
    // Positions are 1-based outside and 0-based in Qt. InStr(3, "abcabc", "A") searches from index
    // 2, finds index 3 and returns 4.
    const qsizetype at = haystack.indexOf(q(needle), start - 1, Qt::CaseInsensitive);
    return at < 0 ? 0 : static_cast<int>(at + 1);
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
    // Both texts must be ASCII for the short way, since a character outside ASCII can fold to an
    // ASCII letter (the Kelvin sign folds to "k").
    if (isAscii(a) && isAscii(b))
        return asciiEqualsNoCase(a, b);
    return CompareNoCase(a, b) == 0;
}

int CompareNoCase(std::string_view a, std::string_view b) {
    // ASCII text compares as the toolkit compares it (both folded to lower case), without the
    // conversion to UTF-16.
    if (isAscii(a) && isAscii(b)) {
        // Folding to lower case decides where the signs between "Z" and "a" sort: "_" (0x5F) comes
        // before "A", which is compared as "a" (0x61). When one text is the start of the other,
        // the shorter comes first.
        for (size_t i = 0; i < a.size() && i < b.size(); ++i)
            if (asciiLower(a[i]) != asciiLower(b[i]))
                return asciiLower(a[i]) < asciiLower(b[i]) ? -1 : 1;
        return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
    }
    return q(a).compare(q(b), Qt::CaseInsensitive);
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (isAscii(text) && isAscii(prefix))
        return prefix.size() <= text.size() &&
               asciiEqualsNoCase(text.substr(0, prefix.size()), prefix);
    return q(text).startsWith(q(prefix), Qt::CaseInsensitive);
}

bool EndsWithNoCase(std::string_view text, std::string_view suffix) {
    return q(text).endsWith(q(suffix), Qt::CaseInsensitive);
}

std::string ReplaceAll(std::string_view text, std::string_view find, std::string_view with) {
    // Qt finds an empty search text at every position and would insert `with` there, so this case
    // returns early.
    if (find.empty())
        return std::string(text);
    return s(q(text).replace(q(find), q(with), Qt::CaseInsensitive));
}

std::string Replace(std::string_view text, std::string_view find, std::string_view with) {
    if (find.empty())
        return std::string(text);
    QString out = q(text);
    // The index and the length replaced are both in UTF-16 units. A match is as long as `find`
    // itself, because simple case folding maps one character to one.
    const qsizetype at = out.indexOf(q(find), 0, Qt::CaseInsensitive);
    if (at >= 0)
        out.replace(at, q(find).size(), q(with));
    return s(out);
}

int Len(std::string_view text) {
    // For other text the UTF-16 count differs from the byte count: an accented "é" is two bytes
    // but one unit, and an emoji outside the basic plane is four bytes but two units.
    if (isAscii(text))
        return static_cast<int>(text.size());
    return static_cast<int>(q(text).size());
}

int characterCount(std::string_view text) {
    if (isAscii(text)) {
        // Each byte, but a line end of CR LF is one.
        int count = static_cast<int>(text.size());
        // Takes one off for each CR directly followed by LF, so "a\r\nb" has 4 bytes and counts 3.
        for (std::size_t i = 1; i < text.size(); ++i)
            count -= text[i - 1] == '\r' && text[i] == '\n';
        return count;
    }
    const QString s = q(text);
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, s);
    int count = 0;
    // The finder starts at 0 and each call moves to the end of one visible character, the end of
    // the text included, so the number of moves is the number of characters.
    while (characters.toNextBoundary() != -1)
        ++count;
    return count;
}

std::string Left(std::string_view text, int count) {
    if (isAscii(text))
        return std::string(text.substr(0, count <= 0 ? 0 : size_t(count)));
    return count <= 0 ? std::string() : s(q(text).left(count));
}

std::string Right(std::string_view text, int count) {
    // A negative count is raised to 0 before it becomes size_t, where it would otherwise turn into
    // a huge number and return the whole text. Right("abc", 5) takes min(3, 5) = 3 and starts at
    // 0.
    if (isAscii(text))
        return std::string(
            text.substr(text.size() - std::min(text.size(), size_t(std::max(count, 0)))));
    return count <= 0 ? std::string() : s(q(text).right(count));
}

std::string Mid(std::string_view text, int start) {
    const QString all = q(text);
    if (start < 1)
        start = 1;
    return start > all.size() ? std::string() : s(all.mid(start - 1));
}

std::string Mid(std::string_view text, int start, int count) {
    const QString all = q(text);
    // A start below 1 is moved to 1 without shortening the count: Mid("abc", -1, 2) gives "ab".
    if (start < 1)
        start = 1;
    if (count <= 0 || start > all.size())
        return {};
    return s(all.mid(start - 1, count));
}

std::string Trim(std::string_view text) {
    if (isAscii(text)) {
        // Space and the range tab to CR (0x09 to 0x0D) are the printing white space of ASCII.
        // `text` is a view passed by value, so moving its ends leaves the caller's text alone.
        const auto space = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
        while (!text.empty() && space(text.front()))
            text.remove_prefix(1);
        while (!text.empty() && space(text.back()))
            text.remove_suffix(1);
        return std::string(text);
    }
    return s(q(text).trimmed());
}

std::string LTrim(std::string_view text) {
    const QString all = q(text);
    // Looking at single UTF-16 units is enough, as Unicode has no white space that needs a
    // surrogate pair.
    qsizetype i = 0;
    while (i < all.size() && all[i].isSpace())
        ++i;
    return s(all.mid(i));
}

std::string RTrim(std::string_view text) {
    const QString all = q(text);
    qsizetype end = all.size();
    while (end > 0 && all[end - 1].isSpace())
        --end;
    return s(all.left(end));
}

std::string Uppercase(std::string_view text) {
    if (isAscii(text)) {
        std::string upper(text);
        for (char& c : upper)
            if (c >= 'a' && c <= 'z')
                c = static_cast<char>(c - 'a' + 'A');
        return upper;
    }
    // Unicode upper case can change the length ("ß" becomes "SS"), so positions found in the
    // original need not fit the result.
    return s(q(text).toUpper());
}

std::string Lowercase(std::string_view text) {
    if (isAscii(text)) {
        std::string lower(text);
        for (char& c : lower)
            c = asciiLower(c);
        return lower;
    }
    return s(q(text).toLower());
}

uint32_t Asc(std::string_view text) {
    // nextCodePoint needs a position inside the text, so the empty text is answered here.
    if (text.empty())
        return 0;
    size_t pos = 0;
    return nextCodePoint(text, pos);
}

std::string Chr(uint32_t codePoint) {
    return utf8FromCodePoint(codePoint);
}

// Splits the pattern into prefix, number part and suffix, writes the digits with the most decimals
// asked for, then trims and pads them to the placeholders. Format(1/3.0, "#.00%") scales to
// 33.33..., rounds to 33.33 and adds the suffix "%".
std::string Format(double value, std::string_view pattern) {
    if (!std::isfinite(value))
        value = 0.0;
    // The placeholders: integer part up to the first ".", fraction after it.
    const size_t first = pattern.find_first_of("#0.,");
    const size_t last = pattern.find_last_of("#0.,");
    if (first == std::string_view::npos)
        return std::string(pattern);
    const std::string_view prefix = pattern.substr(0, first);
    const std::string_view body = pattern.substr(first, last - first + 1);
    const std::string_view suffix = pattern.substr(last + 1);
    // The percent sign is no placeholder: it only scales the value here and is written as part of
    // the prefix or suffix.
    if (pattern.find('%') != std::string_view::npos)
        value *= 100.0;

    const size_t point = body.find('.');
    const std::string_view whole = body.substr(0, point);
    const std::string_view fraction =
        point == std::string_view::npos ? std::string_view() : body.substr(point + 1);
    // "0" places set the least number of digits on either side of the point; "#" adds to the most
    // allowed after the point but has no effect on the whole part, which is never cut short.
    int minWhole = 0;
    for (const char c : whole)
        minWhole += c == '0' ? 1 : 0;
    int minFraction = 0;
    int maxFraction = 0;
    for (const char c : fraction) {
        minFraction += c == '0' ? 1 : 0;
        maxFraction += c == '0' || c == '#' ? 1 : 0;
    }
    const bool grouping = whole.find(',') != std::string_view::npos;

    // Half away from zero on the written digits, where the scaled value is still exact enough.
    double magnitude = std::fabs(value);
    // Rounding before printing settles exact halves: 0.125 with two decimals becomes 12.5, then
    // 13, then 0.13, where snprintf alone would usually give 0.12. From 1e15 on, the scaled value
    // nears the limit of exact whole doubles and snprintf rounds instead.
    const double scale = std::pow(10.0, maxFraction);
    if (magnitude * scale < 1e15)
        magnitude = std::round(magnitude * scale) / scale;
    char buffer[400];
    std::snprintf(buffer, sizeof buffer, "%.*f", maxFraction, magnitude);
    std::string digits(buffer);
    const size_t dot = digits.find('.');
    std::string wholeDigits = digits.substr(0, dot);
    std::string fractionDigits = dot == std::string::npos ? std::string() : digits.substr(dot + 1);
    // Drops zeros that stand on "#" places: with "0.0##", 1.5 is printed as "1.500" and cut to
    // "1.5", while 2 stops at "2.0".
    while (static_cast<int>(fractionDigits.size()) > minFraction && !fractionDigits.empty() &&
           fractionDigits.back() == '0')
        fractionDigits.pop_back();
    // Leading zeros only as far as "0" placeholders ask.
    size_t strip = 0;
    // With "#.0" the value 0.5 loses its leading zero and gives ".5"; with "0.0" one whole digit
    // is required and it stays "0.5".
    while (strip < wholeDigits.size() && wholeDigits[strip] == '0' &&
           static_cast<int>(wholeDigits.size() - strip) > minWhole)
        ++strip;
    wholeDigits.erase(0, strip);
    if (static_cast<int>(wholeDigits.size()) < minWhole)
        wholeDigits = std::string(minWhole - wholeDigits.size(), '0') + wholeDigits;
    // Grouping follows the padding, so padded zeros are grouped too: 7 in "0,000" becomes "0007"
    // and then "0,007".
    if (grouping && wholeDigits.size() > 3) {
        std::string grouped;
        for (size_t i = 0; i < wholeDigits.size(); ++i) {
            // A comma goes where the digits still to come are a multiple of three. In "1234567"
            // that is before index 1 (6 left) and index 4 (3 left), giving "1,234,567".
            if (i > 0 && (wholeDigits.size() - i) % 3 == 0)
                grouped += ',';
            grouped += wholeDigits[i];
        }
        wholeDigits = grouped;
    }
    // The sign depends on the digits written, not on the value alone: -0.001 in "0.00" rounds to
    // zero and shows "0.00" without a minus.
    const bool negative = value < 0 && (wholeDigits.find_first_not_of("0,") != std::string::npos ||
                                        fractionDigits.find_first_not_of('0') != std::string::npos);
    std::string out(prefix);
    if (negative)
        out += '-';
    out += wholeDigits;
    // With "#.##" a whole number has lost its fraction digits by now, so 3 is written "3" and not
    // "3.".
    if (point != std::string_view::npos && (!fractionDigits.empty() || minFraction > 0)) {
        out += '.';
        out += fractionDigits;
    }
    out += suffix;
    return out;
}

namespace {
struct RomanDigit {
    int value;
    const char* text;
};
// Must stay in falling order with the pairs such as "cm" and "iv" among the single letters,
// because both roman functions walk it once from the top and take the largest piece that fits.
constexpr RomanDigit kRoman[] = {{1000, "m"}, {900, "cm"}, {500, "d"}, {400, "cd"}, {100, "c"},
                                 {90, "xc"},  {50, "l"},   {40, "xl"}, {10, "x"},   {9, "ix"},
                                 {5, "v"},    {4, "iv"},   {1, "i"}};
} // namespace

std::string RomanNumeral(int value) {
    if (value < 1 || value > 3999)
        return {};
    std::string out;
    for (const auto& digit : kRoman) {
        // 48 takes "xl" (8 left), "v" (3 left) and three times "i", which gives "xlviii".
        while (value >= digit.value) {
            out += digit.text;
            value -= digit.value;
        }
    }
    return out;
}

int RomanValue(std::string_view text) {
    // The longest standard numeral below 4000 is "mmmdccclxxxviii" (3888) with 15 letters, so
    // longer text cannot be one.
    if (text.empty() || text.size() > 15)
        return 0;
    const std::string lower = Lowercase(text);
    int value = 0;
    size_t pos = 0;
    for (const auto& digit : kRoman) {
        const std::string_view part(digit.text);
        // `pos` may reach the end of the text; comparing there is allowed and sees an empty piece,
        // which ends the loop. "iiii" is read to its end as 4 but written back as "iv", so it
        // gives 0; "ic" stops after "i" and fails on the position.
        while (lower.compare(pos, part.size(), part) == 0) {
            value += digit.value;
            pos += part.size();
        }
    }
    // Only the standard form counts: writing the value back must give the same text.
    return pos == lower.size() && RomanNumeral(value) == lower ? value : 0;
}

std::string shownName(std::string_view name) {
    // A character starts at every byte that is no UTF-8 continuation byte.
    const auto starts = [&name](size_t i) {
        return (static_cast<unsigned char>(name[i]) & 0xC0) != 0x80;
    };
    size_t characters = 0;
    // Counting stops one character past the limit, so a very long name is not read to its end.
    for (size_t i = 0; i < name.size() && characters <= size_t(kShownNameLength); ++i)
        characters += starts(i);
    if (characters <= size_t(kShownNameLength))
        return std::string(name);
    constexpr std::string_view kCut = "...";
    // Of 80 characters 3 go to the dots, leaving 77: 77 * 2 / 3 = 51 at the start and 26 at the
    // end.
    const size_t kept = size_t(kShownNameLength) - kCut.size();
    size_t headEnd = 0; // the start of the first character left out
    // Counts one character more than is kept and stops at its first byte, so the cut never falls
    // inside a UTF-8 sequence.
    for (size_t head = kept * 2 / 3 + 1; headEnd < name.size(); ++headEnd)
        if (starts(headEnd) && --head == 0)
            break;
    size_t tailStart = name.size(); // the start of the first of the last characters kept
    // Walks back byte by byte and counts a character when its first byte is reached, so the tail
    // also begins on a whole character.
    for (size_t tail = kept - kept * 2 / 3; tailStart > 0 && tail > 0;)
        tail -= starts(--tailStart);
    std::string shown(name.substr(0, headEnd));
    shown += kCut;
    shown += name.substr(tailStart);
    return shown;
}

} // namespace fw
