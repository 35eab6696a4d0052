// SPDX-License-Identifier: GPL-3.0-or-later
// make_world <repo-root> <home-dir> <sim-dir> [--force]: builds the demo's shipped world data
// into <home-dir>/db/System and the variation file into <sim-dir>/Scenery, from the sources in
// <repo-root>/data. Without --force it does nothing when every file is present.
#include <exception>
#include <iostream>
#include <string>

#include "tools/worlddata/demo_world.h"

int main(int argc, char** argv) {
    if (argc < 4 || argc > 5 || (argc == 5 && std::string(argv[4]) != "--force")) {
        std::cerr << "usage: make_world <repo-root> <home-dir> <sim-dir> [--force]\n";
        return 2;
    }
    try {
        vp::BuildDemoWorld(argv[1], argv[2], argv[3], std::cout, argc == 5);
    } catch (const std::exception& e) {
        std::cerr << "make_world: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
