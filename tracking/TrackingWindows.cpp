#include "tracking/TrackingWindows.h"

#include "tracking/GetInstructorID.h"
#include "tracking/SelectTrackingFile.h"

#include "framework/Implicit.h"
#include "framework/Window.h"

namespace tracking {

void showSelectTrackingFile(BookWindowLink& bookWindow) {
    if (fw::Window* open = fw::Window::findOpen("SelectTrackingFile")) {
        open->ShowModal();
        return;
    }
    fw::makeWindow<SelectTrackingFile>(bookWindow)->ShowModal();
}

void showGetInstructorID() {
    fw::Implicit<GetInstructorID>::get().ShowModal();
}

// Not built yet: the message window never opens.
void showSendMessage() {}
void closeSendMessage() {}

} // namespace tracking
