// The book window's roads on the generated sample book: start-up (opening page or bookmark,
// first page, tool bar), paging by tool bar, typed references, the Contents menu and the wheel,
// the quiz and test buttons, and the close road (bookmark, timers, refusal while authoring).
#include "BookWindowTest.h"

#include "app/MyMenu.h"
#include "app/TaggedControls.h"
#include "book/BookDescription.h"
#include "book/HotLinkStore.h"
#include "book/SearchIndexFile.h"
#include "framework/controls/Canvas.h"
#include "framework/controls/Label.h"
#include "framework/controls/ListBox.h"
#include "framework/controls/PagePanel.h"
#include "framework/controls/PushButton.h"
#include "framework/controls/ScrollBar.h"
#include "framework/controls/TextField.h"
#include "framework/core/EventLoop.h"
#include "framework/driver/TestDriver.h"
#include "framework/files/StandardFolders.h"
#include "framework/media/MoviePlayer.h"
#include "framework/plugins/Base64.h"
#include "framework/services/FakeServices.h"
#include "framework/ui/Implicit.h"
#include "framework/ui/Timer.h"
#include "framework/web/HtmlViewer.h"
#include "support/EditorAnswers.h"
#include "support/TestFiles.h"
#include "tools/GlossaryWindow.h"
#include "tools/SearchIndex.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <utility>

namespace {

namespace fs = std::filesystem;

class ShellRoads : public BookWindowTest {
protected:
    void SetUp() override {
        BookWindowTest::SetUp();
        ASSERT_TRUE(useSampleCopy("book", "Weather.inx", appFolder))
            << "the sample book has not been generated";
        MyMenu::instance();
        preferences = fw::SpecialFolder::Preferences()->absolutePath();
        fs::remove(bookmarkFile());
    }
    // How many times the timed-test confirmation was asked.
    int testConfirmations() const {
        int asked = 0;
        for (const auto& box : fakes->messageBoxes->shown)
            asked += box.title == "Do you want to start this test?";
        return asked;
    }
    fs::path bookmarkFile() const { return fs::path(preferences) / "WXC101-bookmark.dat"; }

    // The book's description names no opening page: the book opens on its cover.
    void removeOpeningPage() {
        const fs::path description = appFolder / "Weather.dat";
        std::string dat = readFileBytes(description);
        const std::string opening = "OPENTOPAGE|i\r\n";
        ASSERT_NE(dat.find(opening), std::string::npos);
        dat.erase(dat.find(opening), opening.size());
        std::ofstream(description, std::ios::binary | std::ios::trunc) << dat;
    }
    Pages& open() {
        Pages* pages = Pages::instance();
        EXPECT_NE(pages, nullptr);
        return *pages;
    }
    void press(fw::Control* control) {
        ASSERT_NE(control, nullptr);
        fw::TestDriver::click(*control);
    }

    ScratchFolder scratch{"shell"};
    fs::path appFolder{scratch.path()};
    std::string preferences;
};

} // namespace

TEST_F(ShellRoads, StartUpOpensAtTheOpeningPageWithTheToolBar) {
    Pages& p = open();
    EXPECT_TRUE(fakes->messageBoxes->shown.empty());
    EXPECT_EQ(p.CurPage, 1); // OPENTOPAGE "i"
    EXPECT_EQ(p.ppMenu()->Value(), 1);
    EXPECT_TRUE(p.LoadComplete);
    EXPECT_TRUE(p.InitialResizeDone);
    EXPECT_FALSE(ModGlobal::ExitNowFlag);
    EXPECT_TRUE(p.PollTimer()->Enabled());
    EXPECT_FALSE(p.btnGoBack()->Visible());
    EXPECT_TRUE(p.btnNext()->Visible());
    EXPECT_FALSE(p.btnPrev()->Visible());
    EXPECT_TRUE(p.Visible());
    // Tracking on without the dialog: no tracking file, only the create-or-select item shows.
    EXPECT_EQ(ModGlobal::TrackFile, "None");
    for (int i = 1; i <= 6; ++i)
        EXPECT_EQ(MyMenu::mnuFile(i)->Visible(), i == 3) << i;
    // The navigation group ends at the page's right edge; the search field is placed.
    EXPECT_EQ(p.btnNext()->Left() + p.btnNext()->Width(), p.Page()->Left() + p.Page()->Width());
    EXPECT_TRUE(p.tfSearch()->Visible());
    EXPECT_EQ(p.tfSearch()->Left() + p.tfSearch()->Width(), p.btnGoBack()->Left() - 10);
}

