// Pages.Read_AltMenuFile: "altmenu.txt" replaces menu captions and message texts with the
// book's own wording (another language, as a rule).

#include "book/AltMenuFile.h"

#include "app/ModGlobal.h"
#include "app/MyMenu.h"
#include "book/BookFolders.h"
#include "book/ReaderText.h"
#include "framework/files/TextStreams.h"
#include "framework/text/Strings.h"
#include "framework/ui/Menu.h"

#include <unordered_map>
#include <utility>

namespace book {

namespace {

using MenuTarget = std::pair<const char*, int>; // item name and index (-1: not in an array)

// Maps a file key to the menu item whose caption it replaces. Keys must be written in capitals
// here, because applyEntry looks them up in capitals. The table is built at the first call and
// then kept.
const std::unordered_map<std::string, MenuTarget>& menuKeys() {
    static const std::unordered_map<std::string, MenuTarget> keys = {
        {"MNU_FILE", {"mnuFileMenu", -1}},         {"MNU_FILE_EXIT", {"mnuFileQuit", -1}},
        {"MNU_FILE_VIEW", {"mnuFile", 1}},         {"MNU_FILE_SUBMIT", {"mnuFile", 2}},
        {"MNU_FILE_CHANGE", {"mnuFile", 3}},       {"MNU_FILE_BACKUP", {"mnuFile", 4}},
        {"MNU_FILE_MOVE", {"mnuFile", 5}},         {"MNU_FILE_TEXT", {"mnuFile", 6}},
        {"MNU_CONTENTS", {"mnuContentsMenu", -1}}, {"MNU_WEBLINKS", {"mnuWebLinksMenu", -1}},
        {"MNU_WEBLINKS_TXP", {"mnuWeb", 6}},       {"MNU_HELP_MENU", {"mnuHelpMenu", -1}},
        {"MNU_HELP_ONLINE", {"mnuHelp", 1}},       {"MNU_HELP_OPTIONS", {"mnuHelp", 3}},
        {"MNU_HELP_ABOUT", {"mnuHelp", 6}},
    };
    return keys;
}

// Maps a file key to the address of the ModGlobal string it replaces, so applyEntry can write
// through the pointer and code reading that string later gets the new wording. A new message needs
// only a row here, again with its key in capitals.
const std::unordered_map<std::string, std::string*>& messageKeys() {
    namespace G = ModGlobal;
    static const std::unordered_map<std::string, std::string*> keys = {
        {"MESSAGE_QC_CORRECT", &G::msgQCCorrect},
        {"MESSAGE_QC_INCORRECT", &G::msgQCIncorrect},
        {"MESSAGE_QC_CORRECTTITLE", &G::msgQCCorrectTitle},
        {"MESSAGE_QC_INCORRECTTITLE", &G::msgQCIncorrectTitle},
        {"MESSAGE_QC_CORRECTLYANSWERED", &G::msgQCCorrectlyAnswered},
        {"MESSAGE_QC_OUTOF", &G::msgQCOutOf},
        {"MESSAGE_QC_QUESTIONS", &G::msgQCQuestions},
        {"MESSAGE_QC_YOURSCOREIS", &G::msgQCYourScoreIs},
        {"MESSAGE_QC_YOURRESULTS", &G::msgQCYourResults},
        {"MESSAGE_QC_NOTRACKING", &G::msgQCNoTracking},
        {"MESSAGE_QC_YOURDATAHASBEENSAVEDIN", &G::msgQCYourDataSavedIn},
        {"MSG_QUIZ_QUESTION", &G::msg_Quiz_Question},
        {"MSG_QUIZ_OF", &G::msg_Quiz_of},
        {"MSG_QUIZ_TRUE", &G::msg_Quiz_True},
        {"MSG_QUIZ_FALSE", &G::msg_Quiz_False},
        {"MSG_QUIZ_NOTALLANSWEREDTITLE", &G::msg_QUiz_NotAllAnsweredTitle},
        {"MSG_QUIZ_NOTALLANSWERED", &G::msg_Quiz_NotAllAnswered},
        {"MSG_QUIZ_YOUCORRECTLYANSWERED", &G::msg_Quiz_YouCorrectlyAnswered},
        {"MSG_QUIZ_OUTOF", &G::msg_Quiz_OutOf},
        {"MSG_QUIZ_QUESTIONS", &G::msg_Quiz_Questions},
        {"MSG_QUIZ_YOURSCOREIS", &G::msg_Quiz_YourScoreIs},
        {"MSG_QUIZ_REVIEWINCORRECT", &G::msg_Quiz_ReviewIncorrect},
        {"MSG_QUIZ_REVIEWOR", &G::msg_Quiz_ReviewOr},
        {"MSG_QUIZ_REVIEWCORRECT", &G::msg_Quiz_ReviewCorrect},
        {"MSG_QUIZGUIDE_RESULTSCORRECT", &G::msg_QuizGuide_ResultsCorrect},
        {"MSG_QUIZGUIDE_RESULTSPOINTSPOSSIBLE", &G::msg_QuizGuide_ResultsPointsPossible},
        {"MSG_QUIZGUIDE_RESULTSSCORE", &G::msg_QuizGuide_ResultsScore},
        {"MSG_QUIZGUIDE_HEADINGQUESTION", &G::msg_QuizGuide_HeadingQuestion},
        {"MSG_QUIZGUIDE_HEADINGYOURANSWER", &G::msg_QuizGuide_HeadingYourAnswer},
        {"MSG_QUIZGUIDE_HEADINGSCOREDAS", &G::msg_QuizGuide_HeadingScoredAs},
        {"MSG_QUIZGUIDE_HEADINGREVIEWPAGE", &G::msg_QuizGuide_HeadingReviewPage},
        {"MSG_QUIZGUIDE_NOANSWER", &G::msg_QuizGuide_NoAnswer},
        {"MSG_QUIZGUIDE_CORRECTANSWER", &G::msg_QuizGuide_CorrectAnswer},
        {"MSG_QUIZGUIDE_INCORRECTANSWER", &G::msg_QuizGuide_IncorrectAnswer},
        {"MSG_QUIZGUIDE_NAME", &G::msg_QuizGuide_Name},
        {"MSG_QUIZGUIDE_STUDENTID", &G::msg_QuizGuide_StudentID},
        {"MSG_QUIZGUIDE_SECTION", &G::msg_QuizGuide_Section},
        {"MSG_QUIZGUIDE_TRACKINGFILE", &G::msg_QuizGuide_TrackingFile},
        {"MSG_QUIZGUIDE_ACTIVITY", &G::msg_QuizGuide_Activity},
        {"MSG_QUIZGUIDE_DATE", &G::msg_QuizGuide_Date},
        {"MSG_QUIZGUIDE_TIME", &G::msg_QuizGuide_Time},
    };
    return keys;
}

// The key without what comes before its first printable ASCII character (blanks, Tabs, a
// byte-order mark, letters outside ASCII); its end is kept as written.
std::string cleanKey(std::string_view key) {
    while (!key.empty()) {
        const auto code = static_cast<unsigned char>(key.front());
        // Codes 33 to 126 are kept as a start. The bytes of a UTF-8 character outside ASCII are
        // all 128 or more, so such a character is dropped whole, one byte per turn.
        if (code > 32 && code < 127)
            break;
        key.remove_prefix(1);
    }
    return std::string(key);
}

// Applies one "key|text" line: "mnu_file|&Datei" sets the caption of mnuFileMenu to "&Datei".
// Blank lines, notes and unknown keys change nothing, so a faulty line does not stop the rest of
// the file.
void applyEntry(const std::string& line) {
    if (fw::Trim(line).empty())
        return;
    // Without a bar, find gives npos and the whole line becomes the key.
    const std::string key = cleanKey(line.substr(0, line.find('|')));
    // A leading apostrophe marks a note. The test follows cleanKey, so a note is also recognised
    // after blanks or a byte-order mark.
    if (key.empty() || key.front() == '\'')
        return;
    // Only the second field counts, so a further bar ends the text: "MNU_FILE|A|B" gives "A".
    const std::string text = fw::NthField(line, "|", 2);
    const std::string upper = upperKey(key);
    // Menu keys are tried first. No key stands in both tables, so the order decides nothing now,
    // but a key added to both would reach only the menu. A known key whose item is not in the menu
    // bar is passed over.
    if (const auto menu = menuKeys().find(upper); menu != menuKeys().end()) {
        if (fw::MenuItem* item = fw::menuBar().find(menu->second.first, menu->second.second))
            item->setText(text);
    } else if (const auto message = messageKeys().find(upper); message != messageKeys().end()) {
        *message->second = text;
    }
}

} // namespace

// Takes the file's raw bytes and decodes them as UTF-8 before splitting, so the entries work on
// decoded text. Empty text leaves all the wording as it was.
void applyAltMenuText(std::string_view bytes) {
    const std::string text = fw::decodeText(bytes, fw::Encoding::UTF8);
    if (text.empty())
        return;
    // Lines are applied in file order, so when a key appears twice the later line wins.
    for (const auto& line : splitLines(text))
        applyEntry(line);
}

// A missing or unreadable file is no error: the existing captions and messages stay, and the Help
// caption is still checked.
void Read_AltMenuFile() {
    // The file lies beside the book folder, that is in the application folder.
    if (const auto bytes = fileBytes(applicationFolder().child("altmenu.txt")))
        applyAltMenuText(*bytes);
    // This comes after the file has been applied, so it sees the final caption. Only a caption
    // still reading "&Help_", in any case, loses its underscore; a wording supplied by the book is
    // left alone.
    if (fw::MenuItem* help = MyMenu::mnuHelpMenu();
        help && fw::EqualsNoCase(help->Text(), "&Help_"))
        help->setText("&Help");
}

} // namespace book
