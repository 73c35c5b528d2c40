#pragma once

// The answer fields of a page's questions A, B and C (the book window's txtAnswer, txtAnswerB and
// txtAnswerC), and the focus codes that name them. While field i of question A, B or C has the
// keys, ModGlobal::CurFocusControl is 20 + i, 40 + i or 60 + i: keyboard polling then leaves Left
// and Right to the field, and Enter moves on to the question's next field.

#include <optional>

namespace book {

enum class AnswerGroup { A, B, C }; // txtAnswer, txtAnswerB, txtAnswerC

// Answer fields of each question, indexed from 0.
inline constexpr int kAnswerFields = 20;

// One answer field: its question and its index.
struct AnswerFieldIndex {
    AnswerGroup group = AnswerGroup::A;
    int index = 0;
};

// The focus code of answer field `index` (0 to 19) of question `group`.
int answerFocusCode(AnswerGroup group, int index);
// The answer field a focus code names; nothing for codes outside 20 to 79.
std::optional<AnswerFieldIndex> answerFieldOfFocusCode(int focusCode);

} // namespace book
