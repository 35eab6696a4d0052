// SPDX-License-Identifier: GPL-3.0-or-later
#include "weather/station_conversion.h"

#include <algorithm>
#include <cmath>

#include "core/geo/geodesy.h"
#include "core/units/length_units.h"
#include "weather/standard_atmosphere.h"

namespace vp {

namespace {

// Converts weather between the layers of an AreaWeather and the lists of a WxStation. Area layers
// are numbered from the top down, with the surface wind and the lowest cloud at the highest index,
// while report layers count upwards from element 1, so the loops run through the two in opposite
// directions. AreaWeatherToStation builds a whole report; StationToAreaWeather initialises an area
// and then runs its cloud, wind and temperature steps over it. The small helpers translate the
// scales, and their pairs are matched so that a report value survives the trip into an area and
// back.
constexpr float kThunderstormLimitM = 4572;  // 15000 ft
// Applied on the way into an area; a report made from an area is not capped.
constexpr int16_t kMaxVisibilitySm = 150;

// To the nearest whole number, halves to even.
int16_t Round16(double v) {
    return static_cast<int16_t>(std::lrint(v));
}

// Integer division of two rounded values, truncating.
int32_t IntDiv(double a, int32_t b) {
    // The value is rounded before the division, and the quotient is cut towards zero: 80.6 by 33
    // becomes 81 / 33 = 2.
    return static_cast<int32_t>(std::lrint(a)) / b;
}

// Area turbulence (0..255 scale) to the report's 0..4 and back.
int32_t TurbulenceToReport(int16_t areaValue) {
    // Rounds up in steps of 64, so the faintest turbulence still counts: 0 gives 0, 1..64 give 1,
    // 65..128 give 2 and 193..255 give 4.
    return std::max(0, (areaValue + 63) / 64);
}
// Gives the middle of the 64-wide step that TurbulenceToReport reads: 1..4 become 32, 96, 160 and
// 224. For 0 the formula yields -32, which max lifts to 0.
int16_t TurbulenceToArea(int32_t reportValue) {
    // Reports from files may hold anything; the scale ends at 4 (severe).
    return static_cast<int16_t>(std::max(0, std::clamp(reportValue, 0, 4) * 64 - 32));
}

// Eighths of a cloud cover code (9, 10, 11 are the thunderstorm codes).
int32_t CoverToEighths(int16_t code) {
    // Codes 9, 10 and 11 become 1, 4 and 7 eighths. StationCloudsToArea goes back with Cover / 3 +
    // 9, which returns the same three codes.
    return code >= 9 && code <= 11 ? code * 3 - 26 : code;
}

// The values lie inside the ranges AreaWeatherToStation divides by: 55 gives (55 - 4) / 33 + 1 = 2
// again. Values outside 1..3 mean no shear.
int16_t WindShearToArea(int32_t reportValue) {
    static constexpr int16_t kShear[] = {0, 25, 55, 85};
    return reportValue >= 1 && reportValue <= 3 ? kShear[reportValue] : 0;
}

// Copies the cover as plain eighths and the type unchanged; the caller overwrites both afterwards
// where the area uses other codes.
void PlaceCloud(AreaWeather& a, int layer, const WxCloudLayer& c) {
    a.CloudType[layer] = static_cast<int16_t>(c.CloudType);
    a.CloudBase[layer] = Round16(c.Base);
    a.CloudTop[layer] = Round16(c.Top);
    a.CloudCover[layer] = static_cast<int16_t>(c.Cover);
    a.CloudTurbulence[layer] = TurbulenceToArea(c.Turbulence);
    a.CloudIcing[layer] = static_cast<int16_t>(c.Icing);
}

}  // namespace

// Splits the time in UTC, so the stamp does not depend on the computer's time zone.
int32_t ReportTimeOf(std::time_t utc) {
    std::tm t{};
    gmtime_r(&utc, &t);
    return ReportTime(t.tm_mday, t.tm_hour, t.tm_min);
}

void AreaWeatherToStation(WxStation& report, const AreaWeather& a, int32_t reportTime) {
    const int32_t stationIndex = report.StationIndex;
    // Starting from a fresh report drops old layers and leaves the empty element 0 in each list,
    // so the first push_back lands at element 1.
    report = WxStation{};
    report.StationIndex = stationIndex;

    // Runs from the lowest layer up, since Clouds(1) must be the lowest. Empty layers are skipped
    // and leave no gap in the report.
    for (int i = kCloudLayers - 1; i >= 0; --i) {
        if (a.CloudType[i] == 0) continue;
        WxCloudLayer c;
        c.CloudType = a.CloudType[i];
        c.Base = WrittenCloudBase(a.CloudBase[i]);
        c.Top = a.CloudTop[i];
        c.Spare = 30;
        c.Cover = CoverToEighths(a.CloudCover[i]);
        c.Turbulence = TurbulenceToReport(a.CloudTurbulence[i]);
        c.Icing = a.CloudIcing[i];
        // A size of 1 means that just element 0 exists, so the precipitation goes to the lowest
        // cloud. An area without clouds gives a report without precipitation.
        if (report.Clouds.size() == 1) {
            c.PrecipType = a.PrecipType;
            c.PrecipRate = a.PrecipRate;
        }
        report.Clouds.push_back(c);
    }
    report.CloudCount = static_cast<int32_t>(report.Clouds.size()) - 1;

    // The smallest index with a wind is the highest layer; the report ends there.
    int highest = -1;
    for (int k = 0; k < kWindLayers; ++k) {
        if (a.WindPresent[k] != 0) {
            highest = k;
            break;
        }
    }
    report.AloftCount = highest < 0 ? 0 : kSurfaceWind - highest;
    report.SurfaceCount = 1;
    // Two more than the aloft count: the empty element 0 and the surface layer.
    report.Winds.resize(static_cast<size_t>(report.AloftCount) + 2);
    for (int e = 1; e <= report.AloftCount + 1; ++e) {
        const int layer = kWindLayers - e;
        WxWindLayer& w = report.Winds[e];
        if (a.WindPresent[layer] != 0) {
            w.Altitude = a.WindTop[layer];
            w.Speed = a.WindSpeed[layer];
            w.Direction = a.WindDirection[layer];
            w.Turbulence = TurbulenceToReport(a.WindTurbulence[layer]);
            // A level code above 10 marks gusts. A marked layer without a positive gust speed gets
            // 20 knots, so the mark is not lost.
            if (a.WindLevelCode[layer] > 10) {
                const float gust = e == 1 ? a.SurfaceGust : a.WindGust[layer];
                w.Gust = gust > 0 ? gust : 20;
            }
            if (e == 1 && a.WindShear > 4) w.WindShear = IntDiv(a.WindShear - 4, 33) + 1;
            continue;
        }
        // A layer without wind below a present one stays in the report as calm, with its altitude
        // spread evenly up to the next wind's base. With 1000 m below, a base of 4000 m and two
        // calm layers between, they get 2500 m and 4000 m.
        int above = -1;
        for (int m = layer - 1; m >= 0; --m) {
            if (a.WindPresent[m] != 0) {
                above = m;
                break;
            }
        }
        if (above < 0) continue;
        const float steps = static_cast<float>(layer - above);
        const float previous = e == 1 ? 0.0f : report.Winds[e - 1].Altitude;
        w.Altitude = previous + (a.WindBase[above] - previous) / steps;
    }

    report.TempCount = 1;
    // Altitude stays 0, so this is a sea level temperature and StationTempVisToArea reads it back
    // unchanged.
    WxTemperatureLayer t;
    t.Temperature = a.Temperature;
    t.Spare = 3;
    t.DewPoint = a.Temperature - 6;
    report.Temps.push_back(t);

    report.Visibility.Visibility = a.Visibility * kStatuteMileToMetresSingle;
    report.Qnh = a.Qnh;
    report.SurfaceTemp = 15;
    report.Time = reportTime;
}

// Writes the layers it fills and leaves the others as they were, so the area should be initialised
// first. Cumulonimbus goes to layer 1 in a first pass, because the placing of the other clouds
// depends on its top.
void StationCloudsToArea(AreaWeather& a, const WxStation& report) {
    const int32_t count = std::min<int32_t>(report.CloudCount, LastCloud(report));
    bool cbFound = false;
    int others = 0;
    for (int32_t n = 1; n <= count; ++n) {
        const WxCloudLayer& c = report.Clouds[n];
        if (c.CloudType == kCumulonimbus) {
            PlaceCloud(a, 1, c);
            a.CloudType[1] = kCumulonimbus;
            a.CloudCover[1] = static_cast<int16_t>(c.Cover / 3 + 9);
            cbFound = true;
        } else {
            ++others;
        }
    }
    // Step 2 uses layers 2 and 0, keeping layer 1 free for the cumulonimbus or for a gap; step 1
    // uses 2, 1 and 0. Three ordinary clouds without a cumulonimbus therefore fill all three
    // layers.
    const int step = cbFound || others <= 2 ? 2 : 1;
    int target = 2;
    int32_t precipType = 0, precipRate = 0;
    for (int32_t n = 1; n <= count; ++n) {
        const WxCloudLayer& c = report.Clouds[n];
        // Taken before the skips below, so cumulonimbus and clouds that find no layer still count
        // towards the area's single precipitation.
        precipType = std::max(precipType, c.PrecipType);
        precipRate = std::max(precipRate, c.PrecipRate);
        if (c.CloudType == kCumulonimbus) continue;
        int layer = target;
        // A cloud above the cumulonimbus top goes straight to the highest layer. Otherwise one
        // based at 4572 m or more does not take the lowest layer: alone in a report it moves from
        // 2 to 0.
        if (cbFound && c.Base > a.CloudTop[1]) {
            layer = 0;
        } else if (c.Base >= kThunderstormLimitM && layer == 2) {
            layer -= step;
        }
        // The layers are used up; with four ordinary clouds the fourth is dropped.
        if (layer < 0) continue;
        PlaceCloud(a, layer, c);
        if (layer == 0 && c.CloudType == 8) a.CloudType[0] = 2;
        if (layer == 0 && c.CloudType == 9) a.CloudType[0] = 3;
        if (layer == 2 && c.CloudType == 1) a.CloudType[2] = 4;
        target = layer - step;
    }
    a.PrecipType = static_cast<int16_t>(precipType == 1 || precipType == 2 ? precipType : 0);
    a.PrecipRate = static_cast<int16_t>(precipRate >= 1 && precipRate <= 4 ? precipRate : 0);
}

void StationWindsToArea(AreaWeather& a, const WxStation& report) {
    const int32_t layers =
        std::min<int32_t>(report.AloftCount + report.SurfaceCount, LastWind(report));
    // Thins a tall report out to spread its layers over the area. Eight layers give step 2 and use
    // elements 1, 3, 5 and 7; six give 1.5 and use 1, 2, 4 and 6, as halves round to even.
    const float step = std::max(1.0f, static_cast<float>(layers) / 4.0f);
    int32_t e = 1;
    int32_t previous = 0;
    for (int i = kSurfaceWind; e <= layers && i >= 0; --i) {
        const WxWindLayer& w = report.Winds[e];
        // The base is the top of the layer taken before, not of the element just below, so
        // thinning leaves no gaps between area layers.
        a.WindBase[i] = e == 1 ? 0 : Round16(report.Winds[previous].Altitude);
        a.WindTop[i] = Round16(w.Altitude);
        a.WindPresent[i] = w.Speed > 0 ? 2 : 0;
        // Rounding can turn 359.7 into 360; the remainder makes that 0.
        a.WindDirection[i] = static_cast<int16_t>(Round16(Normalize360(w.Direction)) % 360);
        a.WindSpeed[i] = Round16(w.Speed);
        a.WindLevelCode[i] = static_cast<int16_t>(i + 1 + (w.Gust > 0 ? 10 : 0));
        a.WindGust[i] = Round16(w.Gust);
        a.WindTurbulence[i] = TurbulenceToArea(w.Turbulence);
        if (e == 1) {
            a.SurfaceGust = static_cast<float>(std::lrint(std::min(60.0f, w.Gust)));
            a.WindShear = WindShearToArea(w.WindShear);
        }
        previous = e;
        e = static_cast<int32_t>(std::lrint(static_cast<float>(e) + step));
    }
}

void StationTempVisToArea(AreaWeather& a, const WxStation& report) {
    const int32_t count = std::min<int32_t>(report.TempCount, LastTemp(report));
    // The lowest layer is used, whatever the order in the report, and reduced to sea level: 10
    // degrees at 1000 ft becomes 11.982. Without layers the surface temperature is taken as it is.
    if (count >= 1) {
        int32_t lowest = 1;
        for (int32_t n = 2; n <= count; ++n)
            if (report.Temps[n].Altitude < report.Temps[lowest].Altitude) lowest = n;
        const WxTemperatureLayer& t = report.Temps[lowest];
        a.Temperature =
            static_cast<float>(SeaLevelTemperature(t.Temperature, t.Altitude * kMetresToFeet));
    } else {
        a.Temperature = report.SurfaceTemp;
    }
    a.Visibility = static_cast<float>(
        std::min<double>(kMaxVisibilitySm, report.Visibility.Visibility * kMetresToStatuteMiles));
    a.Qnh = report.Qnh;
}

void StationToAreaWeather(AreaWeather& a, const WxStation& report, int32_t defWeatherType) {
    // Must come first, because the steps after it overwrite just the fields the report supplies.
    InitAreaWeather(a, defWeatherType);
    StationCloudsToArea(a, report);
    StationWindsToArea(a, report);
    StationTempVisToArea(a, report);
}

void CopyStationReport(WxStation& target, const WxStation& source,
                       const std::vector<StationPosition>& positions, int32_t p) {
    target = source;
    target.StationIndex = p;
    // The global report and indexes outside the table have no elevation, so they get a plain copy.
    if (p < 1 || static_cast<size_t>(p) >= positions.size()) return;
    const double elevationFt = positions[p].ElevationM * kMetresToFeet;
    for (size_t n = 1; n < target.Temps.size(); ++n) {
        WxTemperatureLayer& t = target.Temps[n];
        // Kept because the dew point moves with the temperature, preserving their difference: 15
        // and 9 degrees become 13.018 and 7.018 at 1000 ft.
        const float oldTemp = t.Temperature;
        t.Altitude = positions[p].ElevationM;
        t.Temperature = static_cast<float>(TemperatureAtAltitude(oldTemp, elevationFt));
        t.DewPoint = t.Temperature + (t.DewPoint - oldTemp);
    }
}

}  // namespace vp
