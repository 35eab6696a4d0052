// SPDX-License-Identifier: GPL-3.0-or-later
// The benchmark program's one QApplication, shared by every benchmark that draws or runs events.
#pragma once

#include <QApplication>

namespace vp {

// Made on first use and never destroyed: run from the exit handlers as a function-local static,
// its destructor came after Qt's own clean-up and crashed the program at exit.
inline QApplication& BenchApplication() {
    static int argc = 1;
    static char name[] = "vantorplanner_bench";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

}  // namespace vp
