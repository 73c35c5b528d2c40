// Results an outside activity leaves on the clipboard ("QVR|title|date|time|possible|correct|
// score"), read into a tracking record; the first byte chooses how the title is formed.

#include "framework/text/Strings.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/FuzzTarget.h"
#include "tracking/ClipboardResults.h"
#include "tracking/TrackingText.h"

#include <algorithm>

FUZZ_TARGET(clipboard_results) {
    const auto rule = fuzz::firstByte(input) % 2 == 0 ? tracking::TitleRule::UnlessPresent
                                                      : tracking::TitleRule::Always;
    const std::string_view text = fuzz::afterFirstByte(input);
    bool isRecord = false;
    tracking::ClipboardResults results;
    fuzz::withBoundedAllocations(input.size(), [&] {
        isRecord = tracking::isClipboardResultsRecord(text);
        results = tracking::readClipboardResults(text, "W1", rule);
    });
    if (fw::InStr(text, ".kvs") > 0)
        FUZZ_CHECK(!isRecord);
    for (const std::string* field : {&results.date, &results.time, &results.possible,
                                     &results.correct, &results.score, &results.title}) {
        FUZZ_CHECK(field->find('|') == std::string::npos);
        FUZZ_CHECK(field->find_first_of("\r\n") == std::string::npos);
    }
    // Whatever the activity wrote, its record takes six fields of the tracking file, no more.
    const std::string stored = tracking::recordText(tracking::trackingRecordOf(results));
    FUZZ_CHECK(std::count(stored.begin(), stored.end(), '|') == 6);
    (void)tracking::hasPossiblePoints(results);
    (void)tracking::clipboardResultsText(results);
}
