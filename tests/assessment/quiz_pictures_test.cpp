// The quiz window's button strip: pictures from the book folder laying the buttons edge to edge,
// a web-hosted book's missing picture fetched once into its folder, and a button whose picture
// cannot be had keeping its width with its name on it.
#include "QuizTest.h"

#include "assessment/QuizButtonStrip.h"
#include "book/WebBookFetch.h"

#include "framework/graphics/Picture.h"

#include "support/LoopbackHttpServer.h"

#include <gtest/gtest.h>

namespace {

using assessment::Quiz;
using quiztest::bankText;
using quiztest::tf;

const std::vector<std::string> kButtons = {"btnqClose", "btnqBack", "btnqNext", "btnqCheck",
                                           "btnqStudy"};

// PNG bytes of a picture of that size in one colour.
std::string pngOf(int width, int height) {
    auto picture = fw::Picture::create(width, height);
    fw::Graphics g(*picture);
    g.setForeColor(fw::Color::rgb(0x2B, 0x5C, 0x8A));
    g.fillRect(0, 0, width, height);
    return picture->pngBytes();
}

class QuizPictures : public quiztest::QuizWindowTest {
protected:
    // Puts the strip's pictures in the book folder: the bar and the buttons of these widths.
    void putPictures(const std::vector<int>& widths) {
        scratch.put("Book/buttonbar.png", pngOf(1200, 24));
        for (std::size_t i = 0; i < widths.size(); ++i)
            scratch.put("Book/" + kButtons[i] + ".png", pngOf(widths[i], 22));
    }
    Quiz& openQuiz() { return open(bankText("Quiz", {tf("One?"), tf("Two?")}), true); }
    std::vector<int> lefts() const {
        std::vector<int> out;
        for (const std::string& name : kButtons)
            out.push_back(quiz()->find(name)->Left());
        return out;
    }
    std::vector<int> widths() const {
        std::vector<int> out;
        for (const std::string& name : kButtons)
            out.push_back(quiz()->find(name)->Width());
        return out;
    }
};

TEST(QuizButtonStrip, ButtonsStandEdgeToEdgeFromTen) {
    EXPECT_EQ(assessment::stripButtonLefts(0, {80, 70, 70, 90, 100}, 1),
              (std::vector<int>{10, 90, 160, 230, 320}));
    EXPECT_EQ(assessment::stripButtonLefts(0, {160, 140}, 2), (std::vector<int>{20, 180}));
}

TEST_F(QuizPictures, PicturesOfABookOnDiskSetTheButtonsWidths) {
    putPictures({80, 70, 70, 90, 100});
    Quiz& quiz = openQuiz();
    EXPECT_EQ(widths(), (std::vector<int>{80, 70, 70, 90, 100}));
    EXPECT_EQ(lefts(), (std::vector<int>{10, 90, 160, 230, 320}));
    EXPECT_EQ(quiz.buttonbar().Left(), 0);
    EXPECT_EQ(quiz.buttonbar().Width(), 737);
    EXPECT_EQ(quiz.buttonbar().Backdrop().width(), 1200);
    EXPECT_EQ(quiz.btnqNext().Backdrop().width(), 70);
    // After Check, Study stands where Check stood.
    answerBoxes({1});
    click(quiz.btnqCheck());
    EXPECT_EQ(quiz.btnqStudy().Left(), 230);
    EXPECT_TRUE(quiz.btnqStudy().Visible());
}

TEST_F(QuizPictures, AButtonWithoutItsPictureKeepsItsWidthAndShowsItsName) {
    putPictures({80, 70, 70, 90, 100});
    std::filesystem::remove(scratch.file("Book/btnqBack.png"));
    scratch.put("Book/btnqCheck.png", "not a picture");
    Quiz& quiz = openQuiz();
    EXPECT_EQ(widths(), (std::vector<int>{80, 79, 70, 79, 100}));
    EXPECT_EQ(lefts(), (std::vector<int>{10, 90, 169, 239, 318}));
    EXPECT_TRUE(quiz.btnqCheck().Backdrop().isNull());
    // Its face: a frame with the name inside, drawn where the picture would be.
    const std::string shot = scratch.file("quiz.png");
    ASSERT_TRUE(fw::TestDriver::screenshot(quiz, shot));
    const auto picture = fw::Picture::fromPngFile(shot);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->pixel(239, 10), fw::Color::rgb(0x1B, 0x3D, 0x5C));
    int inked = 0;
    for (int x = 250; x < 310; ++x)
        for (int y = 4; y < 18; ++y)
            inked += picture->pixel(x, y) == fw::Color::rgb(0x1B, 0x3D, 0x5C) ? 1 : 0;
    EXPECT_GT(inked, 20) << "the name Check is drawn";
    // The button still works.
    click(quiz.btnqNext());
    EXPECT_EQ(quiz.curQ, 2);
}

