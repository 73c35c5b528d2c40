// The results submission form as text: the whole page for each data type, the tracking data and
// digest of each type, the shift, and what every inserted value becomes in the page.
#include "tracking/SubmissionForm.h"

#include "framework/text/Encodings.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using tracking::SubmissionValues;

// Ann Lee's file with one quiz result, to a submit address that takes no shift.
SubmissionValues annLee(int dataType) {
    // The text holds four header fields (first name, last name, student ID, class section), then
    // groups of six: title, date, time, correct, possible, score. This one has a single group,
    // "Quiz 1" to "80.00%". No backup address is set here, so a test that wants one adds it to the
    // returned copy.
    SubmissionValues v =
        tracking::submissionValuesOf("|Ann|Lee|S123|A1|Quiz 1|3/4/26|10:15 AM|8|10|80.00%|");
    v.trackingFilePath = "/home/ann/tracking-S123.tk3";
    v.instructorID = "teacher@school.edu";
    v.submitAddress = "http://results.example.org/aspfiles/receive.asp";
    // The logo's file name is appended straight to this folder, so its closing slash is needed to
    // get the address that kHead expects.
    v.serviceFolder = "http://results.example.org/aspfiles/";
    // 0 sends the results as CSV and 1 sends the tracking text. With the other values tried below,
    // 2 and -1, the page carries neither data nor digest.
    v.dataType = dataType;
    return v;
}

// The page around pieces 21 and 23, written out as the service receives it.
const std::string kHead =
    "<html><head><title>Submit Tracking Data</title></head><body>"
    "<p><img border=\"0\" src=\"http://results.example.org/aspfiles/scorenetlogo.png\" "
    "width=\"685\"height=\" 73\"></p>"
    "<TABLE BORDER=0><TR ALIGN=LEFT VALIGN=BOTTOM><TH WIDTH = 625 HEIGHT = 20></TH></TR>"
    "<TABLE CELLSPACING=0 BORDER=0 CELLPADDING=1 WIDTH=614><TR><TD WIDTH=\"140\"VALIGN=TOP>"
    "Tracking file:</TD><TD WIDTH=\"466\" VALIGN=\"TOP\">/home/ann/tracking-S123.tk3</TD></TR>"
    "<TR><TD WIDTH=\"140\" VALIGN=\"TOP\">"
    "<P>Name:</TD><TD WIDTH=\"466\"VALIGN=TOP><P>Ann Lee</TD></TR><TR><TD WIDTH=\"140\"VALIGN=TOP>"
    "<P>Student ID:</TD><TD WIDTH=\"466\"VALIGN=TOP><P>S123</TD></TR><TR><TD "
    "WIDTH=\"140\"VALIGN=TOP>"
    "<P>Class Section:</TD><TD WIDTH=\"466\"VALIGN=TOP><P>A1</TD></TR><TR><TD "
    "WIDTH=\"140\"VALIGN=TOP>"
    "<P>Submit to:</TD><TD WIDTH=\"466\" VALIGN=\"TOP\">teacher@school.edu</TD></TR><TR><TD "
    "WIDTH=\"140\" VALIGN=\"TOP\">&nbsp;</TD>"
    "</TD></TR></TABLE></table>"
    "<form method=\"POST\" action=\"http://results.example.org/aspfiles/receive.asp\">"
    "Transmit Tracking data now:&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp; "
    "<input type=\"submit\" value=\"Submit\" name=\"B1\">"
    "<P>To cancel, close this window."
    "<table border=\"0\" width=\"78%\" height=\"241\">"
    "<tr><td width=\"32%\" height=\"23\"></td><td width=\"68%\" height=\"23\"><span "
    "style=\"visibility: hidden\"><input type=\"text\" name=\"Instructor_Email\" size=\"20\" "
    "value=\"teacher@school.edu\"></span></td></tr>"
    "<tr><td width=\"32%\" height=\"23\">&nbsp;</td><td width=\"68%\" height=\"23\"><span "
    "style=\"visibility: hidden\"><input type=\"text\" name=\"Section_Number\" size=\"20\" "
    "value=\"A1\"></span></td></tr>";

