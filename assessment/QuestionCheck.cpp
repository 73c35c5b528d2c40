#include "assessment/QuestionCheck.h"

#include "assessment/AnswerMatch.h"

#include "app/ModGlobal.h"
#include "app/TaggedControls.h"
#include "book/PageOverlays.h"
#include "tracking/TrackingAppend.h"
#include "tracking/TrackingMoment.h"

#include "framework/core/EventLoop.h"
#include "framework/graphics/Geometry.h"
#include "framework/services/Services.h"
#include "framework/text/Strings.h"
#include "framework/ui/Window.h"

namespace assessment {

namespace {

constexpr std::uint32_t kRightColour = 0x00FF00;
constexpr std::uint32_t kWrongColour = 0xFF0000;
constexpr std::uint32_t kPlainColour = 0xFFFFFF;

// The pause after the last field: at least five sixtieths of a second, the event loop running.
constexpr int kPauseMs = (5 * 1000 + 59) / 60;

struct Counts {
    int correct = 0;
    int possible = 0;
};

// The end of a check, on every way out: nothing is touched once the book window has closed.
class CheckEnd {
public:
    CheckEnd(QuestionHost& page, StaticTextTag& button) : page_(page), button_(button) {}
    CheckEnd(const CheckEnd&) = delete;
    CheckEnd& operator=(const CheckEnd&) = delete;
    ~CheckEnd() {
        if (!page_.questionPageOpen())
            return;
        page_.window().setMouseCursor(fw::Cursor::Arrow);
        ModGlobal::CancelSave = false;
        ModGlobal::ButtonInUse.clear();
        page_.setPollTimerEnabled(true);
        button_.setEnabled(true);
    }

private:
    QuestionHost& page_;
    StaticTextTag& button_;
};

// Lets the event loop draw a new colour; false when the book window closed meanwhile.
bool paint(const QuestionHost& page, EditFieldTag& field, std::uint32_t colour) {
    field.setBackColor(fw::Color::fromHex(colour));
    fw::doEvents();
    return page.questionPageOpen();
}

// The field's colour and message box, then white again; false when the book window closed.
bool showVerdict(const QuestionHost& page, EditFieldTag& field, const std::string& key,
                 bool right) {
    if (!paint(page, field, right ? kRightColour : kWrongColour))
        return false;
    if (right)
        fw::MsgBox(ModGlobal::msgQCCorrect, 64, ModGlobal::msgQCCorrectTitle);
    else
        fw::MsgBox(ModGlobal::msgQCIncorrect + " " +
                       answerPhrase(key, ModGlobal::QCShowBestAnswer) + ".",
                   16, ModGlobal::msgQCIncorrectTitle);
    return page.questionPageOpen() && paint(page, field, kPlainColour);
}

// The result, by ModGlobal::TrackFile: nothing when it is empty, the results box when tracking is
// turned off ("None"; in a book that uses tracking it says that the results were not saved, as
// an activity's does), else the record appended and the append's box.
void recordResult(book::AnswerGroup group, const std::string& title,
                  const tracking::MomentTexts& moment, const Counts& counts) {
    if (ModGlobal::trackingChoice() == ModGlobal::TrackingChoice::NotChosen)
        return;
    const std::string correct = fw::Str(counts.correct);
    const std::string possible = fw::Str(counts.possible);
    const std::string score = scoreText(counts.correct, counts.possible);
    if (ModGlobal::trackingChoice() == ModGlobal::TrackingChoice::Off) {
        // Questions B and C keep the built-in English words in this box.
        const std::string text = group == book::AnswerGroup::A
                                     ? checkResultsText(counts.correct, counts.possible)
                                     : tracking::resultsText(correct, possible, score);
        const std::string notSaved = ModGlobal::UseTracking ? ModGlobal::msgQCNoTracking : "";
        fw::MsgBox(text + notSaved, 0, ModGlobal::msgQCYourResults);
        return;
    }
    tracking::appendAndReport({title, moment.shortDate, moment.shortTime, correct, possible, score},
                              checkResultsText(counts.correct, counts.possible),
                              tracking::checkMessages());
}

} // namespace

std::string checkResultsText(int correct, int possible) {
    return tracking::resultsText(fw::Str(correct), fw::Str(possible), scoreText(correct, possible),
                                 {ModGlobal::msgQCCorrectlyAnswered, ModGlobal::msgQCOutOf,
                                  ModGlobal::msgQCQuestions, ModGlobal::msgQCYourScoreIs});
}

void checkQuestion(QuestionHost& page, const book::PageOverlays& overlays, book::AnswerGroup group,
                   StaticTextTag& button) {
    const std::string title = button.Tag();
    // A button without a title is not held back by an empty guard, or it could never be checked.
    if (!ModGlobal::ButtonInUse.empty() && fw::EqualsNoCase(ModGlobal::ButtonInUse, title))
        return;
    page.setPollTimerEnabled(false);
    button.setEnabled(false);
    ModGlobal::ButtonInUse = title;
    const CheckEnd end(page, button);
    page.StopSoundVideo();
    const tracking::MomentTexts moment = tracking::momentNow();
    if (!page.questionPageOpen())
        return;

    Counts counts;
    for (int i = 0; i <= page.reading().highestAnswerIndex(); ++i) {
        EditFieldTag* field = overlays.answerField(group, i);
        if (!field || field->Tag().empty())
            continue;
        const std::string key = field->Tag();
        const bool right = answerMatches(field->Text(), key);
        ++counts.possible;
        if (right)
            ++counts.correct;
        if (!showVerdict(page, *field, key, right))
            return;
    }

    page.window().setMouseCursor(fw::Cursor::Wait);
    fw::doEvents(kPauseMs);
    if (!page.questionPageOpen())
        return;
    recordResult(group, title, moment, counts);
}

} // namespace assessment
