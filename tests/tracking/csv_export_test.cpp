// The tracking CSV file, byte for byte, and the export command on real files.
#include "TrackingTest.h"

#include "tracking/TrackingCsv.h"

#include <gtest/gtest.h>

#include "framework/files/AtomicFile.h"

#include <cstdint>
#include <filesystem>
#include <iterator>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The digest follows "MD5:" with no comma between, so the first line has eleven columns while a
// data row has ten.
const std::string kFirstLine =
    "Section,Student ID,Lastname,Firstname,Title,Date,Time,Possible,Correct,Score,MD5:";
// Possible comes before Correct here, the reverse of the tracking stream: its 8|10 becomes 10,8 in
// the row.
const std::string kR1 = "B2,S123,Lee,Ann,Quiz 1,3/4/26,9:00 AM,10,8,80.00%\r\n";
const std::string kR2 = "B2,S123,Lee,Ann,\"Lab, round 2\",3/5/26,1:00 PM,10,7,70%\r\n";
// MD5 of kR1 + kR2 and of kR1 alone (computed apart from the program).
const std::string kDigestR1R2 = "173437D808F9567C6B45687DA710D47C";
const std::string kDigestR1 = "D930E7D6DCE48968E713DD8D70EC7144";

// Four header fields (first name, last name, ID, section) come once, then six fields per record:
// title, date, time, correct, possible, score. The export repeats the header values in each row,
// in a different order.
const std::string kTwoRecords = "|Ann|Lee|S123|B2|Quiz 1|3/4/26|9:00 AM|8|10|80.00%|Lab, round "
                                "2|3/5/26|1:00 PM|7|10|70%|";

// Takes the same steps from plain stream text to CSV text without files or dialogs, so a mismatch
// here lies in the parsing or formatting, not in the writing.
std::string csvOf(const std::string& text) {
    const auto stream = tracking::readTrackingStream(text);
    return tracking::trackingCsvText(stream.header, tracking::exportRecords(stream));
}

TEST(TrackingCsv, GoldenBytesWithTheDigestOfTheRows) {
    // The last row already ends in CRLF, and one bare line feed follows it. The digest covers the
    // rows with their CRLFs but neither the first line nor that line feed.
    EXPECT_EQ(csvOf(kTwoRecords), kFirstLine + kDigestR1R2 + "\r\n" + kR1 + kR2 + "\n");
    // Any change to a row changes the digest; the final line end is not part of it.
    EXPECT_EQ(csvOf("|Ann|Lee|S123|B2|Quiz 1|3/4/26|9:00 AM|8|10|80.00%|"),
              kFirstLine + kDigestR1 + "\r\n" + kR1 + "\n");
}

TEST(TrackingCsv, ValuesAreQuotedAndFormulaStartsShownAsText) {
    // Two rules combine here. A value that starts like a formula gets an apostrophe unless it is a
    // number: -5 stays, -1.2.3 does not. Quoting comes after that, so the apostrophe stands inside
    // the quotes, as =1,2 shows. A leading tab needs the apostrophe alone, a leading carriage
    // return needs both.
    const struct {
        std::string value, field;
    } cases[] = {
        {"Quiz 1", "Quiz 1"},
        {"", ""},
        {"a=b+c", "a=b+c"},
        {"Lab, round 2", "\"Lab, round 2\""},
        {"Say \"hi\"", "\"Say \"\"hi\"\"\""},
        {"two\r\nlines", "\"two\r\nlines\""},
        {"one\nline", "\"one\nline\""},
        {"=HYPERLINK(\"http://x\")", "\"'=HYPERLINK(\"\"http://x\"\")\""},
        {"+1+2", "'+1+2"},
        {"-2+3", "'-2+3"},
        {"@SUM(A1)", "'@SUM(A1)"},
        {"\tcmd", "'\tcmd"},
        {"\rcmd", "\"'\rcmd\""},
        {"-", "'-"},
        {"=1,2", "\"'=1,2\""},
        // Numbers stay numbers.
        {"-5", "-5"},
        {"+2.5", "+2.5"},
        {"-12.50%", "-12.50%"},
        {"80.00%", "80.00%"},
        {"-1.2.3", "'-1.2.3"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(tracking::csvField(c.value), c.field) << c.value;
}

// The columns of a CSV text as a spreadsheet reads them (RFC 4180: quoted fields may hold
// commas, doubled quotes and line breaks).
std::vector<std::vector<std::string>> csvRows(const std::string& text) {
    // Starts with one row holding one empty field, so that back().back() is valid from the first
    // character on.
    std::vector<std::vector<std::string>> rows(1, std::vector<std::string>(1));
    bool quoted = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // Fetched anew for each character, because adding a field or a row below can move the
        // strings and leave an older reference dangling.
        std::string& field = rows.back().back();
        if (quoted) {
            // A doubled quote stands for one quote character: the second is appended and skipped
            // by the increment. The test for a lone quote must come after this one, or the field
            // would close too early.
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"')
                field += text[++i];
            else if (c == '"')
                quoted = false;
            else
                field += c;
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            rows.back().emplace_back();
        } else if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            // Steps over the line feed of the pair. A lone line feed does not end a row but lands
            // in the field as text, so the export's final one becomes a last row of its own.
            ++i;
            rows.emplace_back(1);
        } else {
            field += c;
        }
    }
    return rows;
}

