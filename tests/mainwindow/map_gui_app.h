// SPDX-License-Identifier: GPL-3.0-or-later
// Text and images on a real raster need an application object; tests create one on demand.
#pragma once

#include <QApplication>

namespace vp {

inline void EnsureGuiApplication() {
    if (QCoreApplication::instance()) return;
    static int argc = 1;
    static char name[] = "test_mainwindow";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    (void)app;
}

}  // namespace vp
