// The quiz window's Study button on real files: the page written into the Temporary folder and
// opened, the window back in review, the student's data from the tracking file the saved-folder
// pointer names, a page that cannot be written, and the Test window's page through the same step.
#include "QuizTest.h"

#include "assessment/StudyGuideFile.h"

#include "app/ModGlobal.h"

#include "framework/files/TextStreams.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;
using assessment::Quiz;
using quiztest::bankText;
using quiztest::mc;
using quiztest::tf;

class QuizStudyGuide : public quiztest::QuizWindowTest {
protected:
    void SetUp() override {
        QuizWindowTest::SetUp();
        fs::remove_all(page());
        ModGlobal::TrackFile = "None";
    }
    void TearDown() override {
        QuizWindowTest::TearDown();
        fs::remove_all(page());
        fs::remove(fs::path(fw::SpecialFolder::Preferences()->absolutePath()) /
                   "QVR-savedfolder.dat");
    }
    static fs::path page() {
        return fs::path(fw::SpecialFolder::Temporary()->absolutePath()) / "study.htm";
    }
    Quiz& q() const { return *quiz(); }
    // A two-question quiz answered right then wrong and checked; question 2 on show. It is
    // opened as a pre-test to keep the file's order; the page is a pre-test's only when
    // `preTest` holds at the press, as the page reads the flag then.
    void takeAndCheck(bool preTest = false) {
        open(bankText("Weather Quiz",
                      {mc("Which <i>one</i>?", "3", "Page 3"), tf("Is it?", "T", "Page 4")}),
             true);
        ModGlobal::IsPreTest = preTest;
        click(q().rbMC(3));
        click(q().btnqNext());
        click(q().rbFalse());
        click(q().btnqCheck());
        click(q().btnqNext());
    }
    // A tracking file for Ann Lee that the pointer names; ModGlobal::TrackFile names it too.
    std::string useTrackingFile() {
        const std::string path = scratch.file("ann.tk3");
        EXPECT_TRUE(fw::writeTextFile(path, ModGlobal::scrambleText("|Ann|Lee|S123|B2|"),
                                      fw::Encoding::MacRoman));
        EXPECT_TRUE(ModGlobal::WriteSavedFolderFile(path));
        ModGlobal::TrackFile = path;
        return path;
    }
    std::vector<std::string>& shownUrls() { return fakes->urlOpener->shown; }
};

TEST_F(QuizStudyGuide, StudyAfterCheckWritesAndOpensThePageAndReturnsToReview) {
    takeAndCheck();
    ASSERT_EQ(q().curQ, 2);
    boxes().clear();
    click(q().btnqStudy());

    EXPECT_TRUE(boxes().empty()) << "no second results box";
    const std::string text = readFileBytes(page());
    EXPECT_NE(text.find("<title>Weather Quiz</title>"), std::string::npos);
    EXPECT_NE(text.find("15>Which <i>one</i>?</TD><TD WIDTH = 75 HEIGHT = 15>C</TD><TD WIDTH = "
                        "75 HEIGHT = 15>Correct</TD></TR>\n"),
              std::string::npos);
    EXPECT_NE(text.find("15>Is it?</TD><TD WIDTH = 75 HEIGHT = 15>False</TD><TD WIDTH = 75 HEIGHT "
                        "= 15>Incorrect</TD></TR>\n"),
              std::string::npos);
    EXPECT_NE(text.find("<TD WIDTH = 25 HEIGHT = 15>2</TD>"), std::string::npos);
    EXPECT_NE(text.find("</TD></TR>\n</body>\n</html>\n\n"), std::string::npos);
    EXPECT_NE(text.find("\n<P>\n<P>\n<P>\n"), std::string::npos) << "no student data";
    ASSERT_EQ(shownUrls().size(), 1u);
    EXPECT_EQ(shownUrls()[0], fw::FolderItem::fromAbsolutePath(page().string())->urlPath());
    // Back in review on the question that was shown.
    EXPECT_EQ(q().curQ, 2);
    EXPECT_FALSE(q().EditOK);
    EXPECT_FALSE(q().btnqCheck().Visible());
    for (fw::Canvas* button : {&q().btnqClose(), &q().btnqBack(), &q().btnqStudy()})
        EXPECT_TRUE(button->Enabled()) << button->Name();
    EXPECT_FALSE(q().btnqNext().Enabled()) << "Next follows the place: the last question";
    EXPECT_FALSE(q().rbFalse().Enabled());
    // Headings get their defaults; the student headings are left alone without student data.
    EXPECT_EQ(ModGlobal::msg_QuizGuide_HeadingQuestion, "Question");
    EXPECT_EQ(ModGlobal::msg_QuizGuide_Name, "");
}

TEST_F(QuizStudyGuide, AReadFilePageThenANoFilePageTakesTheStoredTexts) {
    const std::string path = useTrackingFile();
    takeAndCheck();
    const std::string recorded = readFileBytes(path);
    click(q().btnqStudy());
    std::string text = readFileBytes(page());
    EXPECT_NE(text.find("<P>Name:</TD><TD WIDTH=\"56%\"VALIGN=TOP><P>Ann Lee</TD>"),
              std::string::npos);
    EXPECT_NE(text.find("<P>Tracking file:</TD><TD WIDTH=\"56%\"VALIGN=TOP><P>" + path + "</TD>"),
              std::string::npos);
    EXPECT_EQ(ModGlobal::msg_QuizGuide_ResultsCorrect, "Correct:");
    EXPECT_EQ(ModGlobal::msg_QuizGuide_Name, "Name:");

    // A second press without a tracking file: a new page, no new record, and the score rows in
    // the form of set texts.
    ModGlobal::TrackFile = "None";
    click(q().btnqStudy());
    text = readFileBytes(page());
    EXPECT_EQ(text.find("Ann Lee"), std::string::npos);
    EXPECT_NE(text.find("<P>Correct:</TD><TD WIDTH=\"56%\"VALIGN=TOP>1</TD></TR>\n"),
              std::string::npos);
    EXPECT_EQ(readFileBytes(path), recorded);
    EXPECT_EQ(shownUrls().size(), 2u);
}

