// SPDX-License-Identifier: GPL-3.0-or-later
// Charts on the main window's map: the open design windows' charts, the plan chart and the
// previewed chart follow their switches; a repaint clears the chart feedback flags; Developer >
// "Show Current Chart" opens the dump.
#include <gtest/gtest.h>

#include <QImage>
#include <QPlainTextEdit>
#include <QPushButton>

#include "core/charts/chart_codes.h"
#include "flightplan/main_plan_state.h"
#include "flightplan/ui/chart_drawing.h"
#include "mainwindow/ui/main_window.h"
#include "mainwindow/ui/map_widget.h"
#include "platform/message_service.h"
#include "platform/program_end.h"
#include "platform/registry_store.h"
#include "tools/chartscenes/chart_scenes.h"
#include "tools/mainwindowfixtures/test_home.h"
#include "tools/testsupport/qt_app.h"
#include "tools/testsupport/temp_folder.h"

namespace vp {
namespace {

// Drives a real main window over a test installation and judges the overlays by counting pixels.
// Each test fills chart data and switches directly in the window's state, repaints, and then looks
// either for an exact colour or for differences between the screen image and the persistent image
// beneath it. Overlays appear only in the screen image, so zero differences means that no chart
// was drawn. State changes show up only after a repaint, which is why the images are fetched
// through the fixture's repaint helper.
int CountColour(const QImage& img, Colour c) {
    const QRgb want = qRgb(RedOf(c), GreenOf(c), BlueOf(c));
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if ((img.pixel(x, y) & 0xFFFFFF) == (want & 0xFFFFFF)) ++n;
    return n;
}

// Both images must have the same size: the loops run over the first one and read the second at the
// same positions. Unlike the colour count, the comparison includes the alpha byte.
int CountDiffering(const QImage& a, const QImage& b) {
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y)) ++n;
    return n;
}

class ChartOverlays : public ::testing::Test {
  protected:
    void SetUp() override {
        testing::EnsureQtApplication();
        // The end request is program-wide, so one left by an earlier test would otherwise carry
        // over into this one.
        ClearProgramEndRequest();
        std::string error;
        ASSERT_TRUE(testing::WriteTestInstallation(home.path(), sim.path(), registry, &error))
            << error;
        main = std::make_unique<Main>(home.str());
        // Installed before the form loads, so the chart drawing is already in place when the
        // window first paints.
        drawing = &InstallChartDrawing(*main);
        ASSERT_TRUE(main->FormLoad());
        MainState& s = main->State();
        // Fixes the view for all tests here. The pixel counts depend on it: a scene outside this
        // view would count as not drawn.
        s.View.MapCentreLon = 10;
        s.View.MapCentreLat = 46;
        s.View.ZoomFactor = 256;
        main->ApplyMapView();
        Repaint();  // the first repaint after the layout is skipped
    }
    void TearDown() override {
        // The window goes first, while the registry, message script and folders it was built on
        // still exist. Clearing the end request afterwards also covers one raised during
        // destruction.
        main.reset();
        ClearProgramEndRequest();
    }
    // Repaints the pane and returns what it shows.
    QImage Repaint() {
        main->RefreshMap();
        // A deep copy, so that a later repaint of the canvas cannot change an image a test still
        // holds.
        return main->Map()->Canvas().ScreenImage().copy();
    }
    QImage Persistent() { return main->Map()->Canvas().PersistentImage().copy(); }

    testing::TempFolder home;
    testing::TempFolder sim;
    ScopedMemoryRegistry registry;
    ScopedScriptedMessages messages;
    testing::CurrentFolderGuard folderGuard;
    std::unique_ptr<Main> main;
    ChartDrawing* drawing = nullptr;
};

TEST_F(ChartOverlays, OpenDesignWindowChartShowsAfterARepaint) {
    MainState& s = main->State();
    BuildSidScene(s.Design.ChartDesigns[kChartSid]);
    EXPECT_EQ(CountDiffering(Repaint(), Persistent()), 0);  // window not open
    s.Design.DesignWindowOpen[kChartSid] = kTrue;
    EXPECT_GT(CountDiffering(Repaint(), Persistent()), 100);
    // The window is still marked open here, so the menu switch alone must be enough to hide the
    // chart.
    s.Style.Menu.FlightplanAndCharts = false;
    EXPECT_EQ(CountDiffering(Repaint(), Persistent()), 0);
}

