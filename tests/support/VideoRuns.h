#pragma once

// What the tests of a video played at every click share, over the book window or a stand-in for
// it: the sample book's videos to play, a run judged by whether the movie's position moved on
// within a second of its start (one that misses is watched a while longer, to tell a late start
// from none), and the runs that missed, told one a line.

#include "samples/generator/SampleMedia.h"

#include "framework/core/EventLoop.h"
#include "framework/media/MoviePlayer.h"

#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace videotest {

constexpr int kRuns = 30;
constexpr int kMovesOnWithinMs = 1000;
constexpr int kLateWatchMs = 10000;

// What became of one click.
struct Outcome {
    bool movedOn = false;
    std::string failure; // what the player said, when it gave the movie up
    double position = 0; // where the movie stood when the run was judged
};

// Waits for the movie to move on from where it was started, letting the program run; `failure`
// is what the player says when it gives the movie up (set while waiting). A run whose player
// never made its picture's view did not play.
inline Outcome watch(fw::MoviePlayer& player, const std::string& failure) {
    Outcome run;
    const auto movedOn = [&] { return !failure.empty() || player.position() > 0; };
    fw::pumpUntil(movedOn, kMovesOnWithinMs);
    run.position = player.position();
    run.movedOn = failure.empty() && run.position > 0;
    run.failure = failure;
    if (!run.movedOn && failure.empty()) {
        const auto late = std::chrono::steady_clock::now();
        fw::pumpUntil(movedOn, kLateWatchMs);
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
            std::chrono::steady_clock::now() - late);
        if (!failure.empty())
            run.failure = failure + " (later)";
        else if (player.position() > 0)
            run.failure = "moved on " + std::to_string(ms.count()) + " ms late";
        else
            run.failure = "still at the start " + std::to_string(ms.count()) + " ms later" +
                          (player.atEnd() ? ", ended there" : "");
    }
    if (!player.videoViewCreated()) {
        run.movedOn = false;
        run.failure = "no picture: the player did not show";
    }
    return run;
}

// Plays kRuns clicks through `play` (given the attempt, from 1) and tells each that did not move
// on: "run N: at S s, why".
inline std::vector<std::string> missedRuns(const std::function<Outcome(int attempt)>& play) {
    std::vector<std::string> misses;
    for (int attempt = 1; attempt <= kRuns; ++attempt) {
        const Outcome run = play(attempt);
        if (!run.movedOn)
            misses.push_back("run " + std::to_string(attempt) + ": at " +
                             std::to_string(run.position) + " s" +
                             (run.failure.empty() ? "" : ", " + run.failure));
    }
    return misses;
}

// Whether no run missed; when some did, how many and which.
inline ::testing::AssertionResult everyRunPlayed(const std::vector<std::string>& misses) {
    if (misses.empty())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << misses.size() << " of " << kRuns << " runs did not play:\n"
           << ::testing::PrintToString(misses);
}

// The sample book's videos (the .avi files of its folder).
inline std::vector<std::string> sampleVideos() {
    std::vector<std::string> videos;
    for (const samplebook::SampleMedium& medium : samplebook::bookFolderMedia())
        if (medium.fileName.ends_with(".avi"))
            videos.push_back(medium.fileName);
    return videos;
}

// A test name for a video: `lead` and the video's name before its extension, letters and digits
// kept.
inline std::string caseName(const std::string& lead, const std::string& video) {
    std::string name = lead;
    for (const char c : video.substr(0, video.find('.')))
        name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
}

} // namespace videotest
