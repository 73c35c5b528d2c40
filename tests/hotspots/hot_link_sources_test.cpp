// Where a page's hot-link records come from: the hot-link volume, the bulk hot-link file or the
// page's own file, exactly one of them; the bulk file's sections; lines and encodings.
#include "hotspots/HotLinkSources.h"

#include "support/TestFiles.h"

#include "framework/VirtualVolume.h"

#include <gtest/gtest.h>

namespace {

using Lines = std::vector<std::string>;

class HotLinkSources : public ::testing::Test {
protected:
    std::optional<fw::FolderItem> item(const std::string& name) const {
        return fw::FolderItem::fromAbsolutePath(folder.file(name));
    }
    hotspots::HotLinkSources sources(bool volume, bool bulk) const {
        return {volume, item("Hotlinks.dat"), bulk ? item("Book.dtx") : std::nullopt,
                fw::FolderItem::fromAbsolutePath(folder.path())};
    }
    void putVolumeEntry(const std::string& name, const std::string& text) {
        auto volume = fw::VirtualVolume::open(*item("Hotlinks.dat"));
        if (!volume)
            volume = fw::VirtualVolume::create(*item("Hotlinks.dat"));
        ASSERT_TRUE(volume);
        auto out = volume->child(name)->createTextFile();
        out->setEncoding(fw::Encoding::None); // the bytes as they stand
        out->write(text);
        ASSERT_TRUE(out->close());
    }
    static Lines section(const std::string& bulk, const std::string& page = "page12.dat") {
        auto in = fw::TextInputStream::fromBytes(bulk);
        in->setEncoding(fw::Encoding::UTF8);
        return hotspots::bulkSection(*in, page);
    }

