// The tool bar's layout rules: the page's chapter, the navigation group's chain and the places
// of the optional study buttons.
#include "bookwindow/ToolbarLayout.h"

#include <gtest/gtest.h>

using namespace bookwindow;

namespace {

std::vector<ChapterEntry> chapters(std::initializer_list<ChapterEntry> items) {
    std::vector<ChapterEntry> all(1);
    all.insert(all.end(), items);
    return all;
}

} // namespace

TEST(ToolbarLayout, ChapterOfAPage) {
    const auto three = chapters({{true, "1"}, {true, "20"}, {true, "41"}});
    const auto hiddenSecond = chapters({{true, "1"}, {false, "20"}, {true, "41"}});
    const auto unordered = chapters({{true, "1"}, {true, "40"}, {true, "20"}});
    const auto untagged = chapters({{true, "1"}, {true, ""}});
    struct Case {
        const char* what;
        const std::vector<ChapterEntry>* items;
        int bound, page, fm, lastContent, expected;
    };
    const Case cases[] = {
        {"chapter 1", &three, 22, 29, 10, 300, 1},
        {"chapter 2 starts", &three, 22, 30, 10, 300, 2},
        {"chapter 3", &three, 22, 51, 10, 300, 3},
        {"front matter", &three, 22, 10, 10, 300, 0},
        {"last content page", &three, 22, 310, 10, 300, 3},
        {"past the content", &three, 22, 311, 10, 300, 0},
        {"hidden chapter skipped", &hiddenSecond, 22, 35, 10, 300, 1},
        {"last qualifying wins", &unordered, 22, 45, 0, 300, 3},
        {"empty tag starts at 0", &untagged, 22, 10, 10, 300, 2},
        {"bound limits", &three, 2, 60, 10, 300, 2},
        {"bound 0", &three, 0, 60, 10, 300, 0},
        {"bound past the items", &three, 99, 60, 10, 300, 3},
    };
    for (const Case& c : cases)
        EXPECT_EQ(currentChapter(*c.items, c.bound, c.page, c.fm, c.lastContent), c.expected)
            << c.what;
    EXPECT_EQ(quizBankName(3), "chap3.qz2");
    EXPECT_EQ(testBankName(12), "chapt12.qz2");
}

TEST(ToolbarLayout, NavigationGroupEndsAtThePagesRightEdge) {
    const NavLefts l = navigationLefts(100, 800, {60, 60, 30, 38, 50, 50}, 1);
    EXPECT_EQ(l.next, 840);
    EXPECT_EQ(l.prev, 780);
    EXPECT_EQ(l.goToPage, 740);
    EXPECT_EQ(l.pageField, 702);
    EXPECT_EQ(l.pageFieldLabel, 642);
    EXPECT_EQ(l.goBack, 592);
    EXPECT_EQ(glossaryLeft(-30, -5, 1), 5);
    EXPECT_EQ(glossaryLeft(12, -5, 1), 12);
}

TEST(ToolbarLayout, StudyButtonsFollowOneAnother) {
    const PlacedButton glossary{true, 10, 50};
    const PlacedButton hiddenGlossary{false, 10, 50};
    const PlacedButton quiz{true, 60, 40};
    const PlacedButton noQuiz{false, 60, 40};
    const PlacedButton test{true, 100, 40};
    const PlacedButton noTest{false, 100, 40};
    const PlacedButton annotations{true, 140, 70};
    const PlacedButton noAnnotations{false, 0, 70};
    // Annotations: after the test group, after the quiz, after the glossary (shown or not).
    EXPECT_EQ(annotationsLeft(quiz, test, 220, glossary), 220);
    EXPECT_EQ(annotationsLeft(quiz, noTest, 0, glossary), 100);
    EXPECT_EQ(annotationsLeft(noQuiz, noTest, 0, hiddenGlossary), 60);
    // Speak: after the annotations, the test group, the quiz, the glossary; else in its place.
    EXPECT_EQ(speakLeft(annotations, quiz, test, 220, glossary), 210);
    EXPECT_EQ(speakLeft(noAnnotations, quiz, test, 220, glossary), 220);
    EXPECT_EQ(speakLeft(noAnnotations, quiz, noTest, 0, glossary), 100);
    EXPECT_EQ(speakLeft(noAnnotations, noQuiz, noTest, 0, glossary), 60);
    EXPECT_EQ(speakLeft(noAnnotations, noQuiz, noTest, 0, hiddenGlossary), 10);
    EXPECT_EQ(speechFileName("page12.pag"), "page12.spk");
}

TEST(ToolbarLayout, TheRightGroupLeavesEveryButtonClear) {
    // The jump-back button (44 wide) ends at the page field's label, 548: the authoring button
    // ends 10 left of it, where 30 left of the label would cover it; with a jump-back button of
    // 20 or less the 30 pixels hold.
    EXPECT_EQ(processButtonLeft(548, 504, 64), 430);
    EXPECT_EQ(processButtonLeft(548, 504, 96), 398); // the wider picture keeps the right edge
    EXPECT_EQ(processButtonLeft(548, 530, 64), 454);

    // The search field: left of the jump-back button, or of the authoring button that shows,
    // narrowed where the study buttons come near, never below its narrowest.
    const PlacedButton process{true, 430, 64};
    const PlacedButton noProcess{false, 430, 64};
    const struct {
        const char* what;
        PlacedButton process;
        int studyRight, left, width;
    } fields[] = {
        {"left of the jump-back button", noProcess, 72, 394, 100},
        {"left of the authoring button", process, 72, 320, 100},
        {"just room", process, 210, 320, 100},
        {"the study buttons near", process, 317, 327, 93},
        {"the narrowest", process, 400, 360, 60},
    };
    for (const auto& f : fields) {
        const FieldPlace place = searchFieldPlace(504, f.process, f.studyRight, 100);
        EXPECT_EQ(place.left, f.left) << f.what;
        EXPECT_EQ(place.width, f.width) << f.what;
    }

    // The message button keeps its place where nothing is near, else goes left of what it
    // would meet, right to left.
    const PlacedButton search{true, 320, 100};
    const PlacedButton noSearch{false, 320, 100};
    EXPECT_EQ(chirpClearLeft(200, 64, search, process), 200);
    EXPECT_EQ(chirpClearLeft(376, 64, noSearch, noProcess), 376);
    EXPECT_EQ(chirpClearLeft(376, 64, PlacedButton{true, 394, 100}, noProcess), 320);
    EXPECT_EQ(chirpClearLeft(376, 64, search, process), 246);
    EXPECT_EQ(chirpClearLeft(376, 64, noSearch, process), 356);
}
