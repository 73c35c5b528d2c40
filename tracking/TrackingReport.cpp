/*
 * Turns the tracking text into an HTML page and shows it. displayTrackingData reads and parses the
 * text, gathers the labels and the moment, and has reportPageLines build the page as numbered
 * lines. Those lines are then used in one of two ways: joined with line ends and written to the
 * first folder that takes them, for the browser, or, when no folder does, joined without line ends
 * for the HTML window. The helpers for table rows return fragments that fit only in the order
 * reportPageLines places them.
 */
#include "tracking/TrackingReport.h"

#include "app/ModGlobal.h"
#include "tools/MyHTML.h"
#include "tracking/TrackingFile.h"
#include "tracking/TrackingMoment.h"

#include "framework/desktop/DesktopUrlOpener.h"
#include "framework/files/StandardFolders.h"
#include "framework/files/TextStreams.h"
#include "framework/services/Services.h"
#include "framework/text/HtmlText.h"
#include "framework/text/Strings.h"

#include <optional>

namespace tracking {

namespace {

// Index of the results table's heading and the last of the fixed lines; the result rows are
// appended after it.
constexpr int kHeadingLine = 17;
constexpr const char* kPageName = "study.htm";

// Begins inside a label cell that is already open: lines[9] opens the first, and each row opens
// the next one at its end. The rows therefore work only as an unbroken chain, and `last` closes
// the final label cell instead of leaving it open for another row.
std::string studentRow(const std::string& label, const std::string& value, bool last) {
    return "<P>" + fw::HTMLEscape(label) + "</TD><TD WIDTH=\"56%\"VALIGN=TOP><P>" +
           fw::HTMLEscape(value) + "</TD></TR><TR><TD WIDTH=\"44%\"" +
           (last ? "VALIGN=TOP></TD>" : "VALIGN=TOP>");
}

std::string headingRow(const ReportLabels& labels) {
    // Each cell first closes the one before it, so the last is closed by the text that ends the
    // row. The width goes in as raw markup; only the text is escaped.
    const auto cell = [](const char* width, const std::string& text) {
        return std::string("</TH><TH WIDTH = ") + width + " HEIGHT = 15>" + fw::HTMLEscape(text);
    };
    return "<TABLE BORDER=1><TR ALIGN=LEFT VALIGN=BOTTOM><TH WIDTH = 25 HEIGHT = 15>#</TH><TH  "
           "WIDTH = 300 HEIGHT = 15>" +
           fw::HTMLEscape(labels.activity) + cell("75", labels.date) + cell("35", labels.time) +
           cell("75", labels.correct) + cell("75", labels.pointsPossible) +
           cell("75", labels.score) + "</TH></TR>";
}

std::string resultRow(const NumberedResult& result) {
    const TrackingRecord& r = result.record;
    std::string row = "<TR ALIGN=LEFT VALIGN=BOTTOM><TD WIDTH = 25 HEIGHT = 15>" +
                      std::to_string(result.number) + "</TD><TD  WIDTH = 300 HEIGHT = 15>" +
                      fw::HTMLEscape(r.title);
    // The order must match the columns of headingRow: date, time, correct, points possible, score.
    for (const std::string* field : {&r.date, &r.time, &r.correct, &r.possible, &r.score})
        row += "</TD><TD WIDTH = 75 HEIGHT = 15>" + fw::HTMLEscape(*field);
    return row + "</TD></TR>";
}

// Sets an empty message text to its default and returns it.
const std::string& withDefault(std::string& text, const char* fallback) {
    // Changes the caller's string itself, so a default set for a global message text stays for
    // later users. A text that is already set is kept.
    if (text.empty())
        text = fallback;
    return text;
}

} // namespace

std::vector<std::string> reportPageLines(const ReportPage& page) {
    const ReportLabels& labels = page.labels;
    const TrackingHeader& header = page.header;
    std::vector<std::string> lines(kHeadingLine + 1);
    lines[0] = "<html>";
    lines[1] = "<head>";
    // The charset named here must agree with the encoding writeStudyPage uses, or the browser
    // would misread non-ASCII names and titles.
    lines[2] = "<title>Tracking Data</title><meta http-equiv=\"Content-Type\" "
               "content=\"text/html; charset=UTF-8\"/>";
    lines[3] = "</head>";
    lines[4] = "<body>";
    lines[5] = "<TABLE><TR><TH><TD align=left width=500><SMALL>" + fw::HTMLEscape(page.longDate) +
               "</SMALL></TD><TD align=right><SMALL>" + fw::HTMLEscape(page.longTime) +
               "</SMALL></TD></TR></TABLE>";
    lines[6] =
        "<TABLE BORDER=0><TR ALIGN=LEFT VALIGN=BOTTOM><TH WIDTH = 625 HEIGHT = 20></TH></TR>";
    lines[8] = "<TR><TD align=center><font size=\"6\">" + fw::HTMLEscape(page.bookTitle) +
               "</TD></TR></TABLE><br>";
    lines[9] = "<TABLE CELLSPACING=0 BORDER=0 CELLPADDING=1 WIDTH=397><TR><TD "
               "WIDTH=\"44%\"VALIGN=TOP>";
    lines[10] = studentRow(labels.name, header.firstName + " " + header.lastName, false);
    lines[11] = studentRow(labels.studentID, header.studentID, false);
    lines[12] = studentRow(labels.section, header.classSection, false);
    lines[13] = studentRow(labels.trackingFile, page.trackingPath, true);
    lines[kHeadingLine] = headingRow(labels);
    for (const NumberedResult& result : page.results) {
        // The row shows the result's own number, not its position, so a skipped result leaves a
        // gap: 1, 2, 4.
        if (!result.record.title.empty())
            lines.push_back(resultRow(result));
    }
    lines.push_back("</body>");
    lines.push_back("</html>");
    lines.emplace_back();
    return lines;
}

std::string studyPageText(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines)
        text += line + fw::EndOfLine();
    return text;
}

