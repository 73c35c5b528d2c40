// The road through the real program on a copy of the sample book: start, turn pages with the
// Next button and the RIGHT key, type a front-matter numeral and a printed page number, choose a
// section of the Contents menu, quit; the bookmark is written and the next start opens there.
#include "SampleBookRun.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

namespace {

namespace fs = std::filesystem;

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

class Road : public SampleBookRun {
protected:
    std::optional<fs::path> bookmarkFile() const {
        return findBelow("config", "WXC101-bookmark.dat");
    }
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
