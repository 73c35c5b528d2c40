#include "framework/private/Input.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QWheelEvent>
#include <QWindow>

namespace fw::detail {

namespace {
bool driverButton = false;
} // namespace

void setDriverButtonDown(bool down) {
    driverButton = down;
}

bool driverButtonDown() {
    return driverButton;
}

QWidget* widgetAt(QWidget* target, QPoint& local) {
    QWidget* child = target->childAt(local);
    if (!child)
        return target;
    local = child->mapFrom(target, local);
    return child;
}

void sendMouse(QWidget* target, QEvent::Type type, QPoint local, Qt::MouseButton button,
               Qt::KeyboardModifiers modifiers) {
    if (!target)
        return;
    const QPoint global = target->mapToGlobal(local);
    const Qt::MouseButtons held =
        type == QEvent::MouseButtonRelease || type == QEvent::MouseMove ? Qt::NoButton : button;
    QMouseEvent e(type, QPointF(local), QPointF(local), QPointF(global),
                  type == QEvent::MouseMove ? Qt::NoButton : button, held, modifiers);
    QApplication::sendEvent(target, &e);
}

void sendClick(QWidget* target, QPoint local, Qt::KeyboardModifiers modifiers) {
    if (!target)
        return;
    if (local.isNull())
        local = target->rect().center();
    QPointer<QWidget> t = target;
    sendMouse(t, QEvent::MouseButtonPress, local, Qt::LeftButton, modifiers);
    if (t)
        sendMouse(t, QEvent::MouseButtonRelease, local, Qt::LeftButton, modifiers);
}

void sendWheel(QWidget* target, QPoint local, QPoint angleDelta) {
    if (!target)
        return;
    QWheelEvent e(QPointF(local), QPointF(target->mapToGlobal(local)), QPoint(), angleDelta,
                  Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(target, &e);
}

void sendKey(QWidget* target, int qtKey, const QString& text, Qt::KeyboardModifiers modifiers,
             bool release) {
    if (!target)
        return;
    // Through the window, as a real key comes: it reaches the focused widget and the key state.
    QObject* receiver = target;
    if (target->isWindow() && target->windowHandle())
        receiver = target->windowHandle();
    QPointer<QObject> t = receiver;
    QKeyEvent press(QEvent::KeyPress, qtKey, modifiers, text);
    QApplication::sendEvent(t, &press);
    if (release && t) {
        QKeyEvent up(QEvent::KeyRelease, qtKey, modifiers, text);
        QApplication::sendEvent(t, &up);
    }
}

} // namespace fw::detail
