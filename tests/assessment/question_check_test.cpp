// The check of a fill-in question, pressed on its button, on real files: the fields compared in
// index order, each with its colour while its box shows; the result recorded (or not) by the way
// the tracking file stands; the end of the check on every way out; the message texts a book
// replaces; a second press while a check runs.
#include "QuestionHostTest.h"

#include "book/AltMenuFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using book::AnswerGroup;
using questiontest::kHeader;
using questiontest::QuestionHostTest;

namespace fs = std::filesystem;

constexpr std::uint32_t kGreen = 0x00FF00, kRed = 0xFF0000, kWhite = 0xFFFFFF;

const std::string kAdvice = "To save results, insert the media containing your tracking file or "
                            "click File, Change Tracking Options to select a tracking file.";

const std::string kOneOfTwo = "You correctly answered 1 out of 2 questions.\n\n"
                              "Your score is: 50.00%\n\n";

class QuestionCheck : public QuestionHostTest {
protected:
    // Two keyed fields of question A (one answered right) and its check button.
    void twoFields() {
        keyField(AnswerGroup::A, 0, "nitrogen");
        keyField(AnswerGroup::A, 1, "troposphere");
        showButton(overlays().cmdCheck, "WXC101 Check A");
    }
    EditFieldTag* txtAnswer(int index) const {
        return overlays().answerField(AnswerGroup::A, index);
    }
    // What a finished check leaves: the arrow, CancelSave off, the guard empty, polling on and
    // the button enabled.
    void expectEnded(StaticTextTag* button, const std::string& label = "") {
        EXPECT_EQ(window->MouseCursor(), fw::Cursor::Arrow) << label;
        EXPECT_FALSE(ModGlobal::CancelSave) << label;
        EXPECT_EQ(ModGlobal::ButtonInUse, "") << label;
        EXPECT_TRUE(host->polling) << label;
        ASSERT_FALSE(host->asked.empty()) << label;
        EXPECT_EQ(host->asked.back(), "poll on") << label;
        EXPECT_TRUE(button->Enabled()) << label;
    }
    // A check's starting state that its end must undo.
    void beforeTheCheck() {
        ModGlobal::CancelSave = true;
        host->polling = false;
    }
    void answerA(const std::vector<std::string>& answers) {
        for (size_t i = 0; i < answers.size(); ++i)
            txtAnswer(static_cast<int>(i))->setText(answers[i]);
    }
};

TEST_F(QuestionCheck, EveryKeyedFieldIsJudgedInIndexOrderWithItsColourWhileItsBoxShows) {
    // Placed bottom to top: the index, not the place, gives the order.
    keyField(AnswerGroup::A, 0, "nitrogen~N2").setTop(300);
    keyField(AnswerGroup::A, 1, "troposphere").setTop(200);
    keyField(AnswerGroup::A, 2, "a~b~c").setTop(100);
    showButton(overlays().cmdCheck, "WXC101 Check A");
    answerA({"  n2 ", "stratosphere", ""});
    EditFieldTag* untagged = txtAnswer(3); // shown and filled in, but without a key
    untagged->setVisible(true);
    untagged->setText("junk");
    for (int i = 0; i <= 3; ++i)
        boxes->fields.push_back(txtAnswer(i));
    boxes->button = overlays().cmdCheck;
    beforeTheCheck();

    click(overlays().cmdCheck);

    const struct {
        std::string text, title;
        int code;
        std::vector<std::uint32_t> colours;
    } expected[] = {
        {"You answered this question correctly.", "Correct", 64, {kGreen, kWhite, kWhite, kWhite}},
        {"The correct answer was: troposphere.", "Incorrect", 16, {kWhite, kRed, kWhite, kWhite}},
        {"The correct answer was: a, b, or c.", "Incorrect", 16, {kWhite, kWhite, kRed, kWhite}},
    };
    ASSERT_EQ(boxes->seen.size(), std::size(expected)) << "no result box without a tracking file";
    for (size_t i = 0; i < std::size(expected); ++i) {
        const questiontest::WatchedBoxes::Seen& seen = boxes->seen[i];
        EXPECT_EQ(seen.text, expected[i].text) << i;
        EXPECT_EQ(seen.title, expected[i].title) << i;
        EXPECT_EQ(seen.code, expected[i].code) << i;
        EXPECT_EQ(seen.colours, expected[i].colours) << i;
        // While the check runs: the button disabled, polling off, the guard on the title.
        EXPECT_FALSE(seen.buttonEnabled) << i;
        EXPECT_FALSE(seen.polling) << i;
        EXPECT_EQ(seen.guard, "WXC101 Check A") << i;
    }
    for (int i = 0; i <= 3; ++i)
        EXPECT_EQ(txtAnswer(i)->BackColor()->hex(), kWhite) << i;
    EXPECT_EQ(txtAnswer(0)->Text(), "  n2 ");
    EXPECT_EQ(txtAnswer(1)->Text(), "stratosphere");
    EXPECT_EQ(untagged->Text(), "junk");
    expectEnded(overlays().cmdCheck);
    // Polling off first, the media stopped once, polling on at the end.
    EXPECT_EQ(host->asked, (std::vector<std::string>{"poll off", "stop media", "poll on"}));
}

