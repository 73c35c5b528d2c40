// Where a box over the page puts the movie player and its strip, when the page scrolls to show
// the box, which video a box plays, and which Flash records a page load hands on.
#include "app/ModGlobal.h"
#include "media/FlashMediaPass.h"
#include "media/InPlaceVideo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(InPlaceMovie, ThePlayerCoversTheBoxWithTheStripsBandBelowIt) {
    struct Case {
        fw::Rect box;
        int fixRes;
        fw::Point page;
        fw::Rect player;
        int stripTop;
    } cases[] = {
        // 40,60 200 x 150 on a page at 21,30: the strip's top is 150 + 6 below the player's.
        {{40, 60, 200, 150}, 1, {21, 30}, {61, 90, 200, 166}, 246},
        {{40, 60, 200, 150}, 2, {21, 30}, {101, 150, 400, 331}, 456},
        // An empty box: width 0 and the strip's band alone, at the page's origin.
        {{0, 0, 0, 0}, 1, {21, 30}, {21, 30, 0, 16}, 36},
        {{10, 20, 320, 240}, 1, {0, -500}, {10, -480, 320, 256}, -234},
    };
    for (const Case& c : cases) {
        const media::InPlaceMoviePlace place = media::placeInPlaceMovie(c.box, c.fixRes, c.page);
        EXPECT_EQ(place.player, c.player) << c.box.left << "," << c.box.top << " x" << c.fixRes;
        EXPECT_EQ(place.stripTop, c.stripTop) << c.box.left << "," << c.box.top;
    }
}

TEST(InPlaceMovie, ThePageScrollsOnlyWhenTheBoxLiesAboveTheView) {
    struct Case {
        int boxTop, fixRes, barHeight, scrollValue;
        std::optional<int> scrollTo;
    } cases[] = {
        {60, 1, 24, 50, 36}, // 60 - 24 lies above 50
        {60, 1, 24, 36, {}}, // level with it: nothing
        {60, 1, 24, 0, {}},  {60, 2, 24, 200, 96}, {10, 1, 24, 0, -14},
    };
    for (const Case& c : cases)
        EXPECT_EQ(
            media::scrollToInPlaceBox({0, c.boxTop, 10, 10}, c.fixRes, c.barHeight, c.scrollValue),
            c.scrollTo)
            << c.boxTop << " at " << c.scrollValue;
}

TEST(InPlaceMovie, APublishedBookWithAVideoTypeNamesTheVideoAfterTheBox) {
    ModGlobal::resetToDefaults();
    EXPECT_EQ(media::inPlaceVideoName("intro.ipv", "clip.mov"), "clip.mov");
    ModGlobal::VideoType = "mov";
    EXPECT_EQ(media::inPlaceVideoName("intro.ipv", "whatever.avi"), "intro.mov");
    EXPECT_EQ(media::inPlaceVideoName("intro.ipv", ""), "intro.mov");
    ModGlobal::UseTPFConfig = true; // a project book plays the box's own video
    EXPECT_EQ(media::inPlaceVideoName("intro.ipv", "whatever.avi"), "whatever.avi");
    ModGlobal::resetToDefaults();
}

TEST(FlashMediaPass, FlashRecordsWithoutAnInPlaceShowOfTheirNameAreHandedOn) {
    using Links = std::vector<media::RecordLink>;
    using Names = std::vector<std::string>;
    struct Case {
        const char* name;
        Links records;
        Names handedOn;
    } cases[] = {
        {"a lone movie", {{"HOT", "Lab3.swf"}}, {"Lab3.ips"}},
        {"its show is on the page", {{"HOT", "Lab3.swf"}, {"HOT", "lab3.IPS"}}, {}},
        {"the show listed after it", {{"HOT", "lab3.IPS"}, {"hot", "Lab3.SWF"}}, {}},
        {"an extension alone", {{"HOT", ".swf"}}, {}},
        {"any kind of record",
         {{"TXT", "quiz.swf"}, {"IPVB", "wind.swf"}},
         {"quiz.ips", "wind.ips"}},
        {"a box record names no show", {{"IPVB", "wind.ips"}, {"HOT", "wind.swf"}}, {"wind.ips"}},
        {"twice the same movie", {{"HOT", "a.swf"}, {"HOT", "a.swf"}}, {"a.ips", "a.ips"}},
        {"other links", {{"HOT", "page.PAG"}, {"HOT", "clip.mov"}, {"HOT", "swf"}}, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(media::flashBoxHandOffs(c.records), c.handedOn) << c.name;
}

} // namespace
