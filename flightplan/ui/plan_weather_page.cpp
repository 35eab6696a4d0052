// SPDX-License-Identifier: GPL-3.0-or-later
#include "flightplan/ui/plan_weather_page.h"

#include "flightplan/main_plan_state.h"
#include "flightplan/template_files.h"
#include "flightplan/ui/plan_window.h"
#include "mainwindow/ui/main_window.h"
#include "weather/ui/simulator_weather.h"
#include "weather/ui/weather_page.h"

namespace vp {

namespace {

PlanAirportPoint PointOf(const AirportRecord& a) {
    return {a.Icao, a.Name, a.Lat, a.Lon};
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
                               [&s] { WriteTemplates(s.Store, TemplatesOf(s)); },
                               [&main] {
                                   if (main.State().Menus.Checked("MnuViewShowWX")) main.DrawMap();
                               },
                               [&main](float lon, float lat) {
                                   MapView& view = main.State().View;
                                   view.MapCentreLon = lon;
                                   view.MapCentreLat = lat;
                                   main.ApplyMapView();
                               }};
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
    return *page;
}

}  // namespace vp
