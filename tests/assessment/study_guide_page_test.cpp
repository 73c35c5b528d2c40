// The study guide page as a function of its values: golden pages of the quiz's and the test's
// variants, the score rows' forms, escaping, and the pre-test review's reference and sentences.
#include "assessment/StudyGuidePage.h"

#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using assessment::StudyGuideQuestion;
using assessment::StudyGuideStudent;
using assessment::StudyGuideTexts;
using assessment::StudyGuideValues;
using assessment::StudyGuideVariant;

// Each line gets its line end, the last one too. The page's list closes with an empty line, so the
// text ends in two line ends.
std::string pageText(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}

class StudyGuidePage : public ::testing::Test {
protected:
    // The page's moment is written as local time; a fixed zone keeps the golden pages the same on
    // every machine. TearDown lifts it again, as the setting would outlast this test.
    void SetUp() override { fw::Date::setTestTimeZone("UTC"); }
    void TearDown() override { fw::Date::setTestTimeZone(""); }

    // A quiz of three questions: right, wrong, unanswered; 1 of 3.
    static StudyGuideValues values(StudyGuideVariant variant = StudyGuideVariant::Quiz) {
        StudyGuideValues v;
        v.variant = variant;
        v.title = "Chapter 1 Quiz";
        // Each entry holds the question, the answer, the verdict's text, the topic, and whether it
        // was right. The topics cover a plain one, one with an empty line inside, and none at all.
        v.questions = {
            {"What is <i>weather</i>?", "B", "Correct", "Page 3", true},
            {"Rain falls up.", "True", "Incorrect", "Page 4\r\n\r\nPage 5", false},
            {"Name the gas.", "No answer", "Incorrect", "", false},
        };
        // The totals and the percentage are given, not worked out from the questions, so a test
        // that changes the questions does not change the score rows.
        v.totalCorrect = 1;
        v.totalPossible = 3;
        v.percentScore = "33.33%";
        v.moment = fw::Date::fromSecondsSinceEpoch(1772619330); // 2026-03-04 10:15:30 UTC
        return v;
    }
    static StudyGuideStudent student() {
        return {"Ann", "Lee", "S123", "B2", "/home/ann/tracking-S123.tk3"};
    }
    // Filled by position, so the order must follow the members of StudyGuideTexts. The words
    // differ from one another, which makes two swapped texts show up in the page.
    static StudyGuideTexts setTexts() {
        return {"Student:", "ID:", "Class:", "File:",   "Right:",    "Out of:",
                "Mark:",    "Q",   "You",    "Verdict", "Read again"};
    }
};

// The golden pages lie in tests/data/study_guide; TESSEL_UPDATE_GOLDEN=1 writes them anew.
TEST_F(StudyGuidePage, GoldenPages) {
    struct Case {
        // Also the golden file's name, without its ".htm".
        const char* name;
        StudyGuideVariant variant;
        bool withStudent, preTest, showPageRefs, textsSet;
    };
    const StudyGuideVariant quiz = StudyGuideVariant::Quiz, test = StudyGuideVariant::Test;
    const Case cases[] = {
        {"quiz-no-student", quiz, false, false, false, false},
        {"quiz-no-student-texts-refs", quiz, false, false, true, true},
        {"quiz-student-refs", quiz, true, false, true, false},
        {"quiz-student-texts", quiz, true, false, false, true},
        {"quiz-pretest-no-student", quiz, false, true, true, false},
        {"quiz-pretest-student-texts", quiz, true, true, false, true},
        {"test-no-student", test, false, false, false, false},
        {"test-student-refs", test, true, false, true, true},
        {"test-pretest-student", test, true, true, true, false},
    };
    const fs::path folder = fs::path(TESSEL_SOURCE_DIR) / "tests/data/study_guide";
    // Being set is enough: any value turns the update on, even "0".
    const bool update = std::getenv("TESSEL_UPDATE_GOLDEN") != nullptr;
    for (const Case& c : cases) {
        StudyGuideValues v = values(c.variant);
        // Left empty, the student makes the page take its form without student details; there is
        // no separate switch for it.
        if (c.withStudent)
            v.student = student();
        v.preTest = c.preTest;
        v.showPageRefs = c.showPageRefs;
        if (c.textsSet)
            v.texts = setTexts();
        const std::string page = pageText(assessment::studyGuideLines(v));
        const fs::path golden = folder / (std::string(c.name) + ".htm");
        // An update run compares each page with what it has just written and so passes whatever
        // the page holds. The written files have to be looked at before they are taken as the new
        // standard.
        if (update) {
            fs::create_directories(folder);
            // Binary mode keeps the line ends as they are, since the comparison is byte by byte.
            // The stream is a temporary and closes at the end of the statement, so the file is
            // complete when it is read back.
            std::ofstream(golden, std::ios::binary) << page;
        }
        EXPECT_EQ(page, readFileBytes(golden)) << c.name;
    }
}

