// SPDX-License-Identifier: GPL-3.0-or-later
// The chart-design road through the whole program on the demo world, seen on the main window's
// map: the rubber band and the measuring line drawn while dragging (a long one along the great
// circle) and the measurement's text gone once the view changes; a SID fix dragged, dropped,
// kept to its fixed radial, stepped out from Taunus, inserted from the map's pop-up and centred
// from its grid row; the procedure spins' previews; the options' Exit refreshing the open SID;
// the quick finder's search around Frankfurt, and the details of Frankfurt's airport and of the
// Taunus VORTAC; an en-route chart's airway route saying in the main window's status bar when it
// is built.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "chartdesign/enroute_default.h"
#include "chartdesign/ui/enroute_design_window.h"
#include "chartdesign/ui/spin_button.h"
#include "chartdesign/ui/terminal_design_window.h"
#include "charts/chart_pools.h"
#include "mainwindow/map/aero_info_list.h"
#include "mainwindow/map/map_popup.h"
#include "mainwindow/map/object_id.h"
#include "mainwindow/ui/aero_info_window.h"
#include "mainwindow/ui/detail_window.h"
#include "mainwindow/ui/main_menu_bar.h"
#include "mainwindow/ui/map_widget.h"
#include "mainwindow/ui/toolbar_strip.h"
#include "scenery/ui/folder_picker.h"
#include "scenery/ui/quick_finder_window.h"
#include "tests/app/demo_places.h"
#include "tests/app/demo_program_test.h"
#include "tests/app/map_pictures.h"
#include "tests/app/map_pop_up_click.h"
#include "tests/app/vor_variation_option.h"
#include "tools/designsteps/design_steps.h"
#include "tools/testsupport/modal_window_script.h"

