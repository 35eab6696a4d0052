// SPDX-License-Identifier: GPL-3.0-or-later
// The system beep of refused edits as one service: the window layer installs the real one,
// tests count the calls.
#pragma once

#include <functional>

namespace vp {

void SystemBeep();
// Installs the handler; an empty one makes the beep silent (the default).
void SetSystemBeepHandler(std::function<void()> handler);

}  // namespace vp
