// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/store/store_paths.h"

#include <cstdio>
#include <system_error>

#include "platform/paths.h"
#include "platform/shared_rights.h"

namespace vp {

// Builds the store's file names in the program's backslash form and makes them native in
// StorePath, which the other path functions go through.
std::filesystem::path StorePath(const std::filesystem::path& home, const std::string& relative) {
    return NativePath(JoinProgramPath(home.string(), relative));
}

std::filesystem::path StoreTopFolder(const std::filesystem::path& home) {
    return StorePath(home, "db");
}

std::string NumberedFileStem(int32_t n) {
    // Unsigned, so the shifts below are free of sign bits.
    auto u = static_cast<uint32_t>(n);
    char buf[16];
    // Item 300 is 0x12C and gives "00\00\01\2C": 11 characters and the closing null, which fit in
    // buf.
    std::snprintf(buf, sizeof buf, "%02X\\%02X\\%02X\\%02X", (u >> 24) & 0xFF, (u >> 16) & 0xFF,
                  (u >> 8) & 0xFF, u & 0xFF);
    return buf;
}

std::string NumberedFileBase(CatalogueKind kind) {
    return kind == CatalogueKind::Charts ? "db\\Charts" : "db\\FltPlans";
}

std::filesystem::path NumberedFilePath(const std::filesystem::path& home, CatalogueKind kind,
                                       int32_t n, bool createFolders) {
    std::filesystem::path path =
        StorePath(home, NumberedFileBase(kind) + "\\" + NumberedFileStem(n) + ".dbf");
    // The path is returned whether or not the folders could be made.
    if (createFolders) {
        std::error_code ec;
        MakeStoreFolders(path.parent_path(), StoreTopFolder(home), ec);
    }
    return path;
}

std::string CatalogueShownName(CatalogueKind kind) {
    return kind == CatalogueKind::Charts ? "\\db\\charts.cfg" : "\\db\\FltPlans.cfg";
}

std::filesystem::path CataloguePath(const std::filesystem::path& home, CatalogueKind kind) {
    // The shown name starts with a backslash, which is dropped to make it relative to the home
    // folder.
    return StorePath(home, CatalogueShownName(kind).substr(1));
}

}  // namespace vp
