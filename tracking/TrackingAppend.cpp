/*
 * Adds a result record to the tracking file and words the outcome for the student.
 * appendTrackingRecord passes a row of tests and returns at the first that fails, so the order of
 * the tests decides which outcome is reported when several apply. appendReportText joins that
 * outcome with a writer's AppendMessages into the text, and appendReportBox chooses the kind of
 * box; appendAndReport runs them in turn. The message tables are built anew at each call, so they
 * take the ModGlobal words as they stand then. The lock wait is the only variable kept here
 * between calls.
 */
#include "tracking/TrackingAppend.h"

#include "app/ModGlobal.h"
#include "tracking/TrackingFile.h"

#include "framework/files/AtomicFile.h"
#include "framework/files/FileLock.h"
#include "framework/files/TextStreams.h"
#include "framework/services/Services.h"

#include <optional>

namespace tracking {

namespace {

const std::string kCouldNotBeSaved = "Your data could not be saved.";
const std::string kSelectAFileAdvice =
    "To save results, insert the media containing your tracking file or click File, Change "
    "Tracking Options to select a tracking file.";

// The lead must stay a line of its own: withReason looks for the first line break to place its
// reason.
std::string notSavedText(const std::string& lead) {
    const std::string eol = fw::EndOfLine();
    return lead + eol + eol + kSelectAFileAdvice;
}

// Results not saved because no tracking file is selected or tracking is off.
std::string trackingOffNote() {
    return "Your results have not been saved. You have not selected a Tracking file or you have "
           "turned tracking off." +
           fw::EndOfLine();
}

// Changed only by setTrackingLockWaitForTesting; a new value holds for the later appends until it
// is set again.
std::chrono::milliseconds g_lockWait = kTrackingLockWait;

std::string inUseReason(const std::string& path) {
    return path + " is in use by another writer (another copy of the program).";
}

// Why the place the pointer names holds no tracking file when it is a special file (a named
// pipe, a device) or a link out of its folder or to nothing, as a refused write says it; "" for a
// regular file, a folder (where no file was chosen, the pointer names the application folder) or
// nothing at all.
std::string notARegularFileReason(const std::string& path) {
    // The item is looked up afresh from the path, so the answer tells what stands there now, after
    // the append gave up.
    const auto item = fw::FolderItem::fromAbsolutePath(path);
    if (path.empty() || !item || item->isDirectory())
        return "";
    return fw::replacementRefusalSentence(path);
}

// A writer's not-saved words with the reason on the line after their first.
std::string withReason(const std::string& notSaved, const std::string& reason) {
    if (reason.empty())
        return notSaved;
    const std::string eol = fw::EndOfLine();
    const size_t firstLineEnd = notSaved.find(eol);
    if (firstLineEnd == std::string::npos)
        return notSaved + eol + reason;
    // The second part starts with the line break itself, so the blank line before the advice
    // survives: "A", blank line, "B" with reason "R" gives "A", "R", blank line, "B".
    return notSaved.substr(0, firstLineEnd) + eol + reason + notSaved.substr(firstLineEnd);
}

} // namespace

// The lock lives in a local variable, so it is held through the reading and the write and is gone
// when the caller shows its box. A student who leaves the box open therefore keeps no other writer
// waiting.
AppendResult appendTrackingRecord(const TrackingRecord& record, RefusalRule rule) {
    const auto item = ModGlobal::ReadSavedFolderFile();
    if (!item)
        return {AppendOutcome::CannotRead, ""};
    const std::string path = item->absolutePath();
    // The file is opened and locked once, from before its reading until its new text is in
    // place, so that a record another writer adds meanwhile is never written over; it is read
    // from that open file, and only that file is replaced.
    std::optional<fw::FileLock> lock;
    // With tracking off nothing will be written, so no lock is taken and no wait can arise; the
    // file is still read below because the NoText rule needs to know whether it gave a text.
    if (ModGlobal::trackingOn()) {
        lock.emplace(path, g_lockWait);
        // Both lock failures leave before the refusal rule is looked at, so they are reported as
        // WriteFailed with a reason, and newText stays empty because nothing was read.
        if (lock->state() == fw::FileLock::State::InUse)
            return {AppendOutcome::WriteFailed, path, {}, inUseReason(path)};
        if (lock->state() == fw::FileLock::State::Refused)
            return {AppendOutcome::WriteFailed, path, {}, lock->refusal()};
    }
    // Under a lock the text must come from the locked file and not from the path, which could by
    // now name another file.
    const std::optional<std::string> text =
        lock ? ModGlobal::QVR_Decrypt(*lock) : ModGlobal::QVR_Decrypt(path);
    const bool noText = !text || text->empty();
    // The rules part on a file that exists but cannot be deciphered: under NoText it is Refused
    // here, while under MissingFile it goes on, to TrackingOff when tracking is off and to
    // NotTrackingFile when it is on.
    if ((rule == RefusalRule::NoText && noText) ||
        (rule == RefusalRule::MissingFile && !item->exists()))
        return {AppendOutcome::Refused, path};
    // Past this line the lock is known to exist, which the write below relies on when it
    // dereferences it.
    if (!ModGlobal::trackingOn() || !lock)
        return {AppendOutcome::TrackingOff, path};
    // The order matters: text is tested for a value before hasTrackingHeader dereferences it, and
    // the steps below rely on that too.
    if (!isTrackingFileItem(*item) || !text || !hasTrackingHeader(*text))
        return {AppendOutcome::NotTrackingFile, path};
    // A damaged text must not be extended: the write replaces the whole file with what was read
    // plus the record.
    if (!readsWhole(*text))
        return {AppendOutcome::Unreadable, path};
    ModGlobal::WriteFailedFlag = false;
    std::string newText = *text + recordText(record);
    // The failure is taken from the write's own result, so the sentence shown belongs to this
    // write and not to an earlier one.
    if (const ModGlobal::ScrambledWrite written = ModGlobal::QVR_Encrypt(newText, *lock); !written)
        return {AppendOutcome::WriteFailed, path, std::move(newText), written.failure};
    return {AppendOutcome::Saved, path, std::move(newText)};
}

void setTrackingLockWaitForTesting(std::chrono::milliseconds wait) {
    g_lockWait = wait;
}

std::string couldNotBeSavedNote() {
    return notSavedText(kCouldNotBeSaved);
}

// The initialisers must follow the order of the struct's members; members left out keep their
// defaults, so the path stands on its own line here. An empty refused makes appendReportText use
// notSaved.
AppendMessages checkMessages() {
    return {.refusal = RefusalRule::MissingFile,
            .boxTitle = ModGlobal::msgQCYourResults,
            .cannotReadAdvice = kCheckTheMediaAdvice,
            .savedLead = ModGlobal::msgQCYourDataSavedIn,
            .savedTail = "",
            .notSaved = couldNotBeSavedNote(),
            .refused = "",
            .trackingOffNote = ModGlobal::msgQCNoTracking,
            .trackingOffPlain = false};
}

// NoText makes an empty or undecipherable file a refusal even while tracking is off. As
// trackingOffAlways stays false, a survey in a book without tracking shows no box at all when
// tracking is off.
AppendMessages surveyMessages() {
    const std::string eol = fw::EndOfLine();
    return {.refusal = RefusalRule::NoText,
            .boxTitle = "Your Results",
            .cannotReadAdvice = kCheckTheMediaAdvice,
            .savedLead = "Your responses have been saved in:",
            .savedTail = eol + eol +
                         "Your Issue responses will not be displayed in your tracking report." +
                         eol + eol +
                         "Your Issue responses will be anonymously consolidated with Issue "
                         "responses from other students.",
            .notSaved = couldNotBeSavedNote(),
            .refused = notSavedText(kCouldNotBeSaved + " "),
            .trackingOffNote = trackingOffNote(),
            .trackingOffPlain = true};
}

// When tracking is off in a book that does not use it, the student sees the results text alone,
// without the note.
AppendMessages clipboardMessages() {
    return {.refusal = RefusalRule::MissingFile,
            .boxTitle = ModGlobal::msgQCYourResults,
            .cannotReadAdvice =
                "Check that the media is correctly inserted into the drive or select a Tracking "
                "file.",
            .savedLead = "Your data has been saved in:",
            .savedTail = "",
            .notSaved = couldNotBeSavedNote(),
            .refused = "",
            .trackingOffNote =
                "No tracking file has been selected. Your data has NOT  been saved:" +
                fw::EndOfLine(),
            .trackingOffPlain = false};
}

// plainBoxes leaves boxTitle unused, hence the empty title. trackingOffAlways adds the note even
// when the book does not use tracking.
AppendMessages inPlaceMessages() {
    return {.refusal = RefusalRule::MissingFile,
            .boxTitle = "",
            .cannotReadAdvice = kCheckTheMediaAdvice,
            .savedLead = "Your data has been saved in:",
            .savedTail = "",
            .notSaved = notSavedText(kCouldNotBeSaved),
            .refused = "",
            .trackingOffNote = trackingOffNote(),
            .trackingOffPlain = false,
            .trackingOffAlways = true,
            .plainBoxes = true};
}

// The activity window speaks as the clipboard intake does, and says why results were not saved
// as an in-place activity does.
AppendMessages activityWindowMessages() {
    // Starting from the clipboard table means that a change there reaches the activity window too,
    // except for the two members set below.
    AppendMessages messages = clipboardMessages();
    messages.trackingOffNote = trackingOffNote();
    messages.trackingOffAlways = true;
    return messages;
}

// Each outcome either returns its text or breaks out to the last line, which gives the results and
// the plain not-saved words. An empty return tells appendReportBox to show nothing.
std::string appendReportText(const AppendResult& result, const std::string& resultsText,
                             const AppendMessages& messages) {
    switch (result.outcome) {
    case AppendOutcome::CannotRead:
        if (messages.cannotReadIsNotSaved)
            break;
        // The results text is left out here: this box speaks of the tracking file alone.
        return cannotReadText(messages.cannotReadAdvice);
    case AppendOutcome::Saved:
        return resultsText + messages.savedLead +
               (messages.savedPathOnItsOwnLine ? fw::EndOfLine() : std::string()) +
               (messages.savedNamesTrackFile ? ModGlobal::TrackFile : result.trackingPath) +
               messages.savedTail;
    case AppendOutcome::TrackingOff:
        // Without book tracking and without trackingOffAlways the note is dropped: a plain writer
        // gets an empty text and so no box, the others the bare results.
        if (!ModGlobal::UseTracking && !messages.trackingOffAlways)
            return messages.trackingOffPlain ? std::string() : resultsText;
        return messages.trackingOffPlain ? messages.trackingOffNote
                                         : resultsText + messages.trackingOffNote;
    case AppendOutcome::Refused:
    case AppendOutcome::NotTrackingFile:
        return resultsText +
               withReason(messages.refused.empty() ? messages.notSaved : messages.refused,
                          result.reason);
    case AppendOutcome::Unreadable:
        // No advice is passed because notSaved, two line breaks further on, brings its own.
        return resultsText + cannotReadText("") + fw::EndOfLine() + fw::EndOfLine() +
               messages.notSaved;
    case AppendOutcome::WriteFailed:
        // Uses notSaved even where the writer has separate refused words: those are for a file
        // that cannot be added to, not for a write that failed.
        return resultsText + withReason(messages.notSaved, result.reason);
    }
    return resultsText + messages.notSaved;
}

std::string resultsText(const std::string& correct, const std::string& possible,
                        const std::string& score, const ResultWords& words) {
    const std::string eol = fw::EndOfLine();
    // Ends in two line breaks, so whatever appendReportText adds is set off by a blank line.
    return words.correctlyAnswered + " " + correct + " " + words.outOf + " " + possible + " " +
           words.questions + eol + eol + words.yourScoreIs + " " + score + eol + eol;
}

void appendReportBox(const AppendResult& result, const std::string& resultsText,
                     const AppendMessages& messages) {
    const std::string text = appendReportText(result, resultsText, messages);
    if (text.empty())
        return;
    // The second and third conditions mirror the branches of appendReportText that return a text
    // without the results; a change to one needs the same change in the other.
    const bool plain =
        messages.plainBoxes ||
        (result.outcome == AppendOutcome::CannotRead && !messages.cannotReadIsNotSaved) ||
        (result.outcome == AppendOutcome::TrackingOff && messages.trackingOffPlain);
    if (plain)
        fw::MsgBox(text);
    else
        fw::MsgBox(text, 0, messages.boxTitle);
}

AppendResult appendAndReport(const TrackingRecord& record, const std::string& resultsText,
                             const AppendMessages& messages) {
    AppendResult result = appendTrackingRecord(record, messages.refusal);
    // appendTrackingRecord gives no reason for these two outcomes, so it is looked up here, and it
    // has to be there before the box is worded. The result returned to the caller carries it too.
    if (result.reason.empty() && (result.outcome == AppendOutcome::Refused ||
                                  result.outcome == AppendOutcome::NotTrackingFile))
        result.reason = notARegularFileReason(result.trackingPath);
    appendReportBox(result, resultsText, messages);
    return result;
}

} // namespace tracking
