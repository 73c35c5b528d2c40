/*
 * Checks how files and folders are named, found, changed and kept within bounds, using real
 * entries on disk. A typical test fills a scratch folder, reaches an entry by absolute path or
 * through child(), acts on it, and then reads the disk again where the object's own word would not
 * be enough. A lookup that is refused gives an empty optional, while a missing but allowed name
 * gives an item that does not exist yet; a failed action returns false. The access probe, the
 * application folder and its environment variable belong to the whole process, so the tests that
 * set them also clear them.
 */
#include "framework/files/FolderItem.h"
#include "framework/files/StandardFolders.h"

#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// Dereferences without a check: the scratch folder exists as long as dir lives, so its path
// resolves.
fw::FolderItem folderOf(const ScratchFolder& dir) {
    return *fw::FolderItem::fromAbsolutePath(dir.path());
}
} // namespace

TEST(FolderItem, PlainNameGuard) {
    // Names are judged by what they decode to: "%2e%2e" becomes "..", and "%252e%252e" does so
    // after two rounds, while "%20" gives just a space. The length 3 in the std::string keeps the
    // zero byte, which would otherwise cut the name to "a". The length limit lies between 255 and
    // 256.
    const std::pair<std::string, bool> cases[] = {
        {"page12.dat", true},
        {".TPF", true},
        {"._page1.png", true},
        {"a b%20c", true},
        {"", false},
        {".", false},
        {"..", false},
        {"a/b", false},
        {"a\\b", false},
        {std::string("a\0b", 3), false},
        {"%2e%2e", false},
        {"%2e%2e%2f", false},
        {"..%2fetc", false},
        {"a%2Fb", false},
        {"a%5cb", false},
        {"%00", false},
        {"%252e%252e", false},
        {std::string(256, 'a'), false},
        {std::string(255, 'a'), true},
    };
    for (const auto& [name, plain] : cases)
        EXPECT_EQ(fw::isPlainName(name), plain) << name;
}

TEST(FolderItem, ChildFindsNamesIgnoringCase) {
    ScratchFolder dir;
    dir.put("btnMidTerm.png", "x");
    // These two names differ only in case, so the test needs a file system that keeps them apart.
    dir.put("a.TXT", "upper");
    dir.put("A.txt", "lower");
    const auto folder = folderOf(dir);

    const auto midterm = folder.child("btnMidterm.png");
    ASSERT_TRUE(midterm);
    EXPECT_TRUE(midterm->exists());
    // The item carries the name as it is on disk, not as it was asked for.
    EXPECT_EQ(midterm->name(), "btnMidTerm.png");
    EXPECT_EQ(folder.child("A.txt")->name(), "A.txt"); // the exact name comes first
    // A plain name without an entry still gives an item, with the spelling asked for, so a caller
    // can create the file through it.
    const auto missing = folder.child("New.dat");
    ASSERT_TRUE(missing);
    EXPECT_FALSE(missing->exists());
    EXPECT_EQ(missing->absolutePath(), dir.file("New.dat"));
    // A name that is not plain gives no item at all, which is different from a missing file.
    for (const char* bad : {"..", "../x", "%2e%2e%2fx", "a/b", ""})
        EXPECT_FALSE(folder.child(bad)) << bad;
}

TEST(FolderItem, GetFolderItemResolvesOnlyAbsolutePathsWithAFolder) {
    ScratchFolder dir;
    dir.put("one.txt", "1");
    EXPECT_EQ(fw::GetFolderItem("")->absolutePath(), fw::applicationFolder().absolutePath());
    // A relative name is not looked up in the working directory.
    EXPECT_FALSE(fw::GetFolderItem("one.txt"));
    EXPECT_FALSE(fw::GetFolderItem("None"));
    // Only the last part of a path may be missing; here the folder before it is missing too.
    EXPECT_FALSE(fw::GetFolderItem(dir.file("missing/one.txt")));
    const auto notYet = fw::GetFolderItem(dir.file("two.txt"));
    ASSERT_TRUE(notYet);
    EXPECT_FALSE(notYet->exists());
    const auto folder = fw::GetFolderItem(dir.path() + "/");
    ASSERT_TRUE(folder);
    EXPECT_TRUE(folder->isDirectory());
    // Doubled slashes and "." steps are gone from the stored path, so paths can be compared as
    // text.
    EXPECT_EQ(fw::GetFolderItem(dir.path() + "//./one.txt")->absolutePath(), dir.file("one.txt"));
    // The root is the end of the way up: an empty name and no parent.
    EXPECT_EQ(fw::GetFolderItem("/")->name(), "");
    EXPECT_FALSE(fw::GetFolderItem("/")->parent());
}

