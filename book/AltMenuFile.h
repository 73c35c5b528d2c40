#pragma once

// The alternate text file ("altmenu.txt"): the book's own wording (another language, as a rule)
// for menu captions and message texts.

#include <string_view>

namespace book {

// Pages.Read_AltMenuFile: the alternate menu captions and message texts ("altmenu.txt").
void Read_AltMenuFile();

// The alternate text file's bytes (UTF-8), applied as Read_AltMenuFile applies them.
void applyAltMenuText(std::string_view bytes);

} // namespace book
