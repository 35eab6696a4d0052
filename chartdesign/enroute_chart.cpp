// SPDX-License-Identifier: GPL-3.0-or-later
#include "chartdesign/enroute_chart.h"

#include <algorithm>

#include "chartdesign/design_grid.h"
#include "chartdesign/design_spins.h"
#include "chartdesign/enroute_default.h"
#include "chartdesign/enroute_rules.h"
#include "chartdesign/leg_dialog_geometry.h"
#include "chartdesign/navaid_collection.h"
#include "charts/chart_combos.h"
#include "charts/chart_fix_texts.h"
#include "charts/chart_navaid_lookups.h"
#include "charts/chart_pools.h"
#include "charts/chart_upkeep.h"
#include "core/units/length_units.h"
#include "mainwindow/map/map_runways.h"
#include "platform/message_service.h"

namespace vp {
namespace {

// Builds an en-route chart from two picked airports and fills the window's waypoint tab. A click
// in either list passes through AirportListClick to CreateChartForAirports, which copies the
// airports, collects navaids, builds the default legs and ends in ShowRouteRows.
// ShowStoredEnRouteChart joins at that last step with a chart that already has its content. Both
// lock the airport lists. Afterwards the row functions read the end fix of a row's segment, and
// AltitudeRed has to be recomputed whenever the altitude or its minimum may have changed.
std::string AirportLabel(const AirportRecord& a, const EnRouteSettings& s) {
    return FormatAirportName(a.Name, a.Icao, s.IcaoFirst);
}

// Works on the chart's own copy of the record, so the scenery's airport stays unchanged. The
// runways are looked up for that copy, which must therefore be filled first; the reciprocals are
// then added to the list found.
void TakeAirport(AirportRecord& airport, Table1<RunwayRecord>& runways, const AirportRecord& chosen,
                 const SceneryTables& scenery) {
    airport = chosen;
    runways = GetAirportRunways(airport, scenery.RunwayTable);
    AddReciprocalRunways(runways);
}

void LockLists(EnRouteControls& ec) {
    ec.Departure.List.Enabled = ec.Destination.List.Enabled = false;
}

// The map box over the pair; the map is fitted to it without drawing.
void FitPairBox(TerminalShell& shell, EnRouteControls& ec, const Chart& chart) {
    AirportPairMapBox(ec.MapBox, chart.DepAirport, chart.DestAirport);
    shell.FitMapView(ec.MapBox, true);
}

// The rows of the route leg with its neighbours, row 1 shown; the window is open for editing.
void ShowRouteRows(TerminalShell& shell, DesignWindow& w, EnRouteControls& ec, bool skipRefresh) {
    shell.SetDesignModeLayers(w.Kind());
    shell.PressSelectFix(skipRefresh);
    // The window shows no leg list; the hidden one holds the route leg for the shared refills.
    DesignControls& c = w.Controls();
    // The combo is emptied and given its single leg before the grid is filled, since the refills
    // expect to find that leg there.
    c.Legs.Clear();
    AddLegToCombo(c.Legs, w.ChartOf(), kEnRouteRouteLeg, true);
    FillGridForLeg(w, kEnRouteRouteLeg);
    ec.TabEnabled = true;
    ChartDesignState& d = w.Design();
    d.DesignWindowOpen[static_cast<size_t>(w.Kind())] = kTrue;
    d.DesignAwaitingAirport[static_cast<size_t>(w.Kind())] = kFalse;
    // An empty grid has no row to select.
    if (w.RowIndex().UpperBound() >= 1) SelectGridRow(w, 1, false);
    shell.EnableSceneryMenu();
    shell.UpdateChartFileMenus(w.Kind());
    w.ControlsChanged();
    // The map was fitted without drawing, so it is drawn here, once the rows and the selection are
    // in place.
    w.DrawMap();
}

// Refers into the chart's pool; a caller that goes on to change the fix and still needs the old
// values must copy it.
const ChartWaypoint& SegmentEndFix(DesignWindow& w, int32_t row) {
    const Chart& chart = w.ChartOf();
    return PoolAt(chart.Waypoints,
                  PoolAt(chart.Segments, SegmentOfRow(chart, w.RowIndex(), row)).ToFix);
}

bool RowInGrid(DesignWindow& w, int32_t row) {
    return row >= 1 && row <= w.RowIndex().UpperBound();
}

}  // namespace

int FillEnRouteAirportLists(TerminalShell& shell, DesignWindow& w, EnRouteControls& ec,
                            const EnRouteSettings& s, const Table1<AirportRecord>& airports) {
    const ViewRect view = shell.MapViewRect();
    const int n = FillAirportList(ec.Departure.List, airports, view, s.IcaoFirst);
    FillAirportList(ec.Destination.List, airports, view, s.IcaoFirst);
    if (n != 1) return n;
    // The only airport is picked in one list after the other: the second pick is refused.
    ec.Destination.List.Selected = -1;
    // Destination is at -1 here, so CreateChartForAirports returns before it can show a message.
    AirportListClick(shell, w, ec, s, airports, AirportSide::Departure);
    ec.Destination.List.Selected = 0;
    AirportListClick(shell, w, ec, s, airports, AirportSide::Destination);
    return n;
}

bool AirportListKey(EnRouteControls& ec, AirportSide side, bool enter) {
    // A key other than Enter leaves a mark, so that moving through the list with the keyboard does
    // not build a chart at each entry.
    ec.List(side).Tag = enter ? "" : "1";
    return enter;
}

bool AirportListClick(TerminalShell& shell, DesignWindow& w, EnRouteControls& ec,
                      const EnRouteSettings& s, const Table1<AirportRecord>& airports,
                      AirportSide side) {
    if (w.Design().DesignFormFilling != 0) return false;
    AirportListControl& list = ec.List(side);
    // The mark is used up by the click it suppresses; the next click counts again.
    if (!list.Tag.empty()) {
        list.Tag.clear();
        return false;
    }
    return CreateChartForAirports(shell, w, ec, s, airports);
}

bool CreateChartForAirports(TerminalShell& shell, DesignWindow& w, EnRouteControls& ec,
                            const EnRouteSettings& s, const Table1<AirportRecord>& airports) {
    const ComboList& dep = ec.Departure.List;
    const ComboList& dest = ec.Destination.List;
    // Nothing happens until both lists have a choice, so the airports can be picked in either
    // order.
    if (dep.Selected < 0 || dest.Selected < 0) return false;
    if (dep.Selected == dest.Selected) {
        // Entries with item data 0, as ShowStoredEnRouteChart adds them, are refused silently.
        if (dep.SelectedData() > 0 && dest.SelectedData() > 0)
            ShowMessage(kSameAirportsMessage, MsgButtons::Ok, MsgIcon::Information);
        return false;
    }
    const int32_t from = dep.SelectedData(), to = dest.SelectedData();
    // Item data is an index into airports, counted from 1. This is the last refusal, and it comes
    // before the pointer, the lists or the chart are touched.
    if (from < 1 || from > airports.UpperBound() || to < 1 || to > airports.UpperBound())
        return false;
    shell.SetBusyPointer(true);
    LockLists(ec);

    Chart& chart = w.ChartOf();
    const SceneryTables& scenery = w.Env().SceneryTablesOrNone();
    TakeAirport(chart.DepAirport, chart.DepRunways, airports[static_cast<size_t>(from)], scenery);
    TakeAirport(chart.DestAirport, chart.DestRunways, airports[static_cast<size_t>(to)], scenery);
    FitPairBox(shell, ec, chart);

    // Only VORs and NDBs around either airport: an en-route chart takes no ILS and no markers.
    static const Table1<IlsRecord> noIls;
    static const Table1<MarkerRecord> noMarkers;
    // The pair goes in as two points, departure then destination, not sorted into a lower and an
    // upper corner.
    const ViewRect pair{
        static_cast<float>(chart.DepAirport.Lon), static_cast<float>(chart.DepAirport.Lat),
        static_cast<float>(chart.DestAirport.Lon), static_cast<float>(chart.DestAirport.Lat)};
    // The radius is set in NM and passed in metres: 50 NM becomes 92600.
    CollectChartNavaids(chart.Navaids, noIls, scenery.VorTable, scenery.NdbTable, noMarkers, pair,
                        s.NavaidRadiusNm * kNmToMetresSingle, "", w.Env());
    DesignControls& c = w.Controls();
    // The areas go into the chart first, because the list is filled from the chart. In the same
    // way the navaid combos need the navaids collected above.
    StoreLoadedAreasInChart(chart, shell.Areas());
    FillChartAreaList(c, chart);
    FillNavaidCombos(c.Slots[0].Ref, c.Slots[1].Ref, chart.Navaids);
    // The route leg must exist before ShowRouteRows lists its rows.
    BuildDefaultEnRouteLegs(chart, w.Env());

    ShowRouteRows(shell, w, ec, false);
    shell.SetBusyPointer(false);
    return true;
}

void ShowStoredEnRouteChart(TerminalShell& shell, DesignWindow& w, EnRouteControls& ec,
                            const EnRouteSettings& s) {
    Chart& chart = w.ChartOf();
    // Item data 0 on both: the Clicks of this filling build nothing and show no message.
    for (auto [list, airport] : {std::pair{&ec.Departure, &chart.DepAirport},
                                 std::pair{&ec.Destination, &chart.DestAirport}}) {
        list->List.Clear();
        list->List.Add(AirportLabel(*airport, s), 0);
        list->List.Selected = 0;
        // Drops a key mark left from before, which would otherwise swallow a later click.
        list->Tag.clear();
    }
    LockLists(ec);
    FitPairBox(shell, ec, chart);
    DesignControls& c = w.Controls();
    // Navaids, runways and legs are taken as the chart holds them; only the controls are filled.
    FillNavaidCombos(c.Slots[0].Ref, c.Slots[1].Ref, chart.Navaids);
    ShowRouteRows(shell, w, ec, true);
}

void FillAirwayCombo(ComboList& combo, const WorldData& world, const ChartSegment& segment,
                     const ChartWaypoint& fromFix, const ChartWaypoint& toFix) {
    const AirwayChoices choices = ListSegmentAirways(world, segment, fromFix, toFix);
    combo.Clear();
    for (const AirwayChoice& a : choices.Items) combo.Add(a.Name, a.Segment);
    // Has to precede the search below, whose result is a position in the sorted list.
    SortComboByText(combo);
    // The segment's airway is matched by name, and the first of equal names is taken. If it is not
    // listed, the entry with item data 0 is selected instead.
    const auto at = std::find(combo.Texts.begin(), combo.Texts.end(), segment.Airway);
    combo.Selected =
        at != combo.Texts.end() ? static_cast<int>(at - combo.Texts.begin()) : combo.Find(0);
}

int32_t EnRouteLineType(const Chart& chart, int32_t segment) {
    // Every type but the great circle is shown as standard.
    return PoolAt(chart.Segments, segment).SegmentType == kSegmentGreatCircle ? kSegmentGreatCircle
                                                                              : kSegmentStandard;
}

void FillEnRouteWaypointTab(DesignWindow& w, EnRouteControls& ec, int32_t leg, int32_t segment,
                            int32_t row) {
    const Chart& chart = w.ChartOf();
    DesignControls& c = w.Controls();
    const ChartSegment& s = PoolAt(chart.Segments, segment);
    const ChartWaypoint& from = PoolAt(chart.Waypoints, s.FromFix);
    const ChartWaypoint& to = PoolAt(chart.Waypoints, s.ToFix);
    c.FixTextBack = FixTextBackColour(to.NameSetByUser, c.SegType.Window);
    c.FixId = to.Ident;
    c.FixName = to.Name;
    FillAirwayCombo(ec.Airways, w.Env().WorldOrNone(), s, from, to);
    c.Course = FormatSegmentCourse(chart, segment, w.Env());
    c.Altitude = FormatFixAltitude(to, PoolAt(chart.Legs, leg).LegType, false);
    // A fix without an altitude type has nothing to spin.
    EnableSpinPair(c.AltitudeSpin, to.AltitudeType != kAltitudeNone, c.SegType.ButtonFace);
    // The first row is where the route starts, so no line leads to it that could have a type.
    ec.SegTypeVisible = row > 1;
    ec.LineType = EnRouteLineType(chart, segment);
    // Only the first of the shared options can be on here; a great circle leaves all three off and
    // is carried by ec.LineType.
    c.LineType = {ec.LineType == kSegmentStandard, false, false};
    c.SegType.FlyOverChecked = false;
    // Reporting applies between the ends of the route: with Rows() at 6, rows 2, 3 and 4 show it.
    ec.RepTypeVisible = row > 1 && row < c.Grid.Rows() - 1;
    c.ReportingPoint = s.ReportingPoint;
    ec.AltitudeRed = AltitudeBelowMinimum(to.Altitude, to.MinAltitude);
}

void UpdateAltitudeColour(DesignWindow& w, EnRouteControls& ec, int32_t row) {
    if (!RowInGrid(w, row)) return;
    const ChartWaypoint& f = SegmentEndFix(w, row);
    ec.AltitudeRed = AltitudeBelowMinimum(f.Altitude, f.MinAltitude);
}

void ChooseSegmentAirway(DesignWindow& w, EnRouteControls& ec, int32_t row) {
    if (!RowInGrid(w, row) || ec.Airways.Selected < 0) return;
    ApplyAirwayChoice(w.ChartOf(), SegmentOfRow(w.ChartOf(), w.RowIndex(), row),
                      ec.Airways.SelectedData(), w.Env().WorldOrNone());
    // Follows the airway choice, so the colour is judged on the fix as the chart holds it then.
    UpdateAltitudeColour(w, ec, row);
    // During a fill the choice is still applied, but the map is not repainted.
    if (w.Design().DesignFormFilling == 0) w.RepaintMap();
}

void RaiseAltitudeToMinimum(DesignWindow& w, EnRouteControls& ec, int32_t row) {
    if (!RowInGrid(w, row)) return;
    // A copy, because SpinFixAltitude writes to the fix itself.
    const ChartWaypoint f = SegmentEndFix(w, row);
    // The step is the difference in feet: 600 m against a minimum of 900 m gives about 984 ft.
    // Passing the minimum as the floor too catches what the conversion may lose. A segment that is
    // not editable beeps and keeps its altitude.
    SpinFixAltitude(w, row, (f.MinAltitude - f.Altitude) * kMetresToFeetSingle, f.MinAltitude);
    UpdateAltitudeColour(w, ec, row);
}

}  // namespace vp