TEST(TrackingCsv, ASpreadsheetReadsEveryValueInItsOwnColumn) {
    // Header and records hold commas, quotes, a line break and formula starts, so a value that is
    // quoted wrongly would shift the columns after it.
    const tracking::TrackingHeader header{"Ann, Jr.", "O\"Lee", "=S1", "B,2"};
    const std::vector<tracking::TrackingRecord> records{
        {"Lab \"2\",\r\nround 2", "3/4/26", "9:00 AM", "8", "10", "80.00%"},
        {"@cmd", "3/5/26", "1:00 PM", "-1", "10", "-10.00%"},
    };
    const auto rows = csvRows(tracking::trackingCsvText(header, records));
    // The first line, two rows, and the platform's line end after the last row.
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].size(), 11u);
    using Row = std::vector<std::string>;
    // The apostrophe is part of the value as read back, while the quotes used for quoting are
    // gone. In the second record, -1 and -10.00% come back bare because they are numbers.
    EXPECT_EQ(rows[1], (Row{"B,2", "'=S1", "O\"Lee", "Ann, Jr.", "Lab \"2\",\r\nround 2", "3/4/26",
                            "9:00 AM", "10", "8", "80.00%"}));
    EXPECT_EQ(rows[2], (Row{"B,2", "'=S1", "O\"Lee", "Ann, Jr.", "'@cmd", "3/5/26", "1:00 PM", "10",
                            "-1", "-10.00%"}));
}

TEST(TrackingCsv, DefaultName) {
    // The name is built from ID, last name and first name; the section is left out.
    EXPECT_EQ(tracking::trackingCsvName({"Ann", "Lee", "S123", "B2"}), "TK3-S123-Lee-Ann.csv");
}

class CsvExport : public TrackingTest {
protected:
    void SetUp() override {
        TrackingTest::SetUp();
        // Differs on purpose from the file that pointAt names: the exports below succeed although
        // their data lies elsewhere, so this path matters just for the text of the read error.
        ModGlobal::TrackFile = "/t/tracking.tk3";
    }
    void withTrackingText(const std::string& plain) {
        pointAt(trackingFile("tracking-S123.tk3", plain));
    }
};

TEST_F(CsvExport, WritesTheChosenFileAndOffersToOpenIt) {
    withTrackingText(kTwoRecords);
    const std::string target = scratch.file("out/results.csv");
    // The export does not create missing folders, as the failed-write test shows, so the target's
    // folder has to exist beforehand.
    fs::create_directories(scratch.file("out"));
    fakes->fileDialogs->replies.push_back(target);
    fakes->messageBoxes->answers.push_back(fw::kAnswerYes);
    tracking::saveTrackingDataAsText();
    EXPECT_EQ(readFileBytes(target), kFirstLine + kDigestR1R2 + "\r\n" + kR1 + kR2 + "\n");
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].text, "Current data view exported to: " + target +
                                   "\nClick Yes to view the file in your default CSV viewer. "
                                   "Click No to continue.");
    EXPECT_EQ(boxes()[0].code, 36);
    EXPECT_EQ(boxes()[0].title, "CSV export complete");
    ASSERT_EQ(fakes->urlOpener->shown.size(), 1u);
    EXPECT_NE(fakes->urlOpener->shown[0].find("results.csv"), std::string::npos);
}

TEST_F(CsvExport, AChosenTrackingFileNameIsNeverWrittenOver) {
    withTrackingText(kTwoRecords);
    // The upper-case extension checks that the match ignores case. The export drops it and writes
    // to "backup" beside the chosen file.
    const std::string chosen = scratch.put("backup.TK3", "keep me");
    fakes->fileDialogs->replies.push_back(chosen);
    fakes->messageBoxes->answers.push_back(fw::kAnswerNo);
    tracking::saveTrackingDataAsText();
    EXPECT_EQ(readFileBytes(chosen), "keep me");
    EXPECT_EQ(readFileBytes(scratch.file("backup")).substr(0, kFirstLine.size()), kFirstLine);
    EXPECT_TRUE(fakes->urlOpener->shown.empty());
}

