#pragma once

// The sample book's Flash movies, made with the SWF writer. Each activity reports its result as
// the book's activities do: it puts a results record on the clipboard,
// "QVR|title|date|time|possible|correct|score|", with the date and time of the moment it ends
// (month/day/year and hours:minutes, as the movie's clock gives them).
//
//   fronts.swf         the chapter 3 activity: its Finish button posts
//                      "QVR|Fronts quiz|<date>|<time>|5|4|80|"
//   quickcheck.swf     posts "QVR|Quick check|<date>|<time>|3|3|100|" on its own a few frames in
//   qvr-stopflash.swf  a blank movie: loading it into a viewer silences what the viewer played

#include "samples/generator/SwfWriter.h"

#include <string>
#include <vector>

namespace samplebook {

struct SampleMovie {
    std::string fileName;
    std::string bytes;
};

// Where the activity movie draws what a person (or a test) looks for, in stage pixels.
struct FrontsMovieLayout {
    static constexpr int width = 800, height = 600;
    static constexpr SwfColor background{234, 242, 248};
    static constexpr SwfRect coldFront{80, 160, 640, 60};
    static constexpr SwfColor coldFrontColor{46, 134, 193};
    static constexpr SwfRect warmFront{80, 260, 640, 60};
    static constexpr SwfColor warmFrontColor{192, 57, 43};
    static constexpr SwfRect finishButton{560, 470, 180, 70};
    static constexpr SwfColor finishColor{39, 174, 96};
};

struct QuickCheckMovieLayout {
    static constexpr int width = 400, height = 300;
    static constexpr SwfRect panel{50, 50, 300, 200};
    static constexpr SwfColor panelColor{230, 126, 34};
    // The frame whose script posts the record (12 frames a second).
    static constexpr int postingFrame = 6;
};

std::string frontsActivityMovie();
std::string quickCheckMovie();
std::string stopFlashMovie();

// The movies of the book folder, by file name.
std::vector<SampleMovie> bookFolderMovies();

} // namespace samplebook
