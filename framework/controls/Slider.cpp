/*
 * Hands RangeControl a horizontal QSlider; range, value and change reports are handled there.
 */
#include "framework/controls/Slider.h"

#include <QSlider>

namespace fw {

Slider::Slider() : RangeControl("Slider", new QSlider(Qt::Horizontal)) {}

} // namespace fw
