// What a whole-file write replaces: a regular file, or a link to one in the link's own folder;
// anything else is left as it is and the writer says why. Probes and readers of a file never
// wait on a named pipe, and the writers' lock keeps two writers of one file apart.
#include "framework/files/AtomicFile.h"
#include "framework/files/FileLock.h"
#include "framework/files/FolderItem.h"
#include "framework/files/TextStreams.h"

#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

void makeFifo(const std::string& path) {
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0) << path;
}

// A socket file at the path (its descriptor closed: the file stays).
void makeSocket(const std::string& path) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    ASSERT_LT(path.size(), sizeof address.sun_path);
    path.copy(address.sun_path, path.size());
    EXPECT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    ::close(fd);
}

// What stands at a path, links not followed.
fs::file_type kindAt(const std::string& path) {
    return fs::symlink_status(path).type();
}

struct TargetCase {
    const char* name;
    // Makes the target in `folder` (and anything it leads to in `outside`); its path.
    std::function<std::string(const ScratchFolder& folder, const ScratchFolder& outside)> make;
    // "" when the write goes ahead, else what the refusal says the target is.
    const char* refusal;
    // The file the new bytes land in when written (relative to the folder), "" for the target.
    const char* writtenFile = "";
};

void PrintTo(const TargetCase& c, std::ostream* out) {
    *out << c.name;
}

const TargetCase kTargets[] = {
    {"a regular file", [](auto& f, auto&) { return f.put("t.dat", "old"); }, ""},
    {"nothing yet", [](auto& f, auto&) { return f.file("t.dat"); }, ""},
    {"a link to a file in its folder",
     [](auto& f, auto&) {
         f.put("real.dat", "old");
         fs::create_symlink(f.file("real.dat"), f.file("t.dat"));
         return f.file("t.dat");
     },
     "", "real.dat"},
    {"a relative link to a file in its folder",
     [](auto& f, auto&) {
         f.put("real.dat", "old");
         fs::create_symlink("real.dat", f.file("t.dat"));
         return f.file("t.dat");
     },
     "", "real.dat"},
    {"a link out of its folder",
     [](auto& f, auto& o) {
         fs::create_symlink(o.put("theirs.txt", "someone else's"), f.file("t.dat"));
         return f.file("t.dat");
     },
     "is a link that leads out of its folder"},
    {"a link into a folder below",
     [](auto& f, auto&) {
         fs::create_symlink(f.put("sub/real.dat", "old"), f.file("t.dat"));
         return f.file("t.dat");
     },
     "is a link that leads out of its folder"},
    {"a link to a device",
     [](auto& f, auto&) {
         fs::create_symlink("/dev/null", f.file("t.dat"));
         return f.file("t.dat");
     },
     "is a link that leads out of its folder"},
    {"a link to nothing",
     [](auto& f, auto&) {
         fs::create_symlink(f.file("gone.dat"), f.file("t.dat"));
         return f.file("t.dat");
     },
     "is a link to a missing file"},
    {"a link to a named pipe in its folder",
     [](auto& f, auto&) {
         makeFifo(f.file("pipe"));
         fs::create_symlink("pipe", f.file("t.dat"));
         return f.file("t.dat");
     },
     "is a link to a named pipe, not to a regular file"},
    {"a named pipe",
     [](auto& f, auto&) {
         makeFifo(f.file("t.dat"));
         return f.file("t.dat");
     },
     "is a named pipe, not a regular file"},
    {"a folder",
     [](auto& f, auto&) {
         fs::create_directory(f.file("t.dat"));
         return f.file("t.dat");
     },
     "is a folder, not a regular file"},
    {"a socket",
     [](auto& f, auto&) {
         makeSocket(f.file("t.dat"));
         return f.file("t.dat");
     },
     "is a socket, not a regular file"},
};

// Each writer of whole files, given the target and the new bytes; whether it wrote.
struct Writer {
    const char* name;
    std::function<bool(const std::string& target, const std::string& bytes, const ScratchFolder&)>
        write;
};

