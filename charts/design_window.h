// SPDX-License-Identifier: GPL-3.0-or-later
// A chart design window as the chart operations see it: its controls as plain typed state and
// the few services they use (beep, the deferred map repaint, repaint and full drawing of the
// map, the inverting feedback figures). The Qt windows implement it and copy the state into
// their widgets after each operation; tests use a recording fake.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "charts/chart_combo_list.h"
#include "charts/chart_combos.h"
#include "charts/chart_env.h"
#include "charts/chart_segment_modes.h"
#include "charts/waypoint_grid_cell.h"
#include "core/charts/design_state.h"

namespace vp {

inline constexpr int kGridColumns = 5;
// The tabs' captions. Where a tab and a button of the window would share a letter ("&Add",
// "&Prop.", the approach window's "&Name"), the tab takes another of its letters.
inline constexpr const char* kTabWaypoint = "&Waypoint";
inline constexpr const char* kTabRoute = "&Route";
inline constexpr const char* kTabNavaids = "Na&vaids";
inline constexpr const char* kTabProc = "P&roc";
inline constexpr const char* kTabArea = "Ar&ea";
inline constexpr const char* kNoCourseText = "- - -";
inline constexpr const char* kNoDistanceText = "- - - ";

// G_Fix: row 0 is the header row; Row and RowSel are the current row and the other end of the
// selection.
struct DesignGridState : WaypointGridView {
    std::vector<std::array<std::string, kGridColumns>> Cells{1};
    std::array<std::string, kGridColumns> Headers{};
    std::array<int, kGridColumns> Widths{};
    int32_t Row = 0, RowSel = 0;
    int Col = 0, ColSel = 0;
    int32_t TopRow = 1;
    int32_t VisibleRows = 10;  // data rows the grid shows at once
    bool Visible = true;
    bool Enabled = true;
    // The selected row stays marked while the window is not the active one.
    bool HighlightAlways = false;

    int32_t Rows() const { return static_cast<int32_t>(Cells.size()); }
    void SetRows(int32_t rows) { Cells.resize(rows < 1 ? 1 : rows); }
    bool RowIsVisible(int32_t row) const { return row >= TopRow && row < TopRow + VisibleRows; }
    // The top row moved the least that shows the row whole.
    void KeepInView(int32_t row) {
        if (row >= 1 && row < TopRow)
            TopRow = row;
        else if (row >= TopRow + VisibleRows)
            TopRow = std::max(row - VisibleRows + 1, 1);
    }
    const std::string& Text(int32_t row, int column) const { return Cells.at(row).at(column); }

    void SetVisible(bool visible) override { Visible = visible; }
    int32_t CurrentRow() const override { return Row; }
    void SetCurrentRow(int32_t row) override { Row = RowSel = row; }
    void SetCurrentColumn(int column) override { Col = column; }
    void SetSelectionEndColumn(int column) override { ColSel = column; }
    void SetCellText(int32_t row, int column, const std::string& text) override {
        if (row >= 0 && row < Rows() && column >= 0 && column < kGridColumns)
            Cells[row][column] = text;
    }
};

// One navaid slot of the "Na&vaids" tab.
struct NavaidSlotControls {
    ComboList Ref;                       // CB_Ref(slot), item data = chart navaid, 0 "(none)"
    std::string Radial = kNoCourseText;  // L_Rad
    std::string Dist = kNoDistanceText;  // L_Dist
    bool RadialLocked = false;           // CHK_Hdg value
    bool DistLocked = false;             // CHK_Dist value
    bool RadialLockEnabled = true;
    bool DistLockEnabled = true;
    SpinPairState RadialSpin;  // SP_Hdg(slot), SP_Hdg(slot + 10)
    SpinPairState DistSpin;    // SP_Dist(slot), SP_Dist(slot + 10)
};

// An item of the area list L_Area (ItemData = index in Chart.Areas).
struct AreaListItem {
    std::string Text;
    int32_t ItemData = 0;
    bool Checked = false;
};

// TIM_Spin: a one-shot whose countdown each arming restarts.
struct SpinTimer {
    std::string Tag;
    bool Enabled = true;
    int Interval = 500;
    void Arm(const std::string& tag, int interval) {
        Tag = tag;
        Enabled = true;
        Interval = interval;
    }
    // On expiry: stops, and tells whether the map pane is to be repainted (the en-route window
    // only for "NAV").
    bool Expire(bool enRouteWindow);
};

// Everything of a design window the operations read or write.
struct DesignControls {
    std::string Caption;
    DesignGridState Grid;  // G_Fix
    ComboList Legs;        // CB_App (item data = leg)
    bool InsertEnabled = false, DeleteEnabled = false,
         ExitEnabled = true;  // CB_Ins, CB_Del, CB_Exit
    std::vector<std::string> Tabs{kTabWaypoint, kTabNavaids, kTabProc, kTabArea};
    int Tab = 0;
    // "&Waypoint"
    std::string FixId = "<none>", FixName = "<none>";  // T_SelFixId, T_SelFixName
    Colour FixTextBack = MakeColour(255, 255, 255);
    std::string Course = kNoCourseText;  // L_Hdg
    std::string Altitude = "5000";       // L_Alt
    Colour AltitudeBack = MakeColour(255, 255, 255);
    ComboList AltitudeTypes;                           // C_AltTyp
    SpinPairState AltitudeSpin;                        // SP_Altmin
    SegmentTypeFrame SegType;                          // F_SegType (labels, spins, CHK_FlyOverWP1)
    std::array<bool, 3> LineType{true, false, false};  // O_LineType(1..3)
    std::array<bool, 3> LineTypeEnabled{true, true, true};
    int32_t ReportingPoint = 0;  // O_RepPoint
    // "Na&vaids"
    std::array<NavaidSlotControls, 2> Slots;
    // "P&roc"
    bool HoldVisible = false, HoldChecked = false;
    std::string HoldCourse;  // L_HoldCrs
    int32_t HoldTurn = 0;    // OPT_HoldPattern
    bool HoldMandatory = false;
    bool ProcVisible = false, ProcChecked = false;
    std::string ProcAngle;  // L_ProcIcptAngle
    int32_t ProcSide = 0;   // OPT_ProcPattern
    // "Ar&ea"
    std::vector<AreaListItem> Areas;  // L_Area, kept sorted by text
    int AreaSelected = -1;
    std::string ScenAreaName;  // T_ScenAreaName
    // others
    bool StayOnTop = false;  // MnuPopUpStayOnTop checked
    SpinTimer Timer;         // TIM_Spin