TEST(FolderItem, PropertiesAndUrl) {
    ScratchFolder dir;
    dir.put("my page.htm", "12345");
    const auto folder = folderOf(dir);
    const auto file = *folder.child("my page.htm");
    EXPECT_EQ(file.length(), 5u);
    EXPECT_FALSE(file.isDirectory());
    EXPECT_EQ(file.parent()->absolutePath(), dir.path());
    EXPECT_EQ(folder.length(), 0u);
    EXPECT_EQ(file.urlPath(), "file://" + dir.path() + "/my%20page.htm");
    // A folder's address ends in a slash, which lets relative addresses resolve inside it.
    EXPECT_EQ(folder.urlPath(), "file://" + dir.path() + "/");
}

TEST(FolderItem, WriteabilityIsARealProbe) {
    ScratchFolder dir;
    const auto folder = folderOf(dir);
    EXPECT_TRUE(folder.isWriteable());
    // A file that does not exist yet counts as writeable when its folder would take it.
    EXPECT_TRUE(folder.child("new.txt")->isWriteable());
    EXPECT_FALSE(fw::FolderItem::fromAbsolutePath(dir.file("no/new.txt"))->isWriteable());
    EXPECT_TRUE(folder.count() == 0); // the probe leaves nothing behind
    // Made only after the count above, which must see an empty folder.
    const auto file = *fw::FolderItem::fromAbsolutePath(dir.put("f.txt", "x"));
    EXPECT_TRUE(file.isReadable());
    EXPECT_TRUE(file.isWriteable());
    // Root passes over permission bits, so these refusals would not occur for it.
    if (geteuid() != 0) {
        ::chmod(dir.path().c_str(), 0500);
        // Mode 0500 still lets the folder be read and entered, but nothing can be added to it.
        EXPECT_FALSE(folder.isWriteable());
        EXPECT_FALSE(folder.child("new.txt")->isWriteable());
        ::chmod(dir.path().c_str(), 0700);
        ::chmod(dir.file("f.txt").c_str(), 0400);
        // The folder has its write permission back by now, so the refusal comes from the file's
        // own mode 0400.
        EXPECT_FALSE(file.isWriteable());
    }
    // The probe answers false for writing and gives no answer for reading, which leaves that
    // question to the real check: the folder is readable but not writeable.
    fw::FolderItem::setAccessProbeForTests([](const std::string&, bool write) {
        return write ? std::optional<bool>(false) : std::nullopt;
    });
    EXPECT_FALSE(folder.isWriteable());
    EXPECT_TRUE(folder.isReadable());
    // The probe is static and would answer for later tests too; an empty function takes it away.
    fw::FolderItem::setAccessProbeForTests({});
    EXPECT_TRUE(folder.isWriteable());
}

TEST(FolderItem, LockedIsTheOwnerWriteBit) {
    ScratchFolder dir;
    const auto file = *fw::FolderItem::fromAbsolutePath(dir.put("f.txt", "x"));
    EXPECT_FALSE(file.isLocked());
    ASSERT_TRUE(file.setLocked(true));
    EXPECT_TRUE(file.isLocked());
    struct stat info {};
    ::stat(dir.file("f.txt").c_str(), &info);
    // Read from the disk, so that setLocked and isLocked cannot merely agree with each other.
    EXPECT_EQ(info.st_mode & S_IWUSR, 0u);
    ASSERT_TRUE(file.setLocked(false));
    EXPECT_FALSE(file.isLocked());
}