// A book whose description names no opening page opens on its cover: the cover panel shows the
// cover picture, and no button offers the page loaded behind it (Next, Previous, the chapter's
// quiz and tests), until the Contents menu's front-matter item opens the page view at its page.
TEST_F(ShellRoads, ABookWithoutAnOpeningPageShowsItsCoverUntilTheFrontMatterItemOpensIt) {
    ASSERT_NO_FATAL_FAILURE(removeOpeningPage());
    Pages& p = open();
    EXPECT_TRUE(fakes->messageBoxes->shown.empty());
    EXPECT_EQ(ModGlobal::OpenToPage, 0);
    EXPECT_TRUE(p.LoadComplete);
    EXPECT_FALSE(p.FirstPageLoaded);
    EXPECT_EQ(p.ppMenu()->Value(), 0);
    EXPECT_EQ(p.CurPage, 7); // 6 front-matter and orientation pages, chapter 1's offset 1
    EXPECT_TRUE(p.Cover()->visibleOnScreen());
    const fw::Picture& cover = p.Cover()->Backdrop();
    ASSERT_FALSE(cover.isNull());
    EXPECT_EQ(cover.width(), p.CoverWidth);
    EXPECT_EQ(cover.height(), p.CoverHeight);
    for (fw::Control* c : std::initializer_list<fw::Control*>{
             p.btnNext(), p.btnPrev(), p.btnQuiz(), p.btnTest(), p.btnMidterm(), p.btnFinal(),
             p.efPage(), p.btnGoToPage(), p.btnGoBack()})
        EXPECT_FALSE(c->Visible()) << c->Name();
    EXPECT_EQ(ModGlobal::btnQuizFile, "chap1.qz2"); // named for the page behind, not offered
    EXPECT_TRUE(p.tfSearch()->Visible());

    EXPECT_TRUE(fw::chooseMenuItem(MyMenu::mnuChapFM()));
    EXPECT_TRUE(p.FirstPageLoaded);
    EXPECT_EQ(p.ppMenu()->Value(), 1);
    EXPECT_EQ(p.CurPage, 1);
    EXPECT_TRUE(p.Page()->visibleOnScreen());
    EXPECT_TRUE(p.btnNext()->Visible());
    EXPECT_FALSE(p.btnPrev()->Visible());
    EXPECT_TRUE(p.efPage()->Visible());
    EXPECT_FALSE(p.btnGoBack()->Visible());
    // Front matter: no chapter, and nothing of the page once behind the cover stays.
    for (fw::Control* c : std::initializer_list<fw::Control*>{p.btnQuiz(), p.btnTest(),
                                                              p.btnMidterm(), p.btnFinal()})
        EXPECT_FALSE(c->Visible()) << c->Name();
    press(p.btnNext());
    EXPECT_EQ(p.CurPage, 2);
    EXPECT_TRUE(p.btnPrev()->Visible());
    EXPECT_TRUE(fakes->messageBoxes->shown.empty());
}

// The search field's shortest search is two characters as a reader counts them: one letter and
// Return, however many bytes the letter takes, is swallowed without a beep or a search.
TEST_F(ShellRoads, ASearchOfOneCharacterIsTooShortWhateverItsLetter) {
    Pages& p = open();
    const struct {
        const char* text;
        int beeps;
    } cases[] = {
        {"x", 0},
        {"\xc3\xa9", 0},         // é
        {"e\xcc\x81", 0},        // e with a combining acute
        {"\xe6\xb0\x94", 0},     // a CJK ideograph
        {"\xf0\x9f\x98\x80", 0}, // an emoji
        {"\xc3\xa9\xc3\xa9", 1}, // two letters the book has nowhere
    };
    for (const auto& c : cases) {
        fakes->sound->beeps = 0;
        p.tfSearch()->setText(c.text);
        fw::TestDriver::type(*p.tfSearch(), "\r");
        EXPECT_EQ(p.tfSearch()->Text(), c.text);
        EXPECT_EQ(fakes->sound->beeps, c.beeps) << c.text;
        EXPECT_EQ(fw::Window::findOpen("Search"), nullptr) << c.text;
        EXPECT_EQ(p.CurPage, 1) << c.text;
    }
    EXPECT_TRUE(fakes->messageBoxes->shown.empty());
}

// Start-up does what the first page needs: the movie player and the HTML viewers hold no engine
// (no media framework or web engine library is even loaded), and the search index waits,
// deciphered, for the first search; turning a page changes none of it.
TEST_F(ShellRoads, StartUpMakesNoMediaOrWebEngineAndLeavesTheSearchIndexForTheFirstSearch) {
    Pages& p = open();
    press(p.btnNext());
    const auto engines = [&p] {
        std::vector<std::string> made;
        if (p.mp()->mediaEngineCreated())
            made.push_back("mp");
        for (fw::HTMLViewer* viewer : {p.IP_HTML(), p.IP_Flash(), p.IP_FlashWin(), p.IPW_Web()})
            if (viewer->viewCreated())
                made.push_back(viewer->Name());
        // What this process has loaded.
        const std::string maps = readFileBytes("/proc/self/maps");
        for (const char* library : {"libQt6WebEngineCore", "libtessel_webengine", "libgstreamer"})
            if (maps.find(library) != std::string::npos)
                made.push_back(library);
        return made;
    };
    EXPECT_EQ(p.CurPage, 2);
    EXPECT_TRUE(engines().empty()) << engines().front();
    EXPECT_TRUE(p.tfSearch()->Visible());
    EXPECT_EQ(ModGlobal::TXPSearchText, "");

    p.tfSearch()->setText("no such words anywhere");
    EXPECT_TRUE(p.tfSearch_KeyDown(*p.tfSearch(), "\r"));
    EXPECT_NE(ModGlobal::TXPSearchText.find("%----------------------- Page"), std::string::npos);
    EXPECT_TRUE(engines().empty());
}

