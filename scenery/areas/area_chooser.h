// SPDX-License-Identifier: GPL-3.0-or-later
// The area chooser: the defined scenery areas by name, the selected area's description and
// load mode, and the four commands run on it (load, add, edit, delete). The window only shows
// this state and forwards the user's clicks.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/areas/scenery_area.h"

namespace vp {

// The command an opening of the chooser offers (one button each).
enum class AreaChooserCommand { Load, Add, Edit, Delete };

inline constexpr const char* kAreaLoadedNoAdd =
    "This scenery is already loaded. It cannot not be added again.";
inline constexpr const char* kAreaLoadedNoEdit =
    "This scenery is currently loaded. It cannot be edited now !";

struct AreaChooserItem {
    std::string Name;   // 8-bit text as stored
    int32_t Index = 0;  // AreaList index
};

// What the Load and Add buttons ask the scenery load for.
struct AreaLoadRequest {
    int32_t AreaId = 0;
    bool FromBgl = true;  // scan the scenery files, else read the area file
    bool Adding = false;
};

// Sorted like the list box shows them: by name ignoring case, equal names in list order.
std::vector<AreaChooserItem> SortedAreaItems(const AreaState& areas);

// True when the area's stored scan can be read: it has an area file number and that file exists.
bool AreaFileLoadable(const std::filesystem::path& home, const SceneryArea& area);

class AreaChooser {
  public:
    AreaChooser(std::filesystem::path home, AreaState& areas);

    // Fills the list from AreaList and selects its first item.
    void Open();
    const std::vector<AreaChooserItem>& Items() const { return items_; }

    // Selects a list position (-1: none) and shows that area.
    void Select(int position);
    int SelectedPosition() const { return selected_; }
    int32_t SelectedIndex() const;  // AreaList index; 0 when nothing is selected

    const std::string& Description() const { return description_; }
    bool FromBgl() const { return fromBgl_; }
    bool DatabaseEnabled() const { return databaseEnabled_; }
    // The user's choice of the load mode; the area file only when it can be read.
    void ChooseFromBgl(bool fromBgl);
    bool DeleteEnabled() const { return selected_ >= 0; }
    bool EditEnabled() const { return selected_ >= 0; }

    // Load: the selected area replaces what is loaded.
    std::optional<AreaLoadRequest> Load() const;
    // Add: refused with a warning when the area is loaded already.
    std::optional<AreaLoadRequest> Add() const;
    // Edit: the AreaList index the area editor opens; refused with a warning when loaded.
    std::optional<int32_t> Edit() const;
    // Delete: deletes the selected area at once (refused with a warning when loaded), refills
    // the list and keeps the selection at the same position where it can.
    bool Delete();

  private:
    void Fill();

    std::filesystem::path home_;
    AreaState& areas_;
    std::vector<AreaChooserItem> items_;
    int selected_ = -1;
    std::string description_;
    bool fromBgl_ = true;
    bool databaseEnabled_ = false;
};

}  // namespace vp
