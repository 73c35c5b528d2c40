/*
 * Converts between an answer field and its focus code through one table of bases, which keeps both
 * directions in agreement.
 */
#include "book/AnswerFields.h"

#include <array>
#include <utility>

namespace book {

namespace {

// The focus codes of the questions' answer fields 0 to 19 start here.
constexpr std::array<std::pair<AnswerGroup, int>, 3> kAnswerFocusBases = {{
    {AnswerGroup::A, 20},
    {AnswerGroup::B, 40},
    {AnswerGroup::C, 60},
}};

} // namespace

// The index is not range-checked; B with index 3 gives 43, and a group not in the table gives 0.
int answerFocusCode(AnswerGroup group, int index) {
    for (const auto& [member, base] : kAnswerFocusBases) {
        if (member == group)
            return base + index;
    }
    return 0;
}

// Code 43 lies in 40 to 59 and gives B, 3. The bases must stay at least kAnswerFields apart, or
// the ranges would overlap.
std::optional<AnswerFieldIndex> answerFieldOfFocusCode(int focusCode) {
    for (const auto& [group, base] : kAnswerFocusBases) {
        if (focusCode >= base && focusCode < base + kAnswerFields)
            return AnswerFieldIndex{group, focusCode - base};
    }
    return std::nullopt;
}

} // namespace book
