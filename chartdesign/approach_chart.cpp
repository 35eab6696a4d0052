// SPDX-License-Identifier: GPL-3.0-or-later
#include "chartdesign/approach_chart.h"

#include <cmath>

#include "chartdesign/approach_legs.h"
#include "chartdesign/approach_rules.h"
#include "chartdesign/design_edit.h"
#include "chartdesign/design_grid.h"
#include "chartdesign/leg_dialog_geometry.h"
#include "chartdesign/navaid_collection.h"
#include "charts/chart_combos.h"
#include "charts/chart_leg_links.h"
#include "charts/chart_navaid_builders.h"
#include "charts/chart_navaid_lookups.h"
#include "charts/chart_pools.h"
#include "charts/chart_segments.h"
#include "charts/chart_upkeep.h"
#include "core/units/angle_units.h"
#include "core/units/length_units.h"
#include "mainwindow/map/map_runways.h"
#include "platform/message_service.h"

namespace vp {
namespace {

// Handed to BoxAroundPoint around the airport. It is twice the runway's half size, so the map
// closes in once a runway end is chosen.
constexpr float kAirportBoxHalfSize = 0.4f;
constexpr float kRunwayBoxHalfSize = 0.2f;
constexpr double kRunwayBoxBack = 0.15;  // degrees, against the landing direction
constexpr const char* kNoIcao = "ZZZZ";

// Gives null when DestRunway lies outside 1 to the table's upper bound, so callers test before
// use. The pointer refers into DestRunways and is good only until that table is filled again.
const RunwayRecord* ChartRunway(const Chart& chart) {
    const int32_t r = chart.DestRunway;
    return r >= 1 && r <= chart.DestRunways.UpperBound() ? &chart.DestRunways[r] : nullptr;
}

// Initial-approach legs are the user's work: legs beyond the two built from the runway.
bool HoldsInitialApproachLegs(const Chart& chart) {
    // The missed and final approach legs have other leg types, so a chart straight from
    // BuildRunwayLegs answers false and can be rebuilt without a question.
    for (int32_t l = 1; l <= chart.Legs.UpperBound(); ++l)
        if (chart.Legs[l].LegType == kLegInitialApproach) return true;
    return false;
}

// Used for a stored chart, whose legs exist already. BuildApproachForRunway sets the same three
// flags itself, but only after its legs are built.
void EnableChartControls(TerminalShell& shell, DesignWindow& w, ApproachControls& ac) {
    ac.NewIafEnabled = ac.AppNameEnabled = ac.TabEnabled = true;
    shell.SetDesignModeLayers(w.Kind());
    shell.EnableSceneryMenu();
}

// Leg 2 chosen in CB_App shows its rows; the map pane draws once afterwards.
void ListLegsShowingFinal(DesignWindow& w) {
    // Expects leg 2 to be the final approach, as BuildRunwayLegs numbers it. Row 1 is selected
    // only if the grid got rows. Nothing is drawn here, so both callers call DrawMap next.
    DesignControls& c = w.Controls();
    w.Design().DesignWindowOpen[static_cast<size_t>(w.Kind())] = kTrue;
    FillLegCombo(c.Legs, w.ChartOf(), 2);
    c.Legs.Enabled = true;
    ShowChosenLeg(w);
    if (w.RowIndex().UpperBound() >= 1) SelectGridRow(w, 1, false);
}

}  // namespace

// Reads entry 1 of the list, not the chosen end, so every runway end of an airport gets the same
// FAF altitude. An empty list counts as elevation 0.
float ApproachFafAltitude(const Table1<RunwayRecord>& runways, float heightFt) {
    const double elevation = runways.UpperBound() >= 1 ? runways[1].Elevation : 0;
    return FirstFixAltitude(elevation, heightFt);
}

// The heading is turned into radians, then cosine gives the northward and sine the eastward part.
// For heading 90 the latitude stays and the longitude drops by 0.15, moving the box west over the
// approach. As 0.15 is less than the half size of 0.2, the runway end itself stays in view.
ViewRect ApproachMapBox(const RunwayRecord& runway) {
    const double h = runway.Heading * kDegToRad;
    const float lat = static_cast<float>(runway.Lat - kRunwayBoxBack * std::cos(h));
    const float lon = static_cast<float>(runway.Lon - kRunwayBoxBack * std::sin(h));
    return BoxAroundPoint(lon, lat, kRunwayBoxHalfSize);
}

// The search rectangle is the airport's position with no width or height, so the reach comes from
// radiusMetres alone.
void CollectApproachNavaids(Chart& chart, const RunwayRecord& runway,
                            const Table1<MarkerRecord>& markers, float radiusMetres,
                            const ChartEnv& env) {
    const SceneryTables& t = env.SceneryTablesOrNone();
    const float lon = static_cast<float>(chart.DestAirport.Lon);
    const float lat = static_cast<float>(chart.DestAirport.Lat);
    CollectChartNavaids(chart.Navaids, t.IlsTable, t.VorTable, t.NdbTable, markers,
                        ViewRect{lon, lat, lon, lat}, radiusMetres, "RWY " + runway.Designator[0],
                        env);
    // Added after the collected navaids, so the runway end is the last entry and shifts none of
    // the other indices.
    ChartNavaid end;
    NavaidFromRunway(end, runway, env);
    chart.Navaids.push_back(end);
}

bool ChooseApproachAirport(TerminalShell& shell, DesignWindow& w, ApproachControls& ac,
                           const Table1<AirportRecord>& airports) {
    Chart& chart = w.ChartOf();
    const int32_t index = ac.Airports.SelectedData();
    // Item data counts from 1, so an empty selection or an entry with data 0 stops here. A chart
    // with a positive file number keeps its airport.
    if (index < 1 || index > airports.UpperBound() || chart.Header.FileNumber > 0) return false;
    const AirportRecord& airport = airports[index];
    chart.DestAirport = airport;
    chart.Header.DestName = airport.Name;
    chart.Header.DestIcao = airport.Icao.empty() ? kNoIcao : airport.Icao;
    chart.DestRunways = GetAirportRunways(airport, w.Env().SceneryTablesOrNone().RunwayTable);
    // Has to come before the list is filled: the item data are indices into the completed table,
    // and they still find the right runway end after the list has sorted its texts.
    AddReciprocalRunways(chart.DestRunways);
    ac.Runways.Clear();
    for (int32_t i = 1; i <= chart.DestRunways.UpperBound(); ++i)
        AddSortedComboItem(ac.Runways, chart.DestRunways[i].Designator[0], i);
    // The list has just been refilled, so the old position no longer stands for the runway the
    // legs were built for.
    ac.ChartRunwayItem = -1;
    chart.DepRunways.Reset();
    if (chart.DestRunways.UpperBound() < 1) {
        // The window is told of the emptied list before the message opens. The chart already
        // carries the new airport at this point, even though the answer is false.
        w.ControlsChanged();
        ShowMessage(kNoRunwaysMessage, MsgButtons::Ok, MsgIcon::Warning);
        return false;
    }
    ac.Runways.Enabled = true;
    shell.ShowRunwayLayers();
    shell.FitMapView(BoxAroundPoint(static_cast<float>(airport.Lon),
                                    static_cast<float>(airport.Lat), kAirportBoxHalfSize),
                     false);
    w.ControlsChanged();
    return true;
}

bool ChooseApproachRunway(TerminalShell& shell, DesignWindow& w, ApproachControls& ac,
                          const TerminalSettings& s) {
    const Chart& chart = w.ChartOf();
    // A non-zero DesignFormFilling marks selections made while the form is being filled, which
    // must not start a build.
    if (w.Design().DesignFormFilling != 0 || ac.Runways.Selected < 0 || chart.Header.FileNumber > 0)
        return false;
    // The question comes up only when initial approach legs would be lost; otherwise the second
    // condition is not evaluated and the build goes straight on.
    if (HoldsInitialApproachLegs(chart) && ShowMessage(kReplaceApproachQuestion, MsgButtons::YesNo,
                                                       MsgIcon::Question) != MsgAnswer::Yes) {
        // ChartRunwayItem is a position in the sorted list, not a runway index, so it can be put
        // back directly.
        ac.Runways.Selected = ac.ChartRunwayItem;
        w.ControlsChanged();
        return false;
    }
    BuildApproachForRunway(shell, w, ac, s, ac.Runways.SelectedData());
    return true;
}

// Here runway is an index into DestRunways, which ChooseApproachAirport must have filled. The
// steps build on each other: view, markers, navaids, ILS, then legs.
void BuildApproachForRunway(TerminalShell& shell, DesignWindow& w, ApproachControls& ac,
                            const TerminalSettings& s, int32_t runway) {
    Chart& chart = w.ChartOf();
    if (runway < 1 || runway > chart.DestRunways.UpperBound()) return;
    const SceneryTables& t = w.Env().SceneryTablesOrNone();
    DesignControls& c = w.Controls();
    // Legs hold segment indices and segments hold waypoint indices, so the three tables are
    // emptied together. The selection is cleared with them, as it would point at legs that are
    // gone.
    chart.Legs.Reset();
    chart.Segments.Reset();
    chart.Waypoints.Reset();
    SetDesignSelection(w.Design(), w.Kind(), 0, 0);
    shell.SetDesignModeLayers(w.Kind());
    // From here on the airport is fixed for this chart; only the runway end can still be changed.
    ac.Airports.Enabled = false;
    shell.EnableSceneryMenu();
    c.Legs.Enabled = false;

    // Must be set before BuildRunwayLegs, which finds its runway through this index.
    chart.DestRunway = runway;
    const RunwayRecord& r = chart.DestRunways[runway];
    chart.FafAltitude = ApproachFafAltitude(chart.DestRunways, s.FirstFixHeightFt);
    // Moves the map first, because the marker search and the ILS search below take their areas
    // from the shell's current view.
    shell.FitMapView(ApproachMapBox(r), true);
    CollectRunwayMarkers(r, chart.DestRunways, ac.Markers, t.MarkerTable, shell.ExtendedViewRect());
    // The markers just collected go in as well, and the radius changes from nautical miles to
    // metres: 30 NM become about 55,560 m.
    CollectApproachNavaids(chart, r, ac.Markers, s.NavaidRadiusNm * kNmToMetresSingle, w.Env());
    StoreLoadedAreasInChart(chart, shell.Areas());
    FillChartAreaList(c, chart);
    FillNavaidCombos(c.Slots[0].Ref, c.Slots[1].Ref, chart.Navaids);

    // The leg builder reads ApproachIls and ApproachIlsNavaid for the course, glide slope and DME,
    // so the search must come before it and after the navaids are complete.
    chart.ApproachIls = FindRunwayIls(chart.Navaids, r, chart.ApproachIlsNavaid, w.Env());
    chart.ApproachIlsRecords.Reset();
    if (chart.ApproachIls > 0)
        FindIlsForRunway(t.IlsTable, r, chart.ApproachIlsRecords, shell.MapViewRect());
    BuildRunwayLegs(chart, ac.Markers, w.Env());

    ListLegsShowingFinal(w);
    // Turns the runway index into its position in the sorted list, which ChooseApproachRunway
    // needs if the user later answers No.
    ac.ChartRunwayItem = ac.Runways.Find(runway);
    ac.NewIafEnabled = ac.AppNameEnabled = ac.TabEnabled = true;
    shell.PressSelectFix(true);
    w.DrawMap();
    w.Design().DesignAwaitingAirport[static_cast<size_t>(w.Kind())] = kFalse;
    shell.UpdateChartFileMenus(w.Kind());
    w.ControlsChanged();
}

// Shows the chart without recomputing altitude, navaids, ILS or legs, so the user's edits survive.
void ShowStoredApproach(TerminalShell& shell, DesignWindow& w, ApproachControls& ac,
                        const TerminalSettings& s) {
    Chart& chart = w.ChartOf();
    DesignControls& c = w.Controls();
    ac.Airports.Clear();
    // Item data 0 is below the first valid airport index, so ChooseApproachAirport would turn this
    // entry down.
    ac.Airports.Add(FormatAirportName(chart.DestAirport.Name, chart.DestAirport.Icao, s.IcaoFirst),
                    0);
    ac.Airports.Selected = 0;
    ac.Airports.Enabled = false;
    ac.Runways.Clear();
    // Null when the stored runway index does not fit the table; the runway entry and the map fit
    // are then left out, while the legs are still listed.
    const RunwayRecord* r = ChartRunway(chart);
    if (r) {
        ac.Runways.Add(r->Designator[0], chart.DestRunway);
        ac.Runways.Selected = 0;
        ac.ChartRunwayItem = 0;
    }
    ac.Markers.Reset();  // the stored legs are used as they are
    FillNavaidCombos(c.Slots[0].Ref, c.Slots[1].Ref, chart.Navaids);
    shell.PressSelectFix(true);
    EnableChartControls(shell, w, ac);
    if (r) shell.FitMapView(ApproachMapBox(*r), true);
    ListLegsShowingFinal(w);
    w.DrawMap();
    shell.UpdateChartFileMenus(w.Kind());
    w.ControlsChanged();
}

// Passes on 0 without touching the window when the chart has no final approach leg with segments
// to join.
int32_t AddInitialApproachLegToWindow(DesignWindow& w) {
    const int32_t leg = AddInitialApproachLeg(w.ChartOf(), w.Env());
    if (leg < 1) return 0;
    AddLegToCombo(w.Controls().Legs, w.ChartOf(), leg, true);
    ShowChosenLeg(w);
    if (w.RowIndex().UpperBound() >= 1) SelectGridRow(w, 1, false);
    return leg;
}

void ChooseApproachNavaid(DesignWindow& w, int slot, int32_t navaid, int32_t row) {
    if (w.Design().DesignFormFilling != 0) return;
    const GridRowList& rows = w.RowIndex();
    if (row >= 1 && row <= rows.UpperBound()) {
        const auto& at = rows[row];
        Chart& chart = w.ChartOf();
        // A row whose leg is not in the pool is passed on as leg type 0.
        const int32_t legType = InPool(chart.Legs, at.Leg) ? chart.Legs[at.Leg].LegType : 0;
        const bool decided = AskOffsetIls(
            chart, slot, navaid, legType, at.Position, w.Env(), [](const std::string& question) {
                return ShowMessage(question, MsgButtons::YesNo, MsgIcon::Question) ==
                       MsgAnswer::Yes;
            });
        // The map is redrawn only when AskOffsetIls reports a decision. The navaid goes to
        // SelectSegmentNavaid below in either case, also for a row outside the grid.
        if (decided) w.DrawMap();
    }
    SelectSegmentNavaid(w, slot, navaid, row);
}

void LoadLegNameDialog(LegNameValues& v, const Chart& chart, int32_t leg) {
    // Cleared first, so that an unknown leg leaves an empty dialog with Leg 0 instead of values
    // from an earlier call.
    v = LegNameValues{};
    if (!InPool(chart.Legs, leg)) return;
    v.Leg = leg;
    v.Ident = chart.Legs[leg].Ident;
    v.Name = chart.Legs[leg].Name;
    // The fixes are gathered in a temporary list and then added one by one, which sorts them by
    // text while each keeps its item data.
    ComboList named;
    FillLegFixNameCombo(named, chart, leg);
    for (int i = 0; i < named.Count(); ++i)
        AddSortedComboItem(v.Names, named.Texts[static_cast<size_t>(i)],
                           named.ItemData[static_cast<size_t>(i)]);
}

void LegNameFromFix(LegNameValues& v, const Chart& chart) {
    ShowFixOfCombo(v.Names, chart, v.Ident, v.Name);
}

LegNameDialogResult RenameLegByDialog(
    DesignWindow& w, const std::function<LegNameDialogResult(LegNameValues&)>& show) {
    DesignControls& c = w.Controls();
    Chart& chart = w.ChartOf();
    // Two numbers are kept: a is the position in the list, for its text, and leg is the index in
    // the chart's pool.
    const int a = c.Legs.Selected;
    const int32_t leg = c.Legs.SelectedData();
    if (a < 0 || !InPool(chart.Legs, leg)) return kLegNameCancelled;
    LegNameValues v;
    LoadLegNameDialog(v, chart, leg);
    // The dialog works on v alone, so any answer but OK leaves chart, list and grid as they were.
    if (show(v) != kLegNameOk) return kLegNameCancelled;
    ChartLeg& l = chart.Legs[leg];
    l.Ident = v.Ident;
    l.Name = v.Name;
    l.DisplayName = JoinIdAndName(l.Ident, l.Name);
    // Overwritten in place, so the entry keeps its position, item data and selection.
    c.Legs.Texts[static_cast<size_t>(a)] = l.DisplayName;
    // The fixes must be renamed before the grid is filled, or it would show the old names. The row
    // is selected again last, because the refill replaces the rows.
    RenameLegFixes(chart, leg);
    FillGridForLeg(w, leg);
    SelectTheRowAgain(w);
    w.ControlsChanged();
    return kLegNameOk;
}

}  // namespace vp