    const std::string& TabCaption() const;
};

// The design window interface. Every operation takes the window it works on.
class DesignWindow {
  public:
    virtual ~DesignWindow() = default;

    virtual int Kind() const = 0;
    virtual DesignControls& Controls() = 0;
    virtual ChartDesignState& Design() = 0;
    virtual const ChartEnv& Env() const = 0;
    Chart& ChartOf() { return Design().ChartDesigns[Kind()]; }
    GridRowList& RowIndex() { return Design().GridRowIndex[Kind()]; }

    // Fills the "&Waypoint" tab (or the en-route window's "&Route" tab) for a segment.
    virtual void WriteSegTabWaypoint(int32_t leg, int32_t segment, int32_t row);

    // Services.
    virtual void Beep() = 0;
    virtual void ArmSpinTimer(const std::string& tag, int interval) {
        Controls().Timer.Arm(tag, interval);
    }
    virtual void RepaintMap() = 0;  // persistent image and overlays, no full drawing
    virtual void DrawMap() = 0;     // full drawing of the map
    virtual void CentreMap(float lon, float lat) = 0;  // at the current zoom
    // Inverting feedback on the map pane: drawing a figure twice removes it.
    virtual void DrawFixEditHandle(int32_t segment) = 0;
    virtual void DrawFixReferenceLines(int32_t segment) = 0;
    virtual void DrawDragFeedback(float lon, float lat) = 0;  // rubber band from FixEdit
    virtual void DrawHoldingPreview(int32_t segment) = 0;
    virtual void DrawProcTurnPreview(int32_t segment, int32_t leg, int32_t position) = 0;
    // The window copies the changed state into its controls.
    virtual void ControlsChanged() {}
};

// The shared "&Waypoint" tab filling behind WriteSegTabWaypoint.
void FillWaypointTab(DesignWindow& w, int32_t leg, int32_t segment, int32_t row);

// The waypoint tab's altitude text of a fix: none while the fix has no altitude restriction.
std::string FixAltitudeText(const ChartWaypoint& fix, int32_t legType);

// The cells of one grid row for a segment of a leg (columns 0..4).
std::array<std::string, kGridColumns> GridRowTexts(const Chart& chart, int32_t leg, int32_t segment,
                                                   FixEditState& edit, const ChartEnv& env);
void WriteGridRow(DesignWindow& w, int32_t leg, int32_t segment, int32_t row);

// After a change to what the segment of a grid row flies (its type, its intercept, its fix, or
// the variation the courses are shown with): each later segment of the row's leg is entered on
// the course the one before it now leaves on, and every grid row and the Crs box show the legs
// as they are now flown. The map is left to its caller.
void ShowLegsAsFlown(DesignWindow& w, int32_t row);

// Applies (userChange) or only shows the "Segment Type" option type (1..4) with the fly-over
// box value (1 checked) for the segment of a row.
void SetSegmentType(DesignWindow& w, int32_t row, int32_t type, int flyOver, bool userChange);

}  // namespace vp
