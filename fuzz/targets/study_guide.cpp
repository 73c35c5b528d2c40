// The study guide page's escaping of what the reader and the tracking file give: the input is a
// typed answer, the student's four fields and the tracking path, cut at byte 0x1F. Built into a
// page among book texts without markup (the quiz's or the test's, with or without the pre-test's
// sentences: the input's length picks it), the page holds exactly as many of the characters that
// make markup as the same page built with those values empty: none of them gets through but as a
// character reference.

#include "assessment/StudyGuidePage.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/FuzzTarget.h"

#include <algorithm>
#include <map>
#include <utility>

namespace {

constexpr std::string_view kReferences[] = {"&amp;", "&lt;", "&gt;", "&quot;", "&#39;"};

assessment::StudyGuideValues pageOf(assessment::StudyGuideVariant variant,
                                    const std::vector<std::string_view>& reader, bool preTest) {
    // Made once: a new page's values read the time zone for their moment.
    static const assessment::StudyGuideValues blank;
    assessment::StudyGuideValues values = blank;
    values.variant = variant;
    values.title = "Chapter 2 Quiz";
    values.preTest = preTest;
    values.showPageRefs = true;
    values.questions = assessment::studyGuideQuestions(
        {"Warm air rises over a cold front.", "Name the cloud of a thunderstorm."},
        {"Section 2.1\r\n\r\nFronts", "Section 2.4"}, {"True", std::string(reader[0])},
        {"Correct", "Incorrect"}, {true, false});
    values.totalCorrect = 1;
    values.totalPossible = 2;
    values.percentScore = "50.00%";
    values.student = assessment::StudyGuideStudent{std::string(reader[1]), std::string(reader[2]),
                                                   std::string(reader[3]), std::string(reader[4]),
                                                   std::string(reader[5])};
    // One moment for every page (the time zone look-up costs more than a page).
    static const fw::Date moment = fw::Date::fromSecondsSinceEpoch(1700000000);
    values.moment = moment;
    return values;
}

// The page built with every value of the reader empty, for each variant and pre-test switch:
// the same for every input, so built once.
const std::vector<std::string>& plainPage(assessment::StudyGuideVariant variant, bool preTest) {
    static const auto pages = [] {
        std::map<std::pair<assessment::StudyGuideVariant, bool>, std::vector<std::string>> built;
        const std::vector<std::string_view> empty(6);
        for (const auto each :
             {assessment::StudyGuideVariant::Quiz, assessment::StudyGuideVariant::Test})
            for (const bool pre : {false, true})
                built[{each, pre}] = assessment::studyGuideLines(pageOf(each, empty, pre));
        return built;
    }();
    return pages.at({variant, preTest});
}

// The characters that make markup: '<', '>', '"', and '&' unless it starts one of the
// character references the escaping writes.
std::size_t markupCharacters(const std::vector<std::string>& lines) {
    std::size_t count = 0;
    for (const std::string& line : lines) {
        const std::string_view text(line);
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (text[i] == '<' || text[i] == '>' || text[i] == '"')
                ++count;
            else if (text[i] == '&')
                count += std::ranges::none_of(kReferences, [&](std::string_view reference) {
                    return text.substr(i).starts_with(reference);
                });
        }
    }
    return count;
}

} // namespace

FUZZ_TARGET(study_guide) {
    const std::vector<std::string_view> reader = fuzz::cutInput(input, '\x1f', 6);
    // The input's length picks the page: quiz or test, with or without the pre-test's sentences.
    const auto variant = input.size() % 2 == 0 ? assessment::StudyGuideVariant::Quiz
                                               : assessment::StudyGuideVariant::Test;
    const bool preTest = input.size() % 4 >= 2;
    std::vector<std::string> lines;
    fuzz::withBoundedAllocations(input.size(), [&] {
        lines = assessment::studyGuideLines(pageOf(variant, reader, preTest));
    });
    const auto& plain = plainPage(variant, preTest);
    FUZZ_CHECK(lines.size() == plain.size());
    FUZZ_CHECK(markupCharacters(lines) == markupCharacters(plain));
    // The student's fields as a tracking file's header gives them, pipes and all, read back.
    const auto student = assessment::studentFromTrackingText(std::string(input), "QVR.tk3");
    for (const std::string* field :
         {&student.firstName, &student.lastName, &student.studentID, &student.classSection})
        FUZZ_CHECK(field->find('|') == std::string::npos && field->size() <= input.size());
}
