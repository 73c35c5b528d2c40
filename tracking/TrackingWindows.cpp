#include "tracking/TrackingWindows.h"

namespace tracking {

// Not built yet: the dialog "closes" at once and the message window never opens.
void showSelectTrackingFile() {}
void showSendMessage() {}
void closeSendMessage() {}

} // namespace tracking
