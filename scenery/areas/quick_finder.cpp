// SPDX-License-Identifier: GPL-3.0-or-later
#include "scenery/areas/quick_finder.h"

#include <algorithm>

#include "core/text/text_formats.h"
#include "platform/message_service.h"
#include "platform/message_text.h"
#include "platform/paths.h"
#include "platform/shown_path.h"
#include "scenery/bgl/scenery_file_reader.h"

namespace vp {
namespace {

// The search finds scenery files whatever case their extension has.
constexpr const char* kSceneryFilePattern = "*.bgl";
// A text of 30 letters is shown whole; one of 31 loses its first two letters and gains three dots,
// 32 characters in all.
constexpr size_t kShortFolderText = 30;
constexpr int kFolderTail = 29;
constexpr float kSeam = 180.0f;

}  // namespace

// Needs South <= North and West <= East in both boxes and knows nothing of the date line, which is
// why BandBoxes splits a band that crosses it.
bool BoxesMeet(const CoverageBox& a, const CoverageBox& b) {
    return a.South <= b.North && b.South <= a.North && a.West <= b.East && b.West <= a.East;
}

std::vector<CoverageBox> BandBoxes(const ViewRect& band, bool dateLineMode) {
    // The band's corners may come in either order; the minimum and maximum put them in the order
    // BoxesMeet relies on.
    CoverageBox box{std::min(band.Y1, band.Y2), std::max(band.Y1, band.Y2),
                    std::min(band.X1, band.X2), std::max(band.X1, band.X2)};
    if (!dateLineMode) return {box};
    // Date-line mode draws longitudes in 0..360; file boxes keep -180..180.
    if (box.West > kSeam) return {{box.South, box.North, box.West - 360, box.East - 360}};
    // A band that ends exactly on 180 stays one box.
    if (box.East <= kSeam) return {box};
    // A band from 170 to 200 becomes 170..180 and -180..-160, so files on both sides of the seam
    // can meet it.
    return {{box.South, box.North, box.West, kSeam},
            {box.South, box.North, -kSeam, box.East - 360}};
}

std::string SearchFolderText(const std::string& path) {
    // The folder as the file system names it (UTF-8), counted and cut by its letters, never
    // inside one.
    const std::string shown = NativeShownPath(path);
    // Bytes that continue a UTF-8 letter have the form 10xxxxxx, so any other byte starts one: in
    // C3 A9 only C3 counts.
    auto startsLetter = [&](size_t at) {
        return (static_cast<unsigned char>(shown[at]) & 0xC0) != 0x80;
    };
    size_t letters = 0;
    for (size_t at = 0; at < shown.size(); ++at) letters += startsLetter(at) ? 1 : 0;
    if (letters <= kShortFolderText) return shown;
    size_t from = shown.size();
    // Steps back from the end and stops on the first byte of the 29th letter, so the cut falls
    // between letters. It can't run past the front, as more than 30 letters were counted above.
    for (int kept = 0; kept < kFolderTail;)
        if (startsLetter(--from)) ++kept;
    return "..." + shown.substr(from);
}

void QuickFinder::Open() {
    shared_.CoverageList.Reset();
    // Folders and paths are emptied together, because each Index in folders_ is a position in
    // paths_.
    folders_.clear();
    paths_.clear();
    // A rectangle of an earlier opening is not shown, so it is not kept either.
    rect_.clear();
    searching_ = false;
    cancelled_ = false;
    shared_.QuickFinderOpen = true;
}

// Ask MayClose() first: nothing here tests searching_, and a running search still reads paths_
// through FolderPath.
void QuickFinder::Close() {
    shared_.QuickFinderOpen = false;
    folders_.clear();
    paths_.clear();
}

// Without a band the earlier rectangle stays in force.
bool QuickFinder::TakeBand(bool bandShown, const ViewRect& band, bool dateLineMode) {
    if (!bandShown) {
        ShowMessage(kFinderNoBand, MsgButtons::Ok, MsgIcon::Information);
        return false;
    }
    rect_ = BandBoxes(band, dateLineMode);
    // The rectangle for the texts stays in one piece with the band's own longitudes: 170..200 in
    // date-line mode is written so, while rect_ holds the two halves.
    shownRect_ = {std::min(band.Y1, band.Y2), std::max(band.Y1, band.Y2),
                  std::min(band.X1, band.X2), std::max(band.X1, band.X2)};
    return true;
}

std::string NorthSouthText(float north, float south, bool withSeconds, bool degreesAndMinutes) {
    return "(" + FormatLat(north, withSeconds, degreesAndMinutes) + ", " +
           FormatLat(south, withSeconds, degreesAndMinutes) + ")";
}

std::string WestEastText(float west, float east, bool withSeconds, bool degreesAndMinutes) {
    return "(" + FormatLon(west, withSeconds, degreesAndMinutes) + ", " +
           FormatLon(east, withSeconds, degreesAndMinutes) + ")";
}

std::string QuickFinder::NorthSouthText(bool withSeconds, bool degreesAndMinutes) const {
    // Open empties rect_ but leaves shownRect_ as it was, so rect_ decides whether there is
    // anything to write.
    if (rect_.empty()) return "";
    // The vp:: is needed: inside the class the plain name finds the member and hides the free
    // function.
    return vp::NorthSouthText(shownRect_.North, shownRect_.South, withSeconds, degreesAndMinutes);
}

std::string QuickFinder::WestEastText(bool withSeconds, bool degreesAndMinutes) const {
    if (rect_.empty()) return "";
    return vp::WestEastText(shownRect_.West, shownRect_.East, withSeconds, degreesAndMinutes);
}

bool QuickFinder::AddSearchFolder(const std::string& path) {
    // Paths are compared as exact text, so two spellings of one folder count as two.
    if (path.empty() || std::find(paths_.begin(), paths_.end(), path) != paths_.end()) return false;
    paths_.push_back(path);
    // The size is taken after the path is appended, so the first folder gets Index 1, and
    // FolderPath subtracts the 1 again.
    folders_.push_back({SearchFolderText(path), static_cast<int32_t>(paths_.size()), true});
    return true;
}

void QuickFinder::ClearSearchFolders() {
    folders_.clear();
    paths_.clear();
}

// A running search works on its own copy of the items, so a change made meanwhile counts from the
// next search.
void QuickFinder::SetSubFolders(int32_t index, bool subFolders) {
    for (auto& f : folders_)
        if (f.Index == index) f.SubFolders = subFolders;
}

// Meeting one of the boxes is enough; with no rectangle no file passes.
bool QuickFinder::MeetsRect(const CoverageRecord& r) const {
    const CoverageBox file{r.South, r.North, r.West, r.East};
    return std::any_of(rect_.begin(), rect_.end(),
                       [&](const CoverageBox& b) { return BoxesMeet(file, b); });
}

// New indices are appended to found, which is not emptied first. A cancelled search still returns
// true, with what it had found by then.
bool QuickFinder::Search(const FinderSearchEvents& events, std::vector<int32_t>& found) {
    // ProcessEvents can lead back here while a search runs; the second call ends without a
    // message.
    if (searching_) return false;
    if (rect_.empty() || folders_.empty()) {
        ShowMessage(kFinderNothingToSearch, MsgButtons::Ok, MsgIcon::None);
        return false;
    }
    searching_ = true;
    cancelled_ = false;
    // The list box is sorted by its text.
    std::vector<SearchFolderItem> order = folders_;
    // Sorting the copy leaves folders_ in the order added. Folders whose shortened texts are equal
    // keep that order between them.
    std::stable_sort(order.begin(), order.end(),
                     [](const auto& a, const auto& b) { return a.Text < b.Text; });
    // One guard serves all the listed folders, so a folder reached by two ways is not searched
    // afresh for each.
    FolderVisitGuard guard;
    for (const auto& item : order) {
        if (cancelled_) break;
        SearchFolder(FolderPath(item.Index), item.SubFolders, events, guard, found);
    }
    if (events.SetStatus) events.SetStatus(kFinderSearchFinished);
    searching_ = false;
    return true;
}

// Takes the files of a folder first, then goes down into each subfolder with the same guard and
// the same found list.
void QuickFinder::SearchFolder(const std::string& folder, bool subFolders,
                               const FinderSearchEvents& events, FolderVisitGuard& guard,
                               std::vector<int32_t>& found) {
    if (!guard.FirstVisit(folder)) return;
    const FolderEntries entries = ListFolder(folder, kSceneryFilePattern);
    for (const auto& name : entries.Files) {
        if (cancelled_) return;
        if (events.SetStatus)
            events.SetStatus("Checking File '" + MessageProgramPath(JoinProgramPath(folder, name)) +
                             "'");
        if (events.ProcessEvents) events.ProcessEvents();
        // Asked again because CancelSearch may have been called during ProcessEvents; the file is
        // then not read.
        if (cancelled_) return;
        CoverageRecord r;
        // The bounds must be read before MeetsRect can use them; the walk through the whole list
        // comes last, for files that passed both tests.
        if (ReadBglBounds(folder, name, r) && MeetsRect(r) && !IsFileListed(folder, name)) {
            shared_.CoverageList.push_back(r);
            // After the append, UpperBound() is the new entry's own index.
            found.push_back(shared_.CoverageList.UpperBound());
            if (events.Added) events.Added(found.back());
        }
    }
    if (!subFolders) return;
    for (const auto& sub : entries.Subfolders) {
        if (cancelled_) return;
        // This point is reached only with subfolders wanted, so true carries the search down to
        // every depth.
        SearchFolder(ChildFolder(folder, sub), true, events, guard, found);
    }
}

bool QuickFinder::IsFileListed(const std::string& folder, const std::string& name) const {
    const auto& list = shared_.CoverageList;
    // Starts after element 0, which is no entry, so the list must hold that element even with no
    // files. Removed entries have blank names and don't match, so a removed file can be added
    // again under a new index.
    return std::any_of(list.begin() + 1, list.end(), [&](const CoverageRecord& r) {
        return r.Folder == folder && r.FileName == name;
    });
}

// The rectangle plays no part here. Files already listed or without readable bounds are left out
// silently, so the result can be shorter than names.
std::vector<int32_t> QuickFinder::AddFiles(const std::string& folder,
                                           const std::vector<std::string>& names) {
    std::vector<int32_t> added;
    for (const auto& name : names) {
        if (IsFileListed(folder, name)) continue;
        CoverageRecord r;
        if (!ReadBglBounds(folder, name, r)) continue;
        shared_.CoverageList.push_back(r);
        added.push_back(shared_.CoverageList.UpperBound());
    }
    return added;
}

void QuickFinder::Remove(const std::vector<int32_t>& indices) {
    auto& list = shared_.CoverageList;
    for (int32_t i : indices) {
        if (i < 1 || i > list.UpperBound()) continue;
        // Blanking instead of erasing keeps the other indices valid: with entry 2 of 3 removed,
        // the third is still 3.
        list[static_cast<size_t>(i)].Folder.clear();
        list[static_cast<size_t>(i)].FileName.clear();
    }
}

// Returns copies, and none for a closed finder or an unknown tab.
std::vector<CoverageRecord> QuickFinder::SelectedCoverage(
    int tab, const std::string& folder, const std::vector<std::string>& selectedFiles,
    const std::vector<int32_t>& selectedEntries) const {
    std::vector<CoverageRecord> boxes;
    if (!shared_.QuickFinderOpen) return boxes;
    if (tab == kFinderTabSelect) {
        for (const auto& name : selectedFiles) {
            CoverageRecord r;
            if (ReadBglBounds(folder, name, r)) boxes.push_back(r);
        }
    } else if (tab == kFinderTabSearch || tab == kFinderTabView) {
        const auto& list = shared_.CoverageList;
        for (int32_t i : selectedEntries) {
            // A selection may still name a removed entry; it is passed over, as is an index
            // outside the list.
            if (i >= 1 && i <= list.UpperBound() &&
                IsCoverageEntryUsed(list[static_cast<size_t>(i)]))
                boxes.push_back(list[static_cast<size_t>(i)]);
        }
    }
    return boxes;
}

}  // namespace vp
