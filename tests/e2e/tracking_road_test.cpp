// The tracking road through the real program on a copy of the sample book, as a student walks
// it: a tracking file created in the dialogs at start-up (the book asking for one), then in a
// normal run the sample tracking file chosen from the File menu, its report, its CSV export, a
// back-up cancelled and one made, and a move; and a CSV export that cannot be written. The files
// on disk and the program's dumps show each step.
#include "SampleBookRun.h"

#include "app/ModGlobal.h"
#include "framework/plugins/Base64.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;

class TrackingRoad : public SampleBookRun {
protected:
    void SetUp() override {
        SampleBookRun::SetUp();
        for (const char* folder : {"files", "backup", "moved"})
            fs::create_directories(root / folder);
    }
    std::string path(const std::string& relative) const { return (root / relative).string(); }
    static std::optional<std::string> plainOf(const fs::path& file) {
        return ModGlobal::unscrambleText(readFileBytes(file));
    }
    static bool has(const std::string& text, const std::string& part) {
        return text.find(part) != std::string::npos;
    }
    // A back-up or move from File menu item `item` to `place`, confirmed, and once the message
    // box `title` says it is done, a dump.
    std::string copyStep(int item, const std::string& place, const std::string& title,
                         const std::string& dumpName) const {
        return "dialog \"" + place + "\"\nmenu mnuFile(" + std::to_string(item) +
               ")\nwaitfor Backup.pbContinue\nclick Backup.pbContinue\nwaitbox \"" + title +
               "\"\n" + dumpStep(dumpName);
    }
};

} // namespace

TEST_F(TrackingRoad, AStartUpThatAsksForATrackingFileCreatesOne) {
    // The book asks for a tracking file at start-up.
    const fs::path description = root / "book" / "Weather.dat";
    std::string dat = readFileBytes(description);
    const std::string off = "SHOWTRACKINGDIALOG|FALSE";
    ASSERT_NE(dat.find(off), std::string::npos);
    dat.replace(dat.find(off), off.size(), "SHOWTRACKINGDIALOG|TRUE");
    ASSERT_TRUE(fw::writeTextFile(description.string(), dat, fw::Encoding::None));

    const std::string made = path("files/tracking-S42.tk3");
    const std::string script = "waitfor SelectTrackingFile.pbCreate 30000\n" + dumpStep("1-asked") +
                               createTrackingFileSteps(made) + dumpStep("2-created") +
                               "waitenabled SelectTrackingFile.pbContinue\n"
                               "click SelectTrackingFile.pbContinue\n"
                               "waitgone SelectTrackingFile\n"
                               "waitstate ModGlobal.ExitNowFlag false\n" +
                               dumpStep("3-open") +
                               "menu mnuFile(1)\n"
                               "waiturl \"/study.htm\"\n" +
                               dumpStep("4-report") + "quit\n";
    const ProgramOutcome outcome = run("startup.script", script);
    ASSERT_FALSE(outcome.timedOut) << outcome.errors;
    EXPECT_EQ(outcome.exitCode, 0) << outcome.errors;

    EXPECT_TRUE(has(dump("1-asked"), "\"class\": \"SelectTrackingFile\""));
    EXPECT_TRUE(has(dump("1-asked"), "No Tracking file selected. Results will not be saved."));
    EXPECT_EQ(plainOf(made), "|Ann|Lee|S42|B2|");
    EXPECT_TRUE(has(dump("2-created"), "Use Tracking file for: Ann Lee"));
    const std::string opened = dump("3-open");
    EXPECT_TRUE(has(opened, "\"ModGlobal.TrackFile\": \"" + made + "\""));
    EXPECT_TRUE(has(opened, "\"ModGlobal.ExitNowFlag\": false"));
    EXPECT_FALSE(has(opened, "\"class\": \"SelectTrackingFile\""));

    const std::string report = dump("4-report");
    const auto page = findBelow("cache", "study.htm");
    ASSERT_TRUE(page) << "no report page in the private Temporary folder";
    EXPECT_TRUE(has(report, "\"file://" + page->string() + "\"")) << report;
    EXPECT_TRUE(has(readFileBytes(*page), "<P>Ann Lee</TD>"));
    EXPECT_TRUE(has(report, "\"messages\": [\n    ]")) << "a message box was shown";
}

