// The tracking report page: its exact lines, and the report command on real files.
#include "TrackingTest.h"

#include "tracking/TrackingReport.h"

#include "framework/plugins/Base64.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Builds report pages from tracking texts whose fields are parted by bars, compares their HTML
// with exact lines, then runs the report command on files in the fixture's folders. The page tests
// hand title, path, date, time and labels in through pageFor, so their result depends on neither
// the clock nor the globals. The command tests go the whole way: a pointer file leads to the
// tracking file, the page is written as study.htm and its address goes to the URL opener. Those
// runs read and change ModGlobal, so each test sets the values it relies on first.
tracking::ReportLabels defaultLabels() {
    return {"Name:", "Student ID:", "Section:", "Tracking file:",   "Activity",
            "Date",  "Time",        "Correct:", "Points Possible:", "Score:"};
}

// Adjacent literals without a comma between them join into one entry, so count entries by commas.
// There are 21, the empty strings included. The column headings are entry 17 counted from 0, so
// result rows start at index 18, where this page already has its closing body tag.
const std::vector<std::string> kHeaderOnlyPage = {
    "<html>",
    "<head>",
    "<title>Tracking Data</title><meta http-equiv=\"Content-Type\" content=\"text/html; "
    "charset=UTF-8\"/>",
    "</head>",
    "<body>",
    "<TABLE><TR><TH><TD align=left width=500><SMALL>Wednesday, March 4, 2026</SMALL></TD><TD "
    "align=right><SMALL>10:15:30 AM UTC</SMALL></TD></TR></TABLE>",
    "<TABLE BORDER=0><TR ALIGN=LEFT VALIGN=BOTTOM><TH WIDTH = 625 HEIGHT = 20></TH></TR>",
    "",
    "<TR><TD align=center><font size=\"6\">Rain &amp; &lt;Snow&gt;</TD></TR></TABLE><br>",
    "<TABLE CELLSPACING=0 BORDER=0 CELLPADDING=1 WIDTH=397><TR><TD WIDTH=\"44%\"VALIGN=TOP>",
    "<P>Name:</TD><TD WIDTH=\"56%\"VALIGN=TOP><P>Ann Lee</TD></TR><TR><TD "
    "WIDTH=\"44%\"VALIGN=TOP>",
    "<P>Student ID:</TD><TD WIDTH=\"56%\"VALIGN=TOP><P>S123</TD></TR><TR><TD "
    "WIDTH=\"44%\"VALIGN=TOP>",
    "<P>Section:</TD><TD WIDTH=\"56%\"VALIGN=TOP><P>B2</TD></TR><TR><TD WIDTH=\"44%\"VALIGN=TOP>",
    "<P>Tracking file:</TD><TD WIDTH=\"56%\"VALIGN=TOP><P>/home/ann/tracking-S123.tk3</TD></"
    "TR><TR><TD WIDTH=\"44%\"VALIGN=TOP></TD>",
    "",
    "",
    "",
    "<TABLE BORDER=1><TR ALIGN=LEFT VALIGN=BOTTOM><TH WIDTH = 25 HEIGHT = 15>#</TH><TH  WIDTH = "
    "300 HEIGHT = 15>Activity</TH><TH WIDTH = 75 HEIGHT = 15>Date</TH><TH WIDTH = 35 HEIGHT = "
    "15>Time</TH><TH WIDTH = 75 HEIGHT = 15>Correct:</TH><TH WIDTH = 75 HEIGHT = 15>Points "
    "Possible:</TH><TH WIDTH = 75 HEIGHT = 15>Score:</TH></TR>",
    "</body>",
    "</html>",
    ""};

// The fixed title holds an ampersand and angle brackets, so each page made here also shows that
// the title is escaped.
tracking::ReportPage pageFor(const std::string& text) {
    const tracking::TrackingStream stream = tracking::readTrackingStream(text);
    return {stream.header,
            tracking::reportResults(stream),
            "Rain & <Snow>",
            "/home/ann/tracking-S123.tk3",
            "Wednesday, March 4, 2026",
            "10:15:30 AM UTC",
            defaultLabels()};
}

TEST(ReportPage, HeaderOnlyPageIsTwentyOneExactLines) {
    const auto lines = tracking::reportPageLines(pageFor("|Ann|Lee|S123|B2|"));
    ASSERT_EQ(lines.size(), 21u);
    EXPECT_EQ(lines, kHeaderOnlyPage);
}

