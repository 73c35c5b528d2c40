// A fill-in question's answer key (its parts between "~" or "^") and a typed answer, given as
// the input's first line; the next two bytes give a group's points for its score text.

#include "assessment/AnswerMatch.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/FuzzTarget.h"

FUZZ_TARGET(answer_key) {
    const auto parts = fuzz::cutInput(input, '\n', 2);
    const std::string_view typed = parts[0];
    const std::string_view key = parts[1];
    std::vector<std::string> keyParts;
    std::string phrase, best;
    bool typedMatches = false;
    fuzz::withBoundedAllocations(input.size(), [&] {
        keyParts = assessment::answerKeyParts(key);
        typedMatches = assessment::answerMatches(typed, key);
        phrase = assessment::answerPhrase(key, false);
        best = assessment::answerPhrase(key, true);
    });
    (void)typedMatches;
    FUZZ_CHECK(!keyParts.empty() && best == keyParts.front());
    // Every accepted answer, typed as it is named, is accepted.
    for (const std::string& part : keyParts) {
        FUZZ_CHECK(assessment::answerMatches(part, key));
        FUZZ_CHECK(phrase.find(part) != std::string::npos);
    }
    const int possible = int(fuzz::firstByte(typed) % 32);
    const int correct = int(fuzz::firstByte(fuzz::afterFirstByte(typed))) % (possible + 1);
    const std::string score = assessment::scoreText(correct, possible);
    FUZZ_CHECK(score.ends_with("%") && score.size() <= 7);
}