// The open design windows' charts: each leg's colour OR-ed with the design chart colour.
TEST_F(ChartOverlays, DesignChartsTakeTheDesignChartColour) {
    MainState& s = main->State();
    Chart& sid = s.Design.ChartDesigns[kChartSid];
    BuildSidScene(sid);
    for (auto& l : sid.Legs) l.Color = MakeColour(0, 0, 96);
    s.Design.DesignWindowOpen[kChartSid] = kTrue;
    // The masked colour is the OR of the two values: (0, 0, 96) with (0, 160, 0) gives (0, 160,
    // 96).
    const Colour legs = MakeColour(0, 0, 96), masked = MakeColour(0, 160, 96);
    EXPECT_EQ(s.Style.Fixed.DesignChartColor, 0);  // by default the legs keep their colour
    const QImage plain = Repaint();
    const int legPixels = CountColour(plain, legs);
    EXPECT_GT(legPixels, 50);
    EXPECT_EQ(CountColour(plain, masked), 0);
    s.Style.Fixed.DesignChartColor = MakeColour(0, 160, 0);
    const QImage image = Repaint();
    EXPECT_GT(CountColour(image, masked), 50);
    // The limit is relative to the first repaint: with 120 leg pixels before, fewer than 60 may
    // remain.
    EXPECT_LT(CountColour(image, legs), legPixels / 2);
}

TEST_F(ChartOverlays, PlanChartAndPreviewFollowTheirSwitches) {
    MainState& s = main->State();
    BuildApproachScene(PlanOf(s).PlanChart);
    // Legs of colour 0 add no bits of their own, so the overlay appears in exactly the colour
    // counted below.
    for (auto& l : PlanOf(s).PlanChart.Legs) l.Color = 0;
    const Colour plan = MakeColour(0, 0, 192), preview = MakeColour(192, 0, 0);
    EXPECT_GT(CountColour(Repaint(), plan), 50);
    s.Style.Menu.FlightplanAndCharts = false;
    EXPECT_EQ(CountColour(Repaint(), plan), 0);

    BuildStarScene(PlanOf(s).PreviewChart);
    for (auto& l : PlanOf(s).PreviewChart.Legs) l.Color = 0;
    // The menu switch is still off from the step above, so this also shows that the preview does
    // not depend on it.
    s.Style.Views.PreviewCharts = 1;
    EXPECT_GT(CountColour(Repaint(), preview), 50);
    s.Style.Views.PreviewCharts = 0;
    EXPECT_EQ(CountColour(Repaint(), preview), 0);
}

TEST_F(ChartOverlays, RepaintClearsTheChartFeedbackFlags) {
    MainState& s = main->State();
    s.Design.FixDragActive = kTrue;
    s.Design.SpinPreviewShown = kTrue;
    Repaint();
    EXPECT_EQ(s.Design.FixDragActive, 0);
    EXPECT_EQ(s.Design.SpinPreviewShown, 0);
}

TEST_F(ChartOverlays, ShowCurrentChartOpensTheDump) {
    MainState& s = main->State();
    main->RunMenuItem("MnuDevWriteChart");
    FDebugDumpChart* w = drawing->DumpWindow();
    // Stops the test on null, because the pointer is dereferenced from here on.
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->Text()->toPlainText(), "No Chart Defined");
    BuildSidScene(s.Design.ChartDesigns[kChartSid]);
    // The dump's first refresh button takes the design chart of the active kind, so filling the
    // chart alone would not select it. The text changes only on a click; the second button reads
    // the plan chart instead.
    s.Design.ActiveDesignKind = kChartSid;
    w->findChild<QPushButton*>("C_Refresh")->click();
    EXPECT_TRUE(w->Text()->toPlainText().startsWith("Chart 'VTR1A', Type 2"));
    BuildStarScene(PlanOf(s).PlanChart);
    w->findChild<QPushButton*>("C_RefreshFP")->click();
    EXPECT_TRUE(w->Text()->toPlainText().startsWith("Chart 'EASTA1B', Type 4"));
}

}  // namespace
}  // namespace vp
