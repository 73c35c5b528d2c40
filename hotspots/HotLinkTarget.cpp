/*
 * Splits a hot spot's Tag into type and argument, looks the type up in a table, and resolves
 * page-jump and quiz targets. A page jump goes through pageJumpTarget, which applies the book's
 * numbering and may give a page outside the book, and then pageToShow, which bounds it. The
 * functions keep no state between calls.
 */
#include "hotspots/HotLinkTarget.h"

#include "framework/text/Strings.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

namespace hotspots {

std::string hotLinkTypeAsWritten(std::string_view tag) {
    return fw::Right(tag, 3);
}

std::string hotLinkType(std::string_view tag) {
    return fw::Uppercase(hotLinkTypeAsWritten(tag));
}

std::string hotLinkArgument(std::string_view tag) {
    // "25.PAG" has six characters, so two are kept: "25". A shorter Tag gives a zero or negative
    // count, which must yield an empty text.
    return fw::Left(tag, fw::Len(tag) - 4);
}

HotLinkAction hotLinkAction(std::string_view type) {
    using A = HotLinkAction;
    // Keep the size equal to the number of rows: a larger one leaves entries with a null code,
    // which the loop would still compare.
    static const std::array<std::pair<const char*, A>, 25> kTable{{
        {"DEF", A::Definition},     {"HTM", A::HtmlPage},    {"WEB", A::WebLink},
        {"WRF", A::WordReference},  {"MSG", A::Message},     {"KVS", A::MediaPackage},
        {"SWF", A::MediaPackage},   {"LAB", A::Lab},         {"IPV", A::InPlaceVideo},
        {"AVI", A::VideoWindow},    {"WMV", A::VideoWindow}, {"MOV", A::VideoWindow},
        {"M4V", A::VideoWindow},    {"MP4", A::VideoWindow}, {"IPS", A::InPlaceShow},
        {"IPW", A::InPlaceWeb},     {"PAG", A::PageJump},    {"QIZ", A::Quiz},
        {"QZ2", A::EncipheredQuiz}, {"WAV", A::Sound},       {"WMA", A::Sound},
        {"MP3", A::Sound},          {"MID", A::Midi},        {"IDI", A::Midi},
        {"CPY", A::Copy},
    }};
    for (const auto& [code, action] : kTable)
        if (fw::EqualsNoCase(type, code))
            return action;
    return A::Unsupported;
}

namespace {

// A sum of a page number and a page property, cut toward zero into the 32-bit range.
int wholePage(double sum) {
    // NaN fails both range tests below and would reach the integer cast, whose result is undefined
    // for it, as it is for values outside the range.
    if (std::isnan(sum))
        return 0;
    constexpr double lowest = std::numeric_limits<std::int32_t>::min();
    constexpr double highest = std::numeric_limits<std::int32_t>::max();
    if (sum <= lowest)
        return std::numeric_limits<std::int32_t>::min();
    if (sum >= highest)
        return std::numeric_limits<std::int32_t>::max();
    return static_cast<int>(std::trunc(sum));
}

bool isLetterO(std::string_view text) {
    return text == "o" || text == "O";
}

int orientationPage(std::string_view number, int start) {
    // With a start of 10, "1" and "2" both give 12 and "3" gives 13. The extra 1 depends on the
    // exact text, so "01" gives 11.
    return wholePage(fw::Val(number) + start) + (number == "1" ? 1 : 0);
}

} // namespace

int pageJumpTarget(std::string_view tag, const book::PageNumbering& numbering) {
    const std::size_t dash = tag.find('-');
    const std::string_view prefix = dash == std::string_view::npos ? "" : tag.substr(0, dash);
    const std::string_view afterDash = dash == std::string_view::npos ? tag : tag.substr(dash + 1);
    // "7- XIV .PAG" splits at the first dash into "7" and " XIV .PAG"; the page text is then " XIV
    // ", which trims to the numeral 14.
    const std::string pageText = hotLinkArgument(afterDash);

    const int numeral = fw::RomanValue(fw::Trim(pageText));
    // A numeral above the limit falls through: "xlix" is 49, has no leading digits, and ends as
    // page 0 + FMPages.
    if (numeral >= 1 && numeral <= 48)
        return numeral;
    if (isLetterO(fw::Left(pageText, 1)))
        return orientationPage(fw::Mid(pageText, 2), numbering.OrientationPageStart);
    if (isLetterO(prefix))
        return orientationPage(pageText, numbering.OrientationPageStart);
    // With 12 front-matter pages, "4-25.PAG" gives 25 + 12 = 37.
    return wholePage(fw::Val(pageText) + numbering.FMPages);
}

int pageToShow(int target, const book::PageNumbering& numbering) {
    if (target < 1)
        return 0;
    return target > numbering.LastPage ? numbering.LastPage : target;
}

std::string quizBankName(std::string_view tag) {
    constexpr std::string_view kProgramPrefix = "UNITEXAM.EXE ";
    // Mid counts from 1, so the name starts one past the prefix's 13 characters, at 14.
    if (fw::StartsWithNoCase(tag, kProgramPrefix))
        return fw::Mid(tag, fw::Len(kProgramPrefix) + 1);
    return std::string(tag);
}

} // namespace hotspots
