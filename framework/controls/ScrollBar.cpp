/*
 * Supplies RangeControl with a QScrollBar that leaves the wheel to others and picks its direction
 * from its shape.
 */
#include "framework/controls/ScrollBar.h"

#include <QScrollBar>
#include <QWheelEvent>

namespace fw {

namespace {
class ScrollBarWidget : public QScrollBar {
public:
    ScrollBarWidget() : QScrollBar(Qt::Vertical) {}

protected:
    void wheelEvent(QWheelEvent* e) override { e->ignore(); }
    void resizeEvent(QResizeEvent* e) override {
        // Worked out again at each resize: 200 by 15 is horizontal, while a square bar stays
        // vertical.
        setOrientation(width() > height() ? Qt::Horizontal : Qt::Vertical);
        QScrollBar::resizeEvent(e);
    }
};
} // namespace

ScrollBar::ScrollBar() : RangeControl("ScrollBar", new ScrollBarWidget) {
    setLineStep(25);
    setPageStep(100);
    widget()->setFocusPolicy(Qt::NoFocus);
    setBounds(0, 0, kThickness, 100);
}

} // namespace fw
