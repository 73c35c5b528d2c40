#pragma once

// The rules of a fill-in question's answer key, as functions of text alone: which answers a key
// accepts, how the accepted answers are named to a reader who got it wrong, and the score text
// of a group.
//
// An answer key names its accepted answers. The whole key, as stored, is one. Its parts are the
// others: the texts between "~" separators when the key holds a "~", else between "^"
// separators, else the key itself. A "^" inside a "~" key is an ordinary character, and a part
// may be empty ("a~~b", "~a", "a^").

#include <string>
#include <string_view>
#include <vector>

namespace assessment {

// The key's parts, each as stored (not trimmed); at least one.
std::vector<std::string> answerKeyParts(std::string_view key);

// Whether the typed answer is accepted: trimmed at both ends, it equals the whole key or one of
// its trimmed parts, ignoring case. So an empty answer is accepted only by an empty part or a
// blank key.
bool answerMatches(std::string_view typed, std::string_view key);

// The accepted answers as the wrong-answer box names them, each part exactly as stored: "a";
// "a or b"; "a, b, or c"; "a, b, c, or d". With bestAnswerOnly the first part alone.
std::string answerPhrase(std::string_view key, bool bestAnswerOnly);

// correct / possible in the "#.00%" format: "100.00%", "33.33%", ".00%". A group without a keyed
// field (possible 0) scores ".00%".
std::string scoreText(int correct, int possible);

} // namespace assessment
