#pragma once

// The road tests' fixture: the real program run on a copy of the generated sample book (or of its
// project form), driven by a --ui-script, with the user's folders (home, config, cache, data)
// inside the test's scratch folder, and the JSON dumps the script writes read back by name.

#include "support/ProgramProcess.h"
#include "support/TestFiles.h"

#include "framework/files/TextStreams.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

class SampleBookRun : public ::testing::Test {
protected:
    static inline const std::filesystem::path kSampleBook =
        std::filesystem::path(TESSEL_BINARY_DIR) / "samples/book";
    static inline const std::filesystem::path kSampleProject =
        std::filesystem::path(TESSEL_BINARY_DIR) / "samples/project";

    // What the run copies: the sample book, or its project form.
    virtual std::filesystem::path sample() const { return kSampleBook; }

    void SetUp() override {
        namespace fs = std::filesystem;
        // The build generates the sample: a road that cannot have it fails.
        ASSERT_TRUE(fs::exists(sample() / "titles.dat"))
            << "the sample book has not been generated in " << sample();
        fs::copy(sample(), root / "book", fs::copy_options::recursive);
        for (const char* folder : {"home", "config", "cache", "data"})
            fs::create_directories(root / folder);
    }

    // Runs the program on the copied book with the script (and these settings added to its
    // environment).
    ProgramOutcome run(const std::string& scriptName, const std::string& script,
                       const std::map<std::string, std::string>& settings = {}) {
        std::map<std::string, std::string> environment = this->environment();
        environment.insert(settings.begin(), settings.end());
        return runProgramProcess(command(scriptName, script),
                                 {.environment = environment, .limit = std::chrono::seconds(90)});
    }
    // The program's command line with the script (written to the scratch folder) and its
    // environment: the user's folders in the scratch folder, offscreen, UTC.
    std::vector<std::string> command(const std::string& scriptName, const std::string& script) {
        const std::filesystem::path scriptFile = root / scriptName;
        EXPECT_TRUE(fw::writeTextFile(scriptFile.string(), script, fw::Encoding::UTF8));
        return {TESSEL_BINARY_DIR "/MacTesselReader", "--app-folder", (root / "book").string(),
                "--ui-script", scriptFile.string()};
    }
    std::map<std::string, std::string> environment() const {
        return {{"HOME", (root / "home").string()},
                {"XDG_CONFIG_HOME", (root / "config").string()},
                {"XDG_CACHE_HOME", (root / "cache").string()},
                {"XDG_DATA_HOME", (root / "data").string()},
                {"QT_QPA_PLATFORM", "offscreen"},
                {"TZ", "UTC"}};
    }

    // The script step that writes the dump `name`, and that dump's text.
    std::string dumpStep(const std::string& name) const {
        return "dump \"" + (root / (name + ".json")).string() + "\"\n";
    }
    std::string dump(const std::string& name) const {
        return readFileBytes(root / (name + ".json"));
    }

    static bool has(const std::string& text, const std::string& part) {
        return text.find(part) != std::string::npos;
    }
    // A value of a dump's registered state, as the JSON writes it ("10", "true", "null"), a text
    // without its quotes; "(missing)" when the dump has no such state.
    static std::string state(const std::string& dump, const std::string& name) {
        const std::string key = "\"" + name + "\": ";
        const std::size_t at = dump.find(key);
        if (at == std::string::npos)
            return "(missing)";
        const std::size_t start = at + key.size();
        if (dump.compare(start, 1, "\"") == 0)
            return dump.substr(start + 1, dump.find('"', start + 1) - start - 1);
        return dump.substr(start, dump.find_first_of(",\n", start) - start);
    }

    // The steps that wait until the book window is up and its opening has ended.
    static std::string bookOpenSteps() {
        return "waitfor Pages 30000\n"
               "waitstate Pages.LoadComplete \"true\"\n";
    }
    // The steps that wait until the internal page `page` is shown: turned to, and its load ended
    // (the load lets pending events run, so the steps after a page turn may start before it
    // ends).
    static std::string pageShownSteps(int page) {
        return "waitstate Pages.CurPage \"" + std::to_string(page) + "\" 10000\n" +
               pageLoadEndedSteps();
    }
    // The step that waits until no page load runs.
    static std::string pageLoadEndedSteps() {
        return "waitstate Pages.VscrollManualFlag \"false\" 10000\n";
    }

