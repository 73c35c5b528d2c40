#pragma once

// The tracking report: the student's tracking file as an HTML page "study.htm", opened in the
// browser (File menu item 1).

#include "tracking/TrackingText.h"

#include "framework/files/FolderItem.h"

#include <optional>
#include <string>
#include <vector>

namespace tracking {

// The labels of the page (the report's message texts, defaults filled in).
struct ReportLabels {
    std::string name, studentID, section, trackingFile;
    std::string activity, date, time, correct, pointsPossible, score;
};

// What a report page shows.
struct ReportPage {
    TrackingHeader header;
    std::vector<NumberedResult> results;
    std::string bookTitle;
    std::string trackingPath;
    std::string longDate, longTime; // the moment the report is made
    ReportLabels labels;
};

// The page's lines, numbered from 0: the head and the student table in lines 0-17, one row per
// result with a title (a result without a title keeps its number but makes no row), "</body>",
// "</html>" and an empty last line; so k rows make k + 21 lines. Every inserted text is
// HTML-escaped; the rest is the page's fixed text byte for byte.
std::vector<std::string> reportPageLines(const ReportPage& page);

// The text of a page file: every line followed by the platform's line end.
std::string studyPageText(const std::vector<std::string>& lines);

// Writes the page text whole as "study.htm" into the folder (the one name the report and the
// study guides share, so each replaces the other); its path, or nothing when it cannot be
// written there.
std::optional<std::string> writeStudyPage(const std::optional<fw::FolderItem>& folder,
                                          const std::string& text);

// The path "study.htm" has in the folder at folderPath.
std::string studyPagePath(const std::string& folderPath);

// Fills the report's message texts of the global module that are empty with their defaults
// ("Name:", "Activity", ...) and returns them as labels. The study guide's four column headings
// get their defaults too.
ReportLabels reportLabels();

// Pages.DisplayTrackingData: finds the tracking file through the saved-folder pointer, reads it,
// takes its student ID and class section into curID and curSection, writes the page to the first
// folder that takes it (Temporary, then Preferences, then Documents, as far as the start-up found
// them writeable) and opens it in the browser; when none takes it, the page shows in the HTML
// window. A pointer that names nothing, or no tracking text, gets "Cannot read Tracking data
// from: " and the tracking file's name.
void displayTrackingData();

} // namespace tracking
