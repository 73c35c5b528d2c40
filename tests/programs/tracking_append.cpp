// A small program for the kill test of the tracking-file writer and the test of two writers at
// once. It appends records to a tracking file as the program does (read and unscramble the file,
// add the record, write it back whole through ModGlobal.QVR_Encrypt), or writes the saved-folder
// pointer, with the writer's test-only fault point set from the command line:
//
//   tessel_tracking_append FILE TITLE [--times K] [--fault STEP kill|fail]
//       appends K records (default 1) "TITLE n|1/2/2024|9:00 AM|1|1|100.00%|", n = 1..K
//   tessel_tracking_append --saved-folder FILE FOLDER [--fault STEP kill|fail]
//       writes the saved-folder pointer FILE naming FOLDER (Base64 of its path)
//   tessel_tracking_append --point FILE
//       points the per-user folder's saved-folder pointer at the tracking file FILE
//   tessel_tracking_append --record FILE TITLE [--times K] [--lock-wait MS]
//       appends K records as the book window's writers do (tracking::appendTrackingRecord:
//       through the pointer, with the tracking file locked from its reading to its writing),
//       waiting at most MS for another writer's lock; reports "saved TITLE n" or
//       "not-saved TITLE n: REASON" for each on stderr
//   tessel_tracking_append --swap FILE OTHER STOP
//       swaps FILE for a link to OTHER and back, again and again, until the file STOP exists
//       (60 s at most): each swap is one step (renameat2 RENAME_EXCHANGE with a link beside it,
//       FILE + ".swapped"), so FILE's own file is always at FILE or at the link's place, never
//       lost; at the end the link is gone and the file back at FILE. Reports "swaps N" on stderr;
//       exits 4 when the file system cannot swap two items in one step
//
// It reports on stderr "steps S" (the writer's steps taken) and "write-failed 0|1" (whether a
// write failed), and exits 0; 3 when the tracking file did not read (nothing is
// written then), 2 on a wrong command line. The per-user folder is the one the environment
// names (XDG_CONFIG_HOME).

#include "app/ModGlobal.h"
#include "framework/files/AtomicFile.h"
#include "framework/files/TextStreams.h"
#include "framework/plugins/Base64.h"
#include "tracking/TrackingAppend.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <random>
#include <stdio.h>
#include <string>
#include <thread>
#include <vector>

