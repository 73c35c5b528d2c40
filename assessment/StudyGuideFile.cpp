/*
 * Carries a study guide from finished score to open browser page. openStudyGuide adds the student,
 * the texts, the flags and the time to the caller's values, has the page's lines built, and passes
 * them to writeAndOpenStudyGuide. The student's data are optional: if tracking is off or the file
 * gives no text, the page is built without them. The quiz's message texts are globals, and making
 * one page can fill them for later pages.
 */
#include "assessment/StudyGuideFile.h"

#include "app/ModGlobal.h"
#include "tracking/TrackingFile.h"
#include "tracking/TrackingReport.h"

#include "framework/desktop/DesktopUrlOpener.h"
#include "framework/driver/StateRegistry.h"
#include "framework/files/StandardFolders.h"
#include "framework/services/Services.h"
#include "framework/text/Dates.h"
#include "framework/text/Strings.h"

namespace assessment {

namespace {

// The page last written ("" when none), for the driver's dump.
std::string& lastPage() {
    static std::string path;
    // The first call of lastPage registers the entry and later calls skip it. The callback reads
    // the static path when it is called, so it reports the current value without being registered
    // again.
    static const bool registered = [] {
        fw::registerState("StudyGuide.lastPage", [] { return fw::Value(path); });
        return true;
    }();
    (void)registered;
    return path;
}

void fillEmpty(std::string& text, const char* builtIn) {
    if (text.empty())
        text = builtIn;
}

} // namespace

std::optional<StudyGuideStudent> readStudyGuideStudent() {
    if (!ModGlobal::trackingOn())
        return std::nullopt;
    const tracking::PointedFile pointed = tracking::pointedTrackingFile();
    // Only a pointer that leads to a file goes further; the item is used below without another
    // check.
    if (pointed.state != tracking::PointedFile::State::File)
        return std::nullopt;
    const std::string path = pointed.item->absolutePath();
    // A file that cannot be decrypted becomes an empty text and ends in the same empty result as a
    // blank one.
    const std::string text = ModGlobal::QVR_Decrypt(path).value_or("");
    if (fw::Trim(text).empty())
        return std::nullopt;
    return studentFromTrackingText(text, path);
}

StudyGuideTexts studyGuideTexts() {
    using namespace ModGlobal;
    // The texts are matched by position, so this order has to agree with the members of
    // StudyGuideTexts.
    return {msg_QuizGuide_Name,
            msg_QuizGuide_StudentID,
            msg_QuizGuide_Section,
            msg_QuizGuide_TrackingFile,
            msg_QuizGuide_ResultsCorrect,
            msg_QuizGuide_ResultsPointsPossible,
            msg_QuizGuide_ResultsScore,
            msg_QuizGuide_HeadingQuestion,
            msg_QuizGuide_HeadingYourAnswer,
            msg_QuizGuide_HeadingScoredAs,
            msg_QuizGuide_HeadingReviewPage};
}

// The stored texts outlast the page. After a page with student data has filled the three result
// texts, a later page without student data finds them set, and scoreRow then uses its other
// markup.
void storeStudyGuideDefaults(bool withStudent) {
    using namespace ModGlobal;
    if (withStudent) {
        fillEmpty(msg_QuizGuide_Name, "Name:");
        fillEmpty(msg_QuizGuide_StudentID, "Student ID:");
        fillEmpty(msg_QuizGuide_Section, "Section:");
        fillEmpty(msg_QuizGuide_TrackingFile, "Tracking file:");
        fillEmpty(msg_QuizGuide_ResultsCorrect, "Correct:");
        fillEmpty(msg_QuizGuide_ResultsPointsPossible, "Points Possible:");
        fillEmpty(msg_QuizGuide_ResultsScore, "Score:");
    }
    fillEmpty(msg_QuizGuide_HeadingQuestion, "Question");
    fillEmpty(msg_QuizGuide_HeadingReviewPage, "Review Page");
    fillEmpty(msg_QuizGuide_HeadingScoredAs, "Scored As");
    fillEmpty(msg_QuizGuide_HeadingYourAnswer, "Your Answer");
}

std::optional<std::string> writeAndOpenStudyGuide(const std::vector<std::string>& lines) {
    // Cleared before anything can fail, so after a failed or skipped write the dump does not show
    // an earlier page.
    lastPage().clear();
    if (!ModGlobal::WriteOKTemporary)
        return std::nullopt;
    const auto temporary = fw::SpecialFolder::Temporary();
    const auto written = tracking::writeStudyPage(temporary, tracking::studyPageText(lines));
    if (!written) {
        fw::MsgBox("The study guide could not be written: " +
                   tracking::studyPagePath(fw::SpecialFolder::TemporaryPath()));
        return std::nullopt;
    }
    lastPage() = *written;
    fw::OpenGeneratedPage(*written);
    return written;
}

// Overwrites the student, the texts, both flags and the moment, whatever the caller put there. A
// test page gets empty texts, and the stored defaults are left alone.
std::optional<std::string> openStudyGuide(StudyGuideValues values) {
    const bool quiz = values.variant == StudyGuideVariant::Quiz;
    values.student = readStudyGuideStudent();
    values.texts = quiz ? studyGuideTexts() : StudyGuideTexts{};
    values.preTest = ModGlobal::IsPreTest;
    values.showPageRefs = ModGlobal::ShowPageRefs;
    values.moment = fw::Date::now();
    const std::vector<std::string> lines = studyGuideLines(values);
    if (quiz)
        storeStudyGuideDefaults(values.student.has_value());
    return writeAndOpenStudyGuide(lines);
}

} // namespace assessment
