// SPDX-License-Identifier: GPL-3.0-or-later
// The map pop-up's weather item as the program wires it: with a new plan on its Weather tab and
// the weather map on, a right click on a station offers "Send <station> Weather to &FlightPlan",
// and choosing it selects that report and shows it in the tab's report box on the tool-tip
// colour, the plan window in front and active again; away from the weather tab, with the weather
// map off or no plan open the item and its separator stay hidden. A left press on a station shows
// its report in the tip beside it, and the tip goes as a band or a measuring line starts.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <cmath>
#include <limits>

#include "mainwindow/map/map_geometry.h"
#include "mainwindow/map/map_popup.h"
#include "mainwindow/ui/map_widget.h"
#include "platform/ui/stored_text.h"
#include "tests/app/demo_places.h"
#include "tests/app/demo_plan_program.h"
#include "tests/app/map_drag.h"
#include "weather/area_weather_text.h"
#include "weather/ui/weather_page.h"

namespace vp {
namespace {

// Zurich airport, where the demo weather has a station.

// What the pop-up showed for a right click.
struct WeatherPopUpSeen {
    bool Shown = false;
    bool ItemShown = false;
    bool SeparatorShown = false;
    std::string Caption;
};

class MapPopUpWeather : public testing::DemoPlanProgram {
  protected:
    // The report of the station nearest (lon, lat) and the station's position.
    int32_t NearestStationReport(float lon, float lat, StationPosition* where) {
        const WeatherState& s = wiring->Weather.State();
        int32_t best = -1;
        double bestDistance = std::numeric_limits<double>::max();
        for (size_t i = 0; i < s.StationPositions.size() && i < s.StationWxIndex.size(); ++i) {
            if (s.StationWxIndex[i] < 1) continue;
            const StationPosition& p = s.StationPositions[i];
            const double d = std::hypot(p.Lon - lon, p.Lat - lat);
            if (d < bestDistance) {
                bestDistance = d;
                best = s.StationWxIndex[i];
                *where = p;
            }
        }
        return best;
    }
    // Right-clicks the map pane at (lon, lat) and chooses the weather item when shown (else
    // closes the pop-up).
    WeatherPopUpSeen RightClick(float lon, float lat, bool choose) {
        WeatherPopUpSeen seen;
        QTimer::singleShot(0, [&seen, choose] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu) return;
            seen.Shown = true;
            QAction* item = nullptr;
            for (QAction* a : menu->actions()) {
                if (a->objectName() == kPopUpWxToFp) item = a;
                if (a->objectName() == kPopUpWxSeparator) seen.SeparatorShown = a->isVisible();
            }
            seen.ItemShown = item && item->isVisible();
            if (item) seen.Caption = item->text().toStdString();
            if (item && choose)
                QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
            else
                menu->close();
        });
        const Canvas& c = main->Map()->Canvas();
        const QPoint at(static_cast<int>(std::lround(c.PixelX(lon))),
                        static_cast<int>(std::lround(c.PixelY(lat))));
        QTest::mouseClick(main->Map(), Qt::RightButton, {}, at);
        return seen;
    }
    void WeatherMapOn() {
        if (!main->State().Menus.Checked("MnuViewShowWX")) main->RunMenuItem("MnuViewShowWX");
        ASSERT_TRUE(main->State().Menus.Checked("MnuViewShowWX"));
    }
    QPlainTextEdit* ReportBox() {
        return wiring->PlanWindow->findChild<QPlainTextEdit*>("T_FS2kMetar");
    }
};

TEST_F(MapPopUpWeather, StationReportIsSentToTheWeatherTab) {
    ASSERT_TRUE(NewPlanWithChart());
    FAdventure& plan = *wiring->PlanWindow;
    plan.TAB_Main->setCurrentIndex(FAdventure::kWeather);
    WeatherMapOn();
    StationPosition station;
    const int32_t report = NearestStationReport(kZurichLon, kZurichLat, &station);
    ASSERT_GE(report, 2);
    ASSERT_EQ(station.Icao, "LSZH");
    // The pilot's click on the map makes the main window the active one.
    main->show();
    main->activateWindow();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::activeWindow(), main.get());

    const WeatherPopUpSeen seen = RightClick(station.Lon, station.Lat, true);
    QApplication::processEvents();
    // The report is seen where it went: the plan window is in front again.
    EXPECT_EQ(QApplication::activeWindow(), &plan);
    ASSERT_TRUE(seen.Shown);
    EXPECT_TRUE(seen.ItemShown);
    EXPECT_TRUE(seen.SeparatorShown);
    EXPECT_EQ(seen.Caption, "Send LSZH Weather to &FlightPlan");

    WeatherState& s = wiring->Weather.State();
    EXPECT_EQ(s.SelectedWxStation, report);
    QPlainTextEdit* box = ReportBox();
    ASSERT_NE(box, nullptr);
    const QString text = box->toPlainText();
    EXPECT_TRUE(text.startsWith("LSZH ")) << text.toStdString();
    EXPECT_EQ(text, FromCp1252(PopUpReportText(s, report, false)).remove('\r'));
    EXPECT_EQ(box->palette().color(QPalette::Base),
              QToolTip::palette().color(QPalette::ToolTipBase));
}