TEST_F(StudyGuidePage, ScoreRowsWithoutStudentTakeTheFormOfTheirText) {
    struct Case {
        // Index into the page's lines, counted from 0.
        int line;
        bool set;
        const char* expected;
    };
    const Case cases[] = {
        {13, false,
         "<TR><TD WIDTH=\"44%\"VALIGN=TOP><P>Correct:</TD><TD "
         "WIDTH=\"56%\"VALIGN=TOP><P>1</TD></TR><TR>"},
        {13, true,
         "<TR><TD WIDTH=\"44%\"VALIGN=TOP><P>Right:</TD><TD WIDTH=\"56%\"VALIGN=TOP>1</TD></TR>"},
        {14, false,
         "<TR><TD WIDTH=\"44%\"VALIGN=TOP><P>Points Possible:</TD><TD "
         "WIDTH=\"56%\"VALIGN=TOP><P>3</TD></TR>"},
        {14, true,
         "<TR><TD WIDTH=\"44%\"VALIGN=TOP><P>Out of:</TD><TD "
         "WIDTH=\"56%\"VALIGN=TOP><P>3</TD></TR><TR>"},
        {15, false,
         "<TR><TD WIDTH=\"44%\"VALIGN=TOP><P>Score:</TD><TD "
         "WIDTH=\"56%\"VALIGN=TOP><P>33.33%</TD></TR>"},
        {15, true,
         "<TR><TD WIDTH=\"44%\"VALIGN=TOP><P>Mark:</TD><TD "
         "WIDTH=\"56%\"VALIGN=TOP><P>33.33%</TD></TR>"},
    };
    for (const Case& c : cases) {
        StudyGuideValues v = values();
        if (c.set)
            v.texts = setTexts();
        const auto lines = assessment::studyGuideLines(v);
        EXPECT_EQ(lines[static_cast<std::size_t>(c.line)], c.expected) << c.line << " " << c.set;
        // The row after the scores is the same in both forms, so the configured texts neither add
        // nor drop a line before it.
        EXPECT_EQ(lines[16], "<TR><TD WIDTH=\"44%\"VALIGN=TOP></TD>");
    }
}

TEST_F(StudyGuidePage, ReaderValuesAreEscapedAndTheBooksMarkupIsKept) {
    for (const StudyGuideVariant variant : {StudyGuideVariant::Quiz, StudyGuideVariant::Test}) {
        StudyGuideValues v = values(variant);
        // Covers the three characters < > & in a typed answer; the student's name and the file
        // path are tried below.
        v.questions[2].answer = "<b>x & y</b>";
        v.student = student();
        v.student->firstName = "A<nn";
        v.student->trackingPath = "/home/a&b/t.tk3";
        const std::string page = pageText(assessment::studyGuideLines(v));
        EXPECT_NE(page.find("&lt;b&gt;x &amp; y&lt;/b&gt;"), std::string::npos);
        // The raw form must be gone as well: finding the escaped text does not rule out a second,
        // unescaped copy.
        EXPECT_EQ(page.find("<b>x"), std::string::npos);
        EXPECT_NE(page.find("A&lt;nn Lee"), std::string::npos);
        // The question comes from the book and may carry markup, so its tags pass through
        // unchanged.
        EXPECT_NE(page.find("What is <i>weather</i>?"), std::string::npos);
        if (variant == StudyGuideVariant::Quiz)
            EXPECT_NE(page.find("/home/a&amp;b/t.tk3"), std::string::npos);
        else
            EXPECT_EQ(page.find("t.tk3"), std::string::npos); // the test's page names no file
    }
}

