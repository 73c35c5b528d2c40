#pragma once

// The tool-bar pictures of the sample book: the bar's backdrop (a picture without a label) and
// the buttons (rounded face, border, label in white bold sans, centred). A label wider than its
// button is a LayoutError.

#include "samples/generator/BookSources.h"
#include "samples/generator/PageRenderer.h"

#include "framework/graphics/Picture.h"

namespace samplebook {

fw::Picture renderToolbarPicture(const ToolbarPicture& spec, const BookFonts& fonts);

} // namespace samplebook
