#include "framework/controls/Canvas.h"

#include "framework/Window.h"
#include "framework/private/PictureImpl.h"

#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QWidget>

namespace fw {

namespace {
class CanvasWidget : public QWidget {
public:
    CanvasWidget(Canvas* owner, Canvas::CanvasImpl* d) : owner_(owner), d_(d) {}

protected:
    void paintEvent(QPaintEvent*) override;

private:
    Canvas* owner_;
    Canvas::CanvasImpl* d_;
};
} // namespace

struct Canvas::CanvasImpl {
    Picture backdrop;
    QImage ink;
    bool acceptFocus = false;
    bool eraseBackground = true;
    QPointer<QWidget> widget;

    // The ink layer covers the widget; it grows with it and keeps what was drawn.
    QImage& inkLayer() {
        const QSize want = widget ? widget->size().expandedTo(QSize(1, 1)) : QSize(1, 1);
        if (ink.size() != want) {
            QImage grown(want.expandedTo(ink.size()), QImage::Format_ARGB32_Premultiplied);
            grown.fill(Qt::transparent);
            if (!ink.isNull()) {
                QPainter p(&grown);
                p.drawImage(0, 0, ink);
            }
            ink = grown;
        }
        return ink;
    }
};

void CanvasWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (!d_->backdrop.isNull())
        p.drawImage(0, 0, d_->backdrop.impl()->image);
    if (owner_->onPaint) {
        Graphics g = graphicsWith(p, width(), height());
        const auto handler = owner_->onPaint;
        if (owner_->window() && !owner_->window()->isBuilding())
            guarded([&] { handler(g); });
    }
    if (!d_->ink.isNull())
        p.drawImage(0, 0, d_->ink);
}

Canvas::Canvas() : Control("Canvas"), c_(std::make_unique<CanvasImpl>()) {
    auto* w = new CanvasWidget(this, c_.get());
    w->setFocusPolicy(Qt::NoFocus);
    c_->widget = w;
    adopt(w);
}

Canvas::~Canvas() = default;

void Canvas::setBackdrop(const Picture& picture) {
    c_->backdrop = picture;
    Control::Refresh();
}

const Picture& Canvas::Backdrop() const {
    return c_->backdrop;
}

Graphics Canvas::inkGraphics() {
    QPointer<QWidget> w = c_->widget;
    return graphicsOn(c_->inkLayer(), [w] {
        if (w)
            w->update();
    });
}

void Canvas::clearInk() {
    if (!c_->ink.isNull())
        c_->ink.fill(Qt::transparent);
    Control::Refresh();
}

void Canvas::Refresh(bool) {
    clearInk();
}

void Canvas::setAcceptFocus(bool on) {
    c_->acceptFocus = on;
    if (widget())
        widget()->setFocusPolicy(on ? Qt::StrongFocus : Qt::NoFocus);
}

bool Canvas::AcceptFocus() const {
    return c_->acceptFocus;
}

void Canvas::setEraseBackground(bool on) {
    c_->eraseBackground = on;
}

} // namespace fw
