// The tracking-file writer stopped at every step: a small program appends a record through the
// real writer (ModGlobal.QVR_Encrypt over fw::writeTextFile) and is killed, or has the step fail,
// at step N of the replacement, for every N. Whatever happens, the file holds its old bytes or its
// new bytes whole, no other file changes, a temporary file left behind is never read as the file
// and the next write removes it, and a failed step sets WriteFailedFlag.
//
// Two copies of the program saving results to one tracking file at once, each through the book
// window's own writer (tracking::appendTrackingRecord): each record a copy says it saved is in
// the file, once, and neither copy's records write over the other's; a copy that finds the file
// held by another writer waits its turn, or, past its wait, says the file is in use and saves
// nothing. And a copy saving results while another process swaps its tracking file for a link
// to another student's file outside the folder and back: the two files never mix.

#include "app/ModGlobal.h"
#include "framework/files/AtomicFile.h"
#include "framework/files/FileLock.h"
#include "framework/plugins/Base64.h"
#include "framework/text/Encodings.h"
#include "support/ProgramProcess.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <future>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <thread>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

const std::string kProgram = std::string(TESSEL_BINARY_DIR) + "/tessel_tracking_append";
const std::string kHeader = "|Ada|Byron|S1024|Section 3|";
const std::string kNeighbour = "tracking-S2048.tk3";

std::string scrambled(const std::string& plain) {
    return fw::encodeText(ModGlobal::scrambleText(plain), fw::Encoding::MacRoman);
}

std::optional<std::string> unscrambled(const std::string& bytes) {
    return ModGlobal::unscrambleText(fw::decodeText(bytes, fw::Encoding::MacRoman));
}

std::string record(const std::string& title) {
    return title + "|1/2/2024|9:00 AM|1|1|100.00%|";
}

// Every file of a folder, by name.
std::map<std::string, std::string> filesIn(const std::string& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(folder))
        files.emplace(entry.path().filename().string(), readFileBytes(entry.path()));
    return files;
}

struct WriterRun {
    ProgramOutcome outcome;
    int steps = -1;
    bool writeFailed = false;
};

WriterRun runWriter(std::vector<std::string> arguments, int faultStep = 0,
                    const std::string& fault = "kill") {
    arguments.insert(arguments.begin(), kProgram);
    if (faultStep > 0)
        arguments.insert(arguments.end(), {"--fault", std::to_string(faultStep), fault});
    WriterRun run;
    run.outcome = runProgramProcess(arguments);
    const std::string& report = run.outcome.errors;
    if (const auto at = report.find("steps "); at != std::string::npos)
        run.steps = std::stoi(report.substr(at + 6));
    run.writeFailed = report.find("write-failed 1") != std::string::npos;
    return run;
}

// One file the writer replaces: its bytes before, and the command that writes it.
struct WriteCase {
    std::string label;
    std::string name;
    std::string oldBytes;
    bool tracking = true; // a tracking file (else the saved-folder pointer)
    std::string folderArgument{};

    std::vector<std::string> command(const std::string& path, const std::string& title) const {
        if (tracking)
            return {path, title};
        return {"--saved-folder", path, folderArgument};
    }
};

void PrintTo(const WriteCase& c, std::ostream* out) {
    *out << c.label;
}

std::vector<WriteCase> writeCases() {
    std::string tenThousand = kHeader;
    for (int n = 1; n <= 10000; ++n)
        tenThousand += "Chapter quiz " + std::to_string(n) + "|9/14/2024|10:02 AM|8|10|80.00%|";
    return {
        {"header only", "tracking-S1024.tk3", scrambled(kHeader)},
        {"ten thousand records", "tracking-S1024.tk3", scrambled(tenThousand)},
        {"saved-folder file", "QVR-savedfolder.dat", fw::EncodeBase64("/home/ada/Old Folder"),
         false, "/home/ada/New Folder"},
    };
}

class TrackingWriteKill : public ::testing::TestWithParam<WriteCase> {
public:
    // A fresh folder with the file's old bytes and a neighbour the write must not touch.
    std::string freshFolder(ScratchFolder& folder) const {
        folder.put(kNeighbour, scrambled(kHeader + record("Neighbour")));
        return folder.put(GetParam().name, GetParam().oldBytes);
    }

