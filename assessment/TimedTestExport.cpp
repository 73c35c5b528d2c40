// The timed test's results export: the student picks the place, the report goes there
// enciphered, and a box says where.
#include "assessment/ResultsExport.h"
#include "assessment/TimedTest.h"

#include "app/ModGlobal.h"

#include "framework/files/TextStreams.h"
#include "framework/services/Services.h"

namespace assessment {

void Test::SaveEncryptedResults() {
    // Read once, so the suggested file name and the report carry the same moment.
    const fw::Date now = fw::Date::now();
    // Filled by position: the order must match the fields of ExportedResult.
    const ExportedResult result{TestResults,  QuizTitle,     MinutesUsed,
                                TotalCorrect, TotalPossible, PercentScore};
    const std::optional<std::string> place = fw::services().fileDialogs().saveFile(
        "Export to QVRX file.", "", exportFileName(result, now), {"QVRX", {"qvrx"}});
    // No place means the student cancelled, so nothing is written and no message appears.
    if (!place)
        return;
    const std::optional<std::string> text =
        exportFileText(exportReport(result, now), ModGlobal::ResultsExportKey);
    // A text that could not be produced and a file that could not be written end in the same
    // message; without a text, no write is attempted.
    if (!text || !fw::writeTextFile(*place, *text, fw::Encoding::UTF8)) {
        fw::MsgBox("Your results could not be saved as:" + fw::EndOfLine() + *place);
        return;
    }
    const std::string eol = fw::EndOfLine();
    fw::MsgBox("Your encrypted results have been saved as:" + eol + *place + eol + eol +
               "Attach that file to an e-mail or otherwise send it to your instructor.");
}

} // namespace assessment
