#pragma once

// The sample book's Flash movies, made with the SWF writer. Each activity shows its questions and
// answer choices as text, and reports its result as the book's activities do: it puts a results
// record on the clipboard, "QVR|title|date|time|possible|correct|score|", with the date and time
// of the moment it ends (month/day/year and hours:minutes, as the movie's clock gives them), and
// then shows the score it posted ("Score: 4 of 5 (80%) posted").
//
//   fronts.swf         the chapter 3 activity: five sentences to match to the cold or the warm
//                      front; its Finish button posts
//                      "QVR|Fronts quiz|<date>|<time>|5|4|80|"
//   quickcheck.swf     three true-or-false questions with their answers; posts
//                      "QVR|Quick check|<date>|<time>|3|3|100|" on its own a few frames in
//   qvr-stopflash.swf  a blank movie: loading it into a viewer silences what the viewer played
//   wind.swf           titled "Wind: air moving from high to low pressure": a short loop of wind
//                      bands sweeping from "High" to "Low" across the stage; it posts nothing
//   broken.swf         the fronts movie cut short: a damaged movie no player can run

#include "samples/generator/SwfWriter.h"

#include <string>
#include <vector>

namespace samplebook {

struct SampleMovie {
    std::string fileName;
    std::string bytes;
};

// A point on the stage, in pixels.
struct SwfPoint {
    int x = 0, y = 0;
};

// The colour of the activities' dark text, and of the box their score shows in once posted.
inline constexpr SwfColor kActivityTextColor{33, 47, 61};
inline constexpr SwfColor kActivityScoreColor{213, 245, 227};

// Where the activity movie draws what a person (or a test) looks for, in stage pixels. Its texts
// leave the centre of each answer band plain, and the point `finishPlain` of the button.
struct FrontsMovieLayout {
    static constexpr int width = 800, height = 600;
    static constexpr SwfColor background{234, 242, 248};
    static constexpr SwfRect titleBand{0, 0, 800, 80};
    // The question, dark text on the background.
    static constexpr SwfRect question{40, 92, 720, 60};
    static constexpr SwfRect coldFront{80, 160, 640, 60};
    static constexpr SwfColor coldFrontColor{46, 134, 193};
    static constexpr SwfRect warmFront{80, 260, 640, 60};
    static constexpr SwfColor warmFrontColor{192, 57, 43};
    // The five sentences the answers are for.
    static constexpr SwfRect sentences{40, 334, 680, 124};
    static constexpr SwfRect finishButton{560, 470, 180, 70};
    static constexpr SwfColor finishColor{39, 174, 96};
    static constexpr SwfPoint finishPlain{572, 480};
    // Where the score shows once Finish has posted it (the movie's second frame): a box whose
    // point `scorePlain` its text leaves plain.
    static constexpr SwfRect score{40, 478, 480, 54};
    static constexpr SwfPoint scorePlain{46, 484};
    static constexpr int possible = 5, correct = 4;
};

// The wind movie: its title across the top, "High" at the left and "Low" at the right, and
// between them three bands that sweep from the high to the low, one step each frame.
struct WindMovieLayout {
    static constexpr int width = 320, height = 130;
    static constexpr SwfColor background{214, 234, 248};
    static constexpr SwfRect high{0, 30, 64, 100};
    static constexpr SwfColor highColor{192, 57, 43};
    static constexpr SwfRect low{256, 30, 64, 100};
    static constexpr SwfColor lowColor{31, 95, 168};
    static constexpr SwfRect bands{68, 44, 184, 72};
    static constexpr int bandWidth = 72, bandHeight = 12;
    static constexpr SwfColor bandColor{93, 173, 226};
    static constexpr int frames = 8; // the bands a step nearer the low each frame, then again
};

// The quick check shows its three questions with their answers on the panel, and the score it
// posts in a box below it from the posting frame on. The texts leave `panelPlain` of the panel
// plain.
struct QuickCheckMovieLayout {
    static constexpr int width = 400, height = 300;
    static constexpr SwfRect panel{50, 50, 300, 200};
    static constexpr SwfColor panelColor{230, 126, 34};
    static constexpr SwfPoint panelPlain{340, 240};
    static constexpr SwfRect questions{60, 90, 280, 126};
    static constexpr SwfRect score{50, 258, 300, 34};
    static constexpr SwfPoint scorePlain{54, 262};
    // The frame whose script posts the record (12 frames a second).
    static constexpr int postingFrame = 6;
    static constexpr int possible = 3, correct = 3;
};

// The folder of the font files the movies' texts are set in (DejaVu Sans and its bold): the one
// the build found.
const std::string& movieFontFolder();

// The activities carry the glyphs of their texts, read from the fonts in `fontFolder`; a
// SourceError when they cannot be read.
std::string frontsActivityMovie(const std::string& fontFolder = movieFontFolder());
std::string quickCheckMovie(const std::string& fontFolder = movieFontFolder());
std::string stopFlashMovie();
std::string windMovie(const std::string& fontFolder = movieFontFolder());
std::string brokenMovie(const std::string& fontFolder = movieFontFolder());

// The movies of the book folder, by file name.
std::vector<SampleMovie> bookFolderMovies(const std::string& fontFolder = movieFontFolder());

} // namespace samplebook
