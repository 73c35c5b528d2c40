// The hot-spot actions that show or turn to something of the book, each through a click on a hot
// spot, over a stand-in for the book window: a definition, web and word-reference addresses, a
// message, a page jump, a quiz and a copy of a book file.
#include "HotSpotHostTest.h"

#include "app/TaggedControls.h"
#include "support/BookWindowStandIn.h"
#include "tools/DefinitionPopup.h"

#include "framework/desktop/DesktopUrlOpener.h"
#include "framework/plugins/PasswordCipher.h"
#include "framework/text/Strings.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Texts = std::vector<std::string>;

class ReferenceActions : public hotspottest::HotSpotHostTest {
public:
    void SetUp() override {
        HotSpotHostTest::SetUp();
        host->entries = {{"Troposphere", "The lowest layer.", ""},
                         {"Dew point", "", ""},
                         {"dew POINT", "A later row.", ""},
                         {"troposphere", "Second row.", ""},
                         {"Highs & lows", "Pressure.", ""}};
    }
    tools::Defbox* popup() const { return fw::Implicit<tools::Defbox>::ifOpen(); }
    void closePopup() { tools::closeDefinitionIfOpen(); }
};

TEST_F(ReferenceActions, ADefinitionShowsWithTheTermAsTheTargetWritesIt) {
    clickHotSpot("troposphere.DEF");
    ASSERT_NE(popup(), nullptr);
    EXPECT_EQ(popup()->curTerm, "troposphere");
    EXPECT_EQ(popup()->curDef, "The lowest layer."); // the first equal row, case ignored
    EXPECT_TRUE(fakes->speech->spoken.empty());      // the book does not ask for speech
    closePopup();

    // The first equal row has no definition: nothing shows, whatever later rows hold.
    clickHotSpot("Dew point.DEF");
    EXPECT_EQ(popup(), nullptr);
    clickHotSpot("Fog.DEF");
    EXPECT_EQ(popup(), nullptr);
    clickHotSpot("Highs & lows.DEF");
    ASSERT_NE(popup(), nullptr);
    EXPECT_EQ(popup()->curTerm, "Highs & lows");
    EXPECT_TRUE(messages().empty());
}

TEST_F(ReferenceActions, WithSpeechOnTheTermIsSpokenFoundOrNot) {
    ModGlobal::SpeakDefsFlag = true;
    clickHotSpot("Troposphere.DEF");
    EXPECT_TRUE(ModGlobal::SpeakingFlag);
    clickHotSpot("Fog.DEF");
    clickHotSpot(".DEF"); // an empty term: a blank, and the flag is not set
    EXPECT_EQ(fakes->speech->spoken, (Texts{"Troposphere", "Fog", " "}));
    EXPECT_FALSE(ModGlobal::SpeakingFlag); // the click's media stop cleared it
}

// A desktop that refuses what the real one refuses.
class CheckingUrlOpener : public fw::UrlOpener {
public:
    bool showUrl(const std::string& url) override {
        if (!fw::DesktopUrlOpener::acceptedUrl(url))
            return false;
        shown.push_back(url);
        return true;
    }
    Texts shown;
};

TEST_F(ReferenceActions, WebAndWordReferenceAddressesGoToTheBrowser) {
    auto opener = std::make_shared<CheckingUrlOpener>();
    fw::services().setUrlOpener(opener);
    clickHotSpot("https://www.example.org/weather/ozone-layer.v2.WEB");
    ModGlobal::WRF_URL = "https://dict.example.org/?q=#link#&again=#LINK#";
    clickHotSpot("dew point.WRF");
    ModGlobal::WRF_URL = "https://dict.example.org/define/";
    clickHotSpot("Ölfeld&x.wrf");
    EXPECT_EQ(opener->shown, (Texts{"https://www.example.org/weather/ozone-layer.v2",
                                    "https://dict.example.org/?q=dew%20point&again=dew%20point",
                                    "https://dict.example.org/define/%C3%96lfeld%26x"}));
    EXPECT_TRUE(messages().empty());

    // An address the desktop refuses is named.
    clickHotSpot("javascript:alert(1).WEB");
    clickHotSpot("file:///etc/passwd.WEB");
    EXPECT_EQ(messages(), (Texts{"This link could not be opened: javascript:alert(1)",
                                 "This link could not be opened: file:///etc/passwd"}));
    EXPECT_EQ(opener->shown.size(), 3u);
    fw::services().setUrlOpener(fakes->urlOpener);
}

