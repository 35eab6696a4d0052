// SPDX-License-Identifier: GPL-3.0-or-later
// The weather page's layer editing on plain gauge models: the profile gauge of cloud and wind
// layers over flight levels, the cloud, wind, visibility, temperature, pressure, gust and
// shear gauges, the layer boxes and the wind compass. Every change goes into the edited area
// at once through the layer limit rules.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "mainwindow/options/weather_scales.h"
#include "platform/gauge_model.h"
#include "weather/area_weather.h"
#include "weather/weather_layers.h"

namespace vp {

inline constexpr int32_t kProfileTopFL = 463;
inline constexpr Colour kLevelLow = MakeColour(128, 255, 128);
inline constexpr Colour kLevelMiddle = MakeColour(255, 255, 128);
inline constexpr Colour kLevelStorm = MakeColour(240, 128, 0);
inline constexpr Colour kLevelHigh = MakeColour(255, 0, 0);
inline constexpr Colour kGaugeOff = MakeColour(192, 192, 192);
inline constexpr Colour kGaugeOffWhole = MakeColour(128, 128, 128);

// The label height of a profile pointer at a flight level: 0.96 - FL x 0.9 / 463.
float GaugePointerHeight(float flightLevel);
// Light green up to 85, red above 170, between light yellow (orange for a thunderstorm band);
// grey when disabled.
Colour LevelColour(double value, bool enabled, bool stormBand, bool wholeGauge);
// Light green below 15 kt or a gust x shear below 300, light yellow below 1500, else red.
Colour GustShearColour(float gustKt, float shearPercent);

// Visibility gauge positions 0..1000 and statute miles (300 ft .. 150 SM, squared scale).
float VisibilityPositionMiles(int position);
// A visibility below 300 ft is shown at position 0.
int VisibilityMilesPosition(float statuteMiles);
std::string VisibilityCaption(float statuteMiles, bool metric);

// Compass arrow angle (degrees anticlockwise from the right, y up) and wind direction (from).
float CompassAngleOfDirection(float direction);
int16_t DirectionOfCompassAngle(float angle);
// The angle of a point of the compass picture (origin at the centre, y down), in degrees.
float CompassMouseAngle(float x, float y);

class LayerEditor {
  public:
    LayerEditor(AreaWeather& weather, bool metric);

    // The unit setting as it is now (it is read after the page is built).
    void SetMetric(bool metric) { metric_ = metric; }
    // SetWeControlDefs: unit scales and captions, every layer box cleared.
    void SetWeControlDefs();
    // The general options' switch of the weather scales: the unit scales of the new setting with
    // the switch's ranges and captions; the temperature and pressure shown converted (and
    // stored), the layer boxes kept.
    void SwitchScales(bool metric, const WeatherScaleSwitch& to);
    // ShowWeatherRecord: the edited area on every control.
    void ShowWeatherRecord();
    // OPT_WeTypeFs: the area converted to another model.
    void SetWeatherModel(int32_t model);

    void SetCloudLayer(int layer, bool on);       // CHK_CloudLayerAvail
    void PickCloudType(int layer, int32_t type);  // O_Clouds
    void SetIcing(int layer, bool on);            // CHK_Icing
    // A gauge's Slide while its pointer is held shows the value on the gauges; its Change when
    // the pointer is let go also stores it.
    void CoverSlide(int layer, double value);  // LG_Cover
    void CoverChanged(int layer, double value);
    void TurbulenceSlide(int layer, double value);  // LG_Turb
    void TurbulenceChanged(int layer, double value);

    void SetWindLayer(int k, bool on);         // CHK_WindLayerAvail
    void SetStormy(int k, bool on);            // CHK_WindStormy
    void WindSpeedSlide(int k, double value);  // LG_WindVelo
    void WindSpeedChanged(int k, double value);
    void WindTurbulenceSlide(int k, double value);  // LG_WindTurb
    void WindTurbulenceChanged(int k, double value);
    void SetWindLevelCode(int16_t code);  // O_WindStdyGust (k + 1 steady, k + 11 gusty)
    void CompassMouseDown(int k, float x, float y);
    void CompassMouseMove(int k, float x, float y);

    void ProfileMouseDown(double x, double y, double width, double height);
    // LG_Weather_Slide: pointer p dragged to flight level f.
    void ProfileSlide(int pointer, double flightLevel);
    // Of the profile pointers that meet where the mouse was pressed, the one a drag up
    // (direction +1) or down (-1) takes: the first the limit rules let move that way, the
    // selected cloud layer's before the middle layer's; -1 when none can.
    int ProfilePointerToDrag(const std::vector<int>& pointers, int direction) const;

    void VisibilitySlide(double position);  // LG_VbValue
    void VisibilityChanged(int position);
    void TemperatureChanged(double value);
    void PressureChanged(double value);
    void GustChanged(double value);
    void ShearChanged(double value);
    void SetPrecipitation(int16_t type, int16_t rate);

    AreaWeather& Weather() { return w_; }
    GaugeModel Profile, Visibility, Temperature, Pressure, Gusts, Shear;
    std::array<GaugeModel, kCloudLayers> Cover, Turbulence;
    std::array<GaugeModel, kWindLayers> WindVelocity, WindTurbulence;
    std::array<bool, kCloudLayers> CloudBox{}, IcingBox{};
    std::array<bool, kWindLayers> WindBox{}, StormBox{};
    std::array<float, kWindLayers> CompassAngle{90, 90, 90, 90};
    std::array<std::string, kWindLayers> DirectionLabel;
    CloudLimitsArray Limits{};
    int SelectedCloudLayer = 0;
    int SelectedWindLayer = 0;
    bool MiddleOptionsEnabled = false;  // "Cirrus", "Stratus", "Cumulus" of the middle layer

  private:
    // The scales and captions of the temperature, pressure and visibility gauges for the unit
    // setting.
    void SetUnitScales();
    void SetCloudGaugeTics(int layer);
    void FitCloudLayerToLimits(int layer);
    void ShowCloudLayerOnGauge(int layer, int16_t base, int16_t top);
    void SetupLayerGauge(int layer);
    void SetupRangeGauge(int layer);
    void ColourCloudLayer(int layer);
    void ToggleWindLayer(int k);
    void SetWindGaugeTics(int k);
    void ShowWindLayerOnGauge(int k);
    // The limit rules' altitude for profile pointer p dragged to flight level f, stored into a.
    void StoreProfilePointer(AreaWeather& a, int p, int32_t f) const;
    // The altitude in metres profile pointer p stands for in a.
    int16_t ProfilePointerAltitude(const AreaWeather& a, int p) const;
    void ColourWind(int k, double turbulence);
    void ColourGustShear();
    bool MiddleIsStorm() const;

    AreaWeather& w_;
    bool metric_;
    bool switching_ = false;
    float grabOffset_ = 0;
};

}  // namespace vp