// One way the tracking file can stand at a check: the file afterwards (unchanged when nothing
// is saved) and the result box (none when empty).
struct Outcome {
    const char* name;
    std::function<void(QuestionCheck&, std::string& file)> setUp;
    bool saved;
    std::function<std::string(const std::string& file)> resultBox;
};

void PrintTo(const Outcome& o, std::ostream* out) {
    *out << o.name;
}

class CheckOutcomes : public QuestionCheck, public ::testing::WithParamInterface<Outcome> {};

TEST_P(CheckOutcomes, TheResultIsRecordedOrReportedAndTheCheckEndsTheSameWay) {
    const Outcome& o = GetParam();
    twoFields();
    answerA({"Nitrogen", "mesosphere"});
    std::string file;
    o.setUp(*this, file);
    const std::string before = file.empty() ? "" : readFileBytes(file);
    beforeTheCheck();
    // The reader takes three hours over the first box: the record keeps the moment of the press.
    boxes->whileShowing = [this] { clock->advance(3 * 3600 * 1000); };

    click(overlays().cmdCheck);

    const std::string resultBox = o.resultBox(file);
    ASSERT_EQ(boxes->seen.size(), resultBox.empty() ? 2u : 3u);
    if (!resultBox.empty()) {
        EXPECT_EQ(boxes->seen[2].text, resultBox);
        EXPECT_EQ(boxes->seen[2].title, "Your Results");
        EXPECT_EQ(boxes->seen[2].code, 0);
    }
    if (o.saved) {
        EXPECT_EQ(plainOf(file), kHeader + "WXC101 Check A|3/9/26|8:45 AM|1|2|50.00%|");
    } else {
        EXPECT_EQ(readFileBytes(file), before) << "the file must stay as it was";
    }
    expectEnded(overlays().cmdCheck, o.name);
}

