/*
 * Opens the tracking dialogs and manages the one message window, which is looked up first and
 * shown again if already open. That window holds a pointer to its book window, so forgetBookWindow
 * has to run before the book window is destroyed.
 */
#include "tracking/TrackingWindows.h"

#include "tracking/GetInstructorID.h"
#include "tracking/SelectTrackingFile.h"
#include "tracking/SendMessage.h"

#include "framework/ui/Implicit.h"
#include "framework/ui/Window.h"

namespace tracking {

void showSelectTrackingFile(BookWindowLink& bookWindow) {
    if (fw::Window* open = fw::Window::findOpen("SelectTrackingFile")) {
        open->ShowModal();
        return;
    }
    fw::makeWindow<SelectTrackingFile>(bookWindow)->ShowModal();
}

void showGetInstructorID(const tools::BookWindowView* book) {
    fw::Implicit<GetInstructorID>::get(book).ShowModal();
}

void showSendMessage(ResultsServiceLink& bookWindow) {
    if (SendMessage* open = fw::Implicit<SendMessage>::ifOpen()) {
        open->Show();
        return;
    }
    fw::Implicit<SendMessage>::get(&bookWindow);
}

void closeSendMessage() {
    fw::Implicit<SendMessage>::closeIfOpen();
}

void forgetBookWindow(const ResultsServiceLink& bookWindow) {
    SendMessage* open = fw::Implicit<SendMessage>::ifOpen();
    // The addresses are compared so that a message window working with another book window keeps
    // its link.
    if (open && open->bookWindow() == &bookWindow)
        open->setBookWindow(nullptr);
}

} // namespace tracking