TEST_F(CsvExport, NothingToExportOrCancelledWritesNothing) {
    struct Case {
        const char* name;
        std::string plain;
        bool dialogShown;
        std::string message;
    } cases[] = {
        {"header only", "|Ann|Lee|S123|B2|", false, "No results to output."},
        {"survey records only", "|Ann|Lee|S123|B2|WXC101Issue: Page 4|d|t|||12|", false,
         "No results to output."},
        {"a record cut short", "|Ann|Lee|S123|B2|Quiz|3/4/26", false, "No results to output."},
        {"cancelled", kTwoRecords, true, ""},
    };
    for (const Case& c : cases) {
        // Reuses one file name, so the folder still holds a single entry when the count after the
        // loop is taken.
        withTrackingText(c.plain);
        boxes().clear();
        fakes->fileDialogs->asked.clear();
        tracking::saveTrackingDataAsText();
        EXPECT_EQ(fakes->fileDialogs->asked.size(), c.dialogShown ? 1u : 0u) << c.name;
        if (c.message.empty()) {
            EXPECT_TRUE(boxes().empty()) << c.name;
        } else {
            ASSERT_EQ(boxes().size(), 1u) << c.name;
            EXPECT_EQ(boxes()[0].text, c.message) << c.name;
        }
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(scratch.path()), fs::directory_iterator()), 1)
        << "only the tracking file may be there";
}

// A file that cannot be written is reported with why, as the writer told it, between the file
// and the sentence that the tracking file is unchanged; nothing is left behind.
TEST_F(CsvExport, AFailedWriteSaysWhy) {
    withTrackingText(kTwoRecords);
    const std::string pipe = scratch.file("results-pipe.csv");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const struct {
        std::string target;
        std::string why;
        std::uint64_t fileSizeLimit; // 0: none
    } cases[] = {
        {scratch.file("no/such/folder/results.csv"),
         " could not be written: No such file or directory.", 0},
        {scratch.path(), " is a folder, not a regular file: it was not written.", 0},
        {pipe, " is a named pipe, not a regular file: it was not written.", 0},
        {scratch.file("results.csv"), " could not be written: File too large.", 16},
    };
    // Growing a file past the limit raises a signal that ends the process by default. With it
    // ignored, the write fails with "File too large" instead, which the last case expects.
    fw::ignoreFileSizeSignal(); // as the program's start-up does
    for (const auto& c : cases) {
        boxes().clear();
        fakes->fileDialogs->replies.push_back(c.target);
        {
            // Lives just for the export call, so the limit is gone before the checks run. Its 16
            // bytes are fewer than the CSV's first line needs, so that write must fail.
            std::optional<FileSizeLimit> limit;
            if (c.fileSizeLimit)
                limit.emplace(c.fileSizeLimit);
            tracking::saveTrackingDataAsText();
        }
        ASSERT_EQ(boxes().size(), 1u) << c.target;
        // The path appears twice: once in the box's own sentence and again at the start of the
        // writer's reason.
        EXPECT_EQ(boxes()[0].text, "The CSV file could not be written to:\n" + c.target + "\n\n" +
                                       c.target + c.why + "\nYour tracking file is unchanged.");
        EXPECT_EQ(boxes()[0].title, "CSV export failed") << c.target;
        EXPECT_EQ(boxes()[0].code, 16) << c.target;
    }
    EXPECT_FALSE(fs::exists(scratch.file("no")));
    EXPECT_FALSE(fs::exists(scratch.file("results.csv")));
    // Looks at the entry itself without opening it: the pipe must still be there, not replaced by
    // a regular file.
    EXPECT_EQ(fs::symlink_status(pipe).type(), fs::file_type::fifo);
    for (const auto& entry : fs::directory_iterator(scratch.path()))
        EXPECT_EQ(entry.path().filename().string().find(".partial"), std::string::npos);
}

TEST_F(CsvExport, NoTrackingTextSaysSo) {
    // The pointer names a missing file, yet the message shows TrackFile. The read fails before a
    // target is asked for, so no dialog appears.
    pointAt(scratch.file("gone.tk3"));
    tracking::saveTrackingDataAsText();
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].text, "Cannot read Tracking data from: /t/tracking.tk3");
    EXPECT_TRUE(fakes->fileDialogs->asked.empty());
}

} // namespace
