// The book window's design table: names, arrays, creation order, parents and bindings.
#include "bookwindow/PagesLayout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <string>

using namespace bookwindow;

namespace {

// Lets control names be compared without regard to case. The lambda takes unsigned char because
// std::tolower is undefined for the negative values a plain char can hold.
std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// Scans the table for a name, ignoring case, and an index, and returns the 0-based row; index -1
// stands for a control outside any array. With no match it returns rows.size(), one past the last
// row, so a caller's comparison fails instead of landing on a wrong control.
std::size_t positionOf(const std::string& name, int index = -1) {
    const auto& rows = pagesLayout();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (lower(rows[i].name) == lower(name) && rows[i].index == index) {
            return i;
        }
    }
    return rows.size();
}

} // namespace

// The totals hang together: 58 single controls and 10 arrays make the 68 names, which leaves 195 -
// 58 = 137 rows as array members. Adding a control to the design therefore changes several of
// these numbers at once.
TEST(PagesLayout, Has195InstancesUnder68NamesWithTenArrays) {
    const auto& rows = pagesLayout();
    ASSERT_EQ(rows.size(), 195u);

    std::map<std::string, std::set<int>> byName;
    for (const ControlDesign& c : rows) {
        // insert reports whether the index was new, so a second row with the same name and index
        // is caught here, even if the two names differ in case.
        auto [it, fresh] = byName[lower(c.name)].insert(c.index);
        EXPECT_TRUE(fresh) << c.name << " " << c.index << " appears twice";
    }
    EXPECT_EQ(byName.size(), 68u);

    int singles = 0;
    for (const auto& [name, indexes] : byName) {
        if (indexes == std::set<int>{-1}) {
            ++singles;
        }
    }
    EXPECT_EQ(singles, 58);

    for (const ArrayDesign& array : pagesArrays()) {
        std::set<int> expected;
        for (int i = 0; i < array.size; ++i) {
            expected.insert(i);
        }
        // Each array must hold exactly the indexes 0 to size - 1. The [] lookup adds an empty set
        // for a name the table lacks, which then differs from the expected one; since that also
        // grows the map, the names are counted before this loop.
        EXPECT_EQ(byName[lower(std::string(array.name))], expected) << array.name;
    }
    EXPECT_EQ(pagesArrays().size(), 10u);
}

// The expected counts add up to the 195 rows. Whole maps are compared, so a kind that is not
// listed fails just as a wrong number does.
TEST(PagesLayout, InstancesByKindMatchTheDesign) {
    std::map<Kind, int> counts;
    for (const ControlDesign& c : pagesLayout()) {
        ++counts[c.kind];
    }
    const std::map<Kind, int> expected{
        {Kind::EditFieldTag, 60}, {Kind::StaticTextTag, 34}, {Kind::RadioButton, 30},
        {Kind::Canvas, 23},       {Kind::CanvasTag, 10},     {Kind::Timer, 8},
        {Kind::ListBox, 7},       {Kind::Label, 5},          {Kind::HTMLViewer, 4},
        {Kind::TextField, 2},     {Kind::PushButton, 2},     {Kind::ImageWell, 2},
        {Kind::Rectangle, 2},     {Kind::PagePanel, 1},      {Kind::ScrollBar, 1},
        {Kind::MoviePlayer, 1},   {Kind::Slider, 1},         {Kind::Line, 1},
        {Kind::HTTPSocket, 1},
    };
    EXPECT_EQ(counts, expected);
}