// Message boxes that note whether the clicked hot spot was still claimed while they showed.
class ClaimNotingBoxes : public fw::FakeMessageBoxes {
public:
    int show(const std::string& text, int code, const std::string& title) override {
        claimed.push_back(!spot->Enabled() && window->MouseCursor() == fw::Cursor::Wait);
        return FakeMessageBoxes::show(text, code, title);
    }
    const StaticTextTag* spot = nullptr;
    const fw::Window* window = nullptr;
    std::vector<bool> claimed;
};

TEST_F(ReferenceActions, AMessageShowsTitledWithTheBooksIdentifier) {
    auto boxes = std::make_shared<ClaimNotingBoxes>();
    boxes->spot = hotSpot(0);
    boxes->window = window;
    fw::services().setMessageBoxes(boxes);
    clickHotSpot("Press the arrow keys. Up and Down scroll.MSG");
    clickHotSpot(".MSG");
    ASSERT_EQ(boxes->shown.size(), 2u);
    EXPECT_EQ(boxes->shown[0].text, "Press the arrow keys. Up and Down scroll");
    EXPECT_EQ(boxes->shown[0].code, 64);
    EXPECT_EQ(boxes->shown[0].title, "BIO101");
    EXPECT_EQ(boxes->shown[1].text, "");
    EXPECT_EQ(boxes->claimed, (std::vector<bool>{true, true}));
    EXPECT_TRUE(hotSpot(0)->Enabled());
    EXPECT_EQ(window->MouseCursor(), fw::Cursor::Arrow);
    fw::services().setMessageBoxes(fakes->messageBoxes);
}

class PageJumps : public ReferenceActions {
public:
    void SetUp() override {
        ReferenceActions::SetUp();
        host->state.FMPages = 6;
        host->state.LastPage = 28;
        host->state.CurPage = 11;
    }
};

TEST_F(PageJumps, APageJumpShowsTheNamedPageWithTheWayBack) {
    struct Case {
        const char* tag;
        int shown;
    };
    // From internal page 11 each time.
    const Case cases[] = {{"iii.PAG", 3},  {"1.PAG", 7},   {"2-11.PAG", 17},
                          {"950.PAG", 28}, {"11.PAG", 17}, {"5.PAG", 11}};
    for (const Case& c : cases) {
        host->state.CurPage = 11;
        host->clear();
        clickHotSpot(c.tag);
        EXPECT_EQ(host->state.CurPage, c.shown) << c.tag;
        EXPECT_EQ(host->state.JumpBackPage, 11) << c.tag;
        // The way back shows before the page turns.
        EXPECT_EQ(host->asked, (Texts{"way back", "turn to " + std::to_string(c.shown)})) << c.tag;
        EXPECT_FALSE(ModGlobal::BusyFlag) << c.tag;
    }
    EXPECT_TRUE(messages().empty());
}

TEST_F(PageJumps, ATargetBelowTheFirstPageTurnsNoPage) {
    host->state.FMPages = 0;
    clickHotSpot("0.PAG");
    EXPECT_EQ(host->state.CurPage, 11);
    EXPECT_EQ(host->state.JumpBackPage, 11);
    EXPECT_EQ(host->asked, (Texts{"way back"}));
    EXPECT_FALSE(ModGlobal::BusyFlag);
}

