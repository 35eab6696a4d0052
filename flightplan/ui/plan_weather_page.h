// SPDX-License-Identifier: GPL-3.0-or-later
// The flight-plan window's "&Weather" tab: the weather page over the open plan's areas, the
// plan templates and the simulator's weather, joined to the window's weather hooks.
#pragma once

namespace vp {

class FAdventure;
class Main;
class SimulatorWeather;
class WeatherPage;

// Places the page into the window's weather tab; the simulator's weather enables its transfer
// buttons. Returns the page (owned by the window).
WeatherPage& InstallPlanWeatherPage(FAdventure& window, Main& main, SimulatorWeather& weather);

}  // namespace vp
