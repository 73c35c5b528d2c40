// The link editor's rules as values: which names a media list offers, the link text Continue
// hands back for each type, and the video page kept for a video-site clip (its window size, its
// bytes and its name), also for arbitrary embed texts.
#include "authoring/LinkTypes.h"
#include "authoring/VideoWrapperPage.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace {

using Names = std::vector<std::string>;

// Calls the list rule directly with folder names in a fixed order, with no files and no dialog.
// The expected rows are compared in order, so both the choice of names and the sequence of passes
// are tested.
TEST(MediaLists, TakeNamesByTheirLastThreeLettersPassByPass) {
    const struct {
        const char* name;
        Names folder;
        // A semicolon starts a new pass over the folder, and a comma joins endings within one
        // pass. "wav;wma" puts c.wav before a.wma, while "ipv,ips,ipw" leaves z.ipw, a.ipv, m.ips
        // as the folder had them.
        std::string_view endings;
        bool withoutStopFlash;
        Names listed;
    } cases[] = {
        {"sounds: every WAV before every WMA",
         {"b.wav", "a.wma", "c.wav", "d.mp3"},
         "wav;wma",
         false,
         {"b.wav", "c.wav", "a.wma"}},
        {"in-place videos: AVI, then WMV, then MOV",
         {"b.mov", "Intro.WMV", "clip.avi", "._clip.avi", "notes.txt"},
         authoring::kInPlaceVideoEndings,
         false,
         {"clip.avi", "Intro.WMV", "b.mov"}},
        {"one pass keeps the folder's order",
         {"z.ipw", "a.ipv", "m.ips"},
         "ipv,ips,ipw",
         false,
         {"z.ipw", "a.ipv", "m.ips"}},
        {"case and a missing dot do not matter",
         {"Intro.MOV", "trailermov", "intro.swf"},
         "wmv,mov,m4v,swf,mp4",
         true,
         {"Intro.MOV", "trailermov", "intro.swf"}},
        {"the stop-flash movie in any case is left out",
         {"qvr-stopflash.swf", "QVR-StopFlash.SWF", "fronts.swf"},
         "swf",
         true,
         {"fronts.swf"}},
        {"but not from a list that keeps it",
         {"qvr-stopflash.swf"},
         "swf",
         false,
         {"qvr-stopflash.swf"}},
        {"resource forks and names no link can hold are left out",
         {"._intro.mov", "a|b.mov", "line\nbreak.mov", "cr\r.mov", "ok.mov"},
         "mov",
         false,
         {"ok.mov"}},
        {"a name shorter than three letters is its own ending",
         {"ov", "mov"},
         "mov",
         false,
         {"mov"}},
        {"nothing matches", {"page1.pag", "defs.dat"}, "qiz,qz2", false, {}},
        {"an empty folder", {}, "wav;wma", false, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(authoring::listedNames(c.folder, c.endings, c.withoutStopFlash), c.listed)
            << c.name;
}

TEST(ContinueText, IsTheInputAsItStandsButForTheCheckButtonsTitleAndAFullPage) {
    // The fields are, in order, the typed text, the book's code, the page number and whether
    // question A is full. The blanks around 12 are there on purpose: they must come through
    // untrimmed.
    const authoring::ContinueInputs typed{" 12 ", "BIO101", 45, false};
    // For type 15 the link is the book's code, a blank and the title; an empty title becomes
    // "VizazUdavis page 45" from the page number. The separators "|", CR and LF are dropped from
    // the book's code as well as from the typed text, so "BIO|101" gives "BIO101". Type numbers
    // run from 0 to 27, so -1 and 28 must give an empty link and not read outside the table.
    const struct {
        int type;
        authoring::ContinueInputs inputs;
        const char* link;
    } cases[] = {
        {1, typed, " 12 "},
        {27, {"Look up!", "BIO101", 45, false}, "Look up!"},
        {15, {"Quiz 1", "BIO101", 45, false}, "BIO101 Quiz 1"},
        {15, {"", "BIO101", 45, false}, "BIO101 VizazUdavis page 45"},
        {12, {"Paris~paris", "BIO101", 45, false}, "Paris~paris"},
        {12, {"Paris", "BIO101", 45, true}, ""},
        // A full question A limits only its own answers.
        {27, {"hello", "BIO101", 45, true}, "hello"},
        // What no record holds never reaches the link.
        {27, {"one|two\r\nthree", "BIO101", 45, false}, "onetwothree"},
        {15, {"", "BIO|101", 7, false}, "BIO101 VizazUdavis page 7"},
        // Types without an input, and indexes that name no type.
        {0, typed, ""},
        {13, typed, ""},
        {20, typed, ""},
        {-1, typed, ""},
        {28, typed, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(authoring::continueLinkText(c.type, c.inputs), c.link) << c.type;
    }
}

// A usable name is one file directly in the folder, so path parts such as "a/b.wav" and ".." are
// refused. Bytes outside ASCII, as in "été.wav", are accepted.
TEST(LinkNames, APlainNameWithoutRecordSeparatorsIsUsable) {
    for (const char* good : {"wind.wav", "Clouds form.mov", "été.wav"}) {
        EXPECT_TRUE(authoring::usableInLink(good)) << good;
    }
    for (const char* bad : {"", ".", "..", "a/b.wav", "a|b.wav", "a\nb.wav", "a\rb.wav"}) {
        EXPECT_FALSE(authoring::usableInLink(bad)) << bad;
    }
}

TEST(VideoPage, TheWindowFitsThePlayerNamedInTheEmbed) {
    const struct {
        const char* name;
        const char* embed;
        // Expected window width: the embed's width plus 20, so 560 gives 580. The height gets 220
        // more, so 315 gives 535. A missing attribute gives plain 0 without the margin, whereas an
        // attribute with an unreadable or negative value counts as 0 and still gets it, giving 20
        // and 220.
        int width;
        int height;
    } cases[] = {
        {"an embed",
         R"(<iframe width="560" height="315" src="https://www.youtube.com/embed/x" )"
         R"(frameborder="0" allowfullscreen></iframe>)",
         580, 535},
        {"case is ignored", R"(<IFRAME WIDTH="640" HEIGHT="360" SRC="x" TITLE="t">)", 660, 580},
        {"a height right at the end has too few quotes after it",
         R"(<iframe width="560" height="315")", 580, 0},
        {"a width without quotes takes the next quoted value",
         R"(<iframe width=560 height="315" src="a" title="b">)", 335, 535},
        {"no attributes", "<iframe src=\"x\"></iframe>", 0, 0},
        {"a value that is no number counts 0", R"(<iframe width="auto" height="x" a="" b="">)", 20,
         220},
        {"fractions are cut, not rounded", R"(<i width="99.9" height="10.5" a="" b="">)", 119, 230},
        {"a negative side counts 0", R"(<i width="-300" height="-1" a="" b="">)", 20, 220},
        {"a huge side is held to the largest",
         R"(<i width="99999999999999999999" height="1e9" )"
         R"(a="" b="">)",
         authoring::kLargestEmbedSide + 20, authoring::kLargestEmbedSide + 220},
        {"the first occurrence counts", R"(<i data-width="1" width="2" height="3" a="" b="">)", 21,
         223},
        {"an empty embed", "", 0, 0},
    };
    // The values are read by looking for quotes, not by parsing HTML. In the row with width=560
    // unquoted, the next quoted value is the height's 315, so the width comes out as 315 + 20 =
    // 335. The match also falls inside longer names: data-width="1" wins over the later width="2"
    // and gives 21.
    for (const auto& c : cases) {
        const authoring::EmbedWindowSize size = authoring::embedWindowSize(c.embed);
        EXPECT_EQ(size.width, c.width) << c.name;
        EXPECT_EQ(size.height, c.height) << c.name;
    }
}

TEST(VideoPage, HoldsTheEmbedInOneLineUnderASizingScript) {
    const std::string embed =
        R"(<iframe width="560" height="315" )"
        R"(src="https://www.youtube.com/embed/abc" frameborder="0"></iframe>)";
    // Compared as one whole string, so a changed blank or tag in the page fails here. The numbers
    // in resizeTo are the embed's own sizes with the margins added, 560 + 20 and 315 + 220.
    EXPECT_EQ(authoring::videoWrapperPage(embed),
              "<!DOCTYPE html PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\"><html><script>"
              "window.resizeTo(580, 535);</script><head> <meta content=\"text/html; "
              "charset=ISO-8859-1\"http-equiv=\"content-type\"><title>YouTube</title></head>"
              "<body>" +
                  embed + "</body></html>");
    // Line breaks of the embed pass through; the page adds none.
    const std::string page = authoring::videoWrapperPage("<a>\r\n<b>");
    EXPECT_NE(page.find("<body><a>\r\n<b></body></html>"), std::string::npos);
    // The first line feed of the page must be the one in the embed's CR LF, so nothing ahead of
    // the embed breaks the line. The check before it pins down the text after the embed.
    EXPECT_EQ(page.find('\n'), page.find("\r\n") + 1);
}

TEST(VideoPage, TakesTheFirstFreeNumber) {
    // Turns a set of taken names into the predicate the function asks. No files are touched, and a
    // fresh set is passed in for each check.
    const auto nameWith = [](std::set<std::string> taken) {
        return authoring::firstFreeVideoPageName(
            [&taken](const std::string& name) { return taken.count(name) > 0; });
    };
    EXPECT_EQ(nameWith({}), "yt1.htm");
    EXPECT_EQ(nameWith({"yt1.htm", "yt2.htm"}), "yt3.htm");
    // The lowest free number is used, so a gap is filled again: with yt2.htm taken alone the
    // answer is yt1.htm, not yt3.htm.
    EXPECT_EQ(nameWith({"yt2.htm"}), "yt1.htm");
    // When every name is taken the search has to end and give an empty name; it must not go on
    // forever.
    EXPECT_EQ(authoring::firstFreeVideoPageName([](const std::string&) { return true; }), "");
}

// Arbitrary embed texts: the page always frames the embed unchanged, nothing ahead of it names a
// width, height or source, and the sides stay in range.
TEST(VideoPage, AnyEmbedMakesAWellFormedPage) {
    // A fixed seed, and mt19937 gives the same sequence on every platform, so a failing round can
    // be repeated.
    std::mt19937 random(20261217);
    const std::string alphabet = "wWidthHeg=\"\" <>/0123456789.-e|\r\né€中x";
    for (int round = 0; round < 3000; ++round) {
        std::string embed;
        // Counts pieces, not bytes: from 0 to 79 pieces, each a single byte or a whole token.
        const int length = static_cast<int>(random() % 80);
        for (int i = 0; i < length; ++i) {
            // About one piece in six is a whole token. Single letters alone would hardly ever
            // spell "width=", and the size rules would go untested.
            if (random() % 6 == 0) {
                embed += std::vector<std::string>{"width=", "HEIGHT=", "\"", "src="}[random() % 4];
            } else {
                // Picks a byte, not a character, so "é" and the other multi-byte characters are
                // usually cut apart and the embed may hold broken UTF-8.
                embed += alphabet[random() % alphabet.size()];
            }
        }
        const authoring::EmbedWindowSize size = authoring::embedWindowSize(embed);
        EXPECT_GE(size.width, 0);
        EXPECT_LE(size.width, authoring::kLargestEmbedSide + 20);
        EXPECT_GE(size.height, 0);
        EXPECT_LE(size.height, authoring::kLargestEmbedSide + 220);
        const std::string page = authoring::videoWrapperPage(embed);
        const std::string closing = "</body></html>";
        // Must be fatal, because the next lines subtract these sizes. With a shorter page the
        // unsigned difference would wrap round and substr would throw.
        ASSERT_GE(page.size(), embed.size() + closing.size());
        EXPECT_EQ(page.substr(page.size() - closing.size() - embed.size()), embed + closing);
        // What is left is the page's own text ahead of the embed. The embed itself may well
        // contain these names, so they are searched for in this part alone.
        const std::string head = page.substr(0, page.size() - closing.size() - embed.size());
        for (const char* name : {"width=", "height=", "src="}) {
            EXPECT_EQ(head.find(name), std::string::npos) << embed;
        }
    }
}

} // namespace
