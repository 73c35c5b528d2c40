#pragma once

// The quiz window's button strip: the bar picture and the five picture buttons standing edge to
// edge on it, each as wide as its picture.

#include <array>
#include <vector>

namespace assessment {

struct StripButton {
    const char* name;    // the canvas
    const char* picture; // its picture in the book folder
    const char* caption; // drawn on it when the picture cannot be had
};

inline constexpr const char* kButtonBarPicture = "buttonbar.png";

inline constexpr std::array<StripButton, 5> kStripButtons = {{
    {"btnqClose", "btnqClose.png", "Close"},
    {"btnqBack", "btnqBack.png", "Back"},
    {"btnqNext", "btnqNext.png", "Next"},
    {"btnqCheck", "btnqCheck.png", "Check"},
    {"btnqStudy", "btnqStudy.png", "Study"},
}};

// The width a button keeps when it has no picture.
inline constexpr int kDesignButtonWidth = 79;

// The buttons' lefts: the first 10 x fixRes right of the bar's left, each next one where the one
// before it ends.
std::vector<int> stripButtonLefts(int barLeft, const std::vector<int>& widths, int fixRes);

} // namespace assessment
