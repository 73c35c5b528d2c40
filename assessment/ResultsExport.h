#pragma once

// The results export: one test's result as a short report, enciphered under the export key
// (ModGlobal::ResultsExportKey) into a ".QVRX" file that the student sends the instructor, who
// restores it with the same key. Functions of values; the test window asks where and writes.

#include "framework/text/Dates.h"

#include <optional>
#include <string>
#include <string_view>

namespace assessment {

struct ExportedResult {
    std::string trackingText; // the tracking text whose header names the student
    std::string title;        // the test's title
    int minutesUsed = 0;
    int totalCorrect = 0;
    int totalPossible = 0;
    std::string percentScore;
};

// The report's eight lines, a line end after each but the last: name, student ID, section,
// test, date and time, minutes, results, score.
std::string exportReport(const ExportedResult& result, const fw::Date& now);

// The file name offered: first and last name, student ID, title and short date joined by "_",
// every blank and "/" made "-", then ".QVRX" ("Ann_Lee_12345_Chapter-1-Test_3-4-09.QVRX").
std::string exportFileName(const ExportedResult& result, const fw::Date& now);

// The file's content: the report enciphered under the key, as one line of Base64 text with no
// line end; nothing when the cipher fails.
std::optional<std::string> exportFileText(std::string_view report, std::string_view key);

// The report back from a file's content (what the instructor's side does); nothing for a wrong
// key or a damaged file.
std::optional<std::string> readExportFile(std::string_view fileText, std::string_view key);

} // namespace assessment
