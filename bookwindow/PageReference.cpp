/*
 * Turns the text of a page field into a page of the book, and judges single keys typed there. A
 * reference is trimmed and refused if it starts with a sign, then tried as a plain number, as a
 * roman numeral and as an "O" form, in that order; the result is clamped to the book. Sums are
 * held inside the int range, so very long input ends at a limit instead of overflowing.
 */
#include "bookwindow/PageReference.h"

#include "app/ModGlobal.h"
#include "framework/text/Strings.h"

#include <array>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <limits>

namespace bookwindow {

namespace {

std::string_view trimBlanks(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

std::string lowerCase(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string upperCase(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

// The whole-number value of a text's leading number, held inside the Int32 range.
int wholeValue(std::string_view text) {
    const double v = std::trunc(fw::Val(text));
    // Both tests are written negated so that a NaN is caught here and never reaches the cast.
    if (!(v > std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    if (!(v < std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    return static_cast<int>(v);
}

// a + b without overflow, held inside the Int32 range.
int addHeld(std::int64_t a, std::int64_t b) {
    const std::int64_t sum = a + b;
    if (sum > std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    if (sum < std::numeric_limits<int>::min())
        return std::numeric_limits<int>::min();
    return static_cast<int>(sum);
}

std::string romanNumeral(int value) {
    // Taken greedily from the largest part: 48 gives "xl", "v" and three times "i". With 40 as the
    // top part the spelling holds only up to 49; 50 would come out as "xlx".
    static constexpr std::array<std::pair<int, const char*>, 7> parts{
        {{40, "xl"}, {10, "x"}, {9, "ix"}, {5, "v"}, {4, "iv"}, {1, "i"}, {0, ""}}};
    std::string out;
    for (const auto& [amount, text] : parts) {
        while (amount > 0 && value >= amount) {
            out += text;
            value -= amount;
        }
    }
    return out;
}

} // namespace

int frontMatterNumeral(std::string_view text) {
    static const std::array<std::string, 49> numerals = [] {
        std::array<std::string, 49> all{};
        for (int i = 1; i <= 48; ++i)
            all[static_cast<std::size_t>(i)] = romanNumeral(i);
        return all;
    }();
    // Compared as whole texts in lower case, so "iv" is 4 but "iiii" is nothing. Entry 0 is empty
    // and skipped, so an empty text gives 0.
    for (int i = 1; i <= 48; ++i) {
        if (numerals[static_cast<std::size_t>(i)] == text)
            return i;
    }
    return 0;
}

bool isPlainNumber(std::string_view text) {
    if (text.empty())
        return false;
    for (char c : text) {
        if (c < '0' || c > '9')
            return false;
    }
    // "0" passes but "007" does not; resolvePageReference then finds no page for it.
    return text == "0" || text.front() != '0';
}

ResolvedReference resolvePageReference(std::string_view typed, const book::PageNumbering& n,
                                       std::string_view chapter1Tag) {
    const std::string_view reference = trimBlanks(typed);
    if (reference.empty())
        return {ReferenceKind::Empty, 0};
    const char first = reference.front();
    if (first == '-' || first == '+' || first == '*' || first == '/')
        return {ReferenceKind::RefusedSign, 0};

    // A chapter part before the first hyphen selects nothing; only "0" matters (front matter).
    std::string_view chapterPart;
    std::string_view pagePart = reference;
    const std::size_t hyphen = reference.find('-');
    // "O-5" keeps its hyphen for the "O" branch below, while "3-iv" is split and read as "iv".
    // Digits behind a chapter part match no branch, so "3-12" gives NoPage.
    if (hyphen != std::string_view::npos && first != 'O' && first != 'o') {
        chapterPart = reference.substr(0, hyphen);
        pagePart = reference.substr(hyphen + 1);
    }

    int target = 0;
    bool frontMatterCaps = chapterPart == "0";
    if (isPlainNumber(reference)) {
        // Very long digit strings are held at the Int32 range and then clamped to the book.
        const double value = fw::Val(reference);
        // Capped before the cast, because converting a double beyond the 64-bit range is
        // undefined.
        const std::int64_t whole =
            value > 1e12 ? std::int64_t{1000000000000} : static_cast<std::int64_t>(value);
        // Typed numbers count from behind the front matter: with FMPages 10, "5" is page 15.
        target = addHeld(whole, n.FMPages);
        frontMatterCaps = false;
    } else if (const int numeral = frontMatterNumeral(lowerCase(trimBlanks(pagePart)))) {
        target = numeral;
        frontMatterCaps = true;
    } else {
        const std::string upper = upperCase(pagePart);
        std::string_view numberText;
        if (upper.rfind("O-", 0) == 0)
            numberText = pagePart.substr(2);
        else if (upper.rfind("O", 0) == 0)
            numberText = pagePart.substr(1);
        else
            return {ReferenceKind::NoPage, 0};
        target = addHeld(wholeValue(numberText), n.OrientationPageStart);
        // With OrientationPageStart 20, "O1" gives 20 and "O5" gives 23.
        target = addHeld(target, numberText == "1" ? -1 : -2);
        const int firstChapterPage = addHeld(wholeValue(chapter1Tag), n.FMPages);
        // An "O" reference stays before the first chapter: with tag "1" and FMPages 30 it goes no
        // further than page 30.
        if (target >= firstChapterPage)
            target = firstChapterPage - 1;
    }

    if (frontMatterCaps) {
        if (target > n.FMPages)
            target = n.FMPages;
        // With FMPages 10 and OrientationPageStart 6, "ix" is first 9 and then held at 7.
        if (n.OrientationPageStart > 0 && target > n.OrientationPageStart + 1)
            target = n.OrientationPageStart + 1;
    }
    if (target < 1)
        return {ReferenceKind::NoPage, 0};
    if (target > n.LastPage)
        target = n.LastPage;
    // Reached when LastPage itself is below 1, as clamping has then pulled the target down.
    if (target < 1)
        return {ReferenceKind::NoPage, 0};
    return {ReferenceKind::Page, target};
}

PageFieldKey filterPageFieldKey(std::string_view key, int orientationPageStart, bool fieldHasText) {
    if (orientationPageStart < 1 && (key == "O" || key == "o"))
        return PageFieldKey::RefuseKeepFocus;
    // In an empty field these keys go on to the general check below.
    if ((key == "\r" || key == "\x03") && fieldHasText)
        return PageFieldKey::GoToPage;
    if (key == ".")
        return PageFieldKey::Refuse;
    // The verdict comes back through ModGlobal::KeyIsInvalid, so it must be read right after this
    // call.
    ModGlobal::StripInvalidKey(key);
    return ModGlobal::KeyIsInvalid ? PageFieldKey::Refuse : PageFieldKey::Accept;
}

} // namespace bookwindow
