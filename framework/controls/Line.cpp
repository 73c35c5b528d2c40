/*
 * Draws a centred bar along the longer side of its widget, reading colour and thickness from the
 * owning Line at each paint, so setters only store and refresh.
 */
#include "framework/controls/Line.h"

#include "framework/private/QtColor.h"

#include <QPainter>
#include <QWidget>

#include <algorithm>

namespace fw {

namespace {
class LineWidget : public QWidget {
public:
    explicit LineWidget(const Line* owner) : owner_(owner) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        const int w = owner_->BorderWidth();
        const QColor color = detail::toQColor(owner_->LineColor());
        // A square counts as horizontal. With height 11 and thickness 3 the bar starts at y = 4.
        if (width() >= height())
            p.fillRect(0, (height() - w) / 2, width(), w, color);
        else
            p.fillRect((width() - w) / 2, 0, w, height(), color);
    }

private:
    const Line* owner_;
};
} // namespace

Line::Line() : Control("Line") {
    adopt(new LineWidget(this));
}

void Line::setLineColor(Color color) {
    color_ = color;
    Refresh();
}

void Line::setBorderWidth(int width) {
    // A negative width becomes 0, which paints nothing.
    width_ = std::max(width, 0);
    Refresh();
}

} // namespace fw
