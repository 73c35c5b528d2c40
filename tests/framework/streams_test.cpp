/*
 * Checks the text and binary streams and the whole-file helpers on in-memory bytes and on files in
 * scratch folders. Input tests cover line ends, encodings, integer byte order and bad lengths.
 * Output tests follow a replacement from create or append through write to close: the text goes to
 * a temporary file beside the target and takes the target's place when the stream is closed or
 * goes out of scope normally. An exception, a failed close or a second writer must leave the
 * target as it was.
 */
#include "framework/files/AtomicFile.h"
#include "framework/files/BinaryStream.h"
#include "framework/files/TextStreams.h"

#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

using fw::Encoding;

namespace {
// Reads before testing for the end, so empty input still gives one empty line. The stream must
// report the end right after the last line, or a closing line end would add an extra one.
std::vector<std::string> readLines(const std::string& bytes) {
    auto stream = fw::TextInputStream::fromBytes(bytes);
    std::vector<std::string> lines;
    do {
        lines.push_back(stream->readLine());
    } while (!stream->eof());
    return lines;
}
} // namespace

TEST(TextInputStream, LineEndsAndTheReadThenTestLoop) {
    using Lines = std::vector<std::string>;
    // CR, LF and CR LF each end one line, but LF CR is two ends, so "a\n\rb" has an empty line in
    // the middle. A line end at the very end closes the last line and opens no new one.
    const std::pair<std::string, Lines> cases[] = {
        {"", {""}},
        {"a", {"a"}},
        {"a\n", {"a"}},
        {"a\nb", {"a", "b"}},
        {"a\rb\r", {"a", "b"}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\n\n", {"a", ""}},
        {"a\r\rb", {"a", "", "b"}},
        {"a\n\rb", {"a", "", "b"}},
        {"\n", {""}},
        {"a\r\n\r\nb", {"a", "", "b"}},
    };
    // PrintToString escapes the control characters, so the failing case can be told from the
    // message.
    for (const auto& [bytes, lines] : cases)
        EXPECT_EQ(readLines(bytes), lines) << testing::PrintToString(bytes);
}

TEST(TextInputStream, EncodingsApplyToLinesAndReadAll) {
    auto stream = fw::TextInputStream::fromBytes("caf\x8e\rrest\x8e\r\n");
    stream->setEncoding(Encoding::MacRoman);
    EXPECT_EQ(stream->readLine(), "caf\xc3\xa9");
    // Goes on where readLine stopped, past the CR. The text is converted to UTF-8 but its line
    // ends stay as they are in the file.
    EXPECT_EQ(stream->readAll(), "rest\xc3\xa9\r\n");
    EXPECT_TRUE(stream->eof());
    EXPECT_EQ(stream->readLine(), "");

    // With no encoding set the byte comes back unchanged, though it is not valid UTF-8 by itself.
    auto raw = fw::TextInputStream::fromBytes("\x8e");
    EXPECT_EQ(raw->readAll(), "\x8e");

    // The mixed reader decides for the whole file, not line by line.
    auto mixed = fw::TextInputStream::fromBytes("caf\xc3\xa9\nold\x8e");
    mixed->setEncoding(Encoding::UTF8OrMacRoman);
    EXPECT_EQ(mixed->readLine(), "caf\xe2\x88\x9a\xc2\xa9");
}

TEST(TextInputStream, MissingFoldersAndFilesGiveNoStream) {
    ScratchFolder dir;
    EXPECT_EQ(fw::TextInputStream::open(dir.file("missing.txt")), nullptr);
    // A folder can be opened for reading on some systems, so it is tested apart from a missing
    // file.
    EXPECT_EQ(fw::TextInputStream::open(dir.path()), nullptr);
    EXPECT_EQ(fw::TextInputStream::open(""), nullptr);
    auto stream = fw::TextInputStream::open(dir.put("one.txt", "x\ny"));
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(stream->readLine(), "x");
}

TEST(TextOutputStream, ReplacesTheFileOnlyOnClose) {
    ScratchFolder dir;
    const std::string path = dir.put("out.txt", "old");
    auto out = fw::TextOutputStream::create(path);
    ASSERT_NE(out, nullptr);
    out->setLineEnding("\r\n");
    out->writeLine("HOT|1|2|");
    out->write("caf\xc3\xa9");
    EXPECT_EQ(readFileBytes(path), "old");
    EXPECT_TRUE(out->close());
    EXPECT_EQ(readFileBytes(path), "HOT|1|2|\r\ncaf\xc3\xa9");
    EXPECT_TRUE(out->close()); // a second close repeats the answer
}

TEST(TextOutputStream, MacRomanAndAppend) {
    ScratchFolder dir;
    const std::string path = dir.put("track.txt", "head|");
    {
        // The inner block ends the stream's life without a close call; leaving it normally puts
        // the new text in place, with the old "head|" kept in front.
        auto out = fw::TextOutputStream::append(path);
        ASSERT_NE(out, nullptr);
        out->setEncoding(Encoding::MacRoman);
        out->write("caf\xc3\xa9|"); // closed by going out of scope
    }
    EXPECT_EQ(readFileBytes(path), "head|caf\x8e|");
    // Appending to a file that does not exist starts a new one.
    auto fresh = fw::TextOutputStream::append(dir.file("new.txt"));
    ASSERT_NE(fresh, nullptr);
    fresh->write("x");
    EXPECT_TRUE(fresh->close());
    EXPECT_EQ(readFileBytes(dir.file("new.txt")), "x");
}

TEST(TextOutputStream, AnExceptionDiscardsTheNewText) {
    ScratchFolder dir;
    const std::string path = dir.put("keep.txt", "old");
    try {
        auto out = fw::TextOutputStream::create(path);
        out->write("half");
        // The stream is destroyed while the exception unwinds, and unlike a normal end of scope
        // this must not put "half" in place of the old text.
        throw std::runtime_error("stop");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(readFileBytes(path), "old");
}

TEST(TextOutputStream, UnwriteablePlacesGiveNoStream) {
    ScratchFolder dir;
    EXPECT_EQ(fw::TextOutputStream::create(dir.file("missing/out.txt")), nullptr);
    EXPECT_EQ(fw::TextOutputStream::create(dir.path()), nullptr);
    // Root may write whatever the permission bits say, so the check would fail there. The folder
    // gets its write permission back afterwards so that it can be cleaned up.
    if (geteuid() != 0) {
        ::chmod(dir.path().c_str(), 0500);
        EXPECT_EQ(fw::TextOutputStream::create(dir.file("out.txt")), nullptr);
        ::chmod(dir.path().c_str(), 0700);
    }
}

TEST(TextFiles, ReadAndWriteWhole) {
    ScratchFolder dir;
    std::string text = "x";
    EXPECT_FALSE(fw::readTextFile(dir.file("none"), Encoding::UTF8, text));
    // A failed read empties the string, so the caller does not go on with the earlier "x".
    EXPECT_EQ(text, "");
    ASSERT_TRUE(fw::writeTextFile(dir.file("a.txt"), "\xc3\xa9", Encoding::MacRoman));
    EXPECT_EQ(readFileBytes(dir.file("a.txt")), "\x8e");
    ASSERT_TRUE(fw::readTextFile(dir.file("a.txt"), Encoding::MacRoman, text));
    EXPECT_EQ(text, "\xc3\xa9");
}

TEST(BinaryInputStream, BigEndianIntegersAndByteRuns) {
    ScratchFolder dir;
    // The length is given because the text starts with zero bytes, which would end a plain C
    // string: 4 + 3 + 4 = 11. The literal is split because "\x03abc" would be read as one long hex
    // escape.
    const std::string path = dir.put("bulk.bin", std::string("\x00\x00\x00\x03"
                                                             "abc"
                                                             "\xff\xff\xff\xfe",
                                                             11));
    auto in = fw::BinaryInputStream::open(path);
    ASSERT_NE(in, nullptr);
    EXPECT_EQ(in->length(), 11);
    EXPECT_EQ(in->readInt32(), 3);
    EXPECT_EQ(in->read(3), "abc");
    // Integers are signed: FF FF FF FE is -2.
    EXPECT_EQ(in->readInt32(), -2);
    EXPECT_TRUE(in->eof());
    EXPECT_FALSE(in->failed());

    // The same four bytes, 00 00 00 03, now count from the low end, so the 3 lands in the top
    // byte.
    in->setPosition(0);
    in->setLittleEndian(true);
    EXPECT_EQ(in->readInt32(), 0x03000000);
}

TEST(BinaryInputStream, BadLengthsStopWithoutHugeReads) {
    ScratchFolder dir;
    auto in = fw::BinaryInputStream::open(dir.put("short.bin", "ab"));
    ASSERT_NE(in, nullptr);
    // A negative length reads nothing and marks the stream failed, but later reads still work.
    EXPECT_EQ(in->read(-5), "");
    EXPECT_TRUE(in->failed());
    // The length is cut to the two bytes that are there, so a damaged length field does not ask
    // for a terabyte of memory.
    EXPECT_EQ(in->read(int64_t{1} << 40), "ab");
    // Fewer than four bytes remain, so the answer is 0; a caller has to look at the stream's state
    // to tell it from a stored zero.
    EXPECT_EQ(in->readInt32(), 0);
    EXPECT_TRUE(in->eof());
    EXPECT_EQ(fw::BinaryInputStream::open(dir.file("none.bin")), nullptr);
    EXPECT_EQ(fw::BinaryInputStream::open(dir.path()), nullptr);
}

TEST(TextOutputStream, AFailedReplacementIsReported) {
    ScratchFolder dir;
    std::filesystem::create_directory(dir.file("gone"));
    auto out = fw::TextOutputStream::create(dir.file("gone/out.txt"));
    ASSERT_NE(out, nullptr);
    out->write("text");
    // Takes the folder away under the open stream, so creating it succeeded and the failure can
    // show only at close. The second close repeats the same answer.
    std::filesystem::remove_all(dir.file("gone"));
    EXPECT_FALSE(out->close());
    EXPECT_TRUE(out->writeFailed());
    EXPECT_FALSE(out->close());
}

TEST(TextOutputStream, AReplacementKeepsPermissionsLinksAndNoTemporaryFile) {
    ScratchFolder dir;
    const std::string path = dir.put("track.tk3", "old");
    ::chmod(path.c_str(), 0640);
    ::symlink(path.c_str(), dir.file("link.tk3").c_str());
    // Written through the link: the file it points to is replaced and the link stays a link.
    // Renaming over the link itself would leave the old file untouched.
    ASSERT_TRUE(fw::writeTextFile(dir.file("link.tk3"), "new", Encoding::UTF8));
    EXPECT_TRUE(std::filesystem::is_symlink(dir.file("link.tk3")));
    EXPECT_EQ(readFileBytes(path), "new");
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    // The mask removes the file type bits that stat puts in the same field.
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    // A temporary file a killed writer left is the next write's to remove; only the file stays.
    dir.put(".track.tk3.partial", "half");
    // The name is fixed by the target, which is how the next write finds what an earlier one left
    // behind.
    EXPECT_EQ(fw::atomicWriteTemporaryPath(path), dir.file(".track.tk3.partial"));
    ASSERT_TRUE(fw::writeTextFile(path, "newer", Encoding::UTF8));
    EXPECT_EQ(readFileBytes(path), "newer");
    EXPECT_FALSE(std::filesystem::exists(dir.file(".track.tk3.partial")));
}

TEST(TextOutputStream, ASecondWriterOfTheSameFileWaitsItsTurn) {
    ScratchFolder dir;
    const std::string path = dir.put("track.tk3", "old");
    auto first = fw::TextOutputStream::create(path);
    ASSERT_NE(first, nullptr);
    first->write("first");
    // While the first writer holds its temporary file, a second cannot take it away.
    EXPECT_EQ(fw::TextOutputStream::create(path), nullptr);
    // The whole-file helper is turned away too and reports it by returning false. After the first
    // writer closes, the same call succeeds.
    EXPECT_FALSE(fw::writeTextFile(path, "second", Encoding::UTF8));
    EXPECT_TRUE(first->close());
    EXPECT_EQ(readFileBytes(path), "first");
    EXPECT_TRUE(fw::writeTextFile(path, "second", Encoding::UTF8));
    EXPECT_EQ(readFileBytes(path), "second");
}
