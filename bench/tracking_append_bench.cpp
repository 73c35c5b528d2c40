// One result appended to a tracking file of 10,000 records, as every writer of results does it:
// the saved-folder pointer read, the whole file read and unscrambled, the record added, the whole
// text scrambled and written back in one step. Goal: 10 ms.

#include "app/ModGlobal.h"
#include "tracking/TrackingAppend.h"

#include "framework/files/StandardFolders.h"
#include "framework/files/TextStreams.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

namespace {

std::string trackingText(int records) {
    std::string text = "|Ada|Lovelace|S1001|MET-101|";
    for (int i = 0; i < records; ++i)
        text += "WXC101 Check " + std::to_string(i % 300) + "|3/4/26|10:15 AM|2|3|66.67%|";
    return text;
}

void AppendToTenThousandRecords(benchmark::State& state) {
    const auto folder = fw::SpecialFolder::Temporary();
    const std::string path = folder->absolutePath() + "/tracking_append_bench.tk3";
    const std::string scrambled = ModGlobal::scrambleText(trackingText(10000));
    ModGlobal::WriteOKPreferences = true;
    ModGlobal::WriteSavedFolderFile(path);
    ModGlobal::TrackFile = path;
    const tracking::TrackingRecord record{
        "WXC101 Cloud Lab", "3/6/26", "2:40 PM", "7", "10", "70%"};
    for (auto _ : state) {
        state.PauseTiming();
        fw::writeTextFile(path, scrambled, fw::Encoding::None);
        state.ResumeTiming();
        const auto result =
            tracking::appendTrackingRecord(record, tracking::RefusalRule::MissingFile);
        if (result.outcome != tracking::AppendOutcome::Saved)
            state.SkipWithError("the record was not saved");
    }
    std::filesystem::remove(path);
    ModGlobal::DeleteSavedFolderFile();
}
BENCHMARK(AppendToTenThousandRecords)->Unit(benchmark::kMillisecond);

} // namespace