INSTANTIATE_TEST_SUITE_P(
    TrackingFile, CheckOutcomes,
    ::testing::Values(
        Outcome{"Saved", [](QuestionCheck& t, std::string& file) { file = t.trackingFile(); }, true,
                [](const std::string& file) {
                    return kOneOfTwo + "Your data has been saved in:\n" + file;
                }},
        Outcome{"ReadOnlyFile",
                [](QuestionCheck& t, std::string& file) {
                    file = t.trackingFile();
                    ASSERT_TRUE(fw::FolderItem::fromAbsolutePath(file)->setLocked(true));
                },
                false,
                [](const std::string& file) {
                    return kOneOfTwo + "Your data could not be saved.\n" + file +
                           " is read-only: it was not replaced.\n\n" + kAdvice;
                }},
        Outcome{"MissingFile",
                [](QuestionCheck& t, std::string& file) {
                    file = t.trackingFile();
                    fs::remove(file);
                },
                false,
                [](const std::string&) {
                    return kOneOfTwo + "Your data could not be saved.\n\n" + kAdvice;
                }},
        // Without a tracking file, a book that uses tracking says the results were not saved,
        // as its activities do; a book without tracking shows the results alone.
        Outcome{"TrackingTurnedOff",
                [](QuestionCheck& t, std::string& file) {
                    file = t.trackingFile();
                    ModGlobal::TrackFile = "nONe";
                    ModGlobal::UseTracking = true;
                },
                false,
                [](const std::string&) {
                    return kOneOfTwo + "Your results have not been saved. You have not selected a "
                                       "Tracking file or you have turned tracking off.";
                }},
        Outcome{"ABookWithoutTracking",
                [](QuestionCheck& t, std::string& file) {
                    file = t.trackingFile();
                    ModGlobal::TrackFile = "None";
                    ModGlobal::UseTracking = false;
                },
                false, [](const std::string&) { return kOneOfTwo; }},
        Outcome{"NoTrackingFileSet",
                [](QuestionCheck& t, std::string& file) {
                    file = t.trackingFile();
                    ModGlobal::TrackFile = "";
                },
                false, [](const std::string&) { return std::string(); }}),
    [](const ::testing::TestParamInfo<Outcome>& info) { return std::string(info.param.name); });

TEST_F(QuestionCheck, ASecondPressWhileTheCheckRunsDoesNothingAndOneAfterItChecksAgain) {
    twoFields();
    answerA({"nitrogen", "x"});
    const std::string file = trackingFile();
    StaticTextTag* button = overlays().cmdCheck;
    boxes->whileShowing = [this, button] {
        click(button); // the disabled button
        assessment::checkQuestion(*host, overlays(), AnswerGroup::A, *button); // the guard
    };

    click(button);
    ASSERT_EQ(boxes->seen.size(), 3u) << "two field boxes and the result box, once";
    EXPECT_EQ(plainOf(file), kHeader + "WXC101 Check A|3/9/26|8:45 AM|1|2|50.00%|");

    click(button); // at once, with the same answers: a second record
    EXPECT_EQ(boxes->seen.size(), 6u);
    EXPECT_EQ(plainOf(file), kHeader + "WXC101 Check A|3/9/26|8:45 AM|1|2|50.00%|" +
                                 "WXC101 Check A|3/9/26|8:45 AM|1|2|50.00%|");
    expectEnded(button);
}

TEST_F(QuestionCheck, OnlyAGuardHoldingTheButtonsOwnTitleHoldsThePressBack) {
    const struct {
        const char* title;
        const char* guard;
        bool runs;
    } cases[] = {
        {"WXC101 Check A", "wxc101 CHECK a", false},
        {"WXC101 Check A", "", true},
        {"WXC101 Check A", "SaveIssue", true},
        {"", "", true}, // a button without a title can still be checked
    };
    for (const auto& c : cases) {
        keyField(AnswerGroup::A, 0, "nitrogen");
        showButton(overlays().cmdCheck, c.title);
        boxes->seen.clear();
        ModGlobal::ButtonInUse = c.guard;

        click(overlays().cmdCheck);

        EXPECT_EQ(boxes->seen.size(), c.runs ? 1u : 0u) << c.title << " / " << c.guard;
        EXPECT_EQ(ModGlobal::ButtonInUse, c.runs ? "" : c.guard) << c.title << " / " << c.guard;
    }
}

