/*
 * Takes one submission from the tracking file on disk to the form window, stopping at the first
 * step that cannot go on. The file is deciphered once, at the start, and that text waits in a
 * local variable while the ID dialog, the server check and the fetch let events run. Only after
 * them are the instructor ID, the submit address and the data type read from ModGlobal and put
 * with the header fields into a SubmissionValues, from which the form page is built. A flag held
 * throughout refuses a second submission started by one of those events.
 */
#include "tracking/SubmitTrackingData.h"

#include "app/ModGlobal.h"
#include "book/WebBookFetch.h"
#include "tools/MyHTML.h"
#include "tracking/ResultsService.h"
#include "tracking/SubmissionForm.h"
#include "tracking/TrackingFile.h"
#include "tracking/TrackingWindows.h"

#include "framework/files/TextStreams.h"
#include "framework/plugins/UrlEncoding.h"
#include "framework/services/Services.h"
#include "framework/text/Encodings.h"
#include "framework/text/Strings.h"

#include <string>

namespace tracking {

namespace {

// True while a submission runs. It guards against re-entry through the event loop on one thread;
// as a plain bool it does not order calls from two threads.
bool submitting = false;

// Ties the flag to a scope, so each return of submitTrackingData clears it. The refused second
// call returns before it makes one of these and so leaves the running submission's flag set.
struct SubmittingFlag {
    SubmittingFlag() { submitting = true; }
    ~SubmittingFlag() { submitting = false; }
};

// The refusal, with why the primary server was not found when that is known.
std::string noServerText(const std::string& primaryProblem) {
    const std::string eol = fw::EndOfLine();
    return "Neither the primary Scorenet server nor the backup server responded correctly. Your "
           "data could not be submitted at this time." +
           eol + "Please try again later..." + eol + eol +
           "Alternatively, you can send your Tracking File to your instructor as an e-mail "
           "attachment." +
           (primaryProblem.empty() ? std::string()
                                   : eol + eol + "Primary server: " + primaryProblem);
}

std::string incompleteText(const TrackingHeader& h) {
    return "Tracking data for student " + h.firstName + " " + h.lastName + " using ID " +
           h.studentID + " from section " + h.classSection + " is incomplete and cannot be sent.";
}

// The four fields that incompleteText names to the student. They are tested with empty(), so a
// field of blanks counts as filled; the instructor's ID is not among them.
bool headerComplete(const TrackingHeader& h) {
    return !h.firstName.empty() && !h.lastName.empty() && !h.studentID.empty() &&
           !h.classSection.empty();
}

} // namespace

bool submitTrackingData(ResultsServiceLink& book) {
    if (submitting || book::webFetchRunning()) {
        fw::MsgBox(kTransferUnderWay);
        return false;
    }
    // Made only after the test above: set earlier, the flag would make the submission refuse
    // itself.
    const SubmittingFlag flag;

    // Unreachable has to leave before pointed.item is dereferenced below; the other states go on
    // with the item.
    const PointedFile pointed = pointedTrackingFile();
    if (pointed.state == PointedFile::State::Unreachable) {
        fw::MsgBox(cannotReadText(kCheckTheMediaAdvice));
        return false;
    }
    const std::string path = pointed.item->absolutePath();
    // A file that cannot be deciphered and a state other than File both give an empty text, so
    // they end in the same box as a file holding only blanks.
    const std::string deciphered = pointed.state == PointedFile::State::File
                                       ? ModGlobal::QVR_Decrypt(path).value_or("")
                                       : std::string();
    if (fw::Trim(deciphered).empty()) {
        fw::MsgBox("No tracking data available.");
        return false;
    }

    // Each wait below (the dialog, the queries, the fetches) lets events run: a book window
    // that closed meanwhile ends the submission, saying nothing more.
    ModGlobal::UserCanceled = false;
    // UserCanceled was set to false just above because it is the dialog's only answer read here: a
    // true left from earlier would end the submission although the student did not cancel.
    showGetInstructorID(book.bookWindowView());
    if (ModGlobal::UserCanceled || ModGlobal::PagesIsClosed)
        return false;

    const ServerCheck check = checkResultsService(book);
    if (ModGlobal::PagesIsClosed)
        return false;
    if (check.answered == ServerAnswered::Neither) {
        fw::MsgBox(noServerText(check.primaryProblem));
        return false;
    }
    // With the backup server the submission goes on without this fetch.
    if (check.answered == ServerAnswered::Primary)
        fetchInstructorFiles(book);
    if (ModGlobal::PagesIsClosed)
        return false;

    SubmissionValues values = submissionValuesOf(deciphered);
    values.trackingFilePath = submittableText(path);
    values.instructorID = submittableText(ModGlobal::InstructorID);
    values.submitAddress = ModGlobal::ScorenetSubmitURL;
    values.backupSubmitAddress = check.backupSubmitAddress;
    values.serviceFolder = book.scorenetSubmitFolder();
    values.dataType = ModGlobal::ScorenetSubmitDataType;
    // Set before the header is checked, so these two globals change even when the submission is
    // then refused as incomplete.
    ModGlobal::curID = values.header.studentID;
    ModGlobal::curSection = values.header.classSection;
    if (!headerComplete(values.header)) {
        fw::MsgBox(incompleteText(values.header));
        return true;
    }
    if (!ModGlobal::ScorenetSubmitGetForm.empty()) {
        fw::MsgBox("Custom submit forms not yet supported.");
        return true;
    }
    // The host is needed twice: an empty one stops the submission here, and otherwise it is handed
    // to the form window as the single entry of its host list.
    const std::string host = fw::WebAddressHost(values.submitAddress);
    if (host.empty()) {
        fw::MsgBox("Your tracking data cannot be submitted: the results service gives no web "
                   "address to send them to." +
                   fw::EndOfLine() + "Address: " + values.submitAddress);
        return true;
    }
    // The encoding and the charset name must change together. An "é" is the one byte E9 in
    // Windows-1252, which the digest covers; posted as UTF-8 it would be C3 A9, and the digest
    // would no longer match.
    tools::showFormInMyHTML(book.bookWindowView(),
                            fw::encodeText(formPage(values), fw::Encoding::Windows1252),
                            "windows-1252", values.serviceFolder, {host});
    return true;
}

} // namespace tracking
