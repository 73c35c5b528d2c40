// The message window: where it opens, what its fields refuse, the answer buttons following the
// question number, the records it sends, and its notices posted to a message service on the
// loopback interface (delivered, refused, unanswered, the window closed while waiting).
#include "ServiceBookWindow.h"
#include "TrackingTest.h"

#include "tracking/MessageRecords.h"
#include "tracking/SendMessage.h"
#include "tracking/SubmitTrackingData.h"

#include "framework/controls/Label.h"
#include "framework/controls/PushButton.h"
#include "framework/controls/TextArea.h"
#include "framework/controls/TextField.h"
#include "framework/plugins/Base64.h"
#include "framework/plugins/PasswordCipher.h"
#include "framework/plugins/UrlEncoding.h"
#include "framework/text/Dates.h"
#include "framework/ui/Implicit.h"

#include "support/BookWindowStandIn.h"

#include <chrono>
#include <memory>
#include <string>

namespace {

using tracking::SendMessage;

// ---- Records ---------------------------------------------------------------------------------

TEST(MessageRecords, AQuestion) {
    // The first number less the second gives the page: 12 - 10 = 2. At zero or below, as with 10 -
    // 10 or 0 - 6, the record says FM instead.
    EXPECT_EQ(tracking::messagePage(12, 10), "2");
    EXPECT_EQ(tracking::messagePage(10, 10), "FM");
    EXPECT_EQ(tracking::messagePage(0, 6), "FM");
    EXPECT_EQ(tracking::messageRecord("T1", "2", "4A", "03/05/2009, 09:07", "When is the test?"),
              "T1, 2, 4A, 03/05/2009, 09:07, When is the test?");
    // Each bar in the typed message becomes a closing bracket, so a|b|| is sent as a]b]].
    EXPECT_EQ(tracking::messageRecord("T1", "FM", "4A", "s", "a|b||"), "T1, FM, 4A, s, a]b]]");
}

TEST(MessageRecords, TheSendStampHasTwoDigitsButForTheYear) {
    // The stamp is in local time, so the zone is fixed here and given back at the end; otherwise
    // the expected hour would depend on the machine.
    fw::Date::setTestTimeZone("UTC");
    // This moment is 09:07:30, and the stamp drops the seconds rather than rounding them.
    EXPECT_EQ(tracking::sendStamp(fw::Date::fromSecondsSinceEpoch(1236244050)),
              "03/05/2009, 09:07");
    EXPECT_EQ(tracking::sendStamp(fw::Date::fromSecondsSinceEpoch(1795909500)),
              "11/28/2026, 23:45");
    fw::Date::setTestTimeZone("");
}

TEST(MessageRecords, AnAnswerCarriesTheStudentIDEncipheredWithTheInstructorsID) {
    // The instructor's ID is the key: decrypting with the same ID gives S1001 back, and with
    // another ID it reports a failure instead of returning wrong text.
    const auto enciphered = tracking::encipheredStudentID("S1001", "teacher@school.edu");
    ASSERT_TRUE(enciphered);
    const fw::CipherResult back =
        fw::Decrypt(fw::DecodeBase64(*enciphered), "teacher@school.edu", 0);
    ASSERT_TRUE(back.ok) << back.error;
    EXPECT_EQ(back.data, "S1001");
    EXPECT_FALSE(fw::Decrypt(fw::DecodeBase64(*enciphered), "someone@else.edu", 0).ok);
    // A long ID wraps its Base64 text at 76 columns with CR LF.
    const auto longer = tracking::encipheredStudentID(std::string(80, '7'), "t@x.edu");
    ASSERT_TRUE(longer);
    // 80 bytes make at least 108 Base64 characters, so the text has to wrap, and the first CR LF
    // stands right after column 76.
    EXPECT_EQ(longer->find("\r\n"), 76u);
    EXPECT_EQ(tracking::answerRecord("4A", "123456", "T1", "QkFTRTY0", "B"),
              "|4A|123456|T1|QkFTRTY0|B|");
    // The reply is searched in any case and inside markup. Words between "message:" and "sent"
    // make it a refusal.
    EXPECT_TRUE(tracking::messageDelivered("<p>message: sent</p>"));
    EXPECT_FALSE(tracking::messageDelivered("Message: not sent"));
}

// ---- Placement -------------------------------------------------------------------------------

struct PlaceCase {
    const char* name;
    fw::Rect book;
    bool centre;
    int top;
};

class SendMessagePlace : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(SendMessagePlace, AtTheScreensLeftEdge) {
    const PlaceCase& c = GetParam();
    // The left edge is 0 wherever the book window stands. Centred, the top is the book's top plus
    // half the difference in height: 50 + (700 - 527) / 2 = 50 + 86 = 136. In the shorter book
    // window, 50 - 19 gives 31.
    EXPECT_EQ(tracking::sendMessageOrigin(c.book, 527, c.centre), (fw::Point{0, c.top}));
}

INSTANTIATE_TEST_SUITE_P(
    Books, SendMessagePlace,
    ::testing::Values(PlaceCase{"Centred", {300, 50, 1000, 700}, true, 136},
                      PlaceCase{"LevelWithTheTop", {300, 50, 1000, 700}, false, 50},
                      // (488 - 527) / 2 = -19, truncated toward zero.
                      PlaceCase{"ShorterBookWindow", {0, 50, 800, 488}, true, 31}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- The window ------------------------------------------------------------------------------

class MessageWindow : public TrackingTest {
protected:
    void SetUp() override {
        TrackingTest::SetUp();
        // Top 50 and height 700 are the numbers behind the window position expected in the tests
        // below.
        standIn.bookFrame = {300, 50, 1000, 700};
        book.bookView = &standIn;
        ModGlobal::CenterDialogBoxes = true;
        ModGlobal::curSection = "4A";
        ModGlobal::curID = "S1001";
        // The service answers its query by default, so a send gets as far as posting. Tests about
        // an unreachable service replace this route.
        server.route("/aspfiles/scorenet_QueryASP.asp", {200, "Scorenet Server Response: OK"});
        ModGlobal::ScorenetQueryURL = server.url("/aspfiles/scorenet_QueryASP.asp");
        // Shortened so that the cases without a reply end soon. It is a global, so TearDown has to
        // put the normal 30000 back for other tests.
        tracking::messagePostTimeoutMs = 1500;
    }
    void TearDown() override {
        tracking::messagePostTimeoutMs = 30000;
        TrackingTest::TearDown();
    }

    // Opens the window the way the program does, then looks it up with ifOpen, which creates
    // nothing. The reference holds only until the window closes.
    SendMessage& open() {
        tracking::showSendMessage(book);
        SendMessage* w = fw::Implicit<SendMessage>::ifOpen();
        EXPECT_NE(w, nullptr);
        return *w;
    }
    // The index picks one of several controls that share a name, such as pbAnswer 0 to 4. The
    // default of -1 is for a control that has its name to itself.
    template <class T> static T& the(SendMessage& w, const char* name, int index = -1) {
        return w.control<T>(name, index);
    }
    // Types the instructor and the message, then presses Send.
    void send(SendMessage& w, const std::string& instructor, const std::string& message) {
        the<fw::TextField>(w, "efInstructor").setText(instructor);
        the<fw::TextArea>(w, "efMessage").setText(message);
        // Returns only when the sending has ended, by a reply, a refusal, the time-out or the
        // window closing, so callers can check the outcome on the next line.
        w.pbSend_Action();
    }
    // The fields of the message service's posts, in order.
    std::vector<fw::FormFields> posts() const {
        // Decodes the form bodies the server received, so tests compare what really went over the
        // connection.
        std::vector<fw::FormFields> all;
        for (const ReceivedRequest& r : server.receivedFor("/aspfiles/message_Receive.asp"))
            all.push_back(fw::DecodeFormBody(r.body));
        return all;
    }

    support::BookWindowStandIn standIn;
    LoopbackHttpServer server;
    trackingtest::ServiceBookWindow book{server};
};

TEST_F(MessageWindow, OpensBesideTheBookWindowWithTheSavedInstructor) {
    // Saved and typed IDs differ, to show that the saved one wins.
    ASSERT_TRUE(ModGlobal::WriteSavedInstructorID("saved@school.edu"));
    ModGlobal::curInstructor = "typed@school.edu";
    SendMessage& w = open();
    EXPECT_EQ(w.Title(), "Zodud");
    // Left 0, top 136, then width and height. The height of 527 is the one the placement is worked
    // out with.
    EXPECT_EQ(w.bounds(), (fw::Rect{0, 136, 272, 527}));
    EXPECT_TRUE(w.Visible());
    EXPECT_FALSE(w.isModal());
    EXPECT_EQ(the<fw::TextField>(w, "efInstructor").Text(), "saved@school.edu");
    EXPECT_EQ(the<fw::TextArea>(w, "efMessage").Text(), "");
    // The message area takes the focus, and the book window's keys stop.
    EXPECT_TRUE(fw::pumpUntil([] { return ModGlobal::CurFocusControl == 99; }, 3000));
    EXPECT_TRUE(the<fw::TextArea>(w, "efMessage").hasFocus());
    for (int i = 0; i < 5; ++i)
        EXPECT_FALSE(the<fw::PushButton>(w, "pbAnswer", i).Enabled()) << i;
    // There are five answer buttons, 0 to 4, and no sixth.
    EXPECT_EQ(w.find("pbAnswer", 5), nullptr);
    // Showing it again brings the same window forward.
    tracking::showSendMessage(book);
    EXPECT_EQ(fw::Implicit<SendMessage>::ifOpen(), &w);

    // Closed, it keeps the typed ID for the run and gives the book window its keys back.
    the<fw::TextField>(w, "efInstructor").setText("other@school.edu");
    // Set again by hand, so that the 0 expected after closing must come from the closing itself.
    ModGlobal::CurFocusControl = 99;
    // From here on w refers to a closed window, so the results are read from the globals and the
    // book window.
    tracking::closeSendMessage();
    EXPECT_EQ(fw::Implicit<SendMessage>::ifOpen(), nullptr);
    EXPECT_EQ(ModGlobal::curInstructor, "other@school.edu");
    EXPECT_EQ(ModGlobal::CurFocusControl, 0);
    EXPECT_EQ(book.messageWindowCloses, 1);
    tracking::closeSendMessage(); // nothing open: nothing made just to be closed
    EXPECT_EQ(book.messageWindowCloses, 1);

    // Without a saved ID, the one typed last; level with the book window's top.
    std::filesystem::remove(preferences() / "QVR-savedinstructor.dat");
    ModGlobal::CenterDialogBoxes = false;
    SendMessage& again = open();
    EXPECT_EQ(the<fw::TextField>(again, "efInstructor").Text(), "other@school.edu");
    EXPECT_EQ(again.Top(), 50);
    EXPECT_EQ(again.Left(), 0);
}

TEST_F(MessageWindow, FieldsRefuseTheirKeys) {
    SendMessage& w = open();
    // A handler that returns true has swallowed the key. Each of these is refused by both the
    // instructor field and the number field.
    for (const char c : std::string("`^*()+=,<>?;:\\|/[]{}\"#%&")) {
        const std::string key(1, c);
        EXPECT_TRUE(w.efInstructor_KeyDown(key)) << key;
        EXPECT_TRUE(w.efQNum_KeyDown(key)) << key;
    }
    for (const char* key : {"@", ".", "-", "a", "7", "'"}) {
        EXPECT_FALSE(w.efInstructor_KeyDown(key)) << key;
        EXPECT_FALSE(w.efMessage_KeyDown(key)) << key;
    }
    // The message takes punctuation the other fields refuse, such as #, but not the bar.
    EXPECT_TRUE(w.efMessage_KeyDown("|"));
    EXPECT_FALSE(w.efMessage_KeyDown("#"));
    // Return and Enter press Send (which, with no message, only empties the result).
    auto& result = the<fw::Label>(w, "stSendResult");
    for (const char* key : {"\r", "\x03"}) {
        // Filled first, so that the empty text afterwards shows the key really pressed Send. The
        // key is also swallowed, so it never becomes part of the message.
        result.setText("earlier outcome");
        EXPECT_TRUE(w.efMessage_KeyDown(key));
        EXPECT_EQ(result.Text(), "");
    }
    // The question number takes six digits at the most.
    auto& number = the<fw::TextField>(w, "efQNum");
    EXPECT_EQ(number.LimitText(), 6);
    EXPECT_EQ(number.Mask(), "######");
    EXPECT_EQ(the<fw::TextField>(w, "efInstructor").LimitText(), 50);
    EXPECT_EQ(the<fw::TextArea>(w, "efMessage").LimitText(), 140);
}

TEST_F(MessageWindow, TheAnswerButtonsFollowASixDigitQuestionNumber) {
    SendMessage& w = open();
    auto& number = the<fw::TextField>(w, "efQNum");
    const auto answersEnabled = [&] {
        int enabled = 0;
        for (int i = 0; i < 5; ++i)
            enabled += the<fw::PushButton>(w, "pbAnswer", i).Enabled() ? 1 : 0;
        return enabled;
    };
    number.setText("12345");
    // Runs the timer's action directly instead of waiting for its next tick.
    w.tmrCheckSendMessage_Action();
    EXPECT_EQ(answersEnabled(), 0);
    number.setText("123456");
    // The window's own timer catches up within its period.
    EXPECT_TRUE(fw::pumpUntil([&] { return answersEnabled() == 5; }, 2000));
    // Going back to five digits must disable the buttons again, not only leave them off at the
    // start.
    number.setText("12345");
    w.tmrCheckSendMessage_Action();
    EXPECT_EQ(answersEnabled(), 0);
}

TEST_F(MessageWindow, AQuestionIsDeliveredAndSaysSoInBlack) {
    // The record carries the time of sending, so clock and zone are fixed to make the whole text
    // predictable.
    auto clock = std::make_shared<fw::FakeClock>();
    clock->epoch = 1236244050; // 5 March 2009, 09:07:30
    fw::services().setClock(clock);
    fw::Date::setTestTimeZone("UTC");
    ModGlobal::TitleID = "T1";
    server.route("/aspfiles/message_Receive.asp", {200, "<html><p>message: sent</p></html>"});
    SendMessage& w = open();
    send(w, "t@x.edu", "When is the test?");
    // Zone and clock are given back before the first ASSERT, which could leave the test early and
    // let them reach later tests.
    fw::Date::setTestTimeZone("");
    fw::services().setClock(nullptr);

    ASSERT_EQ(posts().size(), 1u);
    // Compares the whole list, so an extra field or another order would fail too.
    EXPECT_EQ(posts()[0],
              (fw::FormFields{{"Instructor_Email", "t@x.edu"},
                              {"Message", "T1, 2, 4A, 03/05/2009, 09:07, When is the test?"}}));
    EXPECT_EQ(w.ServerResponse, "OK");
    EXPECT_EQ(w.SendResult, "Your message was sent to t@x.edu.");
    const auto& result = the<fw::Label>(w, "stSendResult");
    EXPECT_EQ(result.Text(), w.SendResult);
    EXPECT_EQ(result.TextColor(), fw::Color::rgb(0, 0, 0));
    // A delivered message is removed from the window, and the fields can be used again.
    EXPECT_EQ(the<fw::TextArea>(w, "efMessage").Text(), "");
    EXPECT_TRUE(the<fw::TextField>(w, "efInstructor").Enabled());
    EXPECT_TRUE(the<fw::TextArea>(w, "efMessage").Enabled());
    EXPECT_TRUE(boxes().empty());
}

// A book that names its service's folders but no query address: the first question of the run
// asks the service itself whether it is there, as a submission would, and is delivered.
TEST_F(MessageWindow, TheFirstQuestionOfARunAsksTheBooksOwnService) {
    // Undoes what SetUp gave, so the address must be derived from the book's script folder.
    ModGlobal::ScorenetQueryURL.clear();
    server.route("/aspfiles/message_Receive.asp", {200, "Message: Sent"});
    SendMessage& w = open();
    send(w, "t@x.edu", "Is the lab open?");
    // One query, sent to the derived address. The address is then kept in the global, as the last
    // check shows.
    EXPECT_EQ(book.queries,
              std::vector<std::string>{server.url("/aspfiles/scorenet_QueryASP.asp")});
    EXPECT_TRUE(boxes().empty());
    ASSERT_EQ(posts().size(), 1u);
    EXPECT_EQ(w.SendResult, "Your message was sent to t@x.edu.");
    EXPECT_EQ(ModGlobal::ScorenetQueryURL, server.url("/aspfiles/scorenet_QueryASP.asp"));
}

struct RefusedCase {
    const char* name;
    HttpRoute reply;
    // Said after the outcome ("" for none).
    const char* reason = "";
};

// The same text is expected for a reset connection and for a reply that is not HTTP.
constexpr const char* kConnectionLost =
    "The service could not be reached: the connection was lost.";

class MessageNotDelivered : public MessageWindow,
                            public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(MessageNotDelivered, SaysSoInRedWithinTheTimeOut) {
    const RefusedCase& c = GetParam();
    server.route("/aspfiles/message_Receive.asp", c.reply);
    SendMessage& w = open();
    const auto start = std::chrono::steady_clock::now();
    send(w, "t@x.edu", "Hello");
    // The time-out is 1.5 seconds here, so 5 leaves room for a slow machine and still catches a
    // wait that does not end.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    // Posted once, whatever the reply.
    EXPECT_EQ(posts().size(), 1u);
    EXPECT_EQ(w.ServerResponse, "Error");
    // The reason follows after one space, and without a reason the sentence ends at the full stop.
    EXPECT_EQ(w.SendResult, std::string("ERROR: Your message could not be sent to t@x.edu.") +
                                (*c.reason ? std::string(" ") + c.reason : std::string()));
    EXPECT_EQ(the<fw::Label>(w, "stSendResult").TextColor(), fw::Color::rgb(255, 0, 0));
    // The question stays, to be sent again.
    EXPECT_EQ(the<fw::TextArea>(w, "efMessage").Text(), "Hello");
    EXPECT_TRUE(the<fw::TextArea>(w, "efMessage").Enabled());
}

// When a reply arrived, even a 404 or an empty page, only the outcome is said. A reason is added
// when no usable reply came: silence, a lost connection or too much data. The time-out of 1500 ms
// is again given as 2 seconds.
INSTANTIATE_TEST_SUITE_P(
    Replies, MessageNotDelivered,
    ::testing::Values(RefusedCase{"AnErrorPage", {500, "<html>Script error</html>"}},
                      RefusedCase{"NotFound", {404, "<html>not found</html>"}},
                      RefusedCase{"AnEmptyPage", {200, ""}},
                      RefusedCase{"NoReply", HttpRoute::stall(),
                                  "The service did not answer within 2 "
                                  "seconds."},
                      RefusedCase{"ABrokenConnection", HttpRoute::reset(), kConnectionLost},
                      RefusedCase{"NotHttp", HttpRoute::garbage(), kConnectionLost},
                      RefusedCase{"AnEndlessReply", HttpRoute::endless(),
                                  "The service's reply was larger than 64 "
                                  "KB, the most the program takes from it."},
                      RefusedCase{"ATricklingReply", HttpRoute::endless(1, 100),
                                  "The service did not answer within 2 "
                                  "seconds."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MessageWindow, ANoticeThatIsNotSentLeavesTheLastOutcome) {
    server.route("/aspfiles/message_Receive.asp", {200, "Message: Sent"});
    SendMessage& w = open();
    send(w, "t@x.edu", "First");
    ASSERT_EQ(w.SendResult, "Your message was sent to t@x.edu.");

    // The service does not answer its query: said in a box, nothing posted.
    server.route("/aspfiles/scorenet_QueryASP.asp", {200, "down for maintenance"});
    // The query fails before anything is posted, so the label still shows the outcome of the first
    // message, and the new text stays in its field.
    send(w, "t@x.edu", "Second");
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].text, "The Scorenet servers could not be reached. Your question could "
                               "not be submitted at this time." +
                                   fw::EndOfLine() + "Please try again later...");
    EXPECT_EQ(posts().size(), 1u);
    EXPECT_EQ(the<fw::Label>(w, "stSendResult").Text(), "Your message was sent to t@x.edu.");
    EXPECT_EQ(the<fw::TextArea>(w, "efMessage").Text(), "Second");

    // An empty ID or message sends nothing and says nothing.
    send(w, "", "Third");
    send(w, "t@x.edu", "");
    // Unlike the failed query above, a send with an empty field clears the last outcome. The box
    // count stays at 1, so nothing was said either.
    EXPECT_EQ(the<fw::Label>(w, "stSendResult").Text(), "");
    EXPECT_EQ(boxes().size(), 1u);

    // Another transfer waits: refused.
    server.route("/aspfiles/scorenet_QueryASP.asp", {200, "Scorenet Server Response: OK"});
    {
        // Holds the transfer slot for this block only. The query route was put right just before,
        // so the refusal can only come from the hold.
        const book::WebTransferHold other;
        send(w, "t@x.edu", "Fourth");
    }
    ASSERT_EQ(boxes().size(), 2u);
    EXPECT_EQ(boxes()[1].text, tracking::kTransferUnderWay);
    EXPECT_EQ(posts().size(), 1u);
    EXPECT_EQ(the<fw::TextArea>(w, "efMessage").Text(), "Fourth");
}

TEST_F(MessageWindow, AClickerAnswerSendsTheEncipheredIDAndKeepsTheFallbacks) {
    server.route("/aspfiles/message_Receive.asp", {200, "Message: Sent"});
    ModGlobal::TitleID = "T1";
    // Section and ID are both emptied, so the record has to carry the fallback texts.
    ModGlobal::curSection.clear();
    ModGlobal::curID.clear();
    SendMessage& w = open();
    the<fw::TextField>(w, "efInstructor").setText("t@x.edu");
    the<fw::TextArea>(w, "efMessage").setText("draft");
    the<fw::TextField>(w, "efQNum").setText("123456");
    // The buttons start disabled, and this action enables them for the six-digit number, so the
    // push below takes effect.
    w.tmrCheckSendMessage_Action();
    // Index 1 is the second button and sends the letter B.
    the<fw::PushButton>(w, "pbAnswer", 1).Push();

    ASSERT_EQ(posts().size(), 1u);
    const fw::FormFields fields = posts()[0];
    ASSERT_EQ(fields.size(), 2u);
    EXPECT_EQ(fields[0], (std::pair<std::string, std::string>{"Instructor_Email", "t@x.edu"}));
    // The section here is the fallback text of an answer. A question sent first leaves a different
    // one, as the next test shows.
    const std::string prefix = "|Uknown Section|123456|T1|";
    const std::string& record = fields[1].second;
    // Searching backwards from position 0 can match only there, so this checks that the record
    // starts with the prefix.
    ASSERT_EQ(record.rfind(prefix, 0), 0u) << record;
    ASSERT_EQ(record.substr(record.size() - 3), "|B|");
    // Cuts out the part between the prefix and the last three characters, |B|. The two ASSERTs
    // above make sure that both ends are there.
    const std::string enciphered = record.substr(prefix.size(), record.size() - prefix.size() - 3);
    const fw::CipherResult id = fw::Decrypt(fw::DecodeBase64(enciphered), "t@x.edu", 0);
    ASSERT_TRUE(id.ok);
    EXPECT_EQ(id.data, "Unknown ID");
    EXPECT_EQ(w.SendResult, "Your answer was sent to t@x.edu.");
    EXPECT_EQ(the<fw::TextField>(w, "efQNum").Text(), "");
    // An answer also clears the message field, although the draft in it was not sent.
    EXPECT_EQ(the<fw::TextArea>(w, "efMessage").Text(), "");

    // The fallback stays in the globals: a question then sends it too.
    EXPECT_EQ(ModGlobal::curSection, "Uknown Section");
    EXPECT_EQ(ModGlobal::curID, "Unknown ID");
    send(w, "t@x.edu", "Why?");
    ASSERT_EQ(posts().size(), 2u);
    // The globals are no longer empty, so the question uses the section the answer left instead of
    // its own fallback.
    EXPECT_NE(posts()[1][1].second.find(", Uknown Section, "), std::string::npos);
}

TEST_F(MessageWindow, AQuestionFirstLeavesItsOwnFallbackSection) {
    server.route("/aspfiles/message_Receive.asp", {200, "Message: Sent"});
    ModGlobal::curSection.clear();
    SendMessage& w = open();
    send(w, "t@x.edu", "Hi");
    // Compare the test above: the fallback stored depends on whether a question or an answer is
    // sent first.
    EXPECT_EQ(ModGlobal::curSection, "Unknown Section");
}

TEST_F(MessageWindow, ClosingTheWindowEndsItsWait) {
    server.route("/aspfiles/message_Receive.asp", HttpRoute::stall());
    // Far longer than the 10 seconds allowed below, so only closing the window can end the wait in
    // time.
    tracking::messagePostTimeoutMs = 60000;
    SendMessage& w = open();
    // The handle is locked before use, so the deferred call does nothing if the window has already
    // gone.
    auto handle = fw::Window::handle(&w);
    // Set up before the send, which does not return while it waits. The call runs from inside that
    // wait, after 400 ms.
    fw::defer(
        [handle] {
            if (const auto open = handle.lock())
                open->Close();
        },
        400);
    const auto start = std::chrono::steady_clock::now();
    send(w, "t@x.edu", "Are you there?");
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    EXPECT_EQ(fw::Implicit<SendMessage>::ifOpen(), nullptr);
    EXPECT_EQ(book.messageWindowCloses, 1);
    EXPECT_EQ(ModGlobal::curInstructor, "t@x.edu");
    EXPECT_TRUE(boxes().empty());
    // The wait must give back the transfer slot when the window closes, or the next window's send
    // would be refused as in the case of another transfer.
    EXPECT_FALSE(book::webFetchRunning());
    // The next window sends at once.
    server.route("/aspfiles/message_Receive.asp", {200, "Message: Sent"});
    SendMessage& next = open();
    send(next, "t@x.edu", "Again");
    EXPECT_EQ(next.ServerResponse, "OK");
}

} // namespace