const Writer kWriters[] = {
    {"writeTextFile",
     [](const std::string& target, const std::string& bytes, const ScratchFolder&) {
         return fw::writeTextFile(target, bytes, fw::Encoding::None);
     }},
    {"append",
     [](const std::string& target, const std::string& bytes, const ScratchFolder&) {
         // Appending to a file whose bytes were "old" gives the same bytes as writing them whole.
         const auto stream = fw::TextOutputStream::append(target);
         if (!stream)
             return false;
         stream->setEncoding(fw::Encoding::None);
         stream->write(bytes.substr(fs::exists(target) ? 3 : 0));
         return stream->close();
     }},
    {"copyFileTo",
     [](const std::string& target, const std::string& bytes, const ScratchFolder& scratch) {
         // The source as it is when it holds the bytes already (put there beforehand).
         const std::string source = readFileBytes(scratch.file("source.dat")) == bytes
                                        ? scratch.file("source.dat")
                                        : scratch.put("source.dat", bytes);
         return fw::FolderItem::fromAbsolutePath(source)->copyFileTo(
             *fw::FolderItem::fromAbsolutePath(target));
     }},
    // A download's write: its temporary file named afresh.
    {"fresh temporary file",
     [](const std::string& target, const std::string& bytes, const ScratchFolder&) {
         fw::AtomicFile file;
         return file.open(target, fw::TemporaryName::Fresh) && file.write(bytes) && file.commit();
     }},
};

void PrintTo(const Writer& w, std::ostream* out) {
    *out << w.name;
}

class WholeFileTargets : public ::testing::TestWithParam<TargetCase> {};
class WholeFileWriters : public ::testing::TestWithParam<Writer> {};

TEST_P(WholeFileTargets, OnlyARegularFileInTheTargetsFolderIsReplaced) {
    const TargetCase& c = GetParam();
    for (const Writer& writer : kWriters) {
        const std::string where = std::string(c.name) + ", " + writer.name;
        ScratchFolder folder("targets");
        ScratchFolder outside("outside");
        ScratchFolder sources("sources");
        const std::string target = c.make(folder, outside);
        const fs::file_type kindBefore = kindAt(target);
        if (writer.name == std::string("copyFileTo") && kindBefore == fs::file_type::directory)
            continue; // a copy into a folder is a copy beside its other files
        const bool written = writer.write(target, "oldnew", sources);
        if (*c.refusal == '\0') {
            EXPECT_TRUE(written) << where << ": " << fw::lastWriteError();
            const std::string landed = *c.writtenFile ? folder.file(c.writtenFile) : target;
            EXPECT_EQ(readFileBytes(landed), "oldnew") << where;
            EXPECT_EQ(fw::replacementRefusalSentence(target), "") << where;
            if (*c.writtenFile) {
                EXPECT_EQ(kindAt(target), fs::file_type::symlink) << where;
            }
        } else {
            EXPECT_FALSE(written) << where;
            EXPECT_EQ(fw::lastWriteError(), target + " " + c.refusal + ": it was not written.")
                << where;
            EXPECT_EQ(fw::replacementRefusal(target), c.refusal) << where;
            EXPECT_EQ(fw::replacementRefusalSentence(target), fw::lastWriteError()) << where;
            EXPECT_EQ(kindAt(target), kindBefore) << where;
            if (kindBefore != fs::file_type::directory) {
                EXPECT_FALSE(fw::FolderItem::fromAbsolutePath(target)->isWriteable()) << where;
            }
            // What a link leads to is untouched.
            for (const auto& entry : fs::directory_iterator(outside.path()))
                EXPECT_EQ(readFileBytes(entry.path()), "someone else's") << where;
        }
        // Nothing is left beside the target: no temporary file of a refused write.
        for (const auto& entry : fs::directory_iterator(folder.path()))
            EXPECT_EQ(entry.path().filename().string().find(".partial"), std::string::npos)
                << where << ": " << entry.path();
    }
}

// The writers' lock follows the same rule: it holds the file a write would replace, refuses a
// link the write refuses (with the write's sentence), and finds no file in anything else.
TEST_P(WholeFileTargets, TheWritersLockHoldsTheFileAWriteWouldReplace) {
    const TargetCase& c = GetParam();
    ScratchFolder folder("targets");
    ScratchFolder outside("outside");
    const std::string target = c.make(folder, outside);
    const bool isLink = kindAt(target) == fs::file_type::symlink;
    const fw::FileLock lock(target, 0ms);
    if (*c.refusal == '\0' && fs::exists(target)) {
        ASSERT_EQ(lock.state(), fw::FileLock::State::Held);
        const std::string held = *c.writtenFile ? folder.file(c.writtenFile) : target;
        EXPECT_TRUE(fs::equivalent(lock.file(), held)) << lock.file();
        EXPECT_EQ(kindAt(lock.file()), fs::file_type::regular);
        std::string bytes;
        EXPECT_TRUE(lock.readAll(bytes, 100));
        EXPECT_EQ(bytes, "old");
        EXPECT_FALSE(lock.readAll(bytes, 2)) << "more than the limit is read";
    } else if (isLink) {
        EXPECT_EQ(lock.state(), fw::FileLock::State::Refused);
        EXPECT_EQ(lock.refusal(), target + " " + c.refusal + ": it was not written.");
    } else {
        EXPECT_EQ(lock.state(), fw::FileLock::State::NotAFile);
        EXPECT_EQ(lock.refusal(), "");
    }
    if (!lock.held()) {
        std::string bytes = "unread";
        EXPECT_FALSE(lock.readAll(bytes, 100));
        EXPECT_EQ(lock.file(), "");
    }
}

