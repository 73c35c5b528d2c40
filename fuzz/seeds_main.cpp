// fuzz_seeds APPLICATION_FOLDER OUT_FOLDER: writes the seeds the sample book gives, one file each,
// as OUT_FOLDER/<target>/<name> (scripts/fuzz runs it before fuzzing).

#include "fuzz/SampleSeeds.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: fuzz_seeds APPLICATION_FOLDER OUT_FOLDER\n");
        return 2;
    }
    const std::filesystem::path out(argv[2]);
    int written = 0;
    for (const auto& seed : fuzz::sampleBookSeeds(argv[1])) {
        std::filesystem::create_directories(out / seed.target);
        std::ofstream file(out / seed.target / seed.name, std::ios::binary | std::ios::trunc);
        file.write(seed.bytes.data(), static_cast<std::streamsize>(seed.bytes.size()));
        if (!file) {
            std::fprintf(stderr, "fuzz_seeds: cannot write %s\n", (out / seed.target).c_str());
            return 1;
        }
        ++written;
    }
    std::printf("%d seeds in %s\n", written, out.c_str());
    return written > 0 ? 0 : 1;
}
