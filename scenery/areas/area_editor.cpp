// SPDX-License-Identifier: GPL-3.0-or-later
#include "scenery/areas/area_editor.h"

#include <algorithm>

#include "core/areas/area_catalogue.h"
#include "core/areas/area_file.h"
#include "core/store/number_counter.h"
#include "core/text/number_format.h"
#include "platform/busy_work.h"
#include "platform/message_service.h"
#include "platform/paths.h"
#include "platform/text_compare.h"
#include "scenery/areas/area_operations.h"
#include "scenery/areas/area_save_count.h"
#include "scenery/bgl/scenery_file_reader.h"

namespace fs = std::filesystem;

namespace vp {
namespace {

// Edits one scenery area directly in its AreaList slot: Open picks the slot and, for an existing
// area, keeps a copy, and the add and delete commands change the slot at once. Finish and Cancel
// both go through End, which stores the result or puts the copy back. A new area lives in slot 0
// until End appends it to the list. File entries count from 1, with names and folders in two
// parallel vectors. Open has to run before the commands, since it sets the slot and clears the
// change flags.
constexpr double kBytesPerMegabyte = 1048576.0;

// End leaves the last new area's data in slot 0, so this reset on opening is what keeps it out of
// the next one.
void ResetScratch(SceneryArea& scratch, int32_t simType) {
    scratch = SceneryArea{};
    scratch.SimType = simType;
}

}  // namespace

std::string AreaLimitText(int32_t fileCount) {
    return "An area cannot have more than " + std::to_string(kMaxAreaFiles) +
           " files, sorry.\r\nThis area already has " + std::to_string(fileCount) + " files.";
}

// Example: files of 1048576 and 524288 bytes add up to 1572864, which is shown as 1.50 MB.
std::string AreaSizeText(const SceneryArea& area) {
    uintmax_t total = 0;
    for (int32_t i = 1; i <= area.FileCount; ++i) {
        std::error_code ec;
        const uintmax_t size = fs::file_size(NativePath(area.FilePath(i)), ec);
        // On failure file_size returns the largest uintmax_t, so adding it unchecked would wrap
        // the total.
        if (!ec) total += size;
    }
    return FormatGrouped(static_cast<double>(total) / kBytesPerMegabyte, 2) + " MB";
}

// The comparison minds case, so the same name in different case counts as a second entry.
bool IsFileInArea(const SceneryArea& area, const std::string& name, const std::string& folder) {
    for (int32_t i = 1; i <= area.FileCount; ++i) {
        if (area.FileNames[static_cast<size_t>(i)] == name &&
            area.Directories[static_cast<size_t>(i)] == folder)
            return true;
    }
    return false;
}

// Checks neither the limit nor duplicates; AddCandidates does both before calling. The vectors are
// one longer than the count because entries start at 1: the first file makes both two long and
// lands at index 1.
int32_t AddFileToArea(SceneryArea& area, const std::string& name, const std::string& folder) {
    ++area.FileCount;
    area.FileNames.resize(static_cast<size_t>(area.FileCount) + 1);
    area.Directories.resize(static_cast<size_t>(area.FileCount) + 1);
    area.FileNames.back() = name;
    area.Directories.back() = folder;
    return area.FileCount;
}

// Order is not kept. With A, blank, C, blank, E, the E moves to index 2 and n drops to 4; at index
// 4 only blanks remain, so n becomes 3 and the list ends as A, E, C.
void CompactAreaFiles(SceneryArea& area) {
    auto& names = area.FileNames;
    auto& dirs = area.Directories;
    int32_t n = std::min<int32_t>(area.FileCount, static_cast<int32_t>(names.size()) - 1);
    for (int32_t i = 1; i <= n; ++i) {
        if (!names[static_cast<size_t>(i)].empty()) continue;
        while (n > i && names[static_cast<size_t>(n)].empty()) --n;
        if (n > i) {
            names[static_cast<size_t>(i)] = std::move(names[static_cast<size_t>(n)]);
            dirs[static_cast<size_t>(i)] = std::move(dirs[static_cast<size_t>(n)]);
            names[static_cast<size_t>(n)].clear();
            dirs[static_cast<size_t>(n)].clear();
            --n;
        } else {
            // Everything from i on is blank, so the list ends before i, which also ends the loop.
            n = i - 1;
        }
    }
    area.FileCount = n;
    names.resize(static_cast<size_t>(n) + 1);
    dirs.resize(static_cast<size_t>(n) + 1);
}

// The area state and the finder are kept by reference and pointer, so both must outlive the
// editor. A null finder is allowed; AddCoverage then only shows its message.
AreaEditor::AreaEditor(fs::path home, AreaState& areas, AreaEditorSettings settings,
                       const QuickFinderShared* finder)
    : home_(std::move(home)), areas_(areas), settings_(std::move(settings)), finder_(finder) {}

// With edited_ at 0 this is the scratch slot, also after the editor has ended. Do not keep the
// reference across Finish, which may append to AreaList.
SceneryArea& AreaEditor::Area() {
    return areas_.AreaList[static_cast<size_t>(edited_)];
}

const SceneryArea& AreaEditor::Area() const {
    return areas_.AreaList[static_cast<size_t>(edited_)];
}

bool AreaEditor::Open(int32_t editedIndex) {
    // An index outside the list opens a new area instead of failing.
    edited_ = editedIndex >= 1 && editedIndex <= areas_.AreaCount() ? editedIndex : 0;
    filesChanged_ = false;
    cancelled_ = false;
    openingName_.clear();
    openingDescription_.clear();
    if (edited_ == 0) {
        const int32_t preferred = settings_.PreferredSimulator;
        ResetScratch(areas_.AreaList[0], preferred < kAreaSimCfs ? kAreaSimFs98 : preferred);
    } else {
        // The copy covers the whole area, so Cancel also undoes a changed SimType.
        backup_ = Area();
        openingName_ = backup_.Name;
        openingDescription_ = backup_.Description;
    }
    // The slot and the backup are set up before the folder checks, so the editor can be used even
    // when this returns false.
    if (!SceneryPathExists(settings_.SceneryFolder, kDirectoryMask, true)) return false;
    startFolder_ = settings_.SceneryFolder;
    const auto items = Items();
    if (edited_ == 0 || items.empty()) return true;
    // This is the first entry in sorted order, not entry 1; its Index leads back to the folder.
    const std::string& first = Area().Directories[static_cast<size_t>(items.front().Index)];
    if (!SceneryPathExists(first, kDirectoryMask, true)) return false;
    startFolder_ = first;
    return true;
}

std::vector<AreaFileItem> AreaEditor::Items() const {
    std::vector<AreaFileItem> items;
    const SceneryArea& a = Area();
    for (int32_t i = 1; i <= a.FileCount; ++i)
        items.push_back({a.FileNames[static_cast<size_t>(i)], i});
    // The stable sort keeps files of equal name from different folders in entry order. Index still
    // refers to the unsorted list, and is valid only until a deletion compacts it.
    std::stable_sort(items.begin(), items.end(), [](const AreaFileItem& x, const AreaFileItem& y) {
        return LessNoCase(x.Name, y.Name);
    });
    return items;
}

bool AreaEditor::AddCandidates(const std::vector<Candidate>& candidates, int& added) {
    SceneryArea& a = Area();
    for (const auto& [name, folder] : candidates) {
        // Duplicates are skipped before the limit test, so adding known files to a full area gives
        // no warning. At 1999 files, one duplicate and two new names add one file, then warn.
        if (IsFileInArea(a, name, folder)) continue;
        if (a.FileCount >= kMaxAreaFiles) {
            ShowMessage(AreaLimitText(a.FileCount), MsgButtons::Ok, MsgIcon::Warning);
            return false;
        }
        AddFileToArea(a, name, folder);
        // Set only for a real addition, so a command that finds nothing new does not make End drop
        // the area file.
        filesChanged_ = true;
        ++added;
    }
    return true;
}

int AreaEditor::AddSelected(const std::string& folder, const std::vector<std::string>& names) {
    std::vector<Candidate> candidates;
    for (const auto& n : names) candidates.emplace_back(n, folder);
    int added = 0;
    AddCandidates(candidates, added);
    return added;
}

int AreaEditor::AddDirectory(const std::string& folder) {
    return AddSelected(folder, ListPatternFiles(folder, settings_.BglFilePattern));
}

// Takes a folder's own files before its subfolders. A false result passes up through every level,
// so the limit warning appears once and the walk stops.
bool AreaEditor::AddTree(const std::string& folder, FolderVisitGuard& guard, int& added) {
    // A folder seen before is skipped, not treated as a stop, so its siblings are still walked.
    if (!guard.FirstVisit(folder)) return true;
    const FolderEntries entries = ListFolder(folder, settings_.BglFilePattern);
    std::vector<Candidate> candidates;
    for (const auto& n : entries.Files) candidates.emplace_back(n, folder);
    if (!AddCandidates(candidates, added)) return false;
    // Names stay as listed: a file system that minds case would not find them otherwise.
    for (const auto& sub : entries.Subfolders) {
        if (!AddTree(ChildFolder(folder, sub), guard, added)) return false;
    }
    return true;
}

int AreaEditor::AddSubDirs(const std::string& folder) {
    if (ShowMessage(kAddSubDirsQuestion, MsgButtons::YesNo, MsgIcon::Question) != MsgAnswer::Yes)
        return 0;
    BusyWork busy;  // the walk runs to its end
    FolderVisitGuard guard;
    int added = 0;
    AddTree(folder, guard, added);
    return added;
}

int AreaEditor::AddCoverage() {
    if (finder_ == nullptr || !finder_->QuickFinderOpen) {
        ShowMessage(kAddCoverageFirst, MsgButtons::Ok, MsgIcon::None);
        return 0;
    }
    std::vector<Candidate> candidates;
    const auto& list = finder_->CoverageList;
    for (size_t i = 1; i < list.size(); ++i) {
        if (IsCoverageEntryUsed(list[i])) candidates.emplace_back(list[i].FileName, list[i].Folder);
    }
    int added = 0;
    AddCandidates(candidates, added);
    return added;
}

// Entries are only blanked in the loop and compacted once afterwards; compacting in between would
// move entries and make the remaining indices point at other files.
void AreaEditor::DeleteSelected(const std::vector<int32_t>& indices) {
    SceneryArea& a = Area();
    for (int32_t i : indices) {
        if (i < 1 || i > a.FileCount) continue;
        a.FileNames[static_cast<size_t>(i)].clear();
        a.Directories[static_cast<size_t>(i)].clear();
        filesChanged_ = true;
    }
    CompactAreaFiles(a);
}

void AreaEditor::DeleteAll() {
    SceneryArea& a = Area();
    for (int32_t i = 1; i <= a.FileCount; ++i) {
        a.FileNames[static_cast<size_t>(i)].clear();
        a.Directories[static_cast<size_t>(i)].clear();
    }
    a.FileCount = 0;
    // Set even if the list was already empty, so a following Finish still drops the area file.
    filesChanged_ = true;
    CompactAreaFiles(a);
}

int32_t AreaEditor::Finish(const std::string& name, const std::string& description) {
    cancelled_ = false;
    // Only an existing area whose list was changed and is now empty brings up the question; one
    // that was empty and left alone is stored without asking.
    if (edited_ > 0 && filesChanged_ && Area().FileCount == 0 &&
        ShowMessage(kAreaEmptiedQuestion, MsgButtons::YesNo, MsgIcon::Warning) == MsgAnswer::No)
        cancelled_ = true;
    // The opening texts double as the way to hand the final name and description to End.
    openingName_ = name;
    openingDescription_ = description;
    return End();
}

void AreaEditor::Cancel() {
    cancelled_ = true;
    End();
}

int32_t AreaEditor::End() {
    int32_t k = edited_;
    edited_ = 0;
    if (cancelled_) {
        // A new area needs no restoring, since it has not left slot 0. Cancelling does not write
        // the catalogue either.
        if (k > 0) areas_.AreaList[static_cast<size_t>(k)] = backup_;
        return 0;
    }
    BusyWork busy;
    if (k == 0) {
        // The id is taken before the list grows, so running out of ids leaves no half-made area
        // behind.
        const int32_t id = TakeNextNumber(areas_.AreaIdCounter, AreaCataloguePath(home_));
        if (id == 0) {
            cancelled_ = true;
            return 0;
        }
        areas_.AreaList.push_back(areas_.AreaList[0]);
        k = areas_.AreaCount();
        areas_.AreaList[static_cast<size_t>(k)].AreaId = id;
    }
    // Taken after the append, which may move the elements.
    SceneryArea& a = areas_.AreaList[static_cast<size_t>(k)];
    a.Name = openingName_;
    a.Description = openingDescription_;
    // A change of name, description or simulator alone keeps the stored scan and the save count.
    if (filesChanged_) {
        a.SaveCount = NextSaveCount(a.SaveCount);
        // The stored scan of this slot no longer matches the files; an area's file is named
        // by its slot, so that is the one to drop.
        DeleteAreaFile(home_, k);
        // Zero marks the area as having no stored scan; SaveArea sets the slot number again.
        a.DbFileNumber = 0;
    }
    WriteAreaCatalogue(home_, areas_);
    return k;
}

}  // namespace vp
