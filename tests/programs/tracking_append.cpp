// A small program for the kill test of the tracking-file writer. It appends records to a
// tracking file as the program does (read and unscramble the file, add the record, write it back
// whole through ModGlobal.QVR_Encrypt), or writes the saved-folder pointer, with the writer's
// test-only fault point set from the command line:
//
//   tessel_tracking_append FILE TITLE [--times K] [--fault STEP kill|fail]
//       appends K records (default 1) "TITLE n|1/2/2024|9:00 AM|1|1|100.00%|", n = 1..K
//   tessel_tracking_append --saved-folder FILE FOLDER [--fault STEP kill|fail]
//       writes the saved-folder pointer FILE naming FOLDER (Base64 of its path)
//
// It reports on stderr "steps S" (the writer's steps taken) and "write-failed 0|1"
// (ModGlobal.WriteFailedFlag), and exits 0; 3 when the tracking file did not read (nothing is
// written then), 2 on a wrong command line.

#include "app/ModGlobal.h"
#include "framework/AtomicFile.h"
#include "framework/Base64.h"
#include "framework/TextStreams.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

int usage() {
    std::fprintf(stderr, "usage: tessel_tracking_append FILE TITLE [--times K] [--fault STEP "
                         "kill|fail]\n       tessel_tracking_append --saved-folder FILE FOLDER "
                         "[--fault STEP kill|fail]\n");
    return 2;
}

// The saved-folder pointer as the tracking side writes it: the Base64 of the folder's path.
void writeSavedFolder(const std::string& file, const std::string& folder) {
    if (!fw::writeTextFile(file, fw::EncodeBase64(folder), fw::Encoding::None))
        ModGlobal::WriteFailedFlag = true;
}

// One record appended through the program's reader and writer; false when the file did not read.
bool appendRecord(const std::string& file, const std::string& record) {
    std::string scrambled;
    if (!fw::readTextFile(file, fw::Encoding::MacRoman, scrambled))
        return false;
    const auto text = ModGlobal::unscrambleText(scrambled);
    if (!text)
        return false;
    ModGlobal::QVR_Encrypt(*text + record, file);
    return true;
}

int report(int status) {
    std::fprintf(stderr, "steps %d\nwrite-failed %d\n", fw::writeStepsTakenForTesting(),
                 ModGlobal::WriteFailedFlag ? 1 : 0);
    return status;
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    int times = 1;
    for (size_t i = 0; i + 1 < args.size();) {
        if (args[i] == "--times") {
            times = std::atoi(args[i + 1].c_str());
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
