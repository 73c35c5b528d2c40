// The book window's tool-bar actions: the quiz and test buttons, glossary, annotations, speech
// and messages.
#include "bookwindow/Pages.h"

#include "app/App.h"
#include "app/ModGlobal.h"
#include "app/TaggedControls.h"
#include "assessment/AssessmentWindows.h"
#include "assessment/QuestionBankFile.h"
#include "book/BookFiles.h"
#include "framework/controls/Canvas.h"
#include "framework/controls/TextField.h"
#include "framework/core/EventLoop.h"
#include "framework/services/Services.h"
#include "framework/text/Strings.h"
#include "tools/ToolWindows.h"
#include "tracking/TrackingWindows.h"

// ---- Quiz and test buttons --------------------------------------------------------------------

bool Pages::readBank(const std::string& name, bool enciphered) {
    // The window passes itself for both of the reader's first two parameters. The quiz and test
    // buttons read plain banks, the midterm and final enciphered ones; on false the callers open
    // no assessment window.
    return assessment::readQuestionBank(*this, *this, name, enciphered);
}

// A choice still open is settled first by switching tracking off, and the choice is then read
// again, not reused. Just TrackingChoice::File passes; any other state ends in the message and
// false.
bool Pages::passesTrackingCheck() {
    if (ModGlobal::trackingChoice() == ModGlobal::TrackingChoice::NotChosen)
        ModGlobal::switchTrackingOff();
    if (ModGlobal::trackingChoice() == ModGlobal::TrackingChoice::File)
        return true;
    fw::MsgBox("You must select a Tracking File before taking a test.\nIf you want to take this "
               "test, click OK, then use the File menu to create or select a Tracking File.");
    return false;
}

// Only the answer 6 goes on. windowGone() stands to the right of && so that it is asked after the
// box has closed; asked before, it would miss a window that closed while the box was up.
bool Pages::confirmTimedTest() {
    const std::string text =
        "You are about to start a timed test. When the time runs out, your results will be "
        "saved and the test will be closed.\n\nIf you are not sure that you should take this "
        "test at this time, click No to exit.\n\nYour instructor may have specified that ONLY "
        "your first score on this test will count towards your grade, so do not take this test "
        "if you are not fully prepared.";
    // The box lets events run: a book window that closed meanwhile starts no test.
    return fw::MsgBox(text, 4, "Do you want to start this test?") == 6 && !windowGone();
}

// A quiz needs neither a tracking file nor a confirmation, unlike the three timed tests below.
bool Pages::btnQuiz_MouseDown(fw::Canvas&, int, int) {
    StopSoundVideo();
    if (readBank(ModGlobal::btnQuizFile, false))
        assessment::showQuiz(this);
    setMouseCursor(fw::Cursor::Finger);
    return false;
}

bool Pages::btnTest_MouseDown(fw::Canvas&, int, int) {
    StopSoundVideo();
    // Takes a copy of the name, so a later change to the global does not alter which bank this
    // press reads.
    const std::string name = ModGlobal::btnTestFile;
    if (!passesTrackingCheck())
        return false;
    setMouseCursor(fw::Cursor::Wait);
    // The bank is read before the reader is asked, the reverse of takeExam(), so a bank that
    // cannot be read never brings up the confirmation. The wait cursor covers the read alone and
    // is gone before the box appears.
    const bool haveBank = readBank(name, false);
    setMouseCursor(fw::Cursor::Arrow);
    if (haveBank && confirmTimedTest())
        assessment::showTest(this);
    return false;
}

namespace {

// The midterm and final: tracking-file check, confirmation, then the enciphered bank.
template <class ReadBank, class Confirm>
void takeExam(Pages& p, const char* bankName, ReadBank readBank, Confirm confirm) {
    // The tracking check is left to the callers, which must make it before coming here. Declining
    // leaves the page, the cursor and the bank untouched.
    if (confirm()) {
        if (fw::Canvas* page = p.Page())
            page->Refresh(true);
        p.setMouseCursor(fw::Cursor::Wait);
        // Gives pending events a turn, so the redraw asked for above can be carried out before the
        // read keeps the program busy.
        fw::doEvents(200);
        const bool haveBank = readBank(bankName);
        p.setMouseCursor(fw::Cursor::Arrow);
        if (haveBank)
            assessment::showTest(&p);
    }
}

} // namespace

