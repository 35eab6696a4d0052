// SPDX-License-Identifier: GPL-3.0-or-later
// The map's drawing and the main window as a pilot meets them in the running program: the
// progress gauge and the hourglass while the map draws, the start's weather as stations on the
// weather map and in the plan's weather tab, a station's report that goes with the next drawing,
// a new background colour from the colour options, File > Print with its chart and plan
// previews, the aero info list filled from the map's view, the quick finder's boxes, an
// approach's own ILS while it is designed and the handle of a SID's fix chosen in its grid.
#include <gtest/gtest.h>

#include <QColorDialog>
#include <QComboBox>
#include <QCursor>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <QTreeView>
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "chartdesign/ui/design_windows.h"
#include "core/charts/chart_constants.h"
#include "core/geo/geodesy.h"
#include "core/geo/surface_geometry.h"
#include "core/magvar/mag_var.h"
#include "core/store/data_store.h"
#include "core/text/number_format.h"
#include "flightplan/template_files.h"
#include "flightplan/ui/airplane_page.h"
#include "flightplan/ui/atc_page.h"
#include "mainwindow/map/map_painters.h"
#include "mainwindow/map/map_view.h"
#include "mainwindow/ui/aero_info_model.h"
#include "mainwindow/ui/aero_info_window.h"
#include "mainwindow/ui/color_options_dialog.h"
#include "mainwindow/ui/progress_gauge_widget.h"
#include "output/ui/chart_preview_window.h"
#include "output/ui/plan_preview_window.h"
#include "output/ui/print_dialog.h"
#include "platform/recording_canvas.h"
#include "platform/ui/colour_number.h"
#include "scenery/areas/area_operations.h"
#include "scenery/ui/quick_finder_window.h"
#include "tests/app/demo_places.h"
#include "tests/app/demo_plan_program.h"
#include "tests/app/gauge_watch.h"
#include "tests/app/map_pictures.h"
#include "tools/demoarea/demo_area.h"
#include "tools/designsteps/design_steps.h"
#include "tools/testsupport/modal_window_script.h"

namespace vp {
namespace {

using testing::PercentOfColourAlong;

// Zurich airport, where the demo weather has a station.

// The map as drawn (the pane's persistent picture).
QImage MapPicture(Main& main) {
    return main.Map()->Canvas().PersistentImage().convertToFormat(QImage::Format_RGB32);
}

int PixelsOfColour(const QImage& image, QRgb colour) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF)) ++n;
    return n;
}

int PixelsChanged(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) return a.width() * a.height();
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y)) ++n;
    return n;
}

class MapDrawingRoads : public testing::DemoPlanProgram {
  protected:
    void SetUp() override {
        DemoPlanProgram::SetUp();
        if (HasFatalFailure()) return;
        main->show();
        QApplication::processEvents();
    }
    QPoint PointOnMap(float lon, float lat) const {
        const Canvas& c = main->Map()->Canvas();
        return {static_cast<int>(std::lround(c.PixelX(lon))),
                static_cast<int>(std::lround(c.PixelY(lat)))};
    }
    // A top-level window of a class that is shown.
    template <typename Window>
    Window* Shown() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* found = dynamic_cast<Window*>(w); found && found->isVisible()) return found;
        return nullptr;
    }
    testing::ModalWindowScript script;
};

// What the screen shows of the map pane now, cut from the window's flushed image: what the
// pane painted over the drawn map.
QImage ShownMapPane(Main& main) {
    QApplication::processEvents();
    const QImage window = main.screen()->grabWindow(main.winId()).toImage();
    const QPoint at = main.Map()->mapTo(&main, QPoint(0, 0));
    return window.copy(QRect(at, main.Map()->size())).convertToFormat(QImage::Format_RGB32);
}

void SendMouseTo(QWidget* pane, QEvent::Type type, QPointF at, Qt::MouseButton button,
                 Qt::MouseButtons held) {
    QMouseEvent e(type, at, pane->mapToGlobal(at), button, held, Qt::NoModifier);
    QApplication::sendEvent(pane, &e);
}

