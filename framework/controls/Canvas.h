#pragma once

// A canvas: a backdrop picture drawn unscaled at (0, 0) and clipped, the program's Paint
// handler, and over both an ink layer for drawing from ordinary code (outlines, rubber bands)
// that Refresh clears. Keeps every press (a press it does not claim goes nowhere else). Holds
// child controls. Wraps a plain QWidget with a QImage ink layer.

#include "framework/Control.h"
#include "framework/Picture.h"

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
    // Clears the ink layer and repaints.
    void Refresh(bool eraseBackground = true);
    void setAcceptFocus(bool on);
    bool AcceptFocus() const;
    void setEraseBackground(bool on);

    std::function<void(Graphics& g)> onPaint;

    struct CanvasImpl;

protected:
    PressPolicy pressPolicy() const override { return PressPolicy::Keep; }
    void windowRefreshed() override { clearInk(); }

private:
    std::unique_ptr<CanvasImpl> c_;
};

} // namespace fw
