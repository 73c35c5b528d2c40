// Drawing on the book window's page while authoring, through the window's own mouse handlers and
// drawing timer: the drag, the finish of a rectangle (too small, a re-drawn row, a new record
// through the link editor) and of an in-place area.
#include "HotSpotFixture.h"

#include "app/TaggedControls.h"
#include "authoring/HotList.h"
#include "framework/controls/ImageWell.h"
#include "framework/controls/ListBox.h"
#include "framework/controls/Rectangle.h"
#include "hotspots/AuthoringDrawing.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using Row = std::vector<std::string>;

class AuthoringDrawing : public hotspottest::HotSpotFixture {
protected:
    void SetUp() override {
        HotSpotFixture::SetUp();
        ModGlobal::AuthModeFlag = true;
        load(12); // the hot-link list is there, empty
    }
    fw::ListBox& rows() { return *authoring::hotListIfOpen()->lbHot(); }
    Row row(int r) {
        Row cells;
        for (int c = 0; c < 7; ++c)
            cells.push_back(rows().Cell(r, c));
        return cells;
    }
    void addRows(int count, const std::string& type = "HOT") {
        for (int i = 0; i < count; ++i)
            rows().AddRow(Row{fw::Str(rows().ListCount() + 1), type, "1", "1", "20", "20", "x"});
    }
    bool drawingIdle() const {
        return ModGlobal::cLeft == 0 && ModGlobal::cTop == 0 && ModGlobal::cWidth == 0 &&
               ModGlobal::cHeight == 0 && !ModGlobal::cDrawFlag && ModGlobal::CurHotSpot == -1 &&
               ModGlobal::HotSpotMovingNumber == -2 && ModGlobal::LinkText.empty() &&
               pages->tmrDrawHot()->Mode() == fw::Timer::kOff;
    }
};

TEST(NewRecordKinds, TheLinkEditorsCodeDecidesTypeLinkAndWhatShows) {
    using Shows = hotspots::NewRecord::Shows;
    const struct {
        const char* code;
        const char* link;
        const char* kind;
        const char* finalLink;
        Shows shows;
    } cases[] = {
        {"TXT", "Paris", "TXT", "Paris", Shows::AnswerField},
        {"txt", "Paris", "txt", "Paris", Shows::AnswerField},
        {"TXTC", "a^b", "TXTC", "a^b", Shows::AnswerField},
        {"ISU", "Q1", "ISU", "Q1NA", Shows::SurveyBox},
        {"CHKB", "Title", "CHKB", "Title", Shows::Nothing},
        {"SAV", "S", "SAV", "S", Shows::Nothing},
        {"KEY", "k", "KEY", "k", Shows::Nothing},
        {"IPVB", "clip.mov", "IPVB", "clip.mov", Shows::InPlaceBox},
        {"IPW", "https://example.org/", "IPVB", "https://example.org/", Shows::InPlaceBox},
        {"VID", "intro.mov", "HOT", "intro.mov", Shows::Nothing},
        {"WAV", "bell.mp3", "HOT", "bell.mp3", Shows::Nothing},
        {"QIZ", "chap1.qiz", "HOT", "chap1.qiz", Shows::Nothing},
        {".pag", "12", "HOT", "12.pag", Shows::Nothing},
        {".pag", "12.PAG", "HOT", "12.PAG", Shows::Nothing},
        {".web", "https://example.org", "HOT", "https://example.org.web", Shows::Nothing},
        {".msg", "Hello", "HOT", "Hello.msg", Shows::Nothing},
    };
    for (const auto& c : cases) {
        const hotspots::NewRecord record = hotspots::newRecordFor(c.code, c.link);
        EXPECT_EQ(record.kind, c.kind) << c.code;
        EXPECT_EQ(record.link, c.finalLink) << c.code;
        EXPECT_EQ(record.shows, c.shows) << c.code;
    }
    EXPECT_EQ(hotspots::newRecordFor("TXTB", "x").group, book::AnswerGroup::B);
}

TEST_F(AuthoringDrawing, ADragDrawsARubberBandFromItsStartPoint) {
    pages->Page()->setBackdrop(*fw::Picture::create(400, 300));
    mouse->down = true;
    EXPECT_FALSE(pages->Page_MouseDown(*pages->Page(), 100, 200));
    EXPECT_EQ(pages->tmrDrawHot()->Mode(), fw::Timer::kMultiple);
    EXPECT_TRUE(ModGlobal::cDrawFlag);
    EXPECT_FALSE(ModGlobal::DrawInPlaceFlag);
    EXPECT_EQ(pages->iwTemp()->Image().width(), 400);
    pages->Page_MouseMove(*pages->Page(), 180, 218);
    EXPECT_EQ(ModGlobal::cWidth, 80);
    EXPECT_EQ(ModGlobal::cHeight, 18);
    // Left of or above the start point the band stays 2 pixels wide or high.
    pages->Page_MouseMove(*pages->Page(), 50, 90);
    EXPECT_EQ(ModGlobal::cWidth, 2);
    EXPECT_EQ(ModGlobal::cHeight, 2);
    // While the button is held the timer's ticks change nothing.
    tick();
    EXPECT_TRUE(ModGlobal::cDrawFlag);
    EXPECT_EQ(ModGlobal::cLeft, 100);

    // A press on the canvas's first column starts no band.
    ModGlobal::cWidth = 33;
    pages->Page_MouseDown(*pages->Page(), 0, 50);
    pages->Page_MouseMove(*pages->Page(), 90, 90);
    EXPECT_EQ(ModGlobal::cWidth, 33);
}

