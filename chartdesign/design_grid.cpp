// SPDX-License-Identifier: GPL-3.0-or-later
#include "chartdesign/design_grid.h"

#include <cmath>

#include "chartdesign/design_tabs.h"
#include "charts/chart_lookups.h"
#include "charts/chart_pools.h"
#include "core/geo/geodesy.h"

namespace vp {

namespace {

// Builds the waypoint grid of a design window and keeps the selected row, the chart selection and
// the map handle together. GridRowsForLeg lists the legs before the chosen one, its own rows and
// the legs after it as leg and position pairs. FillGridForLeg stores that list as the window's row
// index and writes one grid row for each pair. SelectGridRow later uses the same index to turn a
// row back into a chart position, so the index and the grid rows must always be replaced together.
struct GridColumn {
    const char* Header;
    const char* WidthSample;
};
// The samples are measured only to size the columns. The space after each \xB0 inside a text also
// ends the escape; a hex digit there would be read as part of it.
constexpr std::array<GridColumn, kGridColumns> kGridColumnsLayout = {{
    {"ID", "MMMMMM"},
    {"Hdg", "A888\xB0"},
    {"Len", "A256 "},
    {"Alt", "A+88888 "},
    {"Navaids", "AAR888\xB0 MMM / R888\xB0 MMM"},
}};

constexpr float kBoxFullLongitude = 180;

}  // namespace

void SetupWaypointGrid(DesignGridState& grid,
                       const std::function<int(const std::string&)>& textWidth) {
    for (int c = 0; c < kGridColumns; ++c) {
        grid.Headers[static_cast<size_t>(c)] = kGridColumnsLayout[static_cast<size_t>(c)].Header;
        // Without a measuring function the widths are 0. Row 0 of the cells repeats the headers.
        grid.Widths[static_cast<size_t>(c)] =
            textWidth ? textWidth(kGridColumnsLayout[static_cast<size_t>(c)].WidthSample) : 0;
        grid.Cells[0][static_cast<size_t>(c)] = grid.Headers[static_cast<size_t>(c)];
    }
}

void AddLegRowsToGrid(GridRowList& rows, const Chart& chart, int32_t leg, int32_t first,
                      int32_t last) {
    const ChartLeg& l = PoolAt(chart.Legs, leg);
    if (!InPool(chart.Legs, leg)) return;
    // -1 stands for "to the end of the leg"; a larger number than the leg has is cut to its
    // length.
    if (last <= -1) last = l.Segments.UpperBound();
    last = std::min(last, l.Segments.UpperBound());
    // A final segment without an end fix gets no row: of five segments whose fifth is open, rows 1
    // to 4 are listed.
    if (last >= 1 && PoolAt(chart.Segments, SegmentAt(chart, leg, last)).ToFix <= 0) --last;
    for (int32_t p = std::max(first, 1); p <= last; ++p) rows.push_back(LegPosition{leg, p});
}

int32_t AddPredecessorRows(GridRowList& rows, const Chart& chart, int32_t leg) {
    // The chain is listed from its beginning; a damaged chart with a cycle stops after as many
    // steps as there are legs.
    std::vector<int32_t> chain;
    for (int32_t at = leg, steps = 0;
         PoolAt(chart.Legs, at).PrevLeg.Leg >= 1 && steps < chart.Legs.UpperBound(); ++steps) {
        chain.push_back(at);
        at = PoolAt(chart.Legs, at).PrevLeg.Leg;
    }
    int32_t firstOwn = 1;
    // Each turn adds the rows of the leg before *it, up to the fix where the two join. If leg 2
    // follows leg 1 and leg 1 links to position 3 of leg 2, the start fix of leg 2's segment 3 is
    // looked up in leg 1; found at 4, it ends leg 1's rows there. A SID transition joins at its
    // own first segment instead.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        const ChartLeg& l = PoolAt(chart.Legs, *it);
        const int32_t p = l.PrevLeg.Leg;
        const ChartLeg& pl = PoolAt(chart.Legs, p);
        const bool transition = l.LegType == kLegSidTransition;
        const int32_t joinAt = transition ? 1 : pl.NextLeg.Position;
        const int32_t fix = PoolAt(chart.Segments, SegmentAt(chart, *it, joinAt)).FromFix;
        const int32_t k = FindFixInLeg(chart, p, fix);
        // A join fix that is not found adds no rows.
        if (k >= 1) AddLegRowsToGrid(rows, chart, p, l.PrevLeg.Position, k);
        // Overwritten on each turn, so the value left belongs to the leg asked for: 3 in the case
        // above, which keeps its positions 1 and 2 out of the grid.
        firstOwn = transition ? 1 : pl.NextLeg.Position;
    }
    return std::max(firstOwn, 1);
}