// The index is deciphered at the first search, and both of the search text's readers get it
// whole: the tool-bar field finds the text in it, and the Search window it opens lists every line
// that holds the text, with its page.
TEST_F(ShellRoads, TheFirstSearchGivesTheIndexToTheFieldAndTheSearchWindow) {
    Pages& p = open();
    ASSERT_EQ(ModGlobal::TXPSearchText, "");
    const auto index = book::searchIndexText(readFileBytes(appFolder / "search.ndx"));
    ASSERT_TRUE(index.has_value());
    std::vector<std::string> expected;
    for (const tools::SearchRow& row : tools::searchIndexRows(*index, "front"))
        expected.push_back(std::to_string(row.page) + "|" + row.line);
    ASSERT_GT(expected.size(), 1u);

    std::vector<std::string> listed;
    const auto watch = editortest::EditorAnswers::closeWhenShown("Search", [&](fw::Window& w) {
        const auto& pages = w.control<fw::ListBox>("lbPages");
        for (int row = 0; row < pages.ListCount(); ++row)
            listed.push_back(pages.Cell(row, 0) + "|" + pages.Cell(row, 1));
    });
    p.tfSearch()->setText("front");
    EXPECT_TRUE(p.tfSearch_KeyDown(*p.tfSearch(), "\r"));
    EXPECT_EQ(ModGlobal::TXPSearchText, *index);
    EXPECT_EQ(fakes->sound->beeps, 0);
    EXPECT_EQ(listed, expected);
    EXPECT_EQ(fw::Window::findOpen("Search"), nullptr);
}

// A search that finds nothing beeps; a search index that cannot be read says why instead.
TEST_F(ShellRoads, ADamagedSearchIndexSaysSoAtTheFirstSearch) {
    Pages& p = open();
    p.tfSearch()->setText("no such words anywhere");
    EXPECT_TRUE(p.tfSearch_KeyDown(*p.tfSearch(), "\r"));
    EXPECT_EQ(fakes->sound->beeps, 1);
    EXPECT_TRUE(fakes->messageBoxes->shown.empty());

    ModGlobal::TXPSearchText.clear();
    {
        std::ofstream out(appFolder / "search.ndx", std::ios::binary | std::ios::trunc);
        out << "TESSELENV1 damaged in the middle";
    }
    EXPECT_TRUE(p.tfSearch_KeyDown(*p.tfSearch(), "\r"));
    EXPECT_EQ(fakes->sound->beeps, 1);
    ASSERT_EQ(fakes->messageBoxes->shown.size(), 1u);
    EXPECT_EQ(fakes->messageBoxes->shown[0].text, book::kDamagedSearchIndex);
}

// The instructor's annotations reach only the last annotated page: the tool bar shows the
// annotations button on a page with a link, hides it on every other page (also one past the
// table's end), and hides it again once the annotations are cleared.
TEST_F(ShellRoads, TheAnnotationsButtonShowsOnAnAnnotatedPageOnly) {
    Pages& p = open();
    ASSERT_NE(p.btnAnnotations(), nullptr);
    ModGlobal::Annotations = {"", "", "http://notes/2"};
    for (const auto& [page, shown] : {std::pair{2, true}, {1, false}, {3, false}, {2, true}}) {
        p.CurPage = page;
        p.PositionNavToolBar();
        EXPECT_EQ(p.btnAnnotations()->Visible(), shown) << page;
    }
    ModGlobal::Annotations.clear();
    p.PositionNavToolBar();
    EXPECT_FALSE(p.btnAnnotations()->Visible());
}

// Web Links item 1 opens the instructor's syllabus: a syllabus link shows it, and once shown it
// stays while the tracking file stays, whatever later annotation files hold or lack; without a
// tracking file it goes, with the instructor's annotations.
TEST_F(ShellRoads, TheSyllabusItemStaysOnceAnInstructorsFileShowedIt) {
    Pages& p = open();
    ASSERT_FALSE(MyMenu::mnuWeb(1)->Visible());
    ModGlobal::TrackFile = (appFolder / "tracking-S42.tk3").string();
    std::ofstream(preferences + "/QVR-savedinstructor.dat") << fw::EncodeBase64("INST7") << "\n";
    const fs::path annotations = fs::path(preferences) / "INST7.ann";
    const auto annotate = [&](const char* text) {
        if (text)
            std::ofstream(annotations, std::ios::trunc) << text;
        else
            fs::remove(annotations);
        p.ReadAnnotationFile();
    };
    annotate("SYLLABUS=http://school.example/syllabus\n");
    EXPECT_TRUE(MyMenu::mnuWeb(1)->Visible());
    const std::string notes = "BOOKTITLE=" + ModGlobal::BookTitle + "\nREF=2 http://notes/2\n";
    for (const char* text : {notes.c_str(), "<html>", "   ", static_cast<const char*>(nullptr)}) {
        SCOPED_TRACE(text ? text : "(no file)");
        annotate(text);
        EXPECT_TRUE(MyMenu::mnuWeb(1)->Visible());
        EXPECT_EQ(p.Syllabus, "http://school.example/syllabus");
        ASSERT_GT(ModGlobal::Annotations.size(), static_cast<std::size_t>(p.FMPages + 2));
        EXPECT_EQ(ModGlobal::Annotations[static_cast<std::size_t>(p.FMPages + 2)],
                  "http://notes/2");
    }
    const auto chosen = fw::TestDriver::runScript("menu mnuWeb(1)\n");
    EXPECT_TRUE(chosen.ok) << chosen.line << ": " << chosen.error;
    EXPECT_EQ(fakes->urlOpener->shown, std::vector<std::string>{"http://school.example/syllabus"});

    ModGlobal::TrackFile = "None";
    p.ReadAnnotationFile();
    EXPECT_FALSE(MyMenu::mnuWeb(1)->Visible());
    EXPECT_EQ(p.Syllabus, "");
    EXPECT_TRUE(ModGlobal::Annotations.empty());
}

