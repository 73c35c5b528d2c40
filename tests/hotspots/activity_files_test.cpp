// The texts of the activity hot spots: a package's asset list, a movie's size marker, the
// activity frame size, the page written around a movie and the in-place hand-off record.
#include "hotspots/ActivityFiles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Names = std::vector<std::string>;

TEST(ActivityFiles, PackageAssetsAreListedPatternByPatternInTextOrder) {
    struct Case {
        const char* package;
        Names assets;
    };
    const Case cases[] = {
        // Each pattern through the whole text before the next; duplicates kept.
        {"x|intro.wav|title.bmp|beep.wav|intro.wav|",
         {"title.PNG", "intro.wav", "beep.wav", "intro.wav"}},
        // At most eight characters before the point; the letters stay as written.
        {"|verylongname.Wav|", {"longname.Wav"}},
        {"|clip.AVI|anim.flc|song.mid|", {"song.mid", "clip.AVI", "anim.QVA"}},
        // A match within the first eight characters starts at the text's start.
        {"a.wav|", {"a.wav"}},
        {"ab|c.bmp|", {"c.PNG"}},
        // Without the closing bar there is no asset.
        {"|clip.avi", {}},
        {"", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(hotspots::packageAssetNames(c.package), c.assets) << c.package;
}

TEST(ActivityFiles, SizeMarkersAreReadFromTheFirstMarkerOnly) {
    struct Case {
        const char* name;
        int width, height;
    };
    const Case cases[] = {
        {"Lab_TXP_1024x768_intro.swf", 1024, 768},
        {"txp_640x480_.swf", 640, 480},
        {"TXP_BIG_X.swf", 0, 0},   // "BIG_" holds no X
        {"a_TXP_FLEX_.swf", 0, 0}, // pieces without numbers
        {"X_TXP_500X0_.swf", 500, 0},
        {"TXP_1X2X3_.swf", 1, 2},
        {"TXP_300x200_TXP_1x1_.swf", 300, 200},
        {"TXP_300x200.swf", 300, 200}, // no closing "_": the rest is taken
        {"plain.swf", 0, 0},
    };
    for (const Case& c : cases) {
        const hotspots::SizeMarker marker = hotspots::sizeMarker(c.name);
        EXPECT_EQ(marker.width, c.width) << c.name;
        EXPECT_EQ(marker.height, c.height) << c.name;
    }
}

TEST(ActivityFiles, FrameSizesFollowTheBookKindTitleAndName) {
    struct Case {
        bool project;
        const char* titleID;
        const char* name;
        int viewerWidth, viewerHeight, pageWidth, pageHeight;
    };
    const Case cases[] = {
        {false, "WD8", "Lesson1.swf", 640, 480, 640, 480}, // the title rule wins
        {false, "qb7", "atlas.swf", 640, 480, 640, 480},
        {false, "BIO101", "Tour.swf", 640, 480, 640, 480},
        {false, "BIO101", "atlas.swf", 800, 629, 800, 629},
        {false, "BIO101", "Lab1.swf", 800, 600, 800, 600},
        {false, "BIO101", "quiz.swf", 800, 600, 800, 600},
        // A published book's marker sizes the page only.
        {false, "BIO101", "Lab_TXP_700x500_.swf", 800, 600, 700, 500},
        {true, "BIO101", "s_demo.swf", 320, 240, 320, 240},
        {true, "BIO101", "S-demo.swf", 640, 480, 640, 480},
        {true, "BIO101", "M_x.swf", 640, 480, 640, 480},
        {true, "BIO101", "x_wide.swf", 804, 629, 804, 629},
        {true, "BIO101", "L_TXP_1024x768_tour.swf", 1024, 768, 1024, 768},
        // A marker height of 0 leaves the viewer alone, not the page.
        {true, "BIO101", "X_TXP_500X0_.swf", 804, 629, 500, 0},
    };
    for (const Case& c : cases) {
        const hotspots::SizeMarker marker = hotspots::sizeMarker(c.name);
        const hotspots::FrameSize viewer =
            hotspots::activityFrameSize(c.project, c.titleID, c.name, marker);
        const hotspots::FrameSize page = hotspots::activityPageSize(viewer, marker);
        EXPECT_EQ(viewer.width, c.viewerWidth) << c.name;
        EXPECT_EQ(viewer.height, c.viewerHeight) << c.name;
        EXPECT_EQ(page.width, c.pageWidth) << c.name;
        EXPECT_EQ(page.height, c.pageHeight) << c.name;
    }
}

TEST(ActivityFiles, TheFramePageSizesItsWindowAndEscapesWhatItInserts) {
    EXPECT_EQ(hotspots::activityFramePage({640, 480}, "WD8", "file:///books/WD8/Lesson1.swf"),
              "<!DOCTYPE html PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\"><html><script>"
              "window.resizeTo(660, 580);</script><head> <meta content=\"text/html; "
              "charset=ISO-8859-1\"http-equiv=\"content-type\"><title>WD8</title></head><body>"
              "<iframe title=\"\" class=\"youtube-player\" type=\"text/html\" width=\"640\" "
              "height=\"480\" src=\"file:///books/WD8/Lesson1.swf\" frameborder=\"0\" "
              "allowFullScreen></iframe></body></html>");
    const std::string page = hotspots::activityFramePage(
        {500, 0}, "A<b>&\"", "file:///b/x\"><script>alert(1)</script>.swf");
    EXPECT_NE(page.find("window.resizeTo(520, 100);"), std::string::npos);
    EXPECT_NE(page.find("<title>A&lt;b&gt;&amp;&quot;</title>"), std::string::npos);
    EXPECT_EQ(page.find("<script>alert"), std::string::npos);
    EXPECT_NE(page.find("src=\"file:///b/x&quot;&gt;&lt;script&gt;"), std::string::npos);
}

TEST(ActivityFiles, TheActivityWindowsFramePageFillsTheWindowWithoutScrollBars) {
    const std::string page =
        hotspots::activityWindowFramePage({320, 130}, "A<b>", "wind\"><script>.swf");
    EXPECT_NE(page.find("<body style=\"margin:0;overflow:hidden\"><iframe"), std::string::npos);
    EXPECT_NE(page.find(" width=\"100vw\" height=\"100vh\" "), std::string::npos);
    EXPECT_NE(page.find("<title>A&lt;b&gt;</title>"), std::string::npos);
    EXPECT_NE(page.find("src=\"wind&quot;&gt;&lt;script&gt;.swf\""), std::string::npos);
    // Only the body and the frame's size differ from the page written to the Temporary folder.
    const std::string written =
        hotspots::activityFramePage({320, 130}, "A<b>", "wind\"><script>.swf");
    EXPECT_EQ(written.substr(0, written.find("<body")), page.substr(0, page.find("<body")));
}

TEST(ActivityFiles, TheInPlaceHandOffRecordPutsHeightBeforeWidth) {
    EXPECT_EQ(hotspots::inPlaceHandOffRecord(116, 282, 251, 316, "show.kvs"),
              "QVRIPS|116|282|251|316|show.kvs|");
    EXPECT_EQ(hotspots::inPlaceHandOffRecord(-20, 0, 11, -4, "a.kvs"), "QVRIPS|-20|0|11|-4|a.kvs|");
}

} // namespace
