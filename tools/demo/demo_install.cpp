// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/demo/demo_install.h"

#include "core/start/home_folder.h"
#include "platform/program_name.h"
#include "platform/registry_store.h"

namespace vp::demo {

namespace {

constexpr const char* kFs2000Key = "SOFTWARE\\Microsoft\\Microsoft Games\\Flight Simulator\\7.0";
constexpr const char* kEfisKey = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\EFIS98";

// Stores the reason only when the caller passed a place for it, and returns false so that a
// failing step can report and leave in one statement.
bool Fail(std::string* error, const std::string& text) {
    if (error) *error = text;
    return false;
}

// Points home/<executable name> at the executable; an existing file of that name is kept.
bool LinkExecutable(const std::filesystem::path& home, const std::filesystem::path& executable,
                    std::string* error) {
    std::error_code ec;
    auto link = home / kExecutableFileName;
    // The link test comes before the existence test because exists() follows links: a link whose
    // target is gone would count as absent, and create_symlink would then fail on the name still
    // taken.
    if (std::filesystem::is_symlink(link, ec)) {
        // Compares the target as written in the link, without resolving either path, so another
        // spelling of the same executable is linked anew.
        if (std::filesystem::read_symlink(link, ec) == executable) return true;
        // The result needs no check here: if the old link stays, create_symlink fails on it and
        // puts its own error into ec.
        std::filesystem::remove(link, ec);
    } else if (std::filesystem::exists(link, ec)) {
        return true;
    }
    std::filesystem::create_symlink(executable, link, ec);
    if (ec) return Fail(error, "cannot link " + link.string() + ": " + ec.message());
    return true;
}

}  // namespace

DemoLayout LayoutOf(const std::filesystem::path& demoFolder) {
    // Made absolute so that the paths written to the registry hold from whatever working directory
    // the program starts in. The normalising works on the text alone, so the folder need not exist
    // yet: "demo/../x" below /w becomes /w/x.
    auto root = std::filesystem::absolute(demoFolder).lexically_normal();
    return {root, root / "home", root / "sim", root / "registry.ini"};
}

bool PrepareDemoInstallation(const DemoLayout& layout, const std::filesystem::path& executable,
                             std::string* error) {
    std::error_code ec;
    // Must run before the link is made, since home has to exist to hold it. A folder that is
    // already there is no error, which lets a second run pass.
    for (const auto& folder :
         {layout.home, layout.sim / "Scenery", layout.sim / "Weather", layout.sim / "Pilots"}) {
        std::filesystem::create_directories(folder, ec);
        if (ec) return Fail(error, "cannot create " + folder.string() + ": " + ec.message());
    }
    if (!LinkExecutable(layout.home, executable, error)) return false;

    FileRegistryStore registry(layout.registry);
    const struct {
        const char* key;
        const char* value;
        std::string text;
    } values[] = {
        {kAppPathKey, "Path", layout.home.string()},
        {kFs2000Key, "path", layout.sim.string()},
    };
    // Written on every run without looking at earlier values, so the entries follow a demo folder
    // that was moved.
    for (const auto& v : values) {
        if (registry.CreateAndSetValue(RegRoot::LocalMachine, v.key, v.value, v.text) != kRegOk)
            return Fail(error, "cannot write " + layout.registry.string());
    }
    // The program's own key, where the main window keeps its placement.
    if (registry.CreateKey(RegRoot::LocalMachine, kProgramRegistryKey) != kRegOk)
        return Fail(error, "cannot write " + layout.registry.string());
    // Hands over the same registry object, so the planner's entry goes to the same store as the
    // two paths above.
    return WriteDemoPlannerFolders(layout.sim, registry, error);
}

bool WriteDemoPlannerFolders(const std::filesystem::path& sim, RegistryStore& registry,
                             std::string* error) {
    std::error_code ec;
    // Pilots is listed here too because this function is also called without
    // PrepareDemoInstallation, on a simulator folder prepared by other means.
    for (const auto& folder :
         {sim / "Pilots", sim / "ProFlight98" / "ProATC", sim / "EFIS98" / "FlightPlans"}) {
        std::filesystem::create_directories(folder, ec);
        if (ec) return Fail(error, "cannot create " + folder.string() + ": " + ec.message());
    }
    // The registered path is the EFIS98 folder itself, not the FlightPlans folder below it.
    if (registry.CreateAndSetValue(RegRoot::LocalMachine, kEfisKey, "Path",
                                   (sim / "EFIS98").string()) != kRegOk)
        return Fail(error, "cannot register EFIS 98");
    return true;
}

bool InstallHelpPages(const std::filesystem::path& repoRoot, const std::filesystem::path& home,
                      std::string* error) {
    const auto source = repoRoot / "Help";
    const auto target = home / "Help";
    std::error_code ec;
    std::filesystem::create_directories(target, ec);
    if (ec) return Fail(error, "cannot create " + target.string() + ": " + ec.message());
    // With the error code, a missing Help folder ends in a false return instead of an exception.
    // The target folder has been created by then.
    std::filesystem::directory_iterator pages(source, ec);
    if (ec) return Fail(error, "cannot read " + source.string() + ": " + ec.message());
    for (const auto& page : pages) {
        // Takes only the files directly in Help; subfolders are passed over.
        if (!page.is_regular_file(ec)) continue;
        std::filesystem::copy_file(page.path(), target / page.path().filename(),
                                   std::filesystem::copy_options::overwrite_existing, ec);
        // The first failed copy ends the run, and pages copied before it stay in place.
        if (ec) return Fail(error, "cannot copy " + page.path().string() + ": " + ec.message());
    }
    return true;
}

}  // namespace vp::demo
