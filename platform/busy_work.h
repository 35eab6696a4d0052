// SPDX-License-Identifier: GPL-3.0-or-later
// Long work of the engine marks itself busy; the window side, when there is one, shows the busy
// pointer for it (tests and tools run without).
#pragma once

namespace vp {

using BusyWorkHook = void (*)(bool busy);
// nullptr: the work shows nothing.
void SetBusyWorkHook(BusyWorkHook hook);

// Busy for the lifetime of the scope, also when the work ends early.
class BusyWork {
  public:
    BusyWork();
    ~BusyWork();
    BusyWork(const BusyWork&) = delete;
    BusyWork& operator=(const BusyWork&) = delete;

  private:
    BusyWorkHook hook_;
};

}  // namespace vp
