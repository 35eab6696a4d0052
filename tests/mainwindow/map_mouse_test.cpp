// SPDX-License-Identifier: GPL-3.0-or-later
// The map's mouse on a recording canvas (and once on a real raster): rubber band, measuring
// line, recentring, zooming to the band, the chart fix pick and drag through a fake design
// window, and Set Plane Position through a fake link.
#include "mainwindow/map/map_mouse.h"

#include <gtest/gtest.h>

#include <memory>

#include "core/text/text_formats.h"
#include "mainwindow/map/map_measure.h"
#include "mainwindow/map/map_painters.h"
#include "mainwindow/toolbar/mouse_modes.h"
#include "platform/recording_canvas.h"
#include "platform/ui/painter_canvas.h"
#include "tests/mainwindow/map_gui_app.h"

namespace vp {
namespace {

// 1024 twips per degree both ways: 15 x 11.25 degrees on 1024 x 768 pixels of 15 twips.
constexpr double kTwip = 1.0 / 1024;

// Puts a real MapMouse between a MainState and a canvas and records what it asks of its window.
// With the default RecordingCanvas tests count figures; with ImageCanvas they compare pixels. The
// callbacks capture this, so a rig must stay where it was built; tests create it locally and pass
// it on by reference.
template <typename PaneT = RecordingCanvas>
struct MouseRig {
    // Declared before renderer, whose initialiser binds to members of state; members are
    // constructed in order of declaration.
    MainState state;
    MapRenderer renderer{state.View, state.Style, state.Scenery, state.World};
    PaneT pane{1024, 768, 15};
    std::vector<std::string> status;
    int menuApplies = 0, viewApplies = 0, refreshes = 0, trackingMenus = 0;
    std::vector<std::string> targets;
    std::vector<int32_t> shown;
    std::unique_ptr<MapMouse> mouse;
    std::function<std::string(const MapPopUpMenu&)> onPopUp;
    bool mainVisible = true;
    std::vector<int> pointers;
    std::vector<bool> timers;
    std::vector<FixDragPointer> dragPointers;

