#pragma once

// A rectangle: a border of BorderWidth pixels in BorderColor around a FillColor inside (no
// fill colour: the inside is clear). Presses pass to what lies under it. Wraps a painted
// QWidget.

#include "framework/ui/Control.h"

namespace fw {

class Rectangle : public Control {
public:
    Rectangle();
    ~Rectangle() override;

    Color BorderColor() const;
    void setBorderColor(Color color);
    std::optional<Color> FillColor() const;
    void setFillColor(std::optional<Color> color);
    int BorderWidth() const;
    // 0 draws no border.
    void setBorderWidth(int width);

    struct Style {
        Color border = Color::rgb(0, 0, 0);
        std::optional<Color> fill = Color::rgb(255, 255, 255);
        int borderWidth = 1;
    };

private:
    std::unique_ptr<Style> s_;
};

} // namespace fw
