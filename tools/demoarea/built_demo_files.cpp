// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/demoarea/built_demo_files.h"

#include <unistd.h>

#include <algorithm>
#include <exception>
#include <functional>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "tools/demoscenery/demo_scenery.h"
#include "tools/worlddata/demo_world.h"

namespace vp::demo {

namespace fs = std::filesystem;

namespace {

// What the files are built from: the program itself (its builders) and the repository's data.
// A change to either names another folder.
std::string BuildKey(const fs::path& program, const fs::path& repoRoot) {
    std::ostringstream inputs;
    const auto stamp = [&inputs](const fs::path& file) {
        inputs << file.string() << ' ' << fs::file_size(file) << ' '
               << fs::last_write_time(file).time_since_epoch().count() << '\n';
    };
    stamp(program);
    std::vector<fs::path> data;
    for (const auto& e : fs::recursive_directory_iterator(repoRoot / "data"))
        if (e.is_regular_file()) data.push_back(e.path());
    std::sort(data.begin(), data.end());
    for (const auto& file : data) stamp(file);
    std::ostringstream key;
    key << program.filename().string() << '-' << std::hex << std::hash<std::string>{}(inputs.str());
    return key.str();
}

fs::path SceneryFolder(const fs::path& sim) {
    return sim / "Scenery";
}

// The files built into a folder of their own (home and sim below it), then moved into place in
// one step, so that programs running side by side never see a half-built folder. Throws when a
// file cannot be built.
void BuildInto(const fs::path& repoRoot, const fs::path& built) {
    const fs::path work = built.string() + ".building-" + std::to_string(::getpid());
    fs::remove_all(work);
    std::ostringstream report;
    std::string error;
    if (!TryBuildDemoWorld(repoRoot, work / "home", work / "sim", report, &error) ||
        !BuildDemoScenery(repoRoot, work / "home", work / "sim", &error)) {
        fs::remove_all(work);
        throw std::runtime_error(error);
    }
    std::error_code taken;
    fs::rename(work, built, taken);
    // Another program of the same build was quicker: its files are the same.
    if (taken) fs::remove_all(work);
}

// Folders of earlier builds of this program are of no more use.
void ForgetEarlierBuilds(const fs::path& cache, const std::string& key) {
    const std::string program = key.substr(0, key.rfind('-') + 1);
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(cache, ec)) {
        const std::string name = e.path().filename().string();
        if (name.starts_with(program) && name != key &&
            name.find(".building-") == std::string::npos)
            fs::remove_all(e.path(), ec);
    }
}

// The folder of this build's files, built on first use; null when no folder can be made beside
// the program.
const fs::path* BuiltFiles(const fs::path& repoRoot) {
    static fs::path built;
    if (!built.empty()) return &built;
    const fs::path program = fs::read_symlink("/proc/self/exe");
    const fs::path cache = program.parent_path() / "demo-files";
    const std::string key = BuildKey(program, repoRoot);
    std::error_code unwritable;
    fs::create_directories(cache, unwritable);
    if (unwritable) return nullptr;
    if (!fs::exists(cache / key)) {
        ForgetEarlierBuilds(cache, key);
        BuildInto(repoRoot, cache / key);
    }
    built = cache / key;
    return &built;
}

}  // namespace

bool CopyBuiltDemoFiles(const fs::path& repoRoot, const fs::path& home, const fs::path& sim,
                        std::string* error) {
    try {
        const fs::path* built = BuiltFiles(repoRoot);
        if (!built) {
            // No folder beside the program to keep them in: the world data is built in place
            // (the scenery is built by the caller's scenery build).
            std::ostringstream report;
            BuildDemoWorld(repoRoot, home, sim, report, true);
            return true;
        }
        const auto over = fs::copy_options::overwrite_existing;
        const fs::path system = home / "db" / "System";
        fs::create_directories(system);
        for (const auto& name : WorldFileNames())
            fs::copy_file(*built / "home" / "db" / "System" / name, system / name, over);
        fs::create_directories(SceneryFolder(sim));
        for (const auto& e : fs::directory_iterator(SceneryFolder(*built / "sim")))
            fs::copy(e.path(), SceneryFolder(sim) / e.path().filename(),
                     over | fs::copy_options::recursive);
        return true;
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        return false;
    }
}

}  // namespace vp::demo
