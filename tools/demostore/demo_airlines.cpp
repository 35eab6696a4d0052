// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/demostore/demo_airlines.h"

#include <fstream>

namespace vp::demo {

namespace {

// Writes a fixed table of airline names and numbers to a text file under the home folder, one
// quoted name and its number a line, unless that file exists.
struct DemoAirline {
    const char* Text;
    int Number;
};
// Made-up carriers: the list only has to look like one.
constexpr DemoAirline kDemoAirlines[] = {
    {"Alpine Shuttle", 1}, {"Bodensee Air", 2},   {"Jura Express", 3},
    {"Isar Connect", 4},   {"Vantor Charter", 5},
};

}  // namespace

bool WriteDemoProFlightAirlines(const std::filesystem::path& home, std::string* error) {
    const auto path = home / "db" / "System" / "ProFlightAirlines.txt";
    std::error_code ec;
    if (std::filesystem::exists(path, ec)) return true;
    std::filesystem::create_directories(path.parent_path(), ec);
    std::ofstream out(path, std::ios::binary);
    for (const DemoAirline& a : kDemoAirlines) out << '"' << a.Text << "\"," << a.Number << "\r\n";
    // A folder that could not be created shows up here: the open fails and the stream stays failed
    // through the loop.
    if (!out) {
        if (error) *error = "cannot write " + path.string();
        return false;
    }
    return true;
}

}  // namespace vp::demo
