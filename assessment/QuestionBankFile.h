#pragma once

// Reading a question bank out of the book folder for a quiz or test window (Pages.readBank).

#include "book/ReadingState.h"

#include <string>

namespace fw {
class Window;
} // namespace fw

namespace assessment {

// Reads the bank `name` of the book folder (deciphered as a ".qz2" bank when `enciphered`) into
// ModGlobal.QuizText, trimmed, and sets ModGlobal.IsPreTest by its "PRE-" prefix. A web-hosted
// book's missing copy is fetched first (it becomes `reading`'s LocalFile). A bank that is missing
// or unreadable is reported and leaves QuizText empty, so no window opens on an earlier bank's
// text; so does a book window that closed during the fetch, silently. True when there is text to
// take a quiz on.
bool readQuestionBank(book::ReadingState& reading, const fw::Window& bookWindow,
                      const std::string& name, bool enciphered);

} // namespace assessment
