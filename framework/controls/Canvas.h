#pragma once

// A canvas: a backdrop picture drawn unscaled at (0, 0) and clipped, the program's Paint
// handler, and over both two ink layers for drawing from ordinary code: the ink (outlines) and
// above it the overlay (what moves over them, a rubber band), each cleared on its own, both by
// Refresh. Keeps every press (a press it does not claim goes nowhere else). Holds child controls.
// Wraps a plain QWidget with two QImage layers.

#include "framework/graphics/Picture.h"
#include "framework/ui/Control.h"

namespace fw {

class Canvas : public Control {
public:
    Canvas();
    ~Canvas() override;

    void setBackdrop(const Picture& picture);
    const Picture& Backdrop() const;
    // Drawing on the ink layer; it shows at once and stays until Refresh or clearInk.
    Graphics inkGraphics();
    void clearInk();
    // Drawing on the overlay, above the ink; it stays until Refresh or clearOverlay.
    Graphics overlayGraphics();
    void clearOverlay();
    // Clears both layers and repaints.
    void Refresh(bool eraseBackground = true);
    void setAcceptFocus(bool on);
    bool AcceptFocus() const;
    void setEraseBackground(bool on);

    std::function<void(Graphics& g)> onPaint;

    struct CanvasImpl;

protected:
    PressPolicy pressPolicy() const override { return PressPolicy::Keep; }
    void windowRefreshed() override { Refresh(); }

private:
    std::unique_ptr<CanvasImpl> c_;
};

} // namespace fw
