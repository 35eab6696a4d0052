// Ending the program on a fatal condition: the message is shown, then the end is requested from
// whoever runs the program (the application installs a handler that leaves its event loop).
// The process is never killed here, so tests observe the request instead.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <string>

namespace vp {

// Shows text with the error icon and the program's title, then requests the end.
// Callers return at once afterwards.
void EndProgramWithMessage(const std::string& text);
// True while EndProgramWithMessage's message shows: the end is decided, only the pilot's
// reading of the message is waited for.
bool EndMessageShowing();
// Requests the end without a message.
void RequestProgramEnd();

// True once an end was requested.
bool ProgramEndRequested();
// Forgets an earlier request (tests).
void ClearProgramEndRequest();
// Called at every request; empty to only record it.
void SetProgramEndHandler(std::function<void()> handler);

}  // namespace vp
