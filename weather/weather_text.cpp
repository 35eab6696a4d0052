// SPDX-License-Identifier: GPL-3.0-or-later
#include "weather/weather_text.h"

#include <algorithm>
#include <cmath>

#include "core/text/number_format.h"
#include "core/units/length_units.h"
#include "core/units/weather_units.h"
#include "weather/area_weather.h"

namespace vp {

namespace {

// Turns one station report into display text without changing it. StationReportText strings the
// groups together, starting new lines for clouds, temperature with pressure, and winds aloft.
// AirmetText folds the cloud and wind layers into three running hazards and writes a line for each
// one present, and FullReportText joins both texts. Layers count from element 1; wind 1 serves as
// the surface wind and the later ones form the aloft list.
constexpr const char* kCrLf = "\r\n";

// A number as the display patterns write it ("00", "#00", "##0"): rounded half away from zero,
// at least minDigits digits, "-" before negatives.
std::string Digits(double value, int minDigits) {
    std::string text = FormatDecimal(std::fabs(value), minDigits, 0, 0);
    // The sign is added only when a non-zero digit survives rounding, so -0.3 reads "00" and not
    // "-00".
    if (value < 0 && text.find_first_not_of('0') != std::string::npos) text.insert(0, "-");
    return text;
}

int32_t WindCount(const WxStation& r) {
    // Never negative and never beyond the last layer, whatever count the report states; the loops
    // below index layers relying on this.
    return std::max(0, std::min<int32_t>(r.AloftCount + r.SurfaceCount, LastWind(r)));
}
int32_t CloudCount(const WxStation& r) {
    return std::max(0, std::min<int32_t>(r.CloudCount, LastCloud(r)));
}
int32_t TempCount(const WxStation& r) {
    return std::max(0, std::min<int32_t>(r.TempCount, LastTemp(r)));
}

double DirectionInCircle(double degrees) {
    // The remainder keeps the sign of its input: -30 stays -30 and becomes 330, while 360 becomes
    // 0.
    double d = std::fmod(degrees, 360.0);
    return d < 0 ? d + 360.0 : d;
}

// Direction / 10 "00", "0", speed "#00": 255 degrees at 12 kt gives "26012".
std::string WindDigits(const WxWindLayer& w) {
    // Wrapping comes before rounding, so 360 prints as "000" but 356 rounds up to "360".
    return Digits(DirectionInCircle(w.Direction) / 10.0, 2) + "0" + Digits(w.Speed, 2);
}

std::string TimeGroup(int32_t time) {
    // The minute sits in the upper 16 bits and the hours, running on through the days, in the
    // lower. 30 x 65536 + 37 is day 1, hour 13, minute 30: "011330Z".
    const int32_t minute = time / 65536;
    const int32_t hours = time % 65536;
    return Digits(hours / 24, 2) + Digits(hours % 24, 2) + Digits(minute, 2) + "Z";
}

std::string SurfaceWindGroup(const WxStation& r) {
    // A report without wind layers reads as calm. The trailing blank, here and below, separates
    // the visibility that follows.
    if (WindCount(r) < 1) return "00000KT ";
    const WxWindLayer& w = r.Winds[1];
    std::string text = WindDigits(w);
    if (w.Gust > 0) text += "G" + Digits(w.Gust, 2);
    return text + "KT ";
}

std::string VisibilityGroup(float metres, bool metric) {
    // Capped to stay at four digits: 800 m reads "0800" and 12000 m reads "9999".
    if (metric) return Digits(std::min(metres, 9999.0f), 4);
    const double miles = metres * kMetresToStatuteMiles;
    // 0.9375 is 7.5 eighths, so anything below it rounds to 7/8 at most and never to 8/8. From
    // there up whole miles are written.
    if (miles < 0.9375) return VisibilityFractionText(miles, "");
    if (miles > 6) return "P6SM";
    return Digits(miles, 1) + "SM";
}

// Snow, then rain, each with the heaviest rate of its cloud layers.
std::string WeatherGroup(const WxStation& r) {
    // -1 means no such precipitation. Rate 0 is a real, light rate and must still produce a group,
    // such as "-SN".
    int32_t rain = -1, snow = -1;
    for (int32_t i = 1; i <= CloudCount(r); ++i) {
        const WxCloudLayer& c = r.Clouds[i];
        if (c.PrecipType == 2) snow = std::max(snow, c.PrecipRate);
        if (c.PrecipType == 1) rain = std::max(rain, c.PrecipRate);
    }
    std::string text;
    if (snow >= 0) text += PrecipitationSign(snow) + "SN";
    if (rain >= 0) text += PrecipitationSign(rain) + "RA";
    return text;
}

std::string CloudGroups(const WxStation& r) {
    if (CloudCount(r) < 1) return "SKC000";
    std::string text;
    for (int32_t i = 1; i <= CloudCount(r); ++i) {
        const WxCloudLayer& c = r.Clouds[i];
        // The base takes the same adjustment as when the weather file is written, so text and file
        // agree.
        text += CloudCoverCode(c.Cover) + Digits(MetresAsFlightLevel(WrittenCloudBase(c.Base)), 3);
        if (c.CloudType == kCumulonimbus) text += "CB";
        text += " ";
    }
    return text;
}

std::string Celsius(float t) {
    // The letter follows the unrounded value, and the digits come from its magnitude: -5 gives
    // "M5".
    return (t < 0 ? "M" : "") + Digits(std::fabs(t), 1);
}

std::string TemperatureGroup(const WxStation& r) {
    // Without temperature layers the surface temperature stands for both values, so 15 degrees
    // reads "15/15".
    float temp = r.SurfaceTemp, dew = r.SurfaceTemp;
    int32_t lowest = 0;
    // Layers may come in any order. Index 0 means none chosen yet, and of two equally low layers
    // the earlier stays.
    for (int32_t i = 1; i <= TempCount(r); ++i)
        if (lowest == 0 || r.Temps[i].Altitude < r.Temps[lowest].Altitude) lowest = i;
    if (lowest > 0) {
        temp = r.Temps[lowest].Temperature;
        dew = r.Temps[lowest].DewPoint;
    }
    return Celsius(temp) + "/" + Celsius(dew);
}

std::string PressureGroup(float qnh, bool metric) {
    if (metric) return "Q" + Digits(qnh, 4);
    std::string inches = FormatDecimal(MbToInHg(qnh), 2, 2, 2);  // "29.92" becomes "2992"
    if (const size_t point = inches.find('.'); point != std::string::npos) inches.erase(point, 1);
    return "A" + inches;
}

// Two blanks, and a new line of two blanks before every other entry.
std::string WindsAloftList(const WxStation& r) {
    std::string text = "  ";
    // Layer 1 is already in the surface wind group. n counts the entries written, so the line
    // breaks fall before layers 2, 4, 6 and so on.
    for (int32_t i = 2, n = 0; i <= WindCount(r); ++i, ++n) {
        const WxWindLayer& w = r.Winds[i];
        if (n % 2 == 0) text += std::string(kCrLf) + "  ";
        text += WindDigits(w) + "KT" + Digits(MetresAsFlightLevel(w.Altitude), 3) + " ";
    }
    return text;
}

}  // namespace

double MetresAsFlightLevel(double metres) {
    return metres * kMetresToFeet / 100.0;
}

std::string FlightLevelBandText(float lowerM, float upperM) {
    const std::string a = Digits(MetresAsFlightLevel(lowerM), 3);
    const std::string b = Digits(MetresAsFlightLevel(upperM), 3);
    // A bound of 0 or less counts as open. 1524 m to 3048 m gives "BTW FL050 AND FL100", 0 to 3048
    // m gives "BLW FL100".
    if (lowerM > 0 && upperM > 0) return "BTW FL" + a + " AND FL" + b;
    if (upperM > 0) return "BLW FL" + b;
    if (lowerM > 0) return "ABV FL" + a;
    return "";
}

std::string IntensityWord(int32_t level) {
    switch (level) {
        case 1:
            return "LGT";
        case 2:
        case 3:
            return "MOD";
        case 4:
            return "SVR";
        default:
            return "ERR";
    }
}

std::string VisibilityFractionText(double statuteMiles, const std::string& suffix) {
    // At least one eighth, so zero visibility reads "1/8" and the fraction never has a zero
    // numerator.
    int64_t n = std::max<int64_t>(1, std::llround(statuteMiles * 8));
    int64_t d = 8;
    // Halves both parts while the numerator is even: 0.75 miles is 6/8 and ends as 3/4, while 5/8
    // stays as it is.
    while (n % 2 == 0 && n > 1 && d > 1) {
        n /= 2;
        d /= 2;
    }
    return Digits(static_cast<double>(n), 1) + "/" + Digits(static_cast<double>(d), 1) + suffix +
           "SM";
}

std::string PrecipitationSign(int32_t rate) {
    if (rate == 0 || rate == 1) return "-";
    if (rate == 4 || rate == 5) return "+";
    return "";
}

std::string CloudCoverCode(int32_t eighths) {
    if (eighths == 0) return "SKC";
    if (eighths >= 1 && eighths <= 2) return "FEW";
    if (eighths >= 3 && eighths <= 4) return "SCT";
    if (eighths >= 5 && eighths <= 7) return "BKN";
    if (eighths == 8) return "OVC";
    return "ERR";
}

void AccumulateHazard(Hazard& h, int32_t level, float lower, float upper) {
    if (level <= 0) return;  // a layer without the hazard must not widen the band
    // The old level decides whether this layer may widen the band. With level 2 over 1000 to 2000
    // m, a level 3 layer from 3000 to 4000 m raises the level to 3 and the band to 1000 to 4000 m;
    // a level 1 layer after that is ignored.
    const int32_t old = h.Level;
    if (level > h.Level) h.Level = level;
    if (level < old - 1) return;
    // The first layer must set the lower bound outright, because the initial 0 is below any
    // positive base and would otherwise stay.
    if (lower < h.Lower || old == 0) h.Lower = lower;
    if (upper > h.Upper) h.Upper = upper;
}

std::string StationReportText(const WxStation& r, bool metric) {
    std::string text = TimeGroup(r.Time) + " " + SurfaceWindGroup(r) +
                       VisibilityGroup(r.Visibility.Visibility, metric);
    const std::string weather = WeatherGroup(r);
    // The separating blank comes only with a weather group, so a dry report has no stray one.
    if (!weather.empty()) text += " " + weather;
    text += std::string(kCrLf) + "  " + CloudGroups(r);
    text += std::string(kCrLf) + "  " + TemperatureGroup(r) + " " + PressureGroup(r.Qnh, metric);
    return text + WindsAloftList(r);
}

std::string AirmetText(const WxStation& r) {
    Hazard icing, turbulence, shear;
    for (int32_t i = 1; i <= CloudCount(r); ++i) {
        const WxCloudLayer& c = r.Clouds[i];
        AccumulateHazard(icing, c.Icing, c.Base, c.Top);
        AccumulateHazard(turbulence, c.Turbulence, c.Base, c.Top);
    }
    for (int32_t i = 1; i <= WindCount(r); ++i) {
        const WxWindLayer& w = r.Winds[i];
        // A wind layer stores a single altitude, so its hazard is taken to reach down to the layer
        // below, or to the ground for the first. Layers at 300 and 1500 m cover 0 to 300 and 300
        // to 1500 m.
        const float below = i == 1 ? 0.0f : r.Winds[i - 1].Altitude;
        AccumulateHazard(turbulence, w.Turbulence, below, w.Altitude);
        AccumulateHazard(shear, w.WindShear, below, w.Altitude);
    }
    struct Line {
        // A reference to one of the hazards above, so the entries are valid only within this
        // function.
        const Hazard& hazard;
        const char* kind;  // in the header
        std::string line;
    };
    // The shear line names one step stronger than its level, but never beyond severe.
    const Line lines[] = {
        {shear, "WSHR ",
         "   " + IntensityWord(std::min(shear.Level + 1, 4)) + " WSRH " +
             FlightLevelBandText(shear.Lower, shear.Upper)},
        {turbulence, "TURB ",
         "   " + IntensityWord(turbulence.Level) + " TURB " +
             FlightLevelBandText(turbulence.Lower, turbulence.Upper)},
        {icing, "ICE ",
         "   " + IntensityWord(icing.Level) + " ICE " +
             FlightLevelBandText(icing.Lower, icing.Upper)},
    };
    std::string kinds, body;
    for (const Line& l : lines) {
        // The texts are built for all three hazards beforehand; skipping level 0 here keeps the
        // "ERR" word of an absent one out of the result.
        if (l.hazard.Level == 0) continue;
        kinds += l.kind;
        body += std::string(kCrLf) + l.line;
    }
    return kinds.empty() ? "" : " AIRMET " + kinds + body;
}

std::string FullReportText(const WxStation& report, bool metric) {
    std::string text = StationReportText(report, metric);
    const std::string airmet = AirmetText(report);
    if (!airmet.empty()) text += std::string(kCrLf) + airmet;
    return text;
}

}  // namespace vp
