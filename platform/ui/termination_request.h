// SPDX-License-Identifier: GPL-3.0-or-later
// The system's request to end the program (SIGTERM: a logout, a service manager, `kill`) handed
// to the main thread. A request is caught from CatchTerminationRequests on and waits until the
// handler is given and the event loop runs, so one that comes during the start is not lost and
// never kills the program half-started.
#pragma once

#include <functional>

class QObject;

namespace vp {

// Catches SIGTERM from now on (the signal handler only notes the request).
void CatchTerminationRequests();
// Calls end on the main thread, in owner's event loop, when a request was caught (requests
// that come together end once).
void OnTerminationRequest(QObject& owner, std::function<void()> end);

}  // namespace vp
