// SPDX-License-Identifier: GPL-3.0-or-later
// make_demo_scenery <repo-root> <demo-dir>: writes the demo simulator scenery from the navigation
// data into <demo-dir>/sim/Scenery/DemoWorld and adds the area "Demo World" to the demo home.
#include <filesystem>
#include <iostream>

#include "tools/demoscenery/demo_scenery.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: make_demo_scenery <repo-root> <demo-dir>\n";
        return 2;
    }
    const std::filesystem::path demo = argv[2];
    std::string error, notice;
    if (!vp::demo::BuildDemoScenery(argv[1], demo / "home", demo / "sim", &error, &notice)) {
        std::cerr << "make_demo_scenery: " << error << "\n";
        return 1;
    }
    if (!notice.empty()) std::cerr << "make_demo_scenery: " << notice << "\n";
    std::cout << "Demo scenery: " << (demo / "sim" / "Scenery" / "DemoWorld").string() << "\n";
    return 0;
}