TEST_F(AuthoringDrawing, ANewRectangleBecomesTheRecordTheLinkEditorDescribes) {
    addRows(5);
    Row before;
    answerEditor([&](authoring::GetLinkTPF& editor) {
        before = row(5);
        editor.select(editor.rbLinkType(12));
        editor.efQCAAnswer()->setText("Paris");
    });
    drag(100, 200, 180, 218);
    EXPECT_TRUE(editorOpened());
    EXPECT_EQ(before, (Row{"6", "", "100", "200", "80", "18", ""}));
    EXPECT_EQ(row(5), (Row{"6", "TXT", "100", "200", "80", "18", "Paris"}));
    const EditFieldTag& field = *pages->txtAnswer(0);
    EXPECT_EQ(field.bounds(), (fw::Rect{100, 198, 81, 20}));
    EXPECT_EQ(field.Tag(), "Paris");
    EXPECT_EQ(field.Text(), "Paris");
    EXPECT_TRUE(field.Visible());
    EXPECT_EQ(ModGlobal::curPageHotSpotCount, 1);
    EXPECT_TRUE(drawingIdle());
    EXPECT_EQ(pages->tmrRefreshPages()->Mode(), fw::Timer::kSingle);

    // A survey record's link gains "NA", and the first free box shows over the rectangle, which
    // follows the page's scrolling. (This editor offers no survey type: its answer is set as a
    // link editor would leave it.)
    pages->Page()->setTop(ModGlobal::PageTopAdjustment - 50);
    answerEditor([](authoring::GetLinkTPF& editor) {
        editor.linkInput(editor.LinkType)->setText("Q1");
        editor.pbOK()->Push();
        ModGlobal::LinkFileExtension = "ISU";
    });
    drag(30, 100, 130, 124);
    EXPECT_EQ(row(6), (Row{"7", "ISU", "30", "100", "100", "24", "Q1NA"}));
    EXPECT_EQ(pages->Issues(0)->bounds(), (fw::Rect{30, 48, 106, 30}));
    EXPECT_TRUE(pages->Issues(0)->Visible());

    // A page number becomes a page link.
    answerLinkType(1, "12");
    drag(40, 40, 90, 60);
    EXPECT_EQ(row(7), (Row{"8", "HOT", "40", "40", "50", "20", "12.pag"}));
}

TEST_F(AuthoringDrawing, WithoutALinkTheNewRowGoesAgain) {
    addRows(2);
    answerEditor([](authoring::GetLinkTPF&) {}, false); // Cancel
    drag(40, 40, 90, 60);
    EXPECT_TRUE(editorOpened());
    EXPECT_EQ(rows().ListCount(), 2);
    EXPECT_EQ(ModGlobal::curPageHotSpotCount, 0);

    // Continue with an empty target: no row, but one more counted.
    answerLinkType(1, "");
    drag(40, 40, 90, 60);
    EXPECT_EQ(rows().ListCount(), 2);
    EXPECT_EQ(ModGlobal::curPageHotSpotCount, 1);
    EXPECT_TRUE(drawingIdle());
}

TEST_F(AuthoringDrawing, APageOf29RecordsTakesNoNewOne) {
    addRows(28);
    answerLinkType(27, "Hello");
    drag(40, 40, 90, 60);
    EXPECT_TRUE(editorOpened());
    EXPECT_EQ(rows().ListCount(), 29);
    EXPECT_EQ(fakes->sound->beeps, 0);

    answerLinkType(27, "Again");
    drag(40, 40, 90, 60);
    fw::doEvents(50);
    EXPECT_FALSE(editorOpened());
    EXPECT_EQ(rows().ListCount(), 29);
    EXPECT_EQ(fakes->sound->beeps, 1);
    EXPECT_TRUE(drawingIdle());
}