TEST_F(QuestionCheck, BAndCKeepTheEnglishWordsInTheirBoxWhenTrackingIsOff) {
    put("altmenu.txt",
        "' the book's own wording\n"
        "MESSAGE_QC_CORRECTLYANSWERED|Richtig beantwortet:\n"
        "MESSAGE_QC_OUTOF|von\n"
        "MESSAGE_QC_QUESTIONS|Fragen.\n"
        "MESSAGE_QC_YOURSCOREIS|Ergebnis:\n"
        "MESSAGE_QC_YOURRESULTS|Ihre Ergebnisse\n"
        "MESSAGE_QC_YOURDATAHASBEENSAVEDIN|Gespeichert in:\n",
        "");
    book::Read_AltMenuFile();
    const book::PageOverlays& o = overlays();
    keyField(AnswerGroup::A, 0, "nitrogen").setText("nitrogen");
    showButton(o.cmdCheck, "Q A");
    keyField(AnswerGroup::B, 0, "front").setText("front");
    showButton(o.cmdCheckB, "Q B");
    keyField(AnswerGroup::C, 0, "jet stream").setText("jet stream");
    showButton(o.cmdCheckC, "Q C");
    const std::string german = "Richtig beantwortet: 1 von 1 Fragen.\n\nErgebnis: 100.00%\n\n";
    const std::string english = "You correctly answered 1 out of 1 questions.\n\n"
                                "Your score is: 100.00%\n\n";
    const struct {
        const char* name;
        StaticTextTag* button;
        std::string offBox;
    } groups[] = {{"cmdCheck", o.cmdCheck, german},
                  {"cmdCheckB", o.cmdCheckB, english},
                  {"cmdCheckC", o.cmdCheckC, english}};

    // The book uses tracking: each box says that nothing was saved.
    ASSERT_TRUE(ModGlobal::UseTracking);
    const std::string notSaved = "Your results have not been saved. You have not selected a "
                                 "Tracking file or you have turned tracking off.";
    ModGlobal::TrackFile = "None";
    for (const auto& g : groups) {
        boxes->seen.clear();
        click(g.button);
        ASSERT_EQ(boxes->seen.size(), 2u) << g.name;
        EXPECT_EQ(boxes->seen[1].text, g.offBox + notSaved) << g.name;
        EXPECT_EQ(boxes->seen[1].title, "Ihre Ergebnisse") << g.name;
    }

    // Saved, all three speak the book's words.
    const std::string file = trackingFile();
    for (const auto& g : groups) {
        boxes->seen.clear();
        click(g.button);
        ASSERT_EQ(boxes->seen.size(), 2u) << g.name;
        EXPECT_EQ(boxes->seen[1].text, german + "Gespeichert in:\n" + file) << g.name;
    }
    EXPECT_EQ(plainOf(file), kHeader + "Q A|3/9/26|8:45 AM|1|1|100.00%|" +
                                 "Q B|3/9/26|8:45 AM|1|1|100.00%|" +
                                 "Q C|3/9/26|8:45 AM|1|1|100.00%|");
}

TEST_F(QuestionCheck, AGroupWithoutAKeyedFieldScoresNothingOutOfNothing) {
    showButton(overlays().cmdCheckC, "WXC101 Check C");
    const std::string file = trackingFile();

    click(overlays().cmdCheckC);

    ASSERT_EQ(boxes->seen.size(), 1u);
    EXPECT_EQ(boxes->seen[0].text, "You correctly answered 0 out of 0 questions.\n\n"
                                   "Your score is: .00%\n\n"
                                   "Your data has been saved in:\n" +
                                       file);
    EXPECT_EQ(plainOf(file), kHeader + "WXC101 Check C|3/9/26|8:45 AM|0|0|.00%|");
}

TEST_F(QuestionCheck, ABookWindowClosedDuringABoxEndsTheCheckWithoutTouchingIt) {
    twoFields();
    const std::string file = trackingFile();
    const std::string before = readFileBytes(file);
    boxes->whileShowing = [this] { host->open = false; };

    click(overlays().cmdCheck);

    EXPECT_EQ(boxes->seen.size(), 1u) << "no further box once the window has gone";
    EXPECT_EQ(readFileBytes(file), before);
    EXPECT_EQ(ModGlobal::ButtonInUse, "WXC101 Check A");
    EXPECT_EQ(host->asked, (std::vector<std::string>{"poll off", "stop media"}));
}

} // namespace