bool Pages::btnMidterm_MouseDown(fw::Canvas&, int, int) {
    StopSoundVideo();
    if (passesTrackingCheck())
        takeExam(
            *this, "midterm.qz2", [this](const char* name) { return readBank(name, true); },
            [this] { return confirmTimedTest(); });
    return false;
}

bool Pages::btnFinal_MouseDown(fw::Canvas&, int, int) {
    StopSoundVideo();
    if (!passesTrackingCheck())
        return false;
    takeExam(
        *this, "final.qz2", [this](const char* name) { return readBank(name, true); },
        [this] { return confirmTimedTest(); });
    // Reached whether the exam was shown, declined or had no readable bank; a refusal by the
    // tracking check has already returned.
    SetFocus();
    return false;
}

// ---- Other tool-bar actions -------------------------------------------------------------------

bool Pages::btnGlossary_MouseDown(fw::Canvas&, int, int) {
    StopSoundVideo();
    // The glossary hands back the chosen page through this global. Clearing it first keeps a page
    // left from an earlier use from being taken for a new choice.
    ModGlobal::PassPage = 0;
    tools::showGlossary(this);
    // The hot list is stored only when a jump is wanted, and a failed store keeps the reader on
    // the present page.
    if (ModGlobal::PassPage > 0 && saveHotListWhileAuthoring()) {
        // Jump Back returns to the page the reader was on, as after a typed page.
        JumpBackPage = CurPage;
        if (fw::Canvas* back = btnGoBack())
            back->setVisible(true);
        // PassPage does not count the FMPages pages in front, so they are added: with PassPage 12
        // and FMPages 8, CurPage becomes 20, or 18 if LastPage is 18. JumpBackPage has to be set
        // before this line overwrites CurPage.
        CurPage = ModGlobal::PassPage + FMPages;
        if (CurPage > LastPage)
            CurPage = LastPage;
        LoadPage();
    }
    setMouseCursor(fw::Cursor::Finger);
    return false;
}

bool Pages::btnAnnotations_MouseDown(fw::Canvas&, int, int) {
    StopSoundVideo();
    fw::doEvents();
    // The events just run may have closed the window, so nothing more of it is used in that case.
    if (windowGone())
        return false;
    // CurPage indexes the list directly from 0: with 10 entries, pages 0 to 9 open an address and
    // page 10 opens nothing. The sign is tested before the cast to an unsigned type.
    if (CurPage >= 0 && static_cast<std::size_t>(CurPage) < ModGlobal::Annotations.size())
        fw::ShowURL(ModGlobal::Annotations[static_cast<std::size_t>(CurPage)]);
    setMouseCursor(fw::Cursor::Finger);
    return false;
}

bool Pages::btnSpeak_MouseDown(fw::Canvas&, int, int) {
    fw::Speech& speech = fw::services().speech();
    // Speech that ended by itself leaves nothing to stop: the press speaks again.
    if (ModGlobal::SpeakingFlag && !speech.speaking())
        ModGlobal::SpeakingFlag = false;
    // The button is a toggle driven by SpeakingFlag, and the check above has already cleared a
    // flag left by speech that ran out. Unlike the other buttons here, it does not call
    // StopSoundVideo().
    if (ModGlobal::SpeakingFlag) {
        speech.speak(" ", true);
        speech.stop();
        ModGlobal::SpeakingFlag = false;
    } else if (ModGlobal::SpeakText.empty()) {
        // The flag stays false for this notice, so the next press tries to speak again instead of
        // stopping.
        speech.speak("There's nothing to say!", true);
    } else {
        ModGlobal::SpeakingFlag = true;
        speech.speak(ModGlobal::SpeakText, true);
    }
    setMouseCursor(fw::Cursor::Finger);
    return false;
}

bool Pages::btnChirp_MouseDown(fw::Canvas&, int, int) {
    StopSoundVideo();
    if (!ModGlobal::AllowStudentMessages)
        return false;
    // The flag alone decides between opening and closing. It is changed before each call, so code
    // that runs during the call already sees the new state.
    if (!ShowingSendMessage) {
        ShowingSendMessage = true;
        tracking::showSendMessage(*this);
    } else {
        ShowingSendMessage = false;
        tracking::closeSendMessage();
    }
    return false;
}
