// Two copies of the program saving results to one tracking file at once: each record a copy
// says it saved is in the file, once, and neither copy's records write over the other's; a copy
// that finds the file held by another writer waits its turn, or, past its wait, says the file is
// in use and saves nothing. Each copy is a small program that appends through the book window's
// own writer (tests/programs/tracking_append.cpp).
#include "app/ModGlobal.h"
#include "framework/Encodings.h"
#include "framework/FileLock.h"
#include "support/ProgramProcess.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <map>
#include <set>
#include <sstream>
#include <thread>

namespace {

using namespace std::chrono_literals;

const std::string kProgram = std::string(TESSEL_BINARY_DIR) + "/tessel_tracking_append";
const std::string kHeader = "|Ada|Byron|S1024|Section 3|";

// The titles of a tracking text's records, in order; nothing when the text is torn.
std::optional<std::vector<std::string>> recordTitles(const std::string& bytes) {
    const auto plain = ModGlobal::unscrambleText(fw::decodeText(bytes, fw::Encoding::MacRoman));
    if (!plain || !plain->starts_with(kHeader))
        return std::nullopt;
    std::vector<std::string> fields;
    std::string rest = plain->substr(kHeader.size());
    for (size_t bar; (bar = rest.find('|')) != std::string::npos; rest.erase(0, bar + 1))
        fields.push_back(rest.substr(0, bar));
    if (!rest.empty() || fields.size() % 6 != 0)
        return std::nullopt;
    std::vector<std::string> titles;
    for (size_t i = 0; i < fields.size(); i += 6)
        titles.push_back(fields[i]);
    return titles;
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
        file = folder.put("tracking-S1024.tk3",
                          fw::encodeText(ModGlobal::scrambleText(kHeader), fw::Encoding::MacRoman));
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

    const auto titles = recordTitles(readFileBytes(file));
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
    EXPECT_EQ(recordTitles(readFileBytes(file))->size(), 0u) << "saved while the file was held";
    holder.reset();
    const ProgramOutcome outcome = waiting.get();
    EXPECT_EQ(whatItSaid(outcome.errors)["Waiting 1"], "saved") << outcome.errors;
    EXPECT_EQ(recordTitles(readFileBytes(file)), std::vector<std::string>{"Waiting 1"});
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

} // namespace
