// The question bank: how a bank's text is cut into its title and records, how a record is read,
// and which questions the quiz and the timed test ask.
#include "QuizBanks.h"

#include "assessment/QuestionBank.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using assessment::BankLayout;
using assessment::Question;
using assessment::QuestionBank;
using quiztest::bankText;
using quiztest::mc;
using quiztest::numberedRecords;

// The question texts of a bank's records, in file order.
std::vector<std::string> questionsOf(const QuestionBank& bank) {
    std::vector<std::string> texts;
    // Reading goes through readQuestionRecord, so the cut tests also rely on its field order. A
    // record too short to have a question field still adds an entry, the empty string, which keeps
    // the number of records visible in the comparison.
    for (const std::string& record : bank.records)
        texts.push_back(assessment::readQuestionRecord(record).question);
    return texts;
}

// The overload for questions already selected, so that a selection and a bank can be compared by
// the same texts.
std::vector<std::string> questionsOf(const std::vector<Question>& questions) {
    std::vector<std::string> texts;
    for (const Question& q : questions)
        texts.push_back(q.question);
    return texts;
}

// Both ends are included, and a last below first gives an empty list: numbered(1, 0) is what a
// pre-test on an empty bank is compared with.
std::vector<std::string> numbered(int first, int last) {
    std::vector<std::string> texts;
    for (int i = first; i <= last; ++i)
        texts.push_back("Question " + std::to_string(i));
    return texts;
}

struct CutCase {
    const char* name;
    std::string text;
    // Given to the cut by the caller: the same text yields different records under the two
    // layouts, as the cases with one text and both layouts show.
    BankLayout layout;
    std::string title;
    std::vector<std::string> questions; // of the records, in file order
};

// The length limits differ by place. Between two separators a piece of four characters is dropped
// and one of five is a record, while after the last separator five characters are dropped and six
// are a record. Changing either limit moves one of these neighbouring cases.
TEST(QuestionBankCut, TitleAndRecordsOfEachKindOfText) {
    const std::string three = bankText("Quiz", numberedRecords(3));
    const std::vector<std::string> q123 = numbered(1, 3);
    const std::string q1 = mc("Question 1");
    const std::string q2 = mc("Question 2");
    // In the normal layout whatever stands between the title line and the first separator is
    // header and gives no record, so a bank without a header loses its first question. The project
    // layout keeps that stretch as the first record, even when it is too short to count elsewhere.
    const std::vector<CutCase> cases = {
        {"CR LF lines", three, BankLayout::Normal, "Quiz", q123},
        {"LF lines", bankText("Quiz", numberedRecords(3), "\n"), BankLayout::Normal, "Quiz", q123},
        {"CR lines", bankText("Quiz", numberedRecords(3), "\r"), BankLayout::Normal, "Quiz", q123},
        {"a final separator and nothing after it", three + "|", BankLayout::Normal, "Quiz", q123},
        {"a remainder of five characters", three + "|abcde", BankLayout::Normal, "Quiz", q123},
        {"a remainder of six characters is a record",
         three + "|abcdef",
         BankLayout::Normal,
         "Quiz",
         {"Question 1", "Question 2", "Question 3", ""}},
        {"an empty record between two", bankText("Quiz", {q1, "||", q2}), BankLayout::Normal,
         "Quiz", numbered(1, 2)},
        {"a record of four characters between two", bankText("Quiz", {q1, "|abcd|", q2}),
         BankLayout::Normal, "Quiz", numbered(1, 2)},
        {"an inner record of five characters counts",
         bankText("Quiz", {q1, "|abcde|", q2}),
         BankLayout::Normal,
         "Quiz",
         {"Question 1", "", "Question 2"}},
        {"project layout keeps the record after the title", "Quiz\r\n" + q1 + "\r\n" + q2 + "\r\n",
         BankLayout::Project, "Quiz", numbered(1, 2)},
        {"normal layout loses it into the header", "Quiz\r\n" + q1 + "\r\n" + q2 + "\r\n",
         BankLayout::Normal, "Quiz", numbered(2, 2)},
        {"project layout with one record", "Quiz\r\n" + q1, BankLayout::Project, "Quiz",
         numbered(1, 1)},
        {"a title alone", "Chapter 1 Quiz", BankLayout::Normal, "Chapter 1 Quiz", {}},
        // The project layout takes a field 1 without "|" whole: a title alone is one record,
        // and a bank written in the normal layout gives its title and header as a first one.
        {"a title alone, project layout",
         "Chapter 1 Quiz",
         BankLayout::Project,
         "Chapter 1 Quiz",
         {""}},
        {"a normal-layout bank read in the project layout",
         three,
         BankLayout::Project,
         "Quiz",
         {"", "Question 1", "Question 2", "Question 3"}},
        {"project layout, a short first record is kept when it is the only one",
         "Quiz 1\r\n|ab",
         BankLayout::Project,
         "Quiz 1",
         {""}},
        {"title and header", "Quiz\r\nHeader|", BankLayout::Normal, "Quiz", {}},
        {"no text", "", BankLayout::Normal, "", {}},
        {"short fields only", "Quiz\r\nab|\r\n|cd|\r\n|e", BankLayout::Normal, "Quiz", {}},
    };
    for (const CutCase& c : cases) {
        const QuestionBank bank = assessment::cutQuestionBank(c.text, c.layout);
        EXPECT_EQ(bank.title, c.title) << c.name;
        // An expected "" stands for a record that was kept but has no question text. An expected
        // {} means that no record was kept at all.
        EXPECT_EQ(questionsOf(bank), c.questions) << c.name;
    }
}

