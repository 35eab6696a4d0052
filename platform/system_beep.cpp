// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/system_beep.h"

#include <utility>

namespace vp {

namespace {

// Keeps one handler in a function-local static, built at first use, so it can be installed even
// during static initialisation.
std::function<void()>& Handler() {
    static std::function<void()> handler;
    return handler;
}

}  // namespace

void SystemBeep() {
    if (Handler()) Handler()();
}

void SetSystemBeepHandler(std::function<void()> handler) {
    Handler() = std::move(handler);
}

}  // namespace vp
