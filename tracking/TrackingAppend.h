#pragma once

// The one writer of tracking records. Every part of the program that records a result (the
// in-page checks and survey, the clipboard intake, quizzes, tests, activity windows) ends the
// same way: it builds its TrackingRecord and hands it here.
//
//     tracking::TrackingRecord record{title, date, time, correct, possible, score};
//     tracking::appendAndReport(record, resultsText, tracking::clipboardMessages());
//
// appendTrackingRecord finds the tracking file through the saved-folder pointer (afresh at every
// call), reads and unscrambles it, adds the record at its end and writes the whole text back in
// one step; it shows nothing and says how it went. The file is locked (fw::FileLock) from before
// it is read until its new text is in place, so two writers of one file, in this program or in
// another instance of it, add their records one after the other and neither loses the other's.
// The lock, the read and the write work on one and the same file, opened once: a link out of
// the file's folder is refused before anything is read through it, and a file put in the
// tracking file's place after it was read is never written over (nothing is saved then);
// a writer that finds the file locked for longer than kTrackingLockWait saves nothing and says
// the file is in use. appendAndReport does the same and then tells
// the student in one message box, in the writer's own words (AppendMessages). The read, the
// append and the write follow each other with no box and no run of the event loop between them.
//
// Nothing is ever written unless ModGlobal::TrackFile ends in "TK3" (saving on) and the pointer
// names an existing ".tk3" file whose text was read, unscrambled and opens with its header: a
// missing, empty, damaged or foreign file stays byte for byte as it was. A record is written
// once or not at all; it is never queued or retried.

#include "tracking/TrackingText.h"

#include <chrono>
#include <string>

namespace tracking {

enum class AppendOutcome {
    CannotRead,      // the pointer names a place that is not there (a removed medium): nothing
                     // read or written
    Refused,         // no tracking file to add to, by the writer's refusal rule: nothing written
    TrackingOff,     // ModGlobal::TrackFile does not end in "TK3": read, nothing written
    NotTrackingFile, // the item is not a readable ".tk3" tracking file with its header
    Unreadable,      // its text has a header but does not read whole (readsWhole): nothing
                     // written
    WriteFailed,     // the write failed, or the file stayed in use by another writer; the
                     // file keeps its former content
    Saved,
};

// When a writer gives up before it looks at ModGlobal::TrackFile.
enum class RefusalRule {
    MissingFile, // the pointer names nothing that exists (the checks, the clipboard intake)
    NoText,      // the file gave no text: missing, empty or damaged (the survey save)
};

struct AppendResult {
    AppendOutcome outcome = AppendOutcome::CannotRead;
    std::string trackingPath; // the file the pointer names ("" for CannotRead)
    // The whole tracking text with the record added, as written (Saved) or as it would have
    // been (WriteFailed, once the file was read); empty otherwise.
    std::string newText{};
    // WriteFailed: why, in one sentence naming the file (a full disk, a file in use, a named
    // pipe where the file should be). Refused or NotTrackingFile, as appendAndReport reports
    // them: what stands at the path when it is a special file or a link out of its folder or to
    // nothing ("... is a named pipe, not a regular file: it was not written."), else empty.
    std::string reason{};
};

// How long a writer waits for another writer's lock on the tracking file.
inline constexpr std::chrono::milliseconds kTrackingLockWait{5000};

// Appends one record; shows nothing. Clears ModGlobal::WriteFailedFlag before its write, which
// sets it again when it fails.
AppendResult appendTrackingRecord(const TrackingRecord& record, RefusalRule rule);

// Test-only: the wait for another writer's lock (kTrackingLockWait unless set).
void setTrackingLockWaitForTesting(std::chrono::milliseconds wait);

// A writer's words for each outcome: its row of the member table. Every box but the plain ones
// (cannot read; the survey's tracking-off note) carries the OK button, no icon and boxTitle.
struct AppendMessages {
    RefusalRule refusal = RefusalRule::MissingFile;
    std::string boxTitle;
    // The second line of the plain box "Cannot read Tracking data from: " + TrackFile. With
    // cannotReadIsNotSaved the writer shows no such box: its results text, then notSaved.
    std::string cannotReadAdvice;
    bool cannotReadIsNotSaved = false;
    // Saved: results text, savedLead, a line break, the tracking path, savedTail. Without
    // savedPathOnItsOwnLine the path follows savedLead directly. With savedNamesTrackFile the
    // path shown is ModGlobal::TrackFile (which names the same file as the pointer, unless the
    // two were set apart) instead of the path of the file written.
    std::string savedLead;
    std::string savedTail;
    bool savedPathOnItsOwnLine = true;
    bool savedNamesTrackFile = false;
    // Not saved (refused, not a tracking file, write failed): results text, then this; the
    // reason, when there is one, follows its first line. A text that does not read whole: results
    // text, "Cannot read Tracking data from: " and ModGlobal::TrackFile, a blank line, then this.
    std::string notSaved;
    // Refused or not a tracking file, when it reads otherwise than notSaved (the survey's).
    std::string refused;
    // TrackingOff: results text, then this note, which shows only while the book uses tracking
    // (ModGlobal::UseTracking) unless trackingOffAlways. With trackingOffPlain the note shows
    // alone, in a plain box.
    std::string trackingOffNote;
    bool trackingOffPlain = false;
    bool trackingOffAlways = false;
    // Every box of this writer is plain (the text alone).
    bool plainBoxes = false;
};

// "Your data could not be saved.", a blank line, and the advice to insert the medium or select
// a tracking file: the words of a record that was not saved.
std::string couldNotBeSavedNote();

// The three writers of the book window.
AppendMessages checkMessages();          // the fill-in checks A, B and C
AppendMessages surveyMessages();         // the survey's Save button
AppendMessages clipboardMessages();      // results an outside activity leaves on the clipboard
AppendMessages inPlaceMessages();        // results of an in-place show or web box over the page
AppendMessages activityWindowMessages(); // results of an activity in the activity window

// The text of the box for an outcome ("" when the writer shows no box for it).
std::string appendReportText(const AppendResult& result, const std::string& resultsText,
                             const AppendMessages& messages);

// The words of a result box's opening; the defaults are the built-in English ones.
struct ResultWords {
    std::string correctlyAnswered = "You correctly answered";
    std::string outOf = "out of";
    std::string questions = "questions.";
    std::string yourScoreIs = "Your score is:";
};

// The results text with which the result box of a scored writer begins: correctlyAnswered,
// correct, outOf, possible and questions joined by blanks, two line breaks, yourScoreIs, a blank
// and the score, two line breaks ("You correctly answered 3 out of 4 questions." ...
// "Your score is: 75.00%").
std::string resultsText(const std::string& correct, const std::string& possible,
                        const std::string& score, const ResultWords& words = {});

// Shows the writer's one box for an outcome (none when its text is empty).
void appendReportBox(const AppendResult& result, const std::string& resultsText,
                     const AppendMessages& messages);

// Appends the record and shows the writer's one box for the outcome.
AppendResult appendAndReport(const TrackingRecord& record, const std::string& resultsText,
                             const AppendMessages& messages);

} // namespace tracking
