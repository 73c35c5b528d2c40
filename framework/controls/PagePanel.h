#pragma once

// A page panel: several panels in one place, of which Value shows one. Controls put on a panel
// (Control::setParent(panel, n)) are out of sight while another panel shows. Turns of the wheel
// and presses over an empty part of a panel are the page panel's. Wraps QStackedWidget.

#include "framework/ui/Control.h"

namespace fw {

class PagePanel : public Control {
public:
    explicit PagePanel(int panels = 2);
    ~PagePanel() override;

    int PanelCount() const;
    // Adds panels up to count (panels are never taken away).
    void setPanelCount(int count);
    int Value() const;
    // The panel to show; outside 0..PanelCount-1 it is an OutOfBoundsError.
    void setValue(int panel);

    // The shown panel changed.
    std::function<void()> onChange;

    QWidget* childHost(int panel) const override;
    fw::Value dumpValue() const override { return std::int64_t(Value()); }
};

} // namespace fw
