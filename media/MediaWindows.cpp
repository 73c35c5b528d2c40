#include "media/MediaWindows.h"

namespace media {

// Not built yet: there is no activity window to close.
void closeFlashVidrel() {}

} // namespace media
