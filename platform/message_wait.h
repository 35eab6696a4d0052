// SPDX-License-Identifier: GPL-3.0-or-later
// The hook around every box ShowMessage shows (the one way the program's boxes go): the busy
// pointer gives way while a box waits for the user.
#pragma once

namespace vp {

// Called with true before a box waits and with false after; nullptr: none.
using MessageWaitHook = void (*)(bool waiting);
void SetMessageWaitHook(MessageWaitHook hook);

}  // namespace vp
