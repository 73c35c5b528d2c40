#pragma once

// An image well: shows a picture unscaled, centred in the control and clipped to it. Wraps a
// painted QWidget.

#include "framework/graphics/Picture.h"
#include "framework/ui/Control.h"

namespace fw {

class ImageWell : public Control {
public:
    ImageWell();
    ~ImageWell() override;
    const Picture& Image() const;
    // A null picture shows nothing.
    void setImage(const Picture& picture);

private:
    struct WellImpl;
    std::unique_ptr<WellImpl> w_;
};

} // namespace fw
