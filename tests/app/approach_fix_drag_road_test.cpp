// SPDX-License-Identifier: GPL-3.0-or-later
// The demo's approach "ILS/DME Rwy 16" at Zurich opened from File > Open Chart, its final
// approach fix on the localizer: with its altitude set above the glide slope through the
// window's controls, the fix takes the slope's altitude while it is dragged over the map and
// gets the set altitude back, in the chart and on the screen, once the drag leaves the map.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <cmath>
#include <string>

#include "chartdesign/ui/design_window_base.h"
#include "chartdesign/ui/spin_button.h"
#include "charts/chart_geometry.h"
#include "charts/chart_lookups.h"
#include "charts/chart_pools.h"
#include "core/charts/chart_codes.h"
#include "core/geo/geodesy.h"
#include "tests/app/chart_from_file_menu.h"
#include "tests/app/demo_program_test.h"
#include "tests/app/map_drag.h"
#include "tools/democharts/demo_charts.h"
#include "tools/designsteps/design_steps.h"

namespace vp {
namespace {

using testing::SendMapMouse;

class ApproachFixDrag : public testing::DemoProgramTest {
  protected:
    void SetUp() override {
        DemoProgramTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(WriteTheDemoInstallation());
        std::string error;
        ASSERT_TRUE(demo::WriteDemoCharts(home.path(), &error)) << error;
        ASSERT_NO_FATAL_FAILURE(StartOnTheDemoArea());
    }
    // File > Open Chart, Zurich's approach loaded into the approach design window.
    DesignWindowBase* OpenZurichApproach() {
        testing::LoadChartFromTheFileMenu(*main, {"LSZH", "Approaches", "ILS/DME Rwy 16"});
        DesignWindowBase* window = wiring->Designs->Window(kChartApproach);
        return window && window->isVisible() ? window : nullptr;
    }
    QPointF Pixel(const ChartWaypoint& fix) const {
        const Canvas& c = main->Map()->Canvas();
        return {c.PixelX(fix.Lon), c.PixelY(fix.Lat)};
    }
};

// The grid row of the final approach leg whose fix has this ident, 0 when there is none.
int32_t FinalApproachRow(DesignWindow& w, const std::string& ident) {
    const std::vector<std::string> idents = designsteps::GridIdents(w);
    for (int32_t row = 1; row <= static_cast<int32_t>(idents.size()); ++row)
        if (idents[static_cast<size_t>(row - 1)] == ident &&
            PoolAt(w.ChartOf().Legs, w.RowIndex()[row].Leg).LegType == kLegFinalApproach)
            return row;
    return 0;
}

// What the window shows of a fix's altitude: its grid cell and the Alt. box.
struct ShownAltitude {
    std::string Cell, Box;
    bool operator==(const ShownAltitude&) const = default;
};
void PrintTo(const ShownAltitude& a, std::ostream* os) {
    *os << "grid \"" << a.Cell << "\", box \"" << a.Box << "\"";
}

ShownAltitude Shown(QWidget& window, int32_t row) {
    auto* grid = window.findChild<QTableWidget*>("G_Fix");
    auto* box = window.findChild<QLabel*>("L_Alt");
    const QTableWidgetItem* cell = grid ? grid->item(row - 1, 3) : nullptr;
    return {cell ? cell->text().toStdString() : "", box ? box->text().toStdString() : ""};
}

// The altitude the glide slope gives at a fix of the final approach leg: its height at the
// fix's distance from the touchdown fix above the runway's elevation.
float SlopeAltitudeAt(const Chart& chart, int32_t leg, const ChartWaypoint& fix) {
    const ChartWaypoint& touchdown = PoolAt(chart.Waypoints, LastFixOfLeg(chart, leg));
    const float distance = RhumbDistance(touchdown.Lon, touchdown.Lat, fix.Lon, fix.Lat);
    const float angle = chart.ApproachIlsNavaid.GlideSlope * static_cast<float>(kDegToRad);
    return HeightOnSlope(distance, angle) +
           static_cast<float>(PoolAt(chart.DestRunways, chart.DestRunway).Elevation);
}

TEST_F(ApproachFixDrag, AFixDraggedOffTheMapGetsItsSetAltitudeBackFromTheGlideSlope) {
    DesignWindowBase* window = OpenZurichApproach();
    ASSERT_NE(window, nullptr);
    const Chart& chart = window->ChartOf();
    ASSERT_GT(chart.ApproachIls, 0);
    ASSERT_NE(chart.ApproachIlsNavaid.HasGlideSlope, 0);

    // The final approach fix selected from the grid, its type "+" and its altitude stepped up
    // by the larger step: above the slope, where a step of a fix not "=" leaves it.
    const int32_t row = FinalApproachRow(*window, "FAF");
    ASSERT_GT(row, 0);
    auto* grid = window->findChild<QTableWidget*>("G_Fix");
    ASSERT_NE(grid, nullptr);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                      grid->visualRect(grid->model()->index(row - 1, 1)).center());
    ASSERT_EQ(window->Row(), row);
    const int32_t leg = window->RowIndex()[row].Leg;
    auto* type = window->findChild<QComboBox*>("C_AltTyp");
    ASSERT_NE(type, nullptr);
    const int orAbove = type->findText("+");
    ASSERT_GE(orAbove, 0);
    type->setCurrentIndex(orAbove);
    emit type->activated(orAbove);
    ASSERT_EQ(designsteps::FixOfRow(*window, row).AltitudeType, kAltitudeAtOrAbove);
    const ChartWaypoint before = designsteps::FixOfRow(*window, row);
    auto* thousand = window->findChild<SpinButton*>("SP_Altmin(1)");
    ASSERT_NE(thousand, nullptr);
    QTest::mouseClick(thousand->findChild<QToolButton*>("up"), Qt::LeftButton);
    const ChartWaypoint set = designsteps::FixOfRow(*window, row);
    EXPECT_FLOAT_EQ(set.Lon, before.Lon);
    ASSERT_GT(set.Altitude, before.Altitude);
    ASSERT_GT(set.Altitude, SlopeAltitudeAt(chart, leg, set) + 100);
    const ShownAltitude setShown = Shown(*window, row);
    ASSERT_FALSE(setShown.Box.empty());

