// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop's beep behind the system beep service.
#pragma once

namespace vp {

// Installs QApplication::beep as the system beep.
void InstallQtBeep();

}  // namespace vp
