// The answer key rules of the fill-in questions as functions of text: which typed answers a key
// accepts, the phrase that names the accepted answers, and the score text.
#include "assessment/AnswerMatch.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using assessment::answerMatches;
using assessment::answerPhrase;
using assessment::scoreText;

TEST(AnswerMatch, AKeyAcceptsItselfAndItsPartsTrimmedAndInAnyCase) {
    const struct {
        const char* typed;
        const char* key;
        bool right;
    } cases[] = {
        // case and blanks around the typed answer and around the key's parts
        {"nitrogen", "nitrogen", true},
        {"  NiTrOgEn\t", "nitrogen", true},
        {"n2", "nitrogen~N2", true},
        {"the troposphere", "troposphere~ the troposphere ", true},
        {"nitrogen gas", "nitrogen", false},
        {"nitro", "nitrogen", false},
        // the whole key, separators and all, is accepted before it is cut
        {"dew point^dewpoint", "dew point^dewpoint", true},
        {"A~B", "a~b", true},
        // "~" before "^": in a "~" key the "^" stays inside its part
        {"a^b", "a^b~c", true},
        {"c", "a^b~c", true},
        {"a", "a^b~c", false},
        {"b", "a^b~c", false},
        {"dewpoint", "dew point^dewpoint^the dew point", true},
        {"the dew point", "dew point^dewpoint^the dew point", true},
        // empty parts and a blank key accept an empty answer; any other key does not
        {"", "nitrogen", false},
        {"   ", "nitrogen~N2", false},
        {"", "a~~b", true},
        {" ", "~a", true},
        {"", "a^", true},
        {"", "   ", true},
        {"x", "a~~b", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(answerMatches(c.typed, c.key), c.right)
            << '"' << c.typed << "\" against \"" << c.key << '"';
}

TEST(AnswerMatch, ThePhraseNamesThePartsAsStored) {
    const struct {
        const char* key;
        bool bestOnly;
        const char* phrase;
    } cases[] = {
        {"nitrogen", false, "nitrogen"},
        {"nitrogen~N2", false, "nitrogen or N2"},
        {"dew point^dewpoint^the dew point", false, "dew point, dewpoint, or the dew point"},
        {"a~b~c~d", false, "a, b, c, or d"},
        {"a^b~c", false, "a^b or c"},
        {" front ~ a front", false, " front  or  a front"},
        {"a~~b", false, "a, , or b"},
        {"a~b~c~d", true, "a"},
        {"nitrogen~N2", true, "nitrogen"},
        {"nitrogen", true, "nitrogen"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(answerPhrase(c.key, c.bestOnly), c.phrase) << c.key << " best " << c.bestOnly;
}

TEST(AnswerMatch, ScoresHaveTwoDecimalsAndNoLeadingZero) {
    const struct {
        int correct, possible;
        const char* score;
    } cases[] = {
        {1, 1, "100.00%"}, {1, 3, "33.33%"}, {2, 3, "66.67%"},
        {0, 2, ".00%"},    {0, 0, ".00%"},   {3, 4, "75.00%"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(scoreText(c.correct, c.possible), c.score) << c.correct << "/" << c.possible;
}

} // namespace
