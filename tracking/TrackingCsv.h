#pragma once

// The tracking CSV file (File menu item 6): the tracking records as comma-separated rows under a
// first line that names the columns and carries the MD5 digest of the rows.
//
//   Section,Student ID,Lastname,Firstname,Title,Date,Time,Possible,Correct,Score,MD5:<digest>
//   <one row per exported record>
//
// Every row repeats the four header values. Every value is written as csvField makes it, so
// that a spreadsheet reads the columns as they were (RFC 4180) and never runs a value as a
// formula. Rows end with CR LF; the whole text is followed by one more line end of the platform.
// The digest: 32 upper-case hexadecimal digits of the MD5 of every row with its CR LF, in UTF-8.

#include "tracking/TrackingText.h"

#include <string>
#include <vector>

namespace tracking {

// A value as a CSV column. A value that a spreadsheet would take for a formula (its first
// character "=", "+", "-", "@", a Tab or a CR; a plain number such as "-5" or "+2.5%" excepted)
// gets an apostrophe in front, which spreadsheets show as text. Then a value holding ",", a
// double quote, CR or LF is put between double quotes, each double quote inside doubled; any
// other value stands as it is.
std::string csvField(const std::string& value);

// The file's whole text for the records (at least one).
std::string trackingCsvText(const TrackingHeader& header,
                            const std::vector<TrackingRecord>& records);

// "TK3-" student ID "-" last name "-" first name ".csv".
std::string trackingCsvName(const TrackingHeader& header);

// Pages.SaveTrackingDataAsText: reads the tracking file through the saved-folder pointer, asks
// where to save the CSV, writes it whole (a name ending in ".tk3" is written without those four
// characters, never over the tracking file) and offers to open it.
void saveTrackingDataAsText();

} // namespace tracking
