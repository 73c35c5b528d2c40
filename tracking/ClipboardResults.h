#pragma once

// Results that an outside activity (the package and lab players a hot spot launches) leaves on
// the clipboard, taken once and recorded in the tracking file.
//
// The clipboard results record: fields separated by "|", counted from 1; a field the text does
// not reach reads empty, and whatever follows field 7 is ignored.
//   1 marker: the text opens with "QVR" in any letter case    5 possible (a number, not 0)
//   2 title of the activity                                   6 correct
//   3 date     4 time (as the activity wrote them)            7 score (as the activity wrote it)
// A text that holds ".kvs" anywhere, in any letter case, is never a record.

#include "tracking/TrackingText.h"

#include <optional>
#include <string>
#include <string_view>

namespace tracking {

struct ClipboardResults {
    std::string title, date, time, possible, correct, score;
};

// Whether a clipboard text is a results record (its marker opens it; no ".kvs" anywhere).
bool isClipboardResultsRecord(std::string_view text);

// How a record's title is formed. The clip timer's intake keeps field 2 when it opens with the
// book's title ID (any letter case) or when the title ID is "WD4X", and otherwise puts the title
// ID and a blank in front; the in-place boxes and the activity window always put them in front.
enum class TitleRule { UnlessPresent, Always };

// Fields 2 to 7 of a record, each with white space trimmed at both ends and any CR or LF left
// inside it made a blank, the title formed by the rule.
ClipboardResults readClipboardResults(std::string_view text, std::string_view titleID,
                                      TitleRule rule = TitleRule::UnlessPresent);

// Whether the possible field reads as a number other than 0 (its leading number; an empty or
// non-numeric field reads 0). A record that does not is dropped without a word.
bool hasPossiblePoints(const ClipboardResults& results);

// The tracking record: title, date, time, correct, possible, score (correct before possible).
TrackingRecord trackingRecordOf(const ClipboardResults& results);

// The result box's opening: "You correctly answered " correct " out of " possible
// " questions.", two line breaks, "Your score is: " score, two line breaks.
std::string clipboardResultsText(const ClipboardResults& results);

// What one tick of the book window's clip timer does with the clipboard's text.
struct ClipboardTick {
    bool stopTimer = false;   // a record was taken: the timer goes off (before any box)
    bool arrowCursor = false; // the book window's pointer becomes the arrow
    std::optional<ClipboardResults> results; // a record worth recording
};

// Reads the clipboard: a record is taken (the clipboard emptied) and handed back when it holds
// points; anything else stays on the clipboard.
ClipboardTick takeClipboardResults();

// Records taken results through the tracking record append and shows the result box.
void recordClipboardResults(const ClipboardResults& results);

// The two other places an activity reports to: an in-place show or web box over the page
// (Pages.CloseAndSaveInPlace) and the activity window (FlashVidrel.CloseAndSave).
enum class ActivityResultsWatch { InPlace, ActivityWindow };

// What such a watch does once it has seen a record: the clipboard's text is taken (the clipboard
// emptied, unless the text is a player hand-off record holding ".kvs", which stays), and a
// results record with points possible above 0 is recorded under the title ID and a blank, and
// the student told in the watch's own words. Anything else is dropped without a word.
void takeActivityResults(ActivityResultsWatch watch);

} // namespace tracking
