#pragma once

// The rule of the link editors' inputs: a link never holds "|", CR or LF, which separate the
// fields of a hot-link record. "|" typed is refused silently; a paste, or text set from anywhere,
// loses them at once.

#include <string>

namespace fw {
class Control;
} // namespace fw

namespace authoring {

// Whether a key typed into a link input is refused.
bool refusedInLink(const std::string& key);

// Keeps the input's text (a text field or a combo box) free of what no link holds.
void keepLinkSafe(fw::Control& input);

} // namespace authoring
