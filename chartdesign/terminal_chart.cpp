// SPDX-License-Identifier: GPL-3.0-or-later
#include "chartdesign/terminal_chart.h"

#include <cmath>

#include "chartdesign/design_edit.h"
#include "chartdesign/design_grid.h"
#include "chartdesign/leg_dialog_geometry.h"
#include "chartdesign/navaid_collection.h"
#include "charts/chart_combos.h"
#include "charts/chart_leg_links.h"
#include "charts/chart_navaid_lookups.h"
#include "charts/chart_pools.h"
#include "charts/chart_segments.h"
#include "charts/chart_upkeep.h"
#include "core/geo/surface_geometry.h"
#include "core/units/length_units.h"
#include "mainwindow/map/map_runways.h"
#include "platform/message_service.h"

namespace vp {
namespace {

constexpr float kMapBoxHalfSize = 1.0f;

const TerminalKind kSid{};
// The values are matched to TerminalKind's members by position, so a member added or moved in the
// struct must be followed here. kSid above is simply the struct's defaults.
const TerminalKind kStar{kChartStar, kLegStarMain, "STAR", "STARDummy", "dummy STAR 1",
                         false,      false,        false,  false,       kLegStarTransition};

Table1<RunwayRecord>& ChartRunways(Chart& chart, const TerminalKind& k) {
    return k.Departure ? chart.DepRunways : chart.DestRunways;
}
Table1<RunwayRecord>& OtherRunways(Chart& chart, const TerminalKind& k) {
    return k.Departure ? chart.DestRunways : chart.DepRunways;
}

std::string AirportLabel(const AirportRecord& a, bool icaoFirst) {
    return FormatAirportName(a.Name, a.Icao, icaoFirst);
}

// Anything the user added: a second leg or a fix after the airport fix.
bool HoldsMoreThanDefaultLeg(const Chart& chart) {
    // AddDefaultMainLeg leaves one leg of two segments, the airport fix and the dummy end, so
    // these bounds describe the untouched chart. An empty chart also gives false, and
    // ChooseAirport then asks nothing.
    if (chart.Legs.UpperBound() > 1) return true;
    return chart.Legs.UpperBound() == 1 && chart.Legs[1].Segments.UpperBound() > 2;
}

void EnableDesignControls(TerminalShell& shell, DesignWindow& w, TerminalControls& tc) {
    shell.EnableSceneryMenu();
    tc.NewLegEnabled = tc.LegPropEnabled = tc.TabEnabled = true;
    w.Design().DesignWindowOpen[static_cast<size_t>(w.Kind())] = -1;
}

}  // namespace

const TerminalKind& SidKind() {
    return kSid;
}
const TerminalKind& StarKind() {
    return kStar;
}
const TerminalKind& TerminalKindOf(int kind) {
    return kind == kChartStar ? kStar : kSid;
}

AirportRecord& ChartAirport(Chart& chart, const TerminalKind& k) {
    return k.Departure ? chart.DepAirport : chart.DestAirport;
}
const AirportRecord& ChartAirport(const Chart& chart, const TerminalKind& k) {
    return k.Departure ? chart.DepAirport : chart.DestAirport;
}

float FirstFixAltitude(double elevationMetres, float heightFt) {
    const float feet = static_cast<float>(elevationMetres * kMetresToFeet + heightFt);
    // Adding 500 before the floor rounds to the nearest thousand. An elevation of 500 m with a
    // height of 4000 ft gives about 5640 ft, then floor(6.14) = 6, so 6000 ft or about 1829 m.
    const double thousands = std::floor((static_cast<double>(feet) + 500.0) / 1000.0);
    return static_cast<float>(thousands * 1000.0 * kFeetToMetresSingle);
}

int FillAirportList(ComboList& combo, const Table1<AirportRecord>& airports, const ViewRect& view,
                    bool icaoFirst) {
    combo.Clear();
    for (int32_t i = 1; i <= airports.UpperBound(); ++i) {
        const AirportRecord& a = airports[static_cast<size_t>(i)];
        if (!PointInRect(static_cast<float>(a.Lon), static_cast<float>(a.Lat), view)) continue;
        // The item data keeps the index in the airport table, so the sort below can reorder the
        // labels without losing which airport a row means.
        combo.Add(AirportLabel(a, icaoFirst), i);
    }
    // Sorted once at the end: a large scenery lists thousands of airports.
    SortComboByText(combo);
    if (combo.Count() == 1) combo.Selected = 0;
    return combo.Count();
}

void AddDefaultMainLeg(Chart& chart, const TerminalKind& k, float heightFt, const ChartEnv& env) {
    // Takes index 1 instead of appending, so CreateChartForAirport empties the chart first. It
    // also copies the airport in beforehand, as the first fix takes its position and elevation.
    const int32_t leg = SetChartLeg(chart, 1, k.MainLegType, k.MainIdent, "Main", kTrue);
    chart.Legs[static_cast<size_t>(leg)].NextLeg.Position = 1;
    const AirportRecord& airport = ChartAirport(chart, k);
    const float a = FirstFixAltitude(airport.Elevation, heightFt);

    NewSegment first;
    first.Ident = k.MainIdent;
    first.Name = "Main";
    first.NameSetByUser = kFalse;
    first.Deletable = kFalse;
    first.Editable = kTrue;
    first.Insertable = true;
    first.ReportSymbol = kTrue;
    first.ReportingPoint = 1;
    first.Lon = static_cast<float>(airport.Lon);
    first.Lat = static_cast<float>(airport.Lat);
    first.Altitude = first.MinAltitude = a;
    first.AltitudeType = kAltitudeNone;
    const int32_t s1 = InsertSegment(chart, 0, leg, first, env);
    const int32_t fix = chart.Segments[static_cast<size_t>(s1)].ToFix;

    // The end segment begins as a copy of the first and is tied to the same fix by FixIndex. It
    // can be neither edited nor inserted at, and it leads from that fix to nowhere (ToFix 0).
    NewSegment end = first;
    end.Ident = k.DummyIdent;
    end.Name = k.DummyName;
    end.Editable = kFalse;
    end.Insertable = false;
    end.ReportSymbol = kFalse;
    end.FixIndex = fix;
    const int32_t s2 = InsertSegment(
        chart, chart.Legs[static_cast<size_t>(leg)].Segments.UpperBound() + 1, leg, end, env);
    chart.Segments[static_cast<size_t>(s2)].FromFix = fix;
    chart.Segments[static_cast<size_t>(s2)].ToFix = 0;
}

void CreateChartForAirport(TerminalShell& shell, DesignWindow& w, TerminalControls& tc,
                           const TerminalSettings& s, const Table1<AirportRecord>& airports,
                           int32_t index) {
    // Returns before the busy pointer is set and before anything is cleared, so an index outside
    // the table leaves chart and pointer as they were.
    if (index < 1 || index > airports.UpperBound()) return;
    const TerminalKind& k = TerminalKindOf(w.Kind());
    const SceneryTables& scenery = w.Env().SceneryTablesOrNone();
    Chart& chart = w.ChartOf();
    shell.SetBusyPointer(true);

    // The three pools go together because legs refer to segments, and segments to fixes, by index;
    // clearing only one would leave indexes to entries that are gone. The selection is reset for
    // the same reason.
    chart.Legs.Reset();
    chart.Segments.Reset();
    chart.Waypoints.Reset();
    SetDesignSelection(w.Design(), w.Kind(), 0, 0);

    AirportRecord& airport = ChartAirport(chart, k);
    // The airport is copied into the chart, which then no longer depends on the table;
    // ShowStoredChart reads it from there.
    airport = airports[static_cast<size_t>(index)];
    Table1<RunwayRecord>& runways = ChartRunways(chart, k);
    runways = GetAirportRunways(airport, scenery.RunwayTable);
    // Comes before AddRunwaysAsNavaids, so that the opposite ends are there to become navaids too.
    AddReciprocalRunways(runways);
    OtherRunways(chart, k).Reset();

    const float lon = static_cast<float>(airport.Lon), lat = static_cast<float>(airport.Lat);
    static const Table1<IlsRecord> noIls;
    static const Table1<MarkerRecord> noMarkers;
    // The view box is the airport's point alone, so the radius decides the reach: 100 NM become
    // 185,200 m.
    CollectChartNavaids(chart.Navaids, k.TakesIls ? scenery.IlsTable : noIls, scenery.VorTable,
                        scenery.NdbTable, noMarkers, ViewRect{lon, lat, lon, lat},
                        s.NavaidRadiusNm * kNmToMetresSingle, "", w.Env());
    if (k.RunwayNavaids) AddRunwaysAsNavaids(chart.Navaids, runways, w.Env());

    DesignControls& c = w.Controls();
    StoreLoadedAreasInChart(chart, shell.Areas());
    FillChartAreaList(c, chart);
    FillNavaidCombos(c.Slots[0].Ref, c.Slots[1].Ref, chart.Navaids);
    AddDefaultMainLeg(chart, k, s.FirstFixHeightFt, w.Env());

    shell.SetDesignModeLayers(w.Kind());
    shell.PressSelectFix(false);
    c.Legs.Clear();
    c.Legs.Enabled = true;
    AddLegToCombo(c.Legs, chart, 1, true);
    // The leg is shown before row 1 is selected, as its rows have to be in the grid first.
    ShowChosenLeg(w);
    SelectGridRow(w, 1, false);
    c.Grid.HighlightAlways = true;
    EnableDesignControls(shell, w, tc);
    // Stores the list row, not the table index, because ChooseAirport compares it with the combo's
    // selection.
    tc.ChartAirportItem = tc.Airports.Find(index);

    shell.FitMapView(BoxAroundPoint(lon, lat, kMapBoxHalfSize), false);
    w.Design().DesignAwaitingAirport[static_cast<size_t>(w.Kind())] = 0;
    shell.UpdateChartFileMenus(w.Kind());
    shell.SetBusyPointer(false);
    w.ControlsChanged();
}

bool ChooseAirport(TerminalShell& shell, DesignWindow& w, TerminalControls& tc,
                   const TerminalSettings& s, const Table1<AirportRecord>& airports) {
    // Ignores selections made while code fills the form, which ShowStoredChart marks with a
    // nonzero DesignFormFilling.
    if (w.Design().DesignFormFilling != 0 || tc.Airports.Selected < 0) return false;
    if (tc.Airports.Selected == tc.ChartAirportItem && tc.ChartAirportItem >= 0) return false;
    if (HoldsMoreThanDefaultLeg(w.ChartOf()) &&
        ShowMessage(kReplaceChartQuestion, MsgButtons::YesNo, MsgIcon::Question) !=
            MsgAnswer::Yes) {
        tc.Airports.Selected = tc.ChartAirportItem;
        w.ControlsChanged();
        return false;
    }
    CreateChartForAirport(shell, w, tc, s, airports, tc.Airports.SelectedData());
    return true;
}

void ShowStoredChart(TerminalShell& shell, DesignWindow& w, TerminalControls& tc,
                     const TerminalSettings& s) {
    const TerminalKind& k = TerminalKindOf(w.Kind());
    ChartDesignState& design = w.Design();
    Chart& chart = w.ChartOf();
    DesignControls& c = w.Controls();
    // Covers the filling of the airport combo up to the map fit, so ChooseAirport would return at
    // once if called meanwhile.
    design.DesignFormFilling = -1;
    tc.Airports.Clear();
    // The list holds the chart's airport alone, with data 0 because it is no index into the
    // airport table. Its row is also stored as ChartAirportItem, so choosing it again would not
    // rebuild the chart.
    tc.Airports.Add(AirportLabel(ChartAirport(chart, k), s.IcaoFirst), 0);
    tc.Airports.Selected = 0;
    tc.Airports.Enabled = false;
    tc.ChartAirportItem = 0;
    FillNavaidCombos(c.Slots[0].Ref, c.Slots[1].Ref, chart.Navaids);
    shell.SetDesignModeLayers(w.Kind());
    shell.PressSelectFix(true);
    c.Grid.HighlightAlways = true;
    EnableDesignControls(shell, w, tc);
    const AirportRecord& airport = ChartAirport(chart, k);
    shell.FitMapView(BoxAroundPoint(static_cast<float>(airport.Lon),
                                    static_cast<float>(airport.Lat), kMapBoxHalfSize),
                     true);
    design.DesignFormFilling = 0;

    // Leg 1 chosen fills its grid; the map is drawn once at the end.
    c.Legs.Clear();
    for (int32_t leg = 1; leg <= chart.Legs.UpperBound(); ++leg)
        AddLegToCombo(c.Legs, chart, leg, leg == 1);
    // A chart without legs has nothing selected, so the grid is not filled and the leg combo is
    // disabled below.
    if (c.Legs.Selected >= 0) FillGridForLeg(w, c.Legs.SelectedData());
    c.Legs.Enabled = chart.Legs.UpperBound() >= 1;
    shell.UpdateChartFileMenus(w.Kind());
    w.ControlsChanged();
    w.DrawMap();
}

void ShowAddedLeg(DesignWindow& w, int32_t leg) {
    const TerminalKind& k = TerminalKindOf(w.Kind());
    const Chart& chart = w.ChartOf();
    DesignControls& c = w.Controls();
    AddLegToCombo(c.Legs, chart, leg, true);
    // The leg has to be shown before the row is worked out, since Rows() counts the grid as it
    // stands: with 6 rows, counted from 0, the last is row 5.
    ShowChosenLeg(w);
    const bool firstRow = InPool(chart.Legs, leg) &&
                          chart.Legs[static_cast<size_t>(leg)].LegType == k.FirstRowLegType;
    const int32_t row = firstRow ? 1 : c.Grid.Rows() - 1;
    c.Grid.SetCurrentRow(row);
    SelectGridRow(w, row, false);
    c.Grid.ColSel = kGridColumns - 1;
    w.ControlsChanged();
}

void ShowChangedLeg(DesignWindow& w) {
    DesignControls& c = w.Controls();
    const int32_t leg = c.Legs.SelectedData();
    if (!InPool(w.ChartOf().Legs, leg)) return;
    // Only the text of the chosen row changes and the list is not sorted again, so rows and item
    // data stay paired.
    c.Legs.Texts[static_cast<size_t>(c.Legs.Selected)] =
        w.ChartOf().Legs[static_cast<size_t>(leg)].DisplayName;
    ShowChosenLeg(w);
    SelectTheRowAgain(w);
}

void DeleteTerminalRow(DesignWindow& w) {
    DeleteGridRow(w, w.Controls().Grid.Row, true);
    // Runs after the row is gone, because that deletion can leave a transition leading nowhere.
    // The arrival table turns this off.
    if (TerminalKindOf(w.Kind()).PromotesOrphans) PromoteOrphanTransitions(w.ChartOf());
}

}  // namespace vp
