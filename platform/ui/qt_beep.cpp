// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ui/qt_beep.h"

#include <QApplication>

#include "platform/system_beep.h"

namespace vp {

// Registers a captureless handler with the beep service; installing it makes no sound itself.
void InstallQtBeep() {
    SetSystemBeepHandler([] { QApplication::beep(); });
}

}  // namespace vp
