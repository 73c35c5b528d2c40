#pragma once

// A straight line across the control, horizontal when the control is wider than tall, else
// vertical, BorderWidth pixels thick in LineColor. Wraps a painted QWidget.

#include "framework/ui/Control.h"

namespace fw {

class Line : public Control {
public:
    Line();
    Color LineColor() const { return color_; }
    void setLineColor(Color color);
    int BorderWidth() const { return width_; }
    void setBorderWidth(int width);

private:
    Color color_ = Color::rgb(0, 0, 0);
    int width_ = 1;
};

} // namespace fw