// The order is type, question, four options, multiple-choice key, true/false key, short-answer key
// and review topic. What follows the topic is ignored, and a leading bar does not shift the
// fields.
TEST(QuestionRecord, FieldsGoToTheirPlaces) {
    const Question full =
        assessment::readQuestionRecord("|mc|What?|Alpha|Beta|Gamma|Delta|3|T|a~b|Section 2|extra|");
    EXPECT_EQ(full.type, "mc");
    EXPECT_EQ(assessment::questionKind(full), assessment::QuestionKind::MultipleChoice);
    EXPECT_EQ(full.question, "What?");
    // The four words differ, so joining them shows a swapped or missing option in one comparison.
    EXPECT_EQ(full.optA + full.optB + full.optC + full.optD, "AlphaBetaGammaDelta");
    EXPECT_EQ(full.mcAnswer, "3");
    EXPECT_EQ(full.tfAnswer, "T");
    EXPECT_EQ(full.saAnswer, "a~b");
    EXPECT_EQ(full.reviewTopic, "Section 2");

    // Without its bars (as the cut leaves inner records) and cut short.
    const Question shortOne = assessment::readQuestionRecord("Tf|Is it?||||||F");
    // The kind is found without regard to case, here from "Tf". Five empty fields, four options
    // and the multiple-choice key, stand between the question and the F, which puts F in the
    // true/false place. The fields after it are absent and read as empty strings.
    EXPECT_EQ(assessment::questionKind(shortOne), assessment::QuestionKind::TrueFalse);
    EXPECT_EQ(shortOne.tfAnswer, "F");
    EXPECT_EQ(shortOne.saAnswer, "");
    EXPECT_EQ(shortOne.reviewTopic, "");

    EXPECT_EQ(assessment::questionKind(assessment::readQuestionRecord("|sA|Name it.|")),
              assessment::QuestionKind::ShortAnswer);
    EXPECT_EQ(assessment::questionKind(assessment::readQuestionRecord("|XX|Odd.|")),
              assessment::QuestionKind::Unknown);
}

// A normal quiz asks at most 10 and at most one fewer than the bank holds: 25 records give 10, 6
// give 5, and 1 gives none. A pre-test asks up to 15 and may use the whole bank, so 8 records give
// 8.
TEST(QuizSelection, HowManyAreAskedAndWhich) {
    struct Case {
        int records;
        bool preTest;
        int asked;
    };
    const std::vector<Case> cases = {
        {25, false, 10}, {11, false, 10}, {6, false, 5}, {2, false, 1}, {1, false, 0},
        {0, false, 0},   {20, true, 15},  {8, true, 8},  {1, true, 1},  {0, true, 0},
    };
    // One generator with a fixed seed serves all the cases in turn, so adding or moving a normal
    // case changes the draws of those after it. The checks below therefore depend on no particular
    // order.
    fw::Random random(7);
    for (const Case& c : cases) {
        const QuestionBank bank = assessment::cutQuestionBank(
            bankText("Quiz", numberedRecords(c.records)), BankLayout::Normal);
        const std::vector<std::string> asked = questionsOf(
            assessment::selectQuestions(bank, assessment::quizSelection(c.preTest), random));
        const std::string label =
            std::to_string(c.records) + (c.preTest ? " records, pre-test" : " records");
        if (c.preTest) {
            // A pre-test is compared as an exact sequence, which already settles count, order and
            // origin, so the checks for random draws are skipped.
            EXPECT_EQ(asked, numbered(1, c.asked)) << label << ": the file's first, in order";
            continue;
        }
        ASSERT_EQ(static_cast<int>(asked.size()), c.asked) << label;
        // A set drops repeats, so equal sizes mean that no question was drawn twice.
        const std::set<std::string> distinct(asked.begin(), asked.end());
        EXPECT_EQ(distinct.size(), asked.size()) << label;
        const std::vector<std::string> inBank = questionsOf(bank);
        for (const std::string& question : asked)
            EXPECT_TRUE(std::find(inBank.begin(), inBank.end(), question) != inBank.end())
                << label << ": " << question;
    }
}

