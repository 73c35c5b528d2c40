// The road through the sample book's hot spots in the real program, as a person takes it after
// opening the book: on the orientation pages a message, a word look-up, the reader help in the
// HTML window and a page jump, then a definition and a web link on a chapter page, the wind
// sound, the clouds video in the video window, the lab (whose player the book does not ship) and
// the chapter 2 pre-test; and the chapter 3 activity, played in its own page in the activity
// window, whose result is saved in the tracking file.
#include "SampleBookRun.h"

#include "DumpText.h"

#include "app/ModGlobal.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using roaddump::controlIn;
using roaddump::emptyList;
using roaddump::Shown;
using roaddump::shownOf;
using roaddump::valueAfter;

// A window's place and title in a dump: its own keys follow its controls ("height", "left",
// then "modal", "title", "top", "width").
struct WindowPlace {
    int left, top, width, height;
    std::string title;
};
std::optional<WindowPlace> windowPlace(const std::string& dump, const std::string& className) {
    const std::size_t at = dump.find("\"class\": \"" + className + "\"");
    const std::size_t modal = at == std::string::npos ? at : dump.find("\"modal\": ", at);
    if (modal == std::string::npos)
        return std::nullopt;
    const auto number = [&](const char* key, std::size_t from) {
        return roaddump::numberAfter(dump, key, from).value_or(-1);
    };
    return WindowPlace{number("left", dump.rfind("\"left\": ", modal)), number("top", modal),
                       number("width", modal), number("height", dump.rfind("\"height\": ", modal)),
                       valueAfter(dump, "title", modal)};
}

class HotSpotRoad : public SampleBookRun {
protected:
    // The value of the control `name` of the window `window` (its "value" entry).
    static std::string controlValue(const std::string& dump, const std::string& window,
                                    const std::string& name) {
        const std::size_t inWindow = dump.find("\"class\": \"" + window + "\"");
        const std::size_t control =
            dump.find("\"name\": \"" + name + "\"", inWindow == std::string::npos ? 0 : inWindow);
        if (inWindow == std::string::npos || control == std::string::npos)
            return "(missing)";
        const std::size_t start = dump.rfind('{', control);
        return valueAfter(dump, "value", start);
    }
};