TEST_F(StudyGuidePage, PreTestSentenceFollowsTheVerdictNotItsText) {
    StudyGuideValues v = values();
    v.preTest = true;
    // Verdict words the page could not know. The sentence must then rest on the last value of each
    // question, which is true for the first and false for the others.
    v.questions[0].scoredAs = "Right";
    v.questions[1].scoredAs = "Wrong";
    v.questions[2].scoredAs = "Wrong";
    const auto lines = assessment::studyGuideLines(v);
    // Rule, introduction, rule, then heading, sentence, rule per question.
    ASSERT_EQ(lines.size(), 18u + 3 + 3 * 3 + 2 + 1);
    // 18 lines of header and 3 of introduction put the first heading at 21 and its sentence at 22.
    // With three lines to a question the sentences are at 22, 25 and 28, and the closing lines at
    // 30 to 32.
    EXPECT_EQ(lines[22], "<br><br> Your<span style=\"font-weight: bold;\">  correct</span> answer "
                         "to this question indicates that you already have some background "
                         "knowledge of the material in Page 3");
    // The topic's empty line has become a full stop and two breaks inside the sentence; the full
    // stop after "Page 4" comes from that change.
    EXPECT_EQ(lines[25],
              "<br><br> Your answer to this question was <span style=\"font-weight: "
              "bold;\"> incorrect</span>. You should carefully study Page 4.<br><br>Page "
              "5");
    // A question without a topic keeps its sentence, which then ends in the blank where the
    // reference would stand.
    EXPECT_TRUE(lines[28].ends_with("carefully study ")) << lines[28];
    EXPECT_EQ(lines[30], "</body>");
    EXPECT_EQ(lines[31], "</html>");
    EXPECT_EQ(lines[32], "");
}

TEST(StudyGuideReference, TwoLineEndsInARowBecomeABreak) {
    struct Case {
        const char* topic;
        const char* expected;
    };
    // \r\n, \n and \r each count as one line end, and two in a row are replaced together. A third
    // stays as it was, so "A\n\n\nB" keeps one \n after the breaks; a single line end is left
    // alone.
    const Case cases[] = {
        {"A\r\n\r\nB", "A.<br><br>B"},
        {"A\n\nB", "A.<br><br>B"},
        {"A\r\rB", "A.<br><br>B"},
        {"A\n\n\nB", "A.<br><br>\nB"},
        {"A\r\n\r\n\r\nB", "A.<br><br>\r\nB"},
        {"A\r\nB", "A\r\nB"},
        {"A\nB", "A\nB"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(assessment::studyReference(c.topic), c.expected) << c.topic;
}

TEST(StudyGuideStudentFields, TakeTheHeaderOfTheTrackingText) {
    struct Case {
        const char* text;
        StudyGuideStudent expected;
    };
    // One leading bar is skipped and the next four fields are taken in order. Without that bar the
    // text before the first one counts as the first name, as the "x" shows. Missing fields come
    // out empty, and those after the fourth are ignored.
    const Case cases[] = {
        {"|Ann|Lee|S123|B2|Quiz|3/4/26|9:00 AM|8|10|80%|", {"Ann", "Lee", "S123", "B2", "p"}},
        {"x|Ann|Lee|S123|", {"x", "Ann", "Lee", "S123", "p"}},
        {"|", {"", "", "", "", "p"}},
        {"|Ann|", {"Ann", "", "", "", "p"}},
    };
    for (const Case& c : cases) {
        // The path does not come from the text; it is passed through from the second argument.
        const StudyGuideStudent s = assessment::studentFromTrackingText(c.text, "p");
        EXPECT_EQ(s.firstName, c.expected.firstName) << c.text;
        EXPECT_EQ(s.lastName, c.expected.lastName) << c.text;
        EXPECT_EQ(s.studentID, c.expected.studentID) << c.text;
        EXPECT_EQ(s.classSection, c.expected.classSection) << c.text;
        EXPECT_EQ(s.trackingPath, "p");
    }
}

TEST_F(StudyGuidePage, NoQuestionsCloseRightAfterTheHeader) {
    for (const bool preTest : {false, true}) {
        StudyGuideValues v = values();
        v.questions.clear();
        v.preTest = preTest;
        const auto lines = assessment::studyGuideLines(v);
        // A pre-test has its rule, introduction and rule even without questions, hence 18 + 3 =
        // 21. The three closing lines follow directly in both forms.
        const std::size_t body = preTest ? 21 : 18;
        ASSERT_EQ(lines.size(), body + 3) << preTest;
        EXPECT_EQ(lines[body], "</body>");
        EXPECT_EQ(lines[body + 1], "</html>");
        EXPECT_EQ(lines[body + 2], "");
    }
}

} // namespace