// A confined removal (the way a download's copy is taken away) follows the same rule: what a
// write would refuse stays as it is, and of a link in the folder only the link goes.
TEST_P(WholeFileTargets, ARemovalTakesOnlyWhatAWriteMayReplace) {
    const TargetCase& c = GetParam();
    ScratchFolder folder("targets");
    ScratchFolder outside("outside");
    const std::string target = c.make(folder, outside);
    const fs::file_type kindBefore = kindAt(target);
    const auto folderBefore = filesBelow(folder.path());
    const auto outsideBefore = filesBelow(outside.path());
    const bool removable = *c.refusal == '\0' && kindBefore != fs::file_type::not_found;
    EXPECT_EQ(fw::removeConfinedFile(target, folder.path()), removable);
    EXPECT_EQ(kindAt(target), removable ? fs::file_type::not_found : kindBefore);
    if (*c.writtenFile) {
        EXPECT_EQ(readFileBytes(folder.file(c.writtenFile)), "old");
    }
    if (!removable) {
        EXPECT_EQ(changedFiles(folderBefore, filesBelow(folder.path())), "");
    }
    EXPECT_EQ(changedFiles(outsideBefore, filesBelow(outside.path())), "");
}

INSTANTIATE_TEST_SUITE_P(Kinds, WholeFileTargets, ::testing::ValuesIn(kTargets),
                         [](const auto& info) { return testNameOf(info.param.name); });

TEST(WholeFileWrite, AFullDiskIsToldAndTheOldFileStays) {
    ScratchFolder folder("full");
    const std::string path = folder.put("t.dat", "old");
    // The write of the last bytes (the third step) finds the disk full.
    fw::setWriteFaultForTesting(fw::writeStepsTakenForTesting() + 3, fw::WriteFault::Full);
    EXPECT_FALSE(fw::writeTextFile(path, "new", fw::Encoding::None));
    fw::setWriteFaultForTesting(0, fw::WriteFault::Fail);
    EXPECT_EQ(fw::lastWriteError(), path + " could not be written: No space left on device.");
    EXPECT_EQ(readFileBytes(path), "old");
    EXPECT_EQ(fs::directory_iterator(folder.path())->path(), path); // nothing else there
}

// A write confined to a folder (a download into a book): every folder on the way from there down
// to the target's folder is the folder's own, or a link that stays inside it. A link out of it
// or to nothing refuses the write, with the link named, and nothing is made through it; a link
// that stays inside is followed. A folder missing on the way fails the write by itself.
struct WayCase {
    const char* name;
    // Makes the way in `book` (and what it leads to in `outside`); the target's path.
    std::function<std::string(const ScratchFolder& book, const ScratchFolder& outside)> make;
    // The link the refusal names, relative to the book ("" when none), and what it is.
    const char* link;
    const char* refusal; // "" when the write goes ahead (or fails on its own: see `failure`)
    // Where the new bytes land, relative to the book ("" for the target).
    const char* writtenFile = "";
    // The failure of a write that is not refused but cannot be made ("" for none).
    const char* failure = "";
};

void PrintTo(const WayCase& c, std::ostream* out) {
    *out << c.name;
}

const char* const kLeadsOut = "a link that leads out of ";
const char* const kToNothing = "a link to nothing";