    // The folder holds the file with `expected`, the untouched neighbour and at most the
    // temporary file a killed writer left.
    void expectFolder(const ScratchFolder& folder, const std::string& expected,
                      bool leftoverAllowed, const std::string& where) const {
        const WriteCase& c = GetParam();
        auto files = filesIn(folder.path());
        EXPECT_EQ(files[c.name], expected) << where;
        if (c.tracking) {
            const auto plain = unscrambled(files[c.name]);
            ASSERT_TRUE(plain) << where;
            EXPECT_TRUE(plain->starts_with(kHeader)) << where;
        }
        EXPECT_EQ(files[kNeighbour], scrambled(kHeader + record("Neighbour"))) << where;
        files.erase(c.name);
        files.erase(kNeighbour);
        if (leftoverAllowed)
            files.erase(fs::path(fw::atomicWriteTemporaryPath(folder.file(c.name))).filename());
        EXPECT_TRUE(files.empty()) << where << ": " << files.begin()->first;
    }
};

TEST_P(TrackingWriteKill, EveryStepKilledOrFailedLeavesTheOldOrTheNewFileWhole) {
    const WriteCase& c = GetParam();
    // A clean write: how many steps it takes and what it writes.
    std::string newBytes;
    int steps = 0;
    {
        ScratchFolder folder("kill");
        const std::string path = freshFolder(folder);
        const WriterRun clean = runWriter(c.command(path, "New"));
        ASSERT_EQ(clean.outcome.exitCode, 0) << clean.outcome.errors;
        ASSERT_FALSE(clean.writeFailed);
        steps = clean.steps;
        ASSERT_GE(steps, 7); // leftover, create, flush, sync, rename, close, folder sync
        newBytes = readFileBytes(path);
        if (c.tracking) {
            EXPECT_EQ(unscrambled(newBytes), *unscrambled(c.oldBytes) + record("New 1"));
        }
        expectFolder(folder, newBytes, false, "clean write");
    }
    const int renameStep = steps - 2; // then close and folder sync

    for (int step = 1; step <= steps + 1; ++step) {
        const std::string where = c.label + ", killed at step " + std::to_string(step);
        ScratchFolder folder("kill");
        const std::string path = freshFolder(folder);
        const WriterRun killed = runWriter(c.command(path, "New"), step, "kill");
        if (step <= steps) {
            EXPECT_EQ(killed.outcome.signal, SIGKILL) << where << killed.outcome.errors;
        } else {
            EXPECT_EQ(killed.outcome.exitCode, 0) << where << killed.outcome.errors;
        }
        const std::string& expected = step <= renameStep ? c.oldBytes : newBytes;
        expectFolder(folder, expected, true, where);

        // The next write reads the file, never the temporary one, and clears what was left.
        const WriterRun next = runWriter(c.command(path, "Next"));
        ASSERT_EQ(next.outcome.exitCode, 0) << where << next.outcome.errors;
        EXPECT_FALSE(next.writeFailed) << where;
        if (c.tracking) {
            EXPECT_EQ(unscrambled(readFileBytes(path)), *unscrambled(expected) + record("Next 1"))
                << where;
        }
        expectFolder(folder, readFileBytes(path), false, where + ", then written again");
    }

    for (int step = 1; step <= steps; ++step) {
        const std::string where = c.label + ", step " + std::to_string(step) + " failing";
        ScratchFolder folder("fail");
        const std::string path = freshFolder(folder);
        const WriterRun failed = runWriter(c.command(path, "New"), step, "fail");
        EXPECT_EQ(failed.outcome.exitCode, 0) << where << failed.outcome.errors;
        EXPECT_TRUE(failed.writeFailed) << where;
        expectFolder(folder, step <= renameStep ? c.oldBytes : newBytes, false, where);
    }
}

INSTANTIATE_TEST_SUITE_P(Files, TrackingWriteKill, ::testing::ValuesIn(writeCases()),
                         [](const auto& info) { return testNameOf(info.param.label); });

// The titles of a tracking text's records after its header; nothing when a record is torn.
std::optional<std::vector<std::string>> recordTitles(const std::string& plain) {
    if (!plain.starts_with(kHeader))
        return std::nullopt;
    std::vector<std::string> fields;
    std::string rest = plain.substr(kHeader.size());
    for (size_t bar; (bar = rest.find('|')) != std::string::npos; rest.erase(0, bar + 1))
        fields.push_back(rest.substr(0, bar));
    if (!rest.empty() || fields.size() % 6 != 0)
        return std::nullopt;
    std::vector<std::string> titles;
    for (size_t i = 0; i < fields.size(); i += 6)
        titles.push_back(fields[i]);
    return titles;
}

