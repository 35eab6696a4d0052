// SPDX-License-Identifier: GPL-3.0-or-later
// The texts of the plan grid's rows and totals, shared with the printed plan. Texts are 8-bit:
// the degree sign is the byte B0.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "flightplan/plan_rows.h"

namespace vp {

// Short name of a navaid kind ("VOR/DME"); "<unknown>" for kinds without one.
std::string NavaidTypeName(int32_t kind);

// Name of a heading mode (mode Mod 20), with "/IC" for intercept legs (mode above 100).
std::string HeadingModeName(int32_t mode);

// "R270° / D12.3 ZUE (110.05 VOR/DME Zurich)": a negative Nav is a radial (shown from the
// navaid), a positive one a DME distance. Navaid numbers outside the list give no description.
std::string FormatNavaidReference(int32_t nav1, float nav1Value, int32_t nav2, float nav2Value,
                                  const PlanNavaidList& navaids);

enum class GridAlign { LeftCentre, Centre, Right, Left };

struct PlanGridColumn {
    const char* Header;  // untrimmed: its printed width is the column's width
    GridAlign Align;
};
inline constexpr int kPlanGridColumns = 5;
extern const std::array<PlanGridColumn, kPlanGridColumns> kPlanGridColumnTable;

using PlanGridRowTexts = std::array<std::string, kPlanGridColumns>;

// Line heights of the grid in twips, from the window's PlanGridRowHeight (twice the designed
// height of its first line): the header line half of it + 20, every other line half of it + 10.
struct PlanGridLineHeights {
    int32_t Header = 0, Row = 0;
};
PlanGridLineHeights PlanGridHeights(int32_t planGridRowHeight);

// One grid line of plan row `index` (row 0 is the take-off: no course and length).
PlanGridRowTexts PlanRowTexts(const PlanWaypoint& row, size_t index, const PlanNavaidList& navaids);

struct PlanTotalTexts {
    std::string Distance, Eta, Fuel;
};
// Totals from the take-off row: " NM", "hh:mm", " lb".
PlanTotalTexts PlanTotals(const PlanWaypoint& takeOff);

}  // namespace vp