TEST(FolderItem, ItemsIncludeFoldersAndHiddenEntriesInNameOrder) {
    ScratchFolder dir;
    dir.put("b.txt", "");
    dir.put("._a.png", "");
    dir.put("C.dat", "");
    std::filesystem::create_directory(dir.file("sub"));
    const auto folder = folderOf(dir);
    ASSERT_EQ(folder.count(), 4);
    // Positions count from 1. The order ignores case: by bytes, "C.dat" would come before "b.txt".
    EXPECT_EQ(folder.item(1)->name(), "._a.png");
    EXPECT_EQ(folder.item(2)->name(), "b.txt");
    EXPECT_EQ(folder.item(3)->name(), "C.dat");
    EXPECT_EQ(folder.item(4)->name(), "sub");
    // Positions on either side of 1 to 4 give an empty result.
    EXPECT_FALSE(folder.item(0));
    EXPECT_FALSE(folder.item(5));
    EXPECT_EQ(folder.item(1)->count(), 0);
}

TEST(FolderItem, RemoveIsNeverRecursiveAndKeepsLinkTargets) {
    ScratchFolder dir;
    std::filesystem::create_directories(dir.file("full/inner"));
    const auto folder = folderOf(dir);
    // The folder still holds "inner", so it stays. The inner one is empty and can go.
    EXPECT_FALSE(folder.child("full")->remove());
    EXPECT_TRUE(folder.child("full")->exists());
    EXPECT_TRUE(folder.child("full")->child("inner")->remove());

    const std::string target = dir.put("target.txt", "keep");
    ASSERT_EQ(::symlink(target.c_str(), dir.file("link").c_str()), 0);
    // Removing a link takes away the link itself; the file it leads to keeps its bytes.
    EXPECT_TRUE(folder.child("link")->remove());
    EXPECT_EQ(readFileBytes(target), "keep");
    EXPECT_FALSE(folder.child("missing")->remove());
}

TEST(FolderItem, CopyReplacesButNeverOntoItself) {
    ScratchFolder dir;
    const auto folder = folderOf(dir);
    const auto source = *fw::FolderItem::fromAbsolutePath(dir.put("track.tk3", "data"));
    // Longer than the new content, so leftovers past the fourth byte would show if the file were
    // not cut to size.
    dir.put("old.tk3", "older and longer");
    EXPECT_TRUE(source.copyFileTo(*folder.child("old.tk3")));
    EXPECT_EQ(readFileBytes(dir.file("old.tk3")), "data");

    EXPECT_FALSE(source.copyFileTo(source));
    // The alias is another name for the source. Opening it for writing would empty the very file
    // being copied, so comparing the paths as text is not enough.
    ASSERT_EQ(::symlink(dir.file("track.tk3").c_str(), dir.file("alias.tk3").c_str()), 0);
    EXPECT_FALSE(source.copyFileTo(*folder.child("alias.tk3")));
    EXPECT_EQ(readFileBytes(dir.file("track.tk3")), "data");

    std::filesystem::create_directory(dir.file("backup"));
    // With a folder as the target, the copy goes into it under the source's own name.
    EXPECT_TRUE(source.copyFileTo(*folder.child("backup")));
    EXPECT_EQ(readFileBytes(dir.file("backup/track.tk3")), "data");
    EXPECT_FALSE(folder.child("missing")->copyFileTo(*folder.child("x")));
}

TEST(FolderItem, MoveAndRename) {
    ScratchFolder dir;
    const auto folder = folderOf(dir);
    std::filesystem::create_directory(dir.file("moved"));
    dir.put("there.tk3", "old");
    // Not const, because a move or a rename changes the path the item holds.
    auto item = *fw::FolderItem::fromAbsolutePath(dir.put("track.tk3", "data"));
    EXPECT_FALSE(item.moveFileTo(item));
    EXPECT_TRUE(item.moveFileTo(*folder.child("there.tk3")));
    // The item follows its file, so it can be used for the next move straight away.
    EXPECT_EQ(item.absolutePath(), dir.file("there.tk3"));
    EXPECT_EQ(readFileBytes(dir.file("there.tk3")), "data");
    EXPECT_FALSE(folder.child("track.tk3")->exists());
    EXPECT_TRUE(item.moveFileTo(*folder.child("moved")));
    EXPECT_EQ(item.absolutePath(), dir.file("moved/there.tk3"));

    dir.put("other.txt", "other");
    EXPECT_TRUE(item.setName("Renamed.tk3"));
    EXPECT_EQ(item.name(), "Renamed.tk3");
    EXPECT_FALSE(item.setName("../escape.tk3"));
    auto other = *folder.child("other.txt");
    EXPECT_FALSE(other.setName("moved")); // never replaces another item
    // A change of case alone is allowed, although a lookup that ignores case finds the file itself
    // under the new name.
    EXPECT_TRUE(other.setName("OTHER.txt"));
    EXPECT_EQ(readFileBytes(dir.file("OTHER.txt")), "other");
}

