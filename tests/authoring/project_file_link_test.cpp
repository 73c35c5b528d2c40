// A project file that is a link out of the book's folder is never written through: the file it
// leads to stays byte for byte, and the author is told why.
#include "authoring/ProjectFile.h"

#include "framework/files/FolderItem.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

TEST(ProjectFileOnDisk, ALinkOutOfTheFolderIsNotWrittenThrough) {
    ScratchFolder outside("outside");
    ScratchFolder book("book");
    const std::string elsewhere = outside.put("notes.txt", "the author's notes");
    const std::string path = book.file("Demo.tpf");
    std::filesystem::create_symlink(elsewhere, path);
    std::string why;
    EXPECT_FALSE(authoring::writeProjectFile(*fw::FolderItem::fromAbsolutePath(path), "Demo.tpf",
                                             "FMPages|7\r\n", "", why));
    EXPECT_EQ(why, path + " is a link that leads out of its folder: it was not written.");
    EXPECT_EQ(readFileBytes(elsewhere), "the author's notes");
    EXPECT_TRUE(std::filesystem::is_symlink(path));
}

} // namespace
