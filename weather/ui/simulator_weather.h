// The simulator's weather for the main window: owns the WeatherState of the run, is the main
// window's weather loader and the target of the Weather menu's Fill, Winds Aloft and Write.
// The forecasts window and the flight-plan window's transfer buttons hook in here.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <ctime>
#include <functional>

#include "platform/hook_list.h"
#include "weather/weather_state.h"

namespace vp {

class Main;

// What the weather windows lend the simulator's weather.
struct SimulatorWeatherSeams {
    std::function<void()> CloseForecasts;
    std::function<void(bool present)> EnableTransfers;
};

template <HooksOf<SimulatorWeatherSeams> Seams, typename Visit>
void ForEachHook(Seams& s, Visit&& visit) {
    visit("SetForecastsWindowCloser", s.CloseForecasts);
    visit("SetTransferButtonsEnabler", s.EnableTransfers);
}
VP_HOOKS_LISTED(SimulatorWeatherSeams, 2);

class SimulatorWeather {
  public:
    // Registers the loader and the three menu targets with the main window.
    explicit SimulatorWeather(Main& main);

    WeatherState& State() { return state_; }
    const WeatherState& State() const { return state_; }

    // LoadSimulatorWeather with the window duties: without weather the forecasts window is
    // closed and the weather map switched off; the weather commands are enabled by the result.
    // Also run by the general options and the forecasts window's reload.
    bool Load();

    void FillMissing();
    void BuildWindsAloftCommand();
    void Write();

    // Hooks of the weather windows.
    void SetForecastsWindowCloser(std::function<void()> f) { seams_.CloseForecasts = std::move(f); }
    void SetTransferButtonsEnabler(std::function<void(bool)> f) {
        seams_.EnableTransfers = std::move(f);
    }
    // The clock that stamps reports the program makes (UTC); tests set a fixed one.
    void SetClock(std::function<std::time_t()> clock) { clock_ = std::move(clock); }
    // The hooks the program fills, by name (the check of the program's wiring); the clock has
    // the system's time from the start.
    VP_FOR_EACH_SEAM
    template <typename Self, typename Visit>
    static void VisitSeams(Self& self, Visit& visit) {
        ForEachHook(self.seams_, visit);
    }

  private:
    Main& main_;
    WeatherState state_;
    SimulatorWeatherSeams seams_;
    std::function<std::time_t()> clock_;
};

}  // namespace vp
