/*
 * Exports the tracking file's records as CSV for a spreadsheet. The deciphered text is read into a
 * stream, each exported record becomes a row led by the same student fields, and the whole text is
 * made before the user is asked where to save it. The rows come before the first line in the
 * making, since that line ends with their digest. Each field passes through csvField, which keeps
 * separators and formulas in the data from being taken as such.
 */
#include "tracking/TrackingCsv.h"

#include "app/ModGlobal.h"
#include "tracking/TrackingFile.h"

#include "framework/desktop/DesktopUrlOpener.h"
#include "framework/files/AtomicFile.h"
#include "framework/files/TextStreams.h"
#include "framework/plugins/Md5.h"
#include "framework/services/Services.h"
#include "framework/text/Strings.h"

namespace tracking {

namespace {

// The last heading ends in a colon because the digest is joined directly to it.
constexpr const char* kFirstLine =
    "Section,Student ID,Lastname,Firstname,Title,Date,Time,Possible,Correct,Score,MD5:";
constexpr const char* kRowEnd = "\r\n";

std::string csvRow(const TrackingHeader& header, const TrackingRecord& record) {
    std::string row = csvField(header.classSection);
    // This order must match kFirstLine. Possible comes before correct here, the reverse of their
    // order in a record's score fields elsewhere.
    for (const std::string* value :
         {&header.studentID, &header.lastName, &header.firstName, &record.title, &record.date,
          &record.time, &record.possible, &record.correct, &record.score}) {
        row += ',';
        row += csvField(*value);
    }
    return row + kRowEnd;
}

// A number as a spreadsheet reads one: a sign, digits with at most one decimal point among them,
// and a percent sign at the end, each but the digits optional.
bool isPlainNumber(std::string_view value) {
    // "-5", "+.5" and "75.00%" pass; "-", "%" and "." fail for want of a digit, and "1.2.3" at its
    // second point.
    if (!value.empty() && (value.front() == '-' || value.front() == '+'))
        value.remove_prefix(1);
    if (!value.empty() && value.back() == '%')
        value.remove_suffix(1);
    bool digits = false, point = false;
    for (const char c : value) {
        if (c >= '0' && c <= '9')
            digits = true;
        else if (c == '.' && !point)
            point = true;
        else
            return false;
    }
    return digits;
}

// A first character with which a spreadsheet starts a formula.
bool startsAFormula(std::string_view value) {
    // The number test spares negative values: "-5" stays a number, while "-A1" and "=1+1" count as
    // formulas.
    return !value.empty() &&
           std::string_view("=+-@\t\r").find(value.front()) != std::string::npos &&
           !isPlainNumber(value);
}

// Where the CSV goes for the chosen path: a chosen ".tk3" name loses those four characters.
std::string csvTarget(const std::string& chosen) {
    // "Results.tk3" becomes "Results"; no other ending is put in its place.
    return fw::EndsWithNoCase(chosen, ".tk3") ? chosen.substr(0, chosen.size() - 4) : chosen;
}

} // namespace

std::string csvField(const std::string& value) {
    // The apostrophe makes a spreadsheet take the value as text. It is added before the quoting so
    // that it lands inside the quotes: =A,"b" becomes "'=A,""b""".
    std::string text(startsAFormula(value) ? "'" : "");
    text += value;
    if (text.find_first_of(",\"\r\n") == std::string::npos)
        return text;
    std::string field = "\"";
    field += fw::ReplaceAll(text, "\"", "\"\"");
    field += '"';
    return field;
}

std::string trackingCsvText(const TrackingHeader& header,
                            const std::vector<TrackingRecord>& records) {
    std::string body;
    for (const TrackingRecord& record : records)
        body += csvRow(header, record);
    // The digest covers the finished rows, with their quoting, apostrophes and CR LF ends, but
    // neither the first line nor the closing line break. Whoever recomputes it must take just
    // those bytes.
    return kFirstLine + fw::MD5Hex(body) + kRowEnd + body + fw::EndOfLine();
}

std::string trackingCsvName(const TrackingHeader& header) {
    return "TK3-" + header.studentID + "-" + header.lastName + "-" + header.firstName + ".csv";
}

void saveTrackingDataAsText() {
    const auto read = readTrackingTextOrSay();
    if (!read)
        return;
    const TrackingStream stream = readTrackingStream(read->text);
    const std::vector<TrackingRecord> records = exportRecords(stream);
    if (records.empty()) {
        fw::MsgBox("No results to output.");
        return;
    }
    // Made before the dialog opens, so the file holds the records as they were read even if the
    // tracking file changes while the user chooses.
    const std::string csv = trackingCsvText(stream.header, records);
    const auto chosen = fw::services().fileDialogs().saveFile(
        "Export to CSV file.", "", trackingCsvName(stream.header), {"CSV", {"csv"}});
    if (!chosen)
        return;
    const std::string target = csvTarget(*chosen);
    const auto item = fw::FolderItem::fromAbsolutePath(target);
    // Cleared first, so that a reason left by an earlier write is not shown for this one.
    fw::setLastWriteError({});
    // A path that gives no item is not written at all; the box then states that reason, as there
    // is no write error to report.
    if (!item || !fw::writeTextFile(target, csv, fw::Encoding::UTF8)) {
        // Why, as the writer told it (a folder, a named pipe, a full disk, the file-size limit).
        const std::string why = item ? fw::lastWriteError() : "It names no place on this computer.";
        fw::MsgBox("The CSV file could not be written to:" + fw::EndOfLine() + target +
                       fw::EndOfLine() + fw::EndOfLine() +
                       (why.empty() ? why : why + fw::EndOfLine()) +
                       "Your tracking file is unchanged.",
                   16, "CSV export failed");
        return;
    }
    const int answer =
        fw::MsgBox("Current data view exported to: " + item->absolutePath() + fw::EndOfLine() +
                       "Click Yes to view the file in your default CSV viewer. "
                       "Click No to continue.",
                   36, "CSV export complete");
    // The item is known to exist here, since the failure branch above has returned. An answer
    // other than Yes just ends the export, with the file in place.
    if (answer == fw::kAnswerYes)
        fw::OpenGeneratedPage(item->absolutePath());
}

} // namespace tracking