    // Once the book window is up: the script's date set to 2009-03-04 10:15:30, the tracking
    // file `file` created from the File menu (createTrackingFileSteps) and the options dialog
    // gone.
    static std::string newTrackingFileSteps(const std::string& file) {
        return "waitfor Pages 30000\n"
               "clock \"2009-03-04 10:15:30\"\n"
               "menu mnuFile(3)\n"
               "waitfor SelectTrackingFile.pbCreate\n" +
               createTrackingFileSteps(file) +
               "click SelectTrackingFile.pbContinue\n"
               "waitgone SelectTrackingFile\n";
    }

    // The steps that create the tracking file `file` from the open tracking options dialog: its
    // Create button, the save dialog answered with `file`, and the student Ann Lee (S42, B2)
    // entered in the dialog that follows; they end when the options dialog takes clicks again.
    static std::string createTrackingFileSteps(const std::string& file) {
        return "dialog \"" + file +
               "\"\n"
               "click SelectTrackingFile.pbCreate\n"
               "waitfor TrackingData.efFirstname\n"
               "type TrackingData.efFirstname \"Ann\"\n"
               "type TrackingData.efLastname \"Lee\"\n"
               "type TrackingData.efID \"S42\"\n"
               "type TrackingData.efSection \"B2\"\n"
               "waitenabled TrackingData.pbContinue\n"
               "click TrackingData.pbContinue\n"
               "waitgone TrackingData\n"
               "waitenabled SelectTrackingFile.pbContinue\n";
    }

    // The steps that answer the chapter 2 pre-test (open on its first question) in file order,
    // five of its six questions right: TF (F), MC (1), MC (3: answered 2), TF (T), SA (humidity,
    // typed with blanks), MC (2); then Check, until the result is recorded.
    static std::string answerPreTestSteps() {
        return "click Quiz.rbFalse\nclick Quiz.btnqNext\n"
               "click Quiz.rbMCText(1)\nclick Quiz.btnqNext\n"
               "click Quiz.rbMC(2)\nclick Quiz.btnqNext\n"
               "click Quiz.rbTrue\nclick Quiz.btnqNext\n"
               "type Quiz.efSA \"  Humidity \"\nclick Quiz.btnqNext\n"
               "click Quiz.rbMC(2)\nclick Quiz.btnqCheck\nwaitstate Quiz.AlreadySaved true\n";
    }

    // The plain text of a tracking file, unscrambled by the bookcipher tool.
    std::string unscrambled(const std::filesystem::path& file) const {
        const std::filesystem::path plain = root / "plain.txt";
        const ProgramOutcome tool = runProgramProcess(
            {TESSEL_BINARY_DIR "/devtools/bookcipher", "unscramble", file.string(), plain.string()},
            {.limit = std::chrono::seconds(30)});
        EXPECT_EQ(tool.exitCode, 0) << tool.errors;
        return readFileBytes(plain);
    }

    // The steps that make `file` the tracking file from the File menu's tracking options
    // dialog, as a student opens an existing one: Open..., the file chosen, OK.
    static std::string chooseTrackingFileSteps(const std::string& file) {
        return "dialog \"" + file +
               "\"\n"
               "menu mnuFile(3)\n"
               "waitfor SelectTrackingFile.pbChange\n"
               "click SelectTrackingFile.pbChange\n"
               "waitstate ModGlobal.TrackFile \"" +
               file +
               "\"\n"
               "waitenabled SelectTrackingFile.pbContinue\n"
               "click SelectTrackingFile.pbContinue\n"
               "waitgone SelectTrackingFile\n";
    }

    // From the book's opening: `trackingFile` chosen (chooseTrackingFileSteps), printed page 15
    // turned to, and its first hot spot clicked, until the fronts activity's movie shows in the
    // activity window's viewer.
    static std::string frontsActivityShownSteps(const std::string& trackingFile) {
        return bookOpenSteps() + chooseTrackingFileSteps(trackingFile) +
               "type Pages.efPage \"15\\r\"\n" + pageShownSteps(21) +
               "click Pages.HotSpot(0)\nwaitfor FlashVidrel.HTMLV 30000\n"
               "web FlashVidrel.HTMLV wait \"embed, object, ruffle-embed, ruffle-player\" 15000\n";
    }

    // The first file of that name below a folder of the scratch folder.
    std::optional<std::filesystem::path> findBelow(const std::string& folder,
                                                   const std::string& name) const {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root / folder))
            if (entry.path().filename() == name)
                return entry.path();
        return std::nullopt;
    }

    ScratchFolder scratch{"road"};
    std::filesystem::path root{scratch.path()};
};
