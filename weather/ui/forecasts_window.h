// SPDX-License-Identifier: GPL-3.0-or-later
// FWeatherCast, "Weather Forcasts": chooses which of the simulator's weather files is loaded,
// makes a file the default, lists the stations of the loaded weather with their reports,
// centres the map on a station, fills missing forecasts and builds winds aloft.
#pragma once

#include <QDialog>
#include <functional>
#include <string>

#include "platform/hook_list.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace vp {

class Main;
class SimulatorWeather;

// What the program lends the forecasts window.
struct WeatherCastSeams {
    // The flight-plan window's weather tab, refreshed after a file was chosen; answers whether
    // the tab was shown and refreshed.
    std::function<bool()> RefreshWeatherTab;
};

template <HooksOf<WeatherCastSeams> Seams, typename Visit>
void ForEachHook(Seams& s, Visit&& visit) {
    visit("SetWeatherTabRefresher", s.RefreshWeatherTab);
}
VP_HOOKS_LISTED(WeatherCastSeams, 1);

class FWeatherCast : public QDialog {
    Q_OBJECT
  public:
    FWeatherCast(Main& main, SimulatorWeather& weather, QWidget* parent = nullptr);

    // Form_Load: lists the files with the loaded one selected, without reading it again.
    void FormLoad();
    // The map centred on the selected station report.
    void CenterToStation();
    // The flight-plan window's weather tab, refreshed after a file was chosen; answers whether
    // the tab was shown and refreshed.
    void SetWeatherTabRefresher(std::function<bool()> f) {
        seams_.RefreshWeatherTab = std::move(f);
    }
    // The refresher, by name (the check of the wiring).
    VP_FOR_EACH_SEAM
    template <typename Self, typename Visit>
    static void VisitSeams(Self& self, Visit& visit) {
        ForEachHook(self.seams_, visit);
    }

    void CB_FS2kWX_Click();
    void C_STXRefresh_Click();
    void C_WxRefresh_Click();
    void C_DefWXSetUnst_Click();
    void C_WXSetNewest_Click();
    void C_FillWXStations_Click();
    void CB_BuildWindsAloft_Click();
    void CHK_WXOnMap_Click();
    void L_FS2kWxFile_Click();

  private:
    void FillWeatherFileCombo(bool reload, bool selectWanted, std::string wanted);
    void FillStationList();
    void ShowDefaultFile();
    std::string ChosenName() const;

    Main& main_;
    SimulatorWeather& weather_;
    bool reloadRequest_ = false;
    WeatherCastSeams seams_;

    QGroupBox* frame_ = nullptr;
    QComboBox* files_ = nullptr;
    QLineEdit* defaultFile_ = nullptr;
    QPushButton* setDefault_ = nullptr;
    QPushButton* setNewest_ = nullptr;
    QListWidget* stations_ = nullptr;
    QCheckBox* onMapOnly_ = nullptr;
    QPlainTextEdit* stationName_ = nullptr;
    QPlainTextEdit* metar_ = nullptr;
    QLineEdit* centreLon_ = nullptr;
    QLineEdit* centreLat_ = nullptr;
    QPushButton* centre_ = nullptr;
};

// "MnuExtrasWeather" opens the window modeless beside the main window; the weather loader
// closes it when the simulator has no weather. refreshWeatherTab is the window's refresher of
// the flight-plan window's weather tab.
void RegisterForecastsWindow(Main& main, SimulatorWeather& weather,
                             std::function<bool()> refreshWeatherTab);

}  // namespace vp
