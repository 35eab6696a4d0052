// SPDX-License-Identifier: GPL-3.0-or-later
// The whole program's map with the departure window open: on the demo world loaded through
// Scenery > Load Area, Frankfurt's SID with a fix moved onto the Taunus VORTAC is drawn by the
// chart overlays the program installs, along its leg into TAU; the same view with View >
// Flightplan and Charts off lacks it.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QImage>
#include <QPointF>
#include <cmath>

#include "chartdesign/ui/terminal_design_window.h"
#include "mainwindow/ui/main_window.h"
#include "mainwindow/ui/map_widget.h"
#include "tests/app/demo_program_test.h"
#include "tools/demoarea/demo_area.h"
#include "tools/designsteps/design_steps.h"

namespace vp {
namespace {

// Points along the middle of the line from a to b (the fix symbols at its ends left out) that
// have a pixel of colour c within two pixels, in per cent of the points looked at.
int PercentAlong(const QImage& image, QPointF a, QPointF b, Colour c) {
    const QRgb want = qRgb(RedOf(c), GreenOf(c), BlueOf(c)) & 0xFFFFFF;
    const int steps = 100;
    int looked = 0, found = 0;
    for (int i = 20; i <= 80; ++i) {
        const QPointF p = a + (b - a) * (static_cast<double>(i) / steps);
        ++looked;
        bool hit = false;
        for (int dy = -2; dy <= 2 && !hit; ++dy)
            for (int dx = -2; dx <= 2 && !hit; ++dx) {
                const int x = static_cast<int>(p.x()) + dx, y = static_cast<int>(p.y()) + dy;
                hit = image.valid(x, y) && (image.pixel(x, y) & 0xFFFFFF) == want;
            }
        if (hit) ++found;
    }
    return found * 100 / looked;
}

class SidEndToEnd : public testing::DemoProgramTest {};

TEST_F(SidEndToEnd, TheMapShowsTheDepartureAlongItsLegIntoTaunus) {
    // The program as it starts, chart overlays, pick and design windows its own, on the demo
    // world loaded through Scenery > Load Area.
    ASSERT_NO_FATAL_FAILURE(WriteTheDemoInstallation());
    ASSERT_NO_FATAL_FAILURE(StartOnTheDemoArea());
    Main& main = *this->main;
    const auto& windows = wiring->Designs;

    MainState& s = main.State();
    ASSERT_GT(demo::CentreMapOnAirport(main, "EDDF"), 0);

    // New S&ID Chart, Frankfurt chosen, a fix after the airport fix moved onto TAU.
    main.RunMenuItem("MnuFileNewSID");
    auto* sid = dynamic_cast<TerminalDesignWindow*>(windows->Window(kChartSid));
    ASSERT_NE(sid, nullptr);
    auto* combo = sid->findChild<QComboBox*>("CB_ApDept");
    ASSERT_NE(combo, nullptr);
    const int frankfurt = combo->findText("EDDF", Qt::MatchContains);
    ASSERT_GE(frankfurt, 0);
    combo->setCurrentIndex(frankfurt);
    emit combo->activated(frankfurt);
    const Chart& chart = s.Design.ChartDesigns[kChartSid];
    ASSERT_EQ(chart.DepAirport.Icao, "EDDF");
    const int32_t tau = designsteps::ChartNavaidByIdent(chart, "TAU");
    ASSERT_GT(tau, 0);
    ASSERT_TRUE(designsteps::InsertFixOnNavaid(*sid, 1, tau));

    // The pane repainted with the chart and with View > Flightplan and Charts off.
    auto repaint = [&main] {
        main.RefreshMap();
        return main.Map()->Canvas().ScreenImage().copy();
    };
    repaint();
    const Canvas& canvas = main.Map()->Canvas();
    const ChartWaypoint& first = designsteps::FixOfRow(*sid, 1);
    const ChartWaypoint& onTau = designsteps::FixOfRow(*sid, 2);
    const QPointF airportFix(canvas.PixelX(first.Lon), canvas.PixelY(first.Lat));
    const QPointF tauFix(canvas.PixelX(onTau.Lon), canvas.PixelY(onTau.Lat));
    ASSERT_GT(std::hypot(tauFix.x() - airportFix.x(), tauFix.y() - airportFix.y()), 40);
    const Colour legColour = chart.Legs[1].Color | s.Style.Fixed.DesignChartColor;
    const QImage withChart = repaint();
    ASSERT_TRUE(s.Menus.Checked("MnuViewShowFP"));
    main.RunMenuItem("MnuViewShowFP");
    ASSERT_FALSE(s.Menus.Checked("MnuViewShowFP"));
    const QImage withoutChart = repaint();
    EXPECT_GE(PercentAlong(withChart, airportFix, tauFix, legColour), 90);
    EXPECT_LE(PercentAlong(withoutChart, airportFix, tauFix, legColour), 30);

    messages.QueueAnswer(MsgAnswer::No);
    sid->CB_Exit_Click();
}

}  // namespace
}  // namespace vp
