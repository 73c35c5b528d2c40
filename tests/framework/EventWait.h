#pragma once

// Lets the event loop run until a condition holds or the time is up; the framework tests' own
// bounded wait.

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>

#include <functional>

inline bool runEventsUntil(const std::function<bool()>& done, int timeoutMs = 5000) {
    QDeadlineTimer deadline(timeoutMs);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 20);
    }
    return true;
}

// Lets the event loop run for the whole time.
inline void runEventsFor(int milliseconds) {
    runEventsUntil([] { return false; }, milliseconds);
}
