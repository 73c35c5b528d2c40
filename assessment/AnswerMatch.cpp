/*
 * Splits an answer key into its accepted answers, which answerMatches compares with the typed text
 * and answerPhrase joins into a readable list.
 */
#include "assessment/AnswerMatch.h"

#include "framework/text/Strings.h"

namespace assessment {

std::vector<std::string> answerKeyParts(std::string_view key) {
    const std::string_view separator = key.find('~') != std::string_view::npos ? "~" : "^";
    std::vector<std::string> parts = fw::Split(key, separator);
    if (parts.empty())
        parts.emplace_back(); // the empty key is one empty part
    return parts;
}

bool answerMatches(std::string_view typed, std::string_view key) {
    const std::string answer = fw::Trim(typed);
    // Only the typed side is trimmed here, so a key stored with outer blanks can match only
    // through its parts below.
    if (fw::EqualsNoCase(answer, key))
        return true;
    for (const std::string& part : answerKeyParts(key)) {
        if (fw::EqualsNoCase(answer, fw::Trim(part)))
            return true;
    }
    return false;
}

std::string answerPhrase(std::string_view key, bool bestAnswerOnly) {
    const std::vector<std::string> parts = answerKeyParts(key);
    const size_t n = parts.size();
    if (bestAnswerOnly || n == 1)
        return parts.front();
    if (n == 2)
        return parts[0] + " or " + parts[1];
    std::string phrase;
    // With parts a, b and c, i = 0 adds "a, " and i = 1 adds "b, or "; the last part follows the
    // loop.
    for (size_t i = 0; i + 1 < n; ++i)
        phrase += parts[i] + (i + 2 < n ? ", " : ", or ");
    return phrase + parts.back();
}

std::string scoreText(int correct, int possible) {
    // The cast keeps the fraction, as integer division would turn 1 of 3 into 0.
    const double ratio = possible == 0 ? 0.0 : static_cast<double>(correct) / possible;
    return fw::Format(ratio, "#.00%");
}

} // namespace assessment
