// SPDX-License-Identifier: GPL-3.0-or-later
// The route pages' lists: candidate charts, the legs of a chosen chart and the runways, each a
// view of a choice list inside the plan's route. Rebuilding a list keeps the user's earlier
// choices by entry id; clicks write straight into the entries. Also the cruise airspace ranges
// and the check of a stored plan's charts against the catalogue.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/charts/chart_record.h"
#include "flightplan/flight_plan.h"
#include "flightplan/plan_state.h"

namespace vp {

inline constexpr const char* kVectorsChoiceText = "(Vectors)";
inline constexpr int32_t kVectorsId = -1;

// One line of a check-box list: Entry is the index of its ChoiceEntry (or runway).
struct ChoiceItem {
    std::string Text;
    int32_t Entry = 0;
    bool Selected = false;

    bool operator==(const ChoiceItem&) const = default;
};
using ChoiceItems = std::vector<ChoiceItem>;

// The Selected (-1 or 0) of the first copied entry with that id, else fallback.
int32_t PreviousChoice(const Table1<ChoiceEntry>& copy, int32_t id, int32_t fallback);
// A list with items but none ticked gets its first item ticked, in the entry as well.
void KeepOneChoiceSelected(ChoiceItems& items, Table1<ChoiceEntry>& choices);
// Ticks exactly the items whose entry has this id and writes that into the entries.
void SelectChoiceById(ChoiceItems& items, Table1<ChoiceEntry>& choices, int32_t id);

// "(Vectors)" and the catalogue's charts of the kind at the plan's airports (SIDs departing
// there, STARs ending near the destination, approaches to it), sorted by text.
ChoiceItems FillChartChoiceList(const PlanRoute& route, Table1<ChoiceEntry>& choices, int kind,
                                const Table1<ChartHeader>& catalogue);

struct SidLegItems {
    ChoiceItems Runways;
    ChoiceItems Transitions;
};
struct StarLegItems {
    ChoiceItems Transitions;
    ChoiceItems Vias;
};
// The legs of a chosen chart; a chart of kind 0 leaves the entries alone and gives no items.
SidLegItems FillSidLegLists(Table1<ChoiceEntry>& choices, const Chart& chart);
StarLegItems FillStarLegLists(Table1<ChoiceEntry>& choices, const Chart& chart);
ChoiceItems FillApproachTransitionList(Table1<ChoiceEntry>& choices, const Chart& chart);

// A click in a candidate list: with no tick left, "(Vectors)" is ticked again.
void ClickChartChoice(ChoiceItems& items, Table1<ChoiceEntry>& choices, size_t item, bool selected);
// A click in a leg list: the list keeps at least one of its items ticked.
void ClickLegChoice(ChoiceItems& items, Table1<ChoiceEntry>& choices, size_t item, bool selected);

// "RWY" + first designator + " (#####0 ft)", sorted by text, ticked by the chosen flags.
std::string RunwayChoiceText(const RunwayRecord& runway);
ChoiceItems RunwayChoiceItems(const Table1<RunwayRecord>& runways, const Table1<int32_t>& chosen);

// Index of the first runway that is the same runway end (heading within 1 degree); 0 none.
int32_t FindSameRunwayEnd(const Table1<RunwayRecord>& runways, const RunwayRecord& runway);
// Takes over a new runway list: a runway seen before keeps its flag, a new one is chosen when
// it is longer than the minimum (feet).
// A plane's minimum runway (metres) in feet, to the hundredth: 1219.2 m is 4000 ft, not a hair
// below it, so a runway of exactly that length is not "longer".
double RunwayMinimumFeet(float metres);
void RebuildRunwayChoices(Table1<RunwayRecord>& runways, Table1<int32_t>& chosen,
                          const Table1<RunwayRecord>& newRunways, double minimumFeet);

struct FlightLevelRange {
    int Lower = 0;
    int Upper = 0;
};
FlightLevelRange AirspaceFlightLevels(int32_t airspace);
// The cruise level an airspace option starts at: the middle of its range.
int AirspaceStartLevel(int32_t airspace);

// After a stored plan is read: slots whose chart left the catalogue are reset (airports kept),
// newer versions are taken over. The report to show; empty when nothing changed.
std::string CheckPlanCharts(PlanRoute& route, PlanState& plans,
                            const Table1<ChartHeader>& catalogue,
                            const AirportRecord& emptyAirport);

}  // namespace vp
