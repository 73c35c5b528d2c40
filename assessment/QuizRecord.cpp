// The quiz window's result record: once per window, through the one writer of tracking records.
#include "assessment/Quiz.h"

#include "app/ModGlobal.h"
#include "assessment/QuizTexts.h"
#include "tracking/TrackingAppend.h"

#include "framework/services/Services.h"
#include "framework/text/Dates.h"

namespace assessment {

void Quiz::SaveScore() {
    if (AlreadySaved)
        return;
    AlreadySaved = true;
    recordResult();
}

std::string Quiz::recordResult() {
    const fw::Date now = fw::Date::now();
    const tracking::TrackingRecord record{QuizTitle,
                                          now.shortDate(),
                                          now.shortTime(),
                                          std::to_string(TotalCorrect),
                                          std::to_string(TotalPossible),
                                          PercentScore};
    const std::string results =
        quizResultsText(TotalCorrect, TotalPossible, PercentScore, wording_);
    // With tracking off the tracking file is neither read nor written.
    if (!ModGlobal::trackingOn()) {
        fw::MsgBox(results, 0, wording_.resultsTitle);
        return {};
    }
    return tracking::appendAndReport(record, results, quizAppendMessages(wording_)).newText;
}

} // namespace assessment
