// The link editor on the author's road through the real program, on a copy of the sample project
// with authoring on at page 10: a message typed and continued with Return, a sound browsed for
// outside the book and copied in, a video-site embed taken from the clipboard into a video page,
// an in-place media box naming the sample's video; the next page stores the four links, and the
// next start shows them.
#include "DumpText.h"
#include "SampleBookRun.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;
using namespace roaddump;

class LinkEditorRoad : public SampleBookRun {
protected:
    fs::path sample() const override { return kSampleProject; }
    fs::path weather() const { return root / "book" / "Weather"; }

    // A rectangle dragged on the page, and the link editor it opens.
    static std::string drawSteps(int left, int top, int right, int bottom) {
        const std::string from = std::to_string(left) + " " + std::to_string(top);
        const std::string to = std::to_string(right) + " " + std::to_string(bottom);
        return "down Pages.Page " + from + "\nmove Pages.Page " + to + "\nup Pages.Page " + to +
               "\nwaitfor GetLinkTPF 10000\n";
    }
    // Page 10 (printed 4) shown.
    static std::string toPage10() {
        return bookOpenSteps() + "type Pages.efPage \"4\\r\"\n" + pageShownSteps(10);
    }
};

constexpr const char* kEmbed =
    R"(<iframe width="560" height="315" src="https://www.youtube.com/embed/cl0uds" )"
    R"(title="Clouds" frameborder="0" allowfullscreen></iframe>)";

} // namespace

TEST_F(LinkEditorRoad, EachKindOfLinkTheAuthorGivesLandsInThePageAndItsFilesInTheBook) {
    const fs::path outside = root / "recordings" / "thunder.wav";
    fs::create_directories(outside.parent_path());
    fs::copy_file(weather() / "wind.wav", outside);
    ASSERT_FALSE(fs::exists(weather() / "page10.dat"));

    const std::string script =
        toPage10() + "click Pages.btnProcess\n" +
        // A message, continued with Return from its field.
        drawSteps(100, 300, 250, 360) + "click GetLinkTPF.rbLinkType(27)\n" +
        "type GetLinkTPF.efMsg \"Clouds form when air cools\\r\"\nwaitgone GetLinkTPF\n" +
        // A sound browsed for outside the book.
        drawSteps(100, 400, 250, 460) + "dialog \"" + outside.string() + "\"\n" +
        "click GetLinkTPF.pbBrowse(0)\nwaittext GetLinkTPF.cbxSelectWav \"thunder.wav\"\n" +
        dumpStep("sound") + "click GetLinkTPF.pbOK\nwaitgone GetLinkTPF\n" +
        // A video-site clip: the embed the author copies in the browser.
        drawSteps(100, 500, 250, 560) + "click GetLinkTPF.pbBrowse(7)\n" + "clipboard \"" +
        [] {
            std::string quoted;
            for (const char ch : std::string(kEmbed)) {
                if (ch == '"')
                    quoted += '\\';
                quoted += ch;
            }
            return quoted;
        }() +
        "\"\nwaittext GetLinkTPF.cbxYouTube \"yt1.htm\" 20000\n" + dumpStep("clip") +
        "click GetLinkTPF.pbOK\nwaitgone GetLinkTPF\n" +
        // An in-place media box playing the sample's video.
        drawSteps(300, 300, 500, 450) + "click GetLinkTPF.rbLinkType(23)\n" +
        "type GetLinkTPF.cbxSelectIIPVBox \"clouds-timelapse.avi\"\n" +
        "click GetLinkTPF.pbOK\nwaitgone GetLinkTPF\n" + dumpStep("drawn") +
        "click Pages.btnNext\n" + pageShownSteps(11) + dumpStep("next") +
        "click Pages.btnProcess\nquit\n";
    const ProgramOutcome run = this->run("links.script", script);
    ASSERT_FALSE(run.timedOut) << run.errors;
    EXPECT_EQ(run.exitCode, 0) << run.errors;

    // The sound's list names the copy, and the capture opened the video site.
    const std::string sound = dump("sound");
    EXPECT_EQ(numberAfter(sound, "Pages.CurPage"), 10);
    EXPECT_NE(sound.find("\"GetLinkTPF.LinkType\": 21"), std::string::npos);
    const std::string clip = dump("clip");
    EXPECT_NE(clip.find("\"GetLinkTPF.LinkType\": 24"), std::string::npos);
    EXPECT_NE(clip.find("\"GetLinkTPF.gotYouTubeFlag\": true"), std::string::npos);
    EXPECT_NE(clip.find("https://www.youtube.com"), std::string::npos);

    // The list holds the four new rows, in the order drawn.
    const std::string rows = compact(controlIn(dump("drawn"), "lbHot"));
    EXPECT_NE(rows.find(R"([["1","HOT","100","300","150","60","Clouds form when air cools.msg"],)"
                        R"(["2","HOT","100","400","150","60","thunder.wav"],)"
                        R"(["3","HOT","100","500","150","60","yt1.htm"],)"
                        R"(["4","IPVB","300","300","200","150","clouds-timelapse.avi"]])"),
              std::string::npos)
        << rows;

    // The next page stored them; the files are in the book folder.
    EXPECT_EQ(numberAfter(dump("next"), "Pages.CurPage"), 11);
    EXPECT_EQ(readFileBytes(weather() / "page10.dat"),
              "HOT|100|300|150|60|Clouds form when air cools.msg|\r\n"
              "HOT|100|400|150|60|thunder.wav|\r\nHOT|100|500|150|60|yt1.htm|\r\n"
              "IPVB|300|300|200|150|clouds-timelapse.avi|\r\n");
    EXPECT_TRUE(readFileBytes(weather() / "thunder.wav") == readFileBytes(outside));
    const std::string videoPage = readFileBytes(weather() / "yt1.htm");
    EXPECT_NE(videoPage.find(kEmbed), std::string::npos) << videoPage;
    EXPECT_EQ(readFileBytes(weather() / "clouds-timelapse.ipv"),
              "IPV|300|300|200|150|clouds-timelapse.avi|");
    // The capture's two messages were the only ones: its instructions and its success.
    const std::string messages = dump("next");
    EXPECT_NE(messages.find("successfully selected"), std::string::npos);
    EXPECT_EQ(messages.find("Could not"), std::string::npos) << messages;

    // The next start reads page 10's new hot spots.
    const ProgramOutcome again = this->run("read.script", toPage10() + dumpStep("read") + "quit\n");
    ASSERT_FALSE(again.timedOut) << again.errors;
    EXPECT_EQ(again.exitCode, 0) << again.errors;
    const std::string read = dump("read");
    EXPECT_EQ(numberAfter(read, "Pages.CurPage"), 10);
    const std::string records = compact(controlIn(read, "lbDat"));
    for (const char* link :
         {"Clouds form when air cools.msg", "thunder.wav", "yt1.htm", "clouds-timelapse.avi"})
        EXPECT_NE(records.find(std::string("\"") + link + "\""), std::string::npos)
            << link << " in " << records;
}