// One record is held back even from a small bank, so this makes sure that it is not the same
// record every time. 200 quizzes of 10 questions make 2000 draws over 25 records, about 80 for
// each, so a record that is missing points to the selection and not to chance.
TEST(QuizSelection, ANormalQuizDrawsFromTheWholeBankInNewOrders) {
    const QuestionBank bank =
        assessment::cutQuestionBank(bankText("Quiz", numberedRecords(25)), BankLayout::Normal);
    std::map<std::string, int> timesAsked;
    std::set<std::vector<std::string>> orders;
    // The seeds are fixed, so the counts below come out the same on every run.
    for (std::uint32_t seed = 0; seed < 200; ++seed) {
        fw::Random random(seed);
        const std::vector<std::string> asked = questionsOf(
            assessment::selectQuestions(bank, assessment::quizSelection(false), random));
        for (const std::string& question : asked)
            ++timesAsked[question];
        orders.insert(asked);
    }
    EXPECT_EQ(timesAsked.size(), 25u) << "every record, the file's first included, is asked";
    // The bound is below 200 to leave room for a few equal orders among the seeds.
    EXPECT_GT(orders.size(), 150u);
}

// "Midterm" or "final" anywhere in the title, in any case and even inside a longer word such as
// "semifinal", gives 100 questions and 90 minutes. Other titles get 30 and 30.
TEST(TestSelection, LimitsByTheTitleAndWhereAPreTestStarts) {
    struct Case {
        const char* title;
        int limit;
        int minutes;
    };
    const std::vector<Case> cases = {{"Chapter 2 Test", 30, 30}, {"Midterm Exam", 100, 90},
                                     {"the final", 100, 90},     {"Finalists' review", 100, 90},
                                     {"a semifinal", 100, 90},   {"MIDTERM and FINAL", 100, 90}};
    for (const Case& c : cases) {
        // The limit is read from a normal test and the minutes from a pre-test, so each title goes
        // through both forms.
        EXPECT_EQ(assessment::testSelection(c.title, false).limit, c.limit) << c.title;
        EXPECT_EQ(assessment::testSelection(c.title, true).minutes, c.minutes) << c.title;
        EXPECT_TRUE(assessment::testSelection(c.title, false).shuffled) << c.title;
    }
    // 20 records: 19 asked either way; a pre-test counts from the first of the new order.
    const QuestionBank bank =
        assessment::cutQuestionBank(bankText("Test", numberedRecords(20)), BankLayout::Normal);
    for (const bool preTest : {false, true}) {
        fw::Random random(3);
        // A second generator with the same seed repeats the shuffle that selectQuestions makes,
        // which gives the expected order. This holds only while the selection shuffles the records
        // in file order with fw::Shuffle before drawing anything else from its generator.
        fw::Random same(3);
        // A copy, because the shuffle works in place and the second turn needs the bank in file
        // order again.
        std::vector<std::string> order = bank.records;
        fw::Shuffle(order, same);
        const auto asked =
            assessment::selectQuestions(bank, assessment::testSelection("Test", preTest), random);
        // 20 - 1 = 19 is below the limit of 30, so the record held back decides the count. Unlike
        // the quiz, a pre-test here is also shuffled and also leaves one out.
        ASSERT_EQ(asked.size(), 19u);
        // A normal test asks order[1] to order[19] and drops the first of the new order. A
        // pre-test asks order[0] to order[18] and drops the last.
        const std::size_t first = preTest ? 0 : 1;
        EXPECT_EQ(asked.front().question, assessment::readQuestionRecord(order[first]).question);
        EXPECT_EQ(asked.back().question,
                  assessment::readQuestionRecord(order[first + 18]).question);
    }
}

} // namespace