namespace {

// A write failed.
bool writeFailed = false;

int usage() {
    std::fprintf(stderr, "usage: tessel_tracking_append FILE TITLE [--times K] [--fault STEP "
                         "kill|fail]\n       tessel_tracking_append --saved-folder FILE FOLDER "
                         "[--fault STEP kill|fail]\n");
    return 2;
}

// The saved-folder pointer as the tracking side writes it: the Base64 of the folder's path.
void writeSavedFolder(const std::string& file, const std::string& folder) {
    if (!fw::writeTextFile(file, fw::EncodeBase64(folder), fw::Encoding::None))
        writeFailed = true;
}

// One record appended through the program's reader and writer; false when the file did not read.
bool appendRecord(const std::string& file, const std::string& record) {
    std::string scrambled;
    if (!fw::readTextFile(file, fw::Encoding::MacRoman, scrambled))
        return false;
    const auto text = ModGlobal::unscrambleText(scrambled);
    if (!text)
        return false;
    if (!ModGlobal::QVR_Encrypt(*text + record, file))
        writeFailed = true;
    return true;
}

// The book's state a writer of tracking records needs: a per-user folder it may write, and
// saving on to FILE.
void trackTo(const std::string& file) {
    ModGlobal::WriteOKPreferences = true;
    ModGlobal::WriteOKDocuments = true;
    ModGlobal::TrackFile = file;
}

// Appends records as the book window does, saying for each whether it was saved.
void recordAsTheBookDoes(const std::string& title, int times) {
    for (int n = 1; n <= times; ++n) {
        const std::string name = title + " " + std::to_string(n);
        const tracking::TrackingRecord record{name, "1/2/2024", "9:00 AM", "1", "1", "100.00%"};
        const tracking::AppendResult result =
            tracking::appendTrackingRecord(record, tracking::RefusalRule::MissingFile);
        if (result.outcome == tracking::AppendOutcome::WriteFailed)
            writeFailed = true;
        if (result.outcome == tracking::AppendOutcome::Saved)
            std::fprintf(stderr, "saved %s\n", name.c_str());
        else
            std::fprintf(stderr, "not-saved %s: %s\n", name.c_str(), result.reason.c_str());
    }
}

// Swaps FILE and a link to OTHER beside it, at random moments, until STOP exists.
int swapUntilStopped(const std::string& file, const std::string& other, const std::string& stop) {
    const std::string beside = file + ".swapped";
    std::error_code error;
    std::filesystem::remove(beside, error);
    std::filesystem::create_symlink(other, beside, error);
    if (error)
        return 2;
    const auto swap = [&] {
        return ::renameat2(AT_FDCWD, file.c_str(), AT_FDCWD, beside.c_str(), RENAME_EXCHANGE) == 0;
    };
    std::mt19937 random(std::random_device{}());
    // The link stays a shorter while than the file.
    std::uniform_int_distribution<int> linkedUs(0, 1000);
    std::uniform_int_distribution<int> backUs(0, 3000);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    int swaps = 0;
    while (!std::filesystem::exists(stop) && std::chrono::steady_clock::now() < deadline) {
        if (!swap())
            return errno == EINVAL ? 4 : 5;
        ++swaps;
        std::this_thread::sleep_for(
            std::chrono::microseconds(swaps % 2 == 1 ? linkedUs(random) : backUs(random)));
    }
    // The link back beside the file (a writer's own swap may have moved them as well).
    if (std::filesystem::is_symlink(file) && !std::filesystem::is_symlink(beside) && !swap())
        return 5;
    if (std::filesystem::is_symlink(beside))
        std::filesystem::remove(beside, error);
    std::fprintf(stderr, "swaps %d\n", swaps);
    return 0;
}

int report(int status) {
    std::fprintf(stderr, "steps %d\nwrite-failed %d\n", fw::writeStepsTakenForTesting(),
                 writeFailed ? 1 : 0);
    return status;
}

} // namespace

int main(int argc, char** argv) {
    fw::ignoreFileSizeSignal(); // as the program's start-up does
    std::vector<std::string> args(argv + 1, argv + argc);
    int times = 1;
    for (size_t i = 0; i + 1 < args.size();) {
        if (args[i] == "--times") {
            times = std::atoi(args[i + 1].c_str());
            args.erase(args.begin() + long(i), args.begin() + long(i) + 2);
        } else if (args[i] == "--lock-wait") {
            tracking::setTrackingLockWaitForTesting(
                std::chrono::milliseconds(std::atoi(args[i + 1].c_str())));
            args.erase(args.begin() + long(i), args.begin() + long(i) + 2);
        } else if (args[i] == "--fault" && i + 2 < args.size()) {
            const fw::WriteFault fault =
                args[i + 2] == "kill" ? fw::WriteFault::Kill : fw::WriteFault::Fail;
            fw::setWriteFaultForTesting(std::atoi(args[i + 1].c_str()), fault);
            args.erase(args.begin() + long(i), args.begin() + long(i) + 3);
        } else {
            ++i;
        }
    }
    if (args.size() == 3 && args[0] == "--saved-folder") {
        writeSavedFolder(args[1], args[2]);
        return report(0);
    }
    if (args.size() == 2 && args[0] == "--point") {
        trackTo(args[1]);
        if (!ModGlobal::WriteSavedFolderFile(args[1]))
            writeFailed = true;
        return report(0);
    }
    if (args.size() == 4 && args[0] == "--swap")
        return swapUntilStopped(args[1], args[2], args[3]);
    if (args.size() == 3 && args[0] == "--record" && times >= 1) {
        trackTo(args[1]);
        recordAsTheBookDoes(args[2], times);
        return report(0);
    }
    if (args.size() != 2 || times < 1)
        return usage();
    for (int n = 1; n <= times; ++n) {
        const std::string record =
            args[1] + " " + std::to_string(n) + "|1/2/2024|9:00 AM|1|1|100.00%|";
        if (!appendRecord(args[0], record))
            return report(3);
    }
    return report(0);
}
