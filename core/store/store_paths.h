// Where the data store keeps its files under the home folder, and the numbered file of an item.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "core/store/data_store.h"

namespace vp {

// A path of the store given in the program's form ("db\charts.cfg") under the home folder,
// matched without regard to case where the exact name is absent.
std::filesystem::path StorePath(const std::filesystem::path& home, const std::string& relative);

// The top folder of the store under the home folder ("db"): the files and folders the store
// makes anew take the rights of those beside them (platform/shared_rights.h).
std::filesystem::path StoreTopFolder(const std::filesystem::path& home);

// "AA\BB\CC\DD": the four bytes of n, most significant first, as upper-case hexadecimal.
std::string NumberedFileStem(int32_t n);

// The file of item n of a catalogue kind, with ".dbf"; the three folder levels are created
// when createFolders is set.
std::filesystem::path NumberedFilePath(const std::filesystem::path& home, CatalogueKind kind,
                                       int32_t n, bool createFolders);

// "db\Charts" or "db\FltPlans".
std::string NumberedFileBase(CatalogueKind kind);
// "\db\charts.cfg" or "\db\FltPlans.cfg": the catalogue file in the program's form
// (messages name CataloguePath, the full native path).
std::string CatalogueShownName(CatalogueKind kind);
std::filesystem::path CataloguePath(const std::filesystem::path& home, CatalogueKind kind);

inline constexpr const char* kTemplatesShownName = "\\db\\FlpTpl.dat";
inline constexpr const char* kCallSignsShownName = "\\db\\CallSign.dat";

}  // namespace vp
