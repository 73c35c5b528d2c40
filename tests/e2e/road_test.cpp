// The road through the real program on a copy of the sample book: start, turn pages with the
// Next button and the RIGHT key, type a front-matter numeral and a printed page number, choose a
// section of the Contents menu, quit; the bookmark is written and the next start opens there.
// A second road sets the program's clock on the chapter 1 review page.
#include "support/ProgramProcess.h"
#include "support/TestFiles.h"

#include "framework/TextStreams.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

namespace {

namespace fs = std::filesystem;

const fs::path kSampleBook = fs::path(TESSEL_BINARY_DIR) / "samples/book";
const std::string kProgram = TESSEL_BINARY_DIR "/MacTesselReader";

// The section the road chooses in the Contents menu: its menu index (chapter items take 1-22,
// the sections are numbered from 23 in the description's order) and the internal page of its
// printed page 9 (six pages of front matter and orientation come first).
constexpr int kSectionIndex = 31;
constexpr const char* kSectionCaption = "2.3 How Clouds Form";
constexpr int kSectionPage = 15;

std::optional<int> numberIn(const std::string& text) {
    try {
        return std::stoi(text);
    } catch (...) {
        return std::nullopt;
    }
}

// The number after `"key": ` from `from` on, as the dump writes it.
std::optional<int> numberAfter(const std::string& dump, const std::string& key,
                               std::size_t from = 0) {
    const std::string marker = "\"" + key + "\": ";
    const std::size_t at = dump.find(marker, from);
    if (at == std::string::npos)
        return std::nullopt;
    return numberIn(dump.substr(at + marker.size(), 12));
}

// The list under `"key": ` is empty.
bool emptyList(const std::string& dump, const std::string& key) {
    const std::string marker = "\"" + key + "\": [";
    const std::size_t at = dump.find(marker);
    if (at == std::string::npos)
        return false;
    const std::size_t next = dump.find_first_not_of(" \r\n", at + marker.size());
    return next != std::string::npos && dump[next] == ']';
}

std::optional<int> curPage(const fs::path& dumpFile) {
    return numberAfter(readFileBytes(dumpFile), "Pages.CurPage");
}

// The index of the menu item with this caption (the dump writes an item's keys in order:
// caption, enabled, index, ...).
std::optional<int> menuIndexOf(const std::string& dump, const std::string& caption) {
    const std::size_t at = dump.find("\"caption\": \"" + caption + "\"");
    if (at == std::string::npos)
        return std::nullopt;
    return numberAfter(dump, "index", at);
}

class Road : public ::testing::Test {
protected:
    void SetUp() override {
        if (!fs::exists(kSampleBook / "titles.dat"))
            GTEST_SKIP() << "the sample book has not been generated in " << kSampleBook;
        fs::copy(kSampleBook, root / "book", fs::copy_options::recursive);
        for (const char* folder : {"home", "config", "cache", "data"})
            fs::create_directories(root / folder);
    }

    // Runs the program on the copied book with the user's folders inside the scratch folder.
    ProgramOutcome run(const std::string& scriptName, const std::string& script) {
        const fs::path scriptFile = root / scriptName;
        EXPECT_TRUE(fw::writeTextFile(scriptFile.string(), script, fw::Encoding::UTF8));
        return runProgramProcess({kProgram, "--app-folder", (root / "book").string(), "--ui-script",
                                  scriptFile.string()},
                                 {.environment = {{"HOME", (root / "home").string()},
                                                  {"XDG_CONFIG_HOME", (root / "config").string()},
                                                  {"XDG_CACHE_HOME", (root / "cache").string()},
                                                  {"XDG_DATA_HOME", (root / "data").string()},
                                                  {"QT_QPA_PLATFORM", "offscreen"},
                                                  {"TZ", "UTC"}},
                                  .limit = std::chrono::seconds(90)});
    }

    std::string dumpStep(const std::string& name) {
        return "dump \"" + (root / (name + ".json")).string() + "\"\n";
    }

    std::optional<fs::path> bookmarkFile() const {
        for (const auto& entry : fs::recursive_directory_iterator(root / "config"))
            if (entry.path().filename() == "WXC101-bookmark.dat")
                return entry.path();
        return std::nullopt;
    }

