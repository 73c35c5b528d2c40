#pragma once

// A click of the left button at `at` (the widget's pixels) sent to `input` as a person's click
// comes: the web engine's view takes it as the user's own (a page may then open a window or a
// dialog).

#include <QApplication>
#include <QMouseEvent>
#include <QPoint>
#include <QWidget>

inline void personClick(QWidget* input, QPoint at) {
    QMouseEvent press(QEvent::MouseButtonPress, at, input->mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, at, input->mapToGlobal(at), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(input, &press);
    QApplication::sendEvent(input, &release);
}
