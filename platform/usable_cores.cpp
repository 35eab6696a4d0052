// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/usable_cores.h"

#include <sched.h>

#include <algorithm>
#include <cerrno>
#include <thread>

namespace vp {

int UsableCoreCount() {
    // The mask grows with the processors the kernel knows of: larger machines than the fixed
    // set's 1024 processors need a larger one.
    for (int cpus = CPU_SETSIZE; cpus <= 1 << 16; cpus *= 2) {
        cpu_set_t* set = CPU_ALLOC(cpus);
        if (!set) break;
        const size_t size = CPU_ALLOC_SIZE(cpus);
        CPU_ZERO_S(size, set);
        const bool read = sched_getaffinity(0, size, set) == 0;
        const int count = read ? CPU_COUNT_S(size, set) : 0;
        CPU_FREE(set);
        if (read) return std::max(count, 1);
        if (errno != EINVAL) break;
    }
    return std::max(static_cast<int>(std::thread::hardware_concurrency()), 1);
}

}  // namespace vp
