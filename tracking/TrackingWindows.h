#pragma once

// The tracking-file and messaging windows the book window opens.

namespace tracking {

// The tracking options dialog (modal: returns after it has closed).
void showSelectTrackingFile();

// The modeless message window.
void showSendMessage();
void closeSendMessage();

} // namespace tracking