    MouseRig() {
        // Latitude falls from 55 at the top to 43.75 at the bottom, so a drag towards a smaller
        // latitude goes down the pane. Tests rely on these edges for the clamped band and for
        // leaving the map with a fix.
        pane.SetScale(0, 55, 15, 43.75);
        // Halves east-west distances in zoom calculations: a band 1 degree wide counts as 3600 *
        // 0.5 = 1800 seconds, the value ZoomToBandFitsAndRemovesIt expects.
        state.View.MapCosLat = 0.5f;
        MapMouseWindow w;
        w.SetStatusText = [this](const std::string& t) { status.push_back(t); };
        // Runs the menu rules on the state besides counting, so that tests can read the resulting
        // enabled flags from state.Menus and state.Buttons.
        w.ApplyMenuStates = [this] {
            ++menuApplies;
            state.ApplyMenuRules();
        };
        w.ApplyMapView = [this] { ++viewApplies; };
        w.RefreshMap = [this] { ++refreshes; };
        w.MainVisible = [this] { return mainVisible; };
        w.ShowTrackingMenu = [this] { ++trackingMenus; };
        // onPopUp is optional. Calling an empty std::function throws, hence the check before the
        // call.
        w.ShowPopUp = [this](const MapPopUpMenu& m) { return onPopUp ? onPopUp(m) : ""; };
        w.StartShowNavaid = [this](float, float, int32_t id) { shown.push_back(id); };
        w.RunTarget = [this](const std::string& t) {
            targets.push_back(t);
            return true;
        };
        w.SetPointer = [this](int p) { pointers.push_back(p); };
        w.SetTrackTimer = [this](bool on) { timers.push_back(on); };
        w.SetFixDragPointer = [this](FixDragPointer p) { dragPointers.push_back(p); };
        mouse = std::make_unique<MapMouse>(state, renderer, pane, w);
    }
    void Mode(MouseMode m) { SetMouseMode(m, state.Menus, state.Buttons); }
    void Press(float x, float y, int button = kLeftButton) { mouse->MouseDown(button, 0, x, y); }
    // The button defaults to left even for a move after a release, so MapMouse has to know from
    // its own press and release whether a drag is running.
    void Move(float x, float y, int button = kLeftButton) { mouse->MouseMove(button, 0, x, y); }
    void Release(float x, float y, int button = kLeftButton) { mouse->MouseUp(button, 0, x, y); }
};

// Counts drawing calls, not visible figures: erasing draws the same figure again, so one that was
// shown and removed counts as two.
size_t Count(const RecordingCanvas& c, CanvasOp op) {
    return c.FiguresOf(op).size();
}

TEST(MapMouse, BandAndLineEdgeCases) {
    struct Case {
        const char* name;
        MouseMode mode;
        // Only lambdas without captures convert to a plain function pointer, so a case works on
        // nothing but the rig it is handed.
        void (*run)(MouseRig<>&);
        size_t boxes, lines;
        bool bandShown, lineShown;
    };
    const Case cases[] = {
        {"click without move", MouseMode::SelectRegion,
         [](MouseRig<>& r) {
             r.Press(2, 50);
             r.Release(2, 50);
         },
         0, 0, false, false},
        {"100 twips draw nothing", MouseMode::SelectRegion,
         [](MouseRig<>& r) {
             r.Press(2, 50);
             r.Move(static_cast<float>(2 + 100 * kTwip), 50);
         },
         0, 0, false, false},
        {"101 twips draw the band", MouseMode::SelectRegion,
         [](MouseRig<>& r) {
             r.Press(2, 50);
             r.Move(static_cast<float>(2 + 101 * kTwip), 50);
         },
         1, 0, true, false},
        {"frozen after release, erased by the next press", MouseMode::SelectRegion,
         [](MouseRig<>& r) {
             r.Press(2, 50);
             r.Move(3, 49);
             r.Release(3, 49);
             r.Move(4, 48);  // frozen: no change
             // The move to (4, 48) came after the release, so the selection still ends at
             // longitude 3. The press that follows redraws that same band to erase it, which makes
             // two boxes.
             EXPECT_FLOAT_EQ(r.state.MapSelection.X2, 3);
             r.Press(5, 47);
         },
         2, 0, false, false},
        {"measuring line beyond 100 twips", MouseMode::Measure,
         [](MouseRig<>& r) {
             r.Press(2, 50);
             r.Move(static_cast<float>(2 + 101 * kTwip), 50);
             // Three lines in total: the first one drawn at 101 twips, the same one again to erase
             // it, then the new one to (2, 51).
             r.Move(2, 51);
         },
         0, 3, false, true},
        {"measuring line erased by the next press", MouseMode::Measure,
         [](MouseRig<>& r) {
             r.Press(2, 50);
             r.Move(2, 51);
             r.Release(2, 51);
             r.Press(3, 50);
             EXPECT_EQ(r.status.back(), "");
         },
         0, 2, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MouseRig<> r;
        r.Mode(c.mode);
        c.run(r);
        EXPECT_EQ(Count(r.pane, CanvasOp::Box), c.boxes);
        EXPECT_EQ(Count(r.pane, CanvasOp::Line), c.lines);
        EXPECT_EQ(r.state.Figures.SelectionRectShown, c.bandShown);
        EXPECT_EQ(r.state.Figures.MeasureLineShown, c.lineShown);
        // NotXorPen restores the pixels only when the same figure is drawn twice in the same
        // colour, so drawing and erasing calls alike must carry this colour and mode.
        for (const RecordedFigure& f : r.pane.Figures()) {
            EXPECT_EQ(f.fore, Rgb(0, 128, 0));
            EXPECT_EQ(f.mode, DrawMode::NotXorPen);
        }
    }
}

TEST(MapMouse, ARepaintTakesTheMeasurementsTextWithItsLine) {
    // The band's start point stays in the status line; the measurement goes with its line.
    MouseRig<> band;
    // No Mode call is needed: in a fresh MainState a left drag already draws the selection band.
    band.Press(2, 50);
    band.Move(3, 49);
    ASSERT_EQ(band.status.size(), 1u);
    band.mouse->FiguresRemoved();
    EXPECT_FALSE(band.state.Figures.SelectionRectShown);
    EXPECT_EQ(band.status.size(), 1u);

    MouseRig<> line;
    line.Mode(MouseMode::Measure);
    line.Press(2, 50);
    line.Move(2, 51);
    line.Release(2, 51);
    // Makes sure there is a text to lose, otherwise the check for an empty one after
    // FiguresRemoved would prove nothing.
    ASSERT_NE(line.status.back(), "");
    line.mouse->FiguresRemoved();
    EXPECT_FALSE(line.state.Figures.MeasureLineShown);
    EXPECT_EQ(line.status.back(), "");
    const size_t texts = line.status.size();
    line.mouse->FiguresRemoved();  // nothing shown any more: the status line is left alone
    EXPECT_EQ(line.status.size(), texts);
}

TEST(MapMouse, StatusTextsOfBandLineAndDoubleClick) {
    MouseRig<> r;
    // The expected strings are built with the same setting the state starts with, so the test
    // holds for either notation.
    const bool dm = r.state.Core.Settings.Various.LatLonMinDegree != 0;
    r.Press(2, 50);
    r.Release(2, 50);
    EXPECT_TRUE(r.status.empty());  // a click leaves panel 4 alone
    r.Move(3, 49);                  // button up: nothing
    EXPECT_EQ(Count(r.pane, CanvasOp::Box), 0u);
    r.Press(2, 50);
    r.Move(3, 49);
    // The text names the point where the drag began, longitude first, and not the moving corner.
    ASSERT_EQ(r.status.size(), 1u);
    EXPECT_EQ(r.status[0], "(" + FormatLon(2, 0, dm) + ", " + FormatLat(50, 0, dm) + ")");

    // Beyond the pane the band ends on its edge.
    r.Move(30, 10);
    // The pointer at (30, 10) is past the right and bottom edges, so X2 stops at 15 and Y2 at
    // 43.75. The stored selection and the drawn box must agree, since zooming uses the first and
    // the user sees the second.
    EXPECT_FLOAT_EQ(r.state.MapSelection.X2, 15);
    EXPECT_FLOAT_EQ(r.state.MapSelection.Y2, 43.75f);
    const RecordedFigure last = r.pane.FiguresOf(CanvasOp::Box).back();
    EXPECT_DOUBLE_EQ(last.x2, 15);
    EXPECT_DOUBLE_EQ(last.y2, 43.75);

    MouseRig<> m;
    m.Mode(MouseMode::Measure);
    m.Press(2, 50);
    m.Move(2, 51, kLeftButton);
    // Compares with the helper's own output, so what is tested is the input MapMouse gives it: the
    // start point, the current point and the state's MagVar.
    EXPECT_EQ(m.status.back(), ShowMeasureText(ViewRect{2, 50, 2, 51}, 0, m.state.MagVar));

    MouseRig<> d;
    d.state.View.ZoomFactor = 600;  // seconds from 512
    // DoubleClick takes no coordinates and recentres on the position of the last press, so a press
    // has to come first.
    d.Press(3, 48);
    d.mouse->DoubleClick();
    EXPECT_EQ(d.state.View.MapCentreLon, 3);
    EXPECT_EQ(d.state.View.MapCentreLat, 48);
    EXPECT_EQ(d.viewApplies, 1);
    EXPECT_EQ(d.status.back(),
              "Center is at " + FormatLon(3, 1, dm) + " / " + FormatLat(48, 1, dm));
}

TEST(MapMouse, ZoomToBandFitsAndRemovesIt) {
    MouseRig<> r;
    EXPECT_FALSE(r.mouse->ZoomToBand());
    r.Press(2, 50);
    r.Move(3, 49.9f);  // 1 x 0.1 degrees
    // The width decides here: 1 degree gives 3600 * 0.5 = 1800 seconds, while the height of 0.1
    // degrees gives only 360.
    EXPECT_NEAR(r.state.Conditions.SelectionZoom, 1800, 1);
    EXPECT_TRUE(r.state.Menus.Enabled("MnuViewZoomIn"));
    ASSERT_TRUE(r.mouse->ZoomToBand());
    const auto boxes = r.pane.FiguresOf(CanvasOp::Box);
    ASSERT_EQ(boxes.size(), 2u);  // drawn, then erased in the same colour
    EXPECT_EQ(boxes[0].fore, boxes[1].fore);
    EXPECT_FALSE(r.state.Figures.SelectionRectShown);
    // The centre is the middle of the band: (2 + 3) / 2 and (50 + 49.9) / 2. Floats near 50 lie
    // about 4e-6 apart, hence the tolerance instead of an exact comparison.
    EXPECT_NEAR(r.state.View.MapCentreLon, 2.5, 1e-5);
    EXPECT_NEAR(r.state.View.MapCentreLat, 49.95, 1e-5);

    // A band without width disables both zoom commands and the button.
    MouseRig<> z;
    z.Press(2, 50);
    // The height of 1 degree is 1024 twips, well past the 100 needed to draw, so the band is shown
    // although its zero width gives nothing to zoom to.
    z.Move(2, 49);
    EXPECT_TRUE(z.state.Figures.SelectionRectShown);
    EXPECT_FALSE(z.state.Menus.Enabled("MnuViewZoomIn"));
    EXPECT_FALSE(z.state.Menus.Enabled("MnuViewSelRect"));
    EXPECT_FALSE(z.state.Buttons.Enabled("ZoomIn"));
}

TEST(MapMouse, RealRasterComesBackToThePersistentImage) {
    EnsureGuiApplication();
    MouseRig<ImageCanvas> r;
    // The filled box is drawn with auto redraw on so that it lands in the persistent image. Auto
    // redraw goes off before the drag, so the band touches the screen image only and the
    // persistent one stays the reference. The band lies wholly inside the box, so it is combined
    // with a colour other than the background.
    r.pane.SetAutoRedraw(true);
    r.pane.SetFillStyle(FillStyle::Solid);
    r.pane.SetFillColor(Rgb(200, 220, 255));
    r.pane.Box(1, 54, 9, 45);
    r.pane.SetAutoRedraw(false);
    r.pane.RestorePersistentImage();
    const QImage before = r.pane.PersistentImage().copy();
    r.Press(2, 50);
    r.Move(3, 49);
    r.Move(5, 47);
    r.Move(7, 46);
    r.Release(7, 46);
    // The band outlives the release; only the next press takes it off again. After several moves a
    // single missed erase would leave pixels behind and fail the last comparison.
    EXPECT_NE(r.pane.ScreenImage(), before);
    r.Press(8, 45);
    EXPECT_EQ(r.pane.ScreenImage(), before);
}

// A fake design window: rows with fixes, the calls it received.
struct FakeDesign {
    std::vector<std::optional<GeoPoint>> fixes;  // by row from 1
    bool editable = true;
    std::vector<int> selected;
    std::vector<std::string> calls;
    // Differs on purpose from the row position (5, 50) in FixDrag: a move to (4, 50) can then only
    // come from what DragStart returned.
    GeoPoint saved{4, 50};

    void Attach(MouseRig<>& r) {
        MapDesignSide& d = r.mouse->Design();
        d.RowCount = [this] { return static_cast<int>(fixes.size()); };
        // Rows count from 1 and the vector from 0. An empty optional stands for a row without a
        // fix.
        d.RowFix = [this](int row) { return fixes[row - 1]; };
        // The row is recorded whatever the answer; returning false only keeps the mouse from
        // arming a drag.
        d.SelectRow = [this](int row) {
            selected.push_back(row);
            return editable;
        };
        d.DragStart = [this] {
            calls.push_back("start");
            return saved;
        };
        d.DrawReferenceLines = [this] { calls.push_back("lines"); };
        d.MoveFix = [this](float x, float y) {
            calls.push_back("move " + std::to_string(x) + " " + std::to_string(y));
        };
        d.RestoreWaypoint = [this] { calls.push_back("restore"); };
        d.AfterDrop = [this] { calls.push_back("after drop"); };
        r.state.Design.ActiveDesignKind = 2;
        r.state.Design.Selection.Kind = 2;
        r.state.Buttons.SetEnabled("MMSelFix", true);
        r.Mode(MouseMode::SelectFix);
    }
};

// Formats as FakeDesign's MoveFix does, so equal floats give equal strings.
std::string MoveCall(float x, float y) {
    return "move " + std::to_string(x) + " " + std::to_string(y);
}

TEST(MapMouse, FixPick) {
    MouseRig<> r;
    FakeDesign d;
    const float near = 5.0005f;
    // Row 1 has no segment, rows 2 and 3 the same distance, row 4 no position.
    d.fixes = {std::nullopt, GeoPoint{near, 50}, GeoPoint{near, 50}, GeoPoint{500, 500}};
    d.Attach(r);
    r.Press(5, 50);
    // Rows 2 and 3 are both 0.0005 degrees away, about half a twip, and the first of equals wins.
    EXPECT_EQ(d.selected, std::vector<int>{2});
    EXPECT_TRUE(r.mouse->FixDragArmed());
    r.Release(5, 50);
    // 3 degrees from the nearest fix is 3072 twips, while 2 mm are about 113. The miss selects no
    // row and disarms the drag.
    r.Press(8, 50);  // nothing within 2 mm
    EXPECT_EQ(d.selected, std::vector<int>{2});
    EXPECT_FALSE(r.mouse->FixDragArmed());
    d.editable = false;
    r.Press(5, 50);
    EXPECT_FALSE(r.mouse->FixDragArmed());  // selected, not editable
}

TEST(MapMouse, FixDrag) {
    MouseRig<> r;
    FakeDesign d;
    d.fixes = {GeoPoint{5, 50}};
    d.Attach(r);
    r.Press(5, 50);
    // 30 twips are still a click; the drag starts at 31. Both offsets are multiples of 1/1024,
    // which a float holds exactly at this size, so rounding cannot shift the limit.
    r.Move(static_cast<float>(5 + 30 * kTwip), 50);
    EXPECT_FALSE(r.mouse->FixDragging());
    const float x1 = static_cast<float>(5 + 31 * kTwip);
    r.Move(x1, 50);
    ASSERT_TRUE(r.mouse->FixDragging());
    // The first move past the limit does everything at once: it fetches the saved position, draws
    // the reference lines and moves the fix to the pointer.
    EXPECT_EQ(d.calls, (std::vector<std::string>{"start", "lines", MoveCall(x1, 50)}));
    EXPECT_EQ(r.dragPointers, std::vector<FixDragPointer>{FixDragPointer::OverMap});
    r.Move(6, 49);
    EXPECT_EQ(d.calls.back(), MoveCall(6, 49));
    // Leaving the pane: the fix moves back (courses and grid follow), its record is restored,
    // and the pointer says that letting go here drops nothing.
    d.calls.clear();
    r.Move(-3, 49);
    EXPECT_EQ(d.calls, (std::vector<std::string>{MoveCall(4, 50), "restore", "lines"}));
    EXPECT_EQ(r.dragPointers.back(), FixDragPointer::OffMap);
    // Back over the map: the drag icon again.
    r.Move(-2, 49);
    r.Move(6, 49);
    EXPECT_EQ(r.dragPointers.back(), FixDragPointer::OverMap);
    r.Move(-3, 49);
    d.calls.clear();
    r.Release(-3, 49);  // dropped elsewhere: nothing stored
    // Nothing is left to undo on this release, as leaving the pane had already moved the fix back
    // and restored its record.
    EXPECT_TRUE(d.calls.empty());
    EXPECT_FALSE(r.mouse->FixDragging());
    // The pointer is reported on changes only: neither the move to (6, 49) during the first
    // stretch nor the one from -3 to -2 outside the pane adds an entry.
    EXPECT_EQ(r.dragPointers,
              (std::vector<FixDragPointer>{FixDragPointer::OverMap, FixDragPointer::OffMap,
                                           FixDragPointer::OverMap, FixDragPointer::OffMap,
                                           FixDragPointer::Ended}));

    // A drop on the map moves the fix there.
    r.Press(5, 50);
    r.Move(7, 48);
    d.calls.clear();
    r.Release(7, 48);
    // Here the lines come before the move, whereas on leaving the pane they come last, after the
    // restore.
    EXPECT_EQ(d.calls, (std::vector<std::string>{"lines", MoveCall(7, 48), "after drop"}));
    // Counted over the whole test: the drag that ended off the map caused no refresh.
    EXPECT_EQ(r.refreshes, 1);
    EXPECT_EQ(r.dragPointers.back(), FixDragPointer::Ended);
}

TEST(MapMouse, SetPlanePosition) {
    MouseRig<> r;
    std::vector<std::string> link;
    bool valid = false;
    // The lambda reads valid by reference at each call, so the test can bring the link up between
    // two presses.
    r.mouse->Link().ConnectSimulator = [&]() -> std::optional<float> {
        if (!valid) return std::nullopt;
        return 90.0f;
    };
    r.mouse->Link().DrawPlaneSymbol = [&](GeoPoint, float h, bool) {
        link.push_back("symbol " + std::to_string(static_cast<int>(h)));
    };
    r.mouse->Link().ReleaseSimulatorLink = [&] { link.push_back("release"); };
    r.state.Menus.SetChecked("MnuTrackPlane", true);
    r.mouse->BeginSetPlane(7);
    // No link: the press does nothing, moves in state 1 turn nothing.
    r.Press(5, 50);
    r.Move(9, 50);
    // State 1 waits for a press that reaches the simulator. The failed press leaves it there, and
    // the following move draws no band either, because placing the plane takes the mouse over from
    // the current mode.
    EXPECT_EQ(r.mouse->SetPlaneState(), 1);
    EXPECT_TRUE(link.empty());
    EXPECT_EQ(Count(r.pane, CanvasOp::Box), 0u);
    // With a link: placed, then turned by a move beyond 50 twips.
    valid = true;
    r.Press(5, 50);
    EXPECT_EQ(r.mouse->SetPlaneState(), 2);
    // Due north by 1 degree, or 1024 twips, so the heading turns from the simulator's 90 to 0.
    r.Move(5, 51);
    EXPECT_EQ(r.mouse->SetPlaneState(), 3);
    EXPECT_EQ(link, (std::vector<std::string>{"symbol 90", "symbol 0"}));
    // A right press cancels: the pointer comes back, the timer runs again for Track Plane.
    r.Press(5, 50, kRightButton);
    EXPECT_EQ(r.mouse->SetPlaneState(), 0);
    EXPECT_EQ(link.back(), "release");
    // 7 is the value given to BeginSetPlane, handed back when placing ends.
    EXPECT_EQ(r.pointers.back(), 7);
    // The timer starts because MnuTrackPlane was checked above; it is the only timer call of the
    // whole sequence.
    EXPECT_EQ(r.timers, std::vector<bool>{true});
}

}  // namespace
}  // namespace vp
