/*
 * Keeps the book window's design as a table with one row per control: its parent, panel, place,
 * size, flags and events. The first call of pagesLayout sends one LayoutBuilder through four add
 * functions, which append rows in creation order, and the finished table then stays unchanged for
 * later calls. The coordinate tables supply the places of the control arrays, whose rows share a
 * name and differ by index. A parent is given by name, and its row comes before those of its
 * children. Coordinates count from the window even for nested controls. findDesign looks a row up,
 * and ControlDesign::handlerName turns one of its events into the name of the handler.
 */
#include "bookwindow/PagesLayout.h"

#include "book/HotLinkRecords.h"
#include "framework/text/Strings.h"

#include <array>

namespace bookwindow {

namespace {

using enum Event;

// Builds the table in creation order; each helper starts a row with its kind's defaults.
class LayoutBuilder {
public:
    // Row order is creation order, so inserting a row shifts the row numbers noted in the add
    // functions for everything after it.
    std::vector<ControlDesign> rows;

    // Appends a row and returns a reference into the vector, so that the caller can set the
    // remaining fields. The reference holds only until the vector has to grow; finish with one row
    // before adding the next. An index of -1 marks a control that belongs to no array, and an
    // empty parent one that sits directly in the window.
    ControlDesign& add(Kind kind, std::string name, int index, std::string parent, Panel panel,
                       int left, int top, int width, int height, bool visible) {
        ControlDesign& c = rows.emplace_back();
        c.kind = kind;
        c.name = std::move(name);
        c.index = index;
        c.parent = std::move(parent);
        c.panel = panel;
        c.left = left;
        c.top = top;
        c.width = width;
        c.height = height;
        c.visible = visible;
        return c;
    }

    ControlDesign& canvas(std::string name, std::string parent, Panel panel, int left, int top,
                          int width, int height, bool visible) {
        return add(Kind::Canvas, std::move(name), -1, std::move(parent), panel, left, top, width,
                   height, visible);
    }

    // A picture button of the tool bar: a canvas inside `buttonbar`, 22 high.
    ControlDesign& toolButton(std::string name, int left, int width, bool visible,
                              std::vector<Event> events) {
        ControlDesign& c =
            canvas(std::move(name), "buttonbar", Panel::Window, left, 0, width, 22, visible);
        c.events = std::move(events);
        // The counter is shared with the push buttons and text fields of the bar, so tab order
        // follows the order of the calls: Menu gets 0, Open 1, btnGlossary 2, and so on to
        // tfSearch with 17.
        c.tabIndex = nextToolBarTab++;
        return c;
    }

    // List boxes start hidden; a caller that wants one shown from the start sets visible
    // afterwards, as lbDat does.
    ControlDesign& listBox(std::string name, int index, std::string parent, Panel panel, int left,
                           int top, int width, int height) {
        ControlDesign& c = add(Kind::ListBox, std::move(name), index, std::move(parent), panel,
                               left, top, width, height, false);
        return c;
    }

    ControlDesign& htmlViewer(std::string name, std::string parent, Panel panel, int left, int top,
                              int width, int height) {
        ControlDesign& c = add(Kind::HTMLViewer, std::move(name), -1, std::move(parent), panel,
                               left, top, width, height, true);
        c.tabIndex = 0;
        return c;
    }

    // The name is copied into the row, not moved, because the class name is built from it on the
    // next line. A timer has no place or size, and Action is its one event.
    ControlDesign& timer(std::string name, int mode, int period) {
        ControlDesign& c = add(Kind::Timer, name, -1, "", Panel::Window, 0, 0, 0, 0, true);
        c.className = "Pages." + name;
        c.mode = mode;
        c.period = period;
        c.events = {Action};
        return c;
    }

    // One border colour goes to both the top-left and the bottom-right edges, which gives an even
    // outline without a raised or sunken look.
    ControlDesign& rectangle(std::string name, std::string parent, Panel panel, int left, int top,
                             int width, int height, bool visible, Rgb fill, Rgb border,
                             int tabIndex) {
        ControlDesign& c = add(Kind::Rectangle, std::move(name), -1, std::move(parent), panel, left,
                               top, width, height, visible);
        c.fillColor = fill;
        c.topLeftColor = border;
        c.bottomRightColor = border;
        c.tabIndex = tabIndex;
        return c;
    }