std::optional<std::string> writeStudyPage(const std::optional<fw::FolderItem>& folder,
                                          const std::string& text) {
    // A missing folder, a child that cannot be formed and a failed write all give the same empty
    // result, which lets the caller go on to the next folder.
    const auto page = folder ? folder->child(kPageName) : std::nullopt;
    if (!page || !fw::writeTextFile(page->absolutePath(), text, fw::Encoding::UTF8))
        return std::nullopt;
    return page->absolutePath();
}

std::string studyPagePath(const std::string& folderPath) {
    // Joins text only; neither the folder nor the page is looked for on disk.
    return folderPath + "/" + kPageName;
}

ReportLabels reportLabels() {
    using namespace ModGlobal;
    // Called only for their effect on the globals: these four headings are not part of
    // ReportLabels.
    withDefault(msg_QuizGuide_HeadingQuestion, "Question");
    withDefault(msg_QuizGuide_HeadingReviewPage, "Review Page");
    withDefault(msg_QuizGuide_HeadingScoredAs, "Scored As");
    withDefault(msg_QuizGuide_HeadingYourAnswer, "Your Answer");
    // Filled by position, so the order must follow the fields of ReportLabels; as these are all
    // strings, a swap would compile and mislabel the page.
    return {withDefault(msg_QuizGuide_Name, "Name:"),
            withDefault(msg_QuizGuide_StudentID, "Student ID:"),
            withDefault(msg_QuizGuide_Section, "Section:"),
            withDefault(msg_QuizGuide_TrackingFile, "Tracking file:"),
            withDefault(msg_QuizGuide_Activity, "Activity"),
            withDefault(msg_QuizGuide_Date, "Date"),
            withDefault(msg_QuizGuide_Time, "Time"),
            withDefault(msg_QuizGuide_ResultsCorrect, "Correct:"),
            withDefault(msg_QuizGuide_ResultsPointsPossible, "Points Possible:"),
            withDefault(msg_QuizGuide_ResultsScore, "Score:")};
}

void displayTrackingData() {
    const auto read = readTrackingTextOrSay();
    if (!read)
        return;
    const TrackingStream stream = readTrackingStream(read->text);
    // Taken from the file's header before the page is built, so the two globals are set even when
    // no folder takes the page.
    ModGlobal::curSection = stream.header.classSection;
    ModGlobal::curID = stream.header.studentID;

    const MomentTexts now = momentNow();
    const std::vector<std::string> lines =
        reportPageLines({stream.header, reportResults(stream), ModGlobal::BookTitle, read->path,
                         now.longDate, now.longTime, reportLabels()});

    // The first folder that takes the page: a folder the start-up found writeable can still
    // refuse it (a full disk), and then the next one is tried.
    const std::string pageText = studyPageText(lines);
    // Listed in order of preference. All three folders are looked up here, before the first write
    // is tried; the flag decides whether a folder is used.
    const struct {
        bool writeable;
        std::optional<fw::FolderItem> folder;
    } places[] = {{ModGlobal::WriteOKTemporary, fw::SpecialFolder::Temporary()},
                  {ModGlobal::WriteOKPreferences, fw::SpecialFolder::Preferences()},
                  {ModGlobal::WriteOKDocuments, fw::SpecialFolder::Documents()}};
    for (const auto& place : places) {
        if (!place.writeable)
            continue;
        if (const auto written = writeStudyPage(place.folder, pageText)) {
            fw::OpenGeneratedPage(*written);
            return;
        }
    }
    // Reached only when no folder took the page. The Preferences path is passed whatever its flag
    // says, or an empty text when there is no such folder.
    const auto preferences = fw::SpecialFolder::Preferences();
    tools::showPageInMyHTML(fw::Join(lines, ""),
                            preferences ? preferences->absolutePath() : std::string());
}

} // namespace tracking
