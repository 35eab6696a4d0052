// SPDX-License-Identifier: GPL-3.0-or-later
#include "scenery/areas/area_chooser.h"

#include <algorithm>
#include <system_error>
#include <utility>

#include "core/areas/area_file.h"
#include "platform/message_service.h"
#include "scenery/areas/area_operations.h"
#include "scenery/areas/delete_scenery_area.h"

namespace vp {

namespace {

// Holds what the user sees and picks in a list of scenery areas. Fill copies names and AreaList
// indices into items_, Select turns a list position into the area's description and load mode, and
// the commands go back to the shared AreaState through SelectedIndex, where 0 means no selection.
// Load, Add and Edit hand back what to do next, while Delete has the area deleted and rebuilds the
// list. The items are copies, so Open must run again after AreaList changes elsewhere.
unsigned char FoldCase(unsigned char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<unsigned char>(c - 'a' + 'A') : c;
}

bool NameBefore(const std::string& a, const std::string& b) {
    // Only a to z are folded; bytes from 0x80 up compare as unsigned and so come after the ASCII
    // letters.
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return FoldCase(static_cast<unsigned char>(x)) < FoldCase(static_cast<unsigned char>(y));
    });
}

}  // namespace

std::vector<AreaChooserItem> SortedAreaItems(const AreaState& areas) {
    std::vector<AreaChooserItem> items;
    for (int32_t i = 1; i <= areas.AreaCount(); ++i)
        items.push_back({areas.AreaList[static_cast<size_t>(i)].Name, i});
    std::stable_sort(items.begin(), items.end(),
                     [](const auto& a, const auto& b) { return NameBefore(a.Name, b.Name); });
    return items;
}

bool AreaFileLoadable(const std::filesystem::path& home, const SceneryArea& area) {
    if (area.DbFileNumber == 0) return false;
    std::error_code ec;
    // With ec, a failed lookup counts as no file instead of throwing.
    return std::filesystem::is_regular_file(AreaFilePath(home, area.DbFileNumber), ec);
}

// The area state is kept by reference and must outlive the chooser.
AreaChooser::AreaChooser(std::filesystem::path home, AreaState& areas)
    : home_(std::move(home)), areas_(areas) {}

void AreaChooser::Fill() {
    items_ = SortedAreaItems(areas_);
}

void AreaChooser::Open() {
    Fill();
    Select(items_.empty() ? -1 : 0);
}

int32_t AreaChooser::SelectedIndex() const {
    return selected_ >= 0 ? items_[static_cast<size_t>(selected_)].Index : 0;
}

void AreaChooser::Select(int position) {
    // Positions out of range become -1, so SelectedIndex can index items_ without a check of its
    // own.
    selected_ = (position >= 0 && position < static_cast<int>(items_.size())) ? position : -1;
    const int32_t i = SelectedIndex();
    if (i == 0) return;  // the description and load mode stay as they were
    const SceneryArea& area = areas_.AreaList[static_cast<size_t>(i)];
    description_ = area.Description;
    databaseEnabled_ = AreaFileLoadable(home_, area);
    fromBgl_ = !databaseEnabled_;
}

void AreaChooser::ChooseFromBgl(bool fromBgl) {
    // A wish for the area file is turned back into a scan when the file was not there at
    // selection.
    fromBgl_ = fromBgl || !databaseEnabled_;
}

std::optional<AreaLoadRequest> AreaChooser::Load() const {
    const int32_t i = SelectedIndex();
    if (i == 0) return std::nullopt;
    return AreaLoadRequest{areas_.AreaList[static_cast<size_t>(i)].AreaId, fromBgl_, false};
}

std::optional<AreaLoadRequest> AreaChooser::Add() const {
    const int32_t i = SelectedIndex();
    if (i == 0) return std::nullopt;
    if (IsAreaLoaded(areas_, i)) {
        ShowMessage(kAreaLoadedNoAdd, MsgButtons::Ok, MsgIcon::Warning);
        return std::nullopt;
    }
    return AreaLoadRequest{areas_.AreaList[static_cast<size_t>(i)].AreaId, fromBgl_, true};
}

std::optional<int32_t> AreaChooser::Edit() const {
    const int32_t i = SelectedIndex();
    if (i == 0) return std::nullopt;
    if (IsAreaLoaded(areas_, i)) {
        ShowMessage(kAreaLoadedNoEdit, MsgButtons::Ok, MsgIcon::Warning);
        return std::nullopt;
    }
    return i;
}

bool AreaChooser::Delete() {
    const int position = selected_;
    if (DeleteSceneryArea(home_, areas_, SelectedIndex()) != AreaDeleteResult::Deleted)
        return false;
    Fill();
    const int count = static_cast<int>(items_.size());
    // Deleting the last of three (position 2) leaves two items and selects position 1; deleting
    // the only one selects -1.
    Select(position < count ? position : count - 1);
    return true;
}

}  // namespace vp
