#pragma once

// Fonts loaded from font files, for pictures that must look the same on every machine (the
// sample book's pages): the family a file holds becomes usable in Graphics::setFont. Wraps
// QFontDatabase's application fonts; needs the application object. The outlines of a file's
// glyphs serve movies that carry their own font.

#include <optional>
#include <string>
#include <vector>

namespace fw {

// Loads a TrueType or OpenType font file; returns the family name it provides, or nullopt when
// the file is missing or holds no font. Loading the same file again gives the same family.
std::optional<std::string> loadFontFile(const std::string& path);

// One step of a glyph's outline, in pixels of the size asked for, y growing downwards from the
// baseline: a move starts a closed contour, a line or a cubic curve (two control points, then
// the end point) continues it.
struct OutlineStep {
    enum class Kind { Move, Line, Cubic };
    Kind kind = Kind::Move;
    double x = 0, y = 0;                 // the end point
    double control1X = 0, control1Y = 0; // cubic curves only
    double control2X = 0, control2Y = 0;
};

struct GlyphOutline {
    char32_t character = 0;
    double advance = 0; // how far the pen moves on past the glyph
    std::vector<OutlineStep> steps;
};

struct FontOutlines {
    std::string family;
    bool bold = false;
    double ascent = 0, descent = 0, leading = 0;
    std::vector<GlyphOutline> glyphs; // in the order of the characters asked for
};

// The outlines of `characters` (each once, in that order) in the font file at `path`, at
// `pixelSize`; nullopt when the file holds no font, the font has no glyph for one of them, or
// there is no application object yet.
std::optional<FontOutlines> fontOutlines(const std::string& path, const std::u32string& characters,
                                         double pixelSize);

} // namespace fw
