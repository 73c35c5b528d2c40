// Where a page's hot-link records are stored: the hot-link volume, the bulk hot-link file or the
// page's own file, exactly one of them; the bulk file's sections; lines and encodings; the stored
// text and its writing, whole or not at all, read back by the same rule.
#include "book/HotLinkStore.h"

#include "support/TestFiles.h"

#include "framework/files/VirtualVolume.h"

#include <gtest/gtest.h>

namespace {

using Lines = std::vector<std::string>;

// Gives each test a scratch folder that plays the book's folder, with helpers that put and read
// records in each kind of store. GoogleTest builds a new fixture for every test, so no files pass
// from one test to another.
class HotLinkStore : public ::testing::Test {
protected:
    std::optional<fw::FolderItem> item(const std::string& name) const {
        return fw::FolderItem::fromAbsolutePath(folder.file(name));
    }
    // The volume is chosen by the flag alone and its item is handed over either way; the bulk file
    // is chosen by its item being there. Neither file has to exist, which lets tests describe a
    // book whose files are missing.
    book::HotLinkStore sources(bool volume, bool bulk) const {
        return {volume, item("Hotlinks.dat"), bulk ? item("Book.dtx") : std::nullopt,
                fw::FolderItem::fromAbsolutePath(folder.path())};
    }
    // Opens the volume before thinking of creating one, so entries put earlier stay beside the new
    // one. A failed ASSERT leaves only this helper, not the test that called it.
    void putVolumeEntry(const std::string& name, const std::string& text) {
        auto volume = fw::VirtualVolume::open(*item("Hotlinks.dat"));
        if (!volume)
            volume = fw::VirtualVolume::create(*item("Hotlinks.dat"));
        ASSERT_TRUE(volume);
        auto out = volume->child(name)->createTextFile();
        out->setEncoding(fw::Encoding::None); // the bytes as they stand
        out->write(text);
        // The entry is complete only once the stream is closed, so the result of closing is
        // checked too.
        ASSERT_TRUE(out->close());
    }
    // Reads the section from bytes in memory, so the rules for headers and line ends are tested
    // without a file or a choice of store.
    static Lines section(const std::string& bulk, const std::string& page = "page12.dat") {
        auto in = fw::TextInputStream::fromBytes(bulk);
        in->setEncoding(fw::Encoding::UTF8);
        return book::bulkSection(*in, page);
    }

    // Gives nothing both when the volume cannot be opened and when it lacks the entry, so a
    // removed entry can be told from an empty one.
    std::optional<std::string> volumeEntry(const std::string& name) const {
        const auto volume = fw::VirtualVolume::open(*item("Hotlinks.dat"));
        const auto entry = volume ? volume->child(name) : std::nullopt;
        if (!entry || !entry->exists())
            return std::nullopt;
        return entry->openAsTextFile()->readAll();
    }
    // A folder of that name counts as no page file, since only regular files are read.
    std::optional<std::string> pageFile(const std::string& name) const {
        if (!std::filesystem::is_regular_file(folder.file(name)))
            return std::nullopt;
        return readFileBytes(folder.file(name));
    }

