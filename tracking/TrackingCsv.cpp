#include "tracking/TrackingCsv.h"

#include "app/ModGlobal.h"
#include "tracking/TrackingFile.h"

#include "framework/Md5.h"
#include "framework/Services.h"
#include "framework/Strings.h"
#include "framework/TextStreams.h"
#include "framework/desktop/DesktopUrlOpener.h"

namespace tracking {

namespace {

constexpr const char* kFirstLine =
    "Section,Student ID,Lastname,Firstname,Title,Date,Time,Possible,Correct,Score,MD5:";
constexpr const char* kRowEnd = "\r\n";

std::string csvRow(const TrackingHeader& header, const TrackingRecord& record) {
    std::string row = header.classSection + "," + header.studentID + "," + header.lastName + "," +
                      header.firstName;
    for (const std::string* value : {&record.title, &record.date, &record.time, &record.possible,
                                     &record.correct, &record.score}) {
        row += ',';
        row += csvField(*value);
    }
    return row + kRowEnd;
}

// Where the CSV goes for the chosen path: a chosen ".tk3" name loses those four characters.
std::string csvTarget(const std::string& chosen) {
    return fw::EndsWithNoCase(chosen, ".tk3") ? chosen.substr(0, chosen.size() - 4) : chosen;
}

} // namespace

std::string csvField(const std::string& value) {
    return value.find(',') == std::string::npos ? value : "\"" + value + "\"";
}

std::string trackingCsvText(const TrackingHeader& header,
                            const std::vector<TrackingRecord>& records) {
    std::string body;
    for (const TrackingRecord& record : records)
        body += csvRow(header, record);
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
    const std::string csv = trackingCsvText(stream.header, records);
    const auto chosen = fw::services().fileDialogs().saveFile(
        "Export to CSV file.", "", trackingCsvName(stream.header), {"CSV", {"csv"}});
    if (!chosen)
        return;
    const std::string target = csvTarget(*chosen);
    const auto item = fw::FolderItem::fromAbsolutePath(target);
    if (!item || item->isDirectory() || !fw::writeTextFile(target, csv, fw::Encoding::UTF8)) {
        fw::MsgBox("The CSV file could not be written to:" + fw::EndOfLine() + target +
                       fw::EndOfLine() + fw::EndOfLine() + "Your tracking file is unchanged.",
                   16, "CSV export failed");
        return;
    }
    const int answer =
        fw::MsgBox("Current data view exported to: " + item->absolutePath() + fw::EndOfLine() +
                       "Click Yes to view the file in your default CSV viewer. "
                       "Click No to continue.",
                   36, "CSV export complete");
    if (answer == fw::kAnswerYes)
        fw::OpenGeneratedPage(item->absolutePath());
}

} // namespace tracking
