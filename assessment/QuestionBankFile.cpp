/*
 * Fetches a quiz's or test's question bank and leaves its trimmed text in ModGlobal::QuizText,
 * where the quiz window cuts it into questions. The book's copy comes first, downloaded if a
 * web-hosted book lacks it, then the decoding, then the trim. The global is overwritten on both
 * the closed-window and the failed-read path, so the caller only needs the returned flag.
 */
#include "assessment/QuestionBankFile.h"

#include "app/ModGlobal.h"
#include "book/BookFiles.h"
#include "book/WebBookFetch.h"

#include "framework/services/Services.h"
#include "framework/text/Strings.h"
#include "framework/ui/Window.h"

#include <optional>

namespace assessment {

namespace {

// A text of blanks alone gives the empty string. Without that early return, substr would start at
// npos and throw.
std::string trimmed(const std::string& text) {
    const char* blanks = " \t\r\n";
    const std::size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

bool closed(const fw::Window& window) {
    return window.isClosing() || window.isClosed();
}

} // namespace

bool readQuestionBank(book::ReadingState& reading, const fw::Window& bookWindow,
                      const std::string& name, bool enciphered) {
    // Quiz::beginOpening copies this flag, so it has to be set before the window opens.
    ModGlobal::IsPreTest = fw::StartsWithNoCase(name, "PRE-");
    if (!book::isLocalBook()) {
        reading.LocalFile = ModGlobal::bookFile(name);
        if (reading.LocalFile && !reading.LocalFile->exists() && !closed(bookWindow)) {
            book::WebFetchState fetch = reading.webFetch();
            book::downloadWebFile(fetch, ModGlobal::PageLoc, name);
        }
    }
    // Tested again because the book window can close during the download; no message box is shown
    // for it.
    if (closed(bookWindow)) {
        ModGlobal::QuizText.clear();
        return false;
    }
    const std::optional<std::string> text =
        name.empty()
            ? std::nullopt
            : (enciphered ? ModGlobal::QVR_ReadQZ2(name) : ModGlobal::QVR_RawDecrypt(name));
    ModGlobal::QuizText = text ? trimmed(*text) : std::string();
    if (!text) {
        fw::MsgBox("This test or quiz is not available: its question bank could not be read.");
        return false;
    }
    // A bank that was read but holds only blanks gives false without a message, unlike one that
    // could not be read.
    return !ModGlobal::QuizText.empty();
}

} // namespace assessment