TEST_F(ShellRoads, StartUpOpensAtTheBookmark) {
    {
        std::ofstream out(bookmarkFile());
        out << "9\n";
    }
    Pages& p = open();
    EXPECT_EQ(p.CurPage, 9);
}

// A book opened from its bookmark at a page that cannot be shown is open at that page all the
// same: the tool bar offers Next and Previous, and the chapter's quiz and test as on that page
// shown, so the reader turns on from it; behind the cover, the page offers none of them.
TEST_F(ShellRoads, ABookmarkAtAPageThatCannotBeShownLeavesTheToolBarsNavigation) {
    // The book reads its page files (not its bulk page-image file); page 13 is damaged.
    const fs::path book = appFolder / "Weather";
    fs::remove(book / "Weather.qvs");
    std::ofstream(book / "page13.pag", std::ios::binary | std::ios::trunc)
        << "<html>Not Found</html>";
    std::ofstream(bookmarkFile()) << "13\n";
    Pages& p = open();
    EXPECT_EQ(p.CurPage, 13);
    EXPECT_TRUE(p.FirstPageLoaded);
    EXPECT_EQ(p.ppMenu()->Value(), 1);
    ASSERT_EQ(fakes->messageBoxes->shown.size(), 1u);
    EXPECT_EQ(fakes->messageBoxes->shown[0].text,
              "The page file page13.pag in folder Weather is damaged: it is not a readable PNG "
              "picture.");
    EXPECT_FALSE(p.picToView);
    for (fw::Control* c : std::initializer_list<fw::Control*>{
             p.btnNext(), p.btnPrev(), p.efPage(), p.btnGoToPage(), p.btnQuiz(), p.btnTest()})
        EXPECT_TRUE(c->Visible()) << c->Name();
    EXPECT_EQ(ModGlobal::btnQuizFile, "chap2.qz2"); // chapter 2 opens at internal page 13

    press(p.btnNext());
    EXPECT_EQ(p.CurPage, 14);
    EXPECT_TRUE(p.picToView);
    EXPECT_EQ(p.Page()->Backdrop().width(), p.picToView->width());
    EXPECT_EQ(fakes->messageBoxes->shown.size(), 1u);
    // Turned back to, the page still cannot be shown, and still turns on.
    press(p.btnPrev());
    EXPECT_EQ(p.CurPage, 13);
    EXPECT_EQ(fakes->messageBoxes->shown.size(), 2u);
    EXPECT_TRUE(p.btnNext()->Visible());
    EXPECT_TRUE(p.btnPrev()->Visible());
}

TEST_F(ShellRoads, APageThatCannotBeShownBehindTheCoverOffersNoTurn) {
    const fs::path book = appFolder / "Weather";
    fs::remove(book / "Weather.qvs");
    fs::remove(book / "page7.pag"); // the page behind the cover
    ASSERT_NO_FATAL_FAILURE(removeOpeningPage());
    Pages& p = open();
    EXPECT_EQ(p.CurPage, 7);
    EXPECT_FALSE(p.FirstPageLoaded);
    EXPECT_EQ(p.ppMenu()->Value(), 0);
    ASSERT_EQ(fakes->messageBoxes->shown.size(), 1u);
    EXPECT_EQ(fakes->messageBoxes->shown[0].text,
              "Could not locate file page7.pag in folder Weather.");
    for (fw::Control* c : std::initializer_list<fw::Control*>{p.btnNext(), p.btnPrev(), p.btnQuiz(),
                                                              p.btnTest(), p.efPage()})
        EXPECT_FALSE(c->Visible()) << c->Name();
}

TEST_F(ShellRoads, BookmarkBeyondTheBookOpensAtTheOpeningPage) {
    {
        std::ofstream out(bookmarkFile());
        out << "400\n";
    }
    EXPECT_EQ(open().CurPage, 1);
}

