// SPDX-License-Identifier: GPL-3.0-or-later
#include "weather/ui/simulator_weather.h"

#include <charconv>

#include "mainwindow/ui/main_window.h"
#include "platform/message_service.h"
#include "platform/ui/busy_pointer.h"
#include "weather/fill_forecasts.h"
#include "weather/plan_weather.h"
#include "weather/station_conversion.h"
#include "weather/weather_loader.h"
#include "weather/winds_aloft.h"

namespace vp {

namespace {

// Flight level in hundreds of feet, so 50 is 5000 ft.
constexpr int32_t kDefaultWindAltFL = 50;

// The main window's gauge and status panel 4.
class MainFillProgress : public FillProgress {
  public:
    explicit MainFillProgress(Main& main) : main_(main) {}
    void StartGauge(const std::string& caption) override {
        main_.StartProgressGauge(0, caption, true);
    }
    void StepGauge(float percent) override { main_.StepProgressGauge(percent, false); }
    void ResetGauge() override { main_.StartProgressGauge(0, "", false); }
    void Status(const std::string& text) override { main_.SetStatusText(text); }

  private:
    Main& main_;
};

// The setting is kept as text; anything but a number gives the default.
int32_t WindAltFL(const std::string& text) {
    // from_chars reads the digits at the start and stops at the first other character: "65" and
    // "65ft" both give 65. An empty text, a leading blank or a number too large for int32_t sets
    // an error and gives 50.
    int32_t value = kDefaultWindAltFL;
    const auto r = std::from_chars(text.data(), text.data() + text.size(), value);
    return r.ec == std::errc() ? value : kDefaultWindAltFL;
}

}  // namespace

// The callbacks hold this, so the object has to stay in place for as long as the main window can
// call them.
SimulatorWeather::SimulatorWeather(Main& main)
    : main_(main), clock_([] { return std::time(nullptr); }) {
    main_.SetWeatherLoader([this] { return Load(); });
    main_.SetMenuTarget(MainTarget::MnuExtrasWeatherFillMissing, [this] { FillMissing(); });
    main_.SetMenuTarget(MainTarget::MnuExtrasWeatherWIndsAloft,
                        [this] { BuildWindsAloftCommand(); });
    main_.SetMenuTarget(MainTarget::MnuExtrasWeatherWrite, [this] { Write(); });
}

bool SimulatorWeather::Load() {
    bool present = false;
    {
        // The inner block ends the busy pointer before windows are closed and menus changed.
        BusyScope busy;
        present = LoadSimulatorWeather(state_, main_.Core(), ReportTimeOf(clock_()));
    }
    if (!present) {
        if (seams_.CloseForecasts) seams_.CloseForecasts();
        // The button is pressed only while its menu entry is checked, because the press serves
        // here to switch the map off.
        if (main_.State().Menus.Checked("MnuViewShowWX")) main_.TB_Main_ButtonClick("ShowWX");
    }
    // Stored before the menu states are applied, so that they are worked out from the new result.
    main_.State().Conditions.WeatherLoaded = present;
    main_.ApplyMenuStates();
    if (seams_.EnableTransfers) seams_.EnableTransfers(present);
    return present;
}

void SimulatorWeather::FillMissing() {
    BusyScope busy;
    MainFillProgress progress(main_);
    FillMissingForecasts(state_.WxStations, state_.StationPositions, state_.StationWxIndex,
                         progress);
}

void SimulatorWeather::BuildWindsAloftCommand() {
    BusyScope busy;
    BuildWindsAloft(state_.WxStations, state_.StationPositions,
                    WindAltFL(main_.Core().Settings.FlightPlanner.WXWindAltFLAGL));
}

void SimulatorWeather::Write() {
    const CoreState& core = main_.Core();
    std::string error;
    bool written = false;
    {
        // The scope closes before the message box below can open, so the user does not answer it
        // under a busy pointer.
        BusyScope busy;
        written = WriteSimulatorWeather(state_, core, core.PreferredSimulator, &error);
    }
    if (written) {
        main_.WeatherWritten(core.Settings.FlightPlanner.WxOutputName);
        return;
    }
    // An empty reason: the writer has told the user already.
    if (!error.empty())
        ShowMessage("The weather has not been written !\r\n\r\n" + error, MsgButtons::Ok,
                    MsgIcon::Error);
}

}  // namespace vp
