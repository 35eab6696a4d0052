// SPDX-License-Identifier: GPL-3.0-or-later
// The departure (SID) and arrival (STAR) design windows share one engine: the airport list, a
// new chart for the chosen airport with its default main leg, the display of a stored chart,
// what follows the leg dialog, and Delete. The two kinds differ only in the table below.
#pragma once

#include <cstdint>

#include "chartdesign/design_activation.h"
#include "charts/design_window.h"

namespace vp {

// What a departure and an arrival window do differently.
struct TerminalKind {
    int Kind = kChartSid;
    int32_t MainLegType = kLegSidMain;
    const char* MainIdent = "SID";
    const char* DummyIdent = "SIDDummy";
    const char* DummyName = "dummy SID 1";
    bool Departure = true;        // DepAirport/DepRunways, else DestAirport/DestRunways
    bool TakesIls = true;         // the loaded ILS join the chart's navaids
    bool RunwayNavaids = true;    // every runway end becomes a navaid
    bool PromotesOrphans = true;  // Delete turns transitions leading nowhere into main legs
    int32_t FirstRowLegType = kLegRunwayDeparture;  // an added leg of this type shows row 1
};
const TerminalKind& SidKind();
const TerminalKind& StarKind();
// The table of a window kind (2 or 4; anything else reads as the departure window).
const TerminalKind& TerminalKindOf(int kind);

// The airport's side of the chart.
AirportRecord& ChartAirport(Chart& chart, const TerminalKind& k);
const AirportRecord& ChartAirport(const Chart& chart, const TerminalKind& k);

// Controls of these windows beyond the family's.
struct TerminalControls {
    ComboList Airports;         // CB_ApDept / CB_ApDest, sorted, item data = airport index
    int ChartAirportItem = -1;  // the list entry the chart was built for
    bool NewLegEnabled = false, LegPropEnabled = false, TabEnabled = false;
};

// Settings these windows read.
struct TerminalSettings {
    float FirstFixHeightFt = 4000;
    float NavaidRadiusNm = 100;
    bool IcaoFirst = false;  // airport labels "ICAO (Name)"
};

// What the windows use of the main window and its map.
class TerminalShell {
  public:
    virtual ~TerminalShell() = default;
    virtual ViewRect MapViewRect() const = 0;
    virtual const AreaState& Areas() const = 0;
    // The design layers of a kind; the window becomes the active design window.
    virtual void SetDesignModeLayers(int kind) = 0;
    // Select Fix enabled, pressed and run; skipRefresh leaves its map refresh out.
    virtual void PressSelectFix(bool skipRefresh) = 0;
    // Fits the map pane to a box and applies the view (drawing unless skipDrawing).
    virtual void FitMapView(const ViewRect& box, bool skipDrawing) = 0;
    virtual void EnableSceneryMenu() = 0;
    virtual void UpdateChartFileMenus(int kind) = 0;
    virtual void SetBusyPointer(bool /*busy*/) {}
    // The map view widened by the drawing's margin (the approach window's markers).
    virtual ViewRect ExtendedViewRect() const { return MapViewRect(); }
    // Runways, ILS and markers drawn: their toolbar buttons pressed and View items checked.
    virtual void ShowRunwayLayers() {}
};

inline constexpr const char* kReplaceChartQuestion =
    "The chart already holds more than its default main leg.\r\n"
    "Do you want to replace it by a new chart for this airport ?";

// Altitude (metres) of the main leg's first fix: elevation + height, to the nearest thousand
// feet, halves upwards.
float FirstFixAltitude(double elevationMetres, float heightFt);

// Lists the airports inside the view (sorted labels); selects the only one. Returns how many.
int FillAirportList(ComboList& combo, const Table1<AirportRecord>& airports, const ViewRect& view,
                    bool icaoFirst);

void AddDefaultMainLeg(Chart& chart, const TerminalKind& k, float heightFt, const ChartEnv& env);

void CreateChartForAirport(TerminalShell& shell, DesignWindow& w, TerminalControls& tc,
                           const TerminalSettings& s, const Table1<AirportRecord>& airports,
                           int32_t index);

// The airport combo's click. A chart grown beyond its default leg is replaced only after a
// Yes; No puts the combo back on the chart's airport. Returns whether a chart was built.
bool ChooseAirport(TerminalShell& shell, DesignWindow& w, TerminalControls& tc,
                   const TerminalSettings& s, const Table1<AirportRecord>& airports);

// A chart opened from the chart file dialog: its own airport (combo disabled), navaids and legs;
// the map is drawn once.
void ShowStoredChart(TerminalShell& shell, DesignWindow& w, TerminalControls& tc,
                     const TerminalSettings& s);

// After the leg dialog added a leg: list and show it, and select row 1 (a leg of the kind's
// first-row type) or the last row.
void ShowAddedLeg(DesignWindow& w, int32_t leg);
// After the properties dialog: the chosen leg's new name in CB_App and its grid again, the row
// selected before selected again.
void ShowChangedLeg(DesignWindow& w);

// Delete of the window: the row goes; the departure window then promotes orphan transitions.
void DeleteTerminalRow(DesignWindow& w);

}  // namespace vp
