// SPDX-License-Identifier: GPL-3.0-or-later
#include "flightplan/plan_row_texts.h"

#include <cmath>
#include <cstdlib>

#include "core/geo/geodesy.h"
#include "core/text/number_format.h"
#include "core/text/text_formats.h"
#include "core/units/length_units.h"

namespace vp {

namespace {

// Builds the texts of the plan grid and its totals from finished plan rows, without changing them.
// PlanRowTexts fills the five cells of a line and has FormatNavaidReference write the navaid part,
// which joins up to two tunings with the navaids' descriptions. PlanTotals needs just the take-off
// row, whose remaining distance, time and fuel cover the whole plan.
struct KindName {
    int32_t Kind;
    const char* Name;
};
// The kinds have gaps, so they are searched as pairs instead of used as an index.
constexpr std::array<KindName, 16> kNavaidKindNames = {{{0, "LOC"},
                                                        {1, "ILS"},
                                                        {2, "LOC/DME"},
                                                        {3, "ILS/DME"},
                                                        {4, "VOR(inop)"},
                                                        {5, "VOR"},
                                                        {6, "DME"},
                                                        {7, "VOR/DME"},
                                                        {8, "NDB"},
                                                        {12, "MRK"},
                                                        {13, "MRK-I"},
                                                        {14, "MRK-M"},
                                                        {15, "MRK-O"},
                                                        {16, "ISC"},
                                                        {20, "APT"},
                                                        {24, "RWY"}}};

// The position is the mode Mod 20, so the order must stay and "Unused" keeps place 4 filled.
constexpr std::array<const char*, 12> kHeadingModeNames = {"none",   "VECTOR", "DIRECT", "RADIAL",
                                                           "Unused", "LNAV",   "LOC",    "ILS",
                                                           "DMEARC", "TCD",    "HDG",    "VFR"};

std::string Degrees(float value) {
    return FormatDecimal(value, 3, 0, 0) + kDegreeSign;
}

// "R" with the radial from the navaid, or "D" with the DME distance.
std::string Tuning(int32_t nav, float value) {
    // The sign of nav picks radial or distance, and the sign of value tells which way the radial
    // points: 90 is turned round to 270, while -90 is shown as 90.
    if (nav < 0) {
        float radial = std::fabs(value);
        if (value >= 0) radial = Normalize360(radial + 180.0f);
        return "R" + Degrees(radial);
    }
    return "D" + FormatDecimal(std::fabs(value), 1, 1, 1);
}

std::string Description(int32_t index, const PlanNavaidList& navaids) {
    if (index <= 0 || static_cast<size_t>(index) >= navaids.size()) return "";
    const PlanNavaid& n = navaids[static_cast<size_t>(index)];
    return " " + n.Ident + " (" + FormatDecimal(n.Freq, 3, 2, 2) + " " + NavaidTypeName(n.Kind) +
           " " + n.Name + ")";
}

}  // namespace

const std::array<PlanGridColumn, kPlanGridColumns> kPlanGridColumnTable = {{
    {"ID                     ", GridAlign::LeftCentre},
    {"Crs      ", GridAlign::Centre},
    {"Length     ", GridAlign::Right},
    {"Alt            ", GridAlign::Right},
    {"Navaids                                                                      ",
     GridAlign::Left},
}};

PlanGridLineHeights PlanGridHeights(int32_t planGridRowHeight) {
    // Whole-number division drops an odd twip: 481 gives 240, hence 260 for the header line and
    // 250 for the others.
    const int32_t half = planGridRowHeight / 2;
    return {half + 20, half + 10};
}

std::string NavaidTypeName(int32_t kind) {
    for (const KindName& k : kNavaidKindNames)
        if (k.Kind == kind) return k.Name;
    return "<unknown>";
}

std::string HeadingModeName(int32_t mode) {
    // A negative mode leaves a negative remainder, so the lower bound is tested too. Mode 105
    // leaves 5 and, being above 100, reads "LNAV/IC".
    const int32_t base = mode % 20;
    std::string name = base >= 0 && base < static_cast<int32_t>(kHeadingModeNames.size())
                           ? kHeadingModeNames[static_cast<size_t>(base)]
                           : "<unknown>";
    if (mode > 100) name += "/IC";
    return name;
}

std::string FormatNavaidReference(int32_t nav1, float nav1Value, int32_t nav2, float nav2Value,
                                  const PlanNavaidList& navaids) {
    const int32_t h = std::abs(nav1);
    const int32_t k = std::abs(nav2);
    std::string text;
    if (h != 0) {
        text = Tuning(nav1, nav1Value);
        // When both tunings use the same navaid, its description is written once, after the
        // second: -5 and 5 give the radial, the distance, then navaid 5.
        if (h != k) text += Description(h, navaids);
    }
    if (k != 0) text += " / " + Tuning(nav2, nav2Value) + Description(k, navaids);
    return text;
}

PlanGridRowTexts PlanRowTexts(const PlanWaypoint& row, size_t index,
                              const PlanNavaidList& navaids) {
    PlanGridRowTexts cells;
    cells[0] = row.Ident;
    if (index > 0) {
        cells[1] = Degrees(Normalize360(row.MagInCourse));
        cells[2] = FormatDecimal(row.LegNm, 1, 0, 0) + " NM";
    }
    cells[3] = " " + FormatAltitude(row.Altitude * kMetresToFeetSingle, row.AltitudeKind, 0);
    const std::string reference =
        FormatNavaidReference(row.Nav1, row.Nav1Value, row.Nav2, row.Nav2Value, navaids);
    // An intercept leg is tested first and shows its reference whatever NavaidValid says. The
    // course has the variation added and is brought back into the circle: 350 with 15 gives 5. If
    // neither case holds, the cell stays empty.
    if (row.HeadingMode > 100)
        cells[4] = "Crs " + Degrees(Normalize360(row.InterceptCourse + row.MagVar)) + ", Icpt " +
                   reference;
    else if (row.NavaidValid != 0)
        cells[4] = reference;
    return cells;
}

PlanTotalTexts PlanTotals(const PlanWaypoint& takeOff) {
    PlanTotalTexts totals;
    const long long nm = std::llround(static_cast<double>(takeOff.RemainingNm));
    // The picture "#####" shows nothing for zero.
    totals.Distance = (nm == 0 ? std::string() : FormatWhole(nm)) + " NM";
    // Rounded to whole minutes before the split, so the minutes cannot show 60: 7170 seconds are
    // 119.5 minutes, rounded to 120 and shown as 02:00.
    const long long minutes = std::llround(static_cast<double>(takeOff.LegTimeToDest) / 60.0);
    totals.Eta = FormatWhole(minutes / 60, 2) + ":" + FormatWhole(minutes % 60, 2);
    totals.Fuel = FormatDecimal(takeOff.FuelToDest, 1, 0, 0) + " lb";
    return totals;
}

}  // namespace vp
