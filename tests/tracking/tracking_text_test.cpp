// The reading rules of the tracking stream and the lists the report and the export take from it.
#include "tracking/TrackingText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using tracking::TrackingRecord;

// Order and empty titles are kept, so comparing two lists also checks how many records there are
// and where each one stands.
std::vector<std::string> titles(const std::vector<TrackingRecord>& records) {
    std::vector<std::string> out;
    for (const auto& r : records)
        out.push_back(r.title);
    return out;
}

// One stream text and what each step must make of it: the groups as read, then the lists left for
// the report and the export. An empty string in a list stands for a group without a title, while
// an empty list means no group at all.
struct StreamCase {
    const char* name;
    const char* text;
    std::vector<std::string> header;       // first, last, ID, section
    std::vector<std::string> groupTitles;  // every group the rules read
    std::vector<std::string> reportTitles; // the report's list, numbered 1, 2, ...
    std::vector<std::string> exportTitles; // the CSV export's records
};

class ReadingRules : public ::testing::TestWithParam<StreamCase> {};

// Reads the text once and hands that one const stream to both filters, so a fault in reading shows
// in the group list, apart from a fault in either filter.
TEST_P(ReadingRules, SplitAndFilter) {
    const StreamCase& c = GetParam();
    const tracking::TrackingStream stream = tracking::readTrackingStream(c.text);
    // The extra parentheses are needed because the preprocessor does not group by braces: without
    // them each comma in the list would start a new macro argument.
    EXPECT_EQ((std::vector<std::string>{stream.header.firstName, stream.header.lastName,
                                        stream.header.studentID, stream.header.classSection}),
              c.header);
    EXPECT_EQ(titles(stream.groups), c.groupTitles);
    std::vector<std::string> listed;
    int number = 0;
    for (const auto& entry : tracking::reportResults(stream)) {
        // Numbers are given after filtering and leave no gaps: in the survey and tissue case Quiz
        // is the third group read, yet number 1 in the report.
        EXPECT_EQ(entry.number, ++number);
        listed.push_back(entry.record.title);
    }
    EXPECT_EQ(listed, c.reportTitles);
    EXPECT_EQ(titles(tracking::exportRecords(stream)), c.exportTitles);
}

