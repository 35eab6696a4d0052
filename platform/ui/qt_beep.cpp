// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ui/qt_beep.h"

#include <QApplication>

namespace vp {

void QtBeep::Beep() {
    QApplication::beep();
}

}  // namespace vp