    ScratchFolder folder{"sources"};
};

using Records = std::vector<book::StoredRecord>;

// The order is volume, bulk file, page file. All three hold page 12 with a different link, so the
// link that comes back tells which one was read.
TEST_F(HotLinkStore, OnlyTheFirstSourceTheBookHasIsRead) {
    folder.put("page12.dat", "HOT|1|1|1|1|own.PAG|\r\n");
    folder.put("Book.dtx", "page12.dat\r\nHOT|2|2|2|2|bulk.PAG|\r\n");
    putVolumeEntry("page12.dat", "HOT|3|3|3|3|volume.PAG|\r\n");
    EXPECT_EQ(book::readPageHotLinks(sources(true, true), "page12.dat"),
              Lines{"HOT|3|3|3|3|volume.PAG|"});
    EXPECT_EQ(book::readPageHotLinks(sources(false, true), "page12.dat"),
              Lines{"HOT|2|2|2|2|bulk.PAG|"});
    EXPECT_EQ(book::readPageHotLinks(sources(false, false), "page12.dat"),
              Lines{"HOT|1|1|1|1|own.PAG|"});

    // A volume without the page's entry, or a bulk file without its section, stands in for
    // nothing: the page's own file is not read.
    EXPECT_EQ(book::readPageHotLinks(sources(true, true), "page13.dat"), Lines{});
    // Page 13 now has a file of its own, which the same questions must still leave unread; before
    // this line there was nothing to fall back on.
    folder.put("page13.dat", "HOT|1|1|1|1|own.PAG|\r\n");
    EXPECT_EQ(book::readPageHotLinks(sources(true, false), "page13.dat"), Lines{});
    EXPECT_EQ(book::readPageHotLinks(sources(false, true), "page13.dat"), Lines{});
}

// A source that is missing or cannot be read gives an empty list, not an error, so a caller of the
// reading cannot tell it from a page without records.
TEST_F(HotLinkStore, MissingOrUnreadableSourcesGiveNoRecords) {
    // The book says it has a volume and a bulk file, but neither is there.
    EXPECT_EQ(book::readPageHotLinks(sources(true, false), "page12.dat"), Lines{});
    EXPECT_EQ(book::readPageHotLinks(sources(false, true), "page12.dat"), Lines{});
    EXPECT_EQ(book::readPageHotLinks(sources(false, false), "page12.dat"), Lines{});
    // A volume file that is not a volume.
    folder.put("Hotlinks.dat", "page12.dat\r\nHOT|1|1|1|1|x|\r\n");
    EXPECT_EQ(book::readPageHotLinks(sources(true, false), "page12.dat"), Lines{});
    // A folder where the page's file should be.
    std::filesystem::create_directory(folder.file("page14.dat"));
    EXPECT_EQ(book::readPageHotLinks(sources(false, false), "page14.dat"), Lines{});
}

// CR LF, CR and LF all end a line, and a blank line is kept as an empty record. A file of no bytes
// gives one empty line, unlike a missing file, which gives none. The byte 8E is é in MacRoman and
// is not valid UTF-8 there, yet both spellings of the name read back alike.
TEST_F(HotLinkStore, EveryLineOfAPageFileOrVolumeEntryIsARecord) {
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
        EXPECT_EQ(book::readPageHotLinks(sources(false, false), "page12.dat"), c.lines) << c.name;
        // Replaces the entry the previous case left, in the same volume, so file and volume entry
        // are read from identical bytes.
        putVolumeEntry("page12.dat", c.bytes);
        EXPECT_EQ(book::readPageHotLinks(sources(true, false), "page12.dat"), c.lines)
            << c.name << " in the volume";
    }
}

// The header is compared as a whole line, ignoring case only. A longer number such as page120 or a
// blank at either end makes it another line, and the page then has no records.
TEST_F(HotLinkStore, ABulkSectionIsHeadedByThePagesFileNameAlone) {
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

TEST_F(HotLinkStore, ABulkSectionEndsAtABlankLineTheNextHeaderOrTheEnd) {
    EXPECT_EQ(section("page11.dat\r\nHOT|9|\r\npage12.dat\r\nHOT|1|\r\nTXT|2|\r\npage13.dat\r\n"
                      "HOT|3|\r\n"),
              (Lines{"HOT|1|", "TXT|2|"}));
    // The blank line closes the section for good: HOT|2| behind it belongs to no page, although no
    // other header has come in between.
    EXPECT_EQ(section("page12.dat\nHOT|1|\n\nHOT|2|\n"), Lines{"HOT|1|"});
    EXPECT_EQ(section("page12.dat\rHOT|1|\rHOT|2|"), (Lines{"HOT|1|", "HOT|2|"}));
    // Only the first of two sections for the page; anything before it is skipped unread.
    EXPECT_EQ(section("not | a record\r\npage12.dat\r\nHOT|1|\r\npage12.dat\r\nHOT|2|\r\n"),
              Lines{"HOT|1|"});
    // A header followed at once by a blank line or another header holds nothing.
    EXPECT_EQ(section("page12.dat\r\n\r\nHOT|1|\r\n"), Lines{});
    // The next header also counts in upper case; were it not recognised, it would be returned as a
    // record of page 12 together with the line below it.
    EXPECT_EQ(section("page12.dat\r\nPAGE13.DAT\r\nHOT|1|\r\n"), Lines{});
    EXPECT_EQ(section("page12.dat"), Lines{});
    EXPECT_EQ(section("page12.dat\r\nHOT|1|1|1|1|Café.DEF|\r\n"), Lines{"HOT|1|1|1|1|Café.DEF|"});
}

} // namespace

