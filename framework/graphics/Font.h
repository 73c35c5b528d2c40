#pragma once

// Font names and cursors as the book-reader names them.

#include <string>

namespace fw {

// The family to use for a font name of the book-reader: "System" and "" are the application
// font (returned as ""), "Arial" is the metric twin that ships with the system ("Liberation
// Sans"), other names as given (a name the system lacks falls back to the default font).
std::string fontFamily(const std::string& name);

enum class Cursor { Arrow, Wait, IBeam, Finger, Crosshair, TxpArrow, None };

// The application-wide cursor (App.MouseCursor): Wait or None cover every window until set
// back to Arrow; setting Wait again while it shows does not stack.
void setAppCursor(Cursor cursor);
Cursor appCursor();

// The picture file and hot spot of the TxpArrow cursor (a PNG the program ships).
void setTxpArrowPicture(const std::string& pngPath, int hotX, int hotY);

} // namespace fw
