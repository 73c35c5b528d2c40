#pragma once

// The tool bar's layout rules: which chapter a page belongs to (and so which quiz and test banks
// the tool bar offers), where the navigation group stands against the page's right edge, and
// where the optional study buttons follow one another. Pure rules in pixels.

#include <string>
#include <vector>

namespace bookwindow {

// A chapter item of the Contents menu as the chapter search reads it.
struct ChapterEntry {
    bool visible = false;
    std::string tag; // printed number of the chapter's first page
};

// The chapter of internal page `curPage`: the last visible item i (1..bound, never past the
// items given) whose first page Val(tag) + fmPages is at or before the page; 0 for none, and 0
// past the last content page. `items[i]` is chapter item i (items[0] is not a chapter).
int currentChapter(const std::vector<ChapterEntry>& items, int bound, int curPage, int fmPages,
                   int lastContentPage);

// The bank names of a chapter.
std::string quizBankName(int chapter); // "chap3.qz2"
std::string testBankName(int chapter); // "chapt3.qz2"

// The navigation group's left edges, right to left from a right edge: the page's in the tool-bar
// layout, the cover's (left 0, its width) when the pictures are first loaded.
struct NavWidths {
    int next = 0, prev = 0, goToPage = 0, pageField = 0, pageFieldLabel = 0, goBack = 0;
};
struct NavLefts {
    int next = 0, prev = 0, goToPage = 0, pageField = 0, pageFieldLabel = 0, goBack = 0;
};
NavLefts navigationLefts(int pageLeft, int pageWidth, const NavWidths& widths, int fixRes);

// The glossary button's left in the tool-bar layout: the page's left, or 10 x fixRes into the
// background when the page starts left of the window.
int glossaryLeft(int pageLeft, int buttonbarLeft, int fixRes);

// The glossary button's left when the window's pictures are first loaded: 10 x fixRes right of
// the page's left, or of the background's left when the page starts left of the window. (The
// tool-bar layout that follows moves it to glossaryLeft.)
int openingGlossaryLeft(int pageLeft, int buttonbarLeft, int fixRes);

// The message button's left when the pictures are first loaded: a gap of the jump-back button's
// width and 20 pixels more left of that button.
int chirpLeft(int goBackLeft, int goBackWidth, int chirpWidth);

// A button of the tool bar as the placement rules see it.
struct PlacedButton {
    bool visible = false;
    int left = 0;
    int width = 0;
    int right() const { return left + width; }
};

// The right-hand group left of the navigation group, which nothing may cover: the authoring
// button, the search field and the message button, each clear of the one to its right.
//
// The authoring button ends 30 pixels left of the page field's label, and at least 10 left of
// the jump-back button's place (shown or not), so a jump-back button wider than 20 pixels stays
// clear. Its right edge stays as its picture changes with the mode.
int processButtonLeft(int pageFieldLabelLeft, int goBackLeft, int processWidth);
// The search field ends 10 pixels left of the jump-back button, or of the authoring button when
// that shows. It keeps its width (`width`) unless the study buttons at the bar's left, which end
// at `studyRight`, come within 10 pixels: then it narrows to the room between, down to
// kNarrowestSearchField.
struct FieldPlace {
    int left = 0;
    int width = 0;
};
constexpr int kNarrowestSearchField = 60;
FieldPlace searchFieldPlace(int goBackLeft, const PlacedButton& process, int studyRight, int width);
// The message button keeps its place from the start-up (`homeLeft`), unless it would come within
// 10 pixels of the search field or the authoring button (those that show): then it ends 10 left
// of the leftmost of them.
int chirpClearLeft(int homeLeft, int chirpWidth, const PlacedButton& search,
                   const PlacedButton& process);

// Left of the annotations button: after the test group, the quiz button or the glossary button.
int annotationsLeft(const PlacedButton& quiz, const PlacedButton& test, int testGroupEdge,
                    const PlacedButton& glossary);

// Left of the speak button: after the annotations button, the test group, the quiz button or the
// glossary button; at the glossary button's place when none of those shows.
int speakLeft(const PlacedButton& annotations, const PlacedButton& quiz, const PlacedButton& test,
              int testGroupEdge, const PlacedButton& glossary);

// The page speech file's name: the page file's name less its last three characters, + "spk".
std::string speechFileName(const std::string& pageFileName);

} // namespace bookwindow
