// SPDX-License-Identifier: GPL-3.0-or-later
#include "flightplan/ui/plan_weather_page.h"

#include <QTabWidget>

#include "flightplan/main_plan_state.h"
#include "flightplan/template_files.h"
#include "flightplan/ui/calculator_tab.h"
#include "flightplan/ui/plan_window.h"
#include "mainwindow/map/map_popup.h"
#include "mainwindow/ui/main_window.h"
#include "weather/area_weather_text.h"
#include "weather/ui/simulator_weather.h"
#include "weather/ui/weather_page.h"

namespace vp {

namespace {

PlanAirportPoint PointOf(const AirportRecord& a) {
    return {a.Icao, a.Name, a.Lat, a.Lon};
}

bool MetricScales(const Main& main) {
    return main.Core().Settings.Various.UseMetricWeatherScales != 0;
}

// The map's pop-up offers the report of the station under the pointer while the window shows
// its weather tab; the chosen report becomes the selected one, shown in the report box.
void JoinMapPopUp(FAdventure& window, Main& main, SimulatorWeather& weather, WeatherPage& page) {
    main.Mouse().Weather().PlanWeatherTabShown = [&window] {
        return window.isVisible() && window.TAB_Main->currentIndex() == FAdventure::kWeather;
    };
    main.SetMenuTarget(kPopUpWxToFp, [&window, &main, &weather, &page] {
        const int32_t report = main.Mouse().PopUpWxStation();
        WeatherState& state = weather.State();
        page.ShowSentReport(PopUpReportText(state, report, MetricScales(main)));
        state.SelectedWxStation = report;
        // The pilot clicked the map: the report is seen where it went.
        window.ComeBackToFront();
    });
}

// The general options' switch of the weather scales reaches the weather gauges and the
// calculator's sea-level boxes: their values are read before the switch and shown converted.
void JoinWeatherScales(FAdventure& window, Main& main, WeatherPage& page) {
    PlanWeatherControls& controls = main.OptionsHooks().PlanWeather;
    controls.Read = [&window, &page] {
        LayerEditor& editor = page.Editor();
        return PlanWeatherValues{static_cast<float>(editor.Temperature.Value()),
                                 static_cast<float>(editor.Pressure.Value()),
                                 window.Calculator->TempAtMslText(),
                                 window.Calculator->PressAtMslText()};
    };
    controls.Apply = [&window, &main, &page](const WeatherScaleSwitch& to) {
        const bool metric = MetricScales(main);
        page.SwitchWeatherScales(metric, to);
        window.Calculator->ApplyWeatherScales(metric, to.TempAtMsl, to.PressAtMsl);
    };
}

}  // namespace

WeatherPage& InstallPlanWeatherPage(FAdventure& window, Main& main, SimulatorWeather& weather) {
    MainState& s = main.State();
    FlightPlan& plan = PlanOf(s).CurrentPlan;
    // The plan record stays in place while plans are opened into it, so the page keeps
    // references to its areas and working copy.
    WeatherPageContext context{{plan.WeatherAreas, plan.Weather, {}, {}},
                               weather.State(),
                               s.Core,
                               TemplatesOf(s).WeatherTemplates,
                               {[&s] { return WriteTemplates(s.Store, TemplatesOf(s)); },
                                [&main] {
                                    if (main.State().Menus.Checked("MnuViewShowWX")) main.DrawMap();
                                },
                                [&main](float lon, float lat) {
                                    MapView& view = main.State().View;
                                    view.MapCentreLon = lon;
                                    view.MapCentreLat = lat;
                                    main.ApplyMapView();
                                }}};
    auto* page = new WeatherPage(std::move(context));
    window.SetWeatherPage(page);
    // Charts change the airports while the page is not shown: it learns them before use.
    auto airports = [page, &plan] {
        page->SetPlanAirports(PointOf(plan.Route.Departure), PointOf(plan.Route.Destination));
    };
    PlanWeatherHooks hooks;
    hooks.ShowPlanWeatherAreas = [page, airports] {
        airports();
        page->ShowPlanWeatherAreas();
    };
    hooks.LB_WeArea_Click = [page, airports] {
        airports();
        page->LB_WeArea_Click();
    };
    hooks.StoreWorkingCopy = [page] { page->StoreWorkingCopy(); };
    hooks.SetWeControlDefs = [page] { page->SetWeControlDefs(); };
    hooks.WindowLoaded = [page, &s] {
        page->WindowLoaded(!s.Core.SimulatorTable[kSimFs2000].InstallPath.empty());
    };
    window.SetWeatherHooks(std::move(hooks));
    weather.SetTransferButtonsEnabler([page](bool on) { page->EnableTransfers(on); });
    JoinMapPopUp(window, main, weather, *page);
    JoinWeatherScales(window, main, *page);
    return *page;
}

}  // namespace vp
