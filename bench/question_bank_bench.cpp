// A 500-question bank made into the questions a window asks: cut and chosen for the chapter quiz
// (ten at random) and for the timed test (thirty at random). Goal: 5 ms each.

#include "assessment/QuestionBank.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// The text is a title line, a second heading line and then one record for each question, with the
// three kinds in turn: 500 questions give 167 MC, 167 TF and 166 SA records.
std::string bankOf(int questions) {
    std::string text = "Chapter 4 Practice Quiz: Climate\r\nA bank of many questions|\r\n";
    for (int i = 0; i < questions; ++i) {
        const std::string n = std::to_string(i);
        switch (i % 3) {
        case 0:
            // The empty fields keep the three kinds aligned. Counting the kind as field 1, the MC
            // answer is field 7, the TF answer field 8, the SA answers field 9, and the section is
            // field 10 in every record.
            text += "|MC|Which of these describes climate " + n +
                    "?|Weather of one day|Weather averaged over years|A cloud type|A wind|2|||"
                    "Section 4.1, page 30|\r\n";
            break;
        case 1:
            text += "|TF|Statement " + n +
                    " about the water cycle is true.||||||T||Section 2.1, "
                    "page 7|\r\n";
            break;
        default:
            text += "|SA|What is the name of item " + n +
                    "?|||||||isobar~isobars|Section 1.4, page 4|\r\n";
        }
    }
    return text;
}

// Each pass cuts the whole bank again before choosing from it, so both costs are timed; making the
// text is not.
void choose(benchmark::State& state, const assessment::SelectionRule& rule, std::size_t expected) {
    const std::string text = bankOf(500);
    fw::Random random(11);
    for (auto _ : state) {
        const assessment::QuestionBank bank =
            assessment::cutQuestionBank(text, assessment::BankLayout::Normal);
        const auto questions = assessment::selectQuestions(bank, rule, random);
        // A bank cut wrongly could yield fewer questions and so look fast; the count turns that
        // into an error.
        if (questions.size() != expected)
            state.SkipWithError("a wrong number of questions");
        benchmark::DoNotOptimize(questions);
    }
}

void QuizFromFiveHundredQuestions(benchmark::State& state) {
    choose(state, assessment::quizSelection(false), 10);
}
BENCHMARK(QuizFromFiveHundredQuestions)->Unit(benchmark::kMillisecond);

void TestFromFiveHundredQuestions(benchmark::State& state) {
    choose(state, assessment::testSelection("Chapter 4 Test", false), 30);
}
BENCHMARK(TestFromFiveHundredQuestions)->Unit(benchmark::kMillisecond);

} // namespace
