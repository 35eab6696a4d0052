// SPDX-License-Identifier: GPL-3.0-or-later
// The map's pop-up menu mnuPopUpMap as data: its items in order with caption, enabled,
// visible and checked state. A presenter shows it and answers the chosen item's name.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vp {

struct PopUpItem {
    std::string Name;
    std::string Caption;  // "-" for a separator
    bool Enabled = true;
    bool Visible = true;
    bool Checked = false;
};

struct MapPopUpMenu {
    std::vector<PopUpItem> Items;

    // The items as they stand before the first showing.
    static MapPopUpMenu Initial();
    PopUpItem& Item(const std::string& name);
    const PopUpItem& Item(const std::string& name) const;
};

inline constexpr const char* kPopUpHeadline = "mnuPopUpMapHeadline";
inline constexpr const char* kPopUpSetFixPosition = "mnuPopUpMapSetFixPosition";
inline constexpr const char* kPopUpToChart = "mnuPopUpMapToChart";
inline constexpr const char* kPopUpInsertFix = "mnuPopUpMapInsertFix";
inline constexpr const char* kPopUpDeleteFix = "mnuPopUpMapDeleteFix";
inline constexpr const char* kPopUpSetNewRef = "mnuPopUpMapSetNewRef";
inline constexpr const char* kPopUpWxSeparator = "mnuPopUpMapSepWXToFp";
inline constexpr const char* kPopUpWxToFp = "mnuPopUpWxToFP";
inline constexpr const char* kPopUpTopWindow = "mnuPopUpTopWindow";
inline constexpr const char* kNoNavaidFound = "No Navaid found";

// True for an item whose choice runs the target of its own name (the design windows' items, the
// plan window's weather item); the map answers the headline and the top-most switch itself.
bool PopUpItemRunsTarget(const PopUpItem& item);

// The object a right click found, as the pop-up shows it.
struct PopUpObject {
    int32_t Id = 0;  // ObjectId, 0 or less when nothing was found
    std::string KindText, Ident, Name;
    std::string RangeLabel;  // " (" + range + " NM)" or empty
    float Lat = 0, Lon = 0;
    bool FitsActiveChart = false;  // may be used in the active design window's chart
};

}  // namespace vp