TEST_F(QuizStudyGuide, APointerToNoReadableFileGivesThePageWithoutStudentData) {
    struct Case {
        const char* name;
        std::function<void(const std::string& path)> spoil;
    };
    const Case cases[] = {
        {"no pointer",
         [](const std::string&) {
             fs::remove(fs::path(fw::SpecialFolder::Preferences()->absolutePath()) /
                        "QVR-savedfolder.dat");
         }},
        {"blank text",
         [](const std::string& path) {
             fw::writeTextFile(path, ModGlobal::scrambleText("  \r\n"), fw::Encoding::MacRoman);
         }},
        {"pointer to a folder",
         [this](const std::string&) { ModGlobal::WriteSavedFolderFile(scratch.path()); }},
    };
    for (const Case& c : cases) {
        const std::string path = useTrackingFile();
        takeAndCheck();
        c.spoil(path);
        shownUrls().clear();
        click(q().btnqStudy());
        const std::string text = readFileBytes(page());
        EXPECT_NE(text.find("\n<P>\n<P>\n<P>\n"), std::string::npos) << c.name;
        EXPECT_EQ(text.find("Tracking file:"), std::string::npos) << c.name;
        EXPECT_EQ(shownUrls().size(), 1u) << c.name;
        q().closeWithoutAsking(true);
        fw::doEvents();
    }
}

// No page: a folder where it would go says so; a Temporary folder the start-up found
// unwriteable is not tried, silently. Either way nothing opens and the window is back in review.
TEST_F(QuizStudyGuide, WithoutAPageNothingOpensAndTheWindowReturnsToReview) {
    struct Case {
        const char* name;
        bool writeOK;
        std::vector<std::string> messages;
    };
    const Case cases[] = {
        {"folder in the way", true, {"The study guide could not be written: " + page().string()}},
        {"Temporary not writeable", false, {}},
    };
    for (const Case& c : cases) {
        takeAndCheck();
        fs::create_directories(page());
        ModGlobal::WriteOKTemporary = c.writeOK;
        boxes().clear();
        click(q().btnqStudy());
        std::vector<std::string> messages;
        for (const auto& box : boxes())
            messages.push_back(box.text);
        EXPECT_EQ(messages, c.messages) << c.name;
        EXPECT_TRUE(fs::is_directory(page())) << c.name;
        EXPECT_TRUE(shownUrls().empty()) << c.name;
        EXPECT_EQ(q().curQ, 2) << c.name;
        EXPECT_TRUE(q().btnqStudy().Enabled()) << c.name;
        EXPECT_FALSE(q().btnqCheck().Visible()) << c.name;
        q().closeWithoutAsking(true);
        fw::doEvents();
        ModGlobal::WriteOKTemporary = true;
    }
}

TEST_F(QuizStudyGuide, APreTestPageCarriesTheReviewInsteadOfTheRows) {
    takeAndCheck(true);
    click(q().btnqStudy());
    const std::string text = readFileBytes(page());
    EXPECT_NE(text.find("> Question: 1: Which <i>one</i>?</span>\n<br><br> Your<span"),
              std::string::npos);
    EXPECT_NE(text.find("> Question: 2: Is it?</span>\n<br><br> Your answer to this question was "
                        "<span style=\"font-weight: bold;\"> incorrect</span>. You should "
                        "carefully study Page 4\n"),
              std::string::npos);
    EXPECT_EQ(text.find("<TD WIDTH = 25 HEIGHT = 15>"), std::string::npos);
}

// The Test window's page through the same step: its fixed English texts whatever the book set,
// no tracking path, and no text stored into the globals.
TEST_F(QuizStudyGuide, TheTestsPageKeepsItsFixedTextsAndStoresNone) {
    useTrackingFile();
    ModGlobal::msg_QuizGuide_ResultsCorrect = "Right:";
    assessment::StudyGuideValues values;
    values.variant = assessment::StudyGuideVariant::Test;
    values.title = "Chapter 1 Test";
    values.questions =
        assessment::studyGuideQuestions({"Is it?"}, {"Page 4"}, {"<True>"}, {"Incorrect"});
    values.totalPossible = 1;
    values.percentScore = ".00%";
    const auto written = assessment::openStudyGuide(values);

    ASSERT_TRUE(written);
    EXPECT_EQ(*written, page().string());
    const std::string text = readFileBytes(page());
    EXPECT_NE(text.find("<P>Class Section:</TD><TD WIDTH=\"56%\"VALIGN=TOP><P>B2</TD>"),
              std::string::npos);
    EXPECT_NE(text.find("<P>Correct:</TD><TD WIDTH=\"56%\"VALIGN=TOP><P>0</TD>"),
              std::string::npos);
    EXPECT_NE(text.find(">&lt;True&gt;</TD>"), std::string::npos);
    EXPECT_EQ(text.find("tk3"), std::string::npos);
    EXPECT_EQ(text.find("charset"), std::string::npos);
    EXPECT_EQ(shownUrls().size(), 1u);
    EXPECT_EQ(ModGlobal::msg_QuizGuide_Name, "");
    EXPECT_EQ(ModGlobal::msg_QuizGuide_HeadingQuestion, "");
    EXPECT_EQ(ModGlobal::msg_QuizGuide_ResultsCorrect, "Right:");
}

} // namespace
