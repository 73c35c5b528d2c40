/*
 * Paints a bordered box from a Style that Rectangle owns and its widget only reads. The setters
 * change that shared Style and call Refresh, so the next paint picks up the new values without
 * anything being copied to the widget.
 */
#include "framework/controls/Rectangle.h"

#include "framework/private/QtColor.h"

#include <QPainter>
#include <QWidget>

#include <algorithm>

namespace fw {

namespace {
class RectangleWidget : public QWidget {
public:
    explicit RectangleWidget(const Rectangle::Style* style) : style_(style) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        const int bw = std::min({style_->borderWidth, width() / 2 + 1, height() / 2 + 1});
        // The border colour first covers the whole widget and the inside is painted over it: a
        // width of 2 on a 20 by 10 widget leaves a 16 by 6 inside starting at (2, 2).
        if (bw > 0)
            p.fillRect(rect(), detail::toQColor(style_->border));
        if (style_->fill)
            p.fillRect(rect().adjusted(bw, bw, -bw, -bw), detail::toQColor(*style_->fill));
        else if (bw > 0) {
            // Only the frame: clear the inside again.
            p.setCompositionMode(QPainter::CompositionMode_Clear);
            p.fillRect(rect().adjusted(bw, bw, -bw, -bw), Qt::transparent);
        }
    }

private:
    // Borrowed from Rectangle, whose Style must stay at the same address while this widget paints.
    const Rectangle::Style* style_;
};
} // namespace

Rectangle::Rectangle() : Control("Rectangle"), s_(std::make_unique<Style>()) {
    adopt(new RectangleWidget(s_.get()));
}

Rectangle::~Rectangle() = default;

Color Rectangle::BorderColor() const {
    return s_->border;
}
void Rectangle::setBorderColor(Color color) {
    s_->border = color;
    Refresh();
}
std::optional<Color> Rectangle::FillColor() const {
    return s_->fill;
}
void Rectangle::setFillColor(std::optional<Color> color) {
    s_->fill = color;
    Refresh();
}
int Rectangle::BorderWidth() const {
    return s_->borderWidth;
}
void Rectangle::setBorderWidth(int width) {
    s_->borderWidth = std::max(width, 0);
    Refresh();
}

} // namespace fw
