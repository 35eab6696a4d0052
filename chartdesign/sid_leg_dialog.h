// SPDX-License-Identifier: GPL-3.0-or-later
// The departure window's leg dialog ("Set SID Properties") as values: loading in add or
// properties mode, its combo events, the new leg built on OK and the properties stored.
#pragma once

#include <cstdint>
#include <string>

#include "charts/chart_combo_list.h"
#include "charts/chart_env.h"
#include "core/charts/chart_record.h"

namespace vp {

inline constexpr const char* kSidLegDialogCaption = "Set SID Properties";
inline constexpr const char* kSidNoBranch = "(none)";

// The dialog's shared results with its window.
struct LegDialogResult {
    std::string Mode = "ADD";  // "ADD" or "PROP"
    bool Cancelled = true;
    int32_t NewLeg = 0;
    bool AddMode() const { return Mode == "ADD"; }
};

struct SidLegValues {
    int Tab = 0;  // 0 "Runway specific", 1 "SID/Transition"
    bool RunwayTabEnabled = true, SidTabEnabled = true;
    bool OkEnabled = false;
    // "Runway specific"
    std::string IdRwy, NameRwy;  // T_IdRWY, T_NameRWY
    ComboList Runways;           // CB_Rwy, item data = DepRunways index
    ComboList Entry;             // CB_SIDEntry, item data = index in EntryFixes
    Table1<LegPosition> EntryFixes;
    // "SID/Transition"
    std::string Id, Name;  // T_Id, T_Name
    bool Sid = true;       // OPT_SIDorTrans(0), else "Transition"
    bool TransitionEnabled = false;
    ComboList FixNames;  // CB_NameTrans
    ComboList Exit;      // CB_SIDExit, item data = index in BranchFixes, 0 "(none)"
    Table1<LegPosition> BranchFixes;
    int32_t Leg = 0;  // the leg shown in properties mode
};

// Loads the dialog; in properties mode for the leg (the window's chosen CB_App entry).
void LoadSidLegDialog(SidLegValues& v, const Chart& chart, bool addMode, int32_t leg);
void SidRunwayChosen(SidLegValues& v, const Chart& chart, bool addMode);  // CB_Rwy_Click
void SidExitChosen(SidLegValues& v, const Chart& chart);                  // CB_SIDExit_Click
void SidFixNameChosen(SidLegValues& v, const Chart& chart);               // CB_NameTrans_Click

// OK in add mode: the new leg of the shown tab with its first fixes; returns its index.
int32_t BuildNewSidLeg(Chart& chart, const SidLegValues& v, const ChartEnv& env);
// OK in properties mode.
void StoreSidLegProperties(Chart& chart, const SidLegValues& v, const ChartEnv& env);
// Closing: nothing when cancelled, else the mode's change.
void CloseSidLegDialog(Chart& chart, const SidLegValues& v, LegDialogResult& result,
                       const ChartEnv& env);

}  // namespace vp
