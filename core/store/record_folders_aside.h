// The folder of numbered record files that a catalogue listed, set aside when an empty catalogue
// replaces a missing or damaged one: the new catalogue gives out the numbers from 1 again, so
// files left in place would be written over or deleted by the new records.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace vp {

struct FolderMove {
    std::filesystem::path From;
    std::filesystem::path To;
};

// Every folder beside `folder` whose name matches its name without regard to case (the store
// finds its files through any of them) and that holds anything, in name order, each going to
// the first free "<its name>.damaged-<n>" from n = first on. Empty when there is nothing to
// keep.
std::vector<FolderMove> PlanRecordFoldersAside(const std::filesystem::path& folder, int first);

// Every folder that holds or held the record files of `folder`: those PlanRecordFoldersAside
// finds and those set aside before ("<name>.damaged-<n>", any case), in name order.
std::vector<std::filesystem::path> RecordFoldersOf(const std::filesystem::path& folder);

// Renames the folders in order. On a failure the rest stay; false with the move that failed in
// *failed and the system's reason in *error.
bool MoveRecordFoldersAside(const std::vector<FolderMove>& moves, FolderMove* failed,
                            std::string* error);

// "The files in '<from>' will be kept in '<to>'." for each move.
std::string RecordFoldersAsideText(const std::vector<FolderMove>& moves, const char* newLine);

}  // namespace vp
