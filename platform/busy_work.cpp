// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/busy_work.h"

namespace vp {

namespace {
BusyWorkHook g_hook = nullptr;
}  // namespace

void SetBusyWorkHook(BusyWorkHook hook) {
    g_hook = hook;
}

// The hook of the start is the one of the end, even if it changed meanwhile.
BusyWork::BusyWork() : hook_(g_hook) {
    if (hook_) hook_(true);
}

BusyWork::~BusyWork() {
    if (hook_) hook_(false);
}

}  // namespace vp
