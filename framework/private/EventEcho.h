#pragma once

// A control that also watches an inner widget (Control::watchAlso) raises its events for what
// the inner widget gets; an event that the inner widget leaves travels on to the control's own
// widget, where the control's filter would raise the events a second time. raiseOnce stops
// that echo: the echoed event goes straight to the outer widget's own handling, and, left
// there too, on to its parent as before. Call it after adopt(outer) and watchAlso(inner).

#include <QWidget>

namespace fw::detail {

void raiseOnce(QWidget* outer, QWidget* inner);

} // namespace fw::detail
