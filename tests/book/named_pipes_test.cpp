// A named pipe in place of a book file reads as a missing file: opening one would wait for a
// writer for ever. Each reader here must return at once; a watchdog opens the pipes' other end
// after a few seconds, so that a reader that waits fails the test instead of hanging it.

#include "BookFixture.h"

#include "book/KeyTerms.h"
#include "book/UserFolders.h"
#include "framework/files/StandardFolders.h"

#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

using booktest::BookFixture;

// Opens the writing end of each pipe once `after` has passed, as long as it runs: a reader
// blocked on one is then released (and reads nothing).
class PipeWatchdog {
public:
    PipeWatchdog(std::vector<std::string> pipes, std::chrono::seconds after)
        : pipes_(std::move(pipes)), thread_([this, after] { watch(after); }) {}
    ~PipeWatchdog() {
        done_ = true;
        thread_.join();
    }
    // True once a reader was found waiting on a pipe.
    bool releasedAReader() const { return released_; }

private:
    void watch(std::chrono::seconds after) {
        const auto deadline = std::chrono::steady_clock::now() + after;
        while (!done_) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            if (std::chrono::steady_clock::now() < deadline)
                continue;
            for (const std::string& pipe : pipes_) {
                const int fd = ::open(pipe.c_str(), O_WRONLY | O_NONBLOCK);
                if (fd >= 0) {
                    released_ = true;
                    ::close(fd);
                }
            }
        }
    }
    std::vector<std::string> pipes_;
    std::atomic<bool> done_{false};
    std::atomic<bool> released_{false};
    std::thread thread_;
};

class NamedPipes : public BookFixture {
public:
    std::string pipe(const std::filesystem::path& path) {
        std::filesystem::create_directories(path.parent_path());
        EXPECT_EQ(::mkfifo(path.c_str(), 0600), 0) << path;
        pipes.push_back(path.string());
        return path.string();
    }
    std::vector<std::string> pipes;
};

TEST_F(NamedPipes, ReadAsMissingFiles) {
    const std::string bookmark =
        fw::SpecialFolder::Preferences()->absolutePath() + "/WXC101-bookmark.dat";
    std::filesystem::remove(bookmark);
    pipe(appFolder / "titles.dat");
    pipe(appFolder / "Book.dat");
    pipe(appFolder / "altmenu.txt");
    pipe(appFolder / "Book" / "defs.dat");
    pipe(bookmark);
    PipeWatchdog watchdog(pipes, std::chrono::seconds(3));

    // The title list and the description.
    std::string problem;
    EXPECT_FALSE(book::ReadBookAtStartUp(pages, &problem));
    EXPECT_EQ(problem, "it has no title list (titles.dat)");
    std::filesystem::remove(appFolder / "titles.dat");
    put("titles.dat", "Book\n");
    resetWindowState();
    EXPECT_FALSE(book::ReadBookAtStartUp(pages, &problem));
    EXPECT_EQ(problem, "neither Book.dat nor Book.inx is there");

    // The alternate text file, beside a description that reads: the book opens.
    std::filesystem::remove(appFolder / "Book.dat");
    put("Book.dat", "TITLEID|WXC101\nLASTPAGE|10\nHELPMENU6|About");
    resetWindowState();
    EXPECT_TRUE(book::ReadBookAtStartUp(pages));
    EXPECT_EQ(item("mnuHelp", 6).Text(), "About");

    // The definitions and the bookmark.
    lbDat.AddRow("left over");
    book::loadDefinitions(
        datCells, fw::FolderItem::fromAbsolutePath((appFolder / "Book" / "defs.dat").string()));
    EXPECT_EQ(lbDat.ListCount(), 0);
    EXPECT_EQ(book::readBookMarkPage(), 0);

    EXPECT_FALSE(watchdog.releasedAReader());
    std::filesystem::remove(bookmark);
}

} // namespace