// Kept apart from kHead because the row appears for data types 0 and 1 only, with a digest that
// differs between them.
std::string digestRow(const std::string& digest) {
    return "<tr><td width=\"32%\" height=\"23\">&nbsp;</td><td width=\"68%\" height=\"23\"><span "
           "style=\"visibility: hidden\"><input type=\"text\" name=\"MD5String\" size=\"33\" "
           "value=\"" +
           digest + "\"></span></td></tr>";
}

// The blank before the first tag belongs to the expected page. The comparison is exact, so
// trimming it would fail every golden case.
const std::string kStudentRow =
    " <tr><td width=\"32%\"height=\"23\"></td><td width=\"68%\" height=\"23\"><span "
    "style=\"visibility: hidden\"><input type=\"text\" name=\"Student_ID\" size=\"20\" "
    "value=\"S123\"></span></td></tr>";

// Leaves the text area open; kTail begins with the closing tag. The data goes in as given, so a
// caller whose data holds markup characters would have to pass it already escaped.
std::string dataOpening(const std::string& data) {
    return "<tr><td width=\"32%\" height=\"148\"></td><td width=\"68%\" height=\"300\" "
           "valign=\"top\" align=\"left\"><span style=\"visibility: hidden\"><textarea "
           "rows=\"32\" name=\"Tracking_Data\" cols=\"62\">" +
           data;
}

const std::string kTail =
    "</textarea></span></td></tr>"
    "<tr><td width=\"32%\" height=\"23\"></td><td width=\"68%\" height=\"23\" valign=\"top\" "
    "align=\"left\"><span style=\"visibility: hidden\"><input type=\"text\" "
    "name=\"TrackingType\" size=\"20\" value=tk2></span></td></tr></table></body></html>";

// One data type with the complete page expected for it. The name becomes the suffix of the test's
// name, so it must be unique within the suite and contain no blanks or punctuation.
struct GoldenCase {
    const char* name;
    int dataType;
    std::string page;
};

class SubmissionFormPage : public ::testing::TestWithParam<GoldenCase> {};

TEST_P(SubmissionFormPage, IsTheWholePageOnOneLine) {
    const GoldenCase& c = GetParam();
    EXPECT_EQ(tracking::formPage(annLee(c.dataType)), c.page);
    const auto pieces = tracking::formPagePieces(annLee(c.dataType));
    // An assertion rather than an expectation, because the loop below indexes up to 30 and would
    // read past the end of a shorter list.
    ASSERT_EQ(pieces.size(), 31u);
    // The last three pieces, 28 to 30, stay empty for each data type tested, so they add nothing
    // to the joined page.
    for (size_t i = 28; i < 31; ++i)
        EXPECT_EQ(pieces[i], "") << i;
}

// The two digests differ because the data is part of what is hashed. In the CSV case a bar, not a
// line break, separates the heading from the row, which keeps the page on one line. The tracking
// text is sent with its outer bars.
INSTANTIATE_TEST_SUITE_P(
    DataTypes, SubmissionFormPage,
    ::testing::Values(
        GoldenCase{"Csv", 0,
                   kHead + digestRow("562B78DDDB6AF3D4BCB60654DE2D926F") + kStudentRow +
                       dataOpening("InstructorID,Section,StudentID,FirstName,LastName,Title,"
                                   "Date,Time,Correct,Possible,Score|teacher@school.edu,A1,S123,"
                                   "Ann,Lee,Quiz 1,3/4/26,10:15 AM,8,10,80.00%") +
                       kTail},
        GoldenCase{"TrackingText", 1,
                   kHead + digestRow("D74539710685EED89BF3C4111DF79803") + kStudentRow +
                       dataOpening("|Ann|Lee|S123|A1|Quiz 1|3/4/26|10:15 AM|8|10|80.00%|") + kTail},
        // No digest and no opening of the text area: the service gets the other fields only.
        GoldenCase{"AnyOtherType", 2, kHead + kStudentRow + kTail},
        GoldenCase{"NegativeType", -1, kHead + kStudentRow + kTail}),
    [](const auto& info) { return std::string(info.param.name); });

