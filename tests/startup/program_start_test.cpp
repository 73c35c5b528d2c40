// The real program started as a person or a launcher starts it: on the sample book with a UI
// script (the splash shows the book's title before the hand-over), and through its front door:
// the usage, refused command lines, and start-ups that find no book, each with its exit status.

#include "support/ProgramProcess.h"
#include "support/TestFiles.h"

#include "book/EncipheredDescription.h"
#include "book/ReaderText.h"

#include "framework/files/TextStreams.h"
#include "framework/plugins/PasswordCipher.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

namespace {

TEST(ProgramStart, TheSplashShowsTheSampleBooksTitleAndHandsOverToTheBookWindow) {
    const ScratchFolder scratch("program-start");
    const std::filesystem::path folder = scratch.path();
    const std::string script = (folder / "start.txt").string();
    const std::string dumpFile = (folder / "dump.json").string();
    const std::string laterDumpFile = (folder / "later.json").string();
    // The script is the test's way into the other process: it dumps once while the splash is up
    // and once after the hand-over. `waitgone` has to stand before the second dump, because the
    // book window may already be there while the splash is still open.
    ASSERT_TRUE(fw::writeTextFile(script,
                                  "waitfor SplashScreen 20000\ndump \"" + dumpFile +
                                      "\"\nwaitfor Pages 20000\nwaitgone SplashScreen\ndump \"" +
                                      laterDumpFile + "\"\nquit\n",
                                  fw::Encoding::UTF8));
    const ProgramOutcome run =
        runProgramProcess({TESSEL_BINARY_DIR "/MacTesselReader", "--app-folder",
                           TESSEL_BINARY_DIR "/samples/book", "--ui-script", script});
    // This is an assertion because the dump files may be missing if the script did not run to
    // `quit`; the program's stderr then tells more than a failed read.
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    std::string dump;
    ASSERT_TRUE(fw::readTextFile(dumpFile, fw::Encoding::UTF8, dump));
    for (const char* expected :
         {"\"SplashScreen\"", "\"Weather and Climate: A Short Course\"", "\"Loading...\"",
          "\"ModGlobal.TitleID\": \"WXC101\"", "\"ModGlobal.TitleFolder\": \"Weather\"",
          "\"ModGlobal.SplashVisible\": true", "\"&Help_\""})
        EXPECT_NE(dump.find(expected), std::string::npos) << expected;

    std::string later;
    ASSERT_TRUE(fw::readTextFile(laterDumpFile, fw::Encoding::UTF8, later));
    EXPECT_NE(later.find("\"Pages\""), std::string::npos);
    // An empty dump would pass this check too; finding `Pages` in the same text just before is
    // what gives it meaning.
    EXPECT_EQ(later.find("\"SplashScreen\""), std::string::npos);
    EXPECT_NE(later.find("\"ModGlobal.SplashVisible\": false"), std::string::npos);
}

// A book read from its enciphered description whose lines end in LF alone: the splash shows its
// title as the book window reads it.
TEST(ProgramStart, TheSplashReadsAnEncipheredDescriptionWithLineFeeds) {
    namespace fs = std::filesystem;
    const ScratchFolder scratch("program-start-lf");
    const fs::path root = scratch.path();
    const fs::path book = root / "book";
    // The test deletes and rewrites files of the book, so it works on a copy; the test above reads
    // the sample in the build folder.
    fs::copy(TESSEL_BINARY_DIR "/samples/book", book, fs::copy_options::recursive);
    // `remove` returns false for a file that was not there, so this also checks that the sample
    // still has a plain description to take away.
    ASSERT_TRUE(fs::remove(book / "Weather.dat")); // the enciphered form is read
    // The same password opens the sample's envelope and seals the changed one, since both belong
    // to the title list entry `Weather`.
    const std::string password = book::descriptionPassword("Weather");
    std::string envelope;
    ASSERT_TRUE(fw::readTextFile((book / "Weather.inx").string(), fw::Encoding::UTF8, envelope));
    const fw::CipherResult plain = fw::DecryptEnvelope(envelope, password);
    ASSERT_TRUE(plain.ok);
    // Without a CR in the sample the conversion below would change nothing, and the test would
    // pass without having tried LF alone.
    ASSERT_NE(plain.data.find('\r'), std::string::npos); // the sample ends lines in CR LF
    const fw::CipherResult lineFeeds =
        fw::EncryptToEnvelope(book::normaliseLineEnds(plain.data, "\n"), password);
    ASSERT_TRUE(lineFeeds.ok);
    ASSERT_TRUE(
        fw::writeTextFile((book / "Weather.inx").string(), lineFeeds.data, fw::Encoding::UTF8));

    std::map<std::string, std::string> environment{{"QT_QPA_PLATFORM", "offscreen"}};
    // Home, settings, cache and data folders point into the scratch folder, so the settings of
    // whoever runs the test stay out of the run.
    for (const char* folder : {"HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME"}) {
        fs::create_directories(root / folder);
        environment[folder] = (root / folder).string();
    }
    const std::string splashDump = (root / "splash.json").string();
    const std::string bookDump = (root / "book.json").string();
    // The second dump waits for `Pages.LoadComplete` as well as for the window, since it is read
    // for the book's title and file name, which an unfinished load may not have set.
    const std::string script = scratch.put(
        "start.txt", "waitfor SplashScreen 20000\ndump \"" + splashDump +
                         "\"\nwaitfor Pages 20000\nwaitstate Pages.LoadComplete \"true\" 20000\n"
                         "dump \"" +
                         bookDump + "\"\nquit\n");
    const ProgramOutcome run =
        runProgramProcess({TESSEL_BINARY_DIR "/MacTesselReader", "--app-folder", book.string(),
                           "--ui-script", script},
                          {.environment = environment});
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const std::string splash = readFileBytes(splashDump);
    // The `text` key ties the title to something the splash shows; the words alone could also come
    // from a `ModGlobal` value in the dump.
    EXPECT_NE(splash.find("\"text\": \"Weather and Climate: A Short Course\""), std::string::npos)
        << splash;
    EXPECT_NE(splash.find("\"ModGlobal.TitleID\": \"WXC101\""), std::string::npos);
    const std::string opened = readFileBytes(bookDump);
    EXPECT_NE(opened.find("\"ModGlobal.TPFFIle\": \"Weather.inx\""), std::string::npos);
    EXPECT_NE(opened.find("\"ModGlobal.BookTitle\": \"Weather and Climate: A Short Course\""),
              std::string::npos);
}

// One start of the program and what must come of it. The parts in `errors` are searched for
// separately, so a row with none, such as the one for `--help`, leaves stderr unchecked.
struct FrontDoorCase {
    const char* name;
    std::vector<std::string> arguments; // after the program; "{empty}" is a scratch folder
    std::map<std::string, std::string> environment;
    int exitCode;
    std::vector<std::string> errors; // parts of what it writes to stderr
};

TEST(ProgramStart, TheFrontDoorSaysWhatWasWrongAndEndsWithAStatus) {
    const ScratchFolder scratch("front-door");
    // This folder exists but holds no `titles.dat`, which gives a different message from `empty +
    // "/none"`, where there is no folder at all.
    const std::string empty = scratch.file("empty");
    std::filesystem::create_directories(empty);
    // Once the start-up has ended the program, the script's later steps never run.
    const std::string script = scratch.put("script.txt", "wait 15000\nquit\n");
    const std::string program = TESSEL_BINARY_DIR "/MacTesselReader";
    const std::string usage = "Usage: MacTesselReader [--app-folder DIR] [--ui-script FILE]";
    const std::string nameAnother = "Name the folder that holds the book's titles.dat with "
                                    "--app-folder DIR or the environment variable "
                                    "TESSEL_APP_FOLDER";
    // The status tells the endings apart: 0 for the usage, 2 for a refused command line, 1 for a
    // start-up that finds no book.
    const std::vector<FrontDoorCase> cases = {
        {"help", {"--help"}, {}, 0, {}},
        {"an unknown option", {"--bogus"}, {}, 2, {"unknown option --bogus", usage}},
        {"a stray argument", {"stray"}, {}, 2, {"unknown argument stray", usage}},
        {"an option without its value", {"--app-folder"}, {}, 2, {"--app-folder needs a value"}},
        {"a folder without a book",
         {"--app-folder", empty, "--ui-script", script},
         {},
         1,
         {"cannot open a book from the folder " + empty + ": it has no title list (titles.dat)",
          nameAnother}},
        {"a folder that is not there",
         {"--app-folder", empty + "/none", "--ui-script", script},
         {},
         1,
         {empty + "/none: there is no such folder"}},
        {"none named, from the build folder",
         {"--ui-script", script},
         {{"TESSEL_APP_FOLDER", ""}},
         1,
         {"cannot open a book from the folder " TESSEL_BINARY_DIR ": ", nameAnother}},
        {"one named by the environment",
         {"--ui-script", script},
         {{"TESSEL_APP_FOLDER", empty}},
         1,
         {"cannot open a book from the folder " + empty + ":"}},
    };
    for (const FrontDoorCase& c : cases) {
        std::vector<std::string> arguments = {program};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        // The limit is shorter than the script's wait of 15000 ms, so a start-up that does not end
        // the program is stopped at 12 s and shows as timed out, before `quit` could end it
        // normally.
        const ProgramOutcome run = runProgramProcess(
            arguments, {.environment = c.environment, .limit = std::chrono::seconds(12)});
        EXPECT_FALSE(run.timedOut) << c.name;
        EXPECT_EQ(run.exitCode, c.exitCode) << c.name << "\n" << run.errors;
        for (const std::string& part : c.errors)
            EXPECT_NE(run.errors.find(part), std::string::npos) << c.name << "\n" << run.errors;
    }
}

} // namespace
