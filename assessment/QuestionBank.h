#pragma once

// The question bank: the plain text of a chapter quiz, pre-test, test, midterm or final, and the
// choice of the questions a window asks from it. All of it is functions of text and values.
//
// A bank is a title line, a header, and one question record a line:
//
//     Chapter 1 Practice Quiz                                    the title (first line)
//     any header text, its last line ending in "|"
//     |MC|question|option A|option B|option C|option D|3|||Section 1.2|
//     |TF|question||||||T||Section 1.3|
//     |SA|question|||||||isobar~isobars|Section 1.4|
//
// The records are cut at the separator "|", line end, "|"; CR LF, a lone LF and a lone CR all
// end a line. Field 1 (the title and header) is never a question, except that in the project
// layout, which the quiz of a book opened from its project file reads, the first record follows
// the title line directly:
//
//     Chapter 1 Practice Quiz
//     |MC|question|option A|option B|option C|option D|3|||Section 1.2|
//     |TF|question||||||T||Section 1.3|
//
// and field 1 is a record too: what follows its first "|", or the whole field when it holds
// none (so a bank in the normal layout gives its title and header as a first record there).
// Trailing fields of five characters or fewer (a final line end, a stray remainder) are dropped,
// and so is every record of four characters or fewer.

#include "framework/text/Arrays.h"

#include <string>
#include <string_view>
#include <vector>

namespace assessment {

// One question record, its ten fields as the bank gives them (a missing field reads empty).
struct Question {
    std::string type{};     // "MC", "TF" or "SA" in any letter case
    std::string question{}; // the question text
    std::string optA{}, optB{}, optC{}, optD{};
    std::string mcAnswer{};    // "1" to "4" for option A to D
    std::string tfAnswer{};    // "T" or "F"
    std::string saAnswer{};    // accepted short answers, "~" between them
    std::string reviewTopic{}; // where the book treats it
};

enum class QuestionKind { MultipleChoice, TrueFalse, ShortAnswer, Unknown };

// The kind a type code names ("MC", "TF", "SA" in any letter case).
QuestionKind questionKind(const Question& question);

enum class BankLayout {
    Normal,  // field 1 is the title and header
    Project, // the first record follows the title line (a quiz of a book opened from its
             // project file)
};

struct QuestionBank {
    std::string title;                // the first line
    std::vector<std::string> records; // the question records in file order, bars included
};

// Cuts a bank's text into its title and records.
QuestionBank cutQuestionBank(std::string_view text, BankLayout layout);

// One record (with or without its leading and trailing "|") read into its ten fields.
Question readQuestionRecord(std::string_view record);

// How a window chooses the questions it asks from a bank of R records.
struct SelectionRule {
    // Most questions asked.
    int limit = 10;
    // Asked are min(limit, R) when true, min(limit, R - 1) when false.
    bool countsEveryRecord = false;
    // The records are reordered at random before the choice; otherwise file order is kept.
    bool shuffled = true;
    // Question n is record n - 1 of the (reordered) list when true, record n when false (the
    // record that comes first is then never asked).
    bool startsAtFirstRecord = false;
    // The time limit in minutes of a timed test; 0 for none.
    int minutes = 0;
};

// The chapter quiz: ten of the records but one, at random; a pre-test: its first fifteen
// records in file order.
SelectionRule quizSelection(bool isPreTest);

// The timed test: thirty of the records but one, at random, in thirty minutes (a hundred in
// ninety minutes when the title names a midterm or a final, in any letter case); a pre-test
// counts from the first record of the new order.
SelectionRule testSelection(std::string_view title, bool isPreTest);

// The questions asked, in the order asked (question n at index n - 1).
std::vector<Question> selectQuestions(const QuestionBank& bank, const SelectionRule& rule,
                                      fw::Random& random);

} // namespace assessment