TEST_F(AuthoringDrawing, RectanglesTenPixelsOrLessAreDroppedQuietly) {
    const struct {
        int width, height;
        bool taken;
    } cases[] = {{10, 50, false}, {50, 10, false}, {11, 11, true}};
    for (const auto& c : cases) {
        rows().DeleteAllRows();
        if (c.taken)
            answerLinkType(27, "note");
        drag(20, 20, 20 + c.width, 20 + c.height);
        EXPECT_EQ(rows().ListCount(), c.taken ? 1 : 0) << c.width << " x " << c.height;
        EXPECT_TRUE(drawingIdle()) << c.width << " x " << c.height;
    }
    // A press and release without a move: the size is 0 x 0 from the last finish.
    mouse->down = true;
    pages->Page_MouseDown(*pages->Page(), 20, 20);
    mouse->down = false;
    tick();
    EXPECT_EQ(rows().ListCount(), 1);
    EXPECT_TRUE(fakes->messageBoxes->shown.empty());
    EXPECT_EQ(fakes->sound->beeps, 0);
}

TEST_F(AuthoringDrawing, AReleaseAfterAPressOnTheFirstColumnFinishesNothing) {
    addRows(1);
    authoring::hotListIfOpen()->requestRedraw(0);
    drag(0, 30, 80, 80);
    EXPECT_EQ(pages->tmrDrawHot()->Mode(), fw::Timer::kMultiple);
    EXPECT_EQ(ModGlobal::HotSpotMovingNumber, 0);
    EXPECT_EQ(row(0)[2], "1");
    // The next press starts afresh and re-draws the row.
    drag(30, 30, 80, 80);
    EXPECT_EQ(row(0), (Row{"1", "HOT", "30", "30", "50", "50", "x"}));
    EXPECT_TRUE(drawingIdle());
}

TEST_F(AuthoringDrawing, ARedrawnRowTakesTheNewRectangle) {
    rows().AddRow(Row{"1", "TXT", "1", "2", "30", "40", "Paris"});
    authoring::hotListIfOpen()->requestRedraw(0);
    EXPECT_EQ(pages->MouseCursor(), fw::Cursor::TxpArrow);
    drag(100, 200, 180, 230);
    EXPECT_EQ(row(0), (Row{"1", "TXT", "100", "200", "80", "30", "Paris"}));
    EXPECT_TRUE(drawingIdle());
    EXPECT_EQ(pages->MouseCursor(), fw::Cursor::Arrow);
    EXPECT_TRUE(std::filesystem::is_empty(appFolder / "Book")); // no file for an answer row

    // A rectangle too small ends the re-draw with the row unchanged; the next one is new.
    authoring::hotListIfOpen()->requestRedraw(0);
    drag(10, 10, 15, 15);
    EXPECT_EQ(row(0)[2], "100");
    EXPECT_EQ(ModGlobal::HotSpotMovingNumber, -2);
}

TEST_F(AuthoringDrawing, ARedrawnInPlaceBoxRewritesItsFileUnlessTheAuthorKeepsIt) {
    const std::string old = "IPV|1|2|300|200|clip.mov|";
    put("clip.ipv", old);
    rows().AddRow(Row{"1", "ipvb", "1", "2", "300", "200", "clip.mov"});

    // Cancel at "Overwrite file?": the old rectangle comes back, the file stays.
    fakes->messageBoxes->answers = {fw::kAnswerCancel};
    authoring::hotListIfOpen()->requestRedraw(0);
    drag(50, 60, 400, 320);
    EXPECT_EQ(row(0), (Row{"1", "ipvb", "1", "2", "300", "200", "clip.mov"}));
    EXPECT_EQ(readFileBytes(appFolder / "Book" / "clip.ipv"), old);
    EXPECT_FALSE(ModGlobal::CancelRedrawFlag);
    EXPECT_EQ(messages().size(), 1u);
    EXPECT_TRUE(drawingIdle());

    // OK under a fixed size: the row and the file hold the sized box.
    ModGlobal::IPSizingMode = 2;
    fakes->messageBoxes->answers = {fw::kAnswerOK};
    authoring::hotListIfOpen()->requestRedraw(0);
    drag(50, 60, 400, 320);
    EXPECT_EQ(row(0), (Row{"1", "ipvb", "50", "60", "320", "240", "clip.mov"}));
    EXPECT_EQ(readFileBytes(appFolder / "Book" / "clip.ipv"), "IPV|50|60|320|240|clip.mov|");
}

TEST_F(AuthoringDrawing, ANewInPlaceBoxRecordWritesItsBoxFile) {
    answerLinkType(23, "radar.mp4");
    ModGlobal::IPSizingMode = 1;
    drag(20, 30, 350, 280);
    EXPECT_EQ(row(0), (Row{"1", "IPVB", "20", "30", "320", "240", "radar.mp4"}));
    EXPECT_EQ(readFileBytes(appFolder / "Book" / "radar.ipv"), "IPV|20|30|320|240|radar.mp4|");
    EXPECT_EQ(authoring::hotListIfOpen()->Title(), "page12.dat");
}