TEST_F(HotSpotRoad, EachKindOfHotSpotDoesWhatItsLinkSays) {
    const std::string script =
        bookOpenSteps() +
        // Orientation page O-1: the tip about keys, a word look-up, the link to chapter 1.
        "type Pages.efPage \"O-1\\r\"\n" + pageShownSteps(5) +
        "click Pages.HotSpot(2)\nwaitbox \"WXC101\"\n"
        "click Pages.HotSpot(4)\nwaiturl \"/dictionary?word=front\"\n"
        // The reader help, a page of the book, in the HTML window.
        "click Pages.HotSpot(3)\nwaitfor MyHTML.myHTMLView 10000\n"
        "waittitle MyHTML.myHTMLView \"Reader Help: Weather and Climate\" 60000\n" +
        dumpStep("1-help") + "close MyHTML\nwaitgone MyHTML\nclick Pages.HotSpot(1)\n" +
        pageShownSteps(7) + dumpStep("1-orientation") +
        // Printed page 3: a definition, then the web link.
        "type Pages.efPage \"3\\r\"\n" + pageShownSteps(9) +
        "click Pages.HotSpot(0)\nwaitfor Defbox.Def\n" + dumpStep("2-definition") +
        "click Pages.HotSpot(3)\nwaiturl \"/weather/ozone-layer\"\n"
        // Orientation page O-2: the wind, the clouds video, the lab.
        "type Pages.efPage \"vi\\r\"\n" +
        pageShownSteps(6) + "click Pages.HotSpot(0)\nwaitplayed Pages.mp 10000\n" +
        dumpStep("3-sound") + "click Pages.HotSpot(1)\nwaitplayed Video.MP1 10000\n" +
        dumpStep("4-video") + "click Video.cnbar\nwaitgone Video\nclick Pages.HotSpot(3)\n" +
        "waitmessage \"This activity needs the player MacTrelvo\"\n" +
        // Printed page 7: the chapter 2 pre-test.
        "type Pages.efPage \"7\\r\"\n" + pageShownSteps(13) +
        "click Pages.HotSpot(0)\nwaitfor Quiz.btnqCheck\n" + dumpStep("5-quiz") + "quit\n";
    const ProgramOutcome run = this->run("hotspots.script", script);
    ASSERT_FALSE(run.timedOut) << run.errors;
    EXPECT_EQ(run.exitCode, 0) << run.errors;

    // The message in its box, the word in the book's look-up address, chapter 1's first page
    // with the way back to O-1 (internal page 5).
    const std::string orientation = dump("1-orientation");
    ASSERT_FALSE(orientation.empty());
    const std::size_t tip = orientation.find(
        "\"text\": \"Press the right and left arrow keys to turn pages; Up and Down scroll a "
        "tall page\"");
    ASSERT_NE(tip, std::string::npos);
    EXPECT_EQ(valueAfter(orientation, "title", tip), "\"WXC101\"");
    EXPECT_EQ(valueAfter(orientation, "code", orientation.rfind('{', tip)), "64");
    EXPECT_NE(orientation.find("\"https://www.example.org/dictionary?word=front\""),
              std::string::npos);
    EXPECT_EQ(valueAfter(orientation, "Pages.CurPage"), "7");
    EXPECT_EQ(valueAfter(orientation, "Pages.JumpBackPage"), "5");
    EXPECT_EQ(valueAfter(orientation, "ModGlobal.ButtonInUse"), "\"\"");

    // The help page in the HTML window, centred across the book window, 100 below its tool bar.
    const std::string help = dump("1-help");
    const std::optional<WindowPlace> book = windowPlace(help, "Pages");
    const std::optional<WindowPlace> window = windowPlace(help, "MyHTML");
    ASSERT_TRUE(book && window);
    const Shown bar = shownOf(controlIn(help, "buttonbar"));
    EXPECT_EQ(window->title, "\"YouTube Video\"");
    EXPECT_EQ(window->width, 800);
    EXPECT_EQ(window->height, 600);
    EXPECT_EQ(window->left, book->left + (book->width - 800) / 2);
    EXPECT_EQ(window->top, book->top + bar.top + bar.height + 100);
    const std::string viewer = controlIn(help, "myHTMLView");
    EXPECT_EQ(valueAfter(viewer, "url"),
              "\"file://" + (root / "book" / "Weather" / "help.htm").string() + "\"")
        << "the page's own file is its base";
    const std::size_t urls = help.find("\"shown_urls\": [");
    ASSERT_NE(urls, std::string::npos);
    EXPECT_EQ(help.substr(urls, help.find(']', urls) - urls).find("help.htm"), std::string::npos)
        << "the page went to the desktop too";

    const std::string definition = dump("2-definition");
    EXPECT_EQ(valueAfter(definition, "Defbox.curTerm"), "\"Troposphere\"");
    EXPECT_NE(valueAfter(definition, "Defbox.curDef"), "\"\"");

    // The sound plays on the hidden page player; the video in the video window.
    const std::string sound = dump("3-sound");
    EXPECT_NE(sound.find("\"https://www.example.org/weather/ozone-layer\""), std::string::npos);
    EXPECT_EQ(valueAfter(sound, "Pages.curPagename"), "\"wind.wav\"");
    EXPECT_NE(controlValue(sound, "Pages", "mp"), "0");
    const std::string video = dump("4-video");
    EXPECT_EQ(valueAfter(video, "Pages.curPagename"), "\"clouds-timelapse.avi\"");
    EXPECT_NE(controlValue(video, "Video", "MP1"), "0")
        << video.substr(video.find("\"class\": \"Video\""), 1500);
    EXPECT_NE(controlValue(video, "Video", "MP1"), "(missing)");

    // The lab's player is not in the book folder: it is named, and nothing is launched. The
    // pre-test's bank is deciphered for the quiz.
    const std::string quiz = dump("5-quiz");
    EXPECT_NE(quiz.find("This activity needs the player MacTrelvo, which is not in the book "
                        "folder."),
              std::string::npos);
    const std::size_t launched = quiz.find("\"launched\": [");
    ASSERT_NE(launched, std::string::npos);
    EXPECT_EQ(quiz[quiz.find_first_not_of(" \r\n", launched + 13)], ']');
    EXPECT_EQ(valueAfter(quiz, "ModGlobal.IsPreTest"), "true");
    EXPECT_EQ(valueAfter(quiz, "ModGlobal.QuizText").rfind("\"Chapter 2", 0), 0u)
        << valueAfter(quiz, "ModGlobal.QuizText");
    EXPECT_EQ(valueAfter(quiz, "Pages.CurPage"), "13");
}

