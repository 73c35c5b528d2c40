// The study guide page's escaping of what the reader and the tracking file give: the input is a
// typed answer, the student's four fields and the tracking path, cut at byte 0x1F. Built into
// both pages among book texts without markup, the page holds exactly as many of the characters
// that make markup as the same page built with those values empty: none of them gets through
// but as a character reference.

#include "assessment/StudyGuidePage.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/FuzzTarget.h"

#include <algorithm>

namespace {

constexpr std::string_view kReferences[] = {"&amp;", "&lt;", "&gt;", "&quot;", "&#39;"};

assessment::StudyGuideValues pageOf(assessment::StudyGuideVariant variant,
                                    const std::vector<std::string_view>& reader, bool preTest) {
    assessment::StudyGuideValues values;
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
    values.moment = fw::Date::fromSecondsSinceEpoch(1700000000);
    return values;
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
    const std::vector<std::string_view> empty(6);
    for (const auto variant :
         {assessment::StudyGuideVariant::Quiz, assessment::StudyGuideVariant::Test}) {
        for (const bool preTest : {false, true}) {
            std::vector<std::string> lines;
            fuzz::withBoundedAllocations(input.size(), [&] {
                lines = assessment::studyGuideLines(pageOf(variant, reader, preTest));
            });
            const auto plain = assessment::studyGuideLines(pageOf(variant, empty, preTest));
            FUZZ_CHECK(lines.size() == plain.size());
            FUZZ_CHECK(markupCharacters(lines) == markupCharacters(plain));
        }
    }
    // The student's fields as a tracking file's header gives them, pipes and all, read back.
    const auto student = assessment::studentFromTrackingText(std::string(input), "QVR.tk3");
    for (const std::string* field :
         {&student.firstName, &student.lastName, &student.studentID, &student.classSection})
        FUZZ_CHECK(field->find('|') == std::string::npos && field->size() <= input.size());
}
