// SPDX-License-Identifier: GPL-3.0-or-later
// The approach window's engine: the airport and then the runway end of a new chart (navaids
// within the approach radius, the markers on the approach course, the runway's ILS, the FAF
// altitude and the runway legs), the display of a stored chart, "&Add", the choice of navaid 1
// of the FAF row (offset ILS) and the leg-name dialog.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "chartdesign/terminal_chart.h"

namespace vp {

// Controls of the approach window beyond the family's.
struct ApproachControls {
    ComboList Airports;           // CB_Ap, sorted, item data = airport index
    ComboList Runways;            // CB_Rwy, sorted, item data = index in DestRunways
    int ChartRunwayItem = -1;     // the runway entry the legs were built for
    bool NewIafEnabled = false;   // CB_NewIAF "&Add"
    bool AppNameEnabled = false;  // CB_AppName "&Name"
    bool TabEnabled = false;
    Table1<MarkerRecord> Markers;  // ApproachMarkers: on the approach course, farthest first
};

inline constexpr const char* kNoRunwaysMessage = "No runways found for selected airport";
inline constexpr const char* kReplaceApproachQuestion =
    "The chart holds initial approach legs.\r\n"
    "Do you want to replace it by a new chart for this runway ?";

// The FAF altitude (metres) from the first entry of the runway list: its elevation plus the
// height, to the nearest thousand feet.
float ApproachFafAltitude(const Table1<RunwayRecord>& runways, float heightFt);
// The map box of a runway end: 0.15° back from its centre against the landing direction.
ViewRect ApproachMapBox(const RunwayRecord& runway);
// The chart's navaids: ILS, VOR, NDB and the markers ("RWY " and the runway) within the
// radius of the airport, then the runway end itself.
void CollectApproachNavaids(Chart& chart, const RunwayRecord& runway,
                            const Table1<MarkerRecord>& markers, float radiusMetres,
                            const ChartEnv& env);

// CB_Ap's click: the airport's runway ends in CB_Rwy; the chart is not built yet.
bool ChooseApproachAirport(TerminalShell& shell, DesignWindow& w, ApproachControls& ac,
                           const Table1<AirportRecord>& airports);
// CB_Rwy's click: builds the chart for the chosen runway end. A chart with initial-approach
// legs is replaced only after a Yes; No puts the list back on the chart's runway.
bool ChooseApproachRunway(TerminalShell& shell, DesignWindow& w, ApproachControls& ac,
                          const TerminalSettings& s);
void BuildApproachForRunway(TerminalShell& shell, DesignWindow& w, ApproachControls& ac,
                            const TerminalSettings& s, int32_t runway);
// A chart opened from the chart file dialog: its airport and runway as single entries.
void ShowStoredApproach(TerminalShell& shell, DesignWindow& w, ApproachControls& ac,
                        const TerminalSettings& s);

// "&Add": an initial-approach leg, listed and shown.
int32_t AddInitialApproachLegToWindow(DesignWindow& w);
// A navaid chosen in CB_Ref(slot) at a row: navaid 1 of the FAF row sets or clears the approach
// ILS (asking about an offset ILS), then the navaid goes into the segment.
void ChooseApproachNavaid(DesignWindow& w, int slot, int32_t navaid, int32_t row);

// The leg-name dialog ("Set Leg Name").
enum LegNameDialogResult : int16_t { kLegNameCancelled = 0, kLegNameOk = -1 };
struct LegNameValues {
    int32_t Leg = 0;
    std::string Ident, Name;  // T_Id, T_Name
    ComboList Names;          // CB_Name: the leg's fixes named by the user
};
void LoadLegNameDialog(LegNameValues& v, const Chart& chart, int32_t leg);
// CB_Name's click: the chosen fix's ident and name.
void LegNameFromFix(LegNameValues& v, const Chart& chart);
// "&Name": the dialog on CB_App's leg; after OK the leg takes the ident and name, its display
// name, combo entry, automatic fix names and grid follow, the row selected before selected
// again. show runs the dialog modally (its close box answers Cancel).
LegNameDialogResult RenameLegByDialog(
    DesignWindow& w, const std::function<LegNameDialogResult(LegNameValues&)>& show);

}  // namespace vp