namespace {

// Each cell is followed by a bar and each record by CR LF, so an empty last cell shows as two
// bars. Records whose type is empty are left out, and the kept lines follow as they stand, without
// a check of their form. With nothing left to store, the text is empty, which the writing takes as
// a removal.
TEST(HotLinkText, RecordsAreStoredCellByCellAsTheyStand) {
    const struct {
        const char* name;
        Records records;
        Lines kept;
        std::string text;
    } cases[] = {
        {"two records",
         {{"HOT", "100", "200", "50", "20", "45.pag"}, {"TXT", "1", "2", "3", "4", "Café"}},
         {},
         "HOT|100|200|50|20|45.pag|\r\nTXT|1|2|3|4|Café|\r\n"},
        {"no records", {}, {}, ""},
        {"a record without a type is left out",
         {{"", "1", "1", "1", "1", "gone"}, {"KEY", "0", "0", "0", "0", ""}},
         {},
         "KEY|0|0|0|0||\r\n"},
        {"only records without a type", {{"", "1", "1", "1", "1", "x"}}, {}, ""},
        {"cells are not trimmed, reformatted or upper-cased",
         {{"hot", "012", " 5", "1e2", "x", "Ünïcødé ~ a"}},
         {},
         "hot|012| 5|1e2|x|Ünïcødé ~ a|\r\n"},
        {"kept records follow",
         {{"HOT", "1", "1", "1", "1", "a.pag"}},
         {"HOT|9|9|9|9|31.pag|", "odd line"},
         "HOT|1|1|1|1|a.pag|\r\nHOT|9|9|9|9|31.pag|\r\nodd line\r\n"},
        {"kept records alone", {}, {"TXT|1|1|1|1|k|"}, "TXT|1|1|1|1|k|\r\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(book::hotLinkText(c.records, c.kept), c.text) << c.name;
}

// Thirty records are the capacity, and the lines beyond them have to survive a save as kept lines.
// They are counted by position: the first thirty are passed over and the rest returned in order.
TEST(HotLinkText, OnlyTheRecordsPastTheThirtiethAreKept) {
    Lines lines;
    for (int i = 1; i <= 35; ++i)
        lines.push_back("HOT|" + std::to_string(i) + "|");
    // Counting starts at 1 in the texts and at 0 in the list, so index 32 is HOT|33|, the one
    // missing from the expected lines.
    lines[32] = ""; // a blank line stores nothing
    EXPECT_EQ(book::linesPastCapacity(lines), (Lines{"HOT|31|", "HOT|32|", "HOT|34|", "HOT|35|"}));
    // Exactly thirty lines are still within the capacity.
    lines.resize(30);
    EXPECT_EQ(book::linesPastCapacity(lines), Lines{});
}

} // namespace

// Takes both writable stores through the same steps: write, read back, write again, remove, remove
// once more. Writing and reading must agree on encoding and line ends, which the accented letters
// and the exact bytes check.
TEST_F(HotLinkStore, APagesRecordsGoToItsFileOrItsVolumeEntryAndReadBackTheSame) {
    const std::string text = "HOT|100|200|50|20|45.pag|\r\nTXT|1|2|3|4|Café ~ é|\r\n";
    const Lines lines = {"HOT|100|200|50|20|45.pag|", "TXT|1|2|3|4|Café ~ é|"};
    for (const bool volume : {false, true}) {
        SCOPED_TRACE(volume ? "volume" : "page file");
        // The volume has to exist before the write, as writing a page does not create one. Its
        // other page also shows that a write or removal touches a single entry.
        if (volume)
            putVolumeEntry("page13.dat", "HOT|1|1|1|1|other.pag|\r\n");
        const book::HotLinkStore store = sources(volume, false);
        EXPECT_EQ(book::writePageHotLinks(store, "page12.dat", text).outcome,
                  book::StoreWrite::Written);
        EXPECT_EQ(book::readPageHotLinks(store, "page12.dat"), lines);
        // Saved again without a change: the same bytes.
        const std::optional<std::string> first =
            volume ? volumeEntry("page12.dat") : pageFile("page12.dat");
        EXPECT_EQ(first, text);
        EXPECT_TRUE(book::writePageHotLinks(store, "page12.dat", text).stored());
        EXPECT_EQ(volume ? volumeEntry("page12.dat") : pageFile("page12.dat"), first);
        if (volume) {
            // The volume's other pages stay, and no page file is made beside it.
            EXPECT_EQ(volumeEntry("page13.dat"), "HOT|1|1|1|1|other.pag|\r\n");
            // Both passes share one folder, so this also relies on the removal at the end of the
            // first pass having deleted the page file.
            EXPECT_EQ(pageFile("page12.dat"), std::nullopt);
        }
        // An empty list removes the page's records; a second time there is nothing to remove.
        EXPECT_EQ(book::writePageHotLinks(store, "page12.dat", "").outcome,
                  book::StoreWrite::Removed);
        EXPECT_EQ(volume ? volumeEntry("page12.dat") : pageFile("page12.dat"), std::nullopt);
        EXPECT_EQ(book::readPageHotLinks(store, "page12.dat"), Lines{});
        // Removed and Nothing are kept apart: the first says records were there and are gone, the
        // second that the store was left as it was.
        EXPECT_EQ(book::writePageHotLinks(store, "page12.dat", "").outcome,
                  book::StoreWrite::Nothing);
        if (volume) {
            EXPECT_EQ(volumeEntry("page13.dat"), "HOT|1|1|1|1|other.pag|\r\n");
        }
    }
}

// Goes through the ways a write can be refused and checks two things each time: the outcome
// reported, and that the bytes stored before are still there. The steps build on one another in
// one folder, so their order matters.
TEST_F(HotLinkStore, WhatCannotBeStoredLeavesTheOldStoreByteForByte) {
    const std::string old = "HOT|1|1|1|1|old.pag|\r\n";
    const std::string text = "HOT|2|2|2|2|new.pag|\r\n";
    folder.put("page12.dat", old);
    folder.put("Book.dtx", "page12.dat\r\n" + old);

    // The bulk file is never written.
    const auto bulk = book::writePageHotLinks(sources(false, true), "page12.dat", text);
    EXPECT_EQ(bulk.outcome, book::StoreWrite::BulkRefused);
    EXPECT_EQ(readFileBytes(folder.file("Book.dtx")), "page12.dat\r\n" + old);
    // A refused bulk write does not turn to the page's own file, which reading would ignore as
    // long as the bulk file is there.
    EXPECT_EQ(pageFile("page12.dat"), old);

    // A book folder that cannot be written.
    fw::FolderItem::setAccessProbeForTests([this](const std::string& path, bool write) {
        // False refuses writing for this one path; an empty answer leaves every other question to
        // the usual check.
        return write && path == folder.path() ? std::optional<bool>(false) : std::nullopt;
    });
    const auto refused = book::writePageHotLinks(sources(false, false), "page12.dat", text);
    // Cleared before the checks: the probe is shared by all folder items and holds a pointer to
    // this fixture, so it must not outlive the test or disturb later steps.
    fw::FolderItem::setAccessProbeForTests({});
    EXPECT_EQ(refused.outcome, book::StoreWrite::Failed);
    // The path names the file that was to be written, while the reason names the folder that stood
    // in the way.
    EXPECT_EQ(refused.path, folder.file("page12.dat"));
    EXPECT_EQ(refused.reason, folder.path() + " cannot be written.");
    EXPECT_EQ(pageFile("page12.dat"), old);

    // A folder standing where the page's file should be.
    std::filesystem::create_directory(folder.file("page13.dat"));
    const auto inTheWay = book::writePageHotLinks(sources(false, false), "page13.dat", text);
    EXPECT_EQ(inTheWay.outcome, book::StoreWrite::Failed);
    EXPECT_EQ(inTheWay.reason,
              folder.file("page13.dat") + " is a folder, not a regular file: it was not written.");
    EXPECT_TRUE(std::filesystem::is_directory(folder.file("page13.dat")));

    // A page's file that is a link to a file outside the book: never written through.
    ScratchFolder outside("outside");
    const std::string elsewhere = outside.put("diary.txt", "not the book's");
    std::filesystem::create_symlink(elsewhere, folder.file("page9.dat"));
    const auto linked = book::writePageHotLinks(sources(false, false), "page9.dat", text);
    EXPECT_EQ(linked.outcome, book::StoreWrite::Failed);
    EXPECT_EQ(linked.reason, folder.file("page9.dat") +
                                 " is a link that leads out of its folder: it was not written.");
    EXPECT_EQ(readFileBytes(elsewhere), "not the book's");
    // The link itself must stay as well; replacing it with a regular file would also have left the
    // outside file unchanged.
    EXPECT_TRUE(std::filesystem::is_symlink(folder.file("page9.dat")));
    // Removes the link only, not the file it leads to.
    std::filesystem::remove(folder.file("page9.dat"));
    // It holds no records, so an empty list has nothing to remove there.
    EXPECT_EQ(book::writePageHotLinks(sources(false, false), "page13.dat", "").outcome,
              book::StoreWrite::Nothing);
    EXPECT_TRUE(std::filesystem::is_directory(folder.file("page13.dat")));

    // A damaged volume, a missing one, and one that cannot be written.
    const std::string damaged = "TSLVVOL1\x00\x00\x00\x05page12.dat";
    folder.put("Hotlinks.dat", damaged);
    const auto broken = book::writePageHotLinks(sources(true, false), "page12.dat", text);
    EXPECT_EQ(broken.outcome, book::StoreWrite::Failed);
    EXPECT_EQ(broken.path, folder.file("Hotlinks.dat"));
    EXPECT_EQ(readFileBytes(folder.file("Hotlinks.dat")), damaged);
    EXPECT_EQ(book::writePageHotLinks(sources(true, false), "page12.dat", "").outcome,
              book::StoreWrite::Nothing);
    EXPECT_EQ(readFileBytes(folder.file("Hotlinks.dat")), damaged);
    std::filesystem::remove(folder.file("Hotlinks.dat"));
    // A missing volume makes the write fail, and none is created in its place.
    EXPECT_EQ(book::writePageHotLinks(sources(true, false), "page12.dat", text).outcome,
              book::StoreWrite::Failed);
    EXPECT_FALSE(std::filesystem::exists(folder.file("Hotlinks.dat")));
    putVolumeEntry("page12.dat", old);
    // Taken after the entry is put and before writing is refused, so it is the state both refused
    // calls must leave.
    const std::string volumeBytes = readFileBytes(folder.file("Hotlinks.dat"));
    fw::FolderItem::setAccessProbeForTests([this](const std::string& path, bool write) {
        return write && path == folder.file("Hotlinks.dat") ? std::optional<bool>(false)
                                                            : std::nullopt;
    });
    const auto locked = book::writePageHotLinks(sources(true, false), "page12.dat", text);
    // Here an entry does exist, so a removal that cannot be carried out is reported as Failed and
    // not as Nothing.
    const auto lockedRemoval = book::writePageHotLinks(sources(true, false), "page12.dat", "");
    fw::FolderItem::setAccessProbeForTests({});
    EXPECT_EQ(locked.outcome, book::StoreWrite::Failed);
    EXPECT_EQ(lockedRemoval.outcome, book::StoreWrite::Failed);
    EXPECT_EQ(readFileBytes(folder.file("Hotlinks.dat")), volumeBytes);
    // None of it left a page file beside the volume.
    EXPECT_EQ(pageFile("page12.dat"), old);
}
