#include "framework/controls/BevelButton.h"

#include <QToolButton>

namespace fw {

namespace {
// Once down, a click leaves it down; only the program releases it.
class StickyButton : public QToolButton {
public:
    StickyButton() {
        setCheckable(true);
        setToolButtonStyle(Qt::ToolButtonTextOnly);
    }

protected:
    void nextCheckState() override { setChecked(true); }
};
} // namespace

BevelButton::BevelButton() : Button("BevelButton", new StickyButton) {}

} // namespace fw