TEST(ReportPage, ResultRowsKeepTheirNumbersAndEscapeWhatTheyShow) {
    // After the four header fields, a result takes six: title, date, time, correct, possible and
    // score. The survey is the group that starts with WXC101Issue, and the untitled group starts
    // at the empty field before 3/5/26.
    const auto lines = tracking::reportPageLines(
        pageFor("|Ann|Lee|S123|B2|Quiz <1>|3/4/26|9:00 AM|8|10|80.00%|WXC101Issue: Page 4|d|t|||"
                "12||3/5/26|t|1|1|1|Lab \"A\" & B|3/6/26|1:00 PM|7|10|70%|"));
    // Quiz, the untitled group (no row, number 2 kept), the lab; the survey is left out.
    ASSERT_EQ(lines.size(), 23u);
    // The first row follows the headings at index 17. Only the markup characters of the title
    // change: Quiz <1> becomes Quiz &lt;1&gt;.
    EXPECT_EQ(lines[18], "<TR ALIGN=LEFT VALIGN=BOTTOM><TD WIDTH = 25 HEIGHT = 15>1</TD><TD  WIDTH "
                         "= 300 HEIGHT = 15>Quiz &lt;1&gt;</TD><TD WIDTH = 75 HEIGHT = "
                         "15>3/4/26</TD><TD WIDTH = 75 HEIGHT = 15>9:00 AM</TD><TD WIDTH = 75 "
                         "HEIGHT = 15>8</TD><TD WIDTH = 75 HEIGHT = 15>10</TD><TD WIDTH = 75 "
                         "HEIGHT = 15>80.00%</TD></TR>");
    // The lab is number 3: the untitled group uses up 2 although it has no row, while the survey
    // uses no number, or the lab would be 4.
    EXPECT_NE(lines[19].find(">3</TD><TD  WIDTH = 300 HEIGHT = 15>Lab &quot;A&quot; &amp; B<"),
              std::string::npos)
        << lines[19];
    // Two rows fill indexes 18 and 19, so the closing tag moves from 18 to 20.
    EXPECT_EQ(lines[20], "</body>");
}

class ReportCommand : public TrackingTest {
protected:
    void SetUp() override {
        // Runs first, so that nothing it sets can replace the two values below.
        TrackingTest::SetUp();
        ModGlobal::BookTitle = "Weather";
        // Differs from the file the pointer names, so a test can tell which of the two paths the
        // command read or showed.
        ModGlobal::TrackFile = "/somewhere/else.tk3";
    }
    std::string studyPage(const fs::path& folder) { return readFileBytes(folder / "study.htm"); }
};

TEST_F(ReportCommand, WritesThePageToTheTemporaryFolderAndOpensIt) {
    const std::string file =
        trackingFile("t.tk3", "|Ann|Lee|S123|B2|Quiz 1|3/4/26|9:00 AM|8|10|80.00%|");
    pointAt(file);
    // One label is set beforehand, with a letter outside ASCII, to show both that a set label is
    // kept and that it reaches the page as UTF-8.
    ModGlobal::msg_QuizGuide_Activity = "Aktivität";
    // A stale ID, which the report must replace with the one from the file's header.
    ModGlobal::curID = "earlier";

    tracking::displayTrackingData();

    EXPECT_TRUE(boxes().empty());
    const std::string page = studyPage(temporary());
    EXPECT_NE(page.find("<P>" + file + "</TD>"), std::string::npos);
    EXPECT_NE(page.find(">Aktivität</TH>"), std::string::npos);
    EXPECT_NE(page.find(">Quiz 1</TD>"), std::string::npos);
    // The tail is 7 + 1 + 7 + 1 + 1 = 17 characters. Each page line ends in a line feed, and the
    // page's last line is empty, hence the two at the end.
    EXPECT_EQ(page.substr(page.size() - 17), "</body>\n</html>\n\n");
    ASSERT_EQ(fakes->urlOpener->shown.size(), 1u);
    EXPECT_EQ(fakes->urlOpener->shown[0],
              fw::FolderItem::fromAbsolutePath((temporary() / "study.htm").string())->urlPath());
    EXPECT_EQ(ModGlobal::curID, "S123");
    EXPECT_EQ(ModGlobal::curSection, "B2");
    // Labels that were empty now hold their defaults; the one set keeps its text.
    EXPECT_EQ(ModGlobal::msg_QuizGuide_Name, "Name:");
    // This heading has no place on the page, yet it is filled too: the command sets defaults for
    // more labels than it shows.
    EXPECT_EQ(ModGlobal::msg_QuizGuide_HeadingReviewPage, "Review Page");
    EXPECT_EQ(ModGlobal::msg_QuizGuide_Activity, "Aktivität");
}

