// One QApplication for the window tests of a test binary (created on first use). It is never
// destroyed: a QApplication torn down among the exit handlers crashes in Qt's own statics.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QApplication>

namespace vp::testing {

inline QApplication& EnsureQtApplication() {
    if (auto* existing = qobject_cast<QApplication*>(QCoreApplication::instance()))
        return *existing;
    static int argc = 1;
    static char name[] = "vp-test";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

}  // namespace vp::testing