    ScratchFolder folder{"sources"};
};

TEST_F(HotLinkSources, OnlyTheFirstSourceTheBookHasIsRead) {
    folder.put("page12.dat", "HOT|1|1|1|1|own.PAG|\r\n");
    folder.put("Book.dtx", "page12.dat\r\nHOT|2|2|2|2|bulk.PAG|\r\n");
    putVolumeEntry("page12.dat", "HOT|3|3|3|3|volume.PAG|\r\n");
    EXPECT_EQ(hotspots::readPageHotLinks(sources(true, true), "page12.dat"),
              Lines{"HOT|3|3|3|3|volume.PAG|"});
    EXPECT_EQ(hotspots::readPageHotLinks(sources(false, true), "page12.dat"),
              Lines{"HOT|2|2|2|2|bulk.PAG|"});
    EXPECT_EQ(hotspots::readPageHotLinks(sources(false, false), "page12.dat"),
              Lines{"HOT|1|1|1|1|own.PAG|"});

    // A volume without the page's entry, or a bulk file without its section, stands in for
    // nothing: the page's own file is not read.
    EXPECT_EQ(hotspots::readPageHotLinks(sources(true, true), "page13.dat"), Lines{});
    folder.put("page13.dat", "HOT|1|1|1|1|own.PAG|\r\n");
    EXPECT_EQ(hotspots::readPageHotLinks(sources(true, false), "page13.dat"), Lines{});
    EXPECT_EQ(hotspots::readPageHotLinks(sources(false, true), "page13.dat"), Lines{});
}

TEST_F(HotLinkSources, MissingOrUnreadableSourcesGiveNoRecords) {
    // The book says it has a volume and a bulk file, but neither is there.
    EXPECT_EQ(hotspots::readPageHotLinks(sources(true, false), "page12.dat"), Lines{});
    EXPECT_EQ(hotspots::readPageHotLinks(sources(false, true), "page12.dat"), Lines{});
    EXPECT_EQ(hotspots::readPageHotLinks(sources(false, false), "page12.dat"), Lines{});
    // A volume file that is not a volume.
    folder.put("Hotlinks.dat", "page12.dat\r\nHOT|1|1|1|1|x|\r\n");
    EXPECT_EQ(hotspots::readPageHotLinks(sources(true, false), "page12.dat"), Lines{});
    // A folder where the page's file should be.
    std::filesystem::create_directory(folder.file("page14.dat"));
    EXPECT_EQ(hotspots::readPageHotLinks(sources(false, false), "page14.dat"), Lines{});
}

TEST_F(HotLinkSources, EveryLineOfAPageFileOrVolumeEntryIsARecord) {
    const struct {
        const char* name;
        std::string bytes;
        Lines lines;
    } cases[] = {
        {"crlf", "A|\r\nB|\r\n", {"A|", "B|"}},
        {"crOnly", "A|\rB|\r", {"A|", "B|"}},
        {"lfAndUnterminated", "A|\nB|", {"A|", "B|"}},
        {"blankLineKept", "A|\r\n\r\nB|\r\n", {"A|", "", "B|"}},
        {"noBytes", "", {""}},
        {"macRoman", "HOT|1|2|3|4|Caf\x8e.DEF|\r\n", {"HOT|1|2|3|4|Café.DEF|"}},
        {"utf8", "HOT|1|2|3|4|Café.DEF|\r\n", {"HOT|1|2|3|4|Café.DEF|"}},
    };
    for (const auto& c : cases) {
        folder.put("page12.dat", c.bytes);
        EXPECT_EQ(hotspots::readPageHotLinks(sources(false, false), "page12.dat"), c.lines)
            << c.name;
        putVolumeEntry("page12.dat", c.bytes);
        EXPECT_EQ(hotspots::readPageHotLinks(sources(true, false), "page12.dat"), c.lines)
            << c.name << " in the volume";
    }
}

TEST_F(HotLinkSources, ABulkSectionIsHeadedByThePagesFileNameAlone) {
    const struct {
        const char* header;
        bool heads;
    } headers[] = {{"page12.dat", true},   {"PAGE12.DAT", true},   {"Page12.Dat", true},
                   {"page120.dat", false}, {"page12.dat ", false}, {"page1.dat", false},
                   {" page12.dat", false}};
    for (const auto& h : headers) {
        EXPECT_EQ(section(std::string(h.header) + "\r\nHOT|1|1|1|1|x|\r\n"),
                  h.heads ? Lines{"HOT|1|1|1|1|x|"} : Lines{})
            << '"' << h.header << '"';
    }
}

TEST_F(HotLinkSources, ABulkSectionEndsAtABlankLineTheNextHeaderOrTheEnd) {
    EXPECT_EQ(section("page11.dat\r\nHOT|9|\r\npage12.dat\r\nHOT|1|\r\nTXT|2|\r\npage13.dat\r\n"
                      "HOT|3|\r\n"),
              (Lines{"HOT|1|", "TXT|2|"}));
    EXPECT_EQ(section("page12.dat\nHOT|1|\n\nHOT|2|\n"), Lines{"HOT|1|"});
    EXPECT_EQ(section("page12.dat\rHOT|1|\rHOT|2|"), (Lines{"HOT|1|", "HOT|2|"}));
    // Only the first of two sections for the page; anything before it is skipped unread.
    EXPECT_EQ(section("not | a record\r\npage12.dat\r\nHOT|1|\r\npage12.dat\r\nHOT|2|\r\n"),
              Lines{"HOT|1|"});
    // A header followed at once by a blank line or another header holds nothing.
    EXPECT_EQ(section("page12.dat\r\n\r\nHOT|1|\r\n"), Lines{});
    EXPECT_EQ(section("page12.dat\r\nPAGE13.DAT\r\nHOT|1|\r\n"), Lines{});
    EXPECT_EQ(section("page12.dat"), Lines{});
    EXPECT_EQ(section("page12.dat\r\nHOT|1|1|1|1|Café.DEF|\r\n"), Lines{"HOT|1|1|1|1|Café.DEF|"});
}

} // namespace
