// SPDX-License-Identifier: GPL-3.0-or-later
// The en-route ("En Route Design") window without widgets: the departure and destination
// lists, the pair choice with its keyboard rule, the new chart between the two airports, a
// stored chart, the "&Waypoint" tab with the airway list and the altitude against the minimum.
#pragma once

#include <cstdint>
#include <string>

#include "chartdesign/terminal_chart.h"
#include "charts/design_window.h"
#include "core/charts/chart_record.h"

namespace vp {

inline constexpr const char* kSameAirportsMessage =
    "Please select different Airports for Departure and Destination !";

// One airport list of the window: its entries and its Tag ("1": the next Click only clears it).
struct AirportListControl {
    ComboList List;  // sorted; item data = airport index, 0 for the entry of a stored chart
    std::string Tag;
};

enum class AirportSide { Departure, Destination };

// Controls of the en-route window beyond the family's.
struct EnRouteControls {
    AirportListControl Departure;    // CB_ApDept
    AirportListControl Destination;  // CB_ApDest
    bool TabEnabled = false;         // TAB_Main: no rows until the pair is chosen
    ViewRect MapBox;                 // the airport pair's map box
    // "&Waypoint"
    ComboList Airways;         // CB_Airways, sorted: "(none)" (0) and the joining airway segments
    bool AltitudeRed = false;  // L_Alt below the fix's minimum altitude
    bool SegTypeVisible = false, RepTypeVisible = false;
    int32_t LineType = kSegmentStandard;  // O_LineType(1) or O_LineType(4)

    AirportListControl& List(AirportSide side) {
        return side == AirportSide::Departure ? Departure : Destination;
    }
};

struct EnRouteSettings {
    float NavaidRadiusNm = 250;  // chart navaids around either airport
    bool IcaoFirst = false;      // airport labels "ICAO (Name)"
};

// Both lists get the airports inside the visible map. With exactly one, both select it in turn
// and the pair is refused. Returns how many airports were listed.
int FillEnRouteAirportLists(TerminalShell& shell, DesignWindow& w, EnRouteControls& ec,
                            const EnRouteSettings& s, const Table1<AirportRecord>& airports);

// A key in a list: Enter (true) empties the Tag and answers that the Click is to run; any
// other key sets the Tag "1" (the Click an arrow key raises then builds nothing).
bool AirportListKey(EnRouteControls& ec, AirportSide side, bool enter);

// The Click of a list (its selection already set): ignored while filling; a Tag set is only
// cleared; else the chart is built for the pair. Returns whether it was built.
bool AirportListClick(TerminalShell& shell, DesignWindow& w, EnRouteControls& ec,
                      const EnRouteSettings& s, const Table1<AirportRecord>& airports,
                      AirportSide side);

// Builds the default chart between the two chosen airports (both lists then locked). The same
// entry in both lists is refused, with a message when both are airports of the table.
bool CreateChartForAirports(TerminalShell& shell, DesignWindow& w, EnRouteControls& ec,
                            const EnRouteSettings& s, const Table1<AirportRecord>& airports);

// A chart opened from the chart file dialog: its airports (lists locked), map box, rows.
void ShowStoredEnRouteChart(TerminalShell& shell, DesignWindow& w, EnRouteControls& ec,
                            const EnRouteSettings& s);

// The airways stored from the from fix's intersection to the to fix's, sorted, with the
// segment's airway selected ("(none)" when not listed). Showing changes no chart data.
void FillAirwayCombo(ComboList& combo, const WorldData& world, const ChartSegment& segment,
                     const ChartWaypoint& fromFix, const ChartWaypoint& toFix);

// The line type option of a segment: O_LineType(4) for a great circle, else O_LineType(1).
int32_t EnRouteLineType(const Chart& chart, int32_t segment);

// The "&Waypoint" and "&Route" tabs for the segment of a row.
void FillEnRouteWaypointTab(DesignWindow& w, EnRouteControls& ec, int32_t leg, int32_t segment,
                            int32_t row);

// L_Alt's colour for a row: its fix's stored altitude against its minimum altitude.
void UpdateAltitudeColour(DesignWindow& w, EnRouteControls& ec, int32_t row);

// CB_Airways chosen for the row shown: name and minimum altitude to the segment and its fix.
void ChooseSegmentAirway(DesignWindow& w, EnRouteControls& ec, int32_t row);

// L_Alt double-clicked: the row's fix climbs to its minimum altitude.
void RaiseAltitudeToMinimum(DesignWindow& w, EnRouteControls& ec, int32_t row);

}  // namespace vp
