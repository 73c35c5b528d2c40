#pragma once

#include <QMenuBar>

namespace fw {
class Window;
namespace detail {
// A QMenuBar that shows the application's menu bar model and follows its changes.
QMenuBar* makeMenuBarView(QWidget* parent, Window* window);
// The model changed: every view rebuilds (once, from the event loop).
void menuModelChanged();
// Captions or states changed: every view updates its actions.
void menuStateChanged();
} // namespace detail
} // namespace fw