const WayCase kWays[] = {
    {"the file in the folder itself", [](auto& b, auto&) { return b.file("t.dat"); }, "", ""},
    {"a folder below", [](auto& b, auto&) { return b.put("sub/t.dat", "old"); }, "", ""},
    {"a folder below that is a link out",
     [](auto& b, auto& o) {
         o.put("theirs/keep.txt", "someone else's");
         fs::create_symlink(o.file("theirs"), b.file("sub"));
         return b.file("sub/t.dat");
     },
     "sub", kLeadsOut},
    {"a folder further down that is a link out",
     [](auto& b, auto& o) {
         o.put("theirs/c/keep.txt", "someone else's");
         fs::create_directories(b.file("a"));
         fs::create_symlink(o.file("theirs"), b.file("a/b"));
         return b.file("a/b/c/t.dat");
     },
     "a/b", kLeadsOut},
    {"a folder below that is a link to nothing",
     [](auto& b, auto& o) {
         fs::create_symlink(o.file("gone"), b.file("sub"));
         return b.file("sub/t.dat");
     },
     "sub", kToNothing},
    {"a folder below that is a link inside",
     [](auto& b, auto&) {
         b.put("shelf/t.dat", "old");
         fs::create_symlink(b.file("shelf"), b.file("sub"));
         return b.file("sub/t.dat");
     },
     "", "", "shelf/t.dat"},
    {"a folder below that is a relative link inside",
     [](auto& b, auto&) {
         fs::create_directories(b.file("shelf"));
         fs::create_symlink("shelf", b.file("sub"));
         return b.file("sub/t.dat");
     },
     "", "", "shelf/t.dat"},
    {"a link inside to a folder under a link out",
     [](auto& b, auto& o) {
         o.put("theirs/sub/keep.txt", "someone else's");
         fs::create_symlink(o.file("theirs"), b.file("shelf"));
         fs::create_symlink(b.file("shelf/sub"), b.file("sub"));
         return b.file("sub/t.dat");
     },
     "sub", kLeadsOut},
    {"a link out that leads back inside",
     [](auto& b, auto& o) {
         fs::create_directories(b.file("shelf"));
         fs::create_symlink(b.file("shelf"), o.file("back"));
         fs::create_symlink(o.file("back"), b.file("sub"));
         return b.file("sub/t.dat");
     },
     "", "", "shelf/t.dat"},
    {"a link out as the file itself, in a folder below",
     [](auto& b, auto& o) {
         fs::create_directories(b.file("sub"));
         fs::create_symlink(o.put("theirs.dat", "someone else's"), b.file("sub/t.dat"));
         return b.file("sub/t.dat");
     },
     "", "is a link that leads out of its folder"},
    {"a folder below that is missing", [](auto& b, auto&) { return b.file("none/t.dat"); }, "", "",
     "", "could not be written: No such file or directory."},
    {"a folder below that is a file",
     [](auto& b, auto&) {
         b.put("sub", "a file");
         return b.file("sub/t.dat");
     },
     "", "could not be looked at (Not a directory)"},
};

class ConfinedWrite : public ::testing::TestWithParam<WayCase> {};

TEST_P(ConfinedWrite, OnlyAWayOfTheFoldersOwnIsWrittenThrough) {
    const WayCase& c = GetParam();
    ScratchFolder book("book");
    ScratchFolder outside("outside");
    const std::string target = c.make(book, outside);
    const auto outsideBefore = filesBelow(outside.path());
    const std::string refusal = *c.link
                                    ? "lies under " + book.file(c.link) + ", " + c.refusal +
                                          (c.refusal == std::string(kLeadsOut) ? book.path() : "")
                                    : c.refusal;
    EXPECT_EQ(fw::replacementRefusal(target, book.path()), refusal);

    fw::AtomicFile file;
    const bool written = file.open(target, fw::TemporaryName::Fresh, book.path()) &&
                         file.write("oldnew") && file.commit();
    if (refusal.empty() && !*c.failure) {
        EXPECT_TRUE(written) << file.error();
        const std::string landed = *c.writtenFile ? book.file(c.writtenFile) : target;
        EXPECT_EQ(readFileBytes(landed), "oldnew");
        EXPECT_EQ(fw::replacementRefusalSentence(target, book.path()), "");
    } else {
        EXPECT_FALSE(written);
        const std::string why = refusal.empty() ? c.failure : refusal + ": it was not written.";
        EXPECT_EQ(file.error(), target + " " + why);
        EXPECT_EQ(fw::lastWriteError(), file.error());
        if (!refusal.empty()) {
            EXPECT_EQ(fw::replacementRefusalSentence(target, book.path()), file.error());
        }
    }
    // Nothing outside changed, and no temporary file is left anywhere.
    EXPECT_EQ(changedFiles(outsideBefore, filesBelow(outside.path())), "");
    for (const std::string& folder : {book.path(), outside.path()})
        for (const auto& [name, bytes] : filesBelow(folder))
            EXPECT_EQ(name.find(".partial"), std::string::npos) << name;
}

