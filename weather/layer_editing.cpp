// SPDX-License-Identifier: GPL-3.0-or-later
#include "weather/layer_editing.h"

#include <algorithm>
#include <cmath>

#include "core/geo/geodesy.h"
#include "core/geo/surface_geometry.h"
#include "core/text/number_format.h"
#include "core/text/text_formats.h"
#include "core/units/length_units.h"
#include "core/units/weather_units.h"
#include "weather/weather_text.h"

namespace vp {

namespace {

// Edits one weather record through gauge models. User actions change the record, and the gauges
// are set again from it. Slide methods change just the look during a drag and Changed methods
// store the value, except that ProfileSlide stores at once. Cloud and wind layers count from the
// top down. The profile gauge shares its pointers: 0 and 3 are base and top of an outer cloud
// layer, 1 and 4 of the middle one, 2 and 5 of the selected wind layer. SetWeControlDefs sets the
// unit scales, and ShowWeatherRecord then fills in the values.
constexpr int32_t kCumuloNimbusType = 10;
constexpr int32_t kUserDefinedType = 11;
constexpr double kVisibilitySpanFt = 791700.025344;
constexpr double kVisibilityFloorFt = 300;
// Base and top, in metres, of an absent wind layer: below the profile's scale, which starts at 0.
constexpr int16_t kParkedWind = -100;

// The profile's look: cloud layers left of a flight-level ruler, wind layers right of it. The
// bands grow outward from the ruler (a cloud band by its cover, a wind band by its speed), so
// they stay in the halves the mouse rules read: clouds up to 4.5 tenths of the width, winds
// from 5.5 tenths. Its scale runs from 4 % above the bottom to 6 % below the top, where the
// pointer label heights put flight levels 0 and 463.
constexpr double kCloudSide = 0.40, kWindSide = 0.60;
constexpr double kAllowedTicWidth = 0.04;
constexpr Colour kAllowedTics = MakeColour(80, 80, 80);
constexpr double kProfileInsetLow = 0.04, kProfileInsetHigh = 0.06;

// The cast does not limit anything, so the value must fit into 16 bits.
int16_t Rounded(double v) {
    return static_cast<int16_t>(RoundHalfEven(v));
}
// The scale's top for a wind that is not stormy: 130 for layer 0, 100 for layer 1, 70 for layer 2.
// SetStormy replaces it with 199.
int WindMaximum(int k) {
    return 130 - 30 * k;
}
double FL(int16_t metres) {
    return MetresToFlightLevel(metres);
}
// Drag positions can be fractions or lie past an end; the result is a whole position on the
// gauge's 0 to 1000 scale.
int VisibilityPosition(double position) {
    return std::clamp(static_cast<int>(std::lround(position)), 0, 1000);
}

}  // namespace

// A fraction of the gauge's height counted from the top: flight level 0 gives 0.96 and 463 gives
// 0.06, which agrees with the profile's insets.
float GaugePointerHeight(float fl) {
    return static_cast<float>(0.96f - fl * 0.9f / 463.0f);
}

// The limits cut the 0 to 255 turbulence scale into thirds: 85 is still low, 170 still middle.
// stormBand changes just the middle colour, wholeGauge just the colour of a disabled gauge.
Colour LevelColour(double value, bool enabled, bool stormBand, bool wholeGauge) {
    if (!enabled) return wholeGauge ? kGaugeOffWhole : kGaugeOff;
    if (value <= 85) return kLevelLow;
    if (value > 170) return kLevelHigh;
    return stormBand ? kLevelStorm : kLevelMiddle;
}

// The product of both values decides: a gust of 20 is low with a shear of 10 (200), middle with 30
// (600) and high with 80 (1600). A gust below 15 is low with any shear.
Colour GustShearColour(float gust, float shear) {
    if (gust < 15 || shear * gust < 300) return kLevelLow;
    if (shear * gust < 1500) return kLevelMiddle;
    return kLevelHigh;
}

// The position is squared, which gives short distances more room on the gauge: 0 is 300 ft, 500 is
// about 198225 ft or 37.5 miles, and 1000 is 792000 ft or 150 miles.
float VisibilityPositionMiles(int position) {
    const double v = position / 1000.0;
    const double feet = v * v * kVisibilitySpanFt + kVisibilityFloorFt;
    const float metres = static_cast<float>(feet * kFeetToMetres);
    return static_cast<float>(metres * kMetresToStatuteMiles);
}

// The inverse of VisibilityPositionMiles: 37.5 miles are 198000 ft, which leaves 0.2497 of the
// span, and its root 0.4997 gives position 500. Distances beyond 150 miles stay at 1000.
int VisibilityMilesPosition(float miles) {
    const double above =
        (miles * kStatuteMileToMetres * kMetresToFeet - kVisibilityFloorFt) / kVisibilitySpanFt;
    // Written as a negated test so that a NaN also ends here instead of reaching the root and the
    // cast.
    if (!(above > 0)) return 0;  // below 300 ft there is no position
    return std::min(1000, static_cast<int>(RoundHalfEven(1000 * std::sqrt(above))));
}

std::string VisibilityCaption(float miles, bool metric) {
    if (metric) {
        const double m = miles * kStatuteMileToMetres;
        if (m >= 10000) return FormatDecimal(m / 1000, 1, 0, 0) + " km";
        if (m >= 1000) return FormatDecimal(m / 1000, 1, 1, 1) + " km";
        return FormatDecimal(m, 1, 0, 0) + " m";
    }
    if (miles >= 10) return FormatDecimal(miles, 2, 0, 0) + " SM";
    // 0.9375 is 15/16 of a mile; below it the caption is written as a fraction.
    if (miles >= 0.9375) return FormatDecimal(miles, 1, 1, 1) + " SM";
    return VisibilityFractionText(miles, " ");
}

// Gauge angles run anticlockwise from the right. Direction 270 gives 0, pointing right, and 180
// gives 90, pointing up. The same formula leads back from angle to direction.
float CompassAngleOfDirection(float direction) {
    return Normalize360(270.0f - direction);
}

int16_t DirectionOfCompassAngle(float angle) {
    // Rounding can reach 360: an angle of 270.2 gives 359.8, which rounds to 360 and must become
    // 0.
    return static_cast<int16_t>(RoundHalfEven(Normalize360(270.0f - angle)) % 360);
}

// x and y are taken from the compass centre with y growing downwards: (1, -1) gives 45 and (-1,
// -1) gives 135. x = 0 is answered first because of the division. Results can be negative, so the
// callers normalise them.
float CompassMouseAngle(float x, float y) {
    if (x == 0) return y < 0 ? 90.0f : -90.0f;
    float a = static_cast<float>(-std::atan(y / x) * kRadToDeg);
    if (x < 0) a += 180.0f;
    return a;
}

// Sets layouts and fixed scales without reading the record. The scales that depend on the unit are
// left to SetUnitScales.
LayerEditor::LayerEditor(AreaWeather& weather, bool metric) : w_(weather), metric_(metric) {
    Profile.ScaleMin = 0;
    Profile.ScaleMax = kProfileTopFL;
    for (int p = 0; p < 6; ++p) {
        // Pointers 0 to 2 are bases and 3 to 5 tops, so p % 3 tells outer cloud, middle cloud and
        // wind apart.
        const bool wind = p == 2 || p == 5;
        // The wind pointers always carry their labels; the cloud ones when their layer has.
        GaugePointer& pointer = Profile.Pointers[p];
        pointer = {0, 0, kProfileTopFL};
        pointer.Digital = wind;
        pointer.X1 = wind ? kWindSide : 0;
        pointer.X2 = wind ? 1 : kCloudSide;
    }
    Profile.InsetLow = kProfileInsetLow;
    Profile.InsetHigh = kProfileInsetHigh;
    Profile.ScaleTicEvery = 50;
    Profile.ScaleNumberEvery = 100;
    Profile.RulerX1 = kCloudSide;
    Profile.RulerX2 = kWindSide;
    // Both edges start on the ruler, so a band has no width until CoverChanged or WindSpeedChanged
    // moves its X1.
    for (int i = 0; i < kCloudLayers; ++i) Profile.Bands[i].X1 = Profile.Bands[i].X2 = kCloudSide;
    for (int k = 0; k < kWindLayers; ++k)
        Profile.Bands[k + 3].X1 = Profile.Bands[k + 3].X2 = kWindSide;
    // No tics until a layer sets them: allowed altitudes every 10 FL along the inner edge of
    // each side, a thunderstorm as a column of tics every 4 FL on the ruler.
    Profile.Tics[0] = {0, -1, 10, kAllowedTics, kCloudSide - kAllowedTicWidth, kCloudSide};
    Profile.Tics[1] = {0, -1, 4, kLevelStorm, 0.5, 0.5};
    Profile.Tics[2] = {0, -1, 10, kAllowedTics, kWindSide, kWindSide + kAllowedTicWidth};

    for (auto& g : Cover) {
        g.PlaceCaption(1, CaptionRole::LowEnd);
        g.PlaceCaption(2, CaptionRole::HighEnd);
        g.PlaceCaption(3, CaptionRole::Value);
    }
    for (auto& g : Turbulence) {
        g.PlaceCaption(1, CaptionRole::LowEnd);
        g.PlaceCaption(2, CaptionRole::HighEnd);
    }
    for (auto& g : WindVelocity) {
        g.ScaleMin = 0;
        g.PlaceCaption(4, CaptionRole::HighEnd);
    }
    // Design scales: wind turbulence over the range of the cloud turbulences, gusts in knots,
    // wind shear in percent; their band spans the scale and takes the colour of the value.
    const auto designScale = [](GaugeModel& g, double top, double numberEvery) {
        g.ScaleMin = 0;
        g.ScaleMax = top;
        g.Pointers[0] = {0, 0, top};
        g.Bands[0].Start = 0;
        g.Bands[0].Stop = top;
        g.ScaleNumberEvery = numberEvery;
    };
    for (auto& g : WindTurbulence) designScale(g, 255, 50);
    designScale(Gusts, 80, 20);
    designScale(Shear, 100, 20);
    Visibility.ScaleMin = 0;
    Visibility.ScaleMax = 1000;
    Visibility.Pointers[0] = {0, 0, 1000};
    Visibility.PlaceCaption(0, CaptionRole::LowEnd);
    Visibility.PlaceCaption(1, CaptionRole::HighEnd);
    Visibility.PlaceCaption(3, CaptionRole::Value);
    Temperature.PlaceCaption(0, CaptionRole::Unit);
    Pressure.PlaceCaption(0, CaptionRole::Unit);
    Pressure.PlaceCaption(1, CaptionRole::Value);
}

// ---- Units ----

void LayerEditor::SetWeControlDefs() {
    // Clears the layer boxes but not the record; ShowWeatherRecord sets the boxes again from it.
    CloudBox = {};
    WindBox = {};
    SetUnitScales();
}

// Sets the standard scales of the new unit first, then lays the given scales and captions over
// them. The values come last, since they are shown and stored in terms of the new unit.
void LayerEditor::SwitchScales(bool metric, const WeatherScaleSwitch& to) {
    metric_ = metric;
    SetUnitScales();
    for (size_t i = 0; i < to.VisibilityCaptions.size(); ++i)
        Visibility.Captions[static_cast<int>(i)] = to.VisibilityCaptions[i];
    Temperature.ScaleMin = to.Temperature.Minimum;
    Temperature.ScaleMax = to.Temperature.Maximum;
    Temperature.Tics[0] = {to.Temperature.Minimum, to.Temperature.Maximum, to.Temperature.Step};
    Temperature.Captions[0] = to.TemperatureCaption;
    Pressure.ScaleMin = to.Pressure.Minimum;
    Pressure.ScaleMax = to.Pressure.Maximum;
    Pressure.Tics[0] = {to.Pressure.Minimum, to.Pressure.Maximum, to.Pressure.Step};
    for (int i = 0; i < kQnhCaptionCount; ++i)
        Pressure.Captions[i] = to.PressureCaptions[static_cast<size_t>(i)];
    // Replacing a pointer also resets its value to 0, so the calls of TemperatureChanged and
    // PressureChanged must follow.
    Temperature.Pointers[0] = {0, Temperature.ScaleMin, Temperature.ScaleMax};
    Pressure.Pointers[0] = {0, Pressure.ScaleMin, Pressure.ScaleMax};
    TemperatureChanged(to.TemperatureValue);
    PressureChanged(to.PressureValue);
    // The visibility gauge's own caption in the new unit.
    VisibilitySlide(Visibility.Value());
}

// The pressure gauge works in millibars when metric, else in hundredths of an inch of mercury, so
// that 2900 to 3100 stands for 29 to 31 inches. PressureChanged and ShowWeatherRecord rely on this
// factor of 100.
void LayerEditor::SetUnitScales() {
    if (metric_) {
        // The ends of the visibility curve: 300 ft in metres here, and 150 miles in kilometres on
        // the next line.
        Visibility.Captions[0] = FormatDecimal(91.4399970739201, 1, 0, 0) + " m";
        Visibility.Captions[1] = FormatDecimal(241401.6 / 1000, 1, 0, 0) + " km";
        // The literal is split because a hex escape takes in every hex digit that follows, and C
        // is one.
        Temperature.Captions[0] =
            "\xB0"
            "C";
        Temperature.ScaleMin = -40;
        Temperature.ScaleMax = 50;
        Temperature.Tics[0] = {-40, 50, 10};
        Temperature.ScaleNumberEvery = 20;
        const double lo = InHgToMb(29), hi = InHgToMb(31);
        Pressure.ScaleMin = lo;
        Pressure.ScaleMax = hi;
        Pressure.Tics[0] = {lo, hi, (hi - lo) / 10};
        Pressure.Captions[0] = "Mb";
        // The first mark fills caption 1, which shows the current pressure and is overwritten by
        // PressureChanged. The others become captions 2 to 6, fixed at their places on the scale.
        const double marks[] = {29.92, 29, 29.5, 30, 30.5, 31};
        for (int i = 0; i < 6; ++i)
            Pressure.Captions[i + 1] = FormatDecimal(InHgToMb(marks[i]), 3, 0, 0);
        for (int i = 1; i < 6; ++i)
            Pressure.PlaceCaption(i + 1, CaptionRole::AtScale, InHgToMb(marks[i]));
    } else {
        Visibility.Captions[0] = "1/8 SM";
        Visibility.Captions[1] = "150 SM";
        Temperature.Captions[0] =
            "\xB0"
            "F";
        Temperature.ScaleMin = CelsiusToFahrenheit(-40);
        Temperature.ScaleMax = CelsiusToFahrenheit(50);
        Temperature.Tics[0] = {Temperature.ScaleMin, Temperature.ScaleMax, 20};
        Temperature.ScaleNumberEvery = 40;
        Pressure.ScaleMin = 2900;
        Pressure.ScaleMax = 3100;
        Pressure.Tics[0] = {2900, 3100, 25};
        Pressure.Captions[0] = "Hg";
        Pressure.Captions[1] = "29.92";
        const double marks[] = {29, 29.5, 30, 30.5, 31};
        for (int i = 0; i < 5; ++i) {
            Pressure.Captions[i + 2] = FormatDecimal(marks[i], 2, 2, 2);
            Pressure.PlaceCaption(i + 2, CaptionRole::AtScale, marks[i] * 100);
        }
    }
    Temperature.Pointers[0] = {0, Temperature.ScaleMin, Temperature.ScaleMax};
    Pressure.Pointers[0] = {0, Pressure.ScaleMin, Pressure.ScaleMax};
}

// ---- The whole record ----

void LayerEditor::ShowWeatherRecord() {
    // Shows the record by running the methods that also serve user edits, so showing can change
    // it: cloud cover and turbulence are brought into the range of their type, and an absent wind
    // layer gets its resting values.
    MiddleOptionsEnabled = w_.WeatherModel == kWeatherModelFs2000;
    int lastCloud = -1;
    for (int i = 0; i < kCloudLayers; ++i) {
        CloudBox[i] = w_.CloudType[i] != 0;
        PickCloudType(i, w_.CloudType[i]);
        if (w_.CloudType[i] > 0) lastCloud = i;
    }
    // Picking a layer also selects it and draws it on the shared pointers. The lowest present
    // layer is picked once more, so that the selection does not end on an absent one.
    if (lastCloud >= 0) PickCloudType(lastCloud, w_.CloudType[lastCloud]);
    int lastWind = 0;
    for (int k = 0; k < kWindLayers; ++k) {
        SetWindLayer(k, w_.WindPresent[k] > 0);
        if (w_.WindPresent[k] > 0) lastWind = k;
    }
    // The same for the winds; with no wind layer present, layer 0 ends up selected and switched
    // off.
    SetWindLayer(lastWind, w_.WindPresent[lastWind] > 0);
    // The caption is computed from the whole gauge position, so it can differ slightly from the
    // record, which keeps its exact visibility here.
    Visibility.SetValue(VisibilityMilesPosition(w_.Visibility));
    Visibility.Captions[3] =
        VisibilityCaption(VisibilityPositionMiles(static_cast<int>(Visibility.Value())), metric_);
    const float temperature = w_.Temperature, qnh = w_.Qnh;
    if (metric_) {
        Temperature.SetValue(temperature);
        Pressure.SetValue(qnh);
    } else {
        Temperature.SetValue(CelsiusToFahrenheit(temperature));
        Pressure.SetValue(MbToInHg(qnh) * 100.0);
    }
    TemperatureChanged(Temperature.Value());
    PressureChanged(Pressure.Value());
    Shear.SetValue(w_.WindShear);
    Gusts.SetValue(w_.SurfaceGust);
    ColourGustShear();
}

void LayerEditor::SetWeatherModel(int32_t model) {
    if (w_.WeatherModel == model) return;
    // The conversion must run while the record still carries its old model number.
    ConvertWeatherRecord(w_, model);
    w_.WeatherModel = model;
    ShowWeatherRecord();
}

// ---- Cloud layers ----

bool LayerEditor::MiddleIsStorm() const {
    return w_.CloudType[1] == kCumuloNimbusType;
}

void LayerEditor::SetCloudLayer(int i, bool on) {
    // While switching_ is set, PickCloudType gives a changed layer middle values and fitted
    // altitudes in either model. It must be cleared again, or later picks of a type would lose the
    // user's values.
    switching_ = true;
    CloudBox[i] = on;
    if (on) {
        SelectedCloudLayer = i;
        int32_t type = w_.CloudType[i];
        // A layer without a type starts as a thunderstorm in the middle and as user-defined above
        // and below.
        if (type == 0) type = i == 1 ? kCumuloNimbusType : kUserDefinedType;
        PickCloudType(i, type);
    } else {
        PickCloudType(i, 0);
    }
    switching_ = false;
}

// Makes a cloud type take effect. Limits depend on type and layer, so they are fetched before
// altitudes are fitted or drawn. CoverChanged comes last because it holds the cover within the
// pointer range that SetupLayerGauge has just set.
void LayerEditor::PickCloudType(int i, int32_t t) {
    SelectedCloudLayer = i;
    const ValueRange cover = GetCloudCoverRange(t, false, w_.WeatherModel);
    const ValueRange turbulence = GetCloudTurbulenceRange(t, false, w_.WeatherModel);
    GetCloudTypeLimits(t, i, Limits[i], false, w_.WeatherModel);
    if (w_.CloudType[i] != t) {
        w_.CloudType[i] = static_cast<int16_t>(t);
        // In the Flight Simulator 2000 model a plain change of type keeps the altitudes, and keeps
        // cover and turbulence as far as the new ranges allow. The Flight Simulator 98 model
        // starts again from middle values.
        if (w_.WeatherModel == kWeatherModelFs98 || switching_) {
            w_.CloudCover[i] = cover.middle;
            w_.CloudTurbulence[i] = turbulence.middle;
            FitCloudLayerToLimits(i);  // sets the tics first
        } else {
            SetCloudGaugeTics(i);
        }
    } else {
        SetCloudGaugeTics(i);
    }
    ShowCloudLayerOnGauge(i, w_.CloudBase[i], w_.CloudTop[i]);
    IcingBox[i] = w_.CloudIcing[i] > 0;
    SetupLayerGauge(i);
    SetupRangeGauge(i);
    ColourCloudLayer(i);
    CoverChanged(i, w_.CloudCover[i]);
}

void LayerEditor::SetCloudGaugeTics(int i) {
    CloudLayerLimits& l = Limits[i];
    l.MinFL = MetresToFlightLevel(l.MinBase);
    l.MaxFL = MetresToFlightLevel(l.MaxBase + l.MaxThickness);
    // The middle layer of this model keeps its limits as converted and leaves the shared tics
    // alone.
    if (i == 1 && w_.WeatherModel == kWeatherModelFs98) return;
    static constexpr int16_t kFloor[] = {15, 2, 0}, kCeiling[] = {463, 461, 450};
    // Each layer has its own lowest and highest flight level: an upper layer allowed up to 480 is
    // cut to 463.
    l.MinFL = std::max(l.MinFL, kFloor[i]);
    l.MaxFL = std::min(l.MaxFL, kCeiling[i]);
    Profile.Tics[0].Start = l.MinFL;
    Profile.Tics[0].Stop = l.MaxFL;
}

void LayerEditor::FitCloudLayerToLimits(int i) {
    SetCloudGaugeTics(i);
    const CloudLayerLimits& l = Limits[i];
    // Half of the mean thickness, laid to each side of the middle: limits of 200 and 1000 m give
    // 300, so the layer becomes 600 m thick.
    const int32_t q = (l.MaxThickness + l.MinThickness) / 4;
    int32_t m = FlightLevelToMetres((l.MinFL + l.MaxFL) / 2);
    const int32_t t = w_.CloudType[i];
    if (t == 4 || t == 5 || t == kUserDefinedType) {
        // The sign is -1 for the upper, 0 for the middle and 1 for the lower layer. These types
        // are offered both above and below, so the upper layer moves up by a quarter of the range
        // and the lower one down.
        const int sign = (i > 1) - (i < 1);
        m -= FlightLevelToMetres((l.MaxFL - l.MinFL) / 4) * sign;
    }
    int16_t base = static_cast<int16_t>(std::min<int32_t>(m - q, l.MaxBase));
    int16_t top = static_cast<int16_t>(m + q);
    if (w_.WeatherModel == kWeatherModelFs2000) {
        ClampLayerToNeighbours(w_, i, base, top);
    } else if (i == 0 && w_.CloudType[2] != 0) {
        // In this branch the outer layers are fitted against each other and the one being set
        // gives way. An upper base of 2000 m over a lower top of 2500 m rises to 2500, and its top
        // follows if the layer would get too thin.
        if (base < w_.CloudTop[2]) {
            base = w_.CloudTop[2];
            top = std::max<int16_t>(top, static_cast<int16_t>(base + l.MinThickness));
        }
    } else if (i == 2 && w_.CloudType[0] != 0) {
        if (top > w_.CloudBase[0]) {
            top = w_.CloudBase[0];
            base = std::min<int16_t>(base, static_cast<int16_t>(top - l.MinThickness));
        }
    }
    // The middle of a wide range less a quarter of a great thickness can fall below the type's
    // lowest base, even below the ground: a present layer starts at its lowest base at least,
    // and its top stays above its base.
    if (t > 0) {
        const int32_t floor = std::max<int32_t>(l.MinBase, 0);
        if (base < floor) base = static_cast<int16_t>(floor);
        // Even a type without a least thickness gets 1 m, which keeps the top above the base.
        const int32_t thinnest = std::max<int32_t>(l.MinThickness, 1);
        if (top < base + thinnest) top = static_cast<int16_t>(base + thinnest);
    }
    w_.CloudBase[i] = base;
    w_.CloudTop[i] = top;
    ShowCloudLayerOnGauge(i, base, top);
}

void LayerEditor::ShowCloudLayerOnGauge(int i, int16_t base, int16_t top) {
    const double b = FL(base), t = FL(top);
    const bool label = i != 1 && w_.CloudType[i] > 0;
    // i % 2 is 0 for both outer layers, so they share pointers 0 and 3, which show the one drawn
    // last. The middle layer has pointers 1 and 4. Each layer keeps its own band.
    GaugePointer& pb = Profile.Pointers[i % 2];
    GaugePointer& pt = Profile.Pointers[i % 2 + 3];
    pb.Value = b;
    pt.Value = t;
    // Base and top move within the layer's own limits, so a drag past an end stops there.
    pb.Start = pt.Start = Limits[i].MinFL;
    pb.Stop = pt.Stop = Limits[i].MaxFL;
    pb.Digital = pt.Digital = label;
    pb.DigitalY = GaugePointerHeight(static_cast<float>(b));
    pt.DigitalY = GaugePointerHeight(static_cast<float>(t));
    if (i != 1) {
        Profile.Bands[i].Start = b;
        Profile.Bands[i].Stop = t;
    } else if (MiddleIsStorm()) {
        const double delta = static_cast<int>(Profile.Tics[1].Delta) / 8;
        Profile.Tics[1].Start = b + delta + 20;
        Profile.Tics[1].Stop = t - delta;
        // A thunderstorm is drawn by its tics, so its band is parked far below the scale. For
        // other middle types the band returns and the tics get the empty range 0 to -1.
        Profile.Bands[1].Start = Profile.Bands[1].Stop = -1000;
    } else {
        Profile.Bands[1].Start = b;
        Profile.Bands[1].Stop = t;
        Profile.Tics[1].Start = 0;
        Profile.Tics[1].Stop = -1;
    }
}

void LayerEditor::SetupLayerGauge(int i) {
    const ValueRange r = GetCloudCoverRange(w_.CloudType[i], false, w_.WeatherModel);
    GaugeModel& g = Cover[i];
    const int16_t cover = w_.CloudCover[i];
    g.Captions[1] = CloudCoverText(r.low);
    g.Captions[2] = CloudCoverText(r.high);
    g.Captions[3] = CloudCoverText(cover);
    // In this model a thunderstorm's cover has its own scale from 9 to 11 in place of 0 to 8.
    const bool storm = i == 1 && MiddleIsStorm() && w_.WeatherModel == kWeatherModelFs98;
    g.ScaleMin = storm ? 9 : 0;
    g.ScaleMax = storm ? 11 : 8;
    g.Tics[0] = {static_cast<double>(r.low), static_cast<double>(r.high),
                 static_cast<double>(r.step)};
    g.Bands[0].Start = g.ScaleMin;
    g.Bands[0].Stop = cover;
    g.Pointers[0] = {static_cast<double>(cover), static_cast<double>(r.low),
                     static_cast<double>(r.high)};
    g.Enabled = w_.CloudType[i] > 0;
    g.Bands[0].Color = LevelColour(cover, g.Enabled, false, true);
}

void LayerEditor::SetupRangeGauge(int i) {
    const ValueRange r = GetCloudTurbulenceRange(w_.CloudType[i], false, w_.WeatherModel);
    GaugeModel& g = Turbulence[i];
    const bool present = w_.CloudType[i] > 0;
    g.Captions[1] = present ? FormatWhole(r.low) : "";
    g.Captions[2] = present ? FormatWhole(r.high) : "";
    g.ScaleMin = r.low;
    g.ScaleMax = r.high;
    g.Tics[0] = {static_cast<double>(r.low), static_cast<double>(r.high),
                 static_cast<double>(r.step)};
    g.Bands[0].Start = r.low;
    g.Bands[0].Stop = r.high;
    const int16_t value = ClampToRange(w_.CloudTurbulence[i], r.low, r.high);
    g.Pointers[0] = {static_cast<double>(value), static_cast<double>(r.low),
                     static_cast<double>(r.high)};
    // The limited value goes back into the record, so that it agrees with the pointer: 200 in a
    // range ending at 100 is stored as 100.
    w_.CloudTurbulence[i] = value;
    g.Enabled = present;
    g.Bands[0].Color = LevelColour(value, present, false, true);
}

void LayerEditor::ColourCloudLayer(int i) {
    const bool enabled = w_.CloudType[i] > 0;
    const double turbulence = w_.CloudTurbulence[i];
    // The cover gauge is coloured by the turbulence, as is the layer's mark on the profile.
    Cover[i].Bands[Cover[i].CurrentBand].Color = LevelColour(turbulence, enabled, false, true);
    const Colour c = LevelColour(turbulence, enabled, i == 1 && MiddleIsStorm(), false);
    if (i == 1 && MiddleIsStorm())
        Profile.Tics[1].Color = c;
    else
        Profile.Bands[i].Color = c;
}

void LayerEditor::CoverSlide(int i, double value) {
    GaugeModel& g = Cover[i];
    // Rounded and limited before use, so pointer, band and caption show the same whole cover.
    const double v = g.LimitToPointer(0, RoundHalfEven(value));
    g.SetValue(v);
    g.Bands[0].Stop = v;
    g.Captions[3] = CloudCoverText(static_cast<int16_t>(v));
}

void LayerEditor::CoverChanged(int i, double value) {
    CoverSlide(i, value);
    // Read back from the gauge, so the record gets the limited cover and not the raw input.
    const double v = Cover[i].Value();
    if (i == 1 && MiddleIsStorm()) {
        // Half the width of the storm column. Flight Simulator 2000 covers count from 0, so 8
        // gives 0.047; the others start at 9, which gives 0.0125, and 11 gives 0.0375.
        const double half =
            w_.WeatherModel == kWeatherModelFs2000 ? v * 0.05 / 8.5 : (v - 8) * 0.0125;
        Profile.Tics[1].X1 = 0.5 - half;
        Profile.Tics[1].X2 = 0.5 + half + 0.01;
    } else {
        // The band grows to the left of the ruler: cover 8 reaches from 0.40 to 0.115, cover 4 to
        // 0.2575.
        Profile.Bands[i].X1 = Profile.Bands[i].X2 - v * 0.285 / 8;
    }
    w_.CloudCover[i] = Rounded(v);
}

// A preview in colour on both gauges; the record and the profile follow in TurbulenceChanged.
void LayerEditor::TurbulenceSlide(int i, double value) {
    const Colour c = LevelColour(value, true, false, true);
    Turbulence[i].Bands[Turbulence[i].CurrentBand].Color = c;
    Cover[i].Bands[Cover[i].CurrentBand].Color = c;
}

void LayerEditor::TurbulenceChanged(int i, double value) {
    Turbulence[i].SetValue(value);
    TurbulenceSlide(i, value);
    // Must be stored before ColourCloudLayer, which takes the turbulence from the record.
    w_.CloudTurbulence[i] = Rounded(value);
    ColourCloudLayer(i);
}

// The sign holds the switch and the amount survives it: 3 becomes -3 when switched off and 3 again
// when switched on. A layer without an amount starts with 2, and 0 stays 0 when switched off.
void LayerEditor::SetIcing(int i, bool on) {
    IcingBox[i] = on;
    int16_t& a = w_.CloudIcing[i];
    if (a != 0)
        a = static_cast<int16_t>(on ? std::abs(a) : -std::abs(a));
    else if (on)
        a = 2;
}

// ---- Wind layers ----

void LayerEditor::SetWindLayer(int k, bool on) {
    WindBox[k] = on;
    if (on) {
        // A stored speed above the layer's normal maximum, such as 150 in layer 0, makes the layer
        // stormy. This comes first because it sets the scale on which the speed is shown.
        SetStormy(k, WindMaximum(k) < w_.WindSpeed[k]);
        // Without a speed the layer starts at a quarter of its normal maximum, 25 for layer 1.
        WindVelocity[k].SetValue(w_.WindSpeed[k] > 0 ? w_.WindSpeed[k] : WindMaximum(k) * 0.25);
        WindSpeedChanged(k, WindVelocity[k].Value());
        WindTurbulence[k].SetValue(w_.WindTurbulence[k]);
        WindTurbulenceChanged(k, w_.WindTurbulence[k]);
        CompassAngle[k] = CompassAngleOfDirection(w_.WindDirection[k]);
        // Counting up tells ToggleWindLayer whether the layer is new (1) or was already present (2
        // or more).
        ++w_.WindPresent[k];
    } else {
        WindVelocity[k].SetValue(0);
        w_.WindSpeed[k] = -1;
        // Angle 90 and direction 180 are the same setting in the two systems, so they must change
        // together.
        CompassAngle[k] = 90;
        w_.WindDirection[k] = 180;
        w_.WindPresent[k] = 0;
    }
    DirectionLabel[k] = on ? FormatWhole(DirectionOfCompassAngle(CompassAngle[k]), 3) : "";
    ColourWind(k, w_.WindTurbulence[k]);
    WindVelocity[k].Enabled = WindTurbulence[k].Enabled = on;
    SelectedWindLayer = k;
    Profile.Pointers[2].Visible = Profile.Pointers[5].Visible = on;
    ToggleWindLayer(k);
}

void LayerEditor::ToggleWindLayer(int k) {
    const int16_t present = w_.WindPresent[k];
    if (present == 0) {
        w_.WindBase[k] = w_.WindTop[k] = kParkedWind;
    } else if (present == 1) {
        const bool surface = k == kSurfaceWind;
        // Starting altitudes that join without gaps: flight levels 320 to 460 for layer 0, 180 to
        // 320 for layer 1, 40 to 180 for layer 2, and 0 to 40 at the surface.
        w_.WindBase[k] = FlightLevelToMetres(surface ? 0 : 320 - 140 * k);
        w_.WindTop[k] = FlightLevelToMetres(surface ? 40 : 460 - 140 * k);
        LimitWindLayerAltitude(w_, 2, w_.WindBase[k], k);
        LimitWindLayerAltitude(w_, 5, w_.WindTop[k], k);
        // Limiting both ends separately can leave the base above the top; the base then gives way
        // and the layer has no thickness.
        if (w_.WindBase[k] > w_.WindTop[k]) w_.WindBase[k] = w_.WindTop[k];
    } else {
        // A layer already present keeps its altitudes; any count above 1 means present, so it
        // cannot grow with every showing.
        w_.WindPresent[k] = 1;
    }
    SetWindGaugeTics(k);
    ShowWindLayerOnGauge(k);
}

void LayerEditor::SetWindGaugeTics(int k) {
    GaugeTicRange& tics = Profile.Tics[2];
    if (w_.WindPresent[k] <= 0) {
        tics.Start = tics.Stop = 0;
        return;
    }
    // The tics span the free altitudes between the neighbours, +1 searching downwards and -1
    // upwards. A negative result means there is no neighbour; then the range starts at 0 for the
    // surface wind, at 10 for other layers, and ends at the profile's top.
    const int below = FindWindLayerNeighbour(w_, k, +1);
    const int above = FindWindLayerNeighbour(w_, k, -1);
    tics.Start = below >= 0 ? FL(w_.WindTop[below]) : (k == kSurfaceWind ? 0 : 10);
    tics.Stop = above >= 0 ? FL(w_.WindBase[above]) : kProfileTopFL;
}

void LayerEditor::ShowWindLayerOnGauge(int k) {
    const double b = FL(w_.WindBase[k]), t = FL(w_.WindTop[k]);
    Profile.Pointers[2].Value = b;
    Profile.Pointers[5].Value = t;
    Profile.Pointers[2].DigitalY = GaugePointerHeight(static_cast<float>(b));
    Profile.Pointers[5].DigitalY = GaugePointerHeight(static_cast<float>(t));
    Profile.Bands[k + 3].Start = b;
    Profile.Bands[k + 3].Stop = t;
}

void LayerEditor::ColourWind(int k, double turbulence) {
    // Taken from the box and not from WindPresent, so SetWindLayer must set the box before it
    // colours.
    const bool on = WindBox[k];
    WindVelocity[k].Bands[0].Color = LevelColour(turbulence, on, false, true);
    WindTurbulence[k].Bands[0].Color = LevelColour(turbulence, on, false, true);
}

void LayerEditor::SetStormy(int k, bool on) {
    StormBox[k] = on;
    const int maximum = on ? 199 : WindMaximum(k);
    // Leaving stormy cuts the speed: 150 in layer 1 becomes 100. Record and gauge are cut
    // separately, because the gauge may still show another value.
    if (w_.WindSpeed[k] > maximum) w_.WindSpeed[k] = static_cast<int16_t>(maximum);
    GaugeModel& g = WindVelocity[k];
    if (g.Value() > maximum) g.SetValue(maximum);
    g.ScaleMax = maximum;
    g.Pointers[0].Start = 0;
    g.Pointers[0].Stop = maximum;
    g.Bands[0].Stop = g.Value();
    g.Captions[4] = FormatWhole(maximum);
    // Numbers a pilot can read the speed by; the maximum stands at the high end.
    g.ScaleNumberEvery = maximum > 100 ? 50 : maximum > 40 ? 20 : 10;
}

void LayerEditor::WindSpeedSlide(int k, double value) {
    WindVelocity[k].Bands[0].Stop = value;
}

void LayerEditor::WindSpeedChanged(int k, double value) {
    const int16_t v = Rounded(value);
    WindVelocity[k].Bands[0].Stop = v;
    GaugeBand& band = Profile.Bands[k + 3];
    // The band grows to the right of the ruler: a speed of 30 makes it 0.15 wide, and from 60 on
    // it keeps its full 0.3.
    band.X1 = band.X2 + std::min(v / 60.0, 1.0) * 0.3;
    w_.WindSpeed[k] = v;
}

void LayerEditor::WindTurbulenceSlide(int k, double value) {
    ColourWind(k, value);
}

void LayerEditor::WindTurbulenceChanged(int k, double value) {
    WindTurbulenceSlide(k, value);
    Profile.Bands[k + 3].Color = LevelColour(value, true, false, false);
    w_.WindTurbulence[k] = Rounded(value);
}

void LayerEditor::SetWindLevelCode(int16_t code) {
    // The last digit of the code names the layer, counted from 1: code 21 goes to layer 0. A code
    // whose last digit matches no layer is ignored.
    const int k = code % 10 - 1;
    if (k >= 0 && k < kWindLayers) w_.WindLevelCode[k] = code;
}

void LayerEditor::CompassMouseDown(int k, float x, float y) {
    // Keeps the angle between mouse and needle, so the needle does not jump when grabbed: taken at
    // 100 with the needle at 90, a move to 120 turns it to 110. CompassMouseMove needs this
    // offset.
    grabOffset_ = Normalize360(CompassMouseAngle(x, y) - CompassAngle[k]);
}

void LayerEditor::CompassMouseMove(int k, float x, float y) {
    CompassAngle[k] = Normalize360(CompassMouseAngle(x, y) - grabOffset_);
    w_.WindDirection[k] = DirectionOfCompassAngle(CompassAngle[k]);
    DirectionLabel[k] = FormatWhole(w_.WindDirection[k], 3);
}

// ---- Profile gauge ----

void LayerEditor::ProfileMouseDown(double x, double y, double width, double height) {
    // A click selects a layer and changes no altitude. The outer tenth on each side and the ruler
    // strip do nothing.
    const double u = width / 10;
    if (x < u || x > 9 * u) return;
    if (x <= 4.5 * u) {
        int layer = -1;
        if (w_.CloudType[0] > 0 && w_.CloudType[2] > 0) {
            const double fl = (height - y) / (height * 0.96) * 450;
            // With both outer layers present the border lies midway between the upper base and the
            // lower top: flight levels 200 and 100 give 150. A single outer layer is taken at any
            // height.
            layer = fl >= MetresToFlightLevel(w_.CloudBase[0] + w_.CloudTop[2]) / 2.0 ? 0 : 2;
        } else if (w_.CloudType[0] > 0) {
            layer = 0;
        } else if (w_.CloudType[2] > 0) {
            layer = 2;
        }
        if (layer < 0) return;
        SelectedCloudLayer = layer;
        ShowCloudLayerOnGauge(layer, w_.CloudBase[layer], w_.CloudTop[layer]);
        return;
    }
    if (x < 5.5 * u) return;
    const int16_t h =
        FlightLevelToMetres(RoundHalfEven((1 - (y / (height * 0.9) - 0.06)) * kProfileTopFL));
    bool found = false;
    for (int k = 0; k < kWindLayers && !found; ++k) {
        if (w_.WindPresent[k] <= 0) continue;
        const int below = FindWindLayerNeighbour(w_, k, +1);
        const int above = FindWindLayerNeighbour(w_, k, -1);
        // A layer takes clicks up to the middle of the gap to its neighbour: between a top at 3000
        // m and a base at 5000 m the border is 4000 m. Without a neighbour, the ground or the
        // profile's top takes its place.
        const double low =
            RoundHalfEven((w_.WindBase[k] + (below >= 0 ? w_.WindTop[below] : 0)) / 2.0);
        const double high =
            RoundHalfEven((w_.WindTop[k] +
                           (above >= 0 ? w_.WindBase[above] : FlightLevelToMetres(kProfileTopFL))) /
                          2.0);
        if (h < low || h > high) continue;
        found = true;
        SelectedWindLayer = k;
        SetWindGaugeTics(k);
        ShowWindLayerOnGauge(k);
    }
    // A click that meets no wind layer hides the shared wind pointers.
    Profile.Pointers[2].Visible = Profile.Pointers[5].Visible = found;
}

// Writes to the area passed in, so that ProfilePointerToDrag can try a move on a copy; the
// selected layers still come from the editor. Winds, and clouds in the Flight Simulator 98 model,
// are stored in metres, other clouds are passed on in flight levels.
void LayerEditor::StoreProfilePointer(AreaWeather& a, int p, int32_t f) const {
    const bool windPointer = p == 2 || p == 5;
    if (a.WeatherModel == kWeatherModelFs98 || windPointer) {
        int16_t m = FlightLevelToMetres(f);
        if (p == 2) {
            LimitWindLayerAltitude(a, 2, m, SelectedWindLayer);
            a.WindBase[SelectedWindLayer] = m;
        } else if (p == 5) {
            LimitWindLayerAltitude(a, 5, m, SelectedWindLayer);
            a.WindTop[SelectedWindLayer] = m;
        } else {
            SetWeatherLayerValue(a, p, m, SelectedCloudLayer, Limits);
        }
    } else {
        const int layer = (p == 1 || p == 4) ? 1 : SelectedCloudLayer;
        if (p == 0 || p == 1)
            SetCloudLayerBase(a, layer, f, Limits[layer]);
        else
            SetCloudLayerTop(a, layer, f, Limits[layer]);
    }
}

// Must use the same pointer numbers as StoreProfilePointer, because ProfilePointerToDrag compares
// the altitudes before and after a trial.
int16_t LayerEditor::ProfilePointerAltitude(const AreaWeather& a, int p) const {
    switch (p) {
        case 0:
            return a.CloudBase[SelectedCloudLayer];
        case 3:
            return a.CloudTop[SelectedCloudLayer];
        case 1:
            return a.CloudBase[1];
        case 4:
            return a.CloudTop[1];
        case 2:
            return a.WindBase[SelectedWindLayer];
        case 5:
            return a.WindTop[SelectedWindLayer];
        default:
            return 0;
    }
}

// Picks, among the given pointers, the first one that can really move in the wanted direction. The
// result is -1 for no direction or when none can move.
int LayerEditor::ProfilePointerToDrag(const std::vector<int>& pointers, int direction) const {
    if (direction == 0) return -1;
    const int step = direction > 0 ? 1 : -1;
    // The selected outer layer's base and top (pointers 0 and 3) before the middle layer's.
    std::vector<int> order(pointers);
    // p % 3 is 1 for the middle layer's pointers 1 and 4. The partition is stable, so each group
    // keeps its given order.
    std::stable_partition(order.begin(), order.end(), [](int p) { return p % 3 != 1; });
    for (int p : order) {
        const auto it = Profile.Pointers.find(p);
        if (it == Profile.Pointers.end()) continue;
        // One flight level that way, tried on a copy of the area.
        AreaWeather trial = w_;
        const int16_t before = ProfilePointerAltitude(trial, p);
        StoreProfilePointer(trial, p, RoundHalfEven(it->second.Value) + step);
        // Positive just when the altitude moved the wanted way; a pointer held by its limits gives
        // 0 and is passed over.
        if ((ProfilePointerAltitude(trial, p) - before) * step > 0) return p;
    }
    return -1;
}

void LayerEditor::ProfileSlide(int p, double flightLevel) {
    const int32_t f = RoundHalfEven(flightLevel);
    // The altitude may be limited on storing, so the drawing below starts from the record and not
    // from the mouse, and the pointer stops where the limit holds it.
    StoreProfilePointer(w_, p, f);
    Profile.Pointers[p].DigitalY = GaugePointerHeight(static_cast<float>(f));
    switch (p % 3) {
        case 0:
            ShowCloudLayerOnGauge(SelectedCloudLayer, w_.CloudBase[SelectedCloudLayer],
                                  w_.CloudTop[SelectedCloudLayer]);
            break;
        case 1:
            ShowCloudLayerOnGauge(1, w_.CloudBase[1], w_.CloudTop[1]);
            break;
        default:
            ShowWindLayerOnGauge(SelectedWindLayer);
            break;
    }
}

// ---- Visibility, temperature, pressure, gusts, shear ----

void LayerEditor::VisibilitySlide(double position) {
    Visibility.Captions[3] =
        VisibilityCaption(VisibilityPositionMiles(VisibilityPosition(position)), metric_);
}

void LayerEditor::VisibilityChanged(int position) {
    position = VisibilityPosition(position);
    VisibilitySlide(position);
    Visibility.SetValue(position);
    // Computed back from the whole position, so the record agrees with what the gauge and its
    // caption show.
    w_.Visibility = VisibilityPositionMiles(position);
}

void LayerEditor::TemperatureChanged(double value) {
    Temperature.SetValue(value);
    // The record holds Celsius in either unit: 68 on the Fahrenheit gauge is stored as 20.
    w_.Temperature = metric_ ? static_cast<float>(value) : FahrenheitToCelsius(value);
}

void LayerEditor::PressureChanged(double value) {
    Pressure.SetValue(value);
    // The record holds millibars in either unit: a gauge value of 2992 is captioned 29.92 and
    // stored as about 1013.
    if (metric_) {
        Pressure.Captions[1] = FormatDecimal(value, 3, 0, 0);
        w_.Qnh = static_cast<float>(value);
    } else {
        Pressure.Captions[1] = FormatDecimal(value / 100, 2, 2, 2);
        w_.Qnh = InHgToMb(value / 100);
    }
}

void LayerEditor::GustChanged(double value) {
    Gusts.SetValue(value);
    // Must be stored before the colouring, which reads gust and shear from the record.
    w_.SurfaceGust = static_cast<float>(value);
    ColourGustShear();
}

void LayerEditor::ShearChanged(double value) {
    Shear.SetValue(value);
    w_.WindShear = static_cast<float>(value);
    ColourGustShear();
}

void LayerEditor::ColourGustShear() {
    // The level depends on both values together, so a change of either one recolours both gauges.
    const Colour c = GustShearColour(w_.SurfaceGust, w_.WindShear);
    Gusts.Bands[0].Color = c;
    Shear.Bands[0].Color = c;
}

void LayerEditor::SetPrecipitation(int16_t type, int16_t rate) {
    // Both values are stored as given, and no gauge follows them.
    w_.PrecipType = type;
    w_.PrecipRate = rate;
}

}  // namespace vp