class WebBookQuizPictures : public QuizPictures {
protected:
    void SetUp() override {
        QuizPictures::SetUp();
        ModGlobal::PageLoc = server.url("/book/");
    }
    LoopbackHttpServer server;
};

TEST_F(WebBookQuizPictures, AMissingPictureIsFetchedOnceIntoTheBookFolder) {
    putPictures({80, 70, 70, 90, 100});
    std::filesystem::remove(scratch.file("Book/btnqNext.png"));
    server.route("/book/btnqNext.png", {200, pngOf(66, 22), {{"Content-Type", "image/png"}}});
    openQuiz();
    EXPECT_EQ(server.requests(), (std::vector<std::string>{"/book/btnqNext.png"}));
    EXPECT_EQ(quiz()->btnqNext().Width(), 66);
    EXPECT_EQ(quiz()->HTTPTransferStatus, "OK");
    EXPECT_EQ(quiz()->WebFile, server.url("/book/btnqNext.png"));
    EXPECT_TRUE(std::filesystem::exists(scratch.file("Book/btnqNext.png")));
    EXPECT_TRUE(boxes().empty());
    quiz()->Close();
    openQuiz();
    EXPECT_EQ(server.requests().size(), 1u) << "the copy in the book folder serves again";
    EXPECT_EQ(quiz()->btnqNext().Width(), 66);
}

TEST_F(WebBookQuizPictures, AFailedFetchSaysSoAndTheQuizGoesOn) {
    struct Case {
        HttpRoute route;
        std::string status;
    };
    const std::vector<Case> cases = {{{404, "missing"}, "404"},
                                     {{403, "forbidden"}, "Path error"},
                                     {{500, "broken"}, "HTTP 500"},
                                     {HttpRoute::stall(), "Socket Error: 109"}};
    const int savedTimeout = book::webFetchTimeoutMs;
    book::webFetchTimeoutMs = 500;
    putPictures({80, 70, 70, 90, 100});
    std::filesystem::remove(scratch.file("Book/btnqCheck.png"));
    for (const Case& c : cases) {
        server.route("/book/btnqCheck.png", c.route);
        boxes().clear();
        Quiz& quiz = openQuiz();
        ASSERT_EQ(boxes().size(), 1u) << c.status;
        const std::string& said = boxes()[0].text;
        EXPECT_TRUE(said.starts_with("Error during HTTP file transfer: " + c.status)) << said;
        EXPECT_TRUE(said.ends_with("\nFile: " + server.url("/book/btnqCheck.png"))) << said;
        EXPECT_EQ(quiz.HTTPTransferStatus, c.status);
        EXPECT_FALSE(std::filesystem::exists(scratch.file("Book/btnqCheck.png"))) << c.status;
        EXPECT_EQ(quiz.btnqCheck().Width(), assessment::kDesignButtonWidth) << c.status;
        EXPECT_EQ(quiz.stNumQ().Text(), "Question 1 of 2") << c.status;
        quiz.Close();
    }
    book::webFetchTimeoutMs = savedTimeout;
}

} // namespace
