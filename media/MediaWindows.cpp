/*
 * Forwards a close request to the activity window's implicit instance.
 */
#include "media/MediaWindows.h"

#include "media/FlashVidrel.h"

#include "framework/ui/Implicit.h"

namespace media {

void closeFlashVidrel() {
    fw::Implicit<FlashVidrel>::closeIfOpen();
}

} // namespace media
