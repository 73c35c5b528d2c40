#pragma once

// A horizontal slider (the video position): the range rules of RangeControl. A MouseDown
// handler that returns false lets the drag go on. Wraps QSlider.

#include "framework/controls/RangeControl.h"

namespace fw {

class Slider : public RangeControl {
public:
    Slider();
};

} // namespace fw