    // A scroll bar or slider: its range, value and steps (live scrolling off).
    ControlDesign& range(Kind kind, std::string name, std::string parent, Panel panel, int left,
                         int top, int width, int height, int maximum, int lineStep, int pageStep) {
        ControlDesign& c = add(kind, std::move(name), -1, std::move(parent), panel, left, top,
                               width, height, true);
        c.minimum = 0;
        c.value = 0;
        c.maximum = maximum;
        c.lineStep = lineStep;
        c.pageStep = pageStep;
        c.liveScroll = false;
        return c;
    }

    // Shared by the hot spots and the check and save buttons: a child of Page, 20 high and
    // visible. Events and class name are left to the caller.
    ControlDesign& staticTextTag(std::string name, int index, int left, int top, int width) {
        ControlDesign& c = add(Kind::StaticTextTag, std::move(name), index, "Page", Panel::PageView,
                               left, top, width, 20, true);
        return c;
    }

    // Answer fields start hidden. The class name carries the array's name, so all fields of one
    // array share handlers such as txtAnswer_LostFocus.
    ControlDesign& answerField(const std::string& array, int index, int left, int top,
                               int tabIndex) {
        ControlDesign& c = add(Kind::EditFieldTag, array, index, "Page", Panel::PageView, left, top,
                               80, 22, false);
        c.className = "Pages." + array;
        c.tabIndex = tabIndex;
        c.events = {MouseExit, GotFocus, MouseEnter, KeyDown, LostFocus};
        return c;
    }

    // These buttons get no class name, so each has handlers under its own name: cmdCheckB leads to
    // cmdCheckB_MouseDown although its text is "cmdCheck".
    ControlDesign& checkButton(std::string name, int left, int top, std::string text,
                               int tabIndex) {
        ControlDesign& c = staticTextTag(std::move(name), -1, left, top, 100);
        c.text = std::move(text);
        c.selectable = true;
        c.transparent = true;
        c.tabIndex = tabIndex;
        // MouseDown has to stay beside MouseUp: its handler returns true to claim the press, and
        // only then does the release reach the same control.
        c.events = {MouseEnter, MouseExit, MouseDown, MouseUp, MouseWheel};
        return c;
    }

