/*
 * Builds the web page whose form posts a student's tracking data to the results service.
 * submissionValuesOf cleans the deciphered text and reads its header; the caller adds the
 * addresses, instructor and data type; formPage then joins the pieces, for which submittedData
 * picks a CSV table or the tracking text itself. Digest, shift and cleaning all work on
 * Windows-1252 bytes, one per character, so they count the same characters. The digest covers the
 * text before shifting and before HTML escaping.
 */
#include "tracking/SubmissionForm.h"

#include "framework/plugins/Md5.h"
#include "framework/text/Encodings.h"
#include "framework/text/HtmlText.h"
#include "framework/text/Strings.h"

namespace tracking {

namespace {

// More than the page fills: the pieces from 28 on stay empty and add nothing when joined.
constexpr int kPieces = 31;
constexpr int kHeaderFields = 4;
constexpr int kRecordFields = 6;

// Eleven columns: the first five are the row start built in submissionCsv, the last six the record
// fields in the order they are added there. The "|" ends the heading as it ends each row.
constexpr const char* kCsvHeading =
    "InstructorID,Section,StudentID,FirstName,LastName,Title,Date,Time,Correct,Possible,Score|";

bool isControlByte(unsigned char b) {
    // The parameter is unsigned on purpose: as a signed char, bytes from 0x80 up would be negative
    // and pass for control characters.
    return (b < 0x20 && b != '\t') || b == 0x7F;
}

// An inserted value as page text: HTML-escaped, and a control character other than tab written
// as a numeric character reference (the shifted tracking data may hold some).
std::string markup(std::string_view value) {
    std::string out;
    // Escaping comes first; done afterwards it would turn the "&" of the references added here
    // into text. A byte 5 becomes "&#5;".
    for (const char c : fw::HTMLEscape(value)) {
        if (isControlByte(static_cast<unsigned char>(c)))
            out += "&#" + std::to_string(static_cast<unsigned char>(c)) + ";";
        else
            out += c;
    }
    return out;
}

// A hidden field's value attribute: quoted, so that the value posts whole.
std::string quoted(std::string_view value) {
    std::string out = "\"";
    out += markup(value);
    out += '"';
    return out;
}

// A record field as the results service reads its rows: between double quotes when it holds
// ",", else as it stands; nothing inside is escaped (the service's digest covers the text so).
std::string serviceField(const std::string& value) {
    return value.find(',') == std::string::npos ? value : "\"" + value + "\"";
}

// The text less one "|" at its end, then one at its start, where they stand.
std::string withoutOuterBars(std::string_view text) {
    // Just one bar goes from each end, so "||a|b||" becomes "|a|b|" and empty outer fields keep
    // their places. A lone "|" is used up by the first step, hence the second test for empty.
    if (!text.empty() && text.back() == '|')
        text.remove_suffix(1);
    if (!text.empty() && text.front() == '|')
        text.remove_prefix(1);
    return std::string(text);
}

// A row of the hidden table: its start with the first cell, then a cell holding the field in a
// span hidden by style.
std::string hiddenRow(const std::string& rowStart, const std::string& field) {
    // rowStart must already hold the open row and its complete first cell; this adds the second
    // cell and closes the row. A field hidden by style is still posted with the form.
    return rowStart + "<td width=\"68%\" height=\"23\"><span style=\"visibility: hidden\">" +
           field + "</span></td></tr>";
}

std::string textInput(const std::string& name, const std::string& size, const std::string& value) {
    // The value is written as given, without quotes of its own: pass it through quoted() unless it
    // is a plain word such as "tk2".
    return "<input type=\"text\" name=\"" + name + "\" size=\"" + size + "\" value=" + value + ">";
}

} // namespace

std::string submittableText(std::string_view text) {
    // With one byte per character, replacing a byte cannot damage part of a longer sequence. Line
    // breaks become "?" too, while tabs stay.
    std::string bytes = fw::encodeText(text, fw::Encoding::Windows1252);
    for (char& c : bytes) {
        if (isControlByte(static_cast<unsigned char>(c)))
            c = '?';
    }
    return fw::decodeText(bytes, fw::Encoding::Windows1252);
}

SubmissionValues submissionValuesOf(std::string_view decipheredText) {
    const std::string text = submittableText(decipheredText);
    SubmissionValues values;
    values.trackingText = withoutOuterBars(text);
    // The header is read from the text with its outer bars still on, whereas trackingText is kept
    // without them; submissionCsv puts them back before it reads the stream again.
    values.header = readTrackingStream(text).header;
    return values;
}

std::string submissionCsv(const SubmissionValues& values) {
    const TrackingHeader& h = values.header;
    const std::string rowStart = values.instructorID + "," + h.classSection + "," + h.studentID +
                                 "," + h.firstName + "," + h.lastName;
    // The groups of six read: only whole ones (a last group cut short is not read).
    const int fields = fw::CountFields(values.trackingText, "|");
    // Four header fields, then groups of six: 19 fields give (19 - 4) / 6 = 2 whole groups, and
    // the three left over are ignored.
    const size_t whole =
        fields < kHeaderFields ? 0 : static_cast<size_t>((fields - kHeaderFields) / kRecordFields);
    const TrackingStream stream = readTrackingStream("|" + values.trackingText + "|");
    std::string csv = kCsvHeading;
    for (size_t i = 0; i < whole && i < stream.groups.size(); ++i) {
        const TrackingRecord& r = stream.groups[i];
        // A survey record gives no row but still counts as one of the whole groups, since i moves
        // on regardless.
        if (isSurveyRecord(r))
            continue;
        csv += rowStart;
        for (const std::string* field :
             {&r.title, &r.date, &r.time, &r.correct, &r.possible, &r.score}) {
            csv += ',';
            csv += serviceField(*field);
        }
        csv += "|";
    }
    // Drops the bar after the last row, or the heading's own bar when there are no rows.
    if (!csv.empty() && csv.back() == '|')
        csv.pop_back();
    // A last row with an empty score ends in ","; that comma goes as well. Earlier rows keep
    // theirs, because "|" follows it.
    if (!csv.empty() && csv.back() == ',')
        csv.pop_back();
    return fw::Trim(csv);
}

std::string submissionDigest(std::string_view studentID, std::string_view covered) {
    // ID and text are joined with nothing between them, so whoever checks the digest must join
    // them the same way and in the same encoding.
    return fw::MD5Hex(
        fw::encodeText(std::string(studentID) + std::string(covered), fw::Encoding::Windows1252));
}

bool submissionShiftApplies(const SubmissionValues& values) {
    // Case does not matter and only the ending counts: "receiveX.ASP" qualifies, "receive.asp"
    // does not. A backup address rules the shift out whatever the ending.
    return values.backupSubmitAddress.empty() && fw::EndsWithNoCase(values.submitAddress, "x.asp");
}

std::string shiftedText(std::string_view text, int shift) {
    std::string bytes = fw::encodeText(text, fw::Encoding::Windows1252);
    for (char& c : bytes)
        c = static_cast<char>((static_cast<unsigned char>(c) + shift) & 0xFF);
    return fw::decodeText(bytes, fw::Encoding::Windows1252);
}

std::optional<SubmittedData> submittedData(const SubmissionValues& values) {
    const std::string& id = values.header.studentID;
    // Here the digest covers exactly the CSV text that is sent.
    if (values.dataType == 0) {
        const std::string csv = submissionCsv(values);
        return SubmittedData{csv, submissionDigest(id, csv)};
    }
    if (values.dataType == 1) {
        const std::string& text = values.trackingText;
        const std::string sent =
            submissionShiftApplies(values) ? shiftedText(text, SubmissionShift) : text;
        // The bars are added after the shift, so they stay readable, and the digest leaves them
        // out: it is taken over the plain text without outer bars, even when the shifted form is
        // sent.
        return SubmittedData{"|" + sent + "|", submissionDigest(id, text)};
    }
    // Any other data type gives no data, and the page is then built without digest and tracking
    // text.
    return std::nullopt;
}

std::vector<std::string> formPagePieces(const SubmissionValues& values) {
    const TrackingHeader& h = values.header;
    // Closes a value cell and opens the next label cell, so p[9] to p[11] each end inside a cell
    // that the following piece fills. They cannot be reordered or dropped singly.
    const std::string cell140 = "</TD></TR><TR><TD WIDTH=\"140\"VALIGN=TOP>";
    std::vector<std::string> p(kPieces);
    p[0] = "<html>";
    p[1] = "<head>";
    p[2] = "<title>Submit Tracking Data</title>";
    p[3] = "</head>";
    p[4] = "<body>";
    // With a backup address this piece stays empty and the page has no logo.
    if (values.backupSubmitAddress.empty())
        p[5] = "<p><img border=\"0\" src=\"" + markup(values.serviceFolder) +
               "scorenetlogo.png\" width=\"685\"height=\" 73\"></p>";
    p[6] = "<TABLE BORDER=0><TR ALIGN=LEFT VALIGN=BOTTOM><TH WIDTH = 625 HEIGHT = 20></TH></TR>";
    p[7] = "<TABLE CELLSPACING=0 BORDER=0 CELLPADDING=1 WIDTH=614><TR><TD WIDTH=\"140\"VALIGN=TOP>";
    p[8] = "Tracking file:</TD><TD WIDTH=\"466\" VALIGN=\"TOP\">" +
           markup(values.trackingFilePath) + "</TD></TR><TR><TD WIDTH=\"140\" VALIGN=\"TOP\">";
    p[9] = "<P>Name:</TD><TD WIDTH=\"466\"VALIGN=TOP><P>" + markup(h.firstName) + " " +
           markup(h.lastName) + cell140;
    p[10] = "<P>Student ID:</TD><TD WIDTH=\"466\"VALIGN=TOP><P>" + markup(h.studentID) + cell140;
    p[11] =
        "<P>Class Section:</TD><TD WIDTH=\"466\"VALIGN=TOP><P>" + markup(h.classSection) + cell140;
    p[12] = "<P>Submit to:</TD><TD WIDTH=\"466\" VALIGN=\"TOP\">" + markup(values.instructorID) +
            "</TD></TR><TR><TD WIDTH=\"140\" VALIGN=\"TOP\">&nbsp;</TD>";
    p[13] = "</TD></TR></TABLE>";
    p[14] = "</table>";
    p[15] = "<form method=\"POST\" action=" + quoted(values.submitAddress) + ">";
    std::string spaces;
    for (int i = 0; i < 9; ++i)
        spaces += "&nbsp;";
    p[16] = "Transmit Tracking data now:" + spaces +
            " <input type=\"submit\" value=\"Submit\" name=\"B1\">";
    p[17] = "<P>To cancel, close this window.";
    p[18] = "<table border=\"0\" width=\"78%\" height=\"241\">";
    const std::string emptyFirst = "<tr><td width=\"32%\" height=\"23\"></td>";
    const std::string spaceFirst = "<tr><td width=\"32%\" height=\"23\">&nbsp;</td>";
    // The input names here and below are the keys under which the values are posted, so they must
    // match what the receiving page reads.
    p[19] = hiddenRow(emptyFirst, textInput("Instructor_Email", "20", quoted(values.instructorID)));
    p[20] = hiddenRow(spaceFirst, textInput("Section_Number", "20", quoted(h.classSection)));
    // Place on the page follows the index, not the order of assignment: the digest row p[21] comes
    // before this one although it is filled later.
    p[22] = hiddenRow(" <tr><td width=\"32%\"height=\"23\"></td>",
                      textInput("Student_ID", "20", quoted(h.studentID)));
    if (const auto data = submittedData(values)) {
        p[21] = hiddenRow(spaceFirst, textInput("MD5String", "33", quoted(data->digest)));
        // Opens the textarea that p[24] closes. The data goes in as markup, which the browser
        // turns back into the original characters when posting.
        p[23] = "<tr><td width=\"32%\" height=\"148\"></td><td width=\"68%\" height=\"300\" "
                "valign=\"top\" align=\"left\"><span style=\"visibility: hidden\"><textarea "
                "rows=\"32\" name=\"Tracking_Data\" cols=\"62\">" +
                markup(data->trackingData);
    }
    p[24] = "</textarea></span></td></tr>";
    p[25] = "<tr><td width=\"32%\" height=\"23\"></td><td width=\"68%\" height=\"23\" "
            "valign=\"top\" align=\"left\"><span style=\"visibility: hidden\">" +
            textInput("TrackingType", "20", "tk2") + "</span></td></tr></table>";
    p[26] = "</body>";
    p[27] = "</html>";
    return p;
}

std::string formPage(const SubmissionValues& values) {
    std::string page;
    for (const std::string& piece : formPagePieces(values))
        page += piece;
    return page;
}

} // namespace tracking