TEST_F(ShellRoads, PagingByToolBarFieldMenuAndJumpBack) {
    Pages& p = open();
    press(p.btnNext());
    press(p.btnNext());
    EXPECT_EQ(p.CurPage, 3);
    press(p.btnPrev());
    EXPECT_EQ(p.CurPage, 2);

    fw::TestDriver::type(*p.efPage(), "12\r");
    EXPECT_EQ(p.CurPage, 18); // printed 12 + 6 front-matter pages
    EXPECT_EQ(p.JumpBackPage, 2);
    EXPECT_EQ(p.efPage()->Text(), "");
    EXPECT_TRUE(p.btnGoBack()->Visible());
    EXPECT_EQ(ModGlobal::CurFocusControl, 0);
    // The chapter's banks are offered on a chapter page.
    EXPECT_EQ(ModGlobal::btnQuizFile, "chap2.qz2");
    EXPECT_TRUE(p.btnQuiz()->Visible());

    // A reference that names no page (a refused sign, or no form of page reference) beeps and
    // leaves the page; the field is emptied, so the next reference is not typed behind it.
    for (const char* typed : {"-3\r", "abc\r", "xlix\r"}) {
        fw::TestDriver::type(*p.efPage(), typed);
        EXPECT_EQ(p.CurPage, 18) << typed;
        EXPECT_EQ(p.efPage()->Text(), "") << typed;
    }
    EXPECT_EQ(fakes->sound->beeps, 3);
    p.efPage()->setText("-3");
    press(p.btnGoToPage());
    EXPECT_EQ(p.efPage()->Text(), "");
    fw::TestDriver::type(*p.efPage(), "5\r");
    EXPECT_EQ(p.CurPage, 11);
    press(p.btnGoBack());
    EXPECT_EQ(p.CurPage, 18);

    press(p.btnGoBack());
    EXPECT_EQ(p.CurPage, 18); // the refused reference set the jump-back page too
    p.efPage()->setText("iv");
    press(p.btnGoToPage());
    EXPECT_EQ(p.CurPage, 4);
    press(p.btnGoBack());
    EXPECT_EQ(p.CurPage, 18);

    // A chapter's section in the Contents menu turns to its printed page.
    fw::MenuItem* section = nullptr;
    for (int i = 23; i < 60 && !section; ++i) {
        if (fw::MenuItem* item = MyMenu::mnuChap(i); item && item->Tag() == "9")
            section = item;
    }
    ASSERT_NE(section, nullptr);
    EXPECT_TRUE(fw::chooseMenuItem(section));
    EXPECT_EQ(p.CurPage, 15);
    EXPECT_TRUE(fw::chooseMenuItem(MyMenu::mnuChapFM()));
    EXPECT_EQ(p.CurPage, 1);
}

TEST_F(ShellRoads, WheelStepsThePageAndAFlatTurnDoesNothing) {
    Pages& p = open();
    fw::ScrollBar* scroll = p.VScroll();
    scroll->setMaximum(400);
    scroll->setValue(0);
    const int top = p.Page()->Top();
    EXPECT_TRUE(p.Page_MouseWheel(*p.Page(), 0, 0, 0, 2));
    EXPECT_EQ(scroll->Value(), 50);
    EXPECT_EQ(p.Page()->Top(), top - 50);
    EXPECT_FALSE(p.Page_MouseWheel(*p.Page(), 0, 0, 3, 0));
    EXPECT_EQ(scroll->Value(), 50);
    EXPECT_TRUE(p.buttonbar_MouseWheel(*p.buttonbar(), 0, 0, 0, -1));
    EXPECT_EQ(scroll->Value(), 0);
}

TEST_F(ShellRoads, QuizAndTestButtonsWithAMissingBankAndNoTrackingFile) {
    Pages& p = open();

    // A bank that is there hands the quiz its plain text, and the quiz window opens on it (the
    // press returns when it has closed).
    ModGlobal::btnQuizFile = "chap1.qz2";
    // Closes the window of that class once it shows modally, noting its title.
    std::function<void()> closer;
    const auto closeWhenModal = [&closer](const char* name, std::string& title) {
        closer = [name, &title, &closer] {
            fw::Window* window = fw::Window::findOpen(name);
            if (!window || !window->isModal()) {
                fw::defer(closer, 20);
                return;
            }
            title = window->Title();
            window->Close();
        };
        fw::defer(closer);
    };
    std::string quizTitle;
    closeWhenModal("Quiz", quizTitle);
    p.btnQuiz_MouseDown(*p.btnQuiz(), 0, 0);
    EXPECT_FALSE(ModGlobal::QuizText.empty());
    EXPECT_EQ(quizTitle, "Chapter 1 Practice Quiz: The Atmosphere");
    EXPECT_EQ(fw::Window::findOpen("Quiz"), nullptr);
    EXPECT_TRUE(fakes->messageBoxes->shown.empty());

    // A missing bank is reported and never leaves the previous bank's text.
    ModGlobal::btnQuizFile = "chap9.qz2";
    p.btnQuiz_MouseDown(*p.btnQuiz(), 0, 0);
    EXPECT_TRUE(ModGlobal::QuizText.empty());
    ASSERT_FALSE(fakes->messageBoxes->shown.empty());
    EXPECT_NE(fakes->messageBoxes->shown.back().text.find("not available"), std::string::npos);

    // Tests need a tracking file: "None" (any case) stops them before anything is read.
    for (const char* none : {"None", "none", ""}) {
        ModGlobal::TrackFile = none;
        const std::size_t before = fakes->messageBoxes->shown.size();
        ModGlobal::btnTestFile = "chapt1.qz2";
        p.btnTest_MouseDown(*p.btnTest(), 0, 0);
        p.btnMidterm_MouseDown(*p.btnMidterm(), 0, 0);
        ASSERT_EQ(fakes->messageBoxes->shown.size(), before + 2) << none;
        EXPECT_EQ(
            fakes->messageBoxes->shown.back().text.rfind("You must select a Tracking File", 0), 0u);
        EXPECT_EQ(ModGlobal::TrackFile == "None" || ModGlobal::TrackFile == "none", true);
    }
    EXPECT_EQ(testConfirmations(), 0);

    // With a tracking file, the bank is read and the reader is asked before the test starts.
    ModGlobal::TrackFile = "/tmp/student.tk3";
    fakes->messageBoxes->answers = {7, 6};
    p.btnTest_MouseDown(*p.btnTest(), 0, 0);
    std::string testTitle;
    closeWhenModal("Test", testTitle);
    p.btnTest_MouseDown(*p.btnTest(), 0, 0);
    EXPECT_EQ(testConfirmations(), 2);
    EXPECT_FALSE(ModGlobal::QuizText.empty());
    // Yes opens the test on the bank (the press returns when it has closed).
    EXPECT_EQ(testTitle, "Chapter 1 Test: The Atmosphere");
    EXPECT_EQ(fw::Window::findOpen("Test"), nullptr);
}