INSTANTIATE_TEST_SUITE_P(Ways, ConfinedWrite, ::testing::ValuesIn(kWays),
                         [](const auto& info) { return testNameOf(info.param.name); });

TEST(ConfinedWrite, AFileOutsideTheFolderIsRefused) {
    ScratchFolder book("book");
    ScratchFolder outside("outside");
    const std::string target = outside.file("t.dat");
    EXPECT_EQ(fw::replacementRefusal(target, book.path()), "lies outside " + book.path());
    fw::AtomicFile file;
    EXPECT_FALSE(file.open(target, fw::TemporaryName::Fresh, book.path()));
    EXPECT_EQ(file.error(), target + " lies outside " + book.path() + ": it was not written.");
    EXPECT_FALSE(fs::exists(target));
    // Through a link to the folder, the folder is the same.
    fs::create_symlink(book.path(), outside.file("alias"));
    EXPECT_EQ(fw::replacementRefusal(outside.file("alias/t.dat"), outside.file("alias")), "");
}

// The folder is reached once, when the write opens: a link put on the way afterwards takes
// neither the temporary file nor the renamed one out of the folder.
TEST(ConfinedWrite, ALinkPutOnTheWayAfterTheOpeningIsNotFollowed) {
    ScratchFolder book("book");
    ScratchFolder outside("outside");
    fs::create_directories(book.file("sub"));
    fs::create_directories(outside.file("theirs"));
    fw::AtomicFile file;
    ASSERT_TRUE(file.open(book.file("sub/t.dat"), fw::TemporaryName::Fresh, book.path()));
    fs::rename(book.file("sub"), book.file("sub.away"));
    fs::create_symlink(outside.file("theirs"), book.file("sub"));
    ASSERT_TRUE(file.write("picture"));
    EXPECT_TRUE(file.commit()) << file.error();
    EXPECT_TRUE(fs::is_empty(outside.file("theirs")));
    // The file where the folder is now, and no temporary file.
    const std::map<std::string, std::string> inBook = {{"sub", "<link>"},
                                                       {"sub.away/t.dat", "picture"}};
    EXPECT_EQ(filesBelow(book.path()), inBook);
}

// A confined removal reaches only what a confined write reaches: a file of the folder's own way,
// never one a link on the way leads out to.
TEST_P(ConfinedWrite, ARemovalTakesOnlyAFileOnAWayOfTheFoldersOwn) {
    const WayCase& c = GetParam();
    ScratchFolder book("book");
    ScratchFolder outside("outside");
    const std::string target = c.make(book, outside);
    // A file where the target's path leads, outside the book too.
    if (kindAt(target) == fs::file_type::not_found &&
        fs::is_directory(fs::path(target).parent_path())) {
        ASSERT_TRUE(fw::writeTextFile(target, "copy", fw::Encoding::None));
    }
    const auto outsideBefore = filesBelow(outside.path());
    const bool removable = !*c.refusal && !*c.failure;
    EXPECT_EQ(fw::removeConfinedFile(target, book.path()), removable);
    if (removable) {
        EXPECT_FALSE(fs::exists(*c.writtenFile ? book.file(c.writtenFile) : target));
    }
    EXPECT_EQ(changedFiles(outsideBefore, filesBelow(outside.path())), "");
}

// The folder is reached once, when the removal opens: a folder swapped for a link out afterwards
// (in one step, as RENAME_EXCHANGE swaps two names) takes the removal nowhere else. The file goes
// from the folder that was opened, wherever it stands now, and the file of the same name outside
// stays.
TEST(ConfinedRemoval, AFolderSwappedForALinkOutAfterTheOpeningTakesNothingOutside) {
    ScratchFolder book("book");
    ScratchFolder outside("outside");
    book.put("sub/page2.pag", "copy");
    outside.put("theirs/page2.pag", "someone else's");
    fs::create_symlink(outside.file("theirs"), book.file("swap"));
    fw::ConfinedRemoval removal;
    ASSERT_TRUE(removal.open(book.file("sub/page2.pag"), book.path()));
    ASSERT_EQ(::renameat2(AT_FDCWD, book.file("sub").c_str(), AT_FDCWD, book.file("swap").c_str(),
                          RENAME_EXCHANGE),
              0);
    EXPECT_TRUE(removal.remove());
    EXPECT_EQ(readFileBytes(outside.file("theirs/page2.pag")), "someone else's");
    const std::map<std::string, std::string> inBook = {{"sub", "<link>"}};
    EXPECT_EQ(filesBelow(book.path()), inBook);
    EXPECT_TRUE(fs::is_empty(book.file("swap")));
    // Swapped before the opening, the way is refused and nothing is removed.
    book.put("swap/page3.pag", "copy");
    outside.put("theirs/page3.pag", "someone else's");
    EXPECT_FALSE(fw::removeConfinedFile(book.file("sub/page3.pag"), book.path()));
    EXPECT_EQ(readFileBytes(outside.file("theirs/page3.pag")), "someone else's");
}

