// SPDX-License-Identifier: GPL-3.0-or-later
// The weather map on the main window: the overlay in the map drawing, the tip beside the
// station under the pointer, and the stations of the map's pop-up.
#pragma once

#include <cstdint>
#include <string>

class QPlainTextEdit;

namespace vp {

class Main;
class SimulatorWeather;

class WeatherMap {
  public:
    // Fills the map drawing's weather hook, the mouse's weather side and the tip targets.
    WeatherMap(Main& main, SimulatorWeather& weather);

    // ShowWeatherTip: the report of the station nearest (x, y) within the radius, -1 when none;
    // with show the tip shows its text (or goes away when nothing is near).
    int32_t ShowWeatherTip(float x, float y, float radiusMetres, bool show);
    void HideTip();
    // The tip inside the map pane (hidden when no tip is shown): a borderless read-only text
    // whose scroll bar reaches what the map has no room for.
    QPlainTextEdit* Tip() const { return tip_; }
    bool Metric() const;

  private:
    Main& main_;
    SimulatorWeather& weather_;
    QPlainTextEdit* tip_ = nullptr;
};

}  // namespace vp
