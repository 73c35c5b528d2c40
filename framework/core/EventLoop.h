#pragma once

// Waiting while the event loop runs: every wait lets input, timers, sockets and repaints go on,
// never spins the processor and always ends (on its time-out, or when the program quits).
// Wraps QCoreApplication::processEvents and QEventLoop.

#include <cstdint>
#include <functional>

namespace fw {

// Delivers the events pending now, once.
void doEvents();
// Runs the event loop for ms milliseconds.
void doEvents(int ms);
// Pending events twice (what the book-reader calls a clean pause).
void cleanPause();

// Runs the event loop until done() is true (returns true), the time-out passes or the program
// quits (returns false). done() is checked after every batch of events. Re-entrant.
bool pumpUntil(const std::function<bool()>& done, int timeoutMs);

// Runs fn later from the event loop (after ms milliseconds), inside the exception boundary.
void defer(std::function<void()> fn, int ms = 0);

// Sixtieths of a second and milliseconds since the program started, from the clock service.
std::int64_t ticks();
std::int64_t milliseconds();

} // namespace fw