TEST(TrackingWriteKill, AppendsKilledFromOutsideAtRandomMomentsNeverTearTheFile) {
    ScratchFolder folder("random-kill");
    const std::string path = folder.put("tracking-S1024.tk3", scrambled(kHeader));
    std::mt19937 random(21);
    std::uniform_int_distribution<int> delayMs(0, 400);
    std::vector<std::string> expected;
    for (int round = 1; round <= 12; ++round) {
        const std::string title = "Round " + std::to_string(round);
        BackgroundProgram writer({kProgram, path, title, "--times", "400"});
        ASSERT_EQ(writer.startError(), "");
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs(random)));
        writer.kill();

        const auto plain = unscrambled(readFileBytes(path));
        ASSERT_TRUE(plain) << title;
        const auto titles = recordTitles(*plain);
        ASSERT_TRUE(titles) << title;
        // The records of earlier rounds, then this round's first n, in order.
        ASSERT_GE(titles->size(), expected.size()) << title;
        EXPECT_TRUE(std::equal(expected.begin(), expected.end(), titles->begin())) << title;
        for (size_t i = expected.size(); i < titles->size(); ++i)
            EXPECT_EQ((*titles)[i], title + " " + std::to_string(i - expected.size() + 1));
        expected = *titles;
        for (const auto& [name, bytes] : filesIn(folder.path()))
            EXPECT_TRUE(name == "tracking-S1024.tk3" ||
                        folder.file(name) == fw::atomicWriteTemporaryPath(path))
                << name;
    }
}

// What a copy said of each record: "saved" or the reason it was not.
std::map<std::string, std::string> whatItSaid(const std::string& report) {
    std::map<std::string, std::string> said;
    std::istringstream lines(report);
    for (std::string line; std::getline(lines, line);) {
        if (line.starts_with("saved "))
            said[line.substr(6)] = "saved";
        else if (line.starts_with("not-saved "))
            said[line.substr(10, line.find(':') - 10)] = line.substr(line.find(':') + 2);
    }
    return said;
}

class TwoWriters : public ::testing::Test {
protected:
    void SetUp() override {
        file = folder.put("tracking-S1024.tk3", scrambled(kHeader));
        const ProgramOutcome pointed = run({"--point", file});
        ASSERT_EQ(pointed.exitCode, 0) << pointed.errors;
        ASSERT_NE(pointed.errors.find("write-failed 0"), std::string::npos) << pointed.errors;
    }

    // A copy of the program's writer, with the per-user folder of this test.
    ProgramOutcome run(std::vector<std::string> arguments) const {
        arguments.insert(arguments.begin(), kProgram);
        return runProgramProcess(arguments, {.environment = {{"XDG_CONFIG_HOME", config}},
                                             .limit = std::chrono::seconds(120)});
    }
    std::future<ProgramOutcome> start(std::vector<std::string> arguments) const {
        return std::async(std::launch::async, [this, arguments] { return run(arguments); });
    }

    ScratchFolder folder{"two-writers"};
    const std::string config = folder.file("config");
    std::string file;
};

TEST_F(TwoWriters, EveryRecordACopySavedIsInTheFileOnce) {
    auto first = start({"--record", file, "First", "--times", "100"});
    auto second = start({"--record", file, "Second", "--times", "100"});
    const ProgramOutcome a = first.get();
    const ProgramOutcome b = second.get();
    ASSERT_EQ(a.exitCode, 0) << a.errors;
    ASSERT_EQ(b.exitCode, 0) << b.errors;

    const auto plain = unscrambled(readFileBytes(file));
    ASSERT_TRUE(plain);
    const auto titles = recordTitles(*plain);
    ASSERT_TRUE(titles) << "the tracking file is torn";
    EXPECT_EQ(titles->size(), 200u);
    const std::multiset<std::string> inFile(titles->begin(), titles->end());
    for (const auto& [copy, report] : {std::pair{"First", a.errors}, {"Second", b.errors}}) {
        const auto said = whatItSaid(report);
        EXPECT_EQ(said.size(), 100u) << report;
        std::vector<std::string> mine;
        for (const std::string& title : *titles)
            if (title.starts_with(copy))
                mine.push_back(title);
        for (int n = 1; n <= 100; ++n) {
            const std::string title = std::string(copy) + " " + std::to_string(n);
            // Both copies wait their turn, so every record is saved, and what is said saved is
            // in the file, once, in the order the copy saved it.
            EXPECT_EQ(said.count(title) ? said.at(title) : "nothing said", "saved") << title;
            EXPECT_EQ(inFile.count(title), 1u) << title;
            if (mine.size() >= static_cast<size_t>(n)) {
                EXPECT_EQ(mine[static_cast<size_t>(n - 1)], title);
            }
        }
    }
    // Nothing but the tracking file (and the per-user folder) is left.
    for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
        EXPECT_TRUE(entry.path() == file || entry.path() == config) << entry.path();
}

