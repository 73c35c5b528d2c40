// The quiz window's button strip: pictures from the book folder laying the buttons edge to edge,
// a web-hosted book's missing picture fetched once into its folder (through the window's own
// socket, before the bank is read, in the test window too), and a button whose picture cannot be
// had keeping its width with its name on it. The sockets of the quiz and test windows and the
// status texts their handlers set.
#include "QuizTest.h"

#include "assessment/QuizButtonStrip.h"
#include "assessment/TimedTest.h"
#include "book/WebBookFetch.h"

#include "framework/graphics/Picture.h"
#include "framework/net/HttpSocket.h"

#include "support/LoopbackHttpServer.h"

#include <gtest/gtest.h>

namespace {

using assessment::Quiz;
using TimedTest = assessment::Test;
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

// What a probe saw of a window while its first fetch waited.
struct SeenWhileFetching {
    bool fetching = false;       // the window's HTTPSocket1 had the request
    bool bankNotReadYet = false; // the window had no title and no question yet
};

// Looks every 10 ms, for 5 s at most, for the open window W whose HTTPSocket1 runs a request.
template <class W> void probeWhileFetching(std::shared_ptr<SeenWhileFetching> seen, int triesLeft) {
    fw::defer(
        [seen, triesLeft] {
            if (W* window = fw::Implicit<W>::ifOpen();
                window && window->HTTPSocket1().IsConnected()) {
                seen->fetching = true;
                seen->bankNotReadYet = window->QuizTitle.empty() && window->qTotal == 0;
                return;
            }
            if (triesLeft > 0)
                probeWhileFetching<W>(seen, triesLeft - 1);
        },
        10);
}

TEST_F(WebBookQuizPictures, EachWindowFetchesThroughItsOwnSocketBeforeItReadsTheBank) {
    putPictures({80, 70, 70, 90, 100});
    const std::string bank = bankText("Chapter 1 Test", {tf("One?"), tf("Two?"), tf("Three?")});
    const auto opens = [&](bool test) {
        auto seen = std::make_shared<SeenWhileFetching>();
        std::filesystem::remove(scratch.file("Book/btnqBack.png"));
        ModGlobal::QuizText = bank;
        if (test) {
            probeWhileFetching<TimedTest>(seen, 500);
            showWindow<TimedTest>();
        } else {
            probeWhileFetching<Quiz>(seen, 500);
            showWindow<Quiz>();
        }
        return *seen;
    };
    for (const bool test : {false, true}) {
        const char* window = test ? "test" : "quiz";
        server.route("/book/btnqBack.png", HttpRoute::delayed(200, 200, pngOf(61, 22)));
        const SeenWhileFetching seen = opens(test);
        EXPECT_TRUE(seen.fetching) << window;
        EXPECT_TRUE(seen.bankNotReadYet) << window;
        Quiz* opened = test ? fw::Implicit<TimedTest>::ifOpen() : quiz();
        ASSERT_NE(opened, nullptr) << window;
        EXPECT_EQ(opened->btnqBack().Width(), 61) << window;
        EXPECT_EQ(opened->HTTPTransferStatus, "OK") << window;
        EXPECT_EQ(opened->stNumQ().Text(), "Question 1 of 2") << window;
        opened->closeWithoutAsking(true);
    }
    EXPECT_EQ(server.requestsFor("/book/btnqBack.png"), 2);
}

// The quiz's HTTPSocket1 and the test's HTTPSocket1 and HTTPSocket2: a reply or a failure on any
// of them sets the window's HTTPTransferStatus.
TEST_F(WebBookQuizPictures, EverySocketOfBothWindowsSetsTheTransferStatus) {
    putPictures({80, 70, 70, 90, 100});
    server.route("/got.png", {200, pngOf(4, 4), {{"Content-Type", "image/png"}}});
    server.route("/forbidden.png", {403, "forbidden"});
    server.route("/broken.png", {500, "broken"});
    server.route("/reset.png", HttpRoute::reset());
    const struct {
        const char* path;
        std::string status;
    } cases[] = {{"/got.png", "OK"},
                 {"/missing.png", "404"},
                 {"/forbidden.png", "Path error"},
                 {"/broken.png", "HTTP 500"},
                 {"/reset.png", fw::HTTPSocket::errorText(fw::HTTPSocketError::ConnectionLost)}};
    ModGlobal::QuizText = bankText("Chapter 1 Test", {tf("One?"), tf("Two?"), tf("Three?")});
    Quiz& theQuiz = showWindow<Quiz>();
    TimedTest& theTest = showWindow<TimedTest>();
    const struct {
        Quiz* window;
        fw::HTTPSocket* socket;
        const char* name;
    } sockets[] = {{&theQuiz, &theQuiz.HTTPSocket1(), "Quiz.HTTPSocket1"},
                   {&theTest, &theTest.HTTPSocket1(), "Test.HTTPSocket1"},
                   {&theTest, &theTest.HTTPSocket2(), "Test.HTTPSocket2"}};
    for (const auto& s : sockets) {
        for (const auto& c : cases) {
            s.window->HTTPTransferStatus.clear();
            s.socket->Get(server.url(c.path), scratch.file("got.png"));
            ASSERT_TRUE(fw::pumpUntil([&] { return !s.window->HTTPTransferStatus.empty(); }, 10000))
                << s.name << " " << c.path;
            EXPECT_EQ(s.window->HTTPTransferStatus, c.status) << s.name << " " << c.path;
        }
        // A socket error's code, as the socket reports it.
        s.socket->Error(fw::HTTPSocketError::TimedOut);
        EXPECT_EQ(s.window->HTTPTransferStatus, "Socket Error: 109") << s.name;
    }
    theTest.closeWithoutAsking(true);
    theQuiz.closeWithoutAsking(true);
}

} // namespace
