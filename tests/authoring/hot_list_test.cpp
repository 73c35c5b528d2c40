// The hot-link list window: its rows, the answer fields laid over the page from its answer rows,
// a row's selection and the re-draw request.
#include "AuthoringHostTest.h"

#include "app/TaggedControls.h"
#include "authoring/HotList.h"
#include "authoring/HotListWindow.h"
#include "framework/controls/BevelButton.h"
#include "framework/controls/ListBox.h"
#include "framework/controls/PushButton.h"
#include "framework/controls/RadioButton.h"
#include "framework/controls/TextField.h"
#include "framework/driver/TestDriver.h"
#include "framework/graphics/Picture.h"

#include <gtest/gtest.h>

namespace {

class HotList : public authoringtest::AuthoringHostTest {
protected:
    void SetUp() override {
        AuthoringHostTest::SetUp();
        ModGlobal::AuthModeFlag = true;
        list = &authoring::hotList(*host);
        listPage(12);
    }
    // The page's records listed as the book window lists them when it loads the page (none).
    void listPage(int page) {
        host->state.CurPage = page;
        host->state.curPagename = "page" + fw::Str(page) + ".dat";
        ModGlobal::curDatFile = host->state.curPagename;
        list->listPage(host->state.curPagename, {});
    }
    void addRow(const std::string& kind, const std::string& left, const std::string& top,
                const std::string& link) {
        list->lbHot()->AddRow(std::vector<std::string>{fw::Str(list->lbHot()->ListCount() + 1),
                                                       kind, left, top, "50", "20", link});
    }
    authoring::HotList* list = nullptr;
};

TEST_F(HotList, TheWindowListsSevenColumnsAndStaysHiddenUntilShown) {
    EXPECT_FALSE(list->Visible());
    EXPECT_FALSE(authoring::hotListVisible());
    EXPECT_EQ(list->Height(), 375);
    const fw::ListBox& hot = *list->lbHot();
    EXPECT_EQ(hot.ColumnCount(), 7);
    EXPECT_EQ(hot.Heading(0), "#");
    EXPECT_EQ(hot.Heading(6), "Link");
    EXPECT_FALSE(list->bbRedraw()->Visible());

    authoring::moveHotList(*host, 700, 40);
    authoring::showHotList(*host);
    EXPECT_TRUE(authoring::hotListVisible());
    ASSERT_TRUE(authoring::hotListPlace());
    EXPECT_EQ(authoring::hotListPlace()->left, 700);
    authoring::closeHotList();
    EXPECT_FALSE(authoring::hotListPlace());
    // Without the window the answer fields are left alone.
    answerField(book::AnswerGroup::A, 0)->setVisible(true);
    authoring::ShowAnswersInTextBoxes(*host);
    EXPECT_TRUE(answerField(book::AnswerGroup::A, 0)->Visible());
}

TEST_F(HotList, AnswerRowsLayTheirFieldsOverThePageQuestionByQuestion) {
    host->state.LeftOffset = 10;
    host->state.TopOffset = 5;
    overlays().Page->setTop(ModGlobal::PageTopAdjustment);
    answerField(book::AnswerGroup::C, 3)->setVisible(true);
    addRow("TXT", "100", "200", "Paris");
    addRow("HOT", "1", "1", "x.PAG");
    addRow("txtb", "12abc", "", "dew point");
    addRow("TXT", "5", "6", "Lyon");
    addRow("TXTC", "7", "8", "c");
    addRow("TXT ", "9", "9", "not an answer row");
    authoring::ShowAnswersInTextBoxes(*host);

    const EditFieldTag& paris = *answerField(book::AnswerGroup::A, 0);
    EXPECT_TRUE(paris.Visible());
    EXPECT_EQ(paris.Text(), "Paris");
    EXPECT_EQ(paris.bounds(), (fw::Rect{110, 203, 51, 22}));
    EXPECT_EQ(answerField(book::AnswerGroup::A, 1)->Text(), "Lyon");
    EXPECT_EQ(answerField(book::AnswerGroup::B, 0)->Text(), "dew point");
    EXPECT_EQ(answerField(book::AnswerGroup::B, 0)->bounds(), (fw::Rect{22, 3, 51, 22}));
    EXPECT_TRUE(answerField(book::AnswerGroup::C, 0)->Visible());
    EXPECT_FALSE(answerField(book::AnswerGroup::A, 2)->Visible());
    EXPECT_FALSE(answerField(book::AnswerGroup::C, 3)->Visible());

    // The fields follow the page as it scrolls.
    overlays().Page->setTop(ModGlobal::PageTopAdjustment - 120);
    authoring::ShowAnswersInTextBoxes(*host);
    EXPECT_EQ(answerField(book::AnswerGroup::A, 0)->Top(), 83);

    // Answer rows beyond the 20th of a question own no field.
    list->lbHot()->DeleteAllRows();
    for (int i = 0; i < 25; ++i) {
        std::string answer = "a";
        answer += fw::Str(i);
        addRow("TXT", "1", "1", answer);
    }
    authoring::ShowAnswersInTextBoxes(*host);
    EXPECT_EQ(answerField(book::AnswerGroup::A, 19)->Text(), "a19");
    EXPECT_FALSE(answerField(book::AnswerGroup::B, 0)->Visible());
}

TEST_F(HotList, AClickedRowIsCurrentAndCanAskForARedraw) {
    addRow("HOT", "10", "20", "a.PAG");
    addRow("IPVB", "30", "40", "clip.mov");
    ModGlobal::cLeft = 5;
    ModGlobal::LinkText = "left over";
    EXPECT_FALSE(list->lbHot_CellClick(1, 3));
    EXPECT_EQ(list->curHotRow, 2);
    EXPECT_EQ(list->Title(), "curHotRow = 2");
    EXPECT_EQ(ModGlobal::CurHotSpot, 1);
    EXPECT_EQ(ModGlobal::cLeft, 0);
    EXPECT_EQ(ModGlobal::LinkText, "");
    EXPECT_TRUE(list->bbRedraw()->Enabled());

    list->bbRedraw_Action();
    EXPECT_EQ(ModGlobal::HotSpotMovingNumber, 1);
    EXPECT_EQ(ModGlobal::ReDrawingHotSpotRow, 1);
    EXPECT_EQ(ModGlobal::pleft, 30);
    EXPECT_EQ(ModGlobal::ptop, 40);
    EXPECT_EQ(ModGlobal::pwidth, 50);
    EXPECT_EQ(ModGlobal::pheight, 20);
    EXPECT_EQ(window->MouseCursor(), fw::Cursor::TxpArrow);

    list->bbRedraw()->setValue(true);
    authoring::StopRedrawHotSpot(*host);
    EXPECT_EQ(ModGlobal::HotSpotMovingNumber, -2);
    EXPECT_EQ(ModGlobal::ReDrawingHotSpotRow, -2);
    EXPECT_FALSE(list->bbRedraw()->Value());
    EXPECT_EQ(window->MouseCursor(), fw::Cursor::Arrow);

    // A row that is not there asks for nothing.
    list->requestRedraw(5);
    EXPECT_EQ(ModGlobal::HotSpotMovingNumber, -2);
    // The next page's listing selects no row.
    listPage(13);
    EXPECT_EQ(list->curHotRow, 0);
    EXPECT_EQ(list->Title(), "page13.dat");
}

} // namespace

