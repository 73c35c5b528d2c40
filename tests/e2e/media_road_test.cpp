// The road through the sample book's media in the real program: on orientation page O-2 the
// in-place video plays at its box with the movie strip below it, pauses, and is parked by a page
// turn; the clouds video closes from its bar; the in-place web box shows the cloud check and files
// the results its activity leaves on the clipboard; the wind show plays in the same box. Box
// files naming boxes far larger than a window can show say so, and the program goes on. On
// printed page 15 the wind movie plays in the activity window's frame page, and the damaged movie
// says so and is not watched.
#include "SampleBookRun.h"

#include "DumpText.h"

#include "app/ModGlobal.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>
#include <string_view>

namespace {

using roaddump::controlIn;
using roaddump::Shown;
using roaddump::shownOf;
using roaddump::valueAfter;

class MediaRoad : public SampleBookRun {};

TEST_F(MediaRoad, InPlaceVideoVideoWindowAndWebBoxOnTheMediaPage) {
    const std::string sample = (root / "book" / "tracking-sample.tk3").string();
    const std::string before = readFileBytes(sample);
    const std::string script =
        "waitfor Pages 30000\ndialog \"" + sample +
        "\"\nmenu mnuFile(3)\nwaitenabled SelectTrackingFile.pbChange\n"
        "click SelectTrackingFile.pbChange\nwaitenabled SelectTrackingFile.pbContinue\n"
        "click SelectTrackingFile.pbContinue\nwaitgone SelectTrackingFile\n"
        // O-2: the in-place video, then its pause button.
        "type Pages.efPage \"vi\\r\"\n" +
        pageShownSteps(6) +
        "click Pages.HotSpot(2)\n"
        "waitfor Pages.mp 10000\nwaitfor Pages.cnPause\n" +
        dumpStep("1-playing") + "click Pages.cnPause\n" + dumpStep("2-paused") +
        // A page turn (to printed page 1) and back: the player and strip are parked.
        "type Pages.efPage \"1\\r\"\n" + pageShownSteps(7) + dumpStep("3-turned") +
        "type Pages.efPage \"vi\\r\"\n" + pageShownSteps(6) +
        // The clouds video, closed from its bar's close button.
        "click Pages.HotSpot(1)\nwaitfor Video.cnClose 10000\nclick Video.cnClose\n"
        "waitfor Pages.HotSpot(4)\n" +
        dumpStep("4-video-closed") +
        // The web box, finished by the reader with nothing ticked: two of the five statements
        // are false, so two answers are right.
        "click Pages.HotSpot(4)\nwaitfor Pages.cnFlash 10000\n"
        "web Pages.IP_Flash click \"#finish\" 15000\n"
        "waitmessage \"You correctly answered 2 out of 5 questions.\" 15000\n" +
        dumpStep("5-web-box") +
        // Again, its activity's record given on the clipboard.
        "click Pages.HotSpot(4)\nwaitfor Pages.cnFlash 10000\n"
        "clipboard \"QVR|Cloud check|12/17/2026|4:30|5|4|80|\"\n"
        "waitmessage \"You correctly answered 4 out of 5 questions.\" 15000\n" +
        dumpStep("6-result") +
        // The wind show in place, in the same box.
        "click Pages.HotSpot(5)\n"
        "web Pages.IP_Flash wait \"body > script:first-child\" 15000\n" +
        dumpStep("7-show") + "quit\n";
    const ProgramOutcome run = this->run("media.script", script);
    ASSERT_FALSE(run.timedOut) << run.errors;
    EXPECT_EQ(run.exitCode, 0) << run.errors;

    const std::string playing = dump("1-playing");
    ASSERT_FALSE(playing.empty()) << run.errors;
    EXPECT_EQ(valueAfter(playing, "Pages.curPagename"), "\"front-passage.avi\"");
    // The player covers the box (60, 750 on the page, 23 down in the window) with the strip's
    // band below the picture; the strip lies 6 pixels into that band.
    const std::string player = controlIn(playing, "mp");
    EXPECT_NE(player.find("/Weather/front-passage.avi\""), std::string::npos) << player;
    EXPECT_EQ(valueAfter(player, "playing"), "true");
    const Shown shown = shownOf(player);
    EXPECT_EQ((std::array{shown.left, shown.top, shown.width, shown.height}),
              (std::array{60, 773, 320, 146}));
    EXPECT_TRUE(shown.visible);
    EXPECT_EQ(shownOf(controlIn(playing, "cnVideoControls")).top, 909);
    EXPECT_EQ(valueAfter(playing, "Pages.tmrVideoUpdate.Mode"), "2");

    const std::string paused = dump("2-paused");
    EXPECT_EQ(valueAfter(controlIn(paused, "mp"), "playing"), "false");

    // The page turn stopped the movie and parked the player and its strip.
    const std::string turned = dump("3-turned");
    const std::string parked = controlIn(turned, "mp");
    EXPECT_EQ(valueAfter(parked, "movie"), "\"\"");
    EXPECT_EQ(shownOf(parked).top, -1000);
    EXPECT_FALSE(shownOf(parked).visible);
    EXPECT_EQ(shownOf(controlIn(turned, "cnVideoControls")).top, -1500);

    const std::string closed = dump("4-video-closed");
    EXPECT_EQ(closed.find("\"class\": \"Video\""), std::string::npos);

    const std::string box = dump("5-web-box");
    // The box's page of the book folder in the viewer, framed at the box.
    const std::string viewer = controlIn(box, "IP_Flash");
    EXPECT_NE(viewer.find("/Weather/cloud-check.htm\""), std::string::npos) << viewer;
    EXPECT_EQ(valueAfter(viewer, "title"), "\"Cloud check\"");
    const Shown frame = shownOf(controlIn(box, "cnFlash"));
    EXPECT_EQ((std::array{frame.left, frame.top, frame.width, frame.height}),
              (std::array{420, 773, 320, 130}));
    EXPECT_EQ(valueAfter(box, "Pages.RunningIPSAnim"), "true");
    EXPECT_EQ(valueAfter(box, "Pages.curPagename"), "\"cloud-check.htm\"");

    const std::string result = dump("6-result");
    EXPECT_NE(result.find("Your data has been saved in:"), std::string::npos);
    EXPECT_EQ(valueAfter(result, "Pages.CheckExitTimer.Enabled"), "false");
    const auto plain = ModGlobal::unscrambleText(readFileBytes(sample));
    const auto plainBefore = ModGlobal::unscrambleText(before);
    ASSERT_TRUE(plain && plainBefore);
    ASSERT_EQ(plain->rfind(*plainBefore, 0), 0u);
    // The reader's own Finish (the page's copy reached the clipboard), then the given record.
    const std::string added = plain->substr(plainBefore->size());
    constexpr std::string_view given = "WXC101 Cloud check|12/17/2026|4:30|4|5|80|";
    ASSERT_GT(added.size(), given.size()) << added;
    const std::string finished = added.substr(0, added.size() - given.size());
    EXPECT_EQ(added.substr(finished.size()), given) << added;
    EXPECT_EQ(finished.rfind("WXC101 Cloud check|", 0), 0u) << added;
    EXPECT_EQ(finished.substr(finished.size() - 8), "|2|5|40|") << added;

    // The show plays its movie over the box (one pixel up), watched for a result again.
    const std::string show = dump("7-show");
    EXPECT_EQ(valueAfter(show, "Pages.curPagename"), "\"wind.swf\"");
    EXPECT_EQ(valueAfter(controlIn(show, "IP_Flash"), "title"), "\"wind.swf\"");
    EXPECT_EQ(shownOf(controlIn(show, "IP_Flash")).top, 772);
    EXPECT_EQ(valueAfter(show, "Pages.RunningIPSAnim"), "true");
    EXPECT_EQ(valueAfter(show, "Pages.CheckExitTimer.Enabled"), "true");
}

// Box files naming a box far larger than a window can show: each box's hot spot says so, nothing
// opens over the page, and the program goes on and ends in order, keeping the reader's place.
TEST_F(MediaRoad, HugeBoxesSaySoAndTheProgramGoesOn) {
    const std::filesystem::path weather = root / "book" / "Weather";
    ASSERT_TRUE(fw::writeTextFile((weather / "wind.ips").string(),
                                  "IPS|420|750|100000|100000|wind.swf|", fw::Encoding::UTF8));
    ASSERT_TRUE(fw::writeTextFile((weather / "p6cloud-check.htm.ipw").string(),
                                  "IPW|420|750|2147483647|2147483647|cloud-check.htm|",
                                  fw::Encoding::UTF8));
    ASSERT_TRUE(fw::writeTextFile((weather / "front-passage.ipv").string(),
                                  "IPV|60|750|100000|100000|front-passage.avi|",
                                  fw::Encoding::UTF8));
    const std::string script = "waitfor Pages 30000\ntype Pages.efPage \"vi\\r\"\n" +
                               pageShownSteps(6) +
                               "click Pages.HotSpot(5)\n"
                               "waitmessage \"its box file wind.ips is damaged\" 15000\n"
                               "click Pages.HotSpot(4)\n"
                               "waitmessage \"its box file p6cloud-check.htm.ipw\" 15000\n"
                               "click Pages.HotSpot(2)\n"
                               "waitmessage \"its box file front-passage.ipv\" 15000\n" +
                               dumpStep("1-refused") + "quit\n";
    const ProgramOutcome run = this->run("huge.script", script);
    ASSERT_FALSE(run.timedOut) << run.errors;
    EXPECT_EQ(run.exitCode, 0) << run.errors;

    const std::string refused = dump("1-refused");
    ASSERT_FALSE(refused.empty()) << run.errors;
    const std::string most = " pixels, at most 8192 a side).";
    EXPECT_TRUE(has(refused, "This show cannot be played: its box file wind.ips is damaged (its "
                             "box is larger than a window can show: 100000 x 100000" +
                                 most));
    EXPECT_TRUE(has(refused, "This page cannot be shown in its box: its box file "
                             "p6cloud-check.htm.ipw is damaged (its box is larger than a window "
                             "can show: 2147483647 x 2147483647" +
                                 most));
    EXPECT_TRUE(has(refused, "This video cannot be played: its box file front-passage.ipv is "
                             "damaged (its box is larger than a window can show: 100000 x "
                             "100000" +
                                 most));
    EXPECT_FALSE(shownOf(controlIn(refused, "cnFlash")).visible);
    EXPECT_FALSE(shownOf(controlIn(refused, "mp")).visible);
    EXPECT_EQ(valueAfter(controlIn(refused, "mp"), "movie"), "\"\"");
    EXPECT_EQ(state(refused, "Pages.CurPage"), "6");
    // The reader's place is kept: the bookmark names the page.
    const auto bookmark = findBelow("config", "WXC101-bookmark.dat");
    ASSERT_TRUE(bookmark) << "no bookmark file under " << (root / "config");
    EXPECT_EQ(roaddump::numberIn(readFileBytes(*bookmark)), 6);
}

TEST_F(MediaRoad, ActivitiesWithoutAPageOfTheirOwnAndADamagedMovie) {
    // Printed page 15: the wind movie in the activity window's frame page, then the damaged
    // movie in the same window.
    const std::string script =
        "waitfor Pages 30000\ntype Pages.efPage \"15\\r\"\n" + pageShownSteps(21) +
        "click Pages.HotSpot(1)\nwaitfor FlashVidrel.HTMLV 30000\n"
        "web FlashVidrel.HTMLV wait \"embed, object, ruffle-embed, ruffle-player\" 15000\n" +
        // The movie fills the window: its background reaches the corners and the edges, where
        // scroll bars or black bars around its stage would show.
        "waitcolor FlashVidrel.HTMLV 795 595 D6EAF8 15000\n"
        "waitcolor FlashVidrel.HTMLV 400 4 D6EAF8 15000\n"
        "waitcolor FlashVidrel.HTMLV 4 300 D6EAF8 15000\n" +
        dumpStep("1-wind") +
        "click Pages.HotSpot(2)\n"
        "web FlashVidrel.HTMLV wait \"body[style*='margin:2em']\" 15000\n" +
        dumpStep("2-broken") + "clipboard \"QVR|Broken|1/1/2026|9:00|3|3|100|\"\n" +
        // Nothing is to happen: the pause gives a watch that had not ended the time to file it.
        "wait 1500\n" + dumpStep("3-not-watched") + "quit\n";
    const ProgramOutcome run = this->run("activities.script", script);
    ASSERT_FALSE(run.timedOut) << run.errors;
    EXPECT_EQ(run.exitCode, 0) << run.errors;

    const std::string wind = dump("1-wind");
    ASSERT_FALSE(wind.empty()) << run.errors;
    EXPECT_EQ(valueAfter(wind, "Pages.curPagename"), "\"wind.swf\"");
    EXPECT_EQ(valueAfter(wind, "ModGlobal.FlashVidrelVisible"), "true");
    // The book has no page of its own for it: the frame page, titled with the book's ID, plays it.
    const std::string framePage = controlIn(wind, "HTMLV");
    EXPECT_EQ(valueAfter(framePage, "title"), "\"WXC101\"");
    EXPECT_EQ(valueAfter(framePage, "url").rfind("\"tessel://", 0), 0u) << framePage;

    const std::string broken = dump("2-broken");
    EXPECT_EQ(valueAfter(controlIn(broken, "HTMLV"), "title"),
              "\"This activity could not be played: broken.swf\"");
    // Its watch has ended: a record put on the clipboard afterwards stays there, unfiled.
    const std::string after = dump("3-not-watched");
    EXPECT_NE(after.find("QVR|Broken|"), std::string::npos);
    EXPECT_TRUE(roaddump::emptyList(after, "messages"));
    EXPECT_EQ(valueAfter(controlIn(after, "CheckExitTimer"), "enabled"), "false");
}

} // namespace