GridRowList GridRowsForLeg(const Chart& chart, int32_t leg) {
    GridRowList rows;
    if (!InPool(chart.Legs, leg)) return rows;
    const int32_t first = AddPredecessorRows(rows, chart, leg);
    AddLegRowsToGrid(rows, chart, leg, first, -1);
    int32_t at = leg;
    // The step limit ends the walk even if the links run in a circle.
    for (int32_t steps = 0;
         PoolAt(chart.Legs, at).NextLeg.Leg > 0 && steps < chart.Legs.UpperBound(); ++steps) {
        const LegPosition next = PoolAt(chart.Legs, at).NextLeg;
        AddLegRowsToGrid(rows, chart, next.Leg, next.Position, -1);
        at = next.Leg;
    }
    return rows;
}

void FillGridForLeg(DesignWindow& w, int32_t leg) {
    DesignGridState& grid = w.Controls().Grid;
    grid.Visible = false;
    grid.Enabled = false;
    GridRowList& index = w.RowIndex();
    // index is a reference, so this replaces the window's own row index before any row is written.
    index = GridRowsForLeg(w.ChartOf(), leg);
    grid.SetRows(index.UpperBound() + 1);
    for (int32_t r = 1; r <= index.UpperBound(); ++r) {
        const LegPosition& lp = index[static_cast<size_t>(r)];
        WriteGridRow(w, lp.Leg, SegmentAt(w.ChartOf(), lp.Leg, lp.Position), r);
    }
    grid.Enabled = true;
    // This moves only the grid's cursor. The design selection is set separately, by SelectGridRow
    // or SetDesignSelection.
    grid.Row = grid.RowSel = index.UpperBound() >= 1 ? 1 : 0;
    grid.TopRow = 1;
    grid.Col = 1;
    grid.ColSel = 4;
    grid.Visible = true;
}

void SetDesignSelection(ChartDesignState& design, int32_t kind, int32_t leg, int32_t position) {
    design.Selection = DesignSelection{kind, leg, position, 0};
    // For a kind without a chart the segment stays 0, which SelectGridRow treats as nothing
    // selected.
    if (kind < 0 || kind >= kChartKindCount) return;
    design.Selection.Segment =
        SegmentAt(design.ChartDesigns[static_cast<size_t>(kind)], leg, position);
}

void SelectGridRow(DesignWindow& w, int32_t row, bool filling) {
    ChartDesignState& d = w.Design();
    Chart& chart = w.ChartOf();
    // The handle call for the old segment has to come before SetDesignSelection, which overwrites
    // the segment number; the new segment gets its own call further down.
    if (InPool(chart.Segments, d.Selection.Segment)) w.DrawFixEditHandle(d.Selection.Segment);
    RefreshDesignTab(w, row, filling);
    DesignGridState& grid = w.Controls().Grid;
    // The row below is tested so that the user sees what follows. For row 5 of a longer grid, row
    // 6 must be visible; otherwise the grid scrolls to start at row 4.
    const int32_t shown = row + 1 < grid.Rows() ? row + 1 : row;
    if (!grid.RowIsVisible(shown)) grid.TopRow = std::max(row - 1, 1);
    const GridRowList& index = w.RowIndex();
    const LegPosition at =
        row >= 1 && row <= index.UpperBound() ? index[static_cast<size_t>(row)] : LegPosition{};
    SetDesignSelection(d, chart.Header.Kind, at.Leg, at.Position);
    const ChartSegment& s = PoolAt(chart.Segments, d.Selection.Segment);
    const bool has = InPool(chart.Segments, d.Selection.Segment);
    w.Controls().InsertEnabled = has && s.Insertable != 0;
    w.Controls().DeleteEnabled = has && s.Deletable != 0;
    if (has) w.DrawFixEditHandle(d.Selection.Segment);
    w.ControlsChanged();
}

ViewRect BoxAroundPoint(float lon, float lat, float halfSize) {
    // Degrees of longitude shrink with the cosine of the latitude, so the box is widened to match:
    // a half size of 1 degree at latitude 60 reaches 2 degrees east and west.
    const double c = std::cos(lat * kDegToRad);
    const float dx = c == 0 ? kBoxFullLongitude : static_cast<float>(halfSize / c);
    return ViewRect{lon - dx, lat - halfSize, lon + dx, lat + halfSize};
}

}  // namespace vp
