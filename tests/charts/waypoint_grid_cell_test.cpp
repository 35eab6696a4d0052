// SPDX-License-Identifier: GPL-3.0-or-later
#include "charts/waypoint_grid_cell.h"

#include <gtest/gtest.h>

#include <vector>

#include "chart_test_charts.h"
#include "charts/chart_leg_links.h"

namespace vp {
namespace {

using namespace testcharts;

// Records every call in order.
class FakeGrid : public WaypointGridView {
  public:
    std::vector<std::string> calls;
    // Differs from the row 3 being written, so the "row 7" call proves that the previous row is
    // selected again after the write.
    int32_t row = 7;
    void SetVisible(bool v) override { calls.push_back(v ? "show" : "hide"); }
    int32_t CurrentRow() const override { return row; }
    void SetCurrentRow(int32_t r) override {
        row = r;
        calls.push_back("row " + std::to_string(r));
    }
    void SetCurrentColumn(int c) override { calls.push_back("col " + std::to_string(c)); }
    void SetSelectionEndColumn(int c) override { calls.push_back("sel " + std::to_string(c)); }
    void SetCellText(int32_t r, int c, const std::string& t) override {
        calls.push_back("cell " + std::to_string(r) + "," + std::to_string(c) + " " + t);
    }
};

TEST(ChartTexts, NavaidCellWrittenIntoTheGridRow) {
    Chart c;
    const int32_t n = AddNavaid(c, {8, 47}, kNavVorDme, "ABC");
    // The fix lies 12.3 nautical miles from the navaid's position, which gives the "D12.3" in the
    // expected cell.
    const int32_t s = AddSegment(c, kSegmentStandard, 0, AddFix(c, At(8, 47, 12.3 * kNm, 123)));
    c.Segments[s].Navaid[0] = n;
    c.Segments[s].DistLocked[0] = kTrue;
    FakeGrid grid;
    FixEditState state;
    WriteGridNavaidCell(grid, 3, state, c, s, ChartEnv{});
    // Comparing the whole list checks the order as well: the grid is hidden before the cell
    // changes and shown again last, after row, column and selection are set.
    EXPECT_EQ(grid.calls, (std::vector<std::string>{"hide", "cell 3,4 D12.3  ABC", "row 7", "col 1",
                                                    "sel 4", "show"}));
}

TEST(ChartOps, FixOfTheSelectedComboEntry) {
    Chart c;
    AddFix(c, {8, 47}, "F1");
    c.Waypoints[1].Name = "First";
    ComboList combo;
    std::string ident = "x", name = "y";
    // Without a selected entry the call returns false and leaves ident as it was.
    EXPECT_FALSE(ShowFixOfCombo(combo, c, ident, name));
    EXPECT_EQ(ident, "x");
    // The entry carries waypoint number 1, while Selected counts combo entries from 0, so the two
    // numbers differ for the same fix.
    combo.Add("F1 First", 1);
    combo.Selected = 0;
    EXPECT_TRUE(ShowFixOfCombo(combo, c, ident, name));
    EXPECT_EQ(ident, "F1");
    EXPECT_EQ(name, "First");
}

}  // namespace
}  // namespace vp
