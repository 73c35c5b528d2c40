#include "framework/core/Threads.h"

#include <sys/resource.h>
#include <unistd.h>

namespace fw {

namespace {
// Nice value of background work (0 is normal, 19 the lowest).
constexpr int kBackgroundNice = 10;
} // namespace

void runBelowUserInterface() {
    // On Linux a thread id names one thread here, not the whole process. Failing to lower the
    // priority only leaves the thread at the normal one.
    static_cast<void>(setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), kBackgroundNice));
}

} // namespace fw
