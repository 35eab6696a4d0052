// SPDX-License-Identifier: GPL-3.0-or-later
// The whole program's map with the departure window open: on the demo world loaded through
// Scenery > Load Area, Frankfurt's SID with a fix moved onto the Taunus VORTAC is drawn by the
// chart overlays the program installs, along its leg into TAU; the same view with View >
// Flightplan and Charts off lacks it.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QImage>
#include <QPointF>

#include "chartdesign/design_edit.h"
#include "chartdesign/design_grid.h"
#include "chartdesign/design_spins.h"
#include "chartdesign/map_pick_hook.h"
#include "chartdesign/ui/design_windows.h"
#include "chartdesign/ui/terminal_design_window.h"
#include "charts/chart_map_hooks.h"
#include "core/geo/geodesy.h"
#include "flightplan/ui/chart_drawing.h"
#include "mainwindow/ui/main_window.h"
#include "mainwindow/ui/map_widget.h"
#include "platform/message_service.h"
#include "platform/program_end.h"
#include "platform/registry_store.h"
#include "tools/demoarea/demo_area.h"
#include "tools/testsupport/qt_app.h"
#include "tools/testsupport/temp_folder.h"

namespace vp {
namespace {

const std::filesystem::path kRepo = std::filesystem::path(VP_TEST_DATA_DIR) / ".." / "..";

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

TEST(SidEndToEnd, TheMapShowsTheDepartureAlongItsLegIntoTaunus) {
    testing::EnsureQtApplication();
    ClearProgramEndRequest();
    testing::TempFolder home, sim;
    ScopedMemoryRegistry registry;
    testing::CurrentFolderGuard folderGuard;
    std::string error;
    ASSERT_TRUE(demo::WriteDemoInstallation(kRepo, home.path(), sim.path(), registry, &error))
        << error;
    ScopedScriptedMessages messages;

    // The main window with what the program adds to it for charts (as app/main.cpp does).
    Main main(home.str());
    SetChartMapHooks(main.Renderer().Hooks(), main.State().View, main.State().Style);
    InstallChartDrawing(main);
    const MapPickHook pick = MakeMapPickHook(main.State(), main.Map()->Canvas());
    main.Mouse().SetObjectPicker(pick.Picker);
    const auto windows = InstallDesignWindows(main, pick.Picked);
    ASSERT_TRUE(main.FormLoad());
    ASSERT_TRUE(demo::LoadDemoAreaFromTheMenu(main));

    MainState& s = main.State();
    int32_t eddf = 0;
    for (int32_t i = 1; i <= s.Scenery.AirportTable.UpperBound(); ++i)
        if (s.Scenery.AirportTable[i].Icao == "EDDF") eddf = i;
    ASSERT_GT(eddf, 0);
    s.View.MapCentreLon = static_cast<float>(s.Scenery.AirportTable[eddf].Lon);
    s.View.MapCentreLat = static_cast<float>(s.Scenery.AirportTable[eddf].Lat);
    main.ApplyMapView();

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
    int32_t tau = 0;
    for (int32_t n = 1; n <= chart.Navaids.UpperBound(); ++n)
        if (chart.Navaids[n].Ident == "TAU") tau = n;
    ASSERT_GT(tau, 0);
    InsertFixAtRow(*sid, 1);
    SelectSegmentNavaid(*sid, 0, tau, 2);
    const ChartNavaid taunus = chart.Navaids[tau];
    auto fixOfRow = [&](int32_t row) -> const ChartWaypoint& {
        const int32_t seg = SegmentOfRow(chart, sid->RowIndex(), row);
        return chart.Waypoints[static_cast<size_t>(chart.Segments[static_cast<size_t>(seg)].ToFix)];
    };
    for (int step = 0;
         step < 400 && RhumbDistance(taunus.Lon, taunus.Lat, fixOfRow(2).Lon, fixOfRow(2).Lat) > 1;
         ++step)
        SpinNavaidDistance(*sid, 2, 0, -1);
    ASSERT_LT(RhumbDistance(taunus.Lon, taunus.Lat, fixOfRow(2).Lon, fixOfRow(2).Lat), 1.f);

    // The pane repainted with the chart and with View > Flightplan and Charts off.
    auto repaint = [&main] {
        main.RefreshMap();
        return main.Map()->Canvas().ScreenImage().copy();
    };
    repaint();
    const Canvas& canvas = main.Map()->Canvas();
    const QPointF airportFix(canvas.PixelX(fixOfRow(1).Lon), canvas.PixelY(fixOfRow(1).Lat));
    const QPointF tauFix(canvas.PixelX(fixOfRow(2).Lon), canvas.PixelY(fixOfRow(2).Lat));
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
    main.close();
}

}  // namespace
}  // namespace vp
