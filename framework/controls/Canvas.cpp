#include "framework/controls/Canvas.h"

#include "framework/private/PictureImpl.h"
#include "framework/ui/Window.h"

#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QResizeEvent>
#include <QWidget>

#include <utility>

namespace fw {

namespace {
class CanvasWidget : public QWidget {
public:
    CanvasWidget(Canvas* owner, Canvas::CanvasImpl* d) : owner_(owner), d_(d) {}

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    Canvas* owner_;
    Canvas::CanvasImpl* d_;
};
} // namespace

// A transparent layer over the widget; it grows with it and keeps what was drawn.
struct InkLayer {
    QImage image;
    // Something has been drawn on it since it was last cleared.
    bool inked = false;

    QImage& covering(const QWidget* widget) {
        const QSize want = widget ? widget->size().expandedTo(QSize(1, 1)) : QSize(1, 1);
        if (image.size() != want) {
            QImage grown(want.expandedTo(image.size()), QImage::Format_ARGB32_Premultiplied);
            grown.fill(Qt::transparent);
            if (!image.isNull()) {
                QPainter p(&grown);
                p.drawImage(0, 0, image);
            }
            image = grown;
        }
        return image;
    }
    // True when there was something to clear.
    bool clear() {
        const bool was = std::exchange(inked, false);
        if (was && !image.isNull())
            image.fill(Qt::transparent);
        return was;
    }
    void paint(QPainter& p) const {
        if (inked && !image.isNull())
            p.drawImage(0, 0, image);
    }
};

struct Canvas::CanvasImpl {
    Picture backdrop;
    InkLayer ink;
    InkLayer overlay;
    bool acceptFocus = false;
    bool eraseBackground = true;
    QPointer<QWidget> widget;

    Graphics graphicsOn(InkLayer& layer) {
        layer.inked = true;
        QPointer<QWidget> w = widget;
        return fw::graphicsOn(layer.covering(widget), [w] {
            if (w)
                w->update();
        });
    }

    // A backdrop that is opaque and covers the whole canvas paints every pixel of it: nothing
    // under the canvas needs painting first.
    void markOpaqueArea() {
        if (!widget)
            return;
        const bool covers = backdrop.width() >= widget->width() &&
                            backdrop.height() >= widget->height() && backdrop.isOpaque();
        widget->setAttribute(Qt::WA_OpaquePaintEvent, covers);
    }
};

void CanvasWidget::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    if (!d_->backdrop.isNull()) {
        const QImage& image = d_->backdrop.impl()->image;
        if (d_->backdrop.isOpaque()) {
            // The same pixels without their alpha: copied, not blended. A region of several
            // rectangles (the canvas less the opaque controls over it) is copied a rectangle at a
            // time: drawn through a clip of many rectangles, the picture would be composed pixel
            // by pixel over the whole canvas instead.
            const QImage pixels(image.constBits(), image.width(), image.height(),
                                image.bytesPerLine(), QImage::Format_RGB32);
            const QRegion& region = event->region();
            if (region.rectCount() <= 1) {
                p.drawImage(0, 0, pixels);
            } else {
                for (const QRect& rect : region) {
                    p.setClipRect(rect);
                    p.drawImage(rect.topLeft(), pixels, rect);
                }
                p.setClipping(false);
            }
        } else {
            p.drawImage(0, 0, image);
        }
    }
    if (owner_->onPaint) {
        Graphics g = graphicsWith(p, width(), height());
        const auto handler = owner_->onPaint;
        if (owner_->window() && !owner_->window()->isBuilding())
            guarded([&] { handler(g); });
    }
    d_->ink.paint(p);
    d_->overlay.paint(p);
}

void CanvasWidget::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    d_->markOpaqueArea();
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
    c_->markOpaqueArea();
    Control::Refresh();
}

const Picture& Canvas::Backdrop() const {
    return c_->backdrop;
}

Graphics Canvas::inkGraphics() {
    return c_->graphicsOn(c_->ink);
}

Graphics Canvas::overlayGraphics() {
    return c_->graphicsOn(c_->overlay);
}

// A canvas that shows only its backdrop looks the same after a refresh: it is not painted again
// (a new backdrop has already asked for its own painting).
void Canvas::clearInk() {
    if (c_->ink.clear() || onPaint)
        Control::Refresh();
}

void Canvas::clearOverlay() {
    if (c_->overlay.clear())
        Control::Refresh();
}

void Canvas::Refresh(bool) {
    const bool overlaid = c_->overlay.clear();
    if (c_->ink.clear() || overlaid || onPaint)
        Control::Refresh();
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