namespace {

TEST_F(HotList, TheWindowOpensAtTheHeightOfItsBookWithTheOptionsInForce) {
    const struct {
        const char* name;
        bool project;
        int sizingMode, borderWidth;
        int height, chapterRows;
        int sizingShown, borderShown; // the chosen buttons' indexes
        int sizingAfter, borderAfter; // the globals afterwards
    } cases[] = {
        {"book", false, 3, 1, 375, 0, 3, 0, 3, 1},
        {"project", true, 2, 2, 600, 22, 2, 1, 2, 2},
        {"modes out of range", false, 7, 5, 375, 0, 0, 1, 0, 2},
        {"negative modes", false, -1, 0, 375, 0, 0, 1, 0, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        authoring::closeHotList();
        ModGlobal::UseTPFConfig = c.project;
        ModGlobal::IPSizingMode = c.sizingMode;
        ModGlobal::HotSpotBorderWidth = c.borderWidth;
        ModGlobal::HotListTop = 77;
        ModGlobal::ReDrawingHotSpotRow = 4;
        authoring::HotList& window = authoring::hotList(*host);
        EXPECT_EQ(window.Height(), c.height);
        EXPECT_EQ(window.Width(), 363);
        EXPECT_EQ(window.Top(), 77);
        EXPECT_TRUE(window.HotListLoadedFlag);
        EXPECT_EQ(ModGlobal::ReDrawingHotSpotRow, -1);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(window.rbIPSizing(i)->Value(), i == c.sizingShown) << i;
        for (int i = 0; i < 2; ++i)
            EXPECT_EQ(window.rbBorderWidth(i)->Value(), i == c.borderShown) << i;
        EXPECT_EQ(ModGlobal::IPSizingMode, c.sizingAfter);
        EXPECT_EQ(ModGlobal::HotSpotBorderWidth, c.borderAfter);
        const fw::ListBox& chapters = *window.lbChapters();
        ASSERT_EQ(chapters.ListCount(), c.chapterRows);
        if (c.project) {
            EXPECT_EQ(chapters.Cell(0, 0), "1");
            EXPECT_EQ(chapters.Cell(21, 0), "22");
            EXPECT_EQ(chapters.Heading(3), "Chapter Title");
            EXPECT_EQ(chapters.ColumnType(1), fw::ListBox::CellType::CheckBox);
        }
        // The row buttons wait for a row; the re-draw button stays hidden.
        EXPECT_FALSE(window.pbDeleteRow()->Enabled());
        EXPECT_FALSE(window.pbMoveUp()->Enabled());
        EXPECT_FALSE(window.pbMoveDown()->Enabled());
        EXPECT_FALSE(window.bbRedraw()->Visible());
        EXPECT_FALSE(window.pbApply()->Visible());
        EXPECT_FALSE(window.efLastPage()->Visible());
    }
}

// The lists end inside the window at either height, so that the driver (as a person) reaches
// their last rows; a book's window ends below the authoring options, above the project options.
TEST_F(HotList, EveryRowOfTheListsCanBeReached) {
    const struct {
        const char* name;
        bool project;
        fw::Rect hotList, chapters, projectGroup, authoringGroup; // left, top, width, height
    } cases[] = {
        {"book",
         false,
         {0, 84, 362, 197},
         {0, 486, 362, 147},
         {0, 375, 362, 260},
         {0, 293, 362, 77}},
        {"project",
         true,
         {0, 84, 362, 197},
         {0, 486, 362, 114},
         {0, 375, 362, 225},
         {0, 293, 362, 77}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        authoring::closeHotList();
        ModGlobal::UseTPFConfig = c.project;
        authoring::HotList& window = authoring::hotList(*host);
        const auto placeOf = [&window](const char* name) {
            const fw::Control* control = window.find(name);
            return control ? fw::Rect{control->Left(), control->Top(), control->Width(),
                                      control->Height()}
                           : fw::Rect{};
        };
        EXPECT_EQ(placeOf("lbHot"), c.hotList);
        EXPECT_EQ(placeOf("lbChapters"), c.chapters);
        EXPECT_EQ(placeOf("GroupBox2"), c.projectGroup);
        EXPECT_EQ(placeOf("GroupBox1"), c.authoringGroup);

        for (int i = 0; i < 20; ++i)
            window.lbHot()->AddRow(std::vector<std::string>{fw::Str(i + 1), "HOT", "1", "1", "20",
                                                            "20", fw::Str(i) + ".pag"});
        authoring::showHotList(*host);
        std::string steps = "cell HotList.lbHot 19 1\ncell HotList.lbHot 0 1\n";
        if (c.project)
            steps += "cell HotList.lbChapters 21 0\ntick HotList.lbChapters 21 1 on\n";
        const auto result = fw::TestDriver::runScript(steps);
        EXPECT_TRUE(result.ok) << result.line << ": " << result.error;
        EXPECT_EQ(window.curHotRow, 1);
    }
}

// Whatever the window shows lies inside it, and the author works the authoring options by hand
// beside a book as beside a project; the project options show beside a project only.
TEST_F(HotList, EveryShownControlLiesInsideTheWindowAndTheOptionsCanBeWorked) {
    for (const bool project : {false, true}) {
        SCOPED_TRACE(project ? "project" : "book");
        authoring::closeHotList();
        ModGlobal::UseTPFConfig = project;
        ModGlobal::UseOlderLinkEditor = false;
        ModGlobal::IPSizingMode = 0;
        authoring::HotList& window = authoring::hotList(*host);
        authoring::showHotList(*host);
        int shown = 0;
        for (const fw::Control* control : window.controls()) {
            if (!control->visibleOnScreen())
                continue;
            ++shown;
            EXPECT_LE(control->Top() + control->Height(), window.Height()) << control->Name();
            EXPECT_LE(control->Left() + control->Width(), window.Width()) << control->Name();
        }
        EXPECT_GT(shown, 10);
        for (const char* name : {"GroupBox2", "efFMPages", "pbRevert", "lbChapters"})
            EXPECT_EQ(window.find(name)->visibleOnScreen(), project) << name;

        const auto result = fw::TestDriver::runScript("click HotList.cbOlderLinkEditor\n"
                                                      "click HotList.rbIPSizing(1)\n"
                                                      "click HotList.rbBorderWidth(0)\n");
        EXPECT_TRUE(result.ok) << result.line << ": " << result.error;
        EXPECT_TRUE(ModGlobal::UseOlderLinkEditor);
        EXPECT_EQ(ModGlobal::IPSizingMode, 1);
        EXPECT_EQ(ModGlobal::HotSpotBorderWidth, 1);
    }
}

// Each heading of the chapter table fits its column.
TEST_F(HotList, TheChapterTablesHeadingsFitTheirColumns) {
    authoring::closeHotList();
    ModGlobal::UseTPFConfig = true;
    const fw::ListBox& chapters = *authoring::hotList(*host).lbChapters();
    // The columns share the list's width less its frame and a vertical scroll bar.
    const std::vector<int> widths =
        fw::ListBox::columnPixelWidths(chapters.ColumnWidths(), 4, chapters.Width() - 20);
    auto picture = *fw::Picture::create(1, 1);
    fw::Graphics g = picture.graphics();
    g.setTextFont(chapters.TextFont());
    g.setTextSize(chapters.TextSize());
    for (int column = 0; column < 4; ++column) {
        // Room for the heading's text and the heading's margins.
        EXPECT_GE(widths[column], g.textWidth(chapters.Heading(column)) + 10)
            << chapters.Heading(column);
    }
}

TEST_F(HotList, TheCommandButtonsFollowAProjectRewrite) {
    const std::initializer_list<fw::Control*> project{list->pbApply(), list->pbReset(),
                                                      list->pbRevert()};
    const std::initializer_list<fw::Control*> row{list->pbMoveDown(), list->pbMoveUp(),
                                                  list->bbRedraw()};
    const auto expectEnabled = [](std::initializer_list<fw::Control*> buttons, bool on) {
        for (fw::Control* button : buttons)
            EXPECT_EQ(button->Enabled(), on) << button->Name();
    };
    // Before any row is clicked a rewrite gives the row buttons nothing to act on.
    list->EnableNavHotList(false);
    expectEnabled(project, false);
    expectEnabled(row, false);
    list->EnableNavHotList(true);
    expectEnabled(project, true);
    expectEnabled(row, false);
    // Once a row has been clicked they follow the rewrite too.
    addRow("HOT", "1", "1", "3.pag");
    list->lbHot_CellClick(0, 1);
    list->EnableNavHotList(false);
    expectEnabled(project, false);
    expectEnabled(row, false);
    list->EnableNavHotList(true);
    expectEnabled(project, true);
    expectEnabled(row, true);
    // The delete button is the row click's alone.
    list->EnableNavHotList(false);
    EXPECT_TRUE(list->pbDeleteRow()->Enabled());
}

TEST_F(HotList, TheVisibleLastPageLeavesTheCoverOut) {
    const struct {
        const char* lastPage;
        int deductCover;
        const char* shown;
    } cases[] = {{"10", -1, "9"}, {"10", 0, "10"}, {"", -1, "-1"}, {"", 0, "0"}, {"28", -1, "27"}};
    for (const auto& c : cases) {
        list->efLastPage()->setText(c.lastPage);
        host->state.DeductCoverFromLastPage = c.deductCover;
        list->Set_efLastPageDup();
        EXPECT_EQ(list->efLastPageDup()->Text(), c.shown) << c.lastPage << ", " << c.deductCover;
    }
}

TEST_F(HotList, TheAuthoringOptionsSetSizingAndOutlineWidth) {
    for (int i = 0; i < 4; ++i) {
        EXPECT_FALSE(list->rbIPSizing_MouseDown(*list->rbIPSizing(i)));
        EXPECT_EQ(ModGlobal::IPSizingMode, i);
    }
    ModGlobal::HotSpotMovingNumber = 3;
    list->bbRedraw()->setValue(true);
    list->rbBorderWidth_Action(*list->rbBorderWidth(0));
    EXPECT_EQ(ModGlobal::HotSpotBorderWidth, 1);
    // The change ends a pending re-draw.
    EXPECT_EQ(ModGlobal::HotSpotMovingNumber, -2);
    EXPECT_FALSE(list->bbRedraw()->Value());
    list->rbBorderWidth_Action(*list->rbBorderWidth(1));
    EXPECT_EQ(ModGlobal::HotSpotBorderWidth, 2);
}

TEST(HotListPlacement, TheWindowStandsBesideTheBookWindowWhereTheScreenAllows) {
    const struct {
        const char* name;
        authoring::HotListPlacement in;
        authoring::WindowPlace place;
    } cases[] = {
        // A book window 0..800 wide on a 1600-pixel screen, the list 363 wide.
        {"first place: 10 pixels right", {{0, 40, 800, 900}, 363, 1600, 0, 0}, {810, 40}},
        {"first place keeps a remembered top", {{0, 40, 800, 900}, 363, 1600, 0, 120}, {810, 120}},
        // Book window to 1000 on a 1280 screen: 1010 + 363 passes it, flush right over the book.
        {"flush with the screen's edge", {{0, 0, 1000, 900}, 363, 1280, 0, 0}, {917, 0}},
        // Reaching exactly: right edge + width equals the screen width, still over the book.
        {"exactly the screen", {{0, 0, 917, 900}, 363, 1280, 0, 0}, {917, 0}},
        {"remembered place kept", {{0, 0, 800, 900}, 363, 1600, 1200, 300}, {1200, 300}},
        // A remembered left over the book window moves beside it when both fit (5 short).
        {"remembered overlap moves out", {{0, 0, 912, 900}, 363, 1280, 100, 50}, {922, 50}},
        {"remembered overlap stays when too wide",
         {{0, 0, 1000, 900}, 363, 1280, 100, 50},
         {100, 50}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(authoring::hotListPlaceBeside(c.in), c.place) << c.name;
}

} // namespace