// Each kind of removal takes only its own files: any file or link, a regular file, or an empty
// regular file (a copy removed only while it is still empty). A folder is never removed.
TEST(ConfinedRemoval, EachKindTakesOnlyItsOwnFiles) {
    using fw::RemovedFile;
    const struct {
        const char* name;
        std::function<void(const ScratchFolder&)> make;
        std::vector<RemovedFile> removedBy;
    } items[] = {
        {"empty.dat",
         [](auto& b) { b.put("empty.dat", ""); },
         {RemovedFile::Any, RemovedFile::RegularOnly, RemovedFile::EmptyOnly}},
        {"full.dat",
         [](auto& b) { b.put("full.dat", "bytes"); },
         {RemovedFile::Any, RemovedFile::RegularOnly}},
        {"link.dat",
         [](auto& b) {
             b.put("real.dat", "");
             fs::create_symlink("real.dat", b.file("link.dat"));
         },
         {RemovedFile::Any}},
        {"folder", [](auto& b) { fs::create_directory(b.file("folder")); }, {}},
    };
    for (const auto& item : items) {
        for (const RemovedFile which :
             {RemovedFile::Any, RemovedFile::RegularOnly, RemovedFile::EmptyOnly}) {
            ScratchFolder book("book");
            item.make(book);
            const bool removed = std::find(item.removedBy.begin(), item.removedBy.end(), which) !=
                                 item.removedBy.end();
            const std::string where =
                std::string(item.name) + ", kind " + std::to_string(static_cast<int>(which));
            EXPECT_EQ(fw::removeConfinedFile(book.file(item.name), book.path(), which), removed)
                << where;
            EXPECT_EQ(kindAt(book.file(item.name)) == fs::file_type::not_found, removed) << where;
            if (item.name == std::string("link.dat")) {
                EXPECT_TRUE(fs::exists(book.file("real.dat"))) << where;
            }
        }
    }
}

// A write past the file-size limit fails as a write to a full disk does: the process goes on (the
// signal of the limit is ignored), the writer says why, the old file stays and nothing is left.
TEST_P(WholeFileWriters, AWritePastTheFileSizeLimitFailsAndLeavesTheOldFile) {
    const Writer& writer = GetParam();
    ScratchFolder folder("limited");
    ScratchFolder sources("sources");
    const std::string target = folder.put("t.dat", "old");
    const std::string bytes = "old" + std::string(20 * 1024, 'x');
    bool written = true;
    {
        sources.put("source.dat", bytes); // a copy's source, made before the limit
        const FileSizeLimit limit(16 * 1024);
        written = writer.write(target, bytes, sources);
    }
    EXPECT_FALSE(written);
    EXPECT_EQ(fw::lastWriteError(), target + " could not be written: File too large.");
    EXPECT_EQ(readFileBytes(target), "old");
    EXPECT_EQ(filesBelow(folder.path()).size(), 1u) << "a temporary file is left";
}

INSTANTIATE_TEST_SUITE_P(Writers, WholeFileWriters, ::testing::ValuesIn(kWriters),
                         [](const auto& info) { return testNameOf(info.param.name); });

// Runs `probe` and fails, unblocking it, when it has not ended within five seconds: a probe
// that opens a named pipe would wait for the other end for ever.
void expectPromptly(const std::string& fifo, const std::string& what,
                    const std::function<void()>& probe) {
    auto done = std::async(std::launch::async, probe);
    if (done.wait_for(5s) == std::future_status::ready)
        return;
    ADD_FAILURE() << what << " waited on the named pipe " << fifo;
    const int both = ::open(fifo.c_str(), O_RDWR | O_NONBLOCK); // lets the waiting open go on
    done.wait();
    if (both >= 0)
        ::close(both);
}

