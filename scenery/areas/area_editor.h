// SPDX-License-Identifier: GPL-3.0-or-later
// The area editor's engine: creating a scenery area or changing one in AreaList, its file list
// with the limit of 2000 files, the size of its files, and Finish and Cancel. The window shows
// this state and forwards the user's commands.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "core/areas/scenery_area.h"
#include "scenery/areas/folder_walk.h"
#include "scenery/areas/quick_finder_list.h"

namespace vp {

inline constexpr int32_t kMaxAreaFiles = 2000;

inline constexpr const char* kAddSubDirsQuestion =
    "Do you really want to add all subdirectories, too ?";
// Names the main window's item that opens the quick finder (Scenery > Quick Finder ...).
inline constexpr const char* kAddCoverageFirst =
    "Please select BGL-Files with Menu 'Scenery - Quick Finder ...' first !\r\nExit "
    "Create/Edit Scenery and restart when you are ready.";
inline constexpr const char* kAreaEmptiedQuestion =
    "The Scenery Area has been Emptied !\r\nYou might delete an Imported Area !\r\n\r\nDo you "
    "really want to overwrite the Scenery Area ?";

// The limit warning, with the number of files the area has.
std::string AreaLimitText(int32_t fileCount);
// "###,##0.00 MB" of the files of the area that exist.
std::string AreaSizeText(const SceneryArea& area);

// IsFileInArea: some entry has exactly this name and folder.
bool IsFileInArea(const SceneryArea& area, const std::string& name, const std::string& folder);
// AddFileToArea: appends an entry; returns its index.
int32_t AddFileToArea(SceneryArea& area, const std::string& name, const std::string& folder);
// CompactAreaFiles: fills blanked entries (blank name) from the end of the list.
void CompactAreaFiles(SceneryArea& area);

// Shared values the editor reads.
struct AreaEditorSettings {
    std::string SceneryFolder;
    std::string BglFilePattern = "*.bgl";
    int32_t PreferredSimulator = 0;
};

// One line of the area's file list: the name and its index into FileNames.
struct AreaFileItem {
    std::string Name;
    int32_t Index = 0;
};

class AreaEditor {
  public:
    AreaEditor(std::filesystem::path home, AreaState& areas, AreaEditorSettings settings,
               const QuickFinderShared* finder = nullptr);

    // Opens on AreaList(editedIndex) (0: a new area). False when the scenery folder, or the
    // folder of an existing area's first file, is missing (warned); the editor still works.
    bool Open(int32_t editedIndex);
    int32_t EditedAreaIndex() const { return edited_; }
    SceneryArea& Area();
    const SceneryArea& Area() const;
    // The folder the pickers start in.
    const std::string& StartFolder() const { return startFolder_; }
    const std::string& Pattern() const { return settings_.BglFilePattern; }
    // The name and description shown at opening.
    const std::string& OpeningName() const { return openingName_; }
    const std::string& OpeningDescription() const { return openingDescription_; }

    // The file list as the sorted list box shows it.
    std::vector<AreaFileItem> Items() const;
    std::string SizeText() const { return AreaSizeText(Area()); }
    bool DeleteAllEnabled() const { return Area().FileCount > 0; }
    bool FilesChanged() const { return filesChanged_; }

    // Add commands: each returns the number of files added; at the limit it stops with the
    // warning, keeping the files added before.
    int AddSelected(const std::string& folder, const std::vector<std::string>& names);
    int AddDirectory(const std::string& folder);
    // Asks first; every real folder of the tree once, names as listed.
    int AddSubDirs(const std::string& folder);
    int AddCoverage();

    // Removes the entries with these FileNames indices.
    void DeleteSelected(const std::vector<int32_t>& indices);
    void DeleteAll();
    void SetSimType(int32_t simType) { Area().SimType = simType; }

    // Finish stores the area (an emptied existing area asks first: No cancels); Cancel and the
    // close box leave AreaList as it was. All three end the editor; the stored index is
    // returned by Finish (0 when cancelled, or when a new area finds no id left: told).
    int32_t Finish(const std::string& name, const std::string& description);
    void Cancel();
    void CloseBox() { Cancel(); }
    bool Cancelled() const { return cancelled_; }

  private:
    using Candidate = std::pair<std::string, std::string>;  // name, folder
    // False when the limit stopped it.
    bool AddCandidates(const std::vector<Candidate>& candidates, int& added);
    bool AddTree(const std::string& folder, FolderVisitGuard& guard, int& added);
    int32_t End();

    std::filesystem::path home_;
    AreaState& areas_;
    AreaEditorSettings settings_;
    const QuickFinderShared* finder_;
    int32_t edited_ = 0;
    SceneryArea backup_;
    bool filesChanged_ = false;
    bool cancelled_ = false;
    std::string startFolder_;
    std::string openingName_, openingDescription_;
};

}  // namespace vp
