// Page placement, the first sizing from the cover, the tool-bar layout and page loading in the
// book window.
#include "PageFixture.h"

#include "support/LoopbackHttpServer.h"

#include "app/MyMenu.h"
#include "book/BulkPageFile.h"
#include "book/KeyTerms.h"
#include "book/PagePlacement.h"
#include "bookwindow/Pages.h"
#include "framework/Application.h"
#include "framework/Menu.h"
#include "framework/TestDriver.h"
#include "framework/Timer.h"
#include "framework/controls/Canvas.h"
#include "framework/controls/ListBox.h"
#include "framework/controls/ScrollBar.h"

namespace {

// Tests page display at two levels: placePage and sizeFromCover are called directly with plain
// numbers, while the BookWindowPages tests drive the Pages window over a small book written to
// disk. A page-loading test writes its pictures with put or putToolBar, takes Pages::instance(),
// calls LoadGraphics, then sets CurPage and calls LoadPage. The cover is loaded first because it
// gives the window and tool bar their sizes. The ModGlobal settings, the open windows and the
// application's quit state outlive a single test, so the fixture sets or clears them around each
// one.
struct PlacementCase {
    const char* name;
    int pictureWidth, screenWidth, pageLeft, leftOffset;
    int expectedLeft;
};

class PagePlacementTable : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(PagePlacementTable, LeftEdgeOfThePage) {
    const PlacementCase& c = GetParam();
    book::PagePlacementInput in;
    in.pictureWidth = c.pictureWidth;
    in.pictureHeight = 1000;
    in.screenWidth = c.screenWidth;
    in.screenHeight = 900;
    in.scrollBarWidth = 21;
    in.pageLeft = c.pageLeft;
    in.leftOffset = c.leftOffset;
    // With the first page already loaded, placePage returns no window height, so the rows differ
    // only in their horizontal results.
    in.firstPageLoaded = true;
    const book::PagePlacement out = book::placePage(in);
    EXPECT_EQ(out.pageLeft, c.expectedLeft);
    EXPECT_EQ(out.leftOffset, c.expectedLeft);
    EXPECT_EQ(out.pageWidth, c.pictureWidth);
    EXPECT_FALSE(out.windowHeight.has_value());
}

// The rows pin both sides of a width limit: with a scroll bar of 21, a 799-wide picture goes to
// left 21 and an 800-wide one to 0. Where picture and scroll bar together exceed the screen, as
// 1200 + 21 = 1221 does against 1210, the expected left is -42, twice the bar's width off the left
// edge. A picture whose left and offset already agree at 21 is not moved.
INSTANTIATE_TEST_SUITE_P(Widths, PagePlacementTable,
                         ::testing::Values(PlacementCase{"w799", 799, 1280, 5, 0, 21},
                                           PlacementCase{"w800", 800, 1280, 5, 0, 0},
                                           PlacementCase{"w1200", 1200, 1280, 5, 0, 0},
                                           PlacementCase{"unchangedWhenInPlace", 1200, 1280, 21, 21,
                                                         21},
                                           PlacementCase{"narrowScreen", 1200, 1210, 0, 0, -42},
                                           PlacementCase{"narrowScreen799", 799, 810, 0, 0, -42}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PagePlacement, CropsWindowHeightAndTop) {
    book::PagePlacementInput in;
    in.pictureWidth = 1000;
    in.pictureHeight = 700;
    in.cropLeft = 10;
    in.cropRight = 20;
    in.screenWidth = 1280;
    in.screenHeight = 1024;
    in.scrollBarWidth = 21;
    in.windowTop = 40;
    in.buttonbarHeight = 30;
    in.windowHeight = 500;
    in.coverHeight = 700;
    in.scrollValue = 15;
    in.pageTopAdjustment = 30;
    in.marginFix = 2;
    book::PagePlacement out = book::placePage(in);
    // Both crops come off the width, 1000 - 10 - 20 = 970, while marginFix is added to the height,
    // 700 + 2 = 702.
    EXPECT_EQ(out.pageWidth, 970);
    EXPECT_EQ(out.pageHeight, 702);
    EXPECT_EQ(out.windowHeight, 700);    // the page fits the screen
    EXPECT_EQ(out.pageTop, 15 + 30 + 2); // window no higher than the cover
    // Only the picture height changes. 2200 exceeds the 1024 - 40 - 30 = 954 left below the window
    // top and button bar, so the window gets 954. That is higher than the 700 cover, and the
    // scroll value and marginFix then drop out of pageTop, leaving the adjustment of 30.
    in.pictureHeight = 2200;
    out = book::placePage(in);
    EXPECT_EQ(out.windowHeight, 1024 - 40 - 30); // taller than the screen
    EXPECT_EQ(out.pageTop, 30);
    in.firstPageLoaded = true;
    EXPECT_FALSE(book::placePage(in).windowHeight.has_value());
    in.screenWidth = 900; // too narrow: the window height is left alone
    // The flag goes back to false so that the empty height can come only from the screen, whose
    // 900 is less than the page width of 970.
    in.firstPageLoaded = false;
    EXPECT_FALSE(book::placePage(in).windowHeight.has_value());
}

TEST(CoverSizing, Table) {
    struct Case {
        int coverWidth, coverHeight, screenWidth, screenHeight, cropLeft, cropRight;
        int coverW, pageLeft, pageW, windowW, windowH;
    } cases[] = {
        {1024, 700, 1280, 1024, 0, 0, 1024, 0, 1024, 1045, 700},
        {700, 700, 1280, 1024, 0, 0, 700, 0, 700, 721, 700},
        {1400, 700, 1280, 1024, 0, 0, 1280, 0, 1400, 1421, 700},
        {1000, 700, 1280, 1024, 10, 20, 1000, -10, 970, 991, 700},
        {1000, 1024, 1280, 1024, 0, 0, 1000, 0, 1000, 1021, 1024 - 50},
    };
    // In each row the window is the page width plus 21, for example 970 + 21 = 991 for the cropped
    // cover. A 1400-wide cover is held to the 1280 screen while its page keeps 1400. A left crop
    // of 10 shifts the page to -10. The 50 is taken off the height only in the last row, where the
    // cover is as high as the screen: 1024 - 50 = 974.
    for (const Case& c : cases) {
        // The input is filled by position, so reordering the struct's integer fields would still
        // compile and feed the wrong numbers in.
        book::CoverSizingInput in{c.coverWidth, c.coverHeight, 1, c.screenWidth, c.screenHeight, 21,
                                  c.cropLeft,   c.cropRight,   50};
        const book::CoverSizing s = book::sizeFromCover(in);
        EXPECT_EQ(s.coverWidth, c.coverW) << c.coverWidth;
        EXPECT_EQ(s.pageLeft, c.pageLeft) << c.coverWidth;
        EXPECT_EQ(s.pageWidth, c.pageW) << c.coverWidth;
        EXPECT_EQ(s.windowWidth, c.windowW) << c.coverWidth;
        EXPECT_EQ(s.windowHeight, c.windowH) << c.coverWidth;
    }
}

// The book window over a small book.
class BookWindowPages : public pagetest::PageFixture {
public:
    void SetUp() override {
        PageFixture::SetUp();
        Pages::forgetClosedWindowForTests();
        // These tests drive page display themselves: the book window's start-up is held back.
        ModGlobal::ExitNowFlag = true;
        // The sizes expected below rest on this screen: the 1000-wide cover fits into 1280 and so
        // keeps its full width.
        ModGlobal::ScreenWidth = 1280;
        ModGlobal::ScreenHeight = 1024;
        ModGlobal::fixRes = 1;
    }
    // Windows are closed without a question and destroyed before the menu bar and quit state are
    // reset. The base fixture goes last, the reverse of SetUp.
    void TearDown() override {
        for (fw::Window* w : fw::Window::openWindows())
            w->closeWithoutAsking(true);
        fw::Window::destroyAll();
        fw::resetMenuBar();
        // A test that ends the program leaves its quit request standing. Without this reset, a
        // later test in the same process that expects no quit request would fail.
        fw::app().resetQuitState();
        Pages::forgetClosedWindowForTests();
        PageFixture::TearDown();
    }
    // Writes the pictures whose sizes the layout checks count on: a 1000-wide cover and bar,
    // 40-wide navigation buttons and 50-wide optional ones. No picture is written for btnTest, so
    // its absence is tested along with the rest. Call it before LoadGraphics.
    void putToolBar(bool withOptional = true) {
        put("cover.png", png(1000, 700));
        put("buttonbar.png", png(1000, 30));
        for (const char* name : {"btnNext.png", "btnPrev.png", "btnGoToPage.png",
                                 "btnGoToPageText.png", "btnGoBack.png"})
            put(name, png(40, 24));
        if (withOptional)
            for (const char* name : {"btnGlossary.png", "btnQuiz.png", "btnMidterm.png"})
                put(name, png(50, 24));
    }
    // Collects the texts of the message boxes shown so far, oldest first, so back() is the latest
    // and an empty list means nothing was reported.
    std::vector<std::string> messages() const {
        std::vector<std::string> texts;
        for (const auto& shown : fakes->messageBoxes->shown)
            texts.push_back(shown.text);
        return texts;
    }
};

TEST_F(BookWindowPages, GraphicsSizeTheWindowAndLayTheToolBarOut) {
    putToolBar();
    ModGlobal::PageCropLeft = 10;
    ModGlobal::PageCropRight = 20;
    Pages& pages = *Pages::instance();
    pages.LoadGraphics();
    EXPECT_EQ(pages.CoverWidth, 1000);
    EXPECT_EQ(pages.CoverHeight, 700);
    EXPECT_EQ(pages.Cover()->Width(), 1000);
    EXPECT_EQ(pages.Page()->Left(), -10);
    EXPECT_EQ(pages.Page()->Width(), 970);
    // The cropped page width plus the scroll bar: 1000 - 10 - 20 + 21 = 991.
    EXPECT_EQ(pages.MinPagesWidth, 991);
    // The buttons are laid out leftwards from the bar's right end at 1000: the first 40-wide
    // button starts at 960, the next at 920, and the third at 870 after a further gap of 10.
    EXPECT_EQ(pages.btnNext()->Left(), 1000 - 40);
    EXPECT_EQ(pages.btnPrev()->Left(), 1000 - 80);
    EXPECT_EQ(pages.btnGoToPage()->Left(), 1000 - 120 - 10);
    // Cropped on the left: the glossary button starts 10 right of the bar's left edge.
    EXPECT_EQ(pages.btnGlossary()->Left(), pages.buttonbar()->Left() + 10);
    EXPECT_EQ(pages.btnQuiz()->Left(), pages.btnGlossary()->Left() + 50);
    // btnTest has no picture: btnMidterm follows its laid-out geometry.
    EXPECT_EQ(pages.btnMidterm()->Left(), pages.btnTest()->Left() + pages.btnTest()->Width());
    EXPECT_FALSE(pages.Backdrop().isNull());
    EXPECT_TRUE(messages().empty());
}

TEST_F(BookWindowPages, MissingRequiredPictureEndsTheProgramNamingIt) {
    putToolBar(false);
    // The picture is removed after putToolBar has written the full required set, so btnPrev.png is
    // the one required file absent. The optional pictures are absent too, yet exactly one message
    // is expected.
    std::filesystem::remove(appFolder / "Book" / "btnPrev.png");
    Pages& pages = *Pages::instance();
    pages.LoadGraphics();
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_NE(messages()[0].find("btnPrev.png"), std::string::npos);
    EXPECT_NE(messages()[0].find((appFolder / "Book").string()), std::string::npos);
    // Ending the program means a quit request, not an exit inside LoadGraphics, which is why the
    // test can go on to check it.
    EXPECT_TRUE(fw::app().quitRequested());
}

TEST_F(BookWindowPages, LoadsPagesAndShowsTheNavigationButtons) {
    putToolBar();
    put("page1.pag", png(850, 1100, fw::Color::rgb(0, 0, 200)));
    put("page2.pag", png(850, 1100));
    Pages& pages = *Pages::instance();
    pages.LoadGraphics();
    pages.LastPage = 2;
    pages.LoadComplete = true;
    // The timer is switched off first, so finding it enabled afterwards proves that LoadPage
    // turned it on.
    pages.PollTimer()->setEnabled(false);
    pages.CurPage = 1;
    pages.LoadPage();
    EXPECT_EQ(pages.Page()->Backdrop().width(), 850);
    // The blue of 200 in the test picture reads back as hex C8, which shows that the file's own
    // pixels reached the page.
    EXPECT_EQ(pages.Page()->Backdrop().pixel(1, 1).hex(), 0x0000C8u);
    EXPECT_EQ(pages.Page()->Width(), 850);
    EXPECT_EQ(pages.Page()->Height(), 1100);
    // Page 1 has nothing before it, so the previous button is hidden. Page 2 equals LastPage, so
    // the next button is hidden there instead.
    EXPECT_FALSE(pages.btnPrev()->Visible());
    EXPECT_TRUE(pages.btnNext()->Visible());
    EXPECT_TRUE(pages.PollTimer()->Enabled());
    EXPECT_TRUE(ModGlobal::AppIsActive);
    EXPECT_FALSE(pages.VscrollManualFlag);
    EXPECT_TRUE(pages.Backdrop().isNull()); // the cover backdrop is gone
    pages.CurPage = 2;
    pages.LoadPage();
    EXPECT_TRUE(pages.btnPrev()->Visible());
    EXPECT_FALSE(pages.btnNext()->Visible());
    EXPECT_TRUE(messages().empty());
}

TEST_F(BookWindowPages, MissingPageStopsCleanlyInEveryKindOfBook) {
    putToolBar();
    put("page1.pag", png(850, 1100, fw::Color::rgb(0, 0, 200)));
    Pages& pages = *Pages::instance();
    pages.LoadGraphics();
    pages.LastPage = 9;
    pages.LoadComplete = true;
    // Page 1 is shown first so that there is a picture to keep when page 7 fails. Page 7 lies
    // within LastPage, which leaves the absent file as the reason for the failure.
    pages.CurPage = 1;
    pages.LoadPage();
    for (bool project : {false, true}) {
        ModGlobal::UseTPFConfig = project;
        // Switched off in each round, so both kinds of book must show that a failed load still
        // restarts polling.
        pages.PollTimer()->setEnabled(false);
        pages.CurPage = 7;
        pages.LoadPage();
        EXPECT_EQ(messages().back(), "Could not locate file page7.pag in folder Book.");
        EXPECT_FALSE(fw::app().quitRequested());
        EXPECT_EQ(pages.Page()->Backdrop().pixel(1, 1).hex(), 0x0000C8u); // previous page stays
        EXPECT_FALSE(pages.picToView);
        EXPECT_TRUE(pages.PollTimer()->Enabled());
        EXPECT_TRUE(ModGlobal::AppIsActive);
        EXPECT_FALSE(pages.VscrollManualFlag);
    }
}

TEST_F(BookWindowPages, BulkBookShowsItsRecordsAndBlankPagesPastTheEnd) {
    putToolBar();
    // The bulk file holds a single record, which makes page 2 the first one past the end.
    put("Book.qvs", book::bulkPageFileBytes({png(100, 100, fw::Color::rgb(0, 200, 0))}, true));
    Pages& pages = *Pages::instance();
    pages.LoadGraphics();
    const auto choice = book::findBulkPageFile(ModGlobal::bookFolder(), "Book");
    // The choice is copied into the window's fields by hand because the start-up that would
    // normally run is held back. LoadPage needs them to read from the bulk file.
    pages.BulkPages = choice.bulkPages;
    pages.SecuredBulkPages = choice.secured;
    pages.BulkPageFile = choice.file;
    pages.CurPage = 1;
    pages.LoadPage();
    EXPECT_EQ(pages.Page()->Backdrop().width(), 1000); // the cover's size
    EXPECT_EQ(pages.Page()->Backdrop().pixel(5, 5).hex(), 0x00C800u);
    pages.CurPage = 2;
    pages.LoadPage();
    // An alpha of 0 means a fully transparent picture: the green of page 1 must be gone, and no
    // message is shown.
    EXPECT_EQ(pages.Page()->Backdrop().pixel(5, 5).alpha, 0);
    EXPECT_TRUE(messages().empty());
}

TEST_F(BookWindowPages, WebHostedBookFetchesMissingAndEmptyCopiesOnly) {
    putToolBar();
    LoopbackHttpServer server;
    server.route("/b/page1.pag", {200, png(900, 1000)});
    server.route("/b/page2.pag", {200, png(900, 1000)});
    Pages& pages = *Pages::instance();
    pages.LoadGraphics();
    ModGlobal::PageLoc = server.url("/b/");
    pages.LastPage = 3;
    pages.LoadComplete = true;
    // Page 2 exists with no bytes and must be fetched again, while page 3 has a good local copy
    // and no route on the server.
    put("page2.pag", ""); // a failed earlier fetch
    put("page3.pag", png(900, 1000, fw::Color::rgb(0, 0, 200)));
    // Page 1 comes round a second time to show that the fetched copy is kept: four loads must
    // produce just two requests.
    for (int page : {1, 2, 3, 1}) {
        pages.PollTimer()->setEnabled(false);
        pages.CurPage = page;
        pages.LoadPage();
        EXPECT_EQ(pages.Page()->Backdrop().width(), 900) << page;
        EXPECT_TRUE(pages.PollTimer()->Enabled()) << page; // polling is on again
        EXPECT_TRUE(pages.btnNext()->Enabled()) << page;
    }
    EXPECT_EQ(server.requests(), (std::vector<std::string>{"/b/page1.pag", "/b/page2.pag"}));
    EXPECT_EQ(pages.HTTPTransferStatus, "OK");
    EXPECT_TRUE(messages().empty());
}

TEST_F(BookWindowPages, BookmarkAndKeyTermsThroughTheWindow) {
    putToolBar();
    put("defs.dat", "|Atom|Smallest unit.|3");
    put("ch01terms.dat", "Atom, page 3\r");
    Pages& pages = *Pages::instance();
    ModGlobal::LastRealChapter = 1;
    // The chapter menu item may be null, so the chapter's setup and its later check are both
    // guarded. The glossary checks run either way.
    if (fw::MenuItem* chapter = MyMenu::mnuChap(1)) {
        chapter->setVisible(true);
        chapter->setTag("1");
    }
    pages.CurPage = 5;
    pages.LoadKeyTerms();
    pages.DisplayKeyTerms();
    ASSERT_NE(pages.lbDefs(), nullptr);
    EXPECT_EQ(pages.lbDefs()->Cell(0, 1), "Smallest unit.");
    EXPECT_TRUE(pages.lstKeyTermsA(2)->Visible());
    if (MyMenu::mnuChap(1)) {
        EXPECT_EQ(pages.lstKeyTermsA(0)->Cell(0, 0), "Atom, page 3");
    }
    pages.CurPage = 37;
    pages.WriteBookMarkPage();
    // The field is cleared between writing and reading, so the 37 can come only from the stored
    // bookmark and not from memory.
    pages.BookMarkPage = 0;
    pages.ReadBookMarkPage();
    EXPECT_EQ(pages.BookMarkPage, 37);
}

} // namespace

namespace {

TEST_F(BookWindowPages, DumpShowsThePageDisplayState) {
    putToolBar();
    put("page1.pag", png(850, 1100));
    Pages& pages = *Pages::instance();
    pages.LoadGraphics();
    pages.CurPage = 1;
    pages.LoadPage();
    const std::string dump = fw::TestDriver::dumpJson();
    for (const char* name : {"Pages.curPagename", "Pages.CoverWidth", "Pages.CoverHeight",
                             "Pages.Syllabus", "ModGlobal.WriteOKPreferences",
                             "ModGlobal.WriteOKDocuments", "ModGlobal.WriteOKTemporary"})
        EXPECT_NE(dump.find(std::string("\"") + name + "\""), std::string::npos) << name;
    EXPECT_NE(dump.find("page1.pag"), std::string::npos);
}

} // namespace

namespace {

TEST_F(BookWindowPages, KeyTermListHandlers) {
    Pages& pages = *Pages::instance();
    fw::ListBox& list = *pages.lstKeyTermsA(1);
    list.AddRow("atom, page 3");
    pages.lbDefs()->AddRow("Atom");
    pages.lbDefs()->setCell(0, 1, "Smallest unit.");
    // The row "atom, page 3" is looked up by its term alone and finds "Atom" despite the different
    // case. The box title keeps the list's spelling.
    EXPECT_TRUE(pages.lstKeyTermsA_CellClick(list, 0, 0, 5, 5));
    EXPECT_TRUE(pages.lstKeyTermsA_CellClick(list, 7, 0, 5, 5)); // no such row: nothing shown
    // The term and its definition, shown once.
    ASSERT_EQ(fakes->messageBoxes->shown.size(), 1u);
    EXPECT_EQ(fakes->messageBoxes->shown[0].title, "atom");
    EXPECT_EQ(fakes->messageBoxes->shown[0].text, "Smallest unit.");
    EXPECT_TRUE(list.Enabled());

    fw::ScrollBar& bar = *pages.VScroll();
    bar.setMinimum(0);
    bar.setMaximum(500);
    bar.setLineStep(10);
    bar.setPageStep(50);
    bar.setValue(100);
    // Three wheel steps of one line each move the bar by 3 * 10, from 100 to 130. The page step of
    // 50 plays no part.
    EXPECT_TRUE(pages.lstKeyTermsA_MouseWheel(list, 0, 0, 0, 3));
    EXPECT_EQ(bar.Value(), 130);
    // A sideways swipe near the top leaves the page where it is.
    bar.setValue(30);
    EXPECT_FALSE(pages.lstKeyTermsA_MouseWheel(list, 0, 0, 2, 0));
    EXPECT_EQ(bar.Value(), 30);

    // The list is moved, not the click: the same arguments count as handled when the list starts
    // at the bar's top, and as unhandled when it starts 5 below the bar's bottom.
    list.setTop(pages.buttonbar()->Top());
    EXPECT_TRUE(pages.lstKeyTermsA_MouseDown(list, 0, 1)); // under the button bar
    list.setTop(pages.buttonbar()->Top() + pages.buttonbar()->Height() + 5);
    EXPECT_FALSE(pages.lstKeyTermsA_MouseDown(list, 0, 1));
}

} // namespace
