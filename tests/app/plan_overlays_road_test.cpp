// SPDX-License-Identifier: GPL-3.0-or-later
// The plan's overlays on the whole program's map: a new plan LSZH - EDDM with the en-route chart
// taken, its Routes tab's "Preview Selected" and "Preview ATC" boxes clicked on and off as a
// pilot does. The map shows the taken chart with the first, the blue radar-vectors line from
// the departure to the route's first fix and its "Vectors" / "for SID" label with the second,
// and drops each with its box, at the click (the map draws from its own copy of the switches).
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QPointF>
#include <algorithm>

#include "charts/chart_pools.h"
#include "core/charts/chart_record.h"
#include "flightplan/chart_route_previews.h"
#include "flightplan/main_plan_state.h"
#include "flightplan/ui/routes_page.h"
#include "mainwindow/map/map_view.h"
#include "mainwindow/ui/map_widget.h"
#include "tests/app/demo_plan_program.h"
#include "tests/app/map_pictures.h"

namespace vp {
namespace {

QRgb RgbOf(Colour c) {
    return qRgb(RedOf(c), GreenOf(c), BlueOf(c));
}

class PlanOverlays : public testing::DemoPlanProgram {
  protected:
    // The box set as asked, by a click when it is not.
    static void Set(QCheckBox* box, bool on) {
        if (box->isChecked() != on) box->click();
        ASSERT_EQ(box->isChecked(), on);
    }
    QImage Picture() {
        QApplication::processEvents();
        main->RefreshMap();
        return main->Map()->Canvas().ScreenImage().copy();
    }
    QPointF Pixel(float lon, float lat) {
        const Canvas& c = main->Map()->Canvas();
        return {c.PixelX(lon), c.PixelY(lat)};
    }
};

TEST_F(PlanOverlays, ThePreviewBoxesShowAndDropTheRouteAndTheVectorsToIt) {
    ASSERT_TRUE(NewPlanWithChart());
    PlanState& plans = PlanOf(main->State());
    const Chart& route = plans.RouteCharts[kSlotEnRoute];
    ASSERT_EQ(route.Header.Kind, kChartEnRoute);
    // The radar vectors run from the departure to the route's first fix, where the route's
    // second segment starts.
    ASSERT_TRUE(InPool(route.Legs, kEnRouteRouteLeg));
    const ChartLeg& leg = route.Legs[kEnRouteRouteLeg];
    ASSERT_GE(leg.Segments.UpperBound(), 2);
    const ChartWaypoint& first = route.Waypoints[PoolAt(route.Segments, leg.Segments[1]).ToFix];
    const ChartWaypoint& next = route.Waypoints[PoolAt(route.Segments, leg.Segments[2]).ToFix];
    const AirportRecord& dep = plans.CurrentPlan.Route.Departure;
    const float depLon = static_cast<float>(dep.Lon), depLat = static_cast<float>(dep.Lat);
    // The map on the departure and the first fix, close enough for the label.
    ViewRect box{std::min(depLon, first.Lon) - 0.1f, std::min(depLat, first.Lat) - 0.1f,
                 std::max(depLon, first.Lon) + 0.1f, std::max(depLat, first.Lat) + 0.1f};
    FitViewToRect(main->State().View, box, main->Map()->width(), main->Map()->height());
    main->ApplyMapView();
    (void)Picture();  // the canvas takes the view's scale as it draws
    const QPointF airport = Pixel(depLon, depLat), fix = Pixel(first.Lon, first.Lat);
    const QPointF label = (airport + fix) / 2;
    ASSERT_GT(QLineF(airport, fix).length(), 80) << "the vectors line is too short to look at";
    // The first 80 pixels of the route's second segment.
    QLineF onward(fix, Pixel(next.Lon, next.Lat));
    ASSERT_GT(onward.length(), 20);
    if (onward.length() > 80) onward.setLength(80);

    RoutesPage& routes = *wiring->PlanWindow->Routes;
    // The vectors line is drawn before the en-route chart, whose departure leg runs over it.
    enum class Line { Gone, Shown, UnderTheRoute };
    struct Case {
        bool routesOn, atcOn;
        Line vectors;
    };
    const Case cases[] = {{false, false, Line::Gone},
                          {true, false, Line::Gone},
                          {false, true, Line::Shown},
                          {true, true, Line::UnderTheRoute},
                          {false, false, Line::Gone}};
    // The chart tree's preview of the taken chart, drawn over the plan's overlays along the same
    // legs, leaves the map.
    ASSERT_NO_FATAL_FAILURE(Set(routes.CHK_PreviewChart, false));
    ASSERT_NO_FATAL_FAILURE(Set(routes.CHK_PreviewRoutes, false));
    ASSERT_NO_FATAL_FAILURE(Set(routes.CHK_PreviewATCRoutes, false));
    const QImage bare = Picture();
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "Preview Selected " << c.routesOn << ", Preview ATC " << c.atcOn);
        ASSERT_NO_FATAL_FAILURE(Set(routes.CHK_PreviewRoutes, c.routesOn));
        ASSERT_NO_FATAL_FAILURE(Set(routes.CHK_PreviewATCRoutes, c.atcOn));
        const QImage shown = Picture();
        // The taken en-route chart along its first segment.
        const int routeDrawn = testing::PercentChangedAlong(shown, bare, onward.p1(), onward.p2());
        if (c.routesOn)
            EXPECT_GE(routeDrawn, 80);
        else
            EXPECT_LE(routeDrawn, 10);
        // The blue vectors line from the departure to the first fix.
        const int vectorsLine =
            testing::PercentOfColourAlong(shown, RgbOf(kVectorsLineColor), airport, fix);
        if (c.vectors == Line::Shown) EXPECT_GE(vectorsLine, 80);
        if (c.vectors == Line::Gone) EXPECT_LE(vectorsLine, 10);
        // "Vectors" over "for SID", centred on the line's middle in the candidates' colour.
        const int labelPixels =
            testing::ColouredAround(shown, RgbOf(kCandidateChartColor), label, 25);
        if (c.atcOn)
            EXPECT_GE(labelPixels, 30);
        else
            EXPECT_EQ(labelPixels, 0);
    }
    messages.QueueAnswer(MsgAnswer::No);  // "save changes?"
    wiring->PlanWindow->C_Exit_Click();
}

}  // namespace
}  // namespace vp
