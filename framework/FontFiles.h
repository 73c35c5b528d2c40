#pragma once

// Fonts loaded from font files, for pictures that must look the same on every machine (the
// sample book's pages): the family a file holds becomes usable in Graphics::setFont. Wraps
// QFontDatabase's application fonts; needs the application object.

#include <optional>
#include <string>

namespace fw {

// Loads a TrueType or OpenType font file; returns the family name it provides, or nullopt when
// the file is missing or holds no font. Loading the same file again gives the same family.
std::optional<std::string> loadFontFile(const std::string& path);

} // namespace fw
