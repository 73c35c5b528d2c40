// Every fuzz target, built into the normal program, replays its inputs: the hand-made seeds
// (fuzz/seeds/TARGET), the inputs the sample book gives, and every input a fuzzing run ever
// found a fault with (fuzz/regress/TARGET). A crash fails the run; a failed check is named with
// its input.

#include "fuzz/FuzzTarget.h"
#include "fuzz/SampleSeeds.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace {

namespace fs = std::filesystem;

const fs::path kFuzzDir = TESSEL_FUZZ_DIR;

// The names of fuzz/targets.txt.
std::set<std::string> listedTargets() {
    std::set<std::string> names;
    // If the table cannot be opened, the loop reads nothing and the set stays empty, which then
    // fails the comparison with the registered names.
    std::ifstream table(kFuzzDir / "targets.txt");
    std::string line;
    while (std::getline(table, line)) {
        std::istringstream fields(line);
        std::string name;
        // Extraction skips leading blanks and takes only the first word: "cipher x y" gives
        // cipher, while a blank line or one starting with '#' adds nothing.
        if (fields >> name && name.front() != '#')
            names.insert(name);
    }
    return names;
}

// Sorted, so the order of the replay tests does not depend on the order of registration. It also
// runs while GoogleTest registers those tests, before any test body, so the targets must be
// registered by then.
std::vector<std::string> registeredNames() {
    std::vector<std::string> names;
    for (const auto& target : fuzz::targets())
        names.push_back(target.name);
    std::sort(names.begin(), names.end());
    return names;
}

// The files of a folder, by path (none when it does not exist).
std::map<std::string, std::string> inputsIn(const fs::path& folder) {
    std::map<std::string, std::string> inputs;
    std::error_code error;
    // With the error code, a folder that cannot be opened gives an end iterator instead of
    // throwing, so a target without a regress folder simply adds no inputs.
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        if (entry.is_regular_file() && entry.path().filename().string().front() != '.')
            inputs.emplace(entry.path().string(), readFileBytes(entry.path().string()));
    }
    return inputs;
}

// The sample book's seeds, made once for all targets.
const std::vector<fuzz::Seed>& sampleSeeds() {
    static const std::vector<fuzz::Seed> seeds = [] {
        fuzz::initialise();
        return fuzz::sampleBookSeeds(TESSEL_SAMPLE_BOOK_DIR);
    }();
    return seeds;
}

TEST(FuzzTargets, EachIsListedWithItsDictionaryAndSeeds) {
    const std::vector<std::string> registered = registeredNames();
    // Without this, an empty registry would let the loop below pass with nothing checked.
    ASSERT_FALSE(registered.empty());
    const std::set<std::string> listed = listedTargets();
    EXPECT_EQ(std::set<std::string>(registered.begin(), registered.end()), listed);
    for (const std::string& name : registered) {
        EXPECT_TRUE(fs::is_regular_file(kFuzzDir / "dict" / (name + ".dict"))) << name;
        EXPECT_FALSE(inputsIn(kFuzzDir / "seeds" / name).empty()) << name;
    }
}

TEST(FuzzTargets, TheSampleBookSeedsEveryFileKind) {
    std::set<std::string> seeded;
    for (const auto& seed : sampleSeeds()) {
        EXPECT_FALSE(seed.bytes.empty()) << seed.target << "/" << seed.name;
        seeded.insert(seed.target);
    }
    // Checked one way only: a seeded target absent from this list does not fail.
    for (const char* target :
         {"title_list", "description", "splash_title", "cipher", "search_index", "alt_menu",
          "definitions", "chapter_key_terms", "video_info", "scrambler", "tracking_header",
          "virtual_volume", "web_file_list", "bulk_pages", "text_input", "question_bank",
          "in_place_box"})
        EXPECT_TRUE(seeded.contains(target)) << target;
}

class FuzzReplay : public ::testing::TestWithParam<std::string> {};

TEST_P(FuzzReplay, SeedsAndFoundInputsRunCleanly) {
    const std::string name = GetParam();
    const auto target = std::find_if(fuzz::targets().begin(), fuzz::targets().end(),
                                     [&](const fuzz::Target& t) { return t.name == name; });
    ASSERT_NE(target, fuzz::targets().end());
    std::map<std::string, std::string> inputs = inputsIn(kFuzzDir / "seeds" / name);
    // Keys are paths, so equal file names in the two folders do not collide.
    inputs.merge(inputsIn(kFuzzDir / "regress" / name));
    for (const auto& seed : sampleSeeds()) {
        if (seed.target == name)
            inputs.emplace("sample book: " + seed.name, seed.bytes);
    }
    // The first sampleSeeds() call has already run this, so it must bear being called repeatedly.
    fuzz::initialise();
    for (const auto& [where, bytes] : inputs) {
        // Caught per input, and ADD_FAILURE does not return, so the remaining inputs still run
        // after a failure.
        try {
            target->body(bytes);
        } catch (const fuzz::CheckFailed& failed) {
            ADD_FAILURE() << where << ": " << failed.what();
        } catch (const std::exception& error) {
            ADD_FAILURE() << where << ": exception: " << error.what();
        }
    }
}

// The target name becomes the test's suffix, as in
// EveryTarget/FuzzReplay.SeedsAndFoundInputsRunCleanly/cipher, so names must be unique and hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(EveryTarget, FuzzReplay, ::testing::ValuesIn(registeredNames()),
                         [](const auto& info) { return info.param; });

} // namespace
