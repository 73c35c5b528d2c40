// A question bank's text cut into its title and records in both layouts, and the questions the
// quiz and the test ask from it, chosen with a source seeded by the first byte.

#include "assessment/QuestionBank.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/FuzzTarget.h"

#include <algorithm>

namespace {

// The records asked follow the rule: as many as it allows, each read from a record of the bank.
void checkSelection(const assessment::QuestionBank& bank, const assessment::SelectionRule& rule,
                    unsigned seed) {
    fw::Random random(seed);
    const auto questions = assessment::selectQuestions(bank, rule, random);
    const int records = static_cast<int>(bank.records.size());
    const int expected =
        std::max(0, std::min(rule.limit, rule.countsEveryRecord ? records : records - 1));
    FUZZ_CHECK(static_cast<int>(questions.size()) == expected);
    if (!rule.shuffled) {
        const std::size_t first = rule.startsAtFirstRecord ? 0 : 1;
        for (std::size_t n = 0; n < questions.size(); ++n)
            FUZZ_CHECK(questions[n].question ==
                       assessment::readQuestionRecord(bank.records[n + first]).question);
    }
}

} // namespace

FUZZ_TARGET(question_bank) {
    const unsigned seed = fuzz::firstByte(input);
    const std::string_view text = fuzz::afterFirstByte(input);
    for (const auto layout : {assessment::BankLayout::Normal, assessment::BankLayout::Project}) {
        assessment::QuestionBank bank;
        fuzz::withBoundedAllocations(input.size(),
                                     [&] { bank = assessment::cutQuestionBank(text, layout); });
        FUZZ_CHECK(bank.title.size() <= text.size());
        FUZZ_CHECK(bank.title.find_first_of("\r\n") == std::string::npos);
        // Every record but the last is longer than four characters; none holds the line end of
        // its separator.
        std::size_t total = 0;
        for (const std::string& record : bank.records) {
            FUZZ_CHECK(&record == &bank.records.back() || record.size() > 4);
            FUZZ_CHECK(record.find("|\n|") == std::string::npos);
            total += record.size();
        }
        FUZZ_CHECK(total <= text.size());
        for (const std::string& record : bank.records) {
            const assessment::Question question = assessment::readQuestionRecord(record);
            FUZZ_CHECK(question.type.size() + question.question.size() <= record.size());
            (void)assessment::questionKind(question);
        }
        for (const bool preTest : {false, true}) {
            checkSelection(bank, assessment::quizSelection(preTest), seed);
            checkSelection(bank, assessment::testSelection(bank.title, preTest), seed);
        }
    }
}