// Landmarks at the ends of runs pin the order without listing all rows. Issues 0 is at 56 and
// Issues 9 at 92, which is 9 steps of 4: a box and its three choices each time.
TEST(PagesLayout, CreationOrderLandmarks) {
    struct Case {
        std::string name;
        int index;
        std::size_t position; // 1-based
    };
    const Case cases[] = {
        {"IP_HTML", -1, 1},      {"recBorder", -1, 6},       {"stMenuLink", 0, 7},
        {"VScroll", -1, 11},     {"Page", -1, 21},           {"lbTitles", -1, 25},
        {"HotSpot", 26, 26},     {"HotSpot", 29, 29},        {"HotSpot", 0, 30},
        {"HotSpot", 25, 55},     {"Issues", 0, 56},          {"rbNotsure", 0, 59},
        {"Issues", 9, 92},       {"rbNotsure", 9, 95},       {"lbDat", -1, 96},
        {"txtAnswer", 0, 97},    {"txtAnswerB", 19, 136},    {"TIpText", -1, 137},
        {"txtAnswerC", 19, 157}, {"cmdCheck", -1, 158},      {"cnFlash", -1, 164},
        {"iwToolBar", -1, 165},  {"tfSearch", -1, 184},      {"linDivider", -1, 185},
        {"lbVidInfo", -1, 191},  {"tmrMacRefresh", -1, 192}, {"tmrRefreshPages", -1, 195},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(positionOf(c.name, c.index) + 1, c.position) << c.name << " " << c.index;
    }
    // The hot spots are made 26, 27, 28, 29, then 0 to 25.
    std::vector<int> order;
    for (const ControlDesign& c : pagesLayout()) {
        if (c.name == "HotSpot") {
            order.push_back(c.index);
        }
    }
    std::vector<int> expected{26, 27, 28, 29};
    for (int i = 0; i <= 25; ++i) {
        expected.push_back(i);
    }
    EXPECT_EQ(order, expected);
}

TEST(PagesLayout, EveryParentComesFirstAndSharesItsPanel) {
    const auto& rows = pagesLayout();
    int insidePage = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const ControlDesign& c = rows[i];
        if (c.parent.empty()) {
            continue;
        }
        const std::size_t parentAt = positionOf(c.parent, c.parentIndex);
        // Strictly less also rejects a control that is its own parent, and an unknown parent, for
        // which positionOf returns rows.size(). It has to be an ASSERT because the next line uses
        // the position as a subscript.
        ASSERT_LT(parentAt, i) << c.name << " " << c.index << " before its parent";
        const ControlDesign& parent = rows[parentAt];
        // Children of ppMenu are exempt: they are spread over its panels, so their panel number
        // need not be the one ppMenu itself has.
        if (parent.name != "ppMenu") {
            EXPECT_EQ(parent.panel, c.panel) << c.name;
        }
        // Only direct children count. The 30 survey choices have Issues as their parent, so they
        // are not among the 113.
        if (c.parent == "Page") {
            ++insidePage;
        }
    }
    EXPECT_EQ(insidePage, 113);
    // Each choice of a survey box lies inside the box of its own index.
    for (const char* array : {"rbYes", "rbNo", "rbNotsure"}) {
        for (int i = 0; i < 10; ++i) {
            const ControlDesign* c = findDesign(array, i);
            ASSERT_NE(c, nullptr);
            EXPECT_EQ(c->parent, "Issues");
            EXPECT_EQ(c->parentIndex, i);
        }
    }
}

TEST(PagesLayout, AllTenNotSureButtonsAreRegisteredAsRbNotsure) {
    for (int i = 0; i < 10; ++i) {
        const ControlDesign* c = findDesign("rbNotsure", i);
        ASSERT_NE(c, nullptr) << i;
        EXPECT_EQ(c->name, "rbNotsure") << i;
        EXPECT_EQ(c->className, "Pages.rbNotsure");
        EXPECT_EQ(c->text, "Not &Sure");
    }
    // Lookup ignores case and gives the address of the same row. The loop above has shown that
    // index 3 exists, so this is not two null pointers being equal.
    EXPECT_EQ(findDesign("RBNOTSURE", 3), findDesign("rbNotsure", 3));
    EXPECT_EQ(findDesign("rbNotsure", 10), nullptr);
    EXPECT_EQ(findDesign("HotSpot", 30), nullptr);
    EXPECT_EQ(findDesign("HotSpot"), nullptr); // an array has no single member
}

