// The timed test window's class: its frame, the count-down row, opening and closing.
#include "assessment/TimedTest.h"

#include "app/ModGlobal.h"
#include "assessment/QuizTexts.h"
#include "tools/Dialogs.h"

#include "framework/controls/Canvas.h"
#include "framework/controls/Label.h"
#include "framework/controls/ProgressBar.h"
#include "framework/core/EventLoop.h"
#include "framework/net/HttpSocket.h"
#include "framework/services/Services.h"
#include "framework/ui/Implicit.h"
#include "framework/ui/Timer.h"

namespace assessment {

namespace {

// The test's option rows: each radio button 10 right of its box's left and 3 below its top (the
// third 2 below), 30 x 20; each text 46 right and 6 below, 654 x 40.
const OptionRowsDesign kTestOptionRows = {
    .boxes = {{{20, 158, 706, 50}, {20, 211, 706, 50}, {20, 265, 706, 50}, {20, 327, 706, 50}}},
    .radios = {{{30, 161, 30, 20}, {30, 214, 30, 20}, {30, 267, 30, 20}, {30, 330, 30, 20}}},
    .texts = {{{66, 164, 654, 40}, {66, 217, 654, 40}, {66, 271, 654, 40}, {66, 333, 654, 40}}},
};

// Makes a test window's progress and score readable by name through the window state registry.
// Each entry holds a small getter rather than a value, so a reading reflects the window as it
// stands at that moment.
void registerTestState() {
    using tools::registerWindowState;
    // Takes a pointer to member, so one lambda serves all the integer fields; the value is widened
    // to 64 bits before it is handed over.
    const auto number = [](const char* name, std::int32_t Test::*field) {
        registerWindowState<Test>(name, [field](const Test& t) { return std::int64_t{t.*field}; });
    };
    const auto flag = [](const char* name, bool Test::*field) {
        registerWindowState<Test>(name, [field](const Test& t) { return t.*field; });
    };
    number("Test.curQ", &Test::curQ);
    number("Test.qTotal", &Test::qTotal);
    number("Test.MaxMinutes", &Test::MaxMinutes);
    number("Test.MinutesUsed", &Test::MinutesUsed);
    flag("Test.EditOK", &Test::EditOK);
    flag("Test.AlreadyPrompted", &Test::AlreadyPrompted);
    flag("Test.AlreadySaved", &Test::AlreadySaved);
    number("Test.TotalCorrect", &Test::TotalCorrect);
    number("Test.TotalPossible", &Test::TotalPossible);
    registerWindowState<Test>("Test.PercentScore", [](const Test& t) { return t.PercentScore; });
    registerWindowState<Test>("Test.qyourAnswer",
                              [](const Test& t) { return dumpList(t.qyourAnswer); });
}

// Gives the count-down row's labels one look. The label is returned by reference so that the
// caller can go on setting it, as the minutes label does with its alignment.
fw::Label& addCountdownLabel(fw::Window& w, const std::string& name, fw::Rect place,
                             const std::string& text, int tab) {
    fw::Label& label = tools::addLabel(w, name, place, text);
    label.setTextSize(14);
    label.setTextFont("System");
    label.setTabIndex(tab);
    return label;
}

} // namespace

Test::Test(tools::BookWindowView* book) : Quiz("Test", kTestOptionRows, book) {
    // A function-local static is initialised once per program run, so opening a second test does
    // not register the names again.
    static const bool registered = (registerTestState(), true);
    (void)registered;
}

void Test::Layout() {
    Quiz::Layout();
    setTitle("Test");
}

void Test::CreateControls() {
    Quiz::CreateControls();
    auto* timer = add<fw::Timer>("tmrTest");
    // The timer stays off until OpenEvent has questions and a start time; a tick before that would
    // have nothing to measure from.
    timer->setMode(fw::Timer::kOff);
    timer->setPeriod(kTickMs);
    timer->onAction = [this] { tmrTest_Action(); };
    auto* bar = add<fw::ProgressBar>("pbTimer");
    bar->setBounds(180, 23, 100, 20);
    // The bar's 30 and the label's "30" are only starting values: OpenEvent sets both from the
    // limit that goes with the title.
    bar->setMaximum(30);
    bar->setValue(0);
    bar->setTabIndex(13);
    addCountdownLabel(*this, "stTimeLeft", {14, 22, 121, 20}, "Minutes Remaining:", 14);
    addSocket(
        "HTTPSocket2", [this](std::int32_t code) { HTTPSocket2_Error(code); },
        [this](std::int32_t httpStatus) { HTTPSocket2_DownloadComplete(httpStatus); });
    addCountdownLabel(*this, "stMinutesLeft", {138, 22, 33, 20}, "30", 16).setAlignment(2);
}

void Test::OpenEvent() {
    beginOpening();
    LoadGraphics();
    // A test's texts are the built-in English ones; only the results box's title is the book's.
    wording_ = QuizWording{};
    // Must follow the reset above, which would otherwise wipe the title out again.
    wording_.resultsTitle = ModGlobal::msgQCYourResults;
    const bool preTest = isPreTest_;
    // A test never asks what stands before its bank's first record separator, in a book opened
    // from its project file too.
    if (!takeQuestions(
            BankLayout::Normal,
            [preTest](const std::string& title) { return testSelection(title, preTest); },
            kNoTestQuestionsText))
        return;
    // The rule that selects the questions also gives the minutes, so the two cannot drift apart.
    // With a limit of 90 the label starts at "90" and the bar runs from 0 to 90.
    MaxMinutes = testSelection(QuizTitle, isPreTest_).minutes;
    stMinutesLeft().setText(std::to_string(MaxMinutes));
    pbTimer().setMaximum(MaxMinutes);
    pbTimer().setValue(0);
    btnqStudy().setVisible(false);
    EditOK = true;
    curQ = 1;
    if (!showFirstQuestion())
        return;
    // Read last, so the time spent loading pictures and questions is not charged to the student.
    // It also has to be set before the timer runs, because each tick subtracts it from the clock.
    countdownStartMs_ = fw::services().clock().milliseconds();
    tmrTest().setMode(fw::Timer::kMultiple);
}

// The timer stops first so that no tick arrives during scoring. The score is calculated before it
// is saved, and the base class closes last, after the result is recorded.
void Test::CloseEvent() {
    tmrTest().setMode(fw::Timer::kOff);
    // With no questions taken there is nothing to score, so an opening that gave up early leaves
    // no record.
    if (qTotal > 0) {
        EditOK = false;
        CalculateScore();
        SaveScore();
    }
    Quiz::CloseEvent();
}

void Test::SaveScore() {
    if (AlreadySaved)
        return;
    // Set before the record is made, so a repeated call adds no second record, whatever the first
    // one returned.
    AlreadySaved = true;
    TestResults = recordResult();
}

// Going ahead here also sets AlreadyPrompted, so a later Check or Close does not ask again.
bool Test::btnqStudy_MouseDown(int, int) {
    if (answersConfirmed(studyGuideAnywayBox()))
        showStudyGuide(true);
    return false;
}

void Test::HTTPSocket2_Error(std::int32_t code) {
    HTTPSocket1_Error(code);
}

void Test::HTTPSocket2_DownloadComplete(std::int32_t httpStatus) {
    HTTPSocket1_DownloadComplete(httpStatus);
}

// The accessors look controls up by the names given in CreateControls; renaming a control means
// changing both places.
fw::Timer& Test::tmrTest() const {
    return control<fw::Timer>("tmrTest");
}
fw::ProgressBar& Test::pbTimer() const {
    return control<fw::ProgressBar>("pbTimer");
}
fw::Label& Test::stTimeLeft() const {
    return control<fw::Label>("stTimeLeft");
}
fw::Label& Test::stMinutesLeft() const {
    return control<fw::Label>("stMinutesLeft");
}
fw::HTTPSocket& Test::HTTPSocket2() const {
    return control<fw::HTTPSocket>("HTTPSocket2");
}

} // namespace assessment
