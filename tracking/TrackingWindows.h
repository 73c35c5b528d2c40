#pragma once

// The tracking-file and messaging windows the book window opens.

namespace tools {
class BookWindowView;
}

namespace tracking {

// What the tracking options dialog needs of the book window. The book window implements it.
class BookWindowLink {
public:
    virtual ~BookWindowLink() = default;

    // The book window's start-up has finished (Pages.InitialResizeDone): until then the dialog
    // stands near the book window's bottom edge.
    virtual bool startUpFinished() const = 0;
    // Reads the instructor's annotations for the tracking file now current.
    virtual void ReadAnnotationFile() = 0;
    // The book window as the dialogs placed over it see it; null once it has closed.
    virtual tools::BookWindowView* bookWindowView() = 0;
};

// The tracking options dialog "Tracking Options" (modal: returns after it has closed).
void showSelectTrackingFile(BookWindowLink& bookWindow);

// The instructor ID dialog "Tracking Data Destination" (modal), over the book window `book`
// (null: none). Afterwards ModGlobal::UserCanceled tells whether it was cancelled and
// ModGlobal::InstructorID holds the accepted ID.
void showGetInstructorID(const tools::BookWindowView* book);

class ResultsServiceLink;

// The modeless message window: shown (brought to the front when open) for the book window, and
// closed when open (never made just to be closed).
void showSendMessage(ResultsServiceLink& bookWindow);
void closeSendMessage();
// The book window is going: an open message window no longer works with it.
void forgetBookWindow(const ResultsServiceLink& bookWindow);

} // namespace tracking