// Setting a backup address is enough to drop the logo paragraph; the service folder is still
// filled in.
TEST(SubmissionForm, ThroughTheBackupServerThePageShowsNoLogo) {
    SubmissionValues v = annLee(1);
    v.backupSubmitAddress = "http://backup.example.org/aspfiles/scorenet_DropBox.asp";
    const std::string page = tracking::formPage(v);
    // Searching backwards from position 0 can match only at the very start, so a result of 0 means
    // the page begins with this text. The table follows the body tag directly, where kHead has the
    // logo paragraph.
    EXPECT_EQ(page.rfind("<html><head><title>Submit Tracking Data</title></head><body><TABLE "
                         "BORDER=0>",
                         0),
              0u);
    EXPECT_EQ(page.find("scorenetlogo.png"), std::string::npos);

    // Starts from fresh values to get rid of the backup address, which would keep the logo out and
    // make the next check fail.
    v = annLee(1);
    // With no folder the picture's source is the bare file name.
    v.serviceFolder.clear();
    EXPECT_NE(tracking::formPage(v).find(" src=\"scorenetlogo.png\""), std::string::npos);
}

// Inserted values are escaped and the hidden values quoted: markup never breaks the page, and a
// value with blanks posts whole.
TEST(SubmissionForm, InsertedValuesStayText) {
    // Markup characters are spread over both names and the title, while the ID and section hold
    // blanks, which would cut an unquoted attribute value short.
    SubmissionValues v =
        tracking::submissionValuesOf("|Ann <b>|O\"Neil & Co|S 12|Lab A1|T<1>|d|t|1|1|1|");
    // The quote after "org" would end the value attribute and turn the rest into an attribute of
    // its own if it were not written as &quot;.
    v.instructorID = "a&b@x.org\" onclick=\"x";
    v.submitAddress = "http://r.example.org/s.asp?a=1&b=\"2\"";
    v.trackingFilePath = "/home/ann/<b>.tk3";
    // Type 1 puts the tracking text itself into the text area, so the escaping is checked there as
    // well.
    v.dataType = 1;
    const std::string page = tracking::formPage(v);
    // Each part includes some of the markup next to the value, which ties the escaped text to its
    // place in the page. The last one runs from the text area's opening tag to the start of its
    // closing tag, so it covers the data whole.
    for (const char* part :
         {"<P>Ann &lt;b&gt; O&quot;Neil &amp; Co</TD>", "/home/ann/&lt;b&gt;.tk3</TD>",
          "action=\"http://r.example.org/s.asp?a=1&amp;b=&quot;2&quot;\">",
          "name=\"Instructor_Email\" size=\"20\" value=\"a&amp;b@x.org&quot; onclick=&quot;x\">",
          "name=\"Section_Number\" size=\"20\" value=\"Lab A1\">",
          "name=\"Student_ID\" size=\"20\" value=\"S 12\">",
          "cols=\"62\">|Ann &lt;b&gt;|O&quot;Neil &amp; Co|S 12|Lab A1|T&lt;1&gt;|d|t|1|1|1|</"})
        EXPECT_NE(page.find(part), std::string::npos) << part;
    // The page's own markup has no such tag, and "<body>" does not match because of its next
    // letter, so a hit could only come from an inserted value.
    EXPECT_EQ(page.find("<b>"), std::string::npos);
}

// ---- The tracking data of data type 0 -----------------------------------------------------------

struct CsvCase {
    const char* name;
    const char* tracking; // the deciphered file
    // Becomes the first column of each result row.
    const char* instructor;
    const char* csv;
};

class SubmissionCsv : public ::testing::TestWithParam<CsvCase> {};

// Only the instructor ID is added to the parsed values, as the CSV takes its other columns from
// the tracking text.
TEST_P(SubmissionCsv, RowsOfTheResults) {
    const CsvCase& c = GetParam();
    SubmissionValues v = tracking::submissionValuesOf(c.tracking);
    v.instructorID = c.instructor;
    EXPECT_EQ(tracking::submissionCsv(v), c.csv);
}

// A macro rather than a constant, so that the compiler joins it to the literal after it and the
// result still fits the const char* field. Rows bring their own leading bar, so the heading alone
// ends without one.
#define HEADING                                                                                    \
    "InstructorID,Section,StudentID,FirstName,LastName,Title,Date,Time,Correct,Possible,Score"

