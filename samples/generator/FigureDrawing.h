#pragma once

// The simple drawings inside the sample book's figure boxes. The caption chooses the motif (a
// pie chart, a dial, a map of isobars, a line graph, the tool bar, or a landscape with sky,
// clouds, sun and rain), so every figure shows something that fits it, always drawn the same.

#include "framework/graphics/Picture.h"

#include <string_view>

namespace samplebook {

// Draws the motif of `caption` inside the box (x, y, width, height), leaving a small margin.
void drawFigure(fw::Graphics& graphics, std::string_view caption, int x, int y, int width,
                int height);

// Fills the rectangle row by row from `top` (first row) to `bottom` (last row).
void fillVerticalGradient(fw::Graphics& graphics, int x, int y, int width, int height,
                          fw::Color top, fw::Color bottom);

} // namespace samplebook
