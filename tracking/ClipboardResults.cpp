/*
 * Turns a "|"-separated clipboard text into a tracking record and has it appended and reported.
 * There are two intakes: takeClipboardResults hands a record back to its caller, who can pass it
 * to recordClipboardResults, while takeActivityResults reads, checks and records in one call. Both
 * copy the clipboard's text before emptying it and work on the copy. They differ in which texts
 * they remove and in how the title is formed.
 */
#include "tracking/ClipboardResults.h"

#include "app/ModGlobal.h"
#include "tracking/TrackingAppend.h"

#include "framework/services/Services.h"
#include "framework/text/Strings.h"

namespace tracking {

namespace {

// Field n, trimmed, without line breaks.
std::string recordField(std::string_view text, int n) {
    std::string field = fw::Trim(fw::NthField(text, "|", n));
    // Each character is replaced on its own, so a CR LF inside a field becomes two blanks.
    for (char& c : field) {
        if (c == '\r' || c == '\n')
            c = ' ';
    }
    return field;
}

} // namespace

bool isClipboardResultsRecord(std::string_view text) {
    return fw::StartsWithNoCase(text, "QVR") && fw::InStr(text, ".kvs") == 0;
}

ClipboardResults readClipboardResults(std::string_view text, std::string_view titleID,
                                      TitleRule rule) {
    // The fields are matched to the struct's members by position, with possible before correct.
    // Changing the order of the members would mix up the values without a compile error, as all
    // are strings.
    ClipboardResults results{recordField(text, 2), recordField(text, 3), recordField(text, 4),
                             recordField(text, 5), recordField(text, 6), recordField(text, 7)};
    // With title ID "AB12", "Quiz 1" becomes "AB12 Quiz 1" and "ab12 Quiz 1" stays as it is; under
    // TitleRule::Always the latter becomes "AB12 ab12 Quiz 1".
    const bool keep =
        rule == TitleRule::UnlessPresent &&
        (fw::StartsWithNoCase(results.title, titleID) || fw::EqualsNoCase(titleID, "WD4X"));
    if (!keep)
        results.title = std::string(titleID) + " " + results.title;
    return results;
}

// A negative number passes this test too; takeActivityResults looks at the sign itself.
bool hasPossiblePoints(const ClipboardResults& results) {
    return fw::Val(results.possible) != 0;
}

TrackingRecord trackingRecordOf(const ClipboardResults& results) {
    return {results.title,   results.date,     results.time,
            results.correct, results.possible, results.score};
}

std::string clipboardResultsText(const ClipboardResults& results) {
    return resultsText(results.correct, results.possible, results.score);
}

ClipboardTick takeClipboardResults() {
    fw::Clipboard& clipboard = fw::services().clipboard();
    const std::string text = clipboard.text();
    if (text.empty())
        return {.stopTimer = false, .arrowCursor = true, .results = std::nullopt};
    // The default tick changes nothing: the timer runs on, the pointer stays and the text is left
    // where it is.
    if (!isClipboardResultsRecord(text))
        return {};
    // Emptied before the points are checked, so a record without points is taken as well and the
    // next tick does not meet it again.
    clipboard.setText("");
    ClipboardResults results = readClipboardResults(text, ModGlobal::TitleID);
    if (!hasPossiblePoints(results))
        return {.stopTimer = true, .arrowCursor = true, .results = std::nullopt};
    return {.stopTimer = true, .arrowCursor = false, .results = std::move(results)};
}

void recordClipboardResults(const ClipboardResults& results) {
    appendAndReport(trackingRecordOf(results), clipboardResultsText(results), clipboardMessages());
}

void takeActivityResults(ActivityResultsWatch watch) {
    fw::Clipboard& clipboard = fw::services().clipboard();
    const std::string text = clipboard.text();
    if (fw::InStr(text, ".kvs") > 0)
        return;
    // This happens before the text is known to be a record, so other text is removed too.
    if (!text.empty())
        clipboard.clear();
    const ClipboardResults results =
        readClipboardResults(text, ModGlobal::TitleID, TitleRule::Always);
    // The sign decides: "10" is recorded, "-1" leads to the missing-file check below, and "0" or a
    // field without a number ends here.
    const double possible = fw::Val(results.possible);
    if (possible == 0 || !fw::StartsWithNoCase(text, "QVR"))
        return;
    const AppendMessages messages =
        watch == ActivityResultsWatch::InPlace ? inPlaceMessages() : activityWindowMessages();
    if (possible < 0) {
        // Nothing is recorded; only a pointer that names a missing file is told.
        const auto item = ModGlobal::ReadSavedFolderFile();
        if (item && !item->exists())
            appendReportBox({AppendOutcome::Refused, item->absolutePath()},
                            clipboardResultsText(results), messages);
        return;
    }
    appendAndReport(trackingRecordOf(results), clipboardResultsText(results), messages);
}

} // namespace tracking
