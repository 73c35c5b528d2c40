#pragma once

// A group box: a framed, captioned holder of controls (Text is the caption, "&" marks the
// access key). Children keep window coordinates. Wraps QGroupBox.

#include "framework/ui/Control.h"

namespace fw {

class GroupBox : public Control {
public:
    GroupBox();
    std::string Text() const override;
    void setText(const std::string& caption) override;
};

} // namespace fw
