// make_demo <repo-root> <demo-dir>: prepares the demo home folder, simulator folder and
// registry file that ./run.sh starts the program on.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <filesystem>
#include <iostream>
#include <string>

#include "platform/program_name.h"
#include "tools/demo/demo_install.h"
#include "tools/democharts/demo_charts.h"
#include "tools/demoplanstore/demo_plan_store.h"
#include "tools/demoroute/demo_route_charts.h"
#include "tools/demostore/demo_airlines.h"
#include "tools/demostore/demo_store.h"
#include "tools/demoweather/demo_weather.h"
#include "tools/worlddata/demo_world.h"

namespace {

// The program built beside this tool (<build>/tools/make_demo -> <build>/app/Vantorplanner),
// else the one in the repository's build folder.
std::filesystem::path FindExecutable(const std::filesystem::path& repoRoot) {
    std::error_code ec;
    auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        auto beside = self.parent_path().parent_path() / "app" / vp::kExecutableFileName;
        if (std::filesystem::exists(beside, ec)) return beside;
    }
    return std::filesystem::absolute(repoRoot / "build" / "app" / vp::kExecutableFileName);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: make_demo <repo-root> <demo-dir>\n";
        return 2;
    }
    const std::filesystem::path repoRoot = argv[1];
    auto layout = vp::demo::LayoutOf(argv[2]);
    std::string error;
    if (!vp::demo::PrepareDemoInstallation(layout, FindExecutable(repoRoot), &error) ||
        !vp::TryBuildDemoWorld(repoRoot, layout.home, layout.sim, std::cout, &error) ||
        !vp::demo::WriteEmptyDataStore(layout.home, &error) ||
        !vp::demo::WriteEmptyPlanFiles(layout.home, &error) ||
        !vp::demo::WriteDemoCharts(layout.home, &error) ||
        !vp::demo::AddDemoCharts(layout.home, &error) ||
        !vp::demo::WriteDemoProFlightAirlines(layout.home, &error) ||
        !vp::fixtures::WriteDemoWeather(repoRoot, layout.home, layout.sim, std::cout, &error)) {
        std::cerr << "make_demo: " << error << "\n";
        return 1;
    }
    // Help pages are welcome but never block the start.
    if (!vp::demo::InstallHelpPages(repoRoot, layout.home, &error))
        std::cerr << "make_demo: " << error << "\n";
    std::cout << "Demo home folder: " << layout.home.string() << "\n";
    return 0;
}