TEST_F(ShellRoads, SpeakButtonFollowsTheSpeechEngine) {
    Pages& p = open();
    ModGlobal::SpeakText = "";
    p.btnSpeak_MouseDown(*p.btnSpeak(), 0, 0);
    ASSERT_FALSE(fakes->speech->spoken.empty());
    EXPECT_EQ(fakes->speech->spoken.back(), "There's nothing to say!");
    ModGlobal::SpeakText = "Air has weight.";
    p.btnSpeak_MouseDown(*p.btnSpeak(), 0, 0);
    EXPECT_TRUE(ModGlobal::SpeakingFlag);
    EXPECT_EQ(fakes->speech->spoken.back(), "Air has weight.");
    // The recording engine is never busy: the speech has ended, so the next press speaks again.
    p.btnSpeak_MouseDown(*p.btnSpeak(), 0, 0);
    EXPECT_TRUE(ModGlobal::SpeakingFlag);
    EXPECT_EQ(fakes->speech->spoken.back(), "Air has weight.");
    // A page turn stops the speech.
    press(p.btnNext());
    EXPECT_FALSE(ModGlobal::SpeakingFlag);
}

TEST_F(ShellRoads, ClosingWritesTheBookmarkAndIsRefusedWhileAuthoring) {
    Pages& p = open();
    press(p.btnNext());
    press(p.btnNext());
    ASSERT_EQ(p.CurPage, 3);

    ModGlobal::AuthModeFlag = true;
    p.Close();
    EXPECT_NE(Pages::ifOpen(), nullptr);
    ASSERT_FALSE(fakes->messageBoxes->shown.empty());
    EXPECT_EQ(fakes->messageBoxes->shown.back().text,
              "Please click the RuzOzeve button to exit authoring mode before exiting the "
              "program.");
    EXPECT_FALSE(fs::exists(bookmarkFile()));

    ModGlobal::AuthModeFlag = false;
    p.Close();
    EXPECT_EQ(Pages::ifOpen(), nullptr);
    EXPECT_TRUE(ModGlobal::PagesIsClosed);
    EXPECT_TRUE(ModGlobal::ShutDownAllFlag);
    EXPECT_EQ(readFileBytes(bookmarkFile()), "3\n");
}

// The book's own help page opens in the browser from a local book; a web-hosted book's folder
// holds what the network put there, so its pages never do.
TEST_F(ShellRoads, HelpOpensTheLocalBooksOwnHelpPage) {
    open();
    EXPECT_TRUE(fw::chooseMenuItem(MyMenu::mnuHelp(1)));
    const std::string help = (appFolder / "Weather" / "help.htm").string();
    EXPECT_EQ(fakes->urlOpener->shown,
              std::vector<std::string>{fw::FolderItem::fromAbsolutePath(help)->urlPath()});
    EXPECT_TRUE(fakes->urlOpener->refused.empty());
}

TEST_F(ShellRoads, AWebHostedBooksHelpPageNeverOpensFromItsFolder) {
    std::ofstream(appFolder / "Weather.dat", std::ios::app) << "PAGELOC|http://127.0.0.1:9/w/\n";
    open();
    EXPECT_TRUE(fw::chooseMenuItem(MyMenu::mnuHelp(1)));
    EXPECT_TRUE(fakes->urlOpener->shown.empty());
    EXPECT_EQ(fakes->urlOpener->refused.size(), 1u);
}

TEST_F(ShellRoads, ShutDownSwitchesTheTimersOff) {
    Pages& p = open();
    p.ClipTimer()->setEnabled(true);
    p.ShutDownAll();
    EXPECT_FALSE(p.PollTimer()->Enabled());
    EXPECT_FALSE(p.ClipTimer()->Enabled());
    EXPECT_FALSE(p.CheckExitTimer()->Enabled());
    EXPECT_EQ(readFileBytes(bookmarkFile()), "1\n");
}

TEST_F(ShellRoads, StartUpGivesUpOnAMissingDescription) {
    scratch.put("titles.dat", "Nobook\tNo such book\n");
    Pages::instance();
    // The book description is missing: the program says so, ends with status 1 and writes
    // nothing.
    ASSERT_EQ(fakes->messageBoxes->shown.size(), 1u);
    EXPECT_EQ(fakes->messageBoxes->shown[0].text,
              "Missing or invalid configuration file--cannot continue.");
    EXPECT_TRUE(fw::app().quitRequested());
    EXPECT_EQ(fw::app().exitStatus(), 1);
    EXPECT_FALSE(fs::exists(bookmarkFile()));
}

