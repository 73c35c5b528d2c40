// The survey's values as functions of values: the response digits of the boxes a page shows,
// the record's title on body and front-matter pages, and the record itself.
#include "assessment/IssueSurvey.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using assessment::SurveyBox;

// Leaves no and notSure at their defaults, so a hidden box here holds at most a yes. That is
// enough to show that a choice in a hidden box is ignored.
constexpr SurveyBox hidden(bool yes = false) {
    return {.visible = false, .yes = yes};
}
// The three flags are independent, so a case can build a box with two choices selected at once.
constexpr SurveyBox shown(bool yes, bool no, bool notSure) {
    return {.visible = true, .yes = yes, .no = no, .notSure = notSure};
}
constexpr SurveyBox kYes = shown(true, false, false);
constexpr SurveyBox kNo = shown(false, true, false);
constexpr SurveyBox kNotSure = shown(false, false, true);
constexpr SurveyBox kNoChoice = shown(false, false, false);

// A shown box gives 1 for yes, 2 for no, 3 for not sure and 0 for no choice. With two choices
// selected the later one wins: yes with no gives 2, yes with not sure gives 3, hence "23".
TEST(IssueSurvey, ResponseDigitsComeFromTheShownBoxesInOrder) {
    const struct {
        const char* name;
        std::vector<SurveyBox> boxes;
        const char* digits;
        // Kept apart from the digits because "000" is a non-empty string in which nothing was
        // chosen.
        bool anyChoice;
    } cases[] = {
        {"yes, none, not sure, no", {kYes, kNoChoice, kNotSure, kNo}, "1032", true},
        {"hidden boxes add nothing, even chosen",
         {hidden(true), kNo, hidden(), kYes, hidden(true)},
         "21",
         true},
        {"no box chosen", {kNoChoice, kNoChoice, kNoChoice}, "000", false},
        {"only hidden boxes chosen", {hidden(true), hidden(true)}, "", false},
        {"no boxes", {}, "", false},
        {"the last selected choice counts",
         {shown(true, true, false), shown(true, false, true)},
         "23",
         true},
    };
    for (const auto& c : cases) {
        const assessment::SurveyResponses responses = assessment::surveyResponses(c.boxes);
        EXPECT_EQ(responses.digits, c.digits) << c.name;
        EXPECT_EQ(responses.anyChoice, c.anyChoice) << c.name;
    }
}

// The printed number is the page less the front matter, 27 - 6 = 21. It is not held at zero, so
// page 2 with 6 front-matter pages gives -4.
TEST(IssueSurvey, TheTitleCarriesThePrintedPageNumberAsAPlainNumber) {
    const struct {
        int page, frontMatter;
        const char* title;
    } cases[] = {
        {27, 6, "WXC101Issue: Page 21"}, {18, 6, "WXC101Issue: Page 12"},
        {6, 6, "WXC101Issue: Page 0"},   {2, 6, "WXC101Issue: Page -4"},
        {3, 0, "WXC101Issue: Page 3"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(assessment::surveyTitle("WXC101", c.page, c.frontMatter), c.title);
}

// The empty pair stands between the time and the digits. The digits take the last field, where a
// question check's record has its percentage.
TEST(IssueSurvey, TheRecordLeavesCorrectAndPossibleEmpty) {
    const tracking::TrackingRecord record =
        assessment::surveyRecord("WXC101Issue: Page 21", {"3/9/26", "8:45 AM", "", ""}, "1032");
    EXPECT_EQ(tracking::recordText(record), "WXC101Issue: Page 21|3/9/26|8:45 AM|||1032|");
}

} // namespace