    ScratchFolder scratch{"road"};
    fs::path root{scratch.path()};
};

} // namespace

TEST_F(Road, PagesTurnByEveryRoadAndTheNextStartOpensAtTheBookmark) {
    const std::string script =
        "waitfor Pages 30000\nwait 300\n" + dumpStep("1-open") + "click Pages.btnNext\nwait 200\n" +
        dumpStep("2-next") + "key RIGHT\nwait 200\n" + dumpStep("3-right") +
        "type Pages.efPage \"ii\\r\"\nwait 200\n" + dumpStep("4-numeral") +
        "type Pages.efPage \"12\\r\"\nwait 200\n" + dumpStep("5-printed") + "menu mnuChap(" +
        std::to_string(kSectionIndex) + ")\nwait 200\n" + dumpStep("6-contents") + "quit\n";
    const ProgramOutcome first = run("road.script", script);
    ASSERT_FALSE(first.timedOut) << first.errors;
    EXPECT_EQ(first.exitCode, 0) << first.errors;

    const std::string opened = readFileBytes(root / "1-open.json");
    ASSERT_FALSE(opened.empty()) << "no dump after the start";
    EXPECT_EQ(menuIndexOf(opened, kSectionCaption), kSectionIndex);

    const struct {
        const char* dump;
        int page;
    } steps[] = {
        {"1-open", 1},     // the opening page, "i"
        {"2-next", 2},     // the Next button
        {"3-right", 3},    // the RIGHT key
        {"4-numeral", 2},  // "ii" typed in the page field
        {"5-printed", 18}, // printed page 12
        {"6-contents", kSectionPage},
    };
    for (const auto& step : steps)
        EXPECT_EQ(curPage(root / (std::string(step.dump) + ".json")), step.page) << step.dump;
    EXPECT_TRUE(emptyList(readFileBytes(root / "6-contents.json"), "messages"))
        << "a message box was shown on the road";

    const std::optional<fs::path> bookmark = bookmarkFile();
    ASSERT_TRUE(bookmark) << "no bookmark file under " << (root / "config");
    EXPECT_EQ(numberIn(readFileBytes(*bookmark)), kSectionPage);

    const ProgramOutcome second =
        run("again.script", "waitfor Pages 30000\nwait 300\n" + dumpStep("7-again") + "quit\n");
    ASSERT_FALSE(second.timedOut) << second.errors;
    EXPECT_EQ(second.exitCode, 0) << second.errors;
    EXPECT_EQ(curPage(root / "7-again.json"), kSectionPage);
}

TEST_F(Road, TheClockIsSetAndMovedOnTheReviewPage) {
    const std::string script = "waitfor Pages 30000\nwait 300\n"
                               "type Pages.efPage \"6\\r\"\nwait 200\n"
                               "clock \"2009-03-04 10:15:30\"\nclock +1800\n" +
                               dumpStep("1-review") + "quit\n";
    const ProgramOutcome run = this->run("clock.script", script);
    ASSERT_FALSE(run.timedOut) << run.errors;
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    const std::string dump = readFileBytes(root / "1-review.json");
    EXPECT_EQ(numberAfter(dump, "Pages.CurPage"), 12); // printed page 6
    EXPECT_NE(dump.find("\"time\": \"2009-03-04 10:45:30\""), std::string::npos)
        << "the dump does not show the clock moved on from the date set";
    // The book's glossary list, with the cells past its one visible column.
    EXPECT_NE(dump.find("\"Adiabatic cooling\",\n"), std::string::npos);
    EXPECT_NE(dump.find("\"The cooling of rising air as it expands"), std::string::npos);

    // The working list of hot-link rows lies outside the window: no cell of it can be clicked.
    const ProgramOutcome parked =
        this->run("parked.script", "waitfor Pages 30000\ncell Pages.lbDat 0 0\nquit\n");
    ASSERT_FALSE(parked.timedOut) << parked.errors;
    EXPECT_EQ(parked.exitCode, 2);
    EXPECT_NE(parked.errors.find("line 2: cell Pages.lbDat 0 0: cell not shown"), std::string::npos)
        << parked.errors;
}