// Groups are counted in sixes, so the empty fields of the survey record keep the next title in
// place. "Tissue" is dropped for the "issue" inside it, as "WXC101Issue" is. In the cut-off case
// "Q2|d|t" has three of six fields and gives no row, whereas "Q2|d|t|1|2||" is complete with an
// empty score, and its row ends at "1,2".
INSTANTIATE_TEST_SUITE_P(
    Cases, SubmissionCsv,
    ::testing::Values(
        CsvCase{"HeaderOnly", "|Ann|Lee|S1|A1|", "t@x.org", HEADING},
        CsvCase{"SurveyRecordsAndIssueInsideAWordAreLeftOut",
                "|Ann|Lee|S1|A1|WXC101Issue: Page 4|d|t|||1|WXC101 Tissue Lab|d|t|5|5|100%|Quiz|d|"
                "t|8|10|80%|",
                "t@x.org", HEADING "|t@x.org,A1,S1,Ann,Lee,Quiz,d,t,8,10,80%"},
        CsvCase{"AFieldWithACommaIsQuotedAndAQuoteIsNot",
                "|Ann|Lee|S1|A1|Clouds, Fog|3/9/26|8:45 AM|3|3|\"best\"|", "t@x.org",
                HEADING "|t@x.org,A1,S1,Ann,Lee,\"Clouds, Fog\",3/9/26,8:45 AM,3,3,\"best\""},
        CsvCase{"AHeaderFieldWithACommaSpreadsOverTwoColumns", "|Ann|Lee, Jr|S1|A1|Q|d|t|1|1|1|",
                "t@x.org", HEADING "|t@x.org,A1,S1,Ann,Lee, Jr,Q,d,t,1,1,1"},
        CsvCase{"ACutOffLastGroupIsNotRead", "|Ann|Lee|S1|A1|Q1|d|t|1|2|50%|Q2|d|t|", "t@x.org",
                HEADING "|t@x.org,A1,S1,Ann,Lee,Q1,d,t,1,2,50%"},
        CsvCase{"AnEmptyLastScoreLosesItsBarAndComma", "|Ann|Lee|S1|A1|Q1|d|t|1|2|50%|Q2|d|t|1|2||",
                "t@x.org",
                HEADING "|t@x.org,A1,S1,Ann,Lee,Q1,d,t,1,2,50%|t@x.org,A1,S1,Ann,Lee,Q2,d,t,1,2"},
        CsvCase{"WithoutItsOuterBars", "Ann|Lee|S1|A1|Q|d|t|1|1|1", "t@x.org",
                HEADING "|t@x.org,A1,S1,Ann,Lee,Q,d,t,1,1,1"}),
    [](const auto& info) { return std::string(info.param.name); });

#undef HEADING

// ---- Digests and the shift
// -----------------------------------------------------------------------

TEST(SubmissionData, TheDigestCoversTheStudentIDAndTheTextInWindows1252) {
    // With an empty text the ID alone is hashed.
    EXPECT_EQ(tracking::submissionDigest("S123", ""), "F4942A86C3DF719CCBB4FB91627B2F43");
    // "ö" is one byte (0xF6), not its two UTF-8 bytes.
    EXPECT_EQ(tracking::submissionDigest("J\xc3\xb6rg", "InstructorID,Section,StudentID,"
                                                        "FirstName,LastName,Title,Date,Time,"
                                                        "Correct,Possible,Score"),
              "6C85FC85D1F4BF9099CA79ACBBE4B666");
}

struct ShiftCase {
    const char* name;
    const char* submitAddress;
    // Empty means that the submission goes to the primary server.
    const char* backup;
    bool shifted;
};

class SubmissionShift : public ::testing::TestWithParam<ShiftCase> {};