// A closing bar opens one more, empty group: "|Ann|Lee|S1|B2|" reads as one untitled group, which
// the report lists and the export drops. Text that stops without a bar, as after "3/5/26", opens
// none. The lambda makes the case name part of the test name, so GoogleTest needs each name to be
// unique and free of blanks and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Streams, ReadingRules,
    ::testing::Values(
        StreamCase{"HeaderOnly", "|Ann|Lee|S1|B2|", {"Ann", "Lee", "S1", "B2"}, {""}, {""}, {}},
        StreamCase{"TwoRecordsAndTheTrailingEmptyGroup",
                   "|Ann|Lee|S1|B2|Quiz 1|3/4/26|9:00 AM|8|10|80%|Lab|3/5/26|1:00 PM|1|2|50%|",
                   {"Ann", "Lee", "S1", "B2"},
                   {"Quiz 1", "Lab", ""},
                   {"Quiz 1", "Lab", ""},
                   {"Quiz 1", "Lab"}},
        // "ISSUE" anywhere, any case, also inside "Tissue"; later rows close up.
        StreamCase{"SurveyAndTissueTitlesAreLeftOut",
                   "|A|B|1|S|WXC101Issue: Page 4|d|t|||123|Tissue Lab|d|t|1|1|1|Quiz|d|t|1|1|1|",
                   {"A", "B", "1", "S"},
                   {"WXC101Issue: Page 4", "Tissue Lab", "Quiz", ""},
                   {"Quiz", ""},
                   {"Quiz"}},
        // A date equal to the section, ignoring case and surrounding blanks.
        StreamCase{"ADateThatIsTheSectionIsLeftOut",
                   "|A|B|1|Sec 2|One| sec 2 |t|1|1|1|Two|3/4/26|t|1|1|1|",
                   {"A", "B", "1", "Sec 2"},
                   {"One", "Two", ""},
                   {"Two", ""},
                   {"Two"}},
        // An empty section drops every group with an empty date, the trailing one too, yet the
        // export keeps its last real record.
        StreamCase{"EmptySectionKeepsTheLastRecordInTheExport",
                   "|A|B|1||One||t|1|1|1|Two|3/4/26|t|1|1|1|Three|3/5/26|t|1|1|1|",
                   {"A", "B", "1", ""},
                   {"One", "Two", "Three", ""},
                   {"Two", "Three"},
                   {"Two", "Three"}},
        // A record cut short reads with empty fields; the export leaves it out.
        StreamCase{"ARecordCutShort",
                   "|A|B|1|S|Quiz|3/4/26|t|1|1|1|Cut|3/5/26",
                   {"A", "B", "1", "S"},
                   {"Quiz", "Cut"},
                   {"Quiz", "Cut"},
                   {"Quiz"}},
        StreamCase{"WithoutTheLeadingBar",
                   "Ann|Lee|S1|B2|Quiz|3/4/26|t|1|1|1|",
                   {"Ann", "Lee", "S1", "B2"},
                   {"Quiz", ""},
                   {"Quiz", ""},
                   {"Quiz"}},
        StreamCase{"EmptyText", "", {"", "", "", ""}, {}, {}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TrackingRecords, AGroupWithoutATitleKeepsItsNumber) {
    // Gives four results: One, the untitled group, Three, and the empty group after the last bar.
    const auto results = tracking::reportResults(
        tracking::readTrackingStream("|A|B|1|S|One|d|t|1|1|1||d|t|1|1|1|Three|d|t|1|1|1|"));
    // Must stop the test on a wrong size, since the lines below index into the results.
    ASSERT_EQ(results.size(), 4u);
    EXPECT_EQ(results[1].record.title, "");
    EXPECT_EQ(results[2].number, 3);
    EXPECT_EQ(results[2].record.title, "Three");
}

// Each of the six fields is followed by its own bar even when empty, so one record adds exactly
// six bars. Unwanted characters are replaced one for one: a bar becomes a hyphen, and "\r\n"
// becomes two blanks.
TEST(TrackingRecords, RecordTextKeepsEveryFieldInItsPlace) {
    EXPECT_EQ(tracking::recordText({"Quiz 1", "3/4/26", "9:00 AM", "8", "10", "80.00%"}),
              "Quiz 1|3/4/26|9:00 AM|8|10|80.00%|");
    // Neither a bar nor a line break can split the stream.
    EXPECT_EQ(tracking::recordText({"A|B", "3/4\r\n26", "", "", "", "x\ny"}),
              "A-B|3/4  26||||x y|");
}

// Blanks around a field survive, bars become hyphens, and long names and sections are cut to 20
// characters: "Bartholomew-Alexander" has 21 and loses its last letter. The accented case shows
// that characters count, not bytes: "Sección Dos Tres Cua" is 20 characters but 21 bytes in UTF-8.
TEST(TrackingRecords, NewHeaderFromTheCreateDialog) {
    struct Case {
        const char *first, *last, *id, *section, *header;
    } cases[] = {
        {"Ann", "Lee", "123", "B2", "|Ann|Lee|123|B2|"},
        {"An|n", " Lee ", " 12 ", "B|2", "|An-n| Lee | 12 |B-2|"},
        {"Bartholomew-Alexander", "abcdefghijklmnopqrstuvwxy", "1", "S",
         "|Bartholomew-Alexande|abcdefghijklmnopqrst|1|S|"},
        {"Zoë", "Ñúñez", "ü1", "Sección Dos Tres Cuatro", "|Zoë|Ñúñez|ü1|Sección Dos Tres Cua|"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(tracking::newTrackingHeader(c.first, c.last, c.id, c.section), c.header);
}

// The test wants a leading bar and four fields, empty or not, each closed by a bar; the text after
// them does not matter, so a stray "x" passes. It is stricter than readTrackingStream, which also
// reads a header without its leading bar.
TEST(TrackingRecords, HeaderTest) {
    for (const char* text : {"|A|B|C|D|", "||||||Quiz|d|t|1|1|1|", "|Ann|Lee|1|S|x"})
        EXPECT_TRUE(tracking::hasTrackingHeader(text)) << text;
    for (const char* text : {"", "Quiz|d|t|1|1|1|", "|A|B|C|D", "WXC101Issue|d|t|||1|"})
        EXPECT_FALSE(tracking::hasTrackingHeader(text)) << text;
}

// A whole text starts and ends with a bar and has 5 bars for the header plus 6 for each record: 5,
// 11 and 17 pass. The last rejected text has 16, one short of a second record of empty fields.
TEST(TrackingRecords, OnlyAHeaderAndWholeRecordsReadWhole) {
    for (const char* text : {"|A|B|C|D|", "|||||", "|Ann|Lee|1|S|Quiz|d|t|1|2|50%|",
                             "|Ann|Lee|1|S|Quiz|d|t|1|2|50%|||||||"})
        EXPECT_TRUE(tracking::readsWhole(text)) << text;
    for (const char* text :
         {"", "|", "|A|B|C|", "|A|B|C|D", "A|B|C|D|", "|Ann|Lee|1|S|Quiz|",
          "|Ann|Lee|1|S|Quiz|d|t|1|2|", "|Ann|Lee|1|S|Quiz|d|t|1|2|50%|x|",
          "|Ann|Lee|1|S|Quiz|d|t|1|2|50%", "|Ann|Lee|1|S|Quiz|d|t|1|2|50%||||||"})
        EXPECT_FALSE(tracking::readsWhole(text)) << text;
}

} // namespace
