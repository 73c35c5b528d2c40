#pragma once

// The message window "Zodud": a small modeless window through which a student sends the
// instructor a short question, or answers a numbered clicker question with a letter A to E. It
// opens at the left edge of the screen, level with the book window's top (centred down it when
// the book centres its dialogs), with the instructor's ID of the saved-instructor file, else the
// one typed last in this run.
//
// Each notice first asks the results service whether it is there (the book window's query),
// then posts a form of "Instructor_Email" and "Message" to the service's "message_Receive.asp"
// on the window's own socket; the outcome shows under the message area in black, or in red when
// the notice was not delivered, with the reason when the service did not answer in time, could
// not be reached or answered more than serviceReplyMaxBytes. Every wait ends: the query within
// its time-out, the post within messagePostTimeoutMs, at a socket error, or when the window is
// closed. One transfer runs at a
// time: a notice asked for while another transfer waits is refused with a message.

#include "framework/ui/Window.h"

#include <string>

namespace fw {
class HTTPSocket;
}

namespace tracking {

class ResultsServiceLink;

// Longest wait for the message service's reply, in milliseconds (a setting).
inline int messagePostTimeoutMs = 30000;

class SendMessage : public fw::Window {
public:
    // Made for the book window `book` it works with and stands beside.
    explicit SendMessage(ResultsServiceLink* book);

    // The book window the window works with (null once it has gone).
    void setBookWindow(ResultsServiceLink* book) { book_ = book; }
    const ResultsServiceLink* bookWindow() const { return book_; }

    void Layout() override;
    void CreateControls() override;
    void OpenEvent() override;
    void CloseEvent() override;

    bool efInstructor_KeyDown(const std::string& key);
    bool efQNum_KeyDown(const std::string& key);
    bool efMessage_KeyDown(const std::string& key);
    // Shared by the three fields.
    void field_GotFocus();
    void tmrCheckSendMessage_Action();
    void HTTPSocket1_PageReceived(const std::string& content);
    void pbSend_Action();
    void pbAnswer_Action(int index);

    // Query, then post a question or an answer; SendResult and ServerResponse tell how it went.
    void SubmitMessage(const std::string& instructorID, const std::string& stamp,
                       const std::string& text);
    void SubmitQAnswer(const std::string& instructorID, const std::string& questionNumber,
                       const std::string& answer);

    // The page text last received by the window's socket, then "OK" or "Error".
    std::string ServerResponse;
    // The outcome of the last notice, shown under the message area.
    std::string SendResult;

private:
    // The results service answers the query and the window and its book window are still
    // there; says so when the service does not answer.
    bool serviceReachable();
    // Posts the notice and waits for the reply; sets ServerResponse, SendResult and the result's
    // colour from `sent` and `notSent`.
    void postNotice(const std::string& instructorID, const std::string& message,
                    const std::string& sent, const std::string& notSent);
    // Before a notice: the result emptied; false when the instructor's ID (or, for a question,
    // the message) is empty, or another transfer waits (said in a box).
    bool readyToSend(bool needsMessage);
    // After a notice (unless the window has closed): the message area emptied, both text fields
    // usable again, the outcome shown.
    void finishNotice(bool delivered);
    void setTextFieldsEnabled(bool enabled);

    ResultsServiceLink* book_ = nullptr;
    // The reply (or the socket's failure) has come.
    bool replied_ = false;
    // The socket's error code, 0 for none.
    int failure_ = 0;
};

// The window's placement: Left 0; Top the book window's top, or centred down it (truncated
// toward zero) when `centreVertically`.
fw::Point sendMessageOrigin(const fw::Rect& book, int height, bool centreVertically);

} // namespace tracking
