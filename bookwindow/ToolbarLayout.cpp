/*
 * Works out where the tool bar's controls go, which chapter a page belongs to and what that
 * chapter's files are called. It touches no control: the caller passes in positions and widths and
 * applies the results. Navigation buttons are chained leftwards from the page's right edge, study
 * buttons rightwards from the glossary, and the search field gets the space between. Later results
 * build on earlier placements, so the caller must apply each one before measuring for the next.
 */
#include "bookwindow/ToolbarLayout.h"

#include "framework/text/Strings.h"

#include <algorithm>

namespace bookwindow {

int currentChapter(const std::vector<ChapterEntry>& items, int bound, int curPage, int fmPages,
                   int lastContentPage) {
    int chapter = 0;
    const int last = std::min<int>(bound, static_cast<int>(items.size()) - 1);
    for (int i = 1; i <= last; ++i) {
        const ChapterEntry& item = items[static_cast<std::size_t>(i)];
        // The last visible chapter that has started wins. With tags 1, 20 and 45 and 10 front
        // pages, the chapters start at 11, 30 and 55, so page 32 is in chapter 2.
        if (item.visible && double(curPage) >= fw::Val(item.tag) + double(fmPages))
            chapter = i;
    }
    // Pages after the last content page have no chapter: with 300 content pages and 10 front
    // pages, page 311 gives 0.
    if (lastContentPage < curPage - fmPages)
        chapter = 0;
    return chapter;
}

std::string quizBankName(int chapter) {
    return "chap" + std::to_string(chapter) + ".qz2";
}

std::string testBankName(int chapter) {
    // Differs from the quiz bank by one letter: chapter 3 has chapt3.qz2 here and chap3.qz2 there.
    return "chapt" + std::to_string(chapter) + ".qz2";
}

NavLefts navigationLefts(int pageLeft, int pageWidth, const NavWidths& w, int fixRes) {
    NavLefts l;
    l.next = pageLeft + pageWidth - w.next;
    l.prev = l.next - w.prev;
    l.goToPage = l.prev - w.goToPage - 10 * fixRes;
    l.pageField = l.goToPage - w.pageField;
    l.pageFieldLabel = l.pageField - w.pageFieldLabel - 10 * fixRes;
    l.goBack = l.pageFieldLabel - w.goBack;
    return l;
}

int glossaryLeft(int pageLeft, int buttonbarLeft, int fixRes) {
    // A negative left edge means the page starts outside the window, so the button is anchored to
    // the bar instead.
    return pageLeft < 0 ? buttonbarLeft + 10 * fixRes : pageLeft;
}

int openingGlossaryLeft(int pageLeft, int buttonbarLeft, int fixRes) {
    return (pageLeft < 0 ? buttonbarLeft : pageLeft) + 10 * fixRes;
}

int chirpLeft(int goBackLeft, int goBackWidth, int chirpWidth) {
    return goBackLeft - goBackWidth - chirpWidth - 20;
}

namespace {
constexpr int kGap = 10;
} // namespace

int processButtonLeft(int pageFieldLabelLeft, int goBackLeft, int processWidth) {
    // Keeps 30 from the label and 10 from Go back, whichever lies further left: label 400, back
    // 360 and width 50 give 350 - 50 = 300.
    return std::min(pageFieldLabelLeft - 30, goBackLeft - kGap) - processWidth;
}

FieldPlace searchFieldPlace(int goBackLeft, const PlacedButton& process, int studyRight,
                            int width) {
    const int right = (process.visible ? std::min(goBackLeft, process.left) : goBackLeft) - kGap;
    const int room = right - (studyRight + kGap);
    // The field shrinks to the room but not below the narrowest width, even if it then overlaps
    // the study buttons; one made narrower than that keeps its width. With right 490, studyRight
    // 300 and width 200, the room and the result are 180.
    const int narrowed = std::max(std::min(width, room), std::min(width, kNarrowestSearchField));
    return {right - narrowed, narrowed};
}

int chirpClearLeft(int homeLeft, int chirpWidth, const PlacedButton& search,
                   const PlacedButton& process) {
    int left = homeLeft;
    // Right to left: the authoring button, then the search field left of it.
    for (const PlacedButton* other : {&process, &search}) {
        // Being closer than the gap counts as overlapping. The process button is tested first
        // because moving clear of it can push this one into the search field.
        const bool overlaps = other->visible && left < other->right() + kGap &&
                              left + chirpWidth + kGap > other->left;
        if (overlaps)
            left = other->left - kGap - chirpWidth;
    }
    return left;
}

int annotationsLeft(const PlacedButton& quiz, const PlacedButton& test, int testGroupEdge,
                    const PlacedButton& glossary) {
    if (quiz.visible && test.visible)
        return testGroupEdge > 0 ? testGroupEdge : test.right();
    if (quiz.visible)
        return quiz.right();
    return glossary.right();
}

int speakLeft(const PlacedButton& annotations, const PlacedButton& quiz, const PlacedButton& test,
              int testGroupEdge, const PlacedButton& glossary) {
    if (annotations.visible)
        return annotations.right();
    if (quiz.visible && test.visible)
        return testGroupEdge > 0 ? testGroupEdge : test.right();
    if (quiz.visible)
        return quiz.right();
    if (glossary.visible)
        return glossary.right();
    // With the glossary hidden too, the button takes over its place.
    return glossary.left;
}

std::string speechFileName(const std::string& pageFileName) {
    // Swaps the last three characters, so p12.htm becomes p12.spk; a shorter name gives just spk.
    const std::size_t keep = pageFileName.size() >= 3 ? pageFileName.size() - 3 : 0;
    return pageFileName.substr(0, keep) + "spk";
}

} // namespace bookwindow