namespace vp {
namespace {

using testing::ChangedAround;
using testing::PercentChangedAlong;
using testing::PopUpSeen;
using testing::RightClickTheMap;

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

// The whole program on the demo world, the map zoomed in on Frankfurt.
class DesignRoadDemo : public testing::DemoProgramTest {
  protected:
    void SetUp() override {
        DemoProgramTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(WriteTheDemoInstallation());
        // The map as Scenery > Load Area leaves it, then on Frankfurt.
        main = std::make_unique<Main>(home.str());
        wiring = std::make_unique<ProgramWiring>(*main);
        ASSERT_TRUE(LoadTheProgram());
        ASSERT_TRUE(demo::LoadDemoAreaFromTheMenu(*main));
        ASSERT_GT(demo::CentreMapOnAirport(*main, "EDDF"), 0);
        for (int i = 0; i < 8; ++i) main->RunMenuItem("MnuViewZoomIn");
        QApplication::processEvents();
    }
    QPointF Pixel(double lon, double lat) const {
        const Canvas& c = main->Map()->Canvas();
        return {c.PixelX(lon), c.PixelY(lat)};
    }
    QString StatusText() const { return main->StatusPanel(4)->text(); }
    // The table index of an airport, 0 when the demo world has none of that ident.
    int32_t AirportIndex(const std::string& icao) const {
        const Table1<AirportRecord>& t = main->State().Scenery.AirportTable;
        for (int32_t i = 1; i <= t.UpperBound(); ++i)
            if (t[i].Icao == icao) return i;
        return 0;
    }
    // File > New SID Chart for Frankfurt, a fix after the airport's moved onto TAU and selected;
    // the map on Frankfurt again, the mouse picking fixes.
    TerminalDesignWindow* NewSidWithAFixOnTaunus() {
        main->RunMenuItem("MnuFileNewSID");
        auto* sid = dynamic_cast<TerminalDesignWindow*>(wiring->Designs->Window(kChartSid));
        if (!sid) return nullptr;
        auto* combo = sid->findChild<QComboBox*>("CB_ApDept");
        const int frankfurt = combo ? combo->findText("EDDF", Qt::MatchContains) : -1;
        if (frankfurt < 0) return nullptr;
        combo->setCurrentIndex(frankfurt);
        emit combo->activated(frankfurt);
        const int32_t tau =
            designsteps::ChartNavaidByIdent(main->State().Design.ChartDesigns[kChartSid], "TAU");
        if (tau <= 0 || !designsteps::InsertFixOnNavaid(*sid, 1, tau)) return nullptr;
        if (demo::CentreMapOnAirport(*main, "EDDF") == 0) return nullptr;
        if (!main->State().Buttons.Pressed("MMSelFix")) main->TB_Main_ButtonClick("MMSelFix");
        QApplication::processEvents();
        return main->State().Buttons.Pressed("MMSelFix") ? sid : nullptr;
    }
    // File > New EnRoute Chart from Zurich to London Heathrow, the map fitted to them first;
    // Build Route from the fix before the destination.
    void BuildTheAirwayRouteToHeathrow(EnRouteDesignWindow*& w) {
        const int32_t zurich = AirportIndex("LSZH"), heathrow = AirportIndex("EGLL");
        ASSERT_GT(zurich, 0);
        ASSERT_GT(heathrow, 0);
        MainState& s = main->State();
        ViewRect box;
        AirportPairMapBox(box, s.Scenery.AirportTable[zurich], s.Scenery.AirportTable[heathrow]);
        FitViewToRect(s.View, box, main->Map()->width(), main->Map()->height());
        main->ApplyMapView();
        main->RunMenuItem("MnuFileNewEnRoute");
        w = dynamic_cast<EnRouteDesignWindow*>(wiring->Designs->Window(kChartEnRoute));
        ASSERT_NE(w, nullptr);
        for (const auto& [name, icao] :
             {std::pair{"CB_ApDept", "LSZH"}, std::pair{"CB_ApDest", "EGLL"}}) {
            auto* combo = w->findChild<QComboBox*>(name);
            ASSERT_NE(combo, nullptr) << name;
            const int i = combo->findText(icao, Qt::MatchContains);
            ASSERT_GE(i, 0) << icao;
            combo->setCurrentIndex(i);
            emit combo->activated(i);
        }
        ASSERT_EQ(designsteps::GridIdents(*w),
                  (std::vector<std::string>{"LSZH", "WP/1", "WP/2", "EGLL"}));
        w->findChild<QTabWidget*>("TAB_Main")->setCurrentIndex(2);
        w->findChild<QTableWidget*>("G_Fix")->setCurrentCell(2, 0);
        auto* build = w->findChild<QPushButton*>("CB_BuildAutoRoute");
        ASSERT_TRUE(build->isEnabled());
        main->StatusPanel(4)->clear();
        QTest::mouseClick(build, Qt::LeftButton);
    }
    // Closes the design window without saving.
    void CloseWithoutSaving(DesignWindowBase& window) {
        messages.QueueAnswer(MsgAnswer::No);
        window.CB_Exit_Click();
    }
};

TEST_F(DesignRoadDemo, RubberBandAndMeasuringLineAreDrawnWhileDragging) {
    Main& main = *this->main;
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
    const QString measured = StatusText();
    EXPECT_TRUE(measured.contains("NM")) << measured.toStdString();

    // Zooming changes the view: line and text go.
    main.RunMenuItem("MnuViewZoomOut");
    EXPECT_FALSE(main.State().Figures.MeasureLineShown);
    EXPECT_TRUE(StatusText().isEmpty()) << StatusText().toStdString();

    // Measured again, then a full drawing (a layer switched off) takes line and text away.
    Drag(pane, c, d);
    ASSERT_FALSE(StatusText().isEmpty());
    main.RunMenuItem("MnuViewRunways");
    EXPECT_FALSE(main.State().Figures.MeasureLineShown);
    EXPECT_TRUE(StatusText().isEmpty()) << StatusText().toStdString();
    EXPECT_LE(PercentChangedAlong(ShownPane(main), main.Map()->Canvas().PersistentImage(), c, d),
              10);
    main.close();
}

// Getting Started tells how to zoom with a band: the band alone leaves the view as it was, View >
// Zoom Selection then zooms into it, as the page says.
TEST_F(DesignRoadDemo, ABandZoomsTheMapThroughZoomSelectionAsGettingStartedSays) {
    Main& main = *this->main;
    const double zoomBefore = main.State().View.ZoomFactor;
    const QAction* zoomSelection = main.Menus().Action("MnuViewSelRect");
    ASSERT_NE(zoomSelection, nullptr);
    // Drawn flat first, the band has nothing to zoom into: Zoom Selection is greyed until the
    // band has height.
    const QPointF from = Pixel(8.3, 50.2), to = Pixel(8.8, 49.9);
    Drag(main.Map(), from, QPointF(to.x(), from.y()), false);
    ASSERT_TRUE(main.State().Figures.SelectionRectShown);
    EXPECT_FALSE(zoomSelection->isEnabled());
    SendMouse(main.Map(), QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
    SendMouse(main.Map(), QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
    ASSERT_TRUE(main.State().Figures.SelectionRectShown);
    EXPECT_TRUE(zoomSelection->isEnabled());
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

TEST_F(DesignRoadDemo, ADraggedFixShowsWhereLettingGoDropsIt) {
    Main& main = *this->main;
    MainState& s = main.State();
    // File > New SID Chart for Frankfurt, a fix after the airport's moved onto TAU.
    main.RunMenuItem("MnuFileNewSID");
    auto* sid = dynamic_cast<TerminalDesignWindow*>(wiring->Designs->Window(kChartSid));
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
    const QImage map = main.Map()->Canvas().ScreenImage().copy();
    const QPointF fix = Pixel(before.Lon, before.Lat);
    ASSERT_TRUE(QRectF(pane->rect()).contains(fix));

    // Dragged over the map: the drag icon, and the fix follows.
    const QPointF over = fix + QPointF(pane->width() > fix.x() + 60 ? 40 : -40, 20);
    Drag(pane, fix, over, false);
    ASSERT_TRUE(main.Mouse().FixDragging());
    EXPECT_EQ(pane->cursor().shape(), Qt::DragMoveCursor);
    EXPECT_NE(designsteps::FixOfRow(*sid, 2).Lon, before.Lon);
    // The ring of the dragged fix is drawn over the map at the pointer, not left at the fix.
    const int ringRadius = 12;
    const QImage dragged = main.Map()->Canvas().ScreenImage().copy();
    EXPECT_GE(ChangedAround(map, dragged, over, ringRadius), 20);
    // Off the map: the other icon, and the fix is back in its place.
    const QPointF off(-30, over.y());
    SendMouse(pane, QEvent::MouseMove, off, Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(pane->cursor().shape(), Qt::ForbiddenCursor);
    EXPECT_EQ(ChangedAround(map, main.Map()->Canvas().ScreenImage(), over, ringRadius), 0);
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

    messages.QueueAnswer(MsgAnswer::No);
    sid->CB_Exit_Click();
    main.close();
}

// On the waypoint tab a fix dragged and let go over the map stays where it was let go, its row
// selected again with the course to it.
TEST_F(DesignRoadDemo, AFixLetGoOverTheMapStaysThere) {
    TerminalDesignWindow* sid = NewSidWithAFixOnTaunus();
    ASSERT_NE(sid, nullptr);
    sid->findChild<QTabWidget*>("TAB_Main")->setCurrentIndex(0);
    ASSERT_EQ(main->State().Design.NavaidTabShown, 0);
    const ChartWaypoint before = designsteps::FixOfRow(*sid, 2);
    const std::string courseBefore = sid->Controls().Course;
    QWidget* pane = main->Map();
    const QPointF fix = Pixel(before.Lon, before.Lat);
    const QPointF to = fix + QPointF(pane->width() > fix.x() + 80 ? 60 : -60, 40);
    Drag(pane, fix, to);
    EXPECT_FALSE(main->Mouse().FixDragging());
    // The map shows the chart anew with the fix in its new place: no drag ring is left over it
    // and nothing of the fix at its old place, as a fresh repaint shows it.
    const QImage shown = main->Map()->Canvas().ScreenImage().copy();
    main->RefreshMap();
    EXPECT_EQ(shown, main->Map()->Canvas().ScreenImage());
    const ChartWaypoint after = designsteps::FixOfRow(*sid, 2);
    EXPECT_NEAR(Pixel(after.Lon, after.Lat).x(), to.x(), 2);
    EXPECT_NEAR(Pixel(after.Lon, after.Lat).y(), to.y(), 2);
    EXPECT_EQ(sid->Row(), 2);
    EXPECT_NE(sid->Controls().Course, courseBefore);
    CloseWithoutSaving(*sid);
}

// The fix of row 2 dragged off Taunus and its radial from there fixed on the navaid tab: dragged
// across the radial it keeps to it. On the waypoint tab the drag draws the fixed radial over the
// map; on the navaid tab the fix's handle shows it already, so the drag leaves it as it is.
TEST_F(DesignRoadDemo, AFixDraggedWithItsRadialFixedKeepsToTheRadial) {
    TerminalDesignWindow* sid = NewSidWithAFixOnTaunus();
    ASSERT_NE(sid, nullptr);
    QWidget* pane = main->Map();
    auto* tabs = sid->findChild<QTabWidget*>("TAB_Main");
    ASSERT_NE(tabs, nullptr);
    const ChartWaypoint onTau = designsteps::FixOfRow(*sid, 2);
    const QPointF tau = Pixel(onTau.Lon, onTau.Lat);
    // On Taunus the fix has no radial to lock; dropped off Taunus, it has one.
    tabs->setCurrentIndex(1);
    auto* fixed = sid->findChild<QCheckBox*>("CHK_Hdg(0)");
    ASSERT_NE(fixed, nullptr);
    EXPECT_FALSE(fixed->isEnabled());
    Drag(pane, tau, tau + QPointF(pane->width() > tau.x() + 100 ? 80 : -80, 50));
    ASSERT_TRUE(fixed->isEnabled());
    fixed->click();
    ASSERT_TRUE(fixed->isChecked());

    struct Case {
        int tab;
        bool radialDrawnByTheDrag;
    };
    for (const Case& c : {Case{0, true}, Case{1, false}}) {
        SCOPED_TRACE(c.tab);
        tabs->setCurrentIndex(c.tab);
        main->RefreshMap();
        const QImage before = main->Map()->Canvas().ScreenImage().copy();
        const ChartWaypoint start = designsteps::FixOfRow(*sid, 2);
        const QPointF fix = Pixel(start.Lon, start.Lat);
        const QPointF out = (fix - tau) / std::hypot(fix.x() - tau.x(), fix.y() - tau.y());
        const QPointF across(-out.y(), out.x());
        const QPointF pointer = fix + across * 40 + out * 10;
        Drag(pane, fix, pointer, false);
        ASSERT_TRUE(main->Mouse().FixDragging());
        // The fix moved along the radial, away from the pointer.
        const ChartWaypoint moved = designsteps::FixOfRow(*sid, 2);
        const QPointF now = Pixel(moved.Lon, moved.Lat);
        const QPointF along = now - tau;
        EXPECT_GT(std::hypot(now.x() - fix.x(), now.y() - fix.y()), 3);
        EXPECT_LT(std::fabs(along.x() * out.y() - along.y() * out.x()), 2);
        EXPECT_GT(std::hypot(now.x() - pointer.x(), now.y() - pointer.y()), 20);
        // Beyond Taunus, away from the fix and its figures, only the radial's line can show.
        const int changed = PercentChangedAlong(main->Map()->Canvas().ScreenImage(), before,
                                                tau - out * 20, tau - out * 120);
        if (c.radialDrawnByTheDrag)
            EXPECT_GE(changed, 30);
        else
            EXPECT_EQ(changed, 0);
        SendMouse(pane, QEvent::MouseButtonRelease, pointer, Qt::LeftButton, Qt::NoButton);
    }
    CloseWithoutSaving(*sid);
}

// On the navaid tab a step of the fix's distance from Taunus moves the fix out and shows its
// ring where it went, over the map, until the map is repainted.
TEST_F(DesignRoadDemo, SteppingTheDistanceFromTaunusShowsTheFixsRingWhereItGoes) {
    TerminalDesignWindow* sid = NewSidWithAFixOnTaunus();
    ASSERT_NE(sid, nullptr);
    sid->findChild<QTabWidget*>("TAB_Main")->setCurrentIndex(1);
    main->RefreshMap();
    const QImage before = main->Map()->Canvas().ScreenImage().copy();
    const ChartWaypoint onTau = designsteps::FixOfRow(*sid, 2);
    auto* step = sid->findChild<SpinButton*>("SP_Dist(10)");
    ASSERT_NE(step, nullptr);
    ASSERT_TRUE(step->isEnabled());
    // Stepped until the fix is well clear of Taunus on the map.
    const QPointF from = Pixel(onTau.Lon, onTau.Lat);
    auto pixelsOut = [&] {
        const ChartWaypoint& f = designsteps::FixOfRow(*sid, 2);
        const QPointF p = Pixel(f.Lon, f.Lat);
        return std::hypot(p.x() - from.x(), p.y() - from.y());
    };
    for (int i = 0; i < 20 && pixelsOut() < 30; ++i)
        QTest::mouseClick(step->findChild<QToolButton*>("up"), Qt::LeftButton);
    ASSERT_GE(pixelsOut(), 30);
    const QImage shown = main->Map()->Canvas().ScreenImage().copy();
    const ChartWaypoint moved = designsteps::FixOfRow(*sid, 2);
    const QPointF to = Pixel(moved.Lon, moved.Lat);
    EXPECT_GE(ChangedAround(before, shown, to, 12), 20);
    main->RefreshMap();
    EXPECT_EQ(main->State().Design.FixDragActive, 0);
    CloseWithoutSaving(*sid);
}

// With a fix row selected, a right click on Taunus offers the chart's items; Insert Fix puts a
// new fix where the pop-up was opened.
TEST_F(DesignRoadDemo, ThePopUpOverTaunusInsertsAFixWhereItOpened) {
    TerminalDesignWindow* sid = NewSidWithAFixOnTaunus();
    ASSERT_NE(sid, nullptr);
    ASSERT_EQ(sid->Row(), 2);
    const int rows = sid->RowIndex().UpperBound();
    const ChartWaypoint onTau = designsteps::FixOfRow(*sid, 2);
    const QPointF at = Pixel(onTau.Lon, onTau.Lat) + QPointF(3, 3);
    // The items follow the window: Insert and Delete as its buttons, the chart's items for a
    // radio aid of the chart with an editable row selected.
    auto* insert = sid->findChild<QPushButton*>("CB_Ins");
    auto* remove = sid->findChild<QPushButton*>("CB_Del");
    ASSERT_TRUE(insert && remove);
    auto enabled = [](const PopUpSeen& seen, const char* item) {
        return seen.Enabled.count(item) && seen.Enabled.at(item);
    };
    const bool deleteBefore = remove->isEnabled(), insertBefore = insert->isEnabled();
    const PopUpSeen seen = RightClickTheMap(main->Map(), at, kPopUpInsertFix);
    ASSERT_TRUE(seen.Shown);
    EXPECT_NE(seen.Headline.find("TAU"), std::string::npos) << seen.Headline;
    for (const char* item : {kPopUpSetNewRef, kPopUpToChart, kPopUpSetFixPosition})
        EXPECT_TRUE(enabled(seen, item)) << item;
    EXPECT_TRUE(insertBefore);
    EXPECT_TRUE(enabled(seen, kPopUpInsertFix));
    EXPECT_EQ(enabled(seen, kPopUpDeleteFix), deleteBefore);
    ASSERT_EQ(sid->RowIndex().UpperBound(), rows + 1);
    EXPECT_EQ(sid->Row(), 3);
    const ChartWaypoint inserted = designsteps::FixOfRow(*sid, 3);
    EXPECT_NEAR(Pixel(inserted.Lon, inserted.Lat).x(), at.x(), 2);
    EXPECT_NEAR(Pixel(inserted.Lon, inserted.Lat).y(), at.y(), 2);
    // The fix inserted by hand can go again: Delete Fix is offered.
    const PopUpSeen again = RightClickTheMap(main->Map(), at, nullptr);
    ASSERT_TRUE(again.Shown);
    EXPECT_EQ(enabled(again, kPopUpDeleteFix), remove->isEnabled());
    EXPECT_EQ(enabled(again, kPopUpInsertFix), insert->isEnabled());
    EXPECT_NE(enabled(seen, kPopUpDeleteFix), enabled(again, kPopUpDeleteFix));
    CloseWithoutSaving(*sid);
}

// Without a design window the pop-up's headline opens the details of the radio aid clicked.
TEST_F(DesignRoadDemo, ThePopUpHeadlineShowsTheDetailsOfTaunus) {
    const auto& vors = main->State().Scenery.VorTable;
    int32_t found = 0;
    for (int32_t i = 1; i <= vors.UpperBound(); ++i)
        if (vors[i].Ident == "TAU") found = i;
    ASSERT_GT(found, 0);
    const QPointF at = Pixel(vors[found].Lon, vors[found].Lat);
    const PopUpSeen seen = RightClickTheMap(main->Map(), at, kPopUpHeadline);
    ASSERT_TRUE(seen.Shown);
    EXPECT_NE(seen.Headline.find("TAU"), std::string::npos) << seen.Headline;
    auto* details = main->findChild<DetailWindow*>();
    ASSERT_NE(details, nullptr);
    ASSERT_TRUE(details->isVisible());
    QStringList lines;
    for (int i = 0; i < details->Info()->count(); ++i) lines << details->Info()->item(i)->text();
    EXPECT_TRUE(lines.join('\n').contains("TAU")) << lines.join('\n').toStdString();
    details->close();
}

// A double click on a grid row centres the map on the row's fix.
TEST_F(DesignRoadDemo, ADoubleClickOnARowCentresTheMapOnItsFix) {
    TerminalDesignWindow* sid = NewSidWithAFixOnTaunus();
    ASSERT_NE(sid, nullptr);
    const ChartWaypoint onTau = designsteps::FixOfRow(*sid, 2);
    const auto& view = main->State().View;
    ASSERT_GT(std::hypot(view.MapCentreLon - onTau.Lon, view.MapCentreLat - onTau.Lat), 0.05);
    auto* grid = sid->findChild<QTableWidget*>("G_Fix");
    ASSERT_NE(grid, nullptr);
    const QPoint cell = grid->visualRect(grid->model()->index(1, 1)).center();
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell);
    EXPECT_FLOAT_EQ(view.MapCentreLon, onTau.Lon);
    EXPECT_FLOAT_EQ(view.MapCentreLat, onTau.Lat);
    EXPECT_NEAR(Pixel(onTau.Lon, onTau.Lat).x(), main->Map()->width() / 2.0, 2);
    CloseWithoutSaving(*sid);
}

// On the procedure tab the holding's course spin and the procedure turn's angle spin show the
// figure at the fix on the map while they are stepped.
TEST_F(DesignRoadDemo, TheProcedureSpinsPreviewTheirFigureAtTheFix) {
    TerminalDesignWindow* sid = NewSidWithAFixOnTaunus();
    ASSERT_NE(sid, nullptr);
    auto* tabs = sid->findChild<QTabWidget*>("TAB_Main");
    for (int i = 0; i < tabs->count(); ++i)
        if (tabs->tabText(i) == kTabProc) tabs->setCurrentIndex(i);
    ASSERT_EQ(tabs->tabText(tabs->currentIndex()), kTabProc);
    const ChartWaypoint onTau = designsteps::FixOfRow(*sid, 2);
    const QPointF fix = Pixel(onTau.Lon, onTau.Lat);
    auto screen = [this] {
        QApplication::processEvents();
        return main->Map()->Canvas().ScreenImage().copy();
    };
    auto spin = [sid](const char* name, const char* arrow) {
        auto* b = sid->findChild<SpinButton*>(name);
        ASSERT_NE(b, nullptr) << name;
        ASSERT_TRUE(b->isEnabled()) << name;
        QTest::mouseClick(b->findChild<QToolButton*>(arrow), Qt::LeftButton);
    };
    const int radius = 80;
    struct Case {
        const char* box;
        const char* spin;
        const char* arrow;
    };
    for (const Case& c : {Case{"CHK_Hold", "SP_HoldCrs(1)", "up"},
                          Case{"CHK_Proc", "SP_ProcIcptAngle(1)", "down"}}) {
        SCOPED_TRACE(c.spin);
        auto* box = sid->findChild<QCheckBox*>(c.box);
        ASSERT_NE(box, nullptr);
        const QImage unticked = screen();
        if (!box->isChecked()) box->click();
        ASSERT_TRUE(box->isChecked());
        const QImage before = screen();
        // Ticked, the chart on the map shows its figure at the fix at once.
        EXPECT_GE(ChangedAround(unticked, before, fix, radius), 20);
        const ChartSegment segBefore =
            sid->ChartOf()
                .Segments[static_cast<size_t>(SegmentOfRow(sid->ChartOf(), sid->RowIndex(), 2))];
        spin(c.spin, c.arrow);
        const QImage shown = main->Map()->Canvas().ScreenImage().copy();
        const ChartSegment segAfter =
            sid->ChartOf()
                .Segments[static_cast<size_t>(SegmentOfRow(sid->ChartOf(), sid->RowIndex(), 2))];
        EXPECT_TRUE(segAfter.HoldCourse != segBefore.HoldCourse ||
                    segAfter.ProcTurnAngle != segBefore.ProcTurnAngle);
        EXPECT_GE(ChangedAround(before, shown, fix, radius), 20);
        // A full drawing takes the preview away, so the next spin draws it afresh instead of
        // erasing it.
        EXPECT_NE(main->State().Design.SpinPreviewShown, 0);
        main->DrawMap();
        EXPECT_EQ(main->State().Design.SpinPreviewShown, 0);
        box->click();
    }
    CloseWithoutSaving(*sid);
}

// Extras > Options > Other Options, "Use Variation of VORs for Radials" switched, then Exit:
// the open SID window shows the selected fix's radial from Taunus with the new setting, on the
// navaid tab and, for an intercept segment, as the intercept radial on the waypoint tab.
TEST_F(DesignRoadDemo, OptionsExitShowsTheSelectedFixWithTheNewVariationSetting) {
    TerminalDesignWindow* sid = NewSidWithAFixOnTaunus();
    ASSERT_NE(sid, nullptr);
    auto* tabs = sid->findChild<QTabWidget*>("TAB_Main");
    auto label = [sid](const char* name) {
        auto* l = sid->findChild<QLabel*>(name);
        return l ? l->text().toStdString() : std::string("(none)");
    };
    // The fix dragged off Taunus, the navaid tab showing its radial from there.
    const ChartWaypoint onTau = designsteps::FixOfRow(*sid, 2);
    const QPointF fix = Pixel(onTau.Lon, onTau.Lat);
    Drag(main->Map(), fix, fix + QPointF(main->Map()->width() > fix.x() + 80 ? 60 : -60, 40));
    tabs->setCurrentIndex(1);
    const std::string radialBefore = label("L_Rad(0)");
    ASSERT_NE(radialBefore, "ANY");
    const int32_t setting = main->Core().Settings.Various.UseVORMagVar;
    ASSERT_NO_FATAL_FAILURE(testing::SwitchTheVorVariation(*main));
    ASSERT_NE(main->Core().Settings.Various.UseVORMagVar, setting);
    EXPECT_NE(label("L_Rad(0)"), radialBefore);

    // The radial from Taunus fixed, the waypoint tab, an intercept segment: its radial follows
    // the setting back.
    auto* fixed = sid->findChild<QCheckBox*>("CHK_Hdg(0)");
    ASSERT_NE(fixed, nullptr);
    fixed->click();
    ASSERT_TRUE(fixed->isChecked());
    tabs->setCurrentIndex(0);
    auto* intercept = sid->findChild<QRadioButton*>("O_LineType(2)");
    ASSERT_NE(intercept, nullptr);
    intercept->click();
    const Chart& chart = sid->ChartOf();
    ASSERT_EQ(
        chart.Segments[static_cast<size_t>(SegmentOfRow(chart, sid->RowIndex(), 2))].SegmentType,
        kSegmentIntercept);
    ASSERT_TRUE(intercept->isChecked());
    const std::string interceptBefore = label("L_IcptRad");
    ASSERT_NO_FATAL_FAILURE(testing::SwitchTheVorVariation(*main));
    EXPECT_EQ(main->Core().Settings.Various.UseVORMagVar, setting);
    EXPECT_NE(label("L_IcptRad"), interceptBefore);
    CloseWithoutSaving(*sid);
}

// A measuring line longer than 120 NM follows the great circle between its ends: north of the
// straight line between two points of one latitude.
TEST_F(DesignRoadDemo, ALongMeasuringLineFollowsTheGreatCircle) {
    // Zoomed out to Europe, then measured across the map's northern part.
    const Canvas& c = main->Map()->Canvas();
    for (int i = 0; i < 12 && std::fabs(c.ScaleWidth()) < 15; ++i)
        main->RunMenuItem("MnuViewZoomOut");
    ASSERT_GE(std::fabs(c.ScaleWidth()), 15);
    main->RunMenuItem("MnuViewCursor");
    ASSERT_TRUE(main->Toolbar().Button("MMMeasure")->isChecked());
    QWidget* pane = main->Map();
    const QImage map =
        main->Map()->Canvas().PersistentImage().convertToFormat(QImage::Format_RGB32);
    const QPointF a(pane->width() * 0.05, pane->height() * 0.3);
    const QPointF b(pane->width() * 0.95, pane->height() * 0.3);
    Drag(pane, a, b, false);
    ASSERT_TRUE(main->State().Figures.MeasureLineShown);
    const ViewRect& line = main->State().MapSelection;
    ASSERT_GT(std::fabs(line.X2 - line.X1), 5.0);
    // The great circle's midpoint between two points of latitude phi, dLon apart.
    const double phi = line.Y1 * M_PI / 180, half = std::fabs(line.X2 - line.X1) / 2 * M_PI / 180;
    const double midLat = std::atan(std::tan(phi) / std::cos(half)) * 180 / M_PI;
    const QPointF greatMid(c.PixelX((line.X1 + line.X2) / 2), c.PixelY(midLat));
    const QPointF straightMid = (a + b) / 2;
    ASSERT_GT(straightMid.y() - greatMid.y(), 4) << line.Y1 << " " << midLat;
    const QImage shown = ShownPane(*main);
    auto changedNear = [&](QPointF p) {
        return PercentChangedAlong(shown, map, p - QPointF(10, 0), p + QPointF(10, 0));
    };
    EXPECT_GE(changedNear(greatMid), 90);
    EXPECT_LE(changedNear(straightMid), 10);
    SendMouse(pane, QEvent::MouseButtonRelease, b, Qt::LeftButton, Qt::NoButton);
}

// File > New EnRoute Chart from Zurich to London Heathrow, the map fitted to them first; Build
// Route from the fix before the destination follows the airways and says so in the status bar.
TEST_F(DesignRoadDemo, TheAirwayRouteSaysInTheStatusBarWhenItIsBuilt) {
    EnRouteDesignWindow* w = nullptr;
    ASSERT_NO_FATAL_FAILURE(BuildTheAirwayRouteToHeathrow(w));
    EXPECT_GT(designsteps::GridIdents(*w).size(), 4u);
    EXPECT_EQ(StatusText().toStdString(), "Autoroute finished !");
    CloseWithoutSaving(*w);
}

// The variation of VORs switched in the general options while the route's window shows a fix
// on an airway, the next segment on one too: the chart keeps every airway and minimum altitude,
// the option changes what the window shows, not the route.
TEST_F(DesignRoadDemo, TheVorVariationOptionKeepsTheAirwaysOfTheRoute) {
    EnRouteDesignWindow* w = nullptr;
    ASSERT_NO_FATAL_FAILURE(BuildTheAirwayRouteToHeathrow(w));
    // A row whose segment and the next one's are on airways, clicked on the waypoint tab.
    const Chart& chart = w->ChartOf();
    auto* grid = w->findChild<QTableWidget*>("G_Fix");
    const auto onAirway = [&](int32_t row) {
        const int32_t seg = SegmentOfRow(chart, w->RowIndex(), row);
        return seg > 0 && !PoolAt(chart.Segments, seg).Airway.empty();
    };
    int32_t row = 1;
    while (row < grid->rowCount() && !(onAirway(row) && onAirway(row + 1))) ++row;
    ASSERT_LT(row, grid->rowCount());
    w->findChild<QTabWidget*>("TAB_Main")->setCurrentIndex(0);
    const QModelIndex cell = grid->model()->index(row - 1, 1);
    grid->scrollTo(cell);  // the route's last row shows after Build Route
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(cell).center());
    ASSERT_EQ(w->Row(), row);
    const Chart before = chart;
    ASSERT_NO_FATAL_FAILURE(testing::SwitchTheVorVariation(*main));
    // The fixes, and every segment's airway and minimum altitude (the entry courses the window
    // follows anew are the shown rows' business).
    EXPECT_TRUE(chart.Waypoints == before.Waypoints);
    ASSERT_EQ(chart.Segments.size(), before.Segments.size());
    for (size_t i = 1; i < chart.Segments.size(); ++i) {
        EXPECT_EQ(chart.Segments[i].Airway, before.Segments[i].Airway) << "segment " << i;
        EXPECT_EQ(chart.Segments[i].MinAltitude, before.Segments[i].MinAltitude) << "segment " << i;
    }
    CloseWithoutSaving(*w);
}

TEST_F(DesignRoadDemo, QuickFinderFindsTheDemoFileOfFrankfurt) {
    Main& main = *this->main;
    // A band around Frankfurt on the map, then Scenery > Quick Finder searches the demo folder.
    Drag(main.Map(), Pixel(8.3, 50.2), Pixel(8.8, 49.9));
    ASSERT_TRUE(main.State().Figures.SelectionRectShown);
    main.RunMenuItem("MnuSceneryBGLCoverage");
    auto* finder = main.findChild<FShowBGLCoverage*>("FShowBGLCoverage");
    ASSERT_NE(finder, nullptr);
    const std::filesystem::path demoFolder = sim.path() / "Scenery" / "DemoWorld";
    const size_t shownBefore = messages.shown().size();
    finder->CXPL_Find->SetFolder(demoFolder.string());
    finder->C_AddDir_Click();
    finder->C_GetBounds_Click();
    EXPECT_EQ(messages.shown().size(), shownBefore);
    finder->C_Search_Click();
    EXPECT_EQ(finder->TAB_Mode->currentIndex(), kFinderTabView);
    EXPECT_EQ(StatusText(), QStringLiteral("Search finished"));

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

TEST_F(DesignRoadDemo, FrankfurtDetailsShowItsElevationInFeetAndTheSurfaceOfEveryRunway) {
    Main& main = *this->main;
    const int32_t eddf = AirportIndex("EDDF");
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
