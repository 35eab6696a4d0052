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
// Shows a warning of the start, with OK alone, before the start goes on: false where a request to
// end came while it showed (the end is then requested), true once the pilot answered it.
bool ShowStartWarning(const std::string& text);
// True while EndProgramWithMessage's message or a start warning shows: the pilot's reading of it
// is all that is waited for, and a request to end meanwhile ends the program at once.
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