    // Lives in the builder so that the count runs on across toolButton and the rows that
    // addToolBar adds directly.
    int nextToolBarTab = 0;
};

// A place in window coordinates, for arrays whose members all have the same size.
struct Point {
    int left;
    int top;
};

// Used where the members of an array differ in width; the height is the same for all and is set
// where the row is built.
struct LeftTopWidth {
    int left;
    int top;
    int width;
};

// Survey box i and the window positions of its three radio buttons.
struct SurveyBox {
    Point box, yes, no, notSure;
};

constexpr std::array<LeftTopWidth, 4> kMenuLinks{{
    {174, 131, 254},
    {176, 163, 261},
    {176, 216, 270},
    {175, 248, 311},
}};

// Not to be confused with book::kKeyTermLists, which is the number of lists; this table holds
// their places.
constexpr std::array<Point, book::kKeyTermLists> kKeyTermLists{{{443, 54}, {463, 64}, {426, 123}}};

// Entry i belongs to HotSpot index i, whatever the order of creation. As with the other tables
// sized by a book constant, lowering the constant below the entries listed stops the build, while
// raising it compiles and leaves the added entries at 0, 0 with no width.
constexpr std::array<LeftTopWidth, book::kMaxPageRecords> kHotSpots{{
    {40, 178, 28},  {57, 211, 28},  {83, 178, 28},  {315, 184, 28}, {123, 183, 28}, {355, 179, 28},
    {163, 183, 28}, {190, 183, 28}, {212, 211, 28}, {235, 183, 28}, {136, 166, 28}, {227, 146, 28},
    {294, 183, 28}, {363, 146, 28}, {203, 176, 28}, {29, 203, 28},  {245, 171, 28}, {266, 171, 28},
    {313, 203, 28}, {304, 171, 28}, {275, 211, 28}, {112, 211, 28}, {315, 216, 28}, {156, 208, 28},
    {355, 216, 28}, {233, 211, 28}, {266, 155, 28}, {226, 171, 28}, {306, 150, 28}, {327, 155, 27},
}};

// Each row is the box, then Yes, No and Not Sure. Box 0 starts at 305, 227 and is 180 wide, so it
// ends at 485; its last choice starts at 402, is 67 wide and ends at 469, inside the box.
constexpr std::array<SurveyBox, book::kSurveyBoxes> kSurveyBoxes{{
    {{305, 227}, {306, 229}, {353, 229}, {402, 229}},
    {{321, 239}, {322, 242}, {369, 242}, {418, 242}},
    {{337, 251}, {338, 254}, {385, 254}, {434, 254}},
    {{353, 279}, {354, 282}, {401, 282}, {450, 283}},
    {{369, 293}, {370, 296}, {417, 296}, {466, 296}},
    {{83, 274}, {84, 277}, {127, 277}, {177, 277}},
    {{141, 373}, {142, 376}, {185, 376}, {235, 376}},
    {{23, 227}, {24, 230}, {67, 230}, {117, 230}},
    {{86, 253}, {87, 254}, {130, 254}, {180, 255}},
    {{96, 295}, {97, 298}, {140, 298}, {190, 298}},
}};

constexpr std::array<Point, book::kAnswerFields> kTxtAnswer{{
    {326, 373}, {337, 373}, {351, 373}, {366, 373}, {375, 373}, {386, 373}, {395, 373},
    {403, 373}, {408, 373}, {417, 385}, {417, 373}, {426, 373}, {438, 373}, {449, 373},
    {458, 373}, {469, 373}, {478, 373}, {488, 373}, {487, 385}, {488, 394},
}};

constexpr std::array<Point, book::kAnswerFields> kTxtAnswerB{{
    {167, 112}, {176, 128}, {188, 112}, {196, 128}, {208, 112}, {217, 128}, {226, 112},
    {254, 121}, {245, 112}, {259, 128}, {268, 112}, {279, 112}, {288, 112}, {300, 112},
    {311, 128}, {320, 112}, {330, 112}, {329, 121}, {330, 132}, {326, 148},
}};

// Only the left edges are listed, because the whole array shares the top 70 given in addOverlays.
constexpr std::array<int, book::kAnswerFields> kTxtAnswerCLeft{
    29, 40, 49, 60, 71, 83, 93, 104, 123, 138, 151, 164, 174, 186, 203, 220, 235, 245, 262, 273};

// Names and sizes of the control arrays. Each count must equal the number of rows its loop adds:
// those taken from book constants follow the loops by themselves, but the 4 of stMenuLink is
// repeated in its table and its loop and has to be changed in all three places.
constexpr std::array<ArrayDesign, 10> kArrays{{
    {"stMenuLink", 4},
    {"lstKeyTermsA", book::kKeyTermLists},
    {"HotSpot", book::kMaxPageRecords},
    {"Issues", book::kSurveyBoxes},
    {"rbYes", book::kSurveyBoxes},
    {"rbNo", book::kSurveyBoxes},
    {"rbNotsure", book::kSurveyBoxes},
    {"txtAnswer", book::kAnswerFields},
    {"txtAnswerB", book::kAnswerFields},
    {"txtAnswerC", book::kAnswerFields},
}};

constexpr std::array<std::string_view, 5> kEditCommands{"EditClear", "EditCopy", "EditCut",
                                                        "EditPaste", "EditSelectAll"};

// Adds rows 1 to 25. ppMenu comes early because most of the rows here name it as their parent, and
// Page comes before the key-term lists that lie in it.
void addPagePanelAndMedia(LayoutBuilder& b) {
    // 1-6
    b.htmlViewer("IP_HTML", "", Panel::Window, 255, -60, 33, 19);
    {
        ControlDesign& c =
            b.add(Kind::PagePanel, "ppMenu", -1, "", Panel::Window, 4, 21, 642, 456, true);
        c.panelCount = 2;
        c.panelValue = 0;
        c.tabIndex = 2;
        c.events = {MouseWheel};
    }
    {
        ControlDesign& c =
            b.canvas("cnFlashWin", "ppMenu", Panel::PageView, 513, 64, 120, 135, false);
        c.tabIndex = 5;
        c.events = {MouseDown};
    }
    // Lies inside cnFlashWin with a margin of 6: 519 against 513 from the left and 70 against 64
    // from the top. Both are window coordinates, so moving the frame means moving this row by the
    // same amount.
    b.htmlViewer("IP_FlashWin", "cnFlashWin", Panel::PageView, 519, 70, 108, 122);
    {
        ControlDesign& c =
            b.add(Kind::MoviePlayer, "mp", -1, "ppMenu", Panel::PageView, 34, 268, 258, 138, true);
        c.tabIndex = 0;
    }
    b.rectangle("recBorder", "ppMenu", Panel::PageView, 394, 417, 47, 45, true, 0xFFFFFF, 0x000000,
                1);
    // 7-10
    for (int i = 0; i < 4; ++i) {
        const LeftTopWidth& p = kMenuLinks[static_cast<std::size_t>(i)];
        ControlDesign& c = b.add(Kind::Label, "stMenuLink", i, "ppMenu", Panel::Cover, p.left,
                                 p.top, p.width, 20, false);
        c.className = "Pages.stMenuLink";
        c.text = "Label:";
        c.textSize = 12;
        c.tabIndex = i;
    }
    // 11-21
    {
        // With a range of 0 to 100, four line steps of 25 cross the whole range and a single page
        // step of 100 does so at once.
        ControlDesign& c = b.range(Kind::ScrollBar, "VScroll", "ppMenu", Panel::PageView, 571, 21,
                                   21, 392, 100, 25, 100);
        c.acceptFocus = false;
        c.lockTop = true;
        c.tabIndex = 3;
        c.events = {ValueChanged, GotFocus, MouseWheel};
    }
    b.timer("PollTimer", 2, 100);
    {
        ControlDesign& c =
            b.add(Kind::HTTPSocket, "HTTPSocket1", -1, "", Panel::Window, 0, 0, 0, 0, true);
        c.className = "Pages.HTTPSocket1";
        // Error and DownloadComplete record the transfer status, and PageReceived stores the
        // reply's text in ServerResponse.
        c.events = {Error, DownloadComplete, PageReceived};
    }
    {
        ControlDesign& c = b.canvas("Cover", "ppMenu", Panel::Cover, 10, 30, 623, 428, true);
        c.tabIndex = 4;
    }
    b.timer("ClipTimer", 2, 200);
    b.timer("CheckExitTimer", 2, 1000);
    // The period is the time a results query may wait: when it runs out, the handler writes "No
    // reply" into ServerResponse and turns the timer off.
    b.timer("QueryTimer", 0, 10000);
    b.timer("tmrDrawHot", 0, 100);
    {
        ControlDesign& c =
            b.canvas("canTempPage", "ppMenu", Panel::PageView, 480, 336, 120, 106, true);
        c.tabIndex = 4;
    }
    b.timer("tmrVideoUpdate", 2, 1000);
    {
        ControlDesign& c = b.canvas("Page", "ppMenu", Panel::PageView, 21, 30, 555, 404, true);
        c.acceptFocus = true;
        c.doubleBuffer = true;
        c.eraseBackground = false;
        c.useFocusRing = false;
        c.autoDeactivate = false;
        c.tabIndex = 2;
        // The page's own mouse events go on to the hot-spot code, which does the authoring
        // drawing; clicks on a hot spot go to the HotSpot overlays instead.
        c.events = {MouseDown, MouseMove, MouseEnter, MouseWheel};
    }
    // 22-25
    for (int i = 0; i < book::kKeyTermLists; ++i) {
        const Point& p = kKeyTermLists[static_cast<std::size_t>(i)];
        ControlDesign& c =
            b.listBox("lstKeyTermsA", i, "Page", Panel::PageView, p.left, p.top, 104, 105);
        c.className = "Pages.lstKeyTermsA";
        c.scrollBarVertical = false;
        c.useFocusRing = false;
        c.textSize = 8;
        c.tabIndex = i;
        c.events = {CellClick, MouseEnter, MouseExit, MouseDown, MouseWheel};
    }
    {
        ControlDesign& c = b.listBox("lbTitles", -1, "Page", Panel::PageView, 29, 121, 102, 48);
        c.textSize = 12;
        c.tabIndex = 3;
    }
}

void addOverlays(LayoutBuilder& b) {
    // 26-55: the hot spots, 26-29 first.
    for (int k = 0; k < book::kMaxPageRecords; ++k) {
        // Rotates the creation order without changing the indexes: k = 0 to 3 gives 26 to 29, then
        // k = 4 gives 0 and k = 29 gives 25. The 26 here is an array index and only happens to
        // equal the first row number.
        const int i = (k + 26) % book::kMaxPageRecords;
        const LeftTopWidth& p = kHotSpots[static_cast<std::size_t>(i)];
        ControlDesign& c = b.staticTextTag("HotSpot", i, p.left, p.top, p.width);
        c.className = "Pages.HotSpot";
        c.text = "HS";
        c.textSize = 12;
        c.autoDeactivate = false;
        // True for index 26 alone; the other hot spots are set to opaque.
        c.transparent = i == 26;
        c.events = {MouseDown, MouseExit, MouseEnter, MouseUp, MouseWheel};
    }
    // 56-95: each survey box, then its three choices.
    for (int i = 0; i < book::kSurveyBoxes; ++i) {
        const SurveyBox& s = kSurveyBoxes[static_cast<std::size_t>(i)];
        // Creates the box before its choices, which name it as their parent. The reference is not
        // used again once the first choice is added.
        ControlDesign& box = b.add(Kind::CanvasTag, "Issues", i, "Page", Panel::PageView,
                                   s.box.left, s.box.top, 180, 30, false);
        box.className = "Pages.Issues";
        box.tabIndex = 34 + i;
        struct Choice {
            const char* array;
            Point at;
            int width;
            const char* caption;
        };
        const std::array<Choice, 3> choices{{
            {"rbYes", s.yes, 40, "&Yes"},
            {"rbNo", s.no, 40, "&No"},
            {"rbNotsure", s.notSure, 67, "Not &Sure"},
        }};
        // Restarts for every box, so the choices are numbered 0 to 2 within their own box, while
        // the boxes themselves take 34 onwards among the children of Page.
        int tab = 0;
        for (const Choice& choice : choices) {
            ControlDesign& c = b.add(Kind::RadioButton, choice.array, i, "Issues", Panel::PageView,
                                     choice.at.left, choice.at.top, choice.width, 20, true);
            c.className = std::string("Pages.") + choice.array;
            // The name "Issues" alone fits every survey box; this index says which of them holds
            // the button.
            c.parentIndex = i;
            c.text = choice.caption;
            c.textSize = 12;
            c.tabIndex = tab++;
        }
    }
    // 96
    {
        ControlDesign& c = b.listBox("lbDat", -1, "Page", Panel::PageView, 417, 139, 150, 85);
        c.columnCount = 17;
        c.hasHeading = true;
        c.scrollBarHorizontal = true;
        // Overrides the hidden start that listBox gives.
        c.visible = true;
        c.textSize = 12;
        c.tabIndex = 4;
    }
    // 97-157: answer fields A and B, the tip label, answer fields C.
    for (int i = 0; i < book::kAnswerFields; ++i) {
        const Point& p = kTxtAnswer[static_cast<std::size_t>(i)];
        // With 20 fields in each array, the tab indexes run 46 to 65 for A, 66 to 85 for B and 87
        // to 106 for C, and cmdCheck follows at 107. A larger array would need the later starting
        // numbers moved up.
        ControlDesign& c = b.answerField("txtAnswer", i, p.left, p.top, 46 + i);
        // Field 0 alone goes without a focus ring.
        c.useFocusRing = i != 0;
    }
    for (int i = 0; i < book::kAnswerFields; ++i) {
        const Point& p = kTxtAnswerB[static_cast<std::size_t>(i)];
        b.answerField("txtAnswerB", i, p.left, p.top, 66 + i);
    }
    {
        ControlDesign& c =
            b.add(Kind::Label, "TIpText", -1, "Page", Panel::PageView, 32, 100, 119, 20, false);
        c.text = "TipText";
        c.bold = true;
        c.tabIndex = 6;
    }
    for (int i = 0; i < book::kAnswerFields; ++i) {
        b.answerField("txtAnswerC", i, kTxtAnswerCLeft[static_cast<std::size_t>(i)], 70, 87 + i);
    }
    // 158-164
    b.checkButton("cmdCheck", 294, 341, "cmdCheck", 107);
    b.checkButton("cmdCheckB", 366, 332, "cmdCheck", 108);
    b.checkButton("cmdCheckC", 305, 316, "cmdCheck", 109);
    b.checkButton("cmdSave", 454, 341, "cmdSave", 110);
    b.rectangle("recInPlace", "Page", Panel::PageView, 141, 128, 15, 27, false, 0xFFFF00, 0xFFFF00,
                7);
    {
        ControlDesign& c = b.listBox("lbDefs", -1, "Page", Panel::PageView, 51, 37, 380, 21);
        c.columnCount = 3;
        c.tabIndex = 111;
    }
    {
        ControlDesign& c = b.canvas("cnFlash", "Page", Panel::PageView, 27, 61, 120, 135, false);
        c.tabIndex = 113;
        c.events = {MouseDown};
    }
}

// Adds rows 165 to 185. The places and widths of the picture buttons are only starting values,
// since LoadGraphics sets widths from the pictures it finds and lays the buttons out anew.
void addToolBar(LayoutBuilder& b) {
    // 165-184
    {
        ControlDesign& c =
            b.add(Kind::ImageWell, "iwToolBar", -1, "", Panel::Window, 0, 0, 652, 24, true);
        c.lockLeft = true;
        c.lockRight = true;
        c.tabIndex = 3;
    }
    {
        // Covers the same area as iwToolBar and has the same left and right locks, so the two keep
        // the same width when the window is resized.
        ControlDesign& c = b.canvas("buttonbar", "iwToolBar", Panel::Window, 0, 0, 652, 24, true);
        c.lockLeft = true;
        c.lockRight = true;
        c.tabIndex = 0;
        c.events = {MouseEnter, MouseDown, MouseWheel};
    }
    // Takes its tab index from the same counter as toolButton, so the calls must stay in the
    // wanted tab order.
    const auto pushButton = [&b](std::string name, int left, int width, std::string caption) {
        ControlDesign& c = b.add(Kind::PushButton, std::move(name), -1, "buttonbar", Panel::Window,
                                 left, 0, width, 22, false);
        c.text = std::move(caption);
        c.textSize = 10;
        c.tabIndex = b.nextToolBarTab++;
        c.events = {Action};
    };
    pushButton("Menu", 203, 50, "&Menu");
    pushButton("Open", 102, 69, "&Open Book");
    const std::vector<Event> enterExitDown{MouseEnter, MouseExit, MouseDown};
    b.toolButton("btnGlossary", 53, 34, true, {MouseDown, MouseEnter, MouseExit});
    b.toolButton("btnAnnotations", 153, 79, true, enterExitDown);
    // Like btnProcess, this button lists MouseUp as well as MouseDown, and its MouseDown handler
    // only claims the press.
    b.toolButton("btnGoToPageText", 273, 79, true, {MouseDown, MouseUp});
    {
        ControlDesign& c =
            b.add(Kind::TextField, "efPage", -1, "buttonbar", Panel::Window, 382, 0, 38, 22, true);
        c.limitText = 7; // every front-matter numeral fits ("xxxviii")
        c.textSize = 12;
        c.useFocusRing = false;
        c.tabIndex = b.nextToolBarTab++;
        c.events = {MouseExit, MouseEnter, MouseDown, KeyDown};
    }
    b.toolButton("btnGoToPage", 425, 20, true, enterExitDown);
    b.toolButton("btnPrev", 451, 79, true, enterExitDown);
    b.toolButton("btnNext", 530, 79, true, enterExitDown);
    b.toolButton("btnGoBack", 252, 21, true, enterExitDown);
    b.toolButton("btnSpeak", 291, 79, false, enterExitDown);
    b.toolButton("btnQuiz", 333, 79, false, enterExitDown);
    b.toolButton("btnTest", 358, 79, false, enterExitDown);
    b.toolButton("btnMidterm", 382, 79, false, enterExitDown);
    b.toolButton("btnFinal", 406, 79, false, enterExitDown);
    b.toolButton("btnChirp", 431, 79, false, enterExitDown);
    b.toolButton("btnProcess", 447, 79, false, {MouseEnter, MouseExit, MouseDown, MouseUp});
    {
        ControlDesign& c = b.add(Kind::TextField, "tfSearch", -1, "buttonbar", Panel::Window, 546,
                                 0, 100, 22, false);
        c.text = "Search...";
        c.fontName = "Arial";
        c.textSize = 11;
        c.limitText = 255;
        c.lockLeft = true;
        c.lockTop = true;
        c.tabIndex = b.nextToolBarTab++;
        c.events = {KeyDown, MouseDown};
    }
    // 185
    {
        ControlDesign& c =
            b.add(Kind::Line, "linDivider", -1, "", Panel::Window, 5, 22, 647, 0, true);
        // The end points repeat the row's place and size: 5 plus the width 647 is 652, and the
        // height 0 keeps both ends at 22. Change them together.
        c.x1 = 5;
        c.y1 = 22;
        c.x2 = 652;
        c.y2 = 22;
        c.lineColor = 0x000000;
    }
}

// Adds rows 186 to 195. Those with a negative top wait above the window's visible area: iwTemp,
// lbVidInfo and IPW_Web all end at -41, for example -96 plus 55.
void addParkedAndLast(LayoutBuilder& b) {
    // 186-195
    {
        ControlDesign& c =
            b.add(Kind::ImageWell, "iwTemp", -1, "", Panel::Window, 414, -60, 87, 19, false);
        c.tabIndex = 4;
    }
    {
        ControlDesign& c = b.canvas("cnVideoControls", "", Panel::Window, -54, -106, 320, 20, true);
        c.tabIndex = 5;
        c.events = {MouseDown};
    }
    {
        // Fills the strip to its right end: -12 plus 278 is 266, the same as -54 plus 320 for
        // cnVideoControls. The space left of it holds cnStart and cnPause.
        ControlDesign& c = b.range(Kind::Slider, "slMovie", "cnVideoControls", Panel::Window, -12,
                                   -106, 278, 20, 100, 1, 10);
        c.tabIndex = 0;
        c.events = {ValueChanged, MouseDown};
    }
    {
        ControlDesign& c =
            b.canvas("cnStart", "cnVideoControls", Panel::Window, -54, -106, 12, 12, true);
        c.tabIndex = 1;
        c.events = {MouseDown};
    }
    {
        ControlDesign& c =
            b.canvas("cnPause", "cnVideoControls", Panel::Window, -30, -106, 12, 12, true);
        c.tabIndex = 2;
        c.events = {MouseDown};
    }
    {
        ControlDesign& c = b.listBox("lbVidInfo", -1, "", Panel::Window, 580, -96, 163, 55);
        c.columnCount = 2;
        c.tabIndex = 6;
    }
    b.timer("tmrMacRefresh", 0, 500);
    b.htmlViewer("IP_Flash", "", Panel::Window, 25, 63, 108, 122);
    {
        ControlDesign& c = b.htmlViewer("IPW_Web", "", Panel::Window, 64, -96, 92, 55);
        c.lockLeft = true;
        c.lockTop = true;
    }
    // Set up like tmrMacRefresh, and both handlers make the same call, ARefreshAllRectangles.
    b.timer("tmrRefreshPages", 0, 500);
}

std::vector<ControlDesign> buildLayout() {
    LayoutBuilder b;
    // Room for all the rows at once, so that the vector need not grow while it is filled. It
    // matches the last row number and is no limit: further rows still fit.
    b.rows.reserve(195);
    addPagePanelAndMedia(b);
    addOverlays(b);
    addToolBar(b);
    addParkedAndLast(b);
    // A member of a local object is not moved by a plain return, so without std::move the whole
    // table would be copied.
    return std::move(b.rows);
}

} // namespace

// The switch has no default, which lets a compiler warn about a kind that was added without a
// name. The empty result after it is for values outside the enumeration.
std::string_view kindName(Kind kind) {
    switch (kind) {
    case Kind::Canvas:
        return "Canvas";
    case Kind::CanvasTag:
        return "CanvasTag";
    case Kind::Label:
        return "Label";
    case Kind::StaticTextTag:
        return "StaticTextTag";
    case Kind::TextField:
        return "TextField";
    case Kind::EditFieldTag:
        return "EditFieldTag";
    case Kind::ListBox:
        return "ListBox";
    case Kind::RadioButton:
        return "RadioButton";
    case Kind::PushButton:
        return "PushButton";
    case Kind::HTMLViewer:
        return "HTMLViewer";
    case Kind::MoviePlayer:
        return "MoviePlayer";
    case Kind::PagePanel:
        return "PagePanel";
    case Kind::ScrollBar:
        return "ScrollBar";
    case Kind::Slider:
        return "Slider";
    case Kind::Rectangle:
        return "Rectangle";
    case Kind::ImageWell:
        return "ImageWell";
    case Kind::Line:
        return "Line";
    case Kind::Timer:
        return "Timer";
    case Kind::HTTPSocket:
        return "HTTPSocket";
    }
    return "";
}

// These spellings become the second half of handler names, so each must match the handlers
// exactly: Action makes ClipTimer_Action. An unknown value gives an empty name.
std::string_view eventName(Event event) {
    switch (event) {
    case MouseDown:
        return "MouseDown";
    case MouseUp:
        return "MouseUp";
    case MouseMove:
        return "MouseMove";
    case MouseEnter:
        return "MouseEnter";
    case MouseExit:
        return "MouseExit";
    case MouseWheel:
        return "MouseWheel";
    case KeyDown:
        return "KeyDown";
    case GotFocus:
        return "GotFocus";
    case LostFocus:
        return "LostFocus";
    case Action:
        return "Action";
    case ValueChanged:
        return "ValueChanged";
    case CellClick:
        return "CellClick";
    case Error:
        return "Error";
    case DownloadComplete:
        return "DownloadComplete";
    case PageReceived:
        return "PageReceived";
    }
    return "";
}

std::string ControlDesign::handlerName(Event event) const {
    // Handlers are named after the array, whatever spelling a member was registered under.
    std::string base = name;
    // "Pages." has six characters, so a longer class name leaves something after it:
    // "Pages.HotSpot" gives HotSpot and, with MouseUp, HotSpot_MouseUp. Only the length is tested,
    // so every class name has to begin with that prefix. Without a class name the control's own
    // name is used.
    if (!className.empty() && className.size() > 6) {
        base = className.substr(6); // after "Pages."
    }
    return base + "_" + std::string(eventName(event));
}

// The span points at a constant table that lasts as long as the program, so callers may keep it.
std::span<const ArrayDesign> pagesArrays() {
    return kArrays;
}

std::span<const std::string_view> htmlViewerEditCommands() {
    return kEditCommands;
}

const WindowDesign& pagesWindowDesign() {
    // Nothing is set here; the values are the defaults of WindowDesign itself.
    static const WindowDesign design;
    return design;
}

const std::vector<ControlDesign>& pagesLayout() {
    // Built on the first call and never changed afterwards, so references and pointers to its rows
    // stay valid while the program runs.
    static const std::vector<ControlDesign> layout = buildLayout();
    return layout;
}

// Searches in creation order and returns the first match, or null when there is none. Case is
// ignored in the name, so "TipText" finds the row spelled "TIpText". The index must match exactly:
// -1 finds controls outside arrays, and "HotSpot" with -1 finds nothing. The row belongs to the
// table and must not be deleted.
const ControlDesign* findDesign(std::string_view name, int index) {
    for (const ControlDesign& c : pagesLayout()) {
        if (c.index == index && fw::EqualsNoCase(c.name, name)) {
            return &c;
        }
    }
    return nullptr;
}

} // namespace bookwindow
