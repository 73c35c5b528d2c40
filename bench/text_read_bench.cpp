// Reading a 10,000-line MacRoman book file line by line, decoding every line to UTF-8, as the
// book readers do at start-up.

#include "framework/files/TextStreams.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

// The bench file, removed when the program ends.
struct BenchFile {
    std::filesystem::path path;
    ~BenchFile() {
        std::error_code ignored;
        std::filesystem::remove(path, ignored);
    }
};

std::string makeMacRomanFile() {
    static BenchFile file{std::filesystem::temp_directory_path() / "text_read_bench.dat"};
    const auto& path = file.path;
    std::ofstream out(path, std::ios::binary);
    for (int i = 0; i < 10000; ++i) {
        // Key|value records with accented letters and curly quotes (bytes above 0x7F), CR ends.
        out << "KEYWORD" << i << "|Caf\x8e \xd2quoted\xd3 text for line " << i
            << " with some more words to read\r";
    }
    return path.string();
}

void ReadMacRomanLines(benchmark::State& state) {
    static const std::string path = makeMacRomanFile();
    size_t lines = 0;
    for (auto _ : state) {
        auto stream = fw::TextInputStream::open(path);
        stream->setEncoding(fw::Encoding::MacRoman);
        do {
            benchmark::DoNotOptimize(stream->readLine());
            ++lines;
        } while (!stream->eof());
    }
    state.SetItemsProcessed(static_cast<int64_t>(lines));
}
BENCHMARK(ReadMacRomanLines)->Unit(benchmark::kMillisecond);

void ReadMacRomanWhole(benchmark::State& state) {
    static const std::string path = makeMacRomanFile();
    for (auto _ : state) {
        std::string text;
        benchmark::DoNotOptimize(fw::readTextFile(path, fw::Encoding::MacRoman, text));
    }
}
BENCHMARK(ReadMacRomanWhole)->Unit(benchmark::kMillisecond);

} // namespace
