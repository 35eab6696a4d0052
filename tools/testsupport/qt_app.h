// One QApplication for the window tests of a test binary (created on first use). It is never
// destroyed: a QApplication torn down among the exit handlers crashes in Qt's own statics.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QApplication>
#include <QFont>
#include <cstdlib>

namespace vp::testing {

inline QApplication& EnsureQtApplication() {
    if (auto* existing = qobject_cast<QApplication*>(QCoreApplication::instance()))
        return *existing;
    static int argc = 1;
    static char name[] = "vp-test";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    // A desktop gives the application its sans at the size the pilot set there (KDE Plasma's
    // Noto Sans 10, GNOME's 11): its platform theme makes it the default font before any window
    // opens. The window-fit runs stand for such a desktop by naming the size.
    if (const char* points = std::getenv("VP_DESKTOP_FONT_POINTS");
        points && std::atoi(points) > 0) {
        QFont desktop = QApplication::font();
        desktop.setPointSize(std::atoi(points));
        QApplication::setFont(desktop);
    }
    return *app;
}

}  // namespace vp::testing