    // The map centred on the fix by a double click on its row and zoomed in, the mouse
    // picking fixes.
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {},
                       grid->visualRect(grid->model()->index(row - 1, 1)).center());
    for (int i = 0; i < 6; ++i) main->RunMenuItem("MnuViewZoomIn");
    if (!main->State().Buttons.Pressed("MMSelFix")) main->TB_Main_ButtonClick("MMSelFix");
    ASSERT_TRUE(main->State().Buttons.Pressed("MMSelFix"));
    QApplication::processEvents();
    QWidget* pane = main->Map();
    const QPointF fix = Pixel(set);
    ASSERT_TRUE(QRectF(pane->rect()).contains(fix));

    // Dragged over the map the fix keeps to the localizer and its altitude to the slope.
    SendMapMouse(pane, QEvent::MouseButtonPress, fix, Qt::LeftButton, Qt::LeftButton);
    const QPointF over = fix + QPointF(pane->width() > fix.x() + 60 ? 40 : -40, 30);
    for (int i = 1; i <= 8; ++i)
        SendMapMouse(pane, QEvent::MouseMove, fix + (over - fix) * (i / 8.0), Qt::NoButton,
                     Qt::LeftButton);
    ASSERT_TRUE(main->Mouse().FixDragging());
    const ChartWaypoint dragged = designsteps::FixOfRow(*window, row);
    EXPECT_NE(dragged.Lon, set.Lon);
    EXPECT_NEAR(dragged.Altitude, SlopeAltitudeAt(chart, leg, dragged), 1);
    EXPECT_NE(Shown(*window, row), setShown);

    // Off the map: the fix is back in its place with the altitude it was given.
    SendMapMouse(pane, QEvent::MouseMove, QPointF(-30, over.y()), Qt::NoButton, Qt::LeftButton);
    const ChartWaypoint back = designsteps::FixOfRow(*window, row);
    EXPECT_FLOAT_EQ(back.Lon, set.Lon);
    EXPECT_FLOAT_EQ(back.Lat, set.Lat);
    EXPECT_FLOAT_EQ(back.Altitude, set.Altitude);
    EXPECT_EQ(back.AltitudeType, kAltitudeAtOrAbove);
    EXPECT_EQ(Shown(*window, row), setShown);

    // Let go off the map, it stays so.
    SendMapMouse(pane, QEvent::MouseButtonRelease, QPointF(-30, over.y()), Qt::LeftButton,
                 Qt::NoButton);
    EXPECT_FALSE(main->Mouse().FixDragging());
    EXPECT_FLOAT_EQ(designsteps::FixOfRow(*window, row).Altitude, set.Altitude);
    EXPECT_EQ(Shown(*window, row), setShown);

    messages.QueueAnswer(MsgAnswer::No);
    window->CB_Exit_Click();
}

}  // namespace
}  // namespace vp
