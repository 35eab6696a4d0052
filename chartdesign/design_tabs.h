// SPDX-License-Identifier: GPL-3.0-or-later
// The tabs of a design window for the segment of a grid row: the visible tab refreshed under
// the filling guard, the navaid tab with its locks and slots, the holding and procedure-turn
// frames.
#pragma once

#include <cstdint>
#include <string>

#include "charts/design_window.h"

namespace vp {

// A course as three whole degrees, 0 to 359 ("005").
std::string WholeDegreesText(float course);

// Refills the visible tab; DesignFormFilling is the filling flag meanwhile and 0 afterwards.
void RefreshDesignTab(DesignWindow& w, int32_t row, bool filling);
// The visible tab's controls as the chart holds the segment of a row, as a window opened afresh
// on that row shows them; the caller holds the filling guard and shows the controls.
void FillDesignTab(DesignWindow& w, int32_t row);
void ShowNavaidTab(DesignWindow& w, int32_t segment);
void ShowHoldFrame(DesignWindow& w, int32_t segment);
void ShowProcTurnFrame(DesignWindow& w, int32_t segment);

// Stores CHK_Hdg(slot) (radial) or CHK_Dist(slot) in the segment of a row.
void ToggleNavaidFix(DesignWindow& w, bool radial, int slot, int32_t row);
// Puts a chart navaid into a slot; another navaid than before clears the slot's locks.
void SetSegmentNavaidSlot(DesignWindow& w, int slot, int32_t segment, int32_t navaid);

}  // namespace vp
