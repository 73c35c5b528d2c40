// The tracking CSV file, byte for byte, and the export command on real files.
#include "TrackingTest.h"

#include "tracking/TrackingCsv.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <string>

namespace {

namespace fs = std::filesystem;

const std::string kFirstLine =
    "Section,Student ID,Lastname,Firstname,Title,Date,Time,Possible,Correct,Score,MD5:";
const std::string kR1 = "B2,S123,Lee,Ann,Quiz 1,3/4/26,9:00 AM,10,8,80.00%\r\n";
const std::string kR2 = "B2,S123,Lee,Ann,\"Lab, round 2\",3/5/26,1:00 PM,10,7,70%\r\n";
// MD5 of kR1 + kR2 and of kR1 alone (computed apart from the program).
const std::string kDigestR1R2 = "173437D808F9567C6B45687DA710D47C";
const std::string kDigestR1 = "D930E7D6DCE48968E713DD8D70EC7144";

const std::string kTwoRecords = "|Ann|Lee|S123|B2|Quiz 1|3/4/26|9:00 AM|8|10|80.00%|Lab, round "
                                "2|3/5/26|1:00 PM|7|10|70%|";

std::string csvOf(const std::string& text) {
    const auto stream = tracking::readTrackingStream(text);
    return tracking::trackingCsvText(stream.header, tracking::exportRecords(stream));
}

TEST(TrackingCsv, GoldenBytesWithTheDigestOfTheRows) {
    EXPECT_EQ(csvOf(kTwoRecords), kFirstLine + kDigestR1R2 + "\r\n" + kR1 + kR2 + "\n");
    // Any change to a row changes the digest; the final line end is not part of it.
    EXPECT_EQ(csvOf("|Ann|Lee|S123|B2|Quiz 1|3/4/26|9:00 AM|8|10|80.00%|"),
              kFirstLine + kDigestR1 + "\r\n" + kR1 + "\n");
}

TEST(TrackingCsv, OnlyRecordValuesWithACommaAreQuoted) {
    const std::string csv = csvOf("|A,n|\"Lee\"|1|Sec, 2|Say \"hi\"|d,1|t|c|p|s,s|");
    EXPECT_NE(csv.find("\r\nSec, 2,1,\"Lee\",A,n,Say \"hi\",\"d,1\",t,p,c,\"s,s\"\r\n"),
              std::string::npos)
        << csv;
}

TEST(TrackingCsv, DefaultName) {
    EXPECT_EQ(tracking::trackingCsvName({"Ann", "Lee", "S123", "B2"}), "TK3-S123-Lee-Ann.csv");
}

class CsvExport : public TrackingTest {
protected:
    void SetUp() override {
        TrackingTest::SetUp();
        ModGlobal::TrackFile = "/t/tracking.tk3";
    }
    void withTrackingText(const std::string& plain) {
        pointAt(trackingFile("tracking-S123.tk3", plain));
    }
};

TEST_F(CsvExport, WritesTheChosenFileAndOffersToOpenIt) {
    withTrackingText(kTwoRecords);
    const std::string target = scratch.file("out/results.csv");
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

TEST_F(CsvExport, AFailedWriteIsReported) {
    withTrackingText(kTwoRecords);
    for (const std::string& target : {scratch.file("no/such/folder/results.csv"), scratch.path()}) {
        boxes().clear();
        fakes->fileDialogs->replies.push_back(target);
        tracking::saveTrackingDataAsText();
        ASSERT_EQ(boxes().size(), 1u) << target;
        EXPECT_EQ(boxes()[0].title, "CSV export failed") << target;
        EXPECT_EQ(boxes()[0].code, 16) << target;
    }
    EXPECT_FALSE(fs::exists(scratch.file("no")));
}

TEST_F(CsvExport, NoTrackingTextSaysSo) {
    pointAt(scratch.file("gone.tk3"));
    tracking::saveTrackingDataAsText();
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].text, "Cannot read Tracking data from: /t/tracking.tk3");
    EXPECT_TRUE(fakes->fileDialogs->asked.empty());
}

} // namespace
