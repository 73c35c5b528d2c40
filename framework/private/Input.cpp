/*
 * Sends made-up mouse, wheel, key and pointer events to widgets. They go out through sendEvent, so
 * the handlers have run when a call returns and may have destroyed the widget; guarded pointers
 * cover the steps between paired events. Two things outlast a call: the widget the pointer was
 * last over, from which movePointer works out what is left and entered, and a button flag that is
 * stored here for its callers.
 */
#include "framework/private/Input.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QWheelEvent>
#include <QWindow>

#include <vector>

namespace fw::detail {

namespace {
// Changed through setDriverButtonDown alone; sendMouse neither sets nor reads it.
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
    // The point moves into the child's coordinates together with the result; without a child it
    // stays as given.
    local = child->mapFrom(target, local);
    return child;
}

namespace {

// The widget the driver's pointer is over (null: none, or gone).
QPointer<QWidget> pointerOver;

// The widget and its containers, from its window down to it.
std::vector<QPointer<QWidget>> containersOf(QWidget* widget) {
    // Stops at the first window, so a dialog's chain does not run on into the window that owns it.
    std::vector<QPointer<QWidget>> chain;
    for (QWidget* w = widget; w; w = w->isWindow() ? nullptr : w->parentWidget())
        chain.insert(chain.begin(), w);
    return chain;
}

} // namespace

void movePointer(QWidget* target, QPoint local) {
    QWidget* over = nullptr;
    const QPoint global = target ? target->mapToGlobal(local) : QPoint();
    if (target) {
        QWidget* window = target->window();
        QPoint at = window->mapFromGlobal(global);
        // A point outside the window, like a null target, leaves the pointer over nothing.
        if (window->rect().contains(at))
            over = widgetAt(window, at);
    }
    const std::vector<QPointer<QWidget>> before = containersOf(pointerOver);
    const std::vector<QPointer<QWidget>> now = containersOf(over);
    // Stored before any event goes out, so a handler that moves the pointer again starts from the
    // new place.
    pointerOver = over;
    std::size_t common = 0;
    while (common < before.size() && common < now.size() && before[common] == now[common])
        ++common;
    // Innermost first, shared containers left out: going from window, panel, button to window,
    // panel, label, only the button gets a Leave and only the label an Enter.
    for (std::size_t i = before.size(); i > common; --i) {
        if (QWidget* w = before[i - 1]) {
            QEvent leave(QEvent::Leave);
            QApplication::sendEvent(w, &leave);
        }
    }
    for (std::size_t i = common; i < now.size(); ++i) {
        if (QWidget* w = now[i]) {
            const QPointF at = w->mapFromGlobal(QPointF(global));
            QEnterEvent enter(at, at, QPointF(global));
            QApplication::sendEvent(w, &enter);
        }
    }
}

void sendMouse(QWidget* target, QEvent::Type type, QPoint local, Qt::MouseButton button,
               Qt::KeyboardModifiers modifiers) {
    if (!target)
        return;
    const QPoint global = target->mapToGlobal(local);
    // The buttons held after the event: a release no longer counts its own.
    const Qt::MouseButtons held =
        type == QEvent::MouseButtonRelease || type == QEvent::MouseMove ? Qt::NoButton : button;
    QMouseEvent e(type, QPointF(local), QPointF(local), QPointF(global),
                  type == QEvent::MouseMove ? Qt::NoButton : button, held, modifiers);
    QApplication::sendEvent(target, &e);
}

void sendClick(QWidget* target, QPoint local, Qt::KeyboardModifiers modifiers) {
    if (!target)
        return;
    // The point (0, 0) stands for the widget's centre.
    if (local.isNull())
        local = target->rect().center();
    // The press may destroy the widget; the release is then dropped.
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
    // Closing the window on the press destroys the receiver, so no release follows.
    if (release && t) {
        QKeyEvent up(QEvent::KeyRelease, qtKey, modifiers, text);
        QApplication::sendEvent(t, &up);
    }
}

} // namespace fw::detail
