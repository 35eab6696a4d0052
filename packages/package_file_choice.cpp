// SPDX-License-Identifier: GPL-3.0-or-later
#include "packages/package_file_choice.h"

#include <system_error>

#include "platform/file_chooser.h"

namespace vp {

namespace {

// Opens the file dialog for the two package types, which differ only in title, default name and
// filter. Both public functions pass their texts to Choose, which sets the folder and, for an
// import, demands an existing file.
std::filesystem::path Choose(const std::filesystem::path& home, FileChoice choice, bool forImport) {
    choice.InitialFolder = home / "ExportImport";
    std::error_code ec;
    // Makes sure the dialog has its folder to start in, for imports too. A failure is ignored
    // here, and the dialog is still opened.
    std::filesystem::create_directories(choice.InitialFolder, ec);
    choice.MustExist = forImport;
    return FileChoosers().Choose(choice);
}

}  // namespace

std::filesystem::path ChooseFlightPackageFile(const std::filesystem::path& home, bool forImport) {
    return Choose(home,
                  {"Select FileName for Flight Package",
                   "Flight Package.fpk",
                   "Flight Package (*.fpk)|*.fpk",
                   "*.fpk",
                   {},
                   false},
                  forImport);
}

std::filesystem::path ChooseSceneryPackageFile(const std::filesystem::path& home, bool forImport) {
    return Choose(home,
                  {"Select FileName for Scenery Area",
                   "Scenery Area.sca",
                   "Scenery Area (*.sca)|*.sca",
                   "*.sca",
                   {},
                   false},
                  forImport);
}

}  // namespace vp
