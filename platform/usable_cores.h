// SPDX-License-Identifier: GPL-3.0-or-later
// How many processors the program may run on: those of its processor affinity (as `taskset`
// or a container sets it), not all the machine has.
#pragma once

namespace vp {

// The processors the calling thread may run on (the threads it starts inherit them); at least
// 1. Where the affinity cannot be read, the machine's processor count.
int UsableCoreCount();

}  // namespace vp