// View > Grid draws the map again: the gauge fills its band step by step while the pointer is
// the hourglass; afterwards the gauge is empty and the pointer is back.
TEST_F(MapDrawingRoads, TheGaugeAndTheHourglassShowWhileTheMapDraws) {
    auto* gauge = main->findChild<ProgressGaugeWidget*>();
    ASSERT_NE(gauge, nullptr);
    ASSERT_TRUE(gauge->isVisible());
    testing::GaugeWatch watch(*gauge, main->State().Gauge);
    main->RunMenuItem("MnuViewGrid");

    std::vector<float> bands;
    for (const testing::GaugeSeen& s : watch.seen)
        if (s.Band >= 0) {
            EXPECT_TRUE(s.Hourglass) << "band " << s.Band;
            bands.push_back(s.Band);
        }
    ASSERT_GE(bands.size(), 3u) << "the gauge was not shown stepping while the map drew";
    EXPECT_TRUE(std::is_sorted(bands.begin(), bands.end()));
    EXPECT_LT(bands.front(), bands.back());
    ASSERT_FALSE(watch.seen.empty());
    EXPECT_LT(watch.seen.back().Band, 0) << "the gauge was not emptied after the drawing";
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// The start loads the demo simulator's weather: the plan's weather tab can take it over, the
// weather map shows its stations, a click on Zurich shows the station's report, and the next
// drawing of the map takes the report away.
TEST_F(MapDrawingRoads, TheStartsWeatherShowsOnTheWeatherMapAndInThePlansWeatherTab) {
    ASSERT_FALSE(wiring->Weather.State().WxStations.empty());
    EXPECT_TRUE(main->State().Conditions.WeatherLoaded);
    for (const char* name : {"C_WxToFm", "C_WxToFmAll"}) {
        auto* button = wiring->PlanWindow->findChild<QPushButton*>(name);
        ASSERT_NE(button, nullptr) << name;
        EXPECT_TRUE(button->isEnabled()) << name;
    }

    ASSERT_FALSE(main->State().Menus.Checked("MnuViewShowWX"));
    const QImage without = MapPicture(*main);
    main->RunMenuItem("MnuViewShowWX");
    ASSERT_TRUE(main->State().Menus.Checked("MnuViewShowWX"));
    const QImage with = MapPicture(*main);
    EXPECT_GT(PixelsChanged(without, with), 200) << "no stations drawn on the weather map";

    auto* tip = main->MapPane()->findChild<QPlainTextEdit*>("T_Wx");
    ASSERT_NE(tip, nullptr);
    QTest::mouseClick(main->Map(), Qt::LeftButton, {}, PointOnMap(kZurichLon, kZurichLat));
    ASSERT_TRUE(tip->isVisible());
    EXPECT_NE(tip->toPlainText().indexOf("LSZH"), -1) << tip->toPlainText().toStdString();
    main->RunMenuItem("MnuViewGrid");
    EXPECT_FALSE(tip->isVisible());
}

// Extras > Color Options, the map's background set to magenta: the pane and the map drawn
// again show it at once.
TEST_F(MapDrawingRoads, ANewBackgroundColourShowsOnTheMap) {
    // Out to the seas around Europe, where the background shows.
    for (int i = 0; i < 4; ++i) main->RunMenuItem("MnuViewZoomOut");
    const QColor magenta(255, 0, 255);
    ASSERT_EQ(PixelsOfColour(MapPicture(*main), magenta.rgb()), 0);
    main->RunMenuItem("MnuExtrasOptionsColor");
    auto* colours = Shown<FOptionsColor>();
    ASSERT_NE(colours, nullptr);
    script.onWindow = [&](QWidget& w) {
        if (auto* d = dynamic_cast<QColorDialog*>(&w)) {
            d->setCurrentColor(magenta);
            d->accept();
        }
    };
    script.Start();
    colours->Button(0)->click();
    script.Stop();
    EXPECT_EQ(main->MapPane()->palette().color(QPalette::Window), magenta);
    const QImage map = MapPicture(*main);
    EXPECT_GT(PixelsOfColour(map, magenta.rgb()), map.width() * map.height() / 50);
    colours->C_Exit_Click();
}

// Extras > Options > Other Options: airports named by their ICAO codes instead of their names
// (or back) show on the map once the options are left with Exit.
TEST_F(MapDrawingRoads, AirportNamesChosenInTheOtherOptionsShowOnTheMap) {
    // Zurich close enough for the airports' labels.
    ASSERT_GT(demo::CentreMapOnAirport(*main, "LSZH"), 0);
    if (!main->State().Menus.Checked("MnuViewAirports")) main->RunMenuItem("MnuViewAirports");
    for (int guard = 0; guard < 20 && GetZoomLevel(main->State().View) < 2; ++guard)
        main->RunMenuItem("MnuViewZoomIn");
    ASSERT_TRUE(main->State().Menus.Checked("MnuViewAirports"));
    ASSERT_GE(GetZoomLevel(main->State().View), 2);
    ASSERT_LE(GetZoomLevel(main->State().View), 3);
    QApplication::processEvents();
    const QImage before = MapPicture(*main);
    const int32_t setting = main->Core().Settings.Various.ShowAptNamesType;
    bool seen = false;
    script.onWindow = [&](QWidget& w) {
        auto* other = w.findChild<QRadioButton*>(QString("OPT_APNameType%1").arg(1 - setting));
        auto* exit = w.findChild<QPushButton*>("C_Exit");
        if (!other || !exit) return;
        seen = true;
        other->click();
        exit->click();
    };
    script.Start();
    main->RunMenuItem("MnuExtrasOptionsVarious");
    script.Stop();
    ASSERT_TRUE(seen);
    ASSERT_EQ(main->Core().Settings.Various.ShowAptNamesType, 1 - setting);
    EXPECT_GT(PixelsChanged(before, MapPicture(*main)), 0);
}

// File > Print: the map chart is titled by the loaded area and its preview shows a page; with
// the plan window open "Flightplan" is offered only once the plan is generated (its FP page
// shown), then titled by the plan and previewed.
TEST_F(MapDrawingRoads, FilePrintPreviewsTheChartAndTheGeneratedPlan) {
    struct PrintSeen {
        std::string Title;
        bool PlanOffered = false;
        bool Previewed = false;
        bool PagePicture = false;
    };
    // File > Print; with plan chosen when offered, Preview, then Cancel.
    auto print = [&](bool plan) {
        PrintSeen seen;
        script.onWindow = [&](QWidget& w) {
            auto* d = dynamic_cast<FPrint*>(&w);
            if (!d) return;
            seen.PlanOffered = d->OPT_PrintFP()->isEnabled();
            if (plan && seen.PlanOffered) d->OPT_PrintFP()->click();
            seen.Title = d->T_Title()->text().toStdString();
            testing::ModalWindowScript inner;
            inner.onWindow = [&](QWidget& preview) {
                seen.Previewed = true;
                const QLabel* page = nullptr;
                if (auto* p = dynamic_cast<FPrintPreview*>(&preview)) page = p->P_Page();
                if (auto* p = dynamic_cast<FPrintFP*>(&preview)) page = p->P_FP();
                seen.PagePicture = page && !page->pixmap().isNull();
                static_cast<QDialog&>(preview).reject();
            };
            script.paused = true;
            inner.Start();
            d->C_Preview()->click();
            inner.Stop();
            script.paused = false;
            d->C_Cancel_Click();
        };
        script.Start();
        main->RunMenuItem("MnuFilePrint");
        script.Stop();
        return seen;
    };

    const PrintSeen chart = print(false);
    EXPECT_EQ(chart.Title.rfind("Scenery Chart: ", 0), 0u) << chart.Title;
    EXPECT_NE(chart.Title.find(AreaCaption(main->State().Areas)), std::string::npos) << chart.Title;
    EXPECT_FALSE(chart.PlanOffered);
    EXPECT_TRUE(chart.Previewed);
    EXPECT_TRUE(chart.PagePicture);

    FAdventure& plan = NewPlan();
    ASSERT_TRUE(plan.isVisible());
    EXPECT_FALSE(print(true).PlanOffered) << "offered before the plan was generated";

    std::string missing;
    ASSERT_TRUE(plansteps::GenerateDemoPlan(plan, &missing)) << "no tree entry " << missing;
    const PrintSeen generated = print(true);
    EXPECT_TRUE(generated.PlanOffered);
    EXPECT_EQ(generated.Title.rfind("Flightplan '", 0), 0u) << generated.Title;
    EXPECT_TRUE(generated.Previewed);
    EXPECT_TRUE(generated.PagePicture);
}

// Extras > Show (the aero info list) lists the objects of the map's view, all of them without
// asking for more, and leaves the pointer as it was.
TEST_F(MapDrawingRoads, TheAeroInfoListShowsTheObjectsOfTheMapView) {
    auto* list = main->findChild<AeroInfoWindow*>();
    ASSERT_NE(list, nullptr);
    messages.Clear();
    main->RunMenuItem("MnuExtrasShow");
    ASSERT_TRUE(list->isVisible());
    const AeroInfoModel& rows = list->Model();
    EXPECT_GT(rows.Count(), 10u);
    bool zurich = false;
    for (size_t i = 0; i < rows.Count(); ++i) {
        const AeroInfoRow& r = rows.Row(static_cast<int>(i));
        zurich = zurich || r.Id == "LSZH" || r.Info.find("LSZH") != std::string::npos;
    }
    EXPECT_TRUE(zurich);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    for (const auto& m : messages.shown()) ADD_FAILURE() << m.text;
    list->close();
}

// A slow fill: past 15 seconds on the list's clock the pilot is asked whether to see more, Yes
// goes on, No stops the list with the rows listed so far; the pointer is the hourglass while the
// list fills and rests after it.
TEST_F(MapDrawingRoads, AFillPastFifteenSecondsAsksWhetherToSeeMore) {
    auto* list = main->findChild<AeroInfoWindow*>();
    ASSERT_NE(list, nullptr);
    main->RunMenuItem("MnuExtrasShow");
    ASSERT_TRUE(list->isVisible());
    ASSERT_GT(list->Model().Count(), 10u);

    // Each reading of the clock is 16 s after the one before.
    double now = 0;
    bool busyWhileFilling = false;
    list->SetClock([&] {
        const QCursor* c = QApplication::overrideCursor();
        busyWhileFilling = busyWhileFilling || (c && c->shape() == Qt::WaitCursor);
        return now += 16;
    });
    messages.Clear();
    messages.QueueAnswer(MsgAnswer::Yes);
    messages.QueueAnswer(MsgAnswer::No);
    list->RefreshButton()->click();

    const std::vector<std::string> asked{MoreItemsQuestion(0), MoreItemsQuestion(1)};
    std::vector<std::string> shown;
    for (const auto& m : messages.shown()) shown.push_back(m.text);
    EXPECT_EQ(shown, asked);
    EXPECT_EQ(list->Model().Count(), 1u);
    EXPECT_TRUE(busyWhileFilling);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    list->close();
}

// File > New Approach Chart at Munich, runway 26R: while it is designed the map shows the
// approach chart's own ILS and no other of the airport's.
TEST_F(MapDrawingRoads, WhileAnApproachIsDesignedTheMapShowsOnlyItsOwnIls) {
    ASSERT_GT(demo::CentreMapOnAirport(*main, "EDDM"), 0);
    main->RunMenuItem("MnuFileNewApp");
    DesignWindowBase* approach = wiring->Designs->Window(kChartApproach);
    ASSERT_NE(approach, nullptr);
    for (const auto& [combo, part] : {std::pair{"CB_Ap", "EDDM"}, std::pair{"CB_Rwy", "26R"}}) {
        auto* box = approach->findChild<QComboBox*>(combo);
        ASSERT_NE(box, nullptr) << combo;
        const int i = box->findText(part, Qt::MatchContains);
        ASSERT_GE(i, 0) << part;
        box->setCurrentIndex(i);
        emit box->activated(i);
    }
    const Chart& chart = main->State().Design.ChartDesigns[kChartApproach];
    ASSERT_GT(chart.ApproachIls, 0);
    ASSERT_GE(chart.ApproachIlsRecords.UpperBound(), 1);
    const std::string own = chart.ApproachIlsRecords[1].Ident;
    const QImage after = MapPicture(*main);

    // Along the open edge of each feather near Munich: the chart's own is drawn in the ILS
    // colour, the others are not.
    const QRgb red = ColourFromNumber(main->Renderer().Style().Fixed.IlsColor).rgb();
    const Canvas& c = main->Map()->Canvas();
    int others = 0;
    bool ownSeen = false;
    for (const IlsRecord& il : main->State().Scenery.IlsTable) {
        if (il.Ident.empty() || std::fabs(il.Lon - 11.79f) > 0.2f ||
            std::fabs(il.Lat - 48.35f) > 0.2f)
            continue;
        const IlsFeather f = ComputeIlsFeather(il);
        const int drawn = PercentOfColourAlong(after, red, {c.PixelX(f.P.Lon), c.PixelY(f.P.Lat)},
                                               {c.PixelX(f.A.Lon), c.PixelY(f.A.Lat)});
        if (il.Ident == own) {
            ownSeen = true;
            EXPECT_GT(drawn, 60) << own << " is not drawn";
        } else {
            ++others;
            EXPECT_LT(drawn, 30) << il.Ident << " is still drawn";
        }
    }
    EXPECT_TRUE(ownSeen) << own;
    EXPECT_GT(others, 0);

    // The own ILS's label gives its course magnetic: the variation where it lies is added.
    RecordingCanvas drawn(c.DrawingPixelsX(), c.DrawingPixelsY());
    drawn.SetScale(c.ScaleLeft(), c.ScaleTop(), c.ScaleLeft() + c.ScaleWidth(),
                   c.ScaleTop() + c.ScaleHeight());
    main->Renderer().DrawMap(drawn);
    const IlsRecord& il = chart.ApproachIlsRecords[1];
    const float fromGrid = 5000;  // no variation given: the grid's
    const float variation = MagVarAt(main->State().MagVar, il.Lon, il.Lat, fromGrid);
    ASSERT_GE(std::fabs(variation), 1.0f);
    auto whole = [](float course) {
        return FormatWhole(RoundHalfEven(Normalize360(course)) % 360, 3);
    };
    std::string label;
    for (const std::string& t : drawn.Texts())
        if (t.find(own) != std::string::npos) label = t;
    ASSERT_FALSE(label.empty()) << own;
    EXPECT_EQ(label.rfind(whole(il.Course + variation), 0), 0u) << label;
    EXPECT_NE(label.rfind(whole(il.Course), 0), 0u) << label;
}

// File > New SID Chart at Zurich with a fix put onto ZUE: in the map's fix-selecting mode the
// fix chosen in the grid shows its handle, a ring around it on the map.
TEST_F(MapDrawingRoads, TheFixChosenInTheSidsGridShowsItsHandleOnTheMap) {
    ASSERT_GT(demo::CentreMapOnAirport(*main, "LSZH"), 0);
    main->RunMenuItem("MnuFileNewSID");
    DesignWindowBase* sid = wiring->Designs->Window(kChartSid);
    ASSERT_NE(sid, nullptr);
    auto* airports = sid->findChild<QComboBox*>("CB_ApDept");
    ASSERT_NE(airports, nullptr);
    const int lszh = airports->findText("LSZH", Qt::MatchContains);
    ASSERT_GE(lszh, 0);
    airports->setCurrentIndex(lszh);
    emit airports->activated(lszh);
    const Chart& chart = main->State().Design.ChartDesigns[kChartSid];
    const int32_t zue = designsteps::ChartNavaidByIdent(chart, "ZUE");
    ASSERT_GT(zue, 0);
    ASSERT_TRUE(designsteps::InsertFixOnNavaid(*sid, 1, zue));
    // The new fix is the row after the first.
    const int row = 2;
    const ChartWaypoint fix = designsteps::FixOfRow(*sid, row);

    main->TB_Main_ButtonClick("MMSelFix");
    auto* grid = sid->findChild<QTableWidget*>();
    ASSERT_NE(grid, nullptr);
    grid->setCurrentCell(0, 0);
    grid->setCurrentCell(row - 1, 0);
    ASSERT_EQ(sid->Row(), row);

    // Points on a ring of 2 mm around the fix differ from the drawn map.
    const QImage shown = ShownMapPane(*main), map = MapPicture(*main);
    const QPoint centre = PointOnMap(fix.Lon, fix.Lat);
    const double radius = 2.0 * main->Map()->logicalDpiX() / 25.4;
    int looked = 0, changed = 0;
    for (int i = 0; i < 36; ++i) {
        const double a = i * 10 * M_PI / 180;
        const int x0 = centre.x() + static_cast<int>(std::lround(radius * std::cos(a)));
        const int y0 = centre.y() + static_cast<int>(std::lround(radius * std::sin(a)));
        ++looked;
        bool hit = false;
        for (int dy = -1; dy <= 1 && !hit; ++dy)
            for (int dx = -1; dx <= 1 && !hit; ++dx)
                hit = shown.valid(x0 + dx, y0 + dy) &&
                      shown.pixel(x0 + dx, y0 + dy) != map.pixel(x0 + dx, y0 + dy);
        if (hit) ++changed;
    }
    EXPECT_GT(changed * 100 / looked, 70);
}

// Scenery > Quick Finder over a band around Zurich: the files it found are selected, and the
// map shows the box of each over the drawn map.
TEST_F(MapDrawingRoads, TheQuickFindersSelectedFilesShowTheirBoxesOnTheMap) {
    const QPointF from = PointOnMap(8.3f, 47.6f), to = PointOnMap(8.8f, 47.3f);
    SendMouseTo(main->Map(), QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    for (int i = 1; i <= 8; ++i)
        SendMouseTo(main->Map(), QEvent::MouseMove, from + (to - from) * (i / 8.0), Qt::NoButton,
                    Qt::LeftButton);
    SendMouseTo(main->Map(), QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
    ASSERT_TRUE(main->State().Figures.SelectionRectShown);
    main->RunMenuItem("MnuSceneryBGLCoverage");
    auto* finder = main->findChild<FShowBGLCoverage*>("FShowBGLCoverage");
    ASSERT_NE(finder, nullptr);
    finder->CXPL_Find->SetFolder((sim.path() / "Scenery" / "DemoWorld").string());
    finder->C_AddDir_Click();
    finder->C_GetBounds_Click();
    finder->C_Search_Click();
    ASSERT_GT(finder->L_Sel->count(), 0);
    const std::vector<CoverageRecord> selected = finder->SelectedCoverage();
    ASSERT_FALSE(selected.empty());

    // Along the top edge of each box in view the shown map differs from the drawn one.
    const QImage shown = ShownMapPane(*main), map = MapPicture(*main);
    const ViewRect view = GetMapViewRect(main->Map()->Canvas());
    int boxes = 0;
    for (const CoverageRecord& r : selected) {
        const float south = std::min(view.Y1, view.Y2), north = std::max(view.Y1, view.Y2);
        if (r.North >= north || r.North <= south) continue;
        const float west = std::max(r.West, std::min(view.X1, view.X2));
        const float east = std::min(r.East, std::max(view.X1, view.X2));
        if (east - west < 0.1f) continue;
        ++boxes;
        int looked = 0, changed = 0;
        for (int i = 10; i <= 90; ++i) {
            const QPoint p = PointOnMap(west + (east - west) * i / 100.0f, r.North);
            ++looked;
            bool hit = false;
            for (int dy = -1; dy <= 1 && !hit; ++dy)
                hit = shown.valid(p.x(), p.y() + dy) &&
                      shown.pixel(p.x(), p.y() + dy) != map.pixel(p.x(), p.y() + dy);
            if (hit) ++changed;
        }
        EXPECT_GT(changed * 100 / looked, 60) << r.FileName;
    }
    EXPECT_GT(boxes, 0);
    finder->close();
}

// The start reads the plan store of the home: its call signs before the chart catalogue and
// its plane templates after it, and a new plan offers both.
class StartReadsThePlanStore : public testing::DemoProgramTest {};

TEST_F(StartReadsThePlanStore, ANewPlanOffersTheHomesCallSignsAndPlaneTemplates) {
    ASSERT_NO_FATAL_FAILURE(WriteTheDemoInstallation());
    DataStore store;
    store.HomeFolder = home.path();
    PlanTemplates written;
    written.CallsignList.push_back("HB-VPT");
    PlaneTemplate cub;
    cub.Name = "Test Cub";
    written.PlaneTemplates.push_back(cub);
    ASSERT_TRUE(WriteCallSigns(store, written));
    ASSERT_TRUE(WriteTemplates(store, written));
    ASSERT_NO_FATAL_FAILURE(StartOnTheDemoArea());
    // Without them the start would have said so.
    for (const auto& m : messages.shown()) {
        EXPECT_EQ(m.text.find("Callsigns"), std::string::npos) << m.text;
        EXPECT_EQ(m.text.find("FlpTpl.dat"), std::string::npos) << m.text;
    }

    main->RunMenuItem("MnuFileNewAdv");
    FAdventure& plan = *wiring->PlanWindow;
    ASSERT_TRUE(plan.isVisible());
    EXPECT_GE(plan.Atc->CB_CallSign->findText("HB-VPT"), 0);
    EXPECT_GE(plan.Airplane->CB_PlaneTemplate->findText("Test Cub"), 0);
}

}  // namespace
}  // namespace vp
