#pragma once

// The plain text of a tracking file and the rules every reader and writer shares. All of it is
// functions of text: no file, no window, no global.
//
// A tracking file holds, unscrambled, one run of text without line breaks: the header
//     "|" first name "|" last name "|" student ID "|" class section "|"
// followed directly by one record per saved result, six fields each followed by "|":
//     title "|" date "|" time "|" correct "|" possible "|" score "|"
// No field contains "|" or a line break, and nothing is escaped.

#include <string>
#include <string_view>
#include <vector>

namespace tracking {

struct TrackingHeader {
    std::string firstName, lastName, studentID, classSection;
};

// One result. Correct comes before possible, as stored.
struct TrackingRecord {
    std::string title, date, time, correct, possible, score;
};

// The record as the file stores it, each field followed by "|". A "|" inside a field becomes
// "-" and a CR or LF a blank, so no field can ever split the records that follow it.
std::string recordText(const TrackingRecord& record);

// The header of a new tracking file from the four entries of the create dialog: in each, "|"
// becomes "-" and only the first 20 characters are kept; nothing is trimmed.
std::string newTrackingHeader(std::string_view firstName, std::string_view lastName,
                              std::string_view studentID, std::string_view classSection);

// Whether a plain text opens with a whole header: "|" and four fields, each followed by "|".
bool hasTrackingHeader(std::string_view text);

// Whether a plain text reads whole: "|", the header's four fields and whole records only, every
// field followed by "|" (so 5 + 6 x records "|" in all, the last character one). A record is
// appended only to such a text: added after a record cut short or a field too many, it and
// every record after it would be read shifted.
bool readsWhole(std::string_view text);

// A plain text split by the reading rules: one "|" taken off the end, then one off the start;
// the fields between the "|" numbered from 1 (empty ones count); fields 1-4 the header; from
// field 5 on, groups of six. A field past the last reads empty, so r whole records give r + 1
// groups, the last one empty, and a last record cut short gives a group whose missing fields are
// empty.
struct TrackingStream {
    TrackingHeader header;
    std::vector<TrackingRecord> groups;
};
TrackingStream readTrackingStream(std::string_view text);

// A survey record of the in-page questions: its title contains "ISSUE" in any letter case (also
// inside a longer word).
bool isSurveyRecord(const TrackingRecord& record);

// A group the report and the export list: its title does not contain "ISSUE" in any letter case
// (survey records, also inside a longer word), and its date, trimmed, is not the class section,
// trimmed, ignoring case.
bool isListedResult(const TrackingRecord& group, const TrackingHeader& header);

// The report's result list: the listed groups in file order, numbered 1, 2, 3 by their place in
// the list.
struct NumberedResult {
    int number = 0;
    TrackingRecord record;
};
std::vector<NumberedResult> reportResults(const TrackingStream& stream);

// The records the CSV export writes: the group read past the final "|" (or a record cut short)
// is left out first, then the listed ones of the rest, in file order.
std::vector<TrackingRecord> exportRecords(const TrackingStream& stream);

} // namespace tracking
