/*
 * Sends a student's question or clicker answer to the instructor and shows how it went. Send,
 * Enter in the message area and the letter buttons all pass through readyToSend, then a query to
 * the service, then postNotice, and end in finishNotice. The waits in between run the event loop,
 * so the window can be closed or the book window can go while a method here is still running; that
 * is why isClosed() and book_ are tested again after each wait. The socket's handlers only set
 * replied_, failure_ and ServerResponse, which postNotice watches and then turns into the outcome.
 */
#include "tracking/SendMessage.h"

#include "app/ModGlobal.h"
#include "book/WebBookFetch.h"
#include "tools/Dialogs.h"
#include "tracking/MessageRecords.h"
#include "tracking/ResultsService.h"
#include "tracking/SubmitTrackingData.h"

#include "framework/controls/Label.h"
#include "framework/controls/PushButton.h"
#include "framework/controls/TextArea.h"
#include "framework/controls/TextField.h"
#include "framework/core/EventLoop.h"
#include "framework/files/TextStreams.h"
#include "framework/net/HttpSocket.h"
#include "framework/services/Services.h"
#include "framework/text/Dates.h"
#include "framework/text/Strings.h"
#include "framework/ui/Timer.h"

#include <array>

namespace tracking {

namespace {

constexpr int kWidth = 272;
constexpr int kHeight = 527;
constexpr int kTextSize = 11;
constexpr int kAnswers = 5;
// Must agree with the limit of 6 and the six-place mask given to efQNum in CreateControls; with a
// shorter limit the answer buttons would stay disabled for good.
constexpr int kQuestionNumberLength = 6;
// Put straight after scorenetSubmitFolder() with no slash between them.
constexpr const char* kMessageScript = "message_Receive.asp";

constexpr fw::Color kBlack = fw::Color::rgb(0, 0, 0);
constexpr fw::Color kRed = fw::Color::rgb(255, 0, 0);

constexpr const char* kInfoText =
    "To ask your instructor a question, type it in the textbox below and press Enter or click the "
    "Send button. If you want your instructor to reply to your question, include your name or "
    "e-mail address in your question.";
constexpr const char* kClickerText = "To answer a Clicker Question, type the 6 digit question "
                                     "number in the box below, then click A, B, C, D, or E.";

// A text field or area of the window: its place, text size and limit.
template <class Field>
Field& addField(fw::Window& w, const char* name, const fw::Rect& where, int limit) {
    // The window keeps the field; the reference handed back serves to attach handlers while the
    // controls are being made.
    auto* field = w.add<Field>(name);
    field->setBounds(where.left, where.top, where.width, where.height);
    field->setTextSize(kTextSize);
    field->setLimitText(limit);
    return *field;
}

} // namespace

fw::Point sendMessageOrigin(const fw::Rect& book, int height, bool centreVertically) {
    // Only the height of the usual dialog position is used; its horizontal part is dropped in
    // favour of the left screen edge.
    return {0, tools::dialogOrigin(book, kWidth, height, centreVertically).y};
}

SendMessage::SendMessage(ResultsServiceLink* book)
    : fw::Window("SendMessage", fw::Frame::Document), book_(book) {
    // A function-local static is set up once per run, so the two state readers are registered by
    // the first window made and not again by later ones.
    static const bool registered = [] {
        tools::registerWindowState<SendMessage>(
            "SendMessage.ServerResponse", [](const SendMessage& w) { return w.ServerResponse; });
        tools::registerWindowState<SendMessage>("SendMessage.SendResult",
                                                [](const SendMessage& w) { return w.SendResult; });
        return true;
    }();
    (void)registered;
}

void SendMessage::Layout() {
    setTitle("Zodud");
    // The position is provisional: OpenEvent moves the window beside the book window once that
    // one's frame can be read.
    setBounds(0, 0, kWidth, kHeight);
    setMinSize(64, 64);
    setMaxSize(32000, 32000);
    setResizable(false);
    setCloseBox(true);
    setMinimizeBox(true);
    // The program's one menu bar stays in the book window.
    setHasMenuBar(false);
}

// The order of creation is also the tab order, fixed by the last call: instructor, message, Send,
// question number, then A to E. Moving a block here moves its stop in that order.
void SendMessage::CreateControls() {
    auto& instructor = addField<fw::TextField>(*this, "efInstructor", {10, 28, 232, 22}, 50);
    instructor.onKeyDown = [this](const std::string& key) { return efInstructor_KeyDown(key); };
    instructor.onGotFocus = [this] { field_GotFocus(); };

    tools::addLabel(*this, "stInfo", {10, 166, 241, 82}, kInfoText, true).setTextSize(kTextSize);

    auto* timer = add<fw::Timer>("tmrCheckSendMessage");
    // Keeps firing every half second for as long as the window is open, so the answer buttons
    // follow the question number without a change handler on the field.
    timer->setMode(fw::Timer::kMultiple);
    timer->setPeriod(500);
    timer->onAction = [this] { tmrCheckSendMessage_Action(); };

    auto& message = addField<fw::TextArea>(*this, "efMessage", {10, 261, 231, 113}, 140);
    message.onKeyDown = [this](const std::string& key) { return efMessage_KeyDown(key); };
    message.onGotFocus = [this] { field_GotFocus(); };

    auto* socket = add<fw::HTTPSocket>("HTTPSocket1");
    socket->PageReceived = [this](const std::string&, int, const fw::HTTPHeaders&,
                                  const std::string& content) {
        HTTPSocket1_PageReceived(content);
    };
    // The service answers a line: a larger reply is refused as it passes the limit.
    socket->setMaxBytes(serviceReplyMaxBytes);
    // A failed connection ends the wait too, as a notice not delivered.
    socket->Error = [this](int code) {
        failure_ = code;
        replied_ = true;
    };

    tools::addPushButton(*this, "pbSend", {191, 485, 50, 22}, "&Send", [this] { pbSend_Action(); });
    tools::addLabel(*this, "stInfo1", {10, 10, 110, 16}, "Send to ScorenetID:")
        .setTextSize(kTextSize);
    tools::addLabel(*this, "stInfo11", {10, 242, 191, 16}, "Your message:");
    tools::addLabel(*this, "stSendResult", {10, 386, 241, 87}, "", true).setTextSize(kTextSize);

    auto& number = addField<fw::TextField>(*this, "efQNum", {10, 130, 50, 22}, 6);
    number.setMask("######");
    number.onKeyDown = [this](const std::string& key) { return efQNum_KeyDown(key); };
    number.onGotFocus = [this] { field_GotFocus(); };

    tools::addLabel(*this, "stInfo12", {10, 110, 85, 16}, "Question#");
    static constexpr std::array<const char*, kAnswers> kLetters = {"A", "B", "C", "D", "E"};
    for (int i = 0; i < kAnswers; ++i) {
        auto* answer = add<fw::PushButton>("pbAnswer", i);
        // Buttons 30 wide at steps of 40: A starts at 67 and E at 67 + 40 * 4 = 227, ending at 257
        // within the width of 272.
        answer->setBounds(67 + 40 * i, 129, 30, 22);
        answer->setText(kLetters[static_cast<size_t>(i)]);
        answer->setTextSize(kTextSize);
        // Stays off until the timer finds six characters in the question number.
        answer->setEnabled(false);
        answer->onAction = [this, i] { pbAnswer_Action(i); };
    }
    tools::addLabel(*this, "stInfo13", {11, 58, 241, 50}, kClickerText, true)
        .setTextSize(kTextSize);
    tools::tabInCreationOrder(*this);
}

void SendMessage::OpenEvent() {
    // With no book window to measure against, only Left is set and Top stays where it was.
    if (const auto book = tools::bookWindowFrame(book_ ? book_->bookWindowView() : nullptr)) {
        const fw::Point at = sendMessageOrigin(*book, Height(), ModGlobal::CenterDialogBoxes);
        setLeft(at.x);
        setTop(at.y);
    } else {
        setLeft(0);
    }
    // A missing saved ID and an empty one are treated alike: both fall back to the ID kept by the
    // last CloseEvent.
    std::string instructor = ModGlobal::ReadSavedInstructorID().value_or("");
    if (instructor.empty())
        instructor = ModGlobal::curInstructor;
    control<fw::TextField>("efInstructor").setText(instructor);
    // The window shows once its Open has run: the focus goes to the message area then.
    fw::defer([window = fw::Window::handle(this)] {
        // The handle does not keep the window alive, so a window closed or destroyed before the
        // deferred call runs is simply passed over.
        const auto open = window.lock();
        if (open && !open->isClosed())
            open->control<fw::TextArea>("efMessage").SetFocus();
    });
}

void SendMessage::CloseEvent() {
    // Read while the controls still exist; the next window opened in this run offers this ID when
    // no saved one is found.
    ModGlobal::curInstructor = control<fw::TextField>("efInstructor").Text();
    if (book_)
        book_->messageWindowClosed();
    // Undoes the 99 that field_GotFocus set, so the shared focus mark does not outlive the window.
    ModGlobal::CurFocusControl = 0;
}

bool SendMessage::efInstructor_KeyDown(const std::string& key) {
    // The verdict comes back through the global KeyIsInvalid, so it has to be read right after
    // this call, before another key check overwrites it.
    ModGlobal::StripInvalidKey2(key);
    return ModGlobal::KeyIsInvalid;
}

bool SendMessage::efQNum_KeyDown(const std::string& key) {
    ModGlobal::StripInvalidKey2(key);
    return ModGlobal::KeyIsInvalid;
}

bool SendMessage::efMessage_KeyDown(const std::string& key) {
    // An empty key becomes a zero character, which matches none of the tests below and is let
    // through.
    const char first = key.empty() ? '\0' : key.front();
    if (first == '\x03' || first == '\r') {
        control<fw::PushButton>("pbSend").Push();
        return true;
    }
    // Returning true keeps the key out of the text, as for Enter above, so "|" cannot be typed
    // into a message.
    return first == '|';
}

void SendMessage::field_GotFocus() {
    ModGlobal::CurFocusControl = 99;
}

void SendMessage::tmrCheckSendMessage_Action() {
    const bool six = fw::Len(control<fw::TextField>("efQNum").Text()) == kQuestionNumberLength;
    for (int i = 0; i < kAnswers; ++i)
        control<fw::PushButton>("pbAnswer", i).setEnabled(six);
}

void SendMessage::HTTPSocket1_PageReceived(const std::string& content) {
    ServerResponse = content;
    replied_ = true;
}

void SendMessage::setTextFieldsEnabled(bool enabled) {
    control<fw::TextField>("efInstructor").setEnabled(enabled);
    control<fw::TextArea>("efMessage").setEnabled(enabled);
}

bool SendMessage::readyToSend(bool needsMessage) {
    // Emptied before the checks, so the outcome of an earlier notice does not stay on view when
    // this one is refused.
    control<fw::Label>("stSendResult").setText("");
    if (control<fw::TextField>("efInstructor").Text().empty())
        return false;
    if (needsMessage && control<fw::TextArea>("efMessage").Text().empty())
        return false;
    // Tested last: a missing ID or message is refused silently, and the box appears only when
    // there was something to send.
    if (book::webFetchRunning()) {
        fw::MsgBox(kTransferUnderWay);
        return false;
    }
    return true;
}

void SendMessage::finishNotice(bool delivered) {
    auto& message = control<fw::TextArea>("efMessage");
    // A question that did not reach the instructor stays, to be sent again.
    if (delivered)
        message.setText("");
    // The fields are enabled before the focus is set, since a disabled field cannot take it.
    setTextFieldsEnabled(true);
    message.SetFocus();
    control<fw::Label>("stSendResult").setText(SendResult);
}

void SendMessage::pbSend_Action() {
    if (!readyToSend(true))
        return;
    setTextFieldsEnabled(false);
    // Taken before the service is queried, so the message carries the time Send was pressed and
    // not the time the wait ended.
    const std::string stamp = sendStamp(fw::Date::now());
    SubmitMessage(control<fw::TextField>("efInstructor").Text(), stamp,
                  control<fw::TextArea>("efMessage").Text());
    if (isClosed())
        return;
    // SubmitMessage empties ServerResponse first, so when the service cannot be reached this
    // compares an empty text with "OK" and the question stays in the message area.
    finishNotice(ServerResponse == "OK");
}

void SendMessage::pbAnswer_Action(int index) {
    if (!readyToSend(false))
        return;
    setTextFieldsEnabled(false);
    // The letter sent is the button's own caption, trimmed and upper-cased, so changing a caption
    // changes the answer posted.
    SubmitQAnswer(control<fw::TextField>("efInstructor").Text(),
                  control<fw::TextField>("efQNum").Text(),
                  fw::Uppercase(fw::Trim(control<fw::PushButton>("pbAnswer", index).Text())));
    if (isClosed())
        return;
    finishNotice(true);
    auto& number = control<fw::TextField>("efQNum");
    // With the number gone, the next timer tick disables A to E until six characters stand there
    // again.
    number.setText("");
    number.SetFocus();
}

bool SendMessage::serviceReachable() {
    // The address is built only when book_ is set, because && stops at a null pointer.
    const bool answered = book_ && book_->serviceAnswers(resultsQueryAddress(*book_));
    // The window, or the book window at the program's end, may have gone during the query.
    if (isClosed() || !book_)
        return false;
    if (!answered) {
        const std::string why = book_->serviceProblem();
        fw::MsgBox("The Scorenet servers could not be reached. Your question could not be "
                   "submitted at this time." +
                   fw::EndOfLine() + "Please try again later..." +
                   (why.empty() ? std::string() : fw::EndOfLine() + why));
    }
    return answered;
}

// Callers must have had true from serviceReachable just before, as book_ is used here without a
// test. It is not touched after the wait, during which it may become null.
void SendMessage::postNotice(const std::string& instructorID, const std::string& message,
                             const std::string& sent, const std::string& notSent) {
    // Reset before posting: a reply or failure left from the previous notice would end the new
    // wait immediately.
    ServerResponse.clear();
    replied_ = false;
    failure_ = 0;
    {
        // The hold lasts to the end of this block, so it is given up before the outcome is worked
        // out. If it was not obtained nothing is posted, replied_ stays false and the notice
        // counts as not delivered.
        const book::WebTransferHold hold;
        if (hold.held() && !isClosed()) {
            auto& socket = control<fw::HTTPSocket>("HTTPSocket1");
            socket.SetFormData({{"Instructor_Email", instructorID}, {"Message", message}});
            socket.Post(book_->scorenetSubmitFolder() + kMessageScript);
            // Events are handled while this waits. It ends at a reply, a socket error, the closing
            // of the window or the time-out, 30000 ms by default.
            fw::pumpUntil([this] { return replied_ || isClosed(); }, messagePostTimeoutMs);
            // A reply still on its way is dropped; a closed window has dropped it already.
            if (!isClosed())
                socket.Disconnect();
        }
    }
    if (isClosed())
        return;
    // All three are needed: a time-out leaves replied_ false, a socket error sets it but also sets
    // failure_, and a page that arrived intact may still not confirm the notice.
    const bool delivered = replied_ && failure_ == 0 && messageDelivered(ServerResponse);
    // Replaces the page text by the plain verdict that pbSend_Action compares with.
    ServerResponse = delivered ? "OK" : "Error";
    SendResult = (delivered ? sent : notSent) + instructorID + ".";
    // Said after the outcome: no reply in time, or the socket's failure (a reply too large
    // names the limit). A reply that does not confirm the notice needs no more words.
    if (!replied_ || failure_ != 0) {
        SendResult.append(1, ' ');
        SendResult.append(serviceFailureText(failure_, messagePostTimeoutMs));
    }
    // Only the colour is set here; the text is put in the label by finishNotice.
    control<fw::Label>("stSendResult").setTextColor(delivered ? kBlack : kRed);
}

void SendMessage::SubmitMessage(const std::string& instructorID, const std::string& stamp,
                                const std::string& text) {
    ServerResponse.clear();
    if (!serviceReachable())
        return;
    // The fallback is stored in the shared global, not in a local copy, so it remains in force
    // after this notice.
    if (ModGlobal::curSection.empty())
        ModGlobal::curSection = kQuestionSectionFallback;
    // book_ can be used here because serviceReachable returned true and no events have been
    // handled since.
    const std::string record = messageRecord(
        ModGlobal::TitleID, messagePage(book_->currentPage(), book_->frontMatterPages()),
        ModGlobal::curSection, stamp, text);
    postNotice(instructorID, record, "Your message was sent to ",
               "ERROR: Your message could not be sent to ");
}

void SendMessage::SubmitQAnswer(const std::string& instructorID, const std::string& questionNumber,
                                const std::string& answer) {
    if (!serviceReachable())
        return;
    if (ModGlobal::curSection.empty())
        ModGlobal::curSection = kAnswerSectionFallback;
    if (ModGlobal::curID.empty())
        ModGlobal::curID = kStudentIDFallback;
    const std::string sent = "Your answer was sent to ";
    const std::string notSent = "ERROR: Your answer could not be sent to ";
    const auto enciphered = encipheredStudentID(ModGlobal::curID, instructorID);
    // Without an enciphered ID nothing is posted. The outcome is set by hand in the form
    // postNotice would leave, so that finishNotice shows it in the same way.
    if (!enciphered) {
        ServerResponse = "Error";
        SendResult = notSent + instructorID + ".";
        control<fw::Label>("stSendResult").setTextColor(kRed);
        return;
    }
    postNotice(instructorID,
               answerRecord(ModGlobal::curSection, questionNumber, ModGlobal::TitleID, *enciphered,
                            answer),
               sent, notSent);
}

} // namespace tracking