TEST(FileProbes, ANamedPipeIsNeitherReadableNorWriteableAndIsNeverWaitedOn) {
    ScratchFolder folder("pipes");
    const std::string fifo = folder.file("results.tk3");
    makeFifo(fifo);
    fs::create_symlink("results.tk3", folder.file("link.tk3"));
    for (const std::string& path : {fifo, folder.file("link.tk3")}) {
        const fw::FolderItem item = *fw::FolderItem::fromAbsolutePath(path);
        expectPromptly(fifo, path + " isReadable", [&] { EXPECT_FALSE(item.isReadable()); });
        expectPromptly(fifo, path + " isWriteable", [&] { EXPECT_FALSE(item.isWriteable()); });
        expectPromptly(fifo, path + " opened as text",
                       [&] { EXPECT_EQ(item.openAsTextFile(), nullptr); });
        expectPromptly(fifo, path + " locked", [&] {
            // The link to it is refused as a whole-file write refuses it.
            EXPECT_EQ(fw::FileLock(path, 0ms).state(),
                      path == fifo ? fw::FileLock::State::NotAFile : fw::FileLock::State::Refused);
        });
        EXPECT_TRUE(item.exists());
        EXPECT_FALSE(item.isDirectory());
        EXPECT_EQ(item.length(), 0u);
    }
    EXPECT_EQ(kindAt(fifo), fs::file_type::fifo);
}

TEST(FileLock, ASecondWriterWaitsItsTurnOrIsToldTheFileIsInUse) {
    ScratchFolder folder("lock");
    const std::string path = folder.put("t.tk3", "old");
    EXPECT_EQ(fw::FileLock(folder.file("none.tk3"), 0ms).state(), fw::FileLock::State::NotAFile);
    EXPECT_EQ(fw::FileLock(folder.path(), 0ms).state(), fw::FileLock::State::NotAFile);

    auto first = std::make_unique<fw::FileLock>(path, 0ms);
    ASSERT_TRUE(first->held());
    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(fw::FileLock(path, 200ms).state(), fw::FileLock::State::InUse);
    EXPECT_GE(std::chrono::steady_clock::now() - started, 200ms);

    // A second writer waits; the first replaces the file and lets go. The second's lock is then
    // on the file the path names now, not on the one that was replaced.
    std::promise<void> release;
    auto second = std::async(std::launch::async, [&] {
        fw::FileLock lock(path, 5s);
        const bool held = lock.held();
        release.get_future().wait();
        return held;
    });
    std::this_thread::sleep_for(100ms);
    ASSERT_TRUE(fw::writeTextFile(path, "new", fw::Encoding::None));
    first.reset();
    const auto waited = std::chrono::steady_clock::now();
    while (fw::FileLock(path, 0ms).held() && std::chrono::steady_clock::now() - waited < 5s)
        std::this_thread::sleep_for(10ms);
    EXPECT_EQ(fw::FileLock(path, 0ms).state(), fw::FileLock::State::InUse);
    release.set_value();
    EXPECT_TRUE(second.get());
    EXPECT_TRUE(fw::FileLock(path, 0ms).held());
}

// A write of the file a writers' lock holds replaces that file only: when something else has
// taken its place since it was locked and read, nothing is written, what stands there stays as
// it is, and the writer says why.
struct PlaceCase {
    const char* name;
    // Done to the locked file's place between the read and the write; the folder and a folder
    // outside it are given.
    std::function<void(const std::string& path, const ScratchFolder& outside)> meanwhile;
    bool written;
};

const PlaceCase kPlaces[] = {
    {"left alone", [](const std::string&, const ScratchFolder&) {}, true},
    {"moved away",
     [](const std::string& path, const ScratchFolder&) { fs::rename(path, path + ".away"); },
     false},
    {"another file put in its place",
     [](const std::string& path, const ScratchFolder& outside) {
         fs::copy_file(outside.file("theirs.tk3"), path + ".new");
         fs::rename(path + ".new", path);
     },
     false},
    {"a link out of the folder put in its place",
     [](const std::string& path, const ScratchFolder& outside) {
         fs::rename(path, path + ".away");
         fs::create_symlink(outside.file("theirs.tk3"), path);
     },
     false},
};

void PrintTo(const PlaceCase& c, std::ostream* out) {
    *out << c.name;
}

