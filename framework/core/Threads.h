#pragma once

// Threads that work behind the user interface (pages read ahead of the reader). The platform's
// per-thread scheduling priority (Linux: the thread's nice value).

namespace fw {

// The calling thread runs below the user-interface thread from now on: on a busy machine it
// takes the processor only when the user interface leaves it some.
void runBelowUserInterface();

} // namespace fw