TEST_F(MapPopUpWeather, AwayFromEveryStationTheGlobalReportIsSent) {
    ASSERT_TRUE(NewPlanWithChart());
    wiring->PlanWindow->TAB_Main->setCurrentIndex(FAdventure::kWeather);
    WeatherMapOn();
    // A corner of the view, far from the stations around the airports.
    const ViewRect v = GetMapViewRect(main->Map()->Canvas());
    StationPosition station;
    const float lon = v.X1 + 0.01f * (v.X2 - v.X1), lat = v.Y2 + 0.01f * (v.Y1 - v.Y2);
    NearestStationReport(lon, lat, &station);
    ASSERT_GT(std::hypot(station.Lon - lon, station.Lat - lat), 0.05);

    const WeatherPopUpSeen seen = RightClick(lon, lat, true);
    ASSERT_TRUE(seen.Shown);
    EXPECT_EQ(seen.Caption, "Send GLOBAL Weather to &FlightPlan");
    EXPECT_EQ(wiring->Weather.State().SelectedWxStation, 1);
    EXPECT_TRUE(ReportBox()->toPlainText().startsWith("GLOBAL "))
        << ReportBox()->toPlainText().toStdString();
}

// Without every condition the item and its separator stay hidden.
TEST_F(MapPopUpWeather, HiddenUnlessThePlanShowsItsWeatherTabAndTheWeatherMapIsOn) {
    struct Case {
        const char* what;
        bool planOpen;
        int tab;
        bool weatherMap;
    };
    const Case cases[] = {
        {"no plan open", false, FAdventure::kWeather, true},
        {"routes tab", true, FAdventure::kRoutes, true},
        {"weather map off", true, FAdventure::kWeather, false},
    };
    for (const Case& c : cases) {
        FAdventure& plan = *wiring->PlanWindow;
        if (c.planOpen && !plan.isVisible()) ASSERT_TRUE(NewPlanWithChart()) << c.what;
        if (plan.isVisible()) plan.TAB_Main->setCurrentIndex(c.tab);
        if (c.weatherMap != main->State().Menus.Checked("MnuViewShowWX"))
            main->RunMenuItem("MnuViewShowWX");
        const WeatherPopUpSeen seen = RightClick(kZurichLon, kZurichLat, false);
        ASSERT_TRUE(seen.Shown) << c.what;
        EXPECT_FALSE(seen.ItemShown) << c.what;
        EXPECT_FALSE(seen.SeparatorShown) << c.what;
    }
}

// The tip would hide the band's or the line's start.
TEST_F(MapPopUpWeather, TheStationsTipGoesAsABandOrAMeasuringLineStarts) {
    WeatherMapOn();
    StationPosition station;
    ASSERT_GE(NearestStationReport(kZurichLon, kZurichLat, &station), 2);
    QWidget* pane = main->Map();
    auto* tip = main->MapPane()->findChild<QPlainTextEdit*>("T_Wx");
    ASSERT_NE(tip, nullptr);
    const Canvas& c = main->Map()->Canvas();
    const QPointF at(c.PixelX(station.Lon), c.PixelY(station.Lat));
    struct Case {
        const char* figure;
        const char* modeItem;  // the menu item that sets the mouse's mode, none for the band
        bool MapFigureFlags::*shown;
    };
    const Case cases[] = {
        {"band", nullptr, &MapFigureFlags::SelectionRectShown},
        {"measuring line", "MnuViewCursor", &MapFigureFlags::MeasureLineShown},
    };
    for (const Case& k : cases) {
        if (k.modeItem) main->RunMenuItem(k.modeItem);
        testing::SendMapMouse(pane, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
        ASSERT_TRUE(tip->isVisible()) << k.figure;
        EXPECT_TRUE(tip->toPlainText().trimmed().startsWith("LSZH ")) << tip->toPlainText().toStdString();
        for (int step = 1; step <= 4; ++step)
            testing::SendMapMouse(pane, QEvent::MouseMove, at + QPointF(20, 15) * step,
                                  Qt::NoButton, Qt::LeftButton);
        EXPECT_TRUE(main->State().Figures.*k.shown) << k.figure;
        EXPECT_FALSE(tip->isVisible()) << k.figure;
        testing::SendMapMouse(pane, QEvent::MouseButtonRelease, at + QPointF(80, 60),
                              Qt::LeftButton, Qt::NoButton);
    }
}

}  // namespace
}  // namespace vp