TEST_F(ShellRoads, ABookmarkThatCannotBeWrittenIsReportedOnce) {
    fs::create_directory(bookmarkFile()); // a folder in its place
    Pages& p = open();
    p.ShutDownAll();
    p.ShutDownAll();
    ASSERT_EQ(fakes->messageBoxes->shown.size(), 1u);
    EXPECT_EQ(fakes->messageBoxes->shown[0].text,
              "The bookmark could not be saved: " + bookmarkFile().string() +
                  " is a folder, not a regular file: it was not written.");
    fs::remove(bookmarkFile());
}

TEST_F(ShellRoads, ScreenChecksReadTheScreenService) {
    auto screen = std::make_shared<fw::FakeScreen>();
    screen->availableRect = {0, 0, 640, 480};
    fw::services().setScreen(screen);
    Pages::instance();
    ASSERT_FALSE(fakes->messageBoxes->shown.empty());
    EXPECT_EQ(fakes->messageBoxes->shown.front().title, "Program must exit");
    EXPECT_EQ(fakes->messageBoxes->shown.front().code, 16);
    EXPECT_TRUE(fw::app().quitRequested());
    EXPECT_EQ(fw::app().exitStatus(), 1);
}

TEST_F(ShellRoads, ScreenBelowTheBooksMinimumEndsAfterTheFirstPage) {
    auto screen = std::make_shared<fw::FakeScreen>();
    screen->availableRect = {0, 0, 1024, 560};
    screen->fullRect = {0, 0, 1024, 580};
    fw::services().setScreen(screen);
    Pages* p = Pages::instance();
    ASSERT_FALSE(fakes->messageBoxes->shown.empty());
    EXPECT_EQ(fakes->messageBoxes->shown.back().title, "Resolution not supported");
    EXPECT_NE(fakes->messageBoxes->shown.back().text.find("800x600"), std::string::npos);
    EXPECT_TRUE(fw::app().quitRequested());
    EXPECT_EQ(fw::app().exitStatus(), 1);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->CurPage, 1); // the first page was loaded before the message
}

TEST_F(ShellRoads, GlossaryWithoutAChoiceAndHoverTips) {
    Pages& p = open();
    // The glossary closed without a page chosen: the reader stays on the page.
    const int page = p.CurPage;
    ModGlobal::PassPage = 12;
    const auto glossary = [] { return fw::Implicit<tools::Glossary>::ifOpen(); };
    // Works the glossary once the tool-bar button has it open.
    std::function<void()> work;
    std::function<void()> whenOpen = [&] {
        if (glossary())
            work();
        else
            fw::defer(whenOpen, 10);
    };
    work = [&] { fw::TestDriver::click(glossary()->control<fw::PushButton>("Close")); };
    fw::defer(whenOpen);
    p.btnGlossary_MouseDown(*p.btnGlossary(), 0, 0);
    EXPECT_EQ(glossary(), nullptr);
    EXPECT_EQ(p.CurPage, page);
    EXPECT_EQ(ModGlobal::PassPage, 0);
    EXPECT_EQ(p.JumpBackPage, 0);
    // Chosen by its page link, the term's first page shows (Humidity: printed page 8).
    press(p.btnNext());
    press(p.btnNext());
    const int reading = p.CurPage;
    work = [&] {
        fw::TestDriver::type(glossary()->control<fw::TextField>("efTerm"), "hum");
        fw::TestDriver::click(glossary()->control<fw::Label>("stPageRef"));
    };
    fw::defer(whenOpen);
    p.btnGlossary_MouseDown(*p.btnGlossary(), 0, 0);
    EXPECT_EQ(ModGlobal::PassPage, 8);
    EXPECT_EQ(p.CurPage, 8 + p.FMPages);
    // Jump Back returns to the page the reader was on.
    EXPECT_EQ(p.JumpBackPage, reading);
    EXPECT_TRUE(p.btnGoBack()->Visible());
    press(p.btnGoBack());
    EXPECT_EQ(p.CurPage, reading);

    // The sample book asks for tool tips.
    ASSERT_TRUE(ModGlobal::ShowToolTips);
    p.btnNext_MouseEnter(*p.btnNext());
    EXPECT_EQ(p.MouseCursor(), fw::Cursor::Finger);
    EXPECT_TRUE(p.TIpText()->Visible());
    EXPECT_EQ(p.TIpText()->Text(), "Next Page");
    EXPECT_EQ(p.TIpText()->Left(), p.btnNext()->Left());
    EXPECT_EQ(p.TIpText()->Top(), p.btnNext()->Top() + p.btnNext()->Height());
    p.btnNext_MouseExit(*p.btnNext());
    EXPECT_FALSE(p.TIpText()->Visible());
    EXPECT_EQ(p.MouseCursor(), fw::Cursor::Arrow);
    ModGlobal::CurFocusControl = 99;
    p.efPage_MouseEnter(*p.efPage());
    EXPECT_EQ(p.MouseCursor(), fw::Cursor::IBeam);
    p.efPage_MouseExit(*p.efPage());
    EXPECT_EQ(ModGlobal::CurFocusControl, 0);
}