class LockedWrite : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(LockedWrite, ReplacesOnlyTheFileThatWasLockedAndRead) {
    const PlaceCase& c = GetParam();
    ScratchFolder folder("locked");
    ScratchFolder outside("outside");
    const std::string theirs = outside.put("theirs.tk3", "someone else's");
    const std::string path = folder.put("t.tk3", "mine");
    fw::FileLock lock(path, 0ms);
    ASSERT_TRUE(lock.held());
    c.meanwhile(path, outside);
    // What was locked is read from the open file, whatever the path names now.
    std::string read;
    ASSERT_TRUE(lock.readAll(read, 100));
    EXPECT_EQ(read, "mine");
    const fs::file_type placeBefore = kindAt(path);
    const std::string bytesBefore = readFileBytes(path);

    fw::AtomicFile file;
    ASSERT_TRUE(file.open(lock));
    ASSERT_TRUE(file.write(read + " and more"));
    EXPECT_EQ(file.commit(), c.written);
    if (c.written) {
        EXPECT_EQ(readFileBytes(path), "mine and more");
    } else {
        EXPECT_EQ(file.error(),
                  path + " has been moved or replaced since it was read: it was not written.");
        EXPECT_EQ(kindAt(path), placeBefore);
        EXPECT_EQ(readFileBytes(path), bytesBefore);
        if (fs::exists(path + ".away")) {
            EXPECT_EQ(readFileBytes(path + ".away"), "mine");
        }
    }
    EXPECT_EQ(readFileBytes(theirs), "someone else's");
    // No temporary file is left beside it.
    for (const auto& entry : fs::directory_iterator(folder.path()))
        EXPECT_EQ(entry.path().filename().string().find(".partial"), std::string::npos)
            << entry.path();
}

INSTANTIATE_TEST_SUITE_P(Places, LockedWrite, ::testing::ValuesIn(kPlaces),
                         [](const auto& info) { return testNameOf(info.param.name); });

TEST(LockedWrite, ThroughALinkInItsFolderTheLinkedFileIsReplacedAndTheLinkStays) {
    ScratchFolder folder("locked-link");
    folder.put("real.tk3", "mine");
    fs::create_symlink("real.tk3", folder.file("t.tk3"));
    fw::FileLock lock(folder.file("t.tk3"), 0ms);
    ASSERT_TRUE(lock.held());
    fw::AtomicFile file;
    ASSERT_TRUE(file.open(lock));
    ASSERT_TRUE(file.write("mine and more"));
    ASSERT_TRUE(file.commit()) << file.error();
    EXPECT_EQ(kindAt(folder.file("t.tk3")), fs::file_type::symlink);
    EXPECT_EQ(readFileBytes(folder.file("real.tk3")), "mine and more");
}

// A download's temporary file is its own: a fresh name each time, never one that is there.
TEST(FreshTemporaryFile, IsANewFileOfItsOwnBesideTheTarget) {
    ScratchFolder folder("fresh");
    ScratchFolder outside("outside");
    const std::string target = folder.file("page2.pag");
    // Links where a fixed name would be.
    fs::create_symlink(outside.put("theirs.png", "someone else's"),
                       fw::atomicWriteTemporaryPath(target));
    fs::create_symlink(outside.file("gone.png"), folder.file(".page2.pag.download"));
    fw::AtomicFile first;
    fw::AtomicFile second;
    ASSERT_TRUE(first.open(target, fw::TemporaryName::Fresh));
    ASSERT_TRUE(second.open(target, fw::TemporaryName::Fresh));
    EXPECT_NE(first.temporaryPath(), second.temporaryPath());
    for (const fw::AtomicFile* file : {&first, &second}) {
        EXPECT_EQ(fs::path(file->temporaryPath()).parent_path(), fs::path(folder.path()));
        EXPECT_EQ(kindAt(file->temporaryPath()), fs::file_type::regular);
    }
    ASSERT_TRUE(first.write("picture"));
    ASSERT_TRUE(first.flush());
    EXPECT_EQ(readFileBytes(first.temporaryPath()), "picture"); // for a look before the commit
    ASSERT_TRUE(first.commit());
    second.discard();
    EXPECT_EQ(readFileBytes(target), "picture");
    EXPECT_EQ(kindAt(target), fs::file_type::regular);
    EXPECT_EQ(readFileBytes(outside.file("theirs.png")), "someone else's");
    EXPECT_FALSE(fs::exists(outside.file("gone.png")));
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder.path()))
        ++entries;
    EXPECT_EQ(entries, 3u); // the target and the two links, as they were
}

} // namespace
