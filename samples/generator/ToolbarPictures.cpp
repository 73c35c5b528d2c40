#include "samples/generator/ToolbarPictures.h"

#include "samples/generator/FigureDrawing.h"

#include <algorithm>

namespace samplebook {

namespace {

constexpr fw::Color kBarTop = fw::Color::rgb(0xDD, 0xE6, 0xEE);
constexpr fw::Color kBarBottom = fw::Color::rgb(0xB8, 0xC7, 0xD6);
constexpr fw::Color kBarLine = fw::Color::rgb(0x7A, 0x8F, 0xA3);
constexpr fw::Color kFace = fw::Color::rgb(0x2B, 0x5C, 0x8A);
constexpr fw::Color kBorder = fw::Color::rgb(0x1B, 0x3D, 0x5C);
constexpr fw::Color kLabel = fw::Color::rgb(0xFF, 0xFF, 0xFF);
constexpr int kLabelSize = 11;

} // namespace

fw::Picture renderToolbarPicture(const ToolbarPicture& spec, const BookFonts& fonts) {
    fw::Picture picture = *fw::Picture::create(spec.width, spec.height);
    fw::Graphics g = picture.graphics();
    // The bar's gradient, also behind a button's cut corners so they melt into the bar.
    fillVerticalGradient(g, 0, 0, spec.width, spec.height, kBarTop, kBarBottom);
    if (spec.label.empty()) {
        g.setForeColor(kBarLine);
        g.fillRect(0, spec.height - 1, spec.width, 1);
        return picture;
    }
    const int w = spec.width;
    const int h = spec.height;
    // Face and border with corners cut by two pixels.
    g.setForeColor(kBorder);
    g.fillRect(2, 0, w - 4, h);
    g.fillRect(0, 2, w, h - 4);
    g.fillRect(1, 1, w - 2, h - 2);
    g.setForeColor(kFace);
    g.fillRect(2, 1, w - 4, h - 2);
    g.fillRect(1, 2, w - 2, h - 4);

    // The movie strip's buttons are too small for text: the label ">" is a play triangle, "="
    // two pause bars, drawn in the label's colour.
    g.setForeColor(kLabel);
    if (spec.label == ">") {
        for (int row = 3; row < h - 3; ++row) {
            const int reach = std::min(row - 3, h - 4 - row);
            g.fillRect(w / 2 - 2, row, reach + 1, 1);
        }
        return picture;
    }
    if (spec.label == "=") {
        g.fillRect(w / 2 - 3, 3, 2, h - 6);
        g.fillRect(w / 2 + 1, 3, 2, h - 6);
        return picture;
    }

    g.setFont(fonts.sans, kLabelSize, true);
    const int labelWidth = g.textWidth(spec.label);
    if (labelWidth > w - 6)
        throw LayoutError(spec.fileName + ": the label \"" + spec.label + "\" is wider than " +
                          std::to_string(w) + " pixels");
    g.setForeColor(kLabel);
    g.drawString(spec.label, (w - labelWidth) / 2, (h + kLabelSize) / 2 - 1);
    return picture;
}

} // namespace samplebook
