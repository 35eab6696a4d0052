// SPDX-License-Identifier: GPL-3.0-or-later
// Everything the program adds to its main window: chart drawing, printing, the weather, the
// simulator link, the design, list and package windows and the flight-plan window with its
// pages and files. The program and the tests that walk the whole program wire it the same way.
#pragma once

#include <memory>

#include "chartdesign/map_pick_hook.h"
#include "chartdesign/ui/design_windows.h"
#include "weather/ui/simulator_weather.h"
#include "weather/ui/weather_map.h"

namespace vp {

class ChartDrawing;
class FAdventure;
class Main;
class Printing;
class SimulatorLinkWindow;

struct ProgramWiring {
    // Wires main; the main window loads afterwards.
    explicit ProgramWiring(Main& main);

    ChartDrawing& Charts;
    Printing& Print;
    SimulatorWeather Weather;
    WeatherMap WeatherOverlay;
    MapPickHook Pick;
    std::unique_ptr<DesignWindows> Designs;
    FAdventure* PlanWindow = nullptr;
    SimulatorLinkWindow* Link = nullptr;
};

}  // namespace vp
