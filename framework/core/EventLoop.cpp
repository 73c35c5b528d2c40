#include "framework/core/EventLoop.h"

#include "framework/core/Application.h"
#include "framework/core/Guard.h"
#include "framework/services/Services.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>

namespace fw {

namespace {
bool quitting() {
    const Application* a = Application::instance();
    return a && a->quitRequested();
}
} // namespace

void doEvents() {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void doEvents(int ms) {
    pumpUntil(nullptr, ms);
}

void cleanPause() {
    doEvents();
    doEvents();
}

bool pumpUntil(const std::function<bool()>& done, int timeoutMs) {
    QElapsedTimer elapsed;
    elapsed.start();
    // Wakes the blocking wait now and then, so the time-out and conditions that change without
    // an event (another thread, the clock) are seen; between wake-ups the thread sleeps.
    QTimer wake;
    wake.start(std::clamp(timeoutMs, 1, 20));
    for (;;) {
        if (done && done())
            return true;
        if (quitting() || elapsed.elapsed() >= timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
}

void defer(std::function<void()> fn, int ms) {
    QTimer::singleShot(std::max(ms, 0), QCoreApplication::instance(),
                       [fn = std::move(fn)] { guarded(fn); });
}

std::int64_t milliseconds() {
    return services().clock().milliseconds();
}

std::int64_t ticks() {
    return milliseconds() * 60 / 1000;
}

} // namespace fw
