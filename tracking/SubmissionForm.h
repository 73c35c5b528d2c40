#pragma once

// The results submission form: the page through which a student's tracking data reach the
// results service, and the two values that carry the results, the tracking data and its digest.
// All of it is functions of text.
//
// The page is the concatenation of 31 pieces (numbered 0 to 30) on one line. Its form posts to
// the submit address, in this order: B1 ("Submit", the visible button), Instructor_Email,
// Section_Number, MD5String, Student_ID, Tracking_Data and TrackingType ("tk2"); the fields after
// B1 sit in a table hidden by style. MD5String and Tracking_Data exist for data types 0 and 1
// only. Every inserted value is HTML-escaped, and the hidden fields' values are quoted, so a
// value with blanks or markup characters posts whole.
//
// The page reaches the viewer as Windows-1252 bytes, so its fields post in Windows-1252, and the
// digest covers those bytes: the values are first made submittable (submittableText).
//
// Data type 0: the tracking data is the submission CSV text (one text, rows ending in "|"):
//     InstructorID,Section,StudentID,FirstName,LastName,Title,Date,Time,Correct,Possible,Score|
//     <instructor>,<section>,<student ID>,<first>,<last>,<title>,<date>,...,<score>|  ...
// with survey records left out, a record field holding "," between double quotes, and the last
// "|" (then a last ",") taken off; the digest covers the student ID followed by that text.
// Data type 1: the tracking data is "|" + the tracking text + "|", the text shifted when it goes
// to an "x.asp" script of the primary server (submissionShiftApplies); the digest covers the
// student ID followed by the unshifted tracking text.

#include "tracking/TrackingText.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tracking {

// The submission shift: each byte of the Windows-1252 form of the tracking text is moved by this
// amount, modulo 256 (a setting; the service's receiving script moves it back). A submittable
// text holds only tab, 0x20-0x7E and 0x80-0xFF, which must never land on NUL, LF or CR (a form
// cannot carry them): -1, each byte one lower, keeps them clear.
inline int SubmissionShift = -1;

// The text as a submission carries it: a character that Windows-1252 cannot hold, and a control
// character other than tab, becomes "?". (A form posts in Windows-1252 and turns line breaks into
// CR LF; only such text reaches the service as the digest covers it.)
std::string submittableText(std::string_view text);

// What the submission works out once and hands to the form page.
struct SubmissionValues {
    std::string trackingFilePath;
    // The deciphered tracking file less one "|" at its end and one at its start, submittable.
    std::string trackingText;
    // Fields 1-4 of the tracking text.
    TrackingHeader header;
    std::string instructorID;
    std::string submitAddress;
    // Empty unless the backup server answered (the results then go through it).
    std::string backupSubmitAddress;
    // The service's script folder (Pages.ScorenetSubmitFolder), which also holds its logo.
    std::string serviceFolder;
    int dataType = 0;
};

// The submission values of a deciphered tracking text: its outer "|" taken off, everything made
// submittable, the header its fields 1-4.
SubmissionValues submissionValuesOf(std::string_view decipheredText);

// The submission CSV text of data type 0.
std::string submissionCsv(const SubmissionValues& values);

// The digest: 32 upper-case hexadecimal digits of the MD5 of the Windows-1252 bytes of the
// student ID followed directly by `covered`.
std::string submissionDigest(std::string_view studentID, std::string_view covered);

// The shift applies: no backup submit address, and a submit address whose last five characters
// are "x.asp" in any letter case.
bool submissionShiftApplies(const SubmissionValues& values);

// The text with every byte of its Windows-1252 form moved by `shift` modulo 256, read back as
// Windows-1252.
std::string shiftedText(std::string_view text, int shift);

// The values of Tracking_Data and MD5String; nothing for a data type other than 0 and 1.
struct SubmittedData {
    std::string trackingData;
    std::string digest;
};
std::optional<SubmittedData> submittedData(const SubmissionValues& values);

// The 31 pieces of the page; pieces 28-30 are always empty, piece 5 (the service's logo) when no
// backup address is in use, pieces 21 and 23 for data types 0 and 1.
std::vector<std::string> formPagePieces(const SubmissionValues& values);
// The page text: the pieces joined without separators.
std::string formPage(const SubmissionValues& values);

} // namespace tracking
