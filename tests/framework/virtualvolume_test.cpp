/*
 * Exercises a volume, a single file that holds named entries, through its whole life: create,
 * open, write, read, replace and remove. An entry is reached with child() and written through a
 * text stream whose close() reports whether the change was kept. The tests reopen the file to
 * prove that changes reached the disk, feed damaged copies to open(), and check that a volume made
 * from bytes in memory can be read but not changed.
 */
#include "framework/files/VirtualVolume.h"

#include "support/TestFiles.h"

#include <gtest/gtest.h>

namespace {
// Dereferences the result unchecked, so the path must be one that yields an item; the file itself
// need not exist yet.
fw::FolderItem itemAt(const std::string& path) {
    return *fw::FolderItem::fromAbsolutePath(path);
}

// Overwrites bytes in place and keeps the length, so at + with.size() must not pass the end of
// bytes.
std::string patched(std::string bytes, size_t at, std::string_view with) {
    for (size_t i = 0; i < with.size(); ++i)
        bytes[at + i] = with[i];
    return bytes;
}
} // namespace

TEST(VirtualVolume, EntriesAreWrittenReadAndRemoved) {
    ScratchFolder dir;
    const auto file = itemAt(dir.file("Hotlinks.dat"));
    EXPECT_FALSE(fw::VirtualVolume::open(file)); // missing
    ASSERT_TRUE(fw::VirtualVolume::create(file));

    auto volume = fw::VirtualVolume::open(file);
    ASSERT_TRUE(volume);
    // child() gives a handle even for an entry that is not there yet; only createTextFile() and a
    // successful close() bring it into being.
    const auto page = volume->child("page12.dat");
    ASSERT_TRUE(page);
    EXPECT_FALSE(page->exists());
    EXPECT_EQ(page->openAsTextFile(), nullptr);
    auto out = page->createTextFile();
    out->setLineEnding("\r\n");
    out->writeLine("HOT|10|20|30|40|45.pag|");
    ASSERT_TRUE(out->close());

    // A fresh open sees the entry, by any case of its name.
    const auto again = fw::VirtualVolume::open(file);
    ASSERT_TRUE(again);
    const auto entry = again->child("PAGE12.DAT");
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->name(), "page12.dat");
    // The 23 characters of the line plus the two of the CRLF ending.
    EXPECT_EQ(entry->length(), 25u);
    auto in = entry->openAsTextFile();
    EXPECT_EQ(in->readLine(), "HOT|10|20|30|40|45.pag|");
    EXPECT_TRUE(in->eof());

    auto replace = again->child("page12.dat")->createTextFile();
    replace->write("TXT|1|2|3|4|answer|");
    ASSERT_TRUE(replace->close());
    auto second = again->child("page13.dat")->createTextFile();
    second->write("x");
    ASSERT_TRUE(second->close());
    EXPECT_EQ(fw::VirtualVolume::open(file)->names(),
              (std::vector<std::string>{"page12.dat", "page13.dat"}));
    EXPECT_EQ(fw::VirtualVolume::open(file)->child("page12.dat")->openAsTextFile()->readAll(),
              "TXT|1|2|3|4|answer|");

    EXPECT_TRUE(again->child("page12.dat")->remove());
    EXPECT_FALSE(again->child("page12.dat")->remove());
    EXPECT_EQ(fw::VirtualVolume::open(file)->names(), (std::vector<std::string>{"page13.dat"}));
    // A name that holds a path is refused outright, unlike a plain name that is merely absent.
    EXPECT_FALSE(again->child("../page1.dat"));
}

TEST(VirtualVolume, DamagedFilesAreNoVolumes) {
    ScratchFolder dir;
    const auto file = itemAt(dir.file("v.dat"));
    ASSERT_TRUE(fw::VirtualVolume::create(file));
    auto out = fw::VirtualVolume::open(file)->child("a")->createTextFile();
    out->write("abc");
    ASSERT_TRUE(out->close());
    // The patches below rely on this layout: the entry count in four bytes at offset 8, high byte
    // first, the single entry from offset 12, its name "a" at 14, its data length in four bytes at
    // 15 and "abc" at 19, 22 bytes in all.
    const std::string good = readFileBytes(file.absolutePath());

    const std::string bad[] = {
        "",
        "plain text",
        good.substr(0, good.size() - 1),                                  // truncated
        good + "x",                                                       // trailing bytes
        patched(good, 8, "\xff\xff\xff\xff"),                             // huge count
        patched(good, 15, "\x7f\xff\xff\xff"),                            // huge data length
        patched(good, 14, "/"),                                           // name no longer plain
        patched(good, 8, std::string("\0\0\0\x02", 4)) + good.substr(12), // "a" given twice
    };
    for (const auto& bytes : bad)
        EXPECT_FALSE(fw::VirtualVolume::open(itemAt(dir.put("bad.dat", bytes)))) << bytes.size();
    EXPECT_TRUE(fw::VirtualVolume::open(itemAt(dir.put("good.dat", good))));
    // The path here is the scratch folder itself, where no volume file can be created.
    EXPECT_FALSE(fw::VirtualVolume::create(itemAt(dir.path())));
}

TEST(VirtualVolume, AVolumeFromBytesReadsAndRefusesChanges) {
    ScratchFolder dir;
    const auto file = itemAt(dir.file("Hotlinks.dat"));
    ASSERT_TRUE(fw::VirtualVolume::create(file));
    auto out = fw::VirtualVolume::open(file)->child("page1.dat")->createTextFile();
    out->write("HOT|1|2|3|4|x|");
    ASSERT_TRUE(out->close());
    const std::string bytes = readFileBytes(file.absolutePath());

    const auto volume = fw::VirtualVolume::fromBytes(bytes);
    ASSERT_TRUE(volume);
    EXPECT_EQ(volume->bytes(), bytes);
    EXPECT_EQ(volume->child("PAGE1.DAT")->openAsTextFile()->readAll(), "HOT|1|2|3|4|x|");
    // A read-only volume still hands out a stream and accepts the write; the refusal shows only
    // when close() returns false.
    auto change = volume->child("page2.dat")->createTextFile();
    change->write("y");
    EXPECT_FALSE(change->close());
    EXPECT_FALSE(volume->child("page1.dat")->remove());
    EXPECT_EQ(volume->names(), std::vector<std::string>{"page1.dat"});
    // These eight bytes end just where the entry count would begin, so the header is incomplete.
    EXPECT_FALSE(fw::VirtualVolume::fromBytes("TSLVVOL1"));
}