TEST_P(SubmissionShift, OnlyAnXAspScriptOfThePrimaryServerTakesIt) {
    const ShiftCase& c = GetParam();
    SubmissionValues v = annLee(1);
    v.submitAddress = c.submitAddress;
    v.backupSubmitAddress = c.backup;
    const auto data = tracking::submittedData(v);
    // Stops the test here if there is no data, since the lines below dereference it.
    ASSERT_TRUE(data);
    // The digest is the unshifted text's, whatever is sent.
    EXPECT_EQ(data->digest, "D74539710685EED89BF3C4111DF79803");
    // The text without its outer bars, which is also what the digest covers, after the student ID.
    // In the shifted literal below, the break after the first \x1f is needed: a hex escape takes
    // in all hex digits that follow, and a 0 comes next.
    const std::string text = "Ann|Lee|S123|A1|Quiz 1|3/4/26|10:15 AM|8|10|80.00%";
    // Each byte one lower: "A" is "@", "|" is "{", a blank is the control 0x1F.
    const std::string moved = "@mm{Kdd{R012{@0{Pthy\x1f"
                              "0{2.3.15{0/904\x1f"
                              "@L{7{0/{7/-//$";
    // The outer bars are added after the shift. They stay "|" while the inner ones become "{", so
    // a receiver must take off the first and last byte before moving the rest back.
    EXPECT_EQ(data->trackingData, "|" + std::string(c.shifted ? moved : text) + "|");
}

// The match is on an "x" just before ".asp" and ignores case: "Addressx.asp" and "ADDRESSX.ASP"
// qualify, "receive.asp" does not. A backup address turns the shift off even when the primary
// script qualifies.
INSTANTIATE_TEST_SUITE_P(
    Addresses, SubmissionShift,
    ::testing::Values(ShiftCase{"CheckScript", "http://r.example.org/scorenet_Check_Addressx.asp",
                                "", true},
                      ShiftCase{"InCapitals", "http://R.EXAMPLE.ORG/CHECK_ADDRESSX.ASP", "", true},
                      ShiftCase{"ThroughTheBackup", "http://r.example.org/Check_Addressx.asp",
                                "http://b.example.org/aspfiles/scorenet_DropBox.asp", false},
                      ShiftCase{"AnotherScript", "http://r.example.org/receive.asp", "", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SubmissionData, AShiftedControlCharacterReachesThePageAsAReference) {
    SubmissionValues v = annLee(1);
    // A script named just "x.asp" is enough to bring on the shift.
    v.submitAddress = "http://r.example.org/x.asp";
    // The blank in "Quiz 1" becomes 0x1F, written as a character reference.
    EXPECT_NE(tracking::formPage(v).find("Pthy&#31;0"), std::string::npos);
    // Bytes past 0x7F move too, and read back as Windows-1252: "é" (0xE9) becomes "è" (0xE8).
    EXPECT_EQ(tracking::shiftedText("\xc3\xa9", -1), "\xc3\xa8");
    // Down and up again gives back the same text. The euro sign is the telling case: it is 0x80 in
    // Windows-1252, so it passes through the control 0x7F on the way and must survive that.
    EXPECT_EQ(tracking::shiftedText(tracking::shiftedText("A|\xc3\xa9\xe2\x82\xac", -1), 1),
              "A|\xc3\xa9\xe2\x82\xac");
}

// What a form can carry whole, in Windows-1252.
TEST(SubmissionData, SubmittableText) {
    const std::pair<const char*, const char*> cases[] = {
        {"Ann Lee", "Ann Lee"},
        {"J\xc3\xb6rg \xe2\x82\xac", "J\xc3\xb6rg \xe2\x82\xac"}, // in Windows-1252
        {"\xe5\xbc\xa0\xe4\xbc\x9f", "??"},                       // not in it
        {"a\tb", "a\tb"},                                         // tab passes
        {"a\r\nb\x01\x7f", "a??b??"},                             // line breaks and controls
    };
    for (const auto& [text, carried] : cases)
        EXPECT_EQ(tracking::submittableText(text), carried) << text;
    // Parsing already applies the replacement, so the header fields and the tracking text agree
    // with each other. The tracking text is also kept without its outer bars.
    const SubmissionValues v = tracking::submissionValuesOf("|Ann\n|Lee|S1|A\xe5\xbc\xa0|");
    EXPECT_EQ(v.header.firstName, "Ann?");
    EXPECT_EQ(v.header.classSection, "A?");
    EXPECT_EQ(v.trackingText, "Ann?|Lee|S1|A?");
}

} // namespace
