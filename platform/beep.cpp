// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/beep.h"

namespace vp {

namespace {
// Sends each beep to the installed service, or to a silent counter while none is set.
BeepService* g_beeps = nullptr;
}  // namespace

void SetBeepService(BeepService* service) {
    g_beeps = service;
}

void Beep() {
    static CountingBeeps silent;
    (g_beeps ? *g_beeps : silent).Beep();
}

}  // namespace vp
