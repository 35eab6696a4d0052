// SPDX-License-Identifier: GPL-3.0-or-later
// A window or box that closes while it has the keyboard gives it back to the window that opened
// it, the one that had the keyboard as it showed: the colour dialog to "Select Colors", the
// detail window to the aeronautical information list, a message box to the window that asked.
// A window manager chooses by rules of its own which window takes the keyboard when the active
// one closes (openbox passes over tool windows and gives it to the main window), so the program
// asks for the opener once the box is gone.
#pragma once

class QObject;

namespace vp {

// From now on, while owner lives, for every top-level window of the program. Later calls while
// one lives do nothing.
void GiveTheKeyboardBackOnClose(QObject* owner);

}  // namespace vp