TEST(FolderItem, CreateFolderAndStreams) {
    ScratchFolder dir;
    const auto folder = folderOf(dir);
    const auto sub = *folder.child("Sub");
    EXPECT_TRUE(sub.createAsFolder());
    EXPECT_TRUE(sub.createAsFolder()); // already there
    // Makes one level only: "a" does not exist, so "b" has nowhere to go.
    EXPECT_FALSE(folder.child("a")->child("b")->createAsFolder());
    auto out = sub.child("x.txt")->createTextFile();
    ASSERT_NE(out, nullptr);
    out->writeLine("line");
    // Closed before the file is read back, so the line has reached it; close() also reports
    // whether writing succeeded.
    ASSERT_TRUE(out->close());
    EXPECT_EQ(sub.child("X.TXT")->openAsTextFile()->readLine(), "line");
    EXPECT_EQ(sub.child("none")->openAsTextFile(), nullptr);
    EXPECT_NE(sub.child("x.txt")->openAsBinaryFile(), nullptr);
}

TEST(SpecialFolders, PrivateFoldersInsideTheUsersHome) {
    const std::string home = std::getenv("HOME");
    // HOME must be set and lie one level below the test's scratch area: from "/x/home" this keeps
    // "/x".
    const std::string scratch = home.substr(0, home.rfind('/'));
    const auto temporary = fw::SpecialFolder::Temporary();
    ASSERT_TRUE(temporary);
    EXPECT_TRUE(temporary->isDirectory());
    // rfind from position 0 matches only at the start, so this asks whether the path begins with
    // the scratch area.
    EXPECT_EQ(temporary->absolutePath().rfind(scratch, 0), 0u);
    struct stat info {};
    ASSERT_EQ(::stat(temporary->absolutePath().c_str(), &info), 0);
    // The mask drops the file type bits; what remains gives access to the owner alone.
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    for (const auto& folder : {fw::SpecialFolder::Preferences(), fw::SpecialFolder::Documents()}) {
        ASSERT_TRUE(folder);
        EXPECT_TRUE(folder->isDirectory());
        EXPECT_EQ(folder->absolutePath().rfind(scratch, 0), 0u) << folder->absolutePath();
    }
}

TEST(SpecialFolders, ApplicationFolderFromFlagEnvironmentOrExecutable) {
    ScratchFolder dir;
    ::unsetenv("TESSEL_APP_FOLDER");
    EXPECT_EQ(fw::applicationFolder().absolutePath(), fw::executableFolder().absolutePath());
    ::setenv("TESSEL_APP_FOLDER", dir.path().c_str(), 1);
    EXPECT_EQ(fw::applicationFolder().absolutePath(), dir.path());
    // The "book" part does not exist; the path is reduced to the scratch folder as text.
    fw::setApplicationFolder(dir.path() + "/book/..");
    EXPECT_EQ(fw::SpecialFolder::ApplicationFolder().absolutePath(), dir.path());
    // Both settings belong to the process and would otherwise lead later tests to a folder that is
    // gone.
    fw::setApplicationFolder("");
    ::unsetenv("TESSEL_APP_FOLDER");
    // The resources lie beside the executable, whatever folder the application uses.
    EXPECT_EQ(fw::SpecialFolder::Resources().absolutePath(),
              fw::executableFolder().absolutePath() + "/resources");
}