TEST_F(TrackingRoad, TheFileMenuReportsExportsBacksUpAndMovesTheTrackingFile) {
    const std::string sample = path("book/tracking-sample.tk3");
    const std::string original = readFileBytes(sample);
    const std::string csv = path("files/results.csv");
    const std::string backup = path("backup/tracking-backup.tk3");
    const std::string moved = path("moved/tracking-S1001.tk3");
    const std::string script =
        bookOpenSteps() + chooseTrackingFileSteps(sample) + dumpStep("1-chosen") +
        "menu mnuFile(1)\n"
        "waiturl \"/study.htm\"\n" +
        dumpStep("2-report") + "dialog \"" + csv +
        "\"\n"
        "answer 7\n"
        "menu mnuFile(6)\n"
        "waitmessage \"Current data view exported to: \"\n" +
        dumpStep("3-csv") +
        "menu mnuFile(4)\n"
        "waitfor Backup.pbCancel\n" +
        dumpStep("4-asked") +
        "click Backup.pbCancel\n"
        "waitgone Backup\n" +
        dumpStep("4-cancelled") + copyStep(4, backup, "Backup Complete", "4-backup") +
        copyStep(5, moved, "Move Complete", "5-move") + "quit\n";
    const ProgramOutcome outcome = run("file-menu.script", script);
    ASSERT_FALSE(outcome.timedOut) << outcome.errors;
    EXPECT_EQ(outcome.exitCode, 0) << outcome.errors;

    EXPECT_TRUE(has(dump("1-chosen"), "\"ModGlobal.TrackFile\": \"" + sample + "\""));

    // The report lists the four results (the survey and the "Tissue" lab are left out).
    const auto page = findBelow("cache", "study.htm");
    ASSERT_TRUE(page);
    const std::string html = readFileBytes(*page);
    EXPECT_TRUE(has(html, "<P>Ada Lovelace</TD>"));
    EXPECT_TRUE(has(html, ">4</TD><TD  WIDTH = 300 HEIGHT = 15>WXC101 Check 2.3 Clouds, Fog<"));
    EXPECT_FALSE(has(html, "Tissue"));
    EXPECT_TRUE(has(dump("2-report"), "\"file://" + page->string() + "\""));

    // The CSV: the heading line with its digest and four rows; the offer to open it declined.
    const std::string exported = readFileBytes(csv);
    EXPECT_EQ(exported.rfind("Section,Student ID,Lastname,Firstname,Title,Date,Time,Possible,"
                             "Correct,Score,MD5:",
                             0),
              0u);
    EXPECT_TRUE(has(exported, "\r\nMET-101,S1001,Lovelace,Ada,\"WXC101 Check 2.3 Clouds, "
                              "Fog\",3/9/26,8:45 AM,3,3,100.00%\r\n"));
    EXPECT_TRUE(has(dump("3-csv"), "Current data view exported to: " + csv));

    // The back-up asks first; cancelled, it copies nothing and says nothing.
    const std::string asked = dump("4-asked");
    EXPECT_TRUE(has(asked, "\"title\": \"Back Up Tracking File\""));
    EXPECT_TRUE(has(asked, "The backup process leaves your original file in its current location"));
    const std::string cancelled = dump("4-cancelled");
    EXPECT_FALSE(has(cancelled, "\"class\": \"Backup\""));
    EXPECT_TRUE(has(cancelled, "\"ModGlobal.CancelBackup\": true"));
    EXPECT_TRUE(has(cancelled, "Current data view exported to: ")) << "the CSV's box is the last";
    EXPECT_FALSE(has(cancelled, "Backup Cancelled"));

    // The back-up: a copy, the sample still current.
    EXPECT_EQ(readFileBytes(backup), original);
    EXPECT_TRUE(has(dump("4-backup"), "\"title\": \"Backup Complete\""));
    EXPECT_TRUE(has(dump("4-backup"), "\"ModGlobal.TrackFile\": \"" + sample + "\""));

    // The move: the file at its new place only, the pointer and the switch following it.
    EXPECT_FALSE(fs::exists(sample));
    EXPECT_EQ(readFileBytes(moved), original);
    const std::string after = dump("5-move");
    EXPECT_TRUE(has(after, "\"title\": \"Move Complete\""));
    EXPECT_TRUE(has(after, "\"ModGlobal.TrackFile\": \"" + moved + "\""));
    const auto pointer = findBelow("config", "QVR-savedfolder.dat");
    ASSERT_TRUE(pointer);
    EXPECT_EQ(fw::DecodeBase64(readFileBytes(*pointer)), moved);
}

// A CSV export that cannot be written says why, after the file and before the tracking file is
// said to be unchanged: a named pipe chosen as the file, and a file-size limit smaller than the
// CSV (as `ulimit -f` sets it). The pipe stays a pipe, and nothing is left beside it.
TEST_F(TrackingRoad, ACsvExportThatCannotBeWrittenSaysWhy) {
    const std::string sample = path("book/tracking-sample.tk3");
    const std::string pipe = path("files/results-pipe.csv");
    const std::string limited = path("files/results.csv");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const struct {
        const char* name;
        std::string target;
        std::string why;
        std::optional<std::uint64_t> fileSizeLimit;
    } cases[] = {
        {"pipe", pipe, " is a named pipe, not a regular file: it was not written.", {}},
        {"limit", limited, " could not be written: File too large.", 256},
    };
    for (const auto& c : cases) {
        // The whole message, waited for (under the limit no dump could be written).
        const std::string message = "The CSV file could not be written to:\\n" + c.target +
                                    "\\n\\n" + c.target + c.why +
                                    "\\nYour tracking file is unchanged.";
        const std::string script = bookOpenSteps() + chooseTrackingFileSteps(sample) + "dialog \"" +
                                   c.target + "\"\nmenu mnuFile(6)\nwaitmessage \"" + message +
                                   "\" 20000\nquit\n";
        const ProgramOutcome outcome = runProgramProcess(
            command(std::string(c.name) + ".script", script), {.environment = environment(),
                                                               .limit = std::chrono::seconds(90),
                                                               .fileSizeLimit = c.fileSizeLimit});
        ASSERT_FALSE(outcome.timedOut) << c.name << ": " << outcome.errors;
        EXPECT_EQ(outcome.signal, 0) << c.name;
        EXPECT_EQ(outcome.exitCode, 0) << c.name << ": " << outcome.errors;
    }
    EXPECT_EQ(fs::symlink_status(pipe).type(), fs::file_type::fifo);
    EXPECT_TRUE(filesBelow(root / "files").empty()) << "a file was left beside the pipe";
}