TEST_F(ReportCommand, TheNextWriteableFolderTakesThePage) {
    pointAt(trackingFile("t.tk3", "|Ann|Lee|S123|B2|"));
    fs::remove(temporary() / "study.htm");
    // With the temporary folder barred, the preferences folder is the next one tried.
    ModGlobal::WriteOKTemporary = false;
    tracking::displayTrackingData();
    EXPECT_FALSE(fs::exists(temporary() / "study.htm"));
    EXPECT_NE(studyPage(preferences()).find("Ann Lee"), std::string::npos);
    ASSERT_EQ(fakes->urlOpener->shown.size(), 1u);
    EXPECT_NE(fakes->urlOpener->shown[0].find("study.htm"), std::string::npos);
}

TEST_F(ReportCommand, AnExistingPageIsReplaced) {
    // The old content is a different text, so any trace of it would show that the page was
    // appended to or left alone.
    ASSERT_TRUE(fw::writeTextFile((temporary() / "study.htm").string(), "<html>study guide",
                                  fw::Encoding::UTF8));
    pointAt(trackingFile("t.tk3", "|Ann|Lee|S123|B2|"));
    tracking::displayTrackingData();
    EXPECT_EQ(studyPage(temporary()).find("study guide"), std::string::npos);
}

TEST_F(ReportCommand, WithoutATrackingTextItSaysSoAndWritesNothing) {
    // The longer text is expected when the pointer says None or names a volume that is not there.
    // Both texts name ModGlobal::TrackFile, not the path in the pointer file.
    const std::string unreachable = "Cannot read Tracking data from: /somewhere/else.tk3\n"
                                    "Check that the media is correctly inserted into the drive "
                                    "and try again.";
    const std::string noText = "Cannot read Tracking data from: /somewhere/else.tk3";
    const std::string empty = trackingFile("empty.tk3", "");
    const std::string blank = trackingFile("blank.tk3", "  ");
    const std::string damaged = scratch.put("damaged.tk3", "not scrambled at all");
    struct Case {
        const char* name;
        std::optional<std::string> pointer; // nothing: no pointer file
        std::string message;
    } cases[] = {
        {"no pointer (the application folder)", std::nullopt, noText},
        {"None", "None", unreachable},
        {"a removed medium", "/no/such/volume/t.tk3", unreachable},
        {"a deleted file", scratch.file("gone.tk3"), noText},
        {"a folder", scratch.path(), noText},
        {"an empty file", empty, noText},
        {"white space only", blank, noText},
        {"a damaged file", damaged, noText},
    };
    for (const Case& c : cases) {
        // Each case starts without a pointer file and without boxes. The first case depends on
        // this, since it writes no pointer of its own.
        fs::remove(pointerFile());
        if (c.pointer)
            pointAt(*c.pointer);
        boxes().clear();
        tracking::displayTrackingData();
        // An ASSERT, because the next line reads the first box, which would not exist if the
        // command had said nothing.
        ASSERT_EQ(boxes().size(), 1u) << c.name;
        EXPECT_EQ(boxes()[0].text, c.message) << c.name;
        EXPECT_FALSE(fs::exists(temporary() / "study.htm")) << c.name;
    }
    // Checked once after the loop: the opener's list is not cleared between cases, so it covers
    // all eight.
    EXPECT_TRUE(fakes->urlOpener->shown.empty());
}

TEST(ReportLabels, EmptyLabelsTakeTheirDefaults) {
    // This test uses no fixture, so it resets the globals itself, before and after. The checks
    // between are EXPECTs, which do not leave the test, so the last reset still runs when one
    // fails.
    ModGlobal::resetToDefaults();
    ModGlobal::msg_QuizGuide_Time = "Uhrzeit";
    const tracking::ReportLabels labels = tracking::reportLabels();
    EXPECT_EQ(labels.time, "Uhrzeit");
    EXPECT_EQ(labels.pointsPossible, "Points Possible:");
    EXPECT_EQ(ModGlobal::msg_QuizGuide_ResultsScore, "Score:");
    EXPECT_EQ(ModGlobal::msg_QuizGuide_HeadingYourAnswer, "Your Answer");
    ModGlobal::resetToDefaults();
}

} // namespace