TEST_F(AuthoringDrawing, AShiftDrawnAreaBecomesAnInPlaceBoxFile) {
    answerInPlace("https://example.org/radar");
    drag(20, 30, 120, 90, true);
    EXPECT_TRUE(editorOpened());
    EXPECT_EQ(ModGlobal::InPlaceString, "INPLACE|20|30|100|60|");
    EXPECT_EQ(readFileBytes(appFolder / "Book" / "p12https%3A--example.org-radar.ipw"),
              "IPW|20|30|100|60|https://example.org/radar|");
    EXPECT_EQ(rows().ListCount(), 0); // no record: the box file waits for a link to it
    EXPECT_FALSE(ModGlobal::DrawInPlaceFlag);
    EXPECT_EQ(pages->tmrDrawHot()->Mode(), fw::Timer::kOff);
    EXPECT_EQ(authoring::hotListIfOpen()->Title(), "page12.dat");

    // A small drag takes the previous area again; a video there is sized (snap).
    ModGlobal::IPSizingMode = 1;
    answerInPlace("clip.mov");
    drag(300, 300, 305, 305, true);
    EXPECT_EQ(readFileBytes(appFolder / "Book" / "clip.ipv"), "IPV|20|30|100|60|clip.mov|");
    answerInPlace("wide.mov");
    drag(5, 6, 655, 476, true);
    EXPECT_EQ(ModGlobal::InPlaceString, "INPLACE|5|6|650|470|");
    EXPECT_EQ(readFileBytes(appFolder / "Book" / "wide.ipv"), "IPV|5|6|640|480|wide.mov|");

    // Cancel writes nothing; a press without Shift opens the editor in link-type mode again.
    answerEditor([](authoring::GetLinkTPF&) {}, false);
    drag(10, 10, 50, 50, true);
    EXPECT_FALSE(std::filesystem::exists(appFolder / "Book" / "p12.ipw"));
    answerEditor([](authoring::GetLinkTPF& editor) {
        EXPECT_FALSE(editor.cnInPlace()->Visible());
        if (fw::Control* input = editor.linkInput(editor.LinkType))
            input->setText("");
    });
    drag(10, 10, 50, 50);
    EXPECT_TRUE(editorOpened());
    EXPECT_EQ(ModGlobal::InPlaceString, "");
}

TEST_F(AuthoringDrawing, AnInPlaceAreaIsRefusedWhereNoneCanBeMade) {
    // Before any area: a small drag is dropped like a small rectangle.
    answerInPlace("clip.mov");
    drag(20, 20, 25, 25, true);
    fw::doEvents(50);
    EXPECT_FALSE(editorOpened());
    EXPECT_FALSE(std::filesystem::exists(appFolder / "Book" / "clip.ipv"));

    // A full page beeps and writes nothing.
    addRows(29);
    answerInPlace("clip.mov");
    drag(20, 20, 120, 120, true);
    fw::doEvents(50);
    EXPECT_FALSE(editorOpened());
    EXPECT_EQ(fakes->sound->beeps, 1);
    EXPECT_FALSE(std::filesystem::exists(appFolder / "Book" / "clip.ipv"));

    // In a book opened from a project file Shift draws a plain rectangle.
    rows().DeleteAllRows();
    ModGlobal::UseTPFConfig = true;
    answerLinkType(27, "note");
    drag(20, 20, 120, 120, true);
    EXPECT_EQ(row(0)[1], "HOT");
}

TEST_F(AuthoringDrawing, ReadingModePressesOnlyStopTheMedia) {
    ModGlobal::AuthModeFlag = false;
    ModGlobal::ButtonInUse = "Quiz";
    ModGlobal::CurFocusControl = 3;
    EXPECT_FALSE(pages->Page_MouseDown(*pages->Page(), 40, 40));
    EXPECT_EQ(ModGlobal::ButtonInUse, "");
    EXPECT_EQ(ModGlobal::CurFocusControl, 0);
    EXPECT_EQ(pages->tmrDrawHot()->Mode(), fw::Timer::kOff);
    pages->Page_MouseMove(*pages->Page(), 90, 90);
    EXPECT_EQ(ModGlobal::cWidth, 0);

    // The authoring cursor shows over the page only while a re-draw is pending (row 0 too).
    ModGlobal::ReDrawingHotSpotRow = -2;
    pages->Page_MouseEnter(*pages->Page());
    EXPECT_EQ(pages->MouseCursor(), fw::Cursor::Arrow);
    ModGlobal::ReDrawingHotSpotRow = 0;
    pages->Page_MouseEnter(*pages->Page());
    EXPECT_EQ(pages->MouseCursor(), fw::Cursor::TxpArrow);
}

} // namespace
