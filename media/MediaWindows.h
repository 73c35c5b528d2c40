#pragma once

// The media and activity windows the book window reaches.

namespace media {

// Closes the activity window when it is open (the book window minimises or closes).
void closeFlashVidrel();

} // namespace media
