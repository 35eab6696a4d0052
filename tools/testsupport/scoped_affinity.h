// SPDX-License-Identifier: GPL-3.0-or-later
// The calling thread kept to a few of the processors it may run on, as `taskset -c` keeps a
// program (the threads it starts inherit them), until the guard ends.
#pragma once

#include <sched.h>

namespace vp::testing {

class ScopedAffinity {
  public:
    // The first count processors of those allowed now; fewer when fewer are allowed (Kept()).
    explicit ScopedAffinity(int count) {
        CPU_ZERO(&before_);
        if (sched_getaffinity(0, sizeof before_, &before_) != 0) return;
        cpu_set_t kept;
        CPU_ZERO(&kept);
        for (int cpu = 0; cpu < CPU_SETSIZE && kept_ < count; ++cpu) {
            if (!CPU_ISSET(cpu, &before_)) continue;
            CPU_SET(cpu, &kept);
            ++kept_;
        }
        changed_ = sched_setaffinity(0, sizeof kept, &kept) == 0;
    }
    ~ScopedAffinity() {
        if (changed_) sched_setaffinity(0, sizeof before_, &before_);
    }
    ScopedAffinity(const ScopedAffinity&) = delete;
    ScopedAffinity& operator=(const ScopedAffinity&) = delete;

    // The processors kept, 0 when the affinity could not be set.
    int Kept() const { return changed_ ? kept_ : 0; }

  private:
    cpu_set_t before_;
    bool changed_ = false;
    int kept_ = 0;
};

}  // namespace vp::testing
