// SPDX-License-Identifier: GPL-3.0-or-later
// The arrival window's leg dialog ("Set STAR Properties") as values: transitions into the
// STAR, vias branching off it, and the names of main legs.
#pragma once

#include <cstdint>
#include <string>

#include "chartdesign/sid_leg_dialog.h"

namespace vp {

inline constexpr const char* kStarLegDialogCaption = "Set STAR Properties";
inline constexpr const char* kStarNoEntry = "(None)";

struct StarLegValues {
    int Tab = 0;  // 0 "Transition", 1 "Via"
    bool TransitionTabEnabled = true, ViaTabEnabled = true;
    bool MainFrame = false;  // F_STARMain shown instead of the tabs
    // "Transition"
    std::string IdTrans, NameTrans;  // T_IdTrans, T_NameTrans
    ComboList TransNames;            // CB_TransName
    ComboList Entry;                 // CB_STAREntry, item data = index in EntryFixes, 0 "(None)"
    Table1<LegPosition> EntryFixes;
    // "Via"
    std::string IdVia, NameVia;  // T_IdVia, T_NameVia
    ComboList ViaNames;          // CB_ViaName
    ComboList Exit;              // CB_STARExit, item data = index in BranchFixes
    Table1<LegPosition> BranchFixes;
    // F_STARMain
    std::string IdMain, NameMain;  // T_IdMain, T_NameMain
    ComboList MainNames;           // CB_NameMain
    int32_t Leg = 0;               // the leg shown in properties mode
};

void LoadStarLegDialog(StarLegValues& v, const Chart& chart, bool addMode, int32_t leg);
void StarTransNameChosen(StarLegValues& v, const Chart& chart);  // CB_TransName_Click
void StarViaNameChosen(StarLegValues& v, const Chart& chart);    // CB_ViaName_Click
void StarMainNameChosen(StarLegValues& v, const Chart& chart);   // CB_NameMain_Click

int32_t BuildNewStarLeg(Chart& chart, const StarLegValues& v, const ChartEnv& env);
void StoreStarLegProperties(Chart& chart, const StarLegValues& v, const ChartEnv& env);
void CloseStarLegDialog(Chart& chart, const StarLegValues& v, LegDialogResult& result,
                        const ChartEnv& env);

}  // namespace vp