// A book folder whose entries lead in and out through links: childInside keeps a name to what
// really lies inside the folder, also when the folder itself is reached through a link.
TEST(FolderItem, ChildInsideRefusesLinksOutOfTheFolder) {
    ScratchFolder dir;
    dir.put("outside/secret.txt", "private");
    dir.put("Real/page.htm", "page");
    dir.put("Real/media/clip.mp3", "clip");
    namespace fs = std::filesystem;
    // Book is a link to Real, so the same entries can be reached by two paths.
    fs::create_directory_symlink(dir.file("Real"), dir.file("Book"));
    fs::create_symlink(dir.file("outside/secret.txt"), dir.file("Real/out.htm"));
    // A relative target counts from the folder that holds the link, so this leads from Real up to
    // its neighbour "outside".
    fs::create_symlink("../outside/secret.txt", dir.file("Real/relative.htm"));
    fs::create_directory_symlink(dir.file("outside"), dir.file("Real/outdir"));
    fs::create_symlink(dir.file("Real/page.htm"), dir.file("Real/alias.htm"));
    fs::create_symlink("media/clip.mp3", dir.file("Real/sound.mp3"));
    // The target would lie inside the folder but does not exist, so there is nothing to resolve.
    fs::create_symlink(dir.file("Real/missing.htm"), dir.file("Real/dangling.htm"));
    fs::create_symlink(dir.file("Real"), dir.file("Real/self"));

    // Through the link to the folder and through its real path alike.
    for (const std::string& folderPath : {dir.file("Book"), dir.file("Real")}) {
        const auto book = *fw::FolderItem::fromAbsolutePath(folderPath);
        // "absent.htm" has no entry and is accepted as a file yet to be made; "dangling.htm" is an
        // entry whose target cannot be resolved, and is refused. "self" leads to the folder
        // itself, which does not count as inside it.
        const std::pair<const char*, bool> cases[] = {
            {"page.htm", true},      {"PAGE.HTM", true},      {"alias.htm", true},
            {"sound.mp3", true},     {"absent.htm", true},    {"media", true},
            {"out.htm", false},      {"relative.htm", false}, {"outdir", false},
            {"dangling.htm", false}, {"self", false},         {"..", false},
            {"%2e%2e", false},
        };
        for (const auto& [name, inside] : cases)
            EXPECT_EQ(book.childInside(name).has_value(), inside) << folderPath << " " << name;
        // The result keeps the folder's path as it was given, through the link or not, and takes
        // the spelling found on disk.
        EXPECT_EQ(book.childInside("PAGE.HTM")->absolutePath(), folderPath + "/page.htm");
        EXPECT_EQ(book.childInside("absent.htm")->absolutePath(), folderPath + "/absent.htm");
    }

    // Resolved first, because the scratch path may itself run through links and the results below
    // have none.
    const std::string real = fs::canonical(dir.file("Real")).string();
    EXPECT_EQ(fw::resolvedPathInside(dir.file("Book/alias.htm"), dir.file("Book")),
              real + "/page.htm");
    // Path and folder are both resolved before they are compared, so a file reached through Book
    // counts as inside Real.
    EXPECT_EQ(fw::resolvedPathInside(dir.file("Book/media/clip.mp3"), dir.file("Real")),
              real + "/media/clip.mp3");
    // Unlike childInside, this needs an existing file, so "absent.htm" gives an empty result as
    // well. So do the folder itself and an empty path.
    for (const std::string& path :
         {dir.file("Book/out.htm"), dir.file("Book/outdir/secret.txt"),
          dir.file("Book/../outside/secret.txt"), dir.file("Book/dangling.htm"),
          dir.file("Book/absent.htm"), dir.file("Book"), std::string()})
        EXPECT_EQ(fw::resolvedPathInside(path, dir.file("Book")), "") << path;
    // A folder that does not exist contains nothing.
    EXPECT_EQ(fw::resolvedPathInside(dir.file("Book/page.htm"), dir.file("nowhere")), "");
    // A folder whose name only begins like the book folder's is another folder.
    EXPECT_EQ(fw::resolvedPathInside(dir.put("Realm/page.htm", "other"), dir.file("Real")), "");
}