TEST_F(ShellRoads, TrackingOptionsFromTheFileMenuKeepTheShutDownWhole) {
    Pages& p = open();
    press(p.btnNext());
    const std::string file = scratch.file("tracking-S1.tk3");
    ASSERT_TRUE(ModGlobal::QVR_Encrypt("|Ann|Lee|S1|B2|", file));
    fakes->fileDialogs->replies.push_back(file);
    const auto result = fw::TestDriver::runScript("menu mnuFile(3)\n"
                                                  "waitfor SelectTrackingFile.pbChange\n"
                                                  "click SelectTrackingFile.pbChange\n"
                                                  "waitenabled SelectTrackingFile.pbContinue\n"
                                                  "click SelectTrackingFile.pbContinue");
    ASSERT_TRUE(result.ok) << result.line << ": " << result.error;
    EXPECT_EQ(ModGlobal::TrackFile, file);
    for (int i = 1; i <= 6; ++i)
        EXPECT_TRUE(MyMenu::mnuFile(i)->Visible()) << i;
    // The dialog's opening raised the start-up's give-up flag; the menu lowers it again, so the
    // shut-down still writes the bookmark.
    EXPECT_FALSE(ModGlobal::ExitNowFlag);
    p.Close();
    EXPECT_EQ(readFileBytes(bookmarkFile()), "2\n");
    fs::remove(fs::path(preferences) / "QVR-savedfolder.dat");
}

TEST_F(ShellRoads, TheClipTimerTakesAnActivitysResultOnce) {
    Pages& p = open();
    const std::string file = scratch.file("tracking-S1.tk3");
    ASSERT_TRUE(ModGlobal::QVR_Encrypt("|Ann|Lee|S1|B2|", file));
    ModGlobal::WriteSavedFolderFile(file);
    ModGlobal::TrackFile = file;
    fakes->clipboard->contents = "QVR|Cloud Lab|3/4/26|9:00 AM|10|7|70%|";
    p.ClipTimer()->setEnabled(true);
    ASSERT_TRUE(fw::pumpUntil([&] { return !p.ClipTimer()->Enabled(); }, 5000));
    EXPECT_EQ(fakes->clipboard->contents, "");
    EXPECT_EQ(ModGlobal::unscrambleText(readFileBytes(file)),
              "|Ann|Lee|S1|B2|WXC101 Cloud Lab|3/4/26|9:00 AM|7|10|70%|");
    ASSERT_EQ(fakes->messageBoxes->shown.size(), 1u);
    EXPECT_EQ(fakes->messageBoxes->shown[0].title, "Your Results");
    fs::remove(fs::path(preferences) / "QVR-savedfolder.dat");
}

// One pass per page turn: the media are stopped once, and the page's records read once.
TEST_F(ShellRoads, APageTurnStopsTheMediaOnceAndReadsItsRecordsOnce) {
    Pages& p = open();
    fw::TestDriver::type(*p.efPage(), "v\r");
    ASSERT_EQ(p.CurPage, 5);
    fw::doEvents(50);
    for (fw::Canvas* turn : {p.btnNext(), p.btnPrev()}) {
        const int stops = fakes->speech->stops;
        const int reads = book::pageHotLinkReadsForTesting();
        press(turn);
        EXPECT_EQ(fakes->speech->stops - stops, 1);
        EXPECT_EQ(book::pageHotLinkReadsForTesting() - reads, 1);
    }
    EXPECT_EQ(p.CurPage, 5);
}

// A hot-spot click around a page turn is decided by the click's own guards alone. A page load
// lets no events run, so a click the reader sends as the page turns is taken once the page shows,
// and acts there; a click on the page left behind does nothing to the next one; a click that
// arrives while a page jump loads its page is dropped. The sound of O-2 (its file missing, so no
// player starts) leaves its name as the file worked on.
TEST_F(ShellRoads, AHotSpotClickAroundAPageTurnIsDecidedByTheClicksOwnGuards) {
    Pages& p = open();
    fs::remove(appFolder / "Weather" / "wind.wav");
    bool clickedDuringLoad = false;
    std::function<void()> clickWhenShown = [&] {
        StaticTextTag* wind = p.HotSpot(0);
        if (p.CurPage != 6 || !wind || !wind->Visible())
            return fw::defer(clickWhenShown);
        clickedDuringLoad = p.VscrollManualFlag;
        fw::TestDriver::click(*wind);
    };
    struct Case {
        const char* what;
        std::function<void()> act; // from page 5
        int page;                  // shown after it
        std::string name;          // the file worked on then
    };
    const Case cases[] = {
        {"a click sent as the page turns acts once the page shows",
         [&] {
             fw::defer(clickWhenShown);
             press(p.btnNext());
             fw::pumpUntil([&] { return p.curPagename == "wind.wav"; }, 5000);
         },
         6, "wind.wav"},
        {"a click on the page left behind does nothing to the next",
         [&] {
             press(p.btnNext());
             press(p.HotSpot(0));
             press(p.btnNext());
             fw::doEvents(300);
         },
         7, "page7.dat"},
        {"a click while a page jump loads its page is dropped",
         [&] {
             press(p.btnNext());
             ModGlobal::BusyFlag = true;
             press(p.HotSpot(0));
             ModGlobal::BusyFlag = false;
         },
         6, "page6.dat"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fw::TestDriver::type(*p.efPage(), "v\r");
        ASSERT_EQ(p.CurPage, 5);
        clickedDuringLoad = false;
        c.act();
        EXPECT_FALSE(clickedDuringLoad);
        EXPECT_EQ(p.CurPage, c.page);
        EXPECT_EQ(p.curPagename, c.name);
        EXPECT_EQ(ModGlobal::ButtonInUse, "");
        EXPECT_TRUE(p.HotSpot(0)->Enabled());
    }
}
