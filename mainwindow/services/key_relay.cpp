// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow/services/key_relay.h"

#include "platform/registry_store.h"

namespace vp {

// While the main window is hidden, reads the relay key afresh for each key press and moves the
// focus before sending, because SendKeys goes to the focused window. Other keys still move the
// focus.
int RelayKeyCode() {
    return RegReadNumber("F9Character", kKeyF9);
}

void RelayFunctionKey(int keyCode, KeyRelayHost& host) {
    if (host.MainVisible()) return;
    const int relay = RelayKeyCode();
    host.FocusHostWindow();
    if (keyCode != relay) return;
    if (relay == kKeyF9)
        host.SendKeys("{F9}");
    else if (relay == kKeyF11)
        host.SendKeys("{F11}");
}

}  // namespace vp
