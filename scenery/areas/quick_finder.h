// SPDX-License-Identifier: GPL-3.0-or-later
// The quick finder's engine: the folders to search, the rectangle taken from the map's band,
// the search for scenery files whose coverage meets it, and the files picked by hand. The
// window shows this state; the search calls the window back once per file.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/records/scenery_records.h"
#include "platform/hook_list.h"
#include "scenery/areas/folder_walk.h"
#include "scenery/areas/quick_finder_list.h"

namespace vp {

inline constexpr const char* kFinderNoBand =
    "Please go to the main map and select the bounding rectangle for the search !";
inline constexpr const char* kFinderNothingToSearch =
    "Please select a directory \r\nand/or set the bounding rectangle for the search !";
inline constexpr const char* kFinderSearchFinished = "Search finished";

// The tabs of the window.
inline constexpr int kFinderTabSelect = 0;
inline constexpr int kFinderTabSearch = 1;
inline constexpr int kFinderTabView = 2;

// One box in degrees, longitudes in -180..180.
struct CoverageBox {
    float South = 0, North = 0, West = 0, East = 0;
};

// Boxes meet when both intervals overlap; touching edges count.
bool BoxesMeet(const CoverageBox& a, const CoverageBox& b);

// The band as boxes in -180..180: one box, or two when a date-line-mode band crosses the seam.
std::vector<CoverageBox> BandBoxes(const ViewRect& band, bool dateLineMode);

// "(north, south)" and "(west, east)" of a box in the pilot's coordinate format.
std::string NorthSouthText(float north, float south, bool withSeconds, bool degreesAndMinutes);
std::string WestEastText(float west, float east, bool withSeconds, bool degreesAndMinutes);

// The search folder as the list shows it, in UTF-8 as the file system names it: "..." and the
// last 29 letters beyond 30.
std::string SearchFolderText(const std::string& path);

struct SearchFolderItem {
    std::string Text;
    int32_t Index = 0;  // into the search folders, from 1
    bool SubFolders = true;
};

// What the search asks of its window: the status text, and a turn for pending events (where
// Cancel is noticed).
struct FinderSearchEvents {
    std::function<void(const std::string&)> SetStatus;
    std::function<void()> ProcessEvents;
    // A file found and appended to the list (its index), so the window lists it at once.
    std::function<void(int32_t)> Added;
};

template <HooksOf<FinderSearchEvents> Hooks, typename Visit>
void ForEachHook(Hooks& h, Visit&& visit) {
    visit("SetStatus", h.SetStatus);
    visit("ProcessEvents", h.ProcessEvents);
    visit("Added", h.Added);
}
VP_HOOKS_LISTED(FinderSearchEvents, 3);

class QuickFinder {
  public:
    explicit QuickFinder(QuickFinderShared& shared) : shared_(shared) {}

    // Opening: empties the list, the folders and the rectangle; QuickFinderOpen set.
    void Open();
    // Closing is refused during a search; otherwise QuickFinderOpen is cleared. The list stays.
    bool MayClose() const { return !searching_; }
    void Close();

    // Takes the band; false (with the message) when no band is shown.
    bool TakeBand(bool bandShown, const ViewRect& band, bool dateLineMode);
    bool HasRect() const { return !rect_.empty(); }
    const std::vector<CoverageBox>& Rect() const { return rect_; }
    // The "NS" and "WE" texts of the rectangle (seconds when asked), in the pilot's coordinate
    // format (degreesAndMinutes: LatLonMinDegree not 0).
    std::string NorthSouthText(bool withSeconds, bool degreesAndMinutes) const;
    std::string WestEastText(bool withSeconds, bool degreesAndMinutes) const;

    // Adds a folder once; false when empty or there already.
    bool AddSearchFolder(const std::string& path);
    // Empties the folders and their paths: a folder added next is a new one, numbered from 1.
    void ClearSearchFolders();
    // Whether the folder of that index (from 1) is searched with its subfolders; an index no
    // folder has changes nothing.
    void SetSubFolders(int32_t index, bool subFolders);
    std::vector<SearchFolderItem>& SearchFolders() { return folders_; }
    const std::vector<SearchFolderItem>& SearchFolders() const { return folders_; }
    const std::string& FolderPath(int32_t index) const {
        return paths_[static_cast<size_t>(index - 1)];
    }

    // Runs the search over every folder in list order; false (with the message) when there is
    // nothing to search. The new entries' indices are returned in the order found.
    bool Search(const FinderSearchEvents& events, std::vector<int32_t>& found);
    bool Searching() const { return searching_; }
    void CancelSearch() { cancelled_ = true; }

    bool IsFileListed(const std::string& folder, const std::string& name) const;
    // Adds the files by hand (not already listed); returns the new entries' indices.
    std::vector<int32_t> AddFiles(const std::string& folder, const std::vector<std::string>& names);
    // Blanks the entries; they stay in the list.
    void Remove(const std::vector<int32_t>& indices);

    const Table1<CoverageRecord>& CoverageList() const { return shared_.CoverageList; }

    // The boxes the map shows: on the "Select Files" tab the files selected in the folder
    // (bounds read now), on the other two the selected entries of the list.
    std::vector<CoverageRecord> SelectedCoverage(int tab, const std::string& folder,
                                                 const std::vector<std::string>& selectedFiles,
                                                 const std::vector<int32_t>& selectedEntries) const;

  private:
    void SearchFolder(const std::string& folder, bool subFolders, const FinderSearchEvents& events,
                      FolderVisitGuard& guard, std::vector<int32_t>& found);
    bool MeetsRect(const CoverageRecord& r) const;

    QuickFinderShared& shared_;
    std::vector<SearchFolderItem> folders_;
    std::vector<std::string> paths_;
    std::vector<CoverageBox> rect_;
    CoverageBox shownRect_;
    bool searching_ = false;
    bool cancelled_ = false;
};

}  // namespace vp
