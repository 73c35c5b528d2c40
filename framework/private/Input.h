#pragma once

// Synthesised input, as a person's: presses, releases, moves, wheel turns and keys sent to a
// widget through Qt's normal delivery (event filters, propagation to parents). Used by the test
// driver and the layer's tests.

#include <QEvent>
#include <QPoint>
#include <QString>
#include <QWidget>

namespace fw::detail {

void sendMouse(QWidget* target, QEvent::Type type, QPoint local,
               Qt::MouseButton button = Qt::LeftButton,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// Press and release at local (the centre when local is null).
void sendClick(QWidget* target, QPoint local, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// angleDelta in eighths of a degree, up positive (one line is 120).
void sendWheel(QWidget* target, QPoint local, QPoint angleDelta);
// A key press (and release when release is true) to the widget, or to its window's focus.
void sendKey(QWidget* target, int qtKey, const QString& text = {},
             Qt::KeyboardModifiers modifiers = Qt::NoModifier, bool release = true);
// The mouse button as the test driver's "down" and "up" steps hold it: sent presses and releases
// never reach the platform's own button state, which the program polls (MouseState).
void setDriverButtonDown(bool down);
bool driverButtonDown();
// The deepest visible child of target under local (target itself when none).
QWidget* widgetAt(QWidget* target, QPoint& local);
// The test driver's pointer moved to local of target: as a person's pointer, it leaves the
// widgets it was over and is no longer (innermost first) and enters those it is over now
// (outermost first): the deepest widget of target's window under that point and its containers.
// A point outside the window leaves them all.
void movePointer(QWidget* target, QPoint local);

} // namespace fw::detail