TEST_F(TwoWriters, ACopyWaitsWhileAnotherWriterHoldsTheFile) {
    auto holder = std::make_unique<fw::FileLock>(file, 0ms);
    ASSERT_TRUE(holder->held());
    auto waiting = start({"--record", file, "Waiting"});
    std::this_thread::sleep_for(700ms);
    EXPECT_EQ(recordTitles(*unscrambled(readFileBytes(file)))->size(), 0u)
        << "saved while the file was held";
    holder.reset();
    const ProgramOutcome outcome = waiting.get();
    EXPECT_EQ(whatItSaid(outcome.errors)["Waiting 1"], "saved") << outcome.errors;
    EXPECT_EQ(recordTitles(*unscrambled(readFileBytes(file))),
              std::vector<std::string>{"Waiting 1"});
}

TEST_F(TwoWriters, PastItsWaitACopySaysTheFileIsInUseAndSavesNothing) {
    const std::string before = readFileBytes(file);
    fw::FileLock holder(file, 0ms);
    ASSERT_TRUE(holder.held());
    const ProgramOutcome outcome = run({"--record", file, "Late", "--lock-wait", "300"});
    EXPECT_EQ(whatItSaid(outcome.errors)["Late 1"],
              file + " is in use by another writer (another copy of the program).")
        << outcome.errors;
    EXPECT_EQ(readFileBytes(file), before);
}

// A copy saves records while another process swaps its tracking file for a link to another
// student's file outside the folder and back, again and again (each swap one step, so the
// student's own file is never lost). The lock, the read and the write of each save work on one
// and the same file: a save meets the link and is refused with its reason, or the file is
// swapped away between its read and its write and is refused for that, or it is saved. The
// student's file never ends holding the other file's text, the other file never changes, and
// every record said saved is in the student's file, once. (A record said not saved is mostly
// not there; the swapper may still move a new file a write gave up on into place, when it
// swaps in the very moment between that write's two steps.)
TEST_F(TwoWriters, AFileSwappedForALinkOutAndBackNeverMixesTheTwoFiles) {
    ScratchFolder elsewhere("elsewhere");
    const std::string theirs =
        elsewhere.put(kNeighbour, scrambled("|Bo|Kim|S2048|Section 1|" + record("Their quiz")));
    const std::string theirBytes = readFileBytes(theirs);
    ScratchFolder control("swap-control");
    const std::string stop = control.file("stop");
    auto swapper = start({"--swap", file, theirs, stop});
    const ProgramOutcome saver = run({"--record", file, "Swap", "--times", "150"});
    control.put("stop", "");
    const ProgramOutcome swapped = swapper.get();
    if (swapped.exitCode == 4)
        GTEST_SKIP() << "this file system cannot swap two items in one step";
    ASSERT_EQ(swapped.exitCode, 0) << swapped.errors;
    ASSERT_EQ(saver.exitCode, 0) << saver.errors;
    ASSERT_NE(swapped.errors.find("swaps "), std::string::npos) << swapped.errors;
    EXPECT_GT(std::stoi(swapped.errors.substr(swapped.errors.find("swaps ") + 6)), 10);

    EXPECT_TRUE(readFileBytes(theirs) == theirBytes) << "the other student's file changed";
    EXPECT_EQ(fs::symlink_status(theirs).type(), fs::file_type::regular);
    ASSERT_EQ(fs::symlink_status(file).type(), fs::file_type::regular);
    const auto plain = unscrambled(readFileBytes(file));
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->find("S2048"), std::string::npos) << *plain;
    const auto titles = recordTitles(*plain);
    ASSERT_TRUE(titles) << "the tracking file is torn or not the student's: " << *plain;
    const std::multiset<std::string> inFile(titles->begin(), titles->end());
    const auto said = whatItSaid(saver.errors);
    ASSERT_EQ(said.size(), 150u) << saver.errors;
    int saved = 0;
    for (const auto& [title, what] : said) {
        EXPECT_LE(inFile.count(title), 1u) << title;
        if (what == "saved") {
            ++saved;
            EXPECT_EQ(inFile.count(title), 1u) << title << " was said saved";
        } else {
            EXPECT_TRUE(what.starts_with(file + " ")) << title << ": " << what;
        }
    }
    for (const std::string& title : *titles)
        EXPECT_EQ(said.count(title), 1u) << title;
    EXPECT_GT(saved, 0) << saver.errors;
    // Nothing but the tracking file and the per-user folder is left (and at most a temporary
    // file the next save removes).
    for (const auto& entry : fs::directory_iterator(folder.path()))
        EXPECT_TRUE(entry.path() == file || entry.path() == config ||
                    entry.path() == fw::atomicWriteTemporaryPath(file))
            << entry.path();
}

} // namespace