TEST_F(HotSpotRoad, TheFrontsActivityPlaysInTheActivityWindowAndItsResultIsSaved) {
    const std::string sample = (root / "book" / "tracking-sample.tk3").string();
    const std::string before = readFileBytes(sample);
    // The sample tracking file chosen from the File menu, then the activity of printed page 15:
    // its movie fills the 800 x 600 viewer, and Finish lies at 560-740 x 470-540, its label in
    // the middle (572 480 is plain button).
    const std::string script =
        frontsActivityShownSteps(sample) + dumpStep("1-activity") +
        "waitcolor FlashVidrel.HTMLV 572 480 27AE60 30000\nclick FlashVidrel.HTMLV 650 505\n"
        "waitmessage \"You correctly answered 4 out of 5 questions.\" 15000\n" +
        dumpStep("2-result") + "quit\n";
    const ProgramOutcome run = this->run("activity.script", script);
    ASSERT_FALSE(run.timedOut) << run.errors;
    EXPECT_EQ(run.exitCode, 0) << run.errors;

    const std::string activity = dump("1-activity");
    EXPECT_EQ(valueAfter(activity, "ModGlobal.FlashVidrelVisible"), "true");
    EXPECT_EQ(valueAfter(activity, "ModGlobal.CurMediaTitle"), "\"TesselPublish\"");
    EXPECT_EQ(valueAfter(activity, "Pages.curPagename"), "\"fronts.swf\"");
    // The movie's own page beside it plays it.
    const std::string page = roaddump::controlIn(activity, "HTMLV");
    EXPECT_NE(page.find("/fronts.htm\""), std::string::npos) << page;
    EXPECT_EQ(valueAfter(page, "title"), "\"Fronts quiz\"");
    // The window shows, under the activity's title, while its activity runs; its scroll bar,
    // which takes the wheel and the keys when shown, stays hidden beside the viewer.
    const std::string window = roaddump::windowIn(activity, "FlashVidrel");
    // (The window's own title and visibility follow its controls.)
    EXPECT_EQ(valueAfter(window, "title", window.rfind("\"title\": ")), "\"TesselPublish\"");
    EXPECT_EQ(valueAfter(window, "visible", window.rfind("\"visible\": ")), "true");
    const roaddump::Shown scroll = roaddump::shownOf(roaddump::controlIn(window, "vscroll"));
    EXPECT_FALSE(scroll.visible);
    EXPECT_NE(roaddump::controlIn(window, "vscroll").find("\"kind\": \"ScrollBar\""),
              std::string::npos);

    // The window took the record the movie left, saved it and closed.
    const std::string result = dump("2-result");
    EXPECT_EQ(result.find("\"class\": \"FlashVidrel\""), std::string::npos);
    EXPECT_EQ(valueAfter(result, "ModGlobal.FlashVidrelVisible"), "false");
    EXPECT_NE(result.find("You correctly answered 4 out of 5 questions."), std::string::npos)
        << result.substr(result.find("\"messages\""), 800);
    EXPECT_NE(result.find("Your data has been saved in:"), std::string::npos);
    const auto plain = ModGlobal::unscrambleText(readFileBytes(sample));
    ASSERT_TRUE(plain);
    const auto plainBefore = ModGlobal::unscrambleText(before);
    ASSERT_TRUE(plainBefore);
    ASSERT_EQ(plain->rfind(*plainBefore, 0), 0u);
    const std::string added = plain->substr(plainBefore->size());
    EXPECT_EQ(added.rfind("WXC101 Fronts quiz|", 0), 0u) << added;
    EXPECT_EQ(added.substr(added.size() - 8), "|4|5|80|") << added;
}

} // namespace
