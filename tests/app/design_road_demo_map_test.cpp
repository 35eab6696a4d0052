// SPDX-License-Identifier: GPL-3.0-or-later
// The chart-design road on the demo world, seen on the main window's map: the rubber band and
// the measuring line drawn while dragging and the measurement's text gone once the view changes,
// the quick finder's search around Frankfurt, and the details of Frankfurt's airport.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "chartdesign/ui/terminal_design_window.h"
#include "mainwindow/map/aero_info_list.h"
#include "mainwindow/map/object_id.h"
#include "mainwindow/ui/aero_info_window.h"
#include "mainwindow/ui/detail_window.h"
#include "mainwindow/ui/map_widget.h"
#include "mainwindow/ui/toolbar_strip.h"
#include "scenery/ui/folder_picker.h"
#include "scenery/ui/quick_finder_window.h"
#include "tests/chartdesign/demo_main_rig.h"
#include "tools/designsteps/design_steps.h"

namespace vp {
namespace {

const std::filesystem::path kRepo = std::filesystem::path(VP_TEST_DATA_DIR) / ".." / "..";

void SendMouse(QWidget* pane, QEvent::Type type, QPointF at, Qt::MouseButton button,
               Qt::MouseButtons held) {
    QMouseEvent e(type, at, pane->mapToGlobal(at), button, held, Qt::NoModifier);
    QApplication::sendEvent(pane, &e);
}

// A left-button drag over the pane in steps, released at its end unless told otherwise.
void Drag(QWidget* pane, QPointF from, QPointF to, bool release = true) {
    SendMouse(pane, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    const int steps = 8;
    for (int i = 1; i <= steps; ++i)
        SendMouse(pane, QEvent::MouseMove, from + (to - from) * (double(i) / steps), Qt::NoButton,
                  Qt::LeftButton);
    if (release) SendMouse(pane, QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
}

// What the screen shows of the map pane now: the window's flushed image, cut to the pane. Only
// what the pane has painted is there, not what is merely drawn into its canvas.
QImage ShownPane(Main& main) {
    QApplication::processEvents();
    const QImage window = main.screen()->grabWindow(main.winId()).toImage();
    const QPoint at = main.Map()->mapTo(&main, QPoint(0, 0));
    return window.copy(QRect(at, main.Map()->size())).convertToFormat(QImage::Format_RGB32);
}

// Points along the segment from a to b (ends left out) where the shown image differs from the
// map without figures within one pixel, in per cent.
int PercentChangedAlong(const QImage& shown, const QImage& map, QPointF a, QPointF b) {
    int looked = 0, changed = 0;
    for (int i = 10; i <= 90; ++i) {
        const QPointF p = a + (b - a) * (i / 100.0);
        ++looked;
        bool hit = false;
        for (int dy = -1; dy <= 1 && !hit; ++dy)
            for (int dx = -1; dx <= 1 && !hit; ++dx) {
                const int x = static_cast<int>(std::lround(p.x())) + dx;
                const int y = static_cast<int>(std::lround(p.y())) + dy;
                hit = shown.valid(x, y) && map.valid(x, y) && shown.pixel(x, y) != map.pixel(x, y);
            }
        if (hit) ++changed;
    }
    return changed * 100 / looked;
}

// The demo world with the map zoomed in on Frankfurt.
struct FrankfurtMap : DemoMainRig {
    bool Open(std::string* error) {
        if (!Start(error)) return false;
        if (demo::CentreMapOnAirport(*main, "EDDF") == 0) {
            *error = "no EDDF";
            return false;
        }
        for (int i = 0; i < 8; ++i) main->RunMenuItem("MnuViewZoomIn");
        QApplication::processEvents();
        return true;
    }
    QPointF Pixel(double lon, double lat) const {
        const Canvas& c = main->Map()->Canvas();
        return {c.PixelX(lon), c.PixelY(lat)};
    }
    QString StatusText() const { return main->StatusPanel(4)->text(); }
};

TEST(DesignRoadDemo, RubberBandAndMeasuringLineAreDrawnWhileDragging) {
    FrankfurtMap rig;
    std::string error;
    ASSERT_TRUE(rig.Open(&error)) << error;
    Main& main = *rig.main;
    QWidget* pane = main.Map();
    const QImage map = main.Map()->Canvas().PersistentImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(ShownPane(main), map);  // nothing drawn over the map yet

    // Select Region: the band follows the pointer while the button is held, and stays.
    ASSERT_TRUE(main.Toolbar().Button("MMSelRegion")->isChecked());
    const QPointF a(pane->width() * 0.3, pane->height() * 0.3);
    const QPointF b(pane->width() * 0.7, pane->height() * 0.6);
    Drag(pane, a, b, false);
    ASSERT_TRUE(main.State().Figures.SelectionRectShown);
    QImage shown = ShownPane(main);
    const QPointF ab(b.x(), a.y()), ba(a.x(), b.y());
    for (const auto& [from, to] : {std::pair{a, ab}, {ab, b}, {b, ba}, {ba, a}})
        EXPECT_GE(PercentChangedAlong(shown, map, from, to), 90);
    EXPECT_EQ(PercentChangedAlong(shown, map, a + QPointF(20, 20), b - QPointF(20, 20)), 0);
    SendMouse(pane, QEvent::MouseButtonRelease, b, Qt::LeftButton, Qt::NoButton);
    shown = ShownPane(main);
    EXPECT_GE(PercentChangedAlong(shown, map, a, ab), 90);
    EXPECT_GE(PercentChangedAlong(shown, map, b, ba), 90);

    // Measure: the next press takes the band away; the line is drawn from the press to the
    // pointer and the status line gives distance and course.
    main.RunMenuItem("MnuViewCursor");
    ASSERT_TRUE(main.Toolbar().Button("MMMeasure")->isChecked());
    const QPointF c(pane->width() * 0.25, pane->height() * 0.7);
    const QPointF d(pane->width() * 0.75, pane->height() * 0.35);
    Drag(pane, c, d, false);
    ASSERT_TRUE(main.State().Figures.MeasureLineShown);
    EXPECT_FALSE(main.State().Figures.SelectionRectShown);
    shown = ShownPane(main);
    EXPECT_GE(PercentChangedAlong(shown, map, c, d), 90);
    EXPECT_LE(PercentChangedAlong(shown, map, a, ab), 10);  // the band is gone
    SendMouse(pane, QEvent::MouseButtonRelease, d, Qt::LeftButton, Qt::NoButton);
    EXPECT_GE(PercentChangedAlong(ShownPane(main), map, c, d), 90);
    const QString measured = rig.StatusText();
    EXPECT_TRUE(measured.contains("NM")) << measured.toStdString();

    // Zooming changes the view: line and text go.
    main.RunMenuItem("MnuViewZoomOut");
    EXPECT_FALSE(main.State().Figures.MeasureLineShown);
    EXPECT_TRUE(rig.StatusText().isEmpty()) << rig.StatusText().toStdString();

    // Measured again, then a full drawing (a layer switched off) takes line and text away.
    Drag(pane, c, d);
    ASSERT_FALSE(rig.StatusText().isEmpty());
    main.RunMenuItem("MnuViewRunways");
    EXPECT_FALSE(main.State().Figures.MeasureLineShown);
    EXPECT_TRUE(rig.StatusText().isEmpty()) << rig.StatusText().toStdString();
    EXPECT_LE(PercentChangedAlong(ShownPane(main), main.Map()->Canvas().PersistentImage(), c, d),
              10);
    main.close();
}

// Getting Started tells how to zoom with a band: the band alone leaves the view as it was, View >
// Zoom Selection then zooms into it, as the page says.
TEST(DesignRoadDemo, ABandZoomsTheMapThroughZoomSelectionAsGettingStartedSays) {
    FrankfurtMap rig;
    std::string error;
    ASSERT_TRUE(rig.Open(&error)) << error;
    Main& main = *rig.main;
    const double zoomBefore = main.State().View.ZoomFactor;
    Drag(main.Map(), rig.Pixel(8.3, 50.2), rig.Pixel(8.8, 49.9));
    ASSERT_TRUE(main.State().Figures.SelectionRectShown);
    EXPECT_EQ(main.State().View.ZoomFactor, zoomBefore);
    main.RunMenuItem("MnuViewSelRect");
    EXPECT_GT(main.State().View.ZoomFactor, zoomBefore);
    EXPECT_FALSE(main.State().Figures.SelectionRectShown);

    std::ifstream in(kRepo / "Help" / "getting_started.htm", std::ios::binary);
    std::stringstream page;
    page << in.rdbuf();
    const std::string text = page.str();
    const size_t band = text.find("drag a band");
    ASSERT_NE(band, std::string::npos);
    const std::string zoomSection = text.substr(band, text.find("</p>", band) - band);
    EXPECT_EQ(zoomSection.find("the map zooms into it"), std::string::npos) << zoomSection;
    EXPECT_NE(zoomSection.find("View &gt; Zoom Selection"), std::string::npos) << zoomSection;
    main.close();
}

TEST(DesignRoadDemo, ADraggedFixShowsWhereLettingGoDropsIt) {
    FrankfurtMap rig;
    std::string error;
    ASSERT_TRUE(rig.Open(&error)) << error;
    Main& main = *rig.main;
    MainState& s = main.State();
    // File > New SID Chart for Frankfurt, a fix after the airport's moved onto TAU.
    main.RunMenuItem("MnuFileNewSID");
    auto* sid = dynamic_cast<TerminalDesignWindow*>(rig.windows->Window(kChartSid));
    ASSERT_NE(sid, nullptr);
    auto* combo = sid->findChild<QComboBox*>("CB_ApDept");
    ASSERT_NE(combo, nullptr);
    const int frankfurt = combo->findText("EDDF", Qt::MatchContains);
    ASSERT_GE(frankfurt, 0);
    combo->setCurrentIndex(frankfurt);
    emit combo->activated(frankfurt);
    const int32_t tau = designsteps::ChartNavaidByIdent(s.Design.ChartDesigns[kChartSid], "TAU");
    ASSERT_GT(tau, 0);
    ASSERT_TRUE(designsteps::InsertFixOnNavaid(*sid, 1, tau));
    const ChartWaypoint before = designsteps::FixOfRow(*sid, 2);
    // The map shows the fix; the mouse picks fixes.
    ASSERT_GT(demo::CentreMapOnAirport(main, "EDDF"), 0);
    if (!s.Buttons.Pressed("MMSelFix")) main.TB_Main_ButtonClick("MMSelFix");
    ASSERT_TRUE(s.Buttons.Pressed("MMSelFix"));
    QApplication::processEvents();
    QWidget* pane = main.Map();
    const Qt::CursorShape modePointer = pane->cursor().shape();
    const QPointF fix = rig.Pixel(before.Lon, before.Lat);
    ASSERT_TRUE(QRectF(pane->rect()).contains(fix));

    // Dragged over the map: the drag icon, and the fix follows.
    const QPointF over = fix + QPointF(pane->width() > fix.x() + 60 ? 40 : -40, 20);
    Drag(pane, fix, over, false);
    ASSERT_TRUE(main.Mouse().FixDragging());
    EXPECT_EQ(pane->cursor().shape(), Qt::DragMoveCursor);
    EXPECT_NE(designsteps::FixOfRow(*sid, 2).Lon, before.Lon);
    // Off the map: the other icon, and the fix is back in its place.
    const QPointF off(-30, over.y());
    SendMouse(pane, QEvent::MouseMove, off, Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(pane->cursor().shape(), Qt::ForbiddenCursor);
    EXPECT_FLOAT_EQ(designsteps::FixOfRow(*sid, 2).Lon, before.Lon);
    EXPECT_FLOAT_EQ(designsteps::FixOfRow(*sid, 2).Lat, before.Lat);
    // Back over the map the drag icon returns.
    SendMouse(pane, QEvent::MouseMove, over, Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(pane->cursor().shape(), Qt::DragMoveCursor);
    // Let go off the map: the fix stays where it was, the pointer is the mode's again.
    SendMouse(pane, QEvent::MouseMove, off, Qt::NoButton, Qt::LeftButton);
    SendMouse(pane, QEvent::MouseButtonRelease, off, Qt::LeftButton, Qt::NoButton);
    EXPECT_FALSE(main.Mouse().FixDragging());
    EXPECT_EQ(pane->cursor().shape(), modePointer);
    EXPECT_FLOAT_EQ(designsteps::FixOfRow(*sid, 2).Lon, before.Lon);
    EXPECT_FLOAT_EQ(designsteps::FixOfRow(*sid, 2).Lat, before.Lat);

    rig.messages.QueueAnswer(MsgAnswer::No);
    sid->CB_Exit_Click();
    main.close();
}

TEST(DesignRoadDemo, QuickFinderFindsTheDemoFileOfFrankfurt) {
    FrankfurtMap rig;
    std::string error;
    ASSERT_TRUE(rig.Open(&error)) << error;
    Main& main = *rig.main;
    // A band around Frankfurt on the map, then Scenery > Quick Finder searches the demo folder.
    Drag(main.Map(), rig.Pixel(8.3, 50.2), rig.Pixel(8.8, 49.9));
    ASSERT_TRUE(main.State().Figures.SelectionRectShown);
    main.RunMenuItem("MnuSceneryBGLCoverage");
    auto* finder = main.findChild<FShowBGLCoverage*>("FShowBGLCoverage");
    ASSERT_NE(finder, nullptr);
    const std::filesystem::path demoFolder = rig.sim.path() / "Scenery" / "DemoWorld";
    finder->CXPL_Find->SetFolder(demoFolder.string());
    finder->C_AddDir_Click();
    finder->C_GetBounds_Click();
    EXPECT_TRUE(rig.messages.shown().empty());
    finder->C_Search_Click();
    EXPECT_EQ(finder->TAB_Mode->currentIndex(), kFinderTabView);
    EXPECT_EQ(rig.StatusText(), QStringLiteral("Search finished"));

    std::vector<std::string> found;
    for (int i = 0; i < finder->L_Sel->count(); ++i)
        found.push_back(finder->L_Sel->item(i)->text().toStdString());
    // The airports and the radio aids of the cell holding EDDF; nothing far away.
    EXPECT_NE(std::find(found.begin(), found.end(), "APN50E000.BGL"), found.end());
    EXPECT_NE(std::find(found.begin(), found.end(), "NVN50E000.BGL"), found.end());
    for (const std::string& name : found) {
        EXPECT_NE(name.find("E000"), std::string::npos) << name;
        EXPECT_TRUE(name.find("N50") != std::string::npos || name.find("N40") != std::string::npos)
            << name;
    }
    // Its box is that of what it holds, EDDF inside.
    const auto& list = main.State().Finder.CoverageList;
    bool boxed = false;
    for (int32_t i = 1; i <= list.UpperBound(); ++i) {
        const CoverageRecord& r = list[static_cast<size_t>(i)];
        if (r.FileName != "APN50E000.BGL") continue;
        boxed = r.South < 50.03f && r.North > 50.05f && r.West < 8.5f && r.East > 8.59f;
    }
    EXPECT_TRUE(boxed);
    finder->close();
    main.close();
}

TEST(DesignRoadDemo, FrankfurtDetailsShowItsElevationInFeetAndTheSurfaceOfEveryRunway) {
    FrankfurtMap rig;
    std::string error;
    ASSERT_TRUE(rig.Open(&error)) << error;
    Main& main = *rig.main;
    InstallAeroInfoWindows(main);
    const int32_t eddf = rig.AirportIndex("EDDF");
    ASSERT_GT(eddf, 0);
    // Extras > Show lists what the map shows; Details on Frankfurt's airport.
    main.RunMenuItem("MnuExtrasShow");
    auto* list = main.findChild<AeroInfoWindow*>();
    ASSERT_NE(list, nullptr);
    const std::string key = AeroInfoKey(EncodeObjectId(ObjectKind::Airport, eddf));
    list->Select(key);
    ASSERT_EQ(list->SelectedKey(), key);
    list->DetailsButton()->click();
    auto* details = main.findChild<DetailWindow*>();
    ASSERT_NE(details, nullptr);
    ASSERT_TRUE(details->isVisible());
    std::vector<std::string> lines;
    for (int i = 0; i < details->Info()->count(); ++i)
        lines.push_back(details->Info()->item(i)->text().toStdString());
    // 355 ft in the source, whole metres in the scenery: 108 m.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Alt:    354 ft"), lines.end());
    // Each runway with the surface of its source line: 1 asphalt, 2 concrete; all lit.
    const std::map<std::string, std::string> surfaces = {{"Runway 07C/25C", "Asphalt"},
                                                         {"Runway 07L/25R", "Cement"},
                                                         {"Runway 07R/25L", "Asphalt"},
                                                         {"Runway 18/36", "Cement"}};
    std::map<std::string, std::string> shown;
    std::string runway;
    for (const std::string& line : lines) {
        if (line.rfind("Runway ", 0) == 0) runway = line;
        if (line.rfind("  Surface:  ", 0) == 0) shown[runway] = line.substr(12);
        if (line.rfind("  Markings: ", 0) == 0) EXPECT_EQ(line, "  Markings: &H7F") << runway;
        if (line.rfind("  Altitude: ", 0) == 0) EXPECT_EQ(line, "  Altitude: 354 ft") << runway;
    }
    EXPECT_EQ(shown, surfaces);
    details->close();
    list->close();
    main.close();
}

}  // namespace
}  // namespace vp
