// SPDX-License-Identifier: GPL-3.0-or-later
// The one form of a path the pilot reads on screen. The program keeps its paths in the
// Windows style of its files ("…/sim\Pilots", HomeFolder + "\FlightPlans"); a box, a list or
// a message shows them in this system's form. Only the text shown changes: stored values keep
// their own form.
#pragma once

#include <string>
#include <string_view>

namespace vp {

// Either separator becomes this system's one, a run of them becomes one, and a separator at
// the end goes unless it is the whole path. The text only: nothing is looked up on disk.
std::string ShownPath(std::string_view programPath);
// The same with each part named as the file system names it (NativeName): UTF-8 text, a part
// of the stored files' 8-bit text converted, a part that came from the system as it is.
std::string NativeShownPath(std::string_view programPath);

}  // namespace vp