TEST_F(ReferenceActions, AQuizReadsItsBankAndOpensOnlyWithText) {
    // A title line, a header line ending in "|", two questions (a quiz that is not a pre-test
    // asks all but one).
    const std::string bank = "Chapter 2 Pre-test\r\nHeader|\r\n|TF|Air is matter.|T|F|||T||x|\r\n"
                             "|TF|Air has weight.|T|F|||T||x|\r\n";
    put("PRE-chap2.qiz", ModGlobal::scrambleText("  " + bank + "  "));
    put("chap2.qiz", ModGlobal::scrambleText(bank));
    put("blank.qiz", ModGlobal::scrambleText(" \r\n "));
    const auto envelope = fw::EncryptToEnvelope(bank, ModGlobal::QuestionBankPassword);
    ASSERT_TRUE(envelope.ok);
    put("chap2.qz2", envelope.data);

    struct Case {
        const char* tag;
        bool preTest;
        bool text;
    };
    const Case cases[] = {
        {"UNITEXAM.EXE PRE-chap2.qiz", true, true},
        {"unitexam.exe chap2.qz2", false, true}, // the bank cipher
        {"pre-chap2.qiz", true, true},           // found case-blind, still a pre-test
        {"chap2.qiz", false, true},
        {"blank.qiz", false, false}, // white space only: no quiz
    };
    for (const Case& c : cases) {
        ModGlobal::IsPreTest = !c.preTest;
        const auto watch = closeWhenShown("Quiz");
        clickHotSpot(c.tag);
        EXPECT_EQ(ModGlobal::IsPreTest, c.preTest) << c.tag;
        EXPECT_EQ(ModGlobal::QuizText, c.text ? fw::Trim(bank) : "") << c.tag;
        EXPECT_EQ(ModGlobal::ButtonInUse, "") << c.tag;
    }
    EXPECT_TRUE(messages().empty());
}

TEST_F(ReferenceActions, TheDefinitionAndTheQuizStandOverTheBookWindowTheHostHandsOut) {
    support::BookWindowStandIn book;
    book.bookFrame = {200, 50, 900, 700};
    host->bookView = &book;
    clickHotSpot("Troposphere.DEF");
    ASSERT_NE(popup(), nullptr);
    // Centred across the book window, level with its top.
    EXPECT_EQ(popup()->Left(), 200 + (900 - popup()->Width()) / 2);
    EXPECT_EQ(popup()->Top(), 50);
    closePopup();

    put("chap2.qiz", ModGlobal::scrambleText("Chapter 2 Quiz\r\nHeader|\r\n"
                                             "|TF|Air is matter.|T|F|||T||x|\r\n"
                                             "|TF|Air has weight.|T|F|||T||x|\r\n"));
    bool pollingWhileOpen = true;
    fw::Rect quizPlace;
    const auto watch = closeWhenShown("Quiz", [&](fw::Window& quiz) {
        pollingWhileOpen = book.pollTimerEnabled;
        quizPlace = quiz.bounds();
    });
    clickHotSpot("chap2.qiz");
    EXPECT_FALSE(pollingWhileOpen); // the book window's keys rest while the quiz is open
    EXPECT_TRUE(book.pollTimerEnabled);
    EXPECT_EQ(quizPlace.left, 200 + (900 - quizPlace.width) / 2);
    EXPECT_EQ(quizPlace.top, 50);
}

TEST_F(ReferenceActions, ACopyTakesTheFileTheArgumentNames) {
    put("notes.txt", "class notes");
    const auto out = appFolder / "out";
    std::filesystem::create_directories(out);
    fakes->fileDialogs->replies.push_back(out.string());
    clickHotSpot("notes.txt.CPY");
    EXPECT_EQ(readFileBytes(out / "notes.txt"), "class notes");
    // Cancelled at the question: nothing more, the common exit all the same.
    fakes->messageBoxes->answers = {fw::kAnswerCancel};
    clickHotSpot("notes.txt.CPY");
    EXPECT_EQ(fakes->fileDialogs->asked.size(), 1u);
    EXPECT_TRUE(hotSpot(0)->Enabled());
    EXPECT_EQ(ModGlobal::ButtonInUse, "");
}

} // namespace
