// Page display in the book window: its pictures and first size, pages from every kind of source,
// the key-term lists and the bookmark.
#include "support/LoopbackHttpServer.h"
#include "support/PageFixture.h"
#include "support/PngBytes.h"
#include "support/TestFiles.h"

#include "app/MyMenu.h"
#include "app/TaggedControls.h"
#include "book/BulkPageFile.h"
#include "book/PageCache.h"
#include "book/WebBookFetch.h"
#include "bookwindow/Pages.h"
#include "framework/controls/Canvas.h"
#include "framework/controls/ListBox.h"
#include "framework/controls/ScrollBar.h"
#include "framework/core/Application.h"
#include "framework/core/EventLoop.h"
#include "framework/driver/TestDriver.h"
#include "framework/services/Services.h"
#include "framework/ui/Implicit.h"
#include "framework/ui/Menu.h"
#include "framework/ui/Timer.h"
#include "tools/DefinitionPopup.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <sys/stat.h>
#include <utility>

namespace {

// The book window over a small book.
class BookWindowPages : public pagetest::PageFixture {
public:
    void SetUp() override {
        PageFixture::SetUp();
        Pages::forgetClosedWindowForTests();
        // These tests drive page display themselves: the book window's start-up is held back.
        ModGlobal::ExitNowFlag = true;
        ModGlobal::ScreenWidth = 1280;
        ModGlobal::ScreenHeight = 1024;
        ModGlobal::fixRes = 1;
    }
    void TearDown() override {
        pagetest::closeEveryWindow();
        Pages::forgetClosedWindowForTests();
        PageFixture::TearDown();
    }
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
    // The window reads its pages from the book's bulk page-image file, Book.qvs.
    static void readFromBulkFile(Pages& pages) {
        const auto choice = book::findBulkPageFile(ModGlobal::bookFolder(), "Book");
        pages.BulkPages = choice.bulkPages;
        pages.SecuredBulkPages = choice.secured;
        pages.BulkPageFile = choice.file;
    }
    // The book window over the book as written, of `lastPage` pages (from Book.qvs when `bulk`),
    // its start-up complete.
    Pages& openBook(int lastPage, bool bulk) {
        Pages& pages = *Pages::instance();
        pages.LoadGraphics();
        if (bulk)
            readFromBulkFile(pages);
        pages.LastPage = lastPage;
        pages.LoadComplete = true;
        pages.FirstPageLoaded = true; // opened: the page view shows
        return pages;
    }
    // A web-hosted book of four pages, its server holding pages 1, 2 and 4.
    Pages& webHostedBook(LoopbackHttpServer& server) {
        putToolBar();
        for (const char* page : {"/b/page1.pag", "/b/page2.pag", "/b/page4.pag"})
            server.route(page, {200, png(900, 1000)});
        Pages& pages = *Pages::instance();
        pages.LoadGraphics();
        ModGlobal::PageLoc = server.url("/b/");
        pages.LastPage = 4;
        return pages;
    }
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
    EXPECT_EQ(pages.MinPagesWidth, 991);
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
    std::filesystem::remove(appFolder / "Book" / "btnPrev.png");
    Pages& pages = *Pages::instance();
    pages.LoadGraphics();
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_NE(messages()[0].find("btnPrev.png"), std::string::npos);
    EXPECT_NE(messages()[0].find((appFolder / "Book").string()), std::string::npos);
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
    pages.PollTimer()->setEnabled(false);
    // Loaded behind the cover panel, a page offers no page to turn to.
    pages.CurPage = 1;
    pages.LoadPage();
    EXPECT_FALSE(pages.btnPrev()->Visible());
    EXPECT_FALSE(pages.btnNext()->Visible());
    pages.FirstPageLoaded = true;
    pages.LoadPage();
    EXPECT_EQ(pages.Page()->Backdrop().width(), 850);
    EXPECT_EQ(pages.Page()->Backdrop().pixel(1, 1).hex(), 0x0000C8u);
    EXPECT_EQ(pages.Page()->Width(), 850);
    EXPECT_EQ(pages.Page()->Height(), 1100);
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
    pages.CurPage = 1;
    pages.LoadPage();
    for (bool project : {false, true}) {
        ModGlobal::UseTPFConfig = project;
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

// A page that cannot be shown is still a page turned to: the window is fitted for it, so the tool
// bar is laid out for it (its spoken text read, its page turn buttons shown), and the media pass
// runs for it, placing none of its records over the picture that stays, nor the previous page's
// again.
TEST_F(BookWindowPages, APageThatCannotBeShownStillHasTheToolBarLaidOutForIt) {
    putToolBar();
    put("page1.pag", png(850, 1100, fw::Color::rgb(0, 0, 200)));
    put("page1.dat", "HOT|12|40|100|20|intro.PAG|\r\n");
    put("page3.dat", "HOT|12|40|100|20|intro.PAG|\r\nHOT|12|90|100|20|more.PAG|\r\n");
    put("page3.spk", "The third page.");
    Pages& pages = openBook(3, false);
    pages.CheckScreenRes();
    pages.CurPage = 1;
    pages.LoadPage();
    ASSERT_TRUE(pages.HotSpot(0)->Visible());
    ASSERT_FALSE(pages.btnSpeak()->Visible());
    ModGlobal::ButtonInUse = "CheckA";

    pages.CurPage = 3;
    pages.LoadPage();
    EXPECT_EQ(messages(),
              std::vector<std::string>{"Could not locate file page3.pag in folder Book."});
    EXPECT_EQ(pages.Page()->Backdrop().pixel(1, 1).hex(), 0x0000C8u); // the previous page stays
    EXPECT_EQ(ModGlobal::SpeakText, "The third page.");
    EXPECT_TRUE(pages.btnSpeak()->Visible());
    // The page turn buttons are page 3's, the last: the reader turns back from it.
    EXPECT_FALSE(pages.btnNext()->Visible());
    EXPECT_TRUE(pages.btnPrev()->Visible());
    EXPECT_EQ(pages.curPagename, "page3.pag");
    EXPECT_EQ(pages.lbDat()->ListCount(), 0);
    EXPECT_FALSE(pages.HotSpot(0)->Visible());
    EXPECT_FALSE(pages.HotSpot(1)->Visible());
    EXPECT_EQ(ModGlobal::curDatFile, "page3.dat");
    EXPECT_EQ(ModGlobal::curPageHotSpotCount, 0);
    EXPECT_EQ(ModGlobal::ButtonInUse, ""); // the media pass ran
    EXPECT_TRUE(ModGlobal::AppIsActive);
    EXPECT_FALSE(pages.VscrollManualFlag);
}

// A PNG file whose header says `width` by `height` pixels, with no picture data after it.
std::string pngHeaderOnly(std::uint32_t width, std::uint32_t height = 1) {
    using namespace pngbytes;
    return start(width, height, '\x06') + chunk("IDAT") + chunk("IEND");
}

struct DamagedPageCase {
    const char* name;
    std::function<void(BookWindowPages&)> damage; // makes page 3 of the book unusable
    bool bulk;                                    // the book has the bulk file Book.qvs
    const char* message;
};

// A page that cannot be shown says what is wrong with its file; the window keeps the page it
// showed, and the program goes on.
TEST_F(BookWindowPages, DamagedPagesSayWhatIsWrong) {
    using F = BookWindowPages;
    const auto bulkFile = [](F& f, std::string bytes) { f.put("Book.qvs", bytes); };
    const auto threePages = [] {
        return book::bulkPageFileBytes({png(50, 50), png(50, 50), png(50, 50)}, true);
    };
    const std::string damaged =
        "The page file page3.pag in folder Book is damaged: it is not a readable PNG picture.";
    const std::string bulkDamaged =
        "The page file Book.qvs in folder Book is damaged: page 3 cannot be shown.";
    const std::string tooLarge = "The page file page3.pag in folder Book is too large to show "
                                 "(more pixels than 8192 x 8192, or a side longer than 32767 "
                                 "pixels).";
    const std::vector<DamagedPageCase> cases = {
        {"missing", [](F&) {}, false, "Could not locate file page3.pag in folder Book."},
        {"an error page", [](F& f) { f.put("page3.pag", "<html>Not Found</html>"); }, false,
         damaged.c_str()},
        {"zero bytes", [](F& f) { f.put("page3.pag", ""); }, false, damaged.c_str()},
        {"truncated",
         [](F& f) {
             const std::string whole = png(300, 300);
             f.put("page3.pag", whole.substr(0, whole.size() / 2));
         },
         false, damaged.c_str()},
        {"too large", [](F& f) { f.put("page3.pag", pngHeaderOnly(20000, 20000)); }, false,
         tooLarge.c_str()},
        {"one row more than the pixels allowed",
         [](F& f) { f.put("page3.pag", pngHeaderOnly(8192, 8193)); }, false, tooLarge.c_str()},
        {"one pixel past the longest side",
         [](F& f) { f.put("page3.pag", pngHeaderOnly(fw::kMaxPictureSide + 1)); }, false,
         tooLarge.c_str()},
        {"a tall page whose data is missing",
         [](F& f) { f.put("page3.pag", pngHeaderOnly(815, 9000)); }, false, damaged.c_str()},
        {"a folder",
         [](F& f) { std::filesystem::create_directories(f.appFolder / "Book/page3.pag"); }, false,
         "The page file page3.pag in folder Book is not a file."},
        {"a named pipe", [](F& f) { ::mkfifo((f.appFolder / "Book/page3.pag").c_str(), 0600); },
         false, "The page file page3.pag in folder Book is not a file."},
        {"a link out of the book folder",
         [](F& f) {
             std::filesystem::create_symlink(f.put("page3.pag", png(50, 50), "outside"),
                                             f.appFolder / "Book/page3.pag");
         },
         false, "Could not locate file page3.pag in folder Book."},
        {"bulk file of garbage", [&](F& f) { bulkFile(f, std::string(4096, '\x7f')); }, true,
         bulkDamaged.c_str()},
        {"bulk file of zero bytes", [&](F& f) { bulkFile(f, ""); }, true, bulkDamaged.c_str()},
        {"bulk file cut inside page 3",
         [&](F& f) {
             const std::string whole = threePages();
             bulkFile(f, whole.substr(0, whole.size() - 10));
         },
         true, bulkDamaged.c_str()},
        {"bulk record too large",
         [&](F& f) {
             bulkFile(f, book::bulkPageFileBytes(
                             {png(50, 50), png(50, 50), pngHeaderOnly(20000, 20000)}, true));
         },
         true,
         "Page 3 of the page file Book.qvs in folder Book is too large to show (more pixels "
         "than 8192 x 8192, or a side longer than 32767 pixels)."},
        {"bulk record length past the end",
         [&](F& f) {
             std::string bytes = threePages();
             bytes[0] = '\x7f'; // the first record claims about two gigabytes
             bulkFile(f, bytes);
         },
         true, bulkDamaged.c_str()},
    };
    for (const DamagedPageCase& c : cases) {
        TearDown();
        SetUp();
        putToolBar();
        put("page1.pag", png(850, 1100, fw::Color::rgb(0, 0, 200)));
        c.damage(*this);
        Pages& pages = openBook(3, c.bulk);
        if (!c.bulk) {
            pages.CurPage = 1;
            pages.LoadPage();
        }
        fakes->messageBoxes->shown.clear();
        pages.CurPage = 3;
        pages.LoadPage();
        EXPECT_EQ(messages(), std::vector<std::string>{c.message}) << c.name;
        EXPECT_FALSE(pages.picToView) << c.name;
        EXPECT_FALSE(fw::app().quitRequested()) << c.name;
        EXPECT_TRUE(ModGlobal::AppIsActive) << c.name;
    }
}

TEST_F(BookWindowPages, BulkBookShowsItsRecordsAndBlankPagesPastTheEnd) {
    putToolBar();
    put("Book.qvs", book::bulkPageFileBytes({png(100, 100, fw::Color::rgb(0, 200, 0))}, true));
    Pages& pages = *Pages::instance();
    pages.LoadGraphics();
    readFromBulkFile(pages);
    pages.CurPage = 1;
    pages.LoadPage();
    EXPECT_EQ(pages.Page()->Backdrop().width(), 1000); // the cover's size
    EXPECT_EQ(pages.Page()->Backdrop().pixel(5, 5).hex(), 0x00C800u);
    pages.CurPage = 2;
    pages.LoadPage();
    EXPECT_EQ(pages.Page()->Backdrop().pixel(5, 5).alpha, 0);
    EXPECT_TRUE(messages().empty());
}

TEST_F(BookWindowPages, WebHostedBookFetchesMissingAndUnreadableCopiesOnly) {
    LoopbackHttpServer server;
    Pages& pages = webHostedBook(server);
    pages.LoadComplete = true;
    put("page2.pag", ""); // a failed earlier fetch
    put("page3.pag", png(900, 1000, fw::Color::rgb(0, 0, 200)));
    put("page4.pag", "<html>Not Found</html>"); // an error page an earlier version kept
    for (int page : {1, 2, 3, 4, 1}) {
        pages.PollTimer()->setEnabled(false);
        pages.CurPage = page;
        pages.LoadPage();
        EXPECT_EQ(pages.Page()->Backdrop().width(), 900) << page;
        EXPECT_TRUE(pages.PollTimer()->Enabled()) << page; // polling is on again
        EXPECT_TRUE(pages.btnNext()->Enabled()) << page;
    }
    EXPECT_EQ(server.requests(),
              (std::vector<std::string>{"/b/page1.pag", "/b/page2.pag", "/b/page4.pag"}));
    EXPECT_EQ(pages.HTTPTransferStatus, "OK");
    EXPECT_TRUE(messages().empty());
}

// A page the server cannot give: the fetch says why, once, and no "Could not locate" follows;
// a fetch refused while another transfer waits says that.
TEST_F(BookWindowPages, AFailedFetchOfAWebHostedPageIsToldOnceWithItsReason) {
    LoopbackHttpServer server;
    Pages& pages = webHostedBook(server);
    pages.LoadComplete = true;
    server.route("/b/page3.pag", HttpRoute::reset());
    const struct {
        const char* name;
        bool otherTransfer;
        std::string message;
    } cases[] = {
        {"not on the server", false, "Error during HTTP file transfer: 404 (the server "},
        {"the connection lost", false, "Error during HTTP file transfer: Socket Error: 102"},
        {"another transfer", true,
         "Could not locate file page3.pag in folder Book. Another transfer is still "
         "under way."}};
    for (const auto& c : cases) {
        if (std::string(c.name) == "not on the server")
            server.route("/b/page3.pag", {404, "<html>not found</html>"});
        else
            server.route("/b/page3.pag", HttpRoute::reset());
        fakes->messageBoxes->shown.clear();
        pages.CurPage = 3;
        if (c.otherTransfer) {
            const book::WebTransferHold other;
            pages.LoadPage();
        } else {
            pages.LoadPage();
        }
        ASSERT_EQ(messages().size(), 1u) << c.name;
        EXPECT_EQ(messages()[0].rfind(c.message, 0), 0u) << c.name << ": " << messages()[0];
        EXPECT_FALSE(pages.VscrollManualFlag) << c.name;
    }
}

// A web-hosted page whose copy in the book folder is a link out of it, to a file or to nothing:
// it is never shown from where the link leads, nothing is written or made there, and the fetch,
// refused before the server is asked, says why; the previous page stays.
TEST_F(BookWindowPages, AWebHostedPageThatIsALinkOutOfTheBookIsNeverShownFromIt) {
    LoopbackHttpServer server;
    Pages& pages = webHostedBook(server);
    pages.LoadComplete = true;
    ScratchFolder outside("outside");
    const std::string theirs = png(900, 1000, fw::Color::rgb(0, 0, 0));
    const std::filesystem::path book = appFolder / "Book";
    std::filesystem::create_symlink(outside.put("theirs.pag", theirs), book / "page2.pag");
    std::filesystem::create_symlink(outside.file("made.pag"), book / "page4.pag");
    pages.CurPage = 1;
    pages.LoadPage();
    const std::uint32_t firstPage = pages.Page()->Backdrop().pixel(5, 5).hex();
    ASSERT_NE(firstPage, fw::Color::rgb(0, 0, 0).hex());
    const struct {
        int page;
        const char* refusal;
    } cases[] = {{2, "is a link that leads out of its folder"}, {4, "is a link to a missing file"}};
    for (const auto& c : cases) {
        fakes->messageBoxes->shown.clear();
        pages.CurPage = c.page;
        pages.LoadPage();
        EXPECT_EQ(pages.Page()->Backdrop().pixel(5, 5).hex(), firstPage) << c.page;
        const std::string name = "page" + std::to_string(c.page) + ".pag";
        EXPECT_EQ(
            messages(),
            std::vector<std::string>{"Error during HTTP file transfer: Socket Error: 108 (" +
                                     (book / name).string() + " " + c.refusal +
                                     ": it was not written)\nFile: " + server.url("/b/" + name)})
            << c.page;
        EXPECT_TRUE(std::filesystem::is_symlink(book / name)) << c.page;
    }
    EXPECT_EQ(server.requests(), std::vector<std::string>{"/b/page1.pag"});
    EXPECT_TRUE(readFileBytes(outside.file("theirs.pag")) == theirs);
    EXPECT_FALSE(std::filesystem::exists(outside.file("made.pag")));
}

// The book window closed while its page is fetched (the program's end): the load ends there,
// says nothing, keeps nothing, and the window's page cache is not touched after it went.
TEST_F(BookWindowPages, ClosingTheWindowDuringAPageFetchEndsTheLoad) {
    LoopbackHttpServer server;
    Pages& pages = webHostedBook(server);
    pages.LoadComplete = true;
    pages.CurPage = 1;
    pages.LoadPage();
    server.route("/b/page3.pag", HttpRoute::stall());
    bool loadEnded = false;
    fw::defer([&pages, &loadEnded] {
        pages.CurPage = 3;
        pages.LoadPage();
        EXPECT_TRUE(pages.windowGone());
        loadEnded = true;
    });
    // Closed from the event loop once the fetch has reached the server.
    std::function<void()> closeOnceAsked = [&] {
        if (server.requestsFor("/b/page3.pag") == 0)
            return fw::defer(closeOnceAsked, 20);
        pages.closeWithoutAsking(false);
    };
    fw::defer(closeOnceAsked, 20);
    EXPECT_TRUE(fw::pumpUntil([&loadEnded] { return loadEnded; }, 10000));
    fw::doEvents(100);
    EXPECT_TRUE(pages.isClosed());
    EXPECT_EQ(server.requestsFor("/b/page3.pag"), 1);
    EXPECT_TRUE(messages().empty()) << messages().front();
    EXPECT_FALSE(book::webFetchRunning());
}

// ---- Pages read ahead of the reader

// A picture with detail enough that its decode takes a while.
std::string detailedPng(int width, int height) {
    auto picture = fw::Picture::create(width, height);
    auto g = picture->graphics();
    for (int y = 0; y < height; y += 3) {
        g.setForeColor(fw::Color::rgb((y * 7) % 256, (y * 13) % 256, (y * 29) % 256));
        g.fillRect((y * 31) % 50, y, width - (y * 17) % 90, 2);
    }
    return picture->pngBytes();
}

// A page is laid out, its records placed, while its picture is decoded: when the picture then
// cannot be shown, the window looks as it did before the load, with the message.
TEST_F(BookWindowPages, APageLaidOutBeforeItsPictureFailsIsPutBack) {
    using F = BookWindowPages;
    const std::string whole = png(300, 300);
    const struct {
        const char* name;
        std::function<void(F&)> book; // page 1 sound, page 3 damaged after a sound header
        bool bulk;
        const char* message;
    } cases[] = {
        {"page file cut short",
         [&](F& f) {
             f.put("page1.pag", png(850, 1100, fw::Color::rgb(0, 0, 200)));
             f.put("page3.pag", whole.substr(0, whole.size() / 2));
         },
         false,
         "The page file page3.pag in folder Book is damaged: it is not a readable PNG "
         "picture."},
        {"bulk file cut inside page 3",
         [&](F& f) {
             const std::string bytes = book::bulkPageFileBytes(
                 {png(50, 50, fw::Color::rgb(0, 0, 200)), png(50, 50), whole}, true);
             f.put("Book.qvs", bytes.substr(0, bytes.size() - 10));
         },
         true, "The page file Book.qvs in folder Book is damaged: page 3 cannot be shown."},
    };
    for (const auto& c : cases) {
        TearDown();
        SetUp();
        putToolBar();
        c.book(*this);
        put("page3.dat", "HOT|12|40|100|20|intro.PAG|\r\n");
        Pages& pages = openBook(3, c.bulk);
        pages.CurPage = 1;
        pages.LoadPage();
        ASSERT_TRUE(messages().empty()) << c.name << ": " << messages().front();
        const fw::Rect bounds = pages.Page()->bounds();
        const int leftOffset = pages.LeftOffset;
        const int windowHeight = pages.Height();

        pages.CurPage = 3;
        pages.LoadPage();
        EXPECT_EQ(messages(), std::vector<std::string>{c.message}) << c.name;
        EXPECT_FALSE(pages.picToView) << c.name;
        EXPECT_EQ(pages.Page()->Backdrop().pixel(1, 1).hex(), 0x0000C8u) << c.name;
        EXPECT_EQ(pages.Page()->bounds(), bounds) << c.name;
        EXPECT_EQ(pages.LeftOffset, leftOffset) << c.name;
        EXPECT_EQ(pages.Height(), windowHeight) << c.name;
        // Page 3's, the last: not page 1's, whose layout is put back.
        EXPECT_FALSE(pages.btnNext()->Visible()) << c.name;
        EXPECT_TRUE(pages.btnPrev()->Visible()) << c.name;
        EXPECT_FALSE(pages.HotSpot(0)->Visible()) << c.name;
        EXPECT_EQ(ModGlobal::curPageHotSpotCount, 0) << c.name;
        EXPECT_EQ(pages.curPagename, "page3.pag") << c.name;
        EXPECT_TRUE(ModGlobal::AppIsActive) << c.name;
        EXPECT_FALSE(pages.VscrollManualFlag) << c.name;
    }
}

// Message boxes that do something more when the first box shows, as a reader could meanwhile.
class MessageBoxesThatAct : public fw::FakeMessageBoxes {
public:
    std::function<void()> onFirst;
    int show(const std::string& text, int code, const std::string& title) override {
        const int answer = FakeMessageBoxes::show(text, code, title);
        if (auto act = std::exchange(onFirst, nullptr))
            act();
        return answer;
    }
};

// While a page's picture is decoded, its records' message box lets events run: the window may
// close then, or the page's file go. The load ends there, or says the page is missing.
TEST_F(BookWindowPages, WhileAPictureIsDecodedTheWindowMayCloseOrThePageGo) {
    const std::string notice = "Key terms pages not currently supported with .tpf-based projects.";
    const struct {
        const char* name;
        bool closeWindow; // else the page file goes
        std::vector<std::string> messages;
    } cases[] = {
        {"the window closes", true, {notice}},
        {"the page file goes", false, {notice, "Could not locate file page2.pag in folder Book."}},
    };
    for (const auto& c : cases) {
        TearDown();
        SetUp();
        putToolBar();
        put("page1.pag", png(850, 1100, fw::Color::rgb(0, 0, 200)));
        const std::string page2 = put("page2.pag", detailedPng(2400, 3000));
        put("page2.dat", "KEY|0|0|0|0||\r\n");
        ModGlobal::UseTPFConfig = true;
        Pages& pages = openBook(3, false);
        pages.CurPage = 1;
        pages.LoadPage();
        auto boxes = std::make_shared<MessageBoxesThatAct>();
        boxes->onFirst = [&] {
            if (c.closeWindow)
                pages.closeWithoutAsking(false);
            else
                std::filesystem::remove(page2);
        };
        fw::services().setMessageBoxes(boxes);
        pages.CurPage = 2;
        pages.LoadPage();
        std::vector<std::string> shown;
        for (const auto& box : boxes->shown)
            shown.push_back(box.text);
        EXPECT_EQ(shown, c.messages) << c.name;
        EXPECT_EQ(pages.windowGone(), c.closeWindow) << c.name;
        if (!c.closeWindow) {
            EXPECT_FALSE(pages.picToView) << c.name;
            EXPECT_EQ(pages.Page()->Backdrop().pixel(1, 1).hex(), 0x0000C8u) << c.name;
            EXPECT_TRUE(pages.btnPrev()->Visible()) << c.name; // page 2's, shown or not
        }
        fw::services().setMessageBoxes(fakes->messageBoxes);
    }
}

// A typed page starts decoding before the media come to rest, whose stop lets events run: the
// page then shows as its file is once the stop is over (replaced: the new picture, at its own
// size; gone: the message, the previous page staying), and a window closed meanwhile loads
// nothing.
TEST_F(BookWindowPages, ATypedPageShowsAsItsFileIsAfterTheMediaStop) {
    const struct {
        const char* name;
        std::function<void(Pages&, const std::string& page2)> duringStop;
        std::uint32_t shown; // at (1, 1) afterwards
        int width;           // of the picture shown; 0: the window is gone
        std::vector<std::string> messages;
    } cases[] = {
        {"nothing meanwhile", [](Pages&, const std::string&) {}, 0x00C800u, 850, {}},
        {"the file replaced",
         [](Pages&, const std::string& page2) {
             std::ofstream(page2, std::ios::binary | std::ios::trunc)
                 << png(700, 900, fw::Color::rgb(200, 0, 0));
         },
         0xC80000u,
         700,
         {}},
        {"the file gone",
         [](Pages&, const std::string& page2) { std::filesystem::remove(page2); },
         0x0000C8u,
         850,
         {"Could not locate file page2.pag in folder Book."}},
        {"the window closed",
         [](Pages& pages, const std::string&) { pages.closeWithoutAsking(false); },
         0,
         0,
         {}},
    };
    for (const auto& c : cases) {
        TearDown();
        SetUp();
        putToolBar();
        put("page1.pag", png(850, 1100, fw::Color::rgb(0, 0, 200)));
        const std::string page2 = put("page2.pag", png(850, 1100, fw::Color::rgb(0, 200, 0)));
        Pages& pages = openBook(3, false);
        pages.CurPage = 1;
        pages.LoadPage();
        bool ran = false;
        fw::defer([&] {
            ran = true;
            c.duringStop(pages, page2);
        });
        pages.efPage()->setText("2");
        pages.GoToPage();
        ASSERT_TRUE(ran) << c.name;
        EXPECT_EQ(messages(), c.messages) << c.name;
        const bool closed = c.width == 0;
        EXPECT_EQ(pages.windowGone(), closed) << c.name;
        if (closed)
            continue;
        EXPECT_EQ(pages.CurPage, 2) << c.name;
        EXPECT_EQ(pages.Page()->Backdrop().pixel(1, 1).hex(), c.shown) << c.name;
        EXPECT_EQ(pages.Page()->Backdrop().width(), c.width) << c.name;
    }
}

TEST_F(BookWindowPages, ADamagedPageReadAheadIsReportedOnlyWhenTheReaderTurnsToIt) {
    putToolBar();
    const std::string good = png(850, 1100, fw::Color::rgb(0, 0, 200));
    put("page1.pag", good);
    put("page2.pag", good.substr(0, good.size() / 2));
    Pages& pages = *Pages::instance();
    pages.LoadGraphics();
    pages.LastPage = 3;
    pages.LoadComplete = true;
    pages.CurPage = 1;
    pages.LoadPage();
    pages.waitForPagesReadAhead();
    EXPECT_TRUE(messages().empty()) << messages().front();
    EXPECT_EQ(pages.pageCache().keptPages(), (std::vector<int>{1})); // page 2 failed: not kept
    EXPECT_EQ(pages.Page()->Backdrop().pixel(1, 1).hex(), 0x0000C8u);

    pages.CurPage = 2;
    pages.LoadPage();
    EXPECT_EQ(messages(), (std::vector<std::string>{"The page file page2.pag in folder Book is "
                                                    "damaged: it is not a readable PNG picture."}));
    EXPECT_EQ(pages.Page()->Backdrop().pixel(1, 1).hex(), 0x0000C8u); // the previous page stays
    EXPECT_FALSE(pages.picToView);
}

TEST_F(BookWindowPages, APageReadAheadShowsAsReadAndAChangedFileIsReadAgain) {
    putToolBar();
    put("page1.pag", png(850, 1100, fw::Color::rgb(0, 0, 200)));
    const std::string green = put("page2.pag", detailedPng(850, 1100));
    put("page3.pag", png(850, 1100, fw::Color::rgb(0, 200, 0)));
    Pages& pages = *Pages::instance();
    pages.LoadGraphics();
    pages.LastPage = 3;
    pages.CurPage = 1;
    pages.LoadPage();
    pages.waitForPagesReadAhead();
    EXPECT_EQ(pages.pageCache().keptPages(), (std::vector<int>{1, 2}));

    pages.CurPage = 2; // read ahead: the same pixels as a decode of its file
    pages.LoadPage();
    EXPECT_EQ(pages.Page()->Backdrop().pngBytes(), fw::Picture::fromPngFile(green)->pngBytes());
    pages.waitForPagesReadAhead();
    EXPECT_EQ(pages.pageCache().keptPages(), (std::vector<int>{1, 2, 3}));

    put("page3.pag", png(850, 1100, fw::Color::rgb(200, 0, 200))); // the book file changes
    pages.CurPage = 3;
    pages.LoadPage();
    EXPECT_EQ(pages.Page()->Backdrop().pixel(1, 1).hex(), 0xC800C8u);
    EXPECT_TRUE(messages().empty());
}

// A page larger than the cache is never read ahead, and shows as any page does.
TEST_F(BookWindowPages, APageLargerThanTheCacheIsShownButNotReadAhead) {
    const int saved = book::pageCacheMiB;
    book::pageCacheMiB = 1;
    putToolBar();
    put("page1.pag", png(400, 400, fw::Color::rgb(0, 0, 200))); // 640,000 bytes: kept
    put("page2.pag", png(850, 1100));                           // 3,740,000 bytes: too large
    Pages& pages = *Pages::instance();
    pages.LoadGraphics();
    pages.LastPage = 2;
    pages.CurPage = 1;
    pages.LoadPage();
    pages.waitForPagesReadAhead();
    EXPECT_EQ(pages.pageCache().keptPages(), (std::vector<int>{1}));
    pages.CurPage = 2;
    pages.LoadPage();
    EXPECT_EQ(pages.Page()->Backdrop().width(), 850);
    EXPECT_TRUE(messages().empty());
    book::pageCacheMiB = saved;
}

TEST_F(BookWindowPages, ReadingAheadNeverFetchesAWebHostedBooksPage) {
    LoopbackHttpServer server;
    Pages& pages = webHostedBook(server);
    pages.CurPage = 1;
    pages.LoadPage();
    pages.waitForPagesReadAhead();
    EXPECT_EQ(server.requests(), (std::vector<std::string>{"/b/page1.pag"}));
    EXPECT_EQ(pages.pageCache().keptPages(), (std::vector<int>{1}));

    put("page3.pag", png(900, 1000, fw::Color::rgb(0, 0, 200))); // a copy fetched earlier
    pages.CurPage = 2;
    pages.LoadPage();
    pages.waitForPagesReadAhead();
    EXPECT_EQ(server.requests(), (std::vector<std::string>{"/b/page1.pag", "/b/page2.pag"}));
    EXPECT_EQ(pages.pageCache().keptPages(), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(pages.LocalFile->name(), "page2.pag");
    pages.CurPage = 3;
    pages.LoadPage();
    EXPECT_EQ(pages.Page()->Backdrop().pixel(1, 1).hex(), 0x0000C8u);
    EXPECT_EQ(pages.LocalFile->name(), "page3.pag");
    EXPECT_TRUE(messages().empty());
}

TEST_F(BookWindowPages, ReadingTheBooksFilesAgainForgetsThePagesKept) {
    putToolBar();
    put("page1.pag", png(850, 1100));
    put("page2.pag", png(850, 1100));
    const struct {
        const char* name;
        void (*readAgain)(Pages&);
    } readings[] = {{"description", [](Pages& p) { p.LoadDAT(); }},
                    {"book pictures", [](Pages& p) { p.LoadGraphics(); }},
                    {"empty copies removed", [](Pages& p) { p.DeleteZeroByteFiles(); }}};
    Pages& pages = *Pages::instance();
    pages.LoadGraphics();
    pages.LastPage = 2;
    for (const auto& reading : readings) {
        pages.CurPage = 1;
        pages.LoadPage();
        pages.waitForPagesReadAhead();
        ASSERT_EQ(pages.pageCache().keptPages(), (std::vector<int>{1, 2})) << reading.name;
        reading.readAgain(pages);
        EXPECT_TRUE(pages.pageCache().keptPages().empty()) << reading.name;
    }
}

// The window closes, and the program ends, while the next page is still being read.
TEST_F(BookWindowPages, ClosingWhileAPageIsReadAheadEndsCleanly) {
    putToolBar();
    const std::string page = detailedPng(2400, 3000);
    for (const char* name : {"page1.pag", "page2.pag", "page3.pag"})
        put(name, page);
    for (int round = 0; round < 3; ++round) {
        Pages::forgetClosedWindowForTests();
        Pages& pages = *Pages::instance();
        pages.LoadGraphics();
        pages.LastPage = 3;
        pages.CurPage = 2;
        pages.LoadPage();
        fw::doEvents(book::readAheadDelayMs + 20 * round); // pages 3 and 1 are being read
        if (round == 0)
            pages.closeWithoutAsking(true);
        fw::Window::destroyAll();
    }
    EXPECT_TRUE(messages().empty());
}

TEST_F(BookWindowPages, BookmarkAndKeyTermsThroughTheWindow) {
    putToolBar();
    put("defs.dat", "|Atom|Smallest unit.|3");
    put("ch01terms.dat", "Atom, page 3\r");
    Pages& pages = *Pages::instance();
    ModGlobal::LastRealChapter = 1;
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
    // The page's hot-link file is the last file the page display worked on.
    EXPECT_NE(dump.find("\"page1.dat\""), std::string::npos);
}

} // namespace

namespace {

TEST_F(BookWindowPages, KeyTermListHandlers) {
    Pages& pages = *Pages::instance();
    fw::ListBox& list = *pages.lstKeyTermsA(1);
    list.AddRow("atom, page 3");
    pages.lbDefs()->AddRow("Atom");
    pages.lbDefs()->setCell(0, 1, "Smallest unit.");
    EXPECT_TRUE(pages.lstKeyTermsA_CellClick(list, 0, 0, 5, 5));
    EXPECT_TRUE(pages.lstKeyTermsA_CellClick(list, 7, 0, 5, 5)); // no such row: nothing shown
    // The term and its definition in the definition pop-up.
    const tools::Defbox* popup = fw::Implicit<tools::Defbox>::ifOpen();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->curTerm, "atom");
    EXPECT_EQ(popup->curDef, "Smallest unit.");
    EXPECT_TRUE(fakes->messageBoxes->shown.empty());
    EXPECT_TRUE(list.Enabled());
    fw::Implicit<tools::Defbox>::closeIfOpen();

    fw::ScrollBar& bar = *pages.VScroll();
    bar.setMinimum(0);
    bar.setMaximum(500);
    bar.setLineStep(10);
    bar.setPageStep(50);
    bar.setValue(100);
    EXPECT_TRUE(pages.lstKeyTermsA_MouseWheel(list, 0, 0, 0, 3));
    EXPECT_EQ(bar.Value(), 130);
    // A sideways swipe near the top leaves the page where it is.
    bar.setValue(30);
    EXPECT_FALSE(pages.lstKeyTermsA_MouseWheel(list, 0, 0, 2, 0));
    EXPECT_EQ(bar.Value(), 30);

    list.setTop(pages.buttonbar()->Top());
    EXPECT_TRUE(pages.lstKeyTermsA_MouseDown(list, 0, 1)); // under the button bar
    list.setTop(pages.buttonbar()->Top() + pages.buttonbar()->Height() + 5);
    EXPECT_FALSE(pages.lstKeyTermsA_MouseDown(list, 0, 1));
}

} // namespace