TEST(PagesLayout, BindingsCountAndHandlerNames) {
    int bindings = 0;
    int instances = 0;
    std::set<std::string> handlers;
    for (const ControlDesign& c : pagesLayout()) {
        if (c.events.empty()) {
            continue;
        }
        ++instances;
        // Bindings are counted per control, handlers by distinct name. Hot spots that take MouseUp
        // all add the same HotSpot_MouseUp, without an index, which is how 564 bindings come down
        // to 124 names.
        for (Event e : c.events) {
            ++bindings;
            handlers.insert(c.handlerName(e));
        }
    }
    EXPECT_EQ(bindings, 564);
    EXPECT_EQ(instances, 134);
    EXPECT_EQ(handlers.size(), 124u);
    EXPECT_TRUE(handlers.count("HotSpot_MouseUp"));
    EXPECT_TRUE(handlers.count("tmrRefreshPages_Action"));
    EXPECT_TRUE(handlers.count("HTTPSocket1_PageReceived"));
    EXPECT_TRUE(handlers.count("txtAnswerC_KeyDown"));
    // No choice, box, label or list of data takes an event.
    const std::pair<const char*, int> silent[] = {{"rbYes", 0},  {"Issues", 0}, {"stMenuLink", 0},
                                                  {"lbDat", -1}, {"mp", -1},    {"IP_HTML", -1}};
    for (const auto& [name, index] : silent) {
        const ControlDesign* c = findDesign(name, index);
        ASSERT_NE(c, nullptr) << name;
        EXPECT_TRUE(c->events.empty()) << name;
    }
}

TEST(PagesLayout, DistinctiveDesignValues) {
    const ControlDesign* hs29 = findDesign("HotSpot", 29);
    const ControlDesign* hs26 = findDesign("HotSpot", 26);
    const ControlDesign* hs0 = findDesign("HotSpot", 0);
    EXPECT_EQ(hs29->width, 27);
    EXPECT_TRUE(hs26->transparent);
    EXPECT_FALSE(hs0->transparent);
    EXPECT_EQ(hs0->width, 28);
    EXPECT_EQ(hs0->text, "HS");

    EXPECT_FALSE(findDesign("txtAnswer", 0)->useFocusRing);
    EXPECT_TRUE(findDesign("txtAnswer", 1)->useFocusRing);
    EXPECT_EQ(findDesign("txtAnswerC", 7)->top, 70);

    const ControlDesign* vscroll = findDesign("VScroll");
    EXPECT_EQ(vscroll->lineStep, 25);
    EXPECT_EQ(vscroll->pageStep, 100);
    EXPECT_TRUE(vscroll->lockTop);

    const ControlDesign* rbNo0 = findDesign("rbNo", 0);
    const ControlDesign* box0 = findDesign("Issues", 0);
    // Checked as an offset from the box, so moving a box together with its choices keeps this
    // true.
    EXPECT_EQ(rbNo0->left - box0->left, 48);
    EXPECT_EQ(rbNo0->top - box0->top, 2);

    EXPECT_EQ(findDesign("efPage")->limitText, 7);
    EXPECT_EQ(findDesign("tfSearch")->fontName, "Arial");
    EXPECT_EQ(pagesWindowDesign().width, 654);
    EXPECT_EQ(pagesWindowDesign().height, 488);
    EXPECT_FALSE(pagesWindowDesign().liveResize);
}

TEST(PagesLayout, TimersHaveTheirDesignModesAndPeriods) {
    struct Case {
        const char* name;
        int mode;
        int period;
    };
    const Case cases[] = {
        {"PollTimer", 2, 100},     {"ClipTimer", 2, 200},       {"CheckExitTimer", 2, 1000},
        {"QueryTimer", 0, 10000},  {"tmrDrawHot", 0, 100},      {"tmrVideoUpdate", 2, 1000},
        {"tmrMacRefresh", 0, 500}, {"tmrRefreshPages", 0, 500},
    };
    for (const Case& c : cases) {
        const ControlDesign* t = findDesign(c.name);
        ASSERT_NE(t, nullptr) << c.name;
        EXPECT_EQ(t->kind, Kind::Timer);
        EXPECT_EQ(t->mode, c.mode) << c.name;
        EXPECT_EQ(t->period, c.period) << c.name;
        // Enabled is true for all eight timers, also for the four whose mode is 0, so this flag
        // alone does not tell the two groups apart.
        EXPECT_TRUE(t->enabled) << c.name;
    }
}
