// SPDX-License-Identifier: GPL-3.0-or-later
#include "weather/weather_text.h"

#include <gtest/gtest.h>

namespace vp {
namespace {

// Checks the text forms of a weather report: the station report itself, the small pieces it is
// built from, the hazard warnings, and the rule that merges hazards over several layers.
// ReportBuilder assembles a WxStation through chained calls, and the text functions turn it into
// strings that are compared character by character, trailing spaces and line ends included.
// Heights go in as metres and come out in hundreds of feet; visibility comes out in miles unless
// metric output is asked for.
constexpr double kMetresPerMile = 1609.344;

WxWindLayer Wind(float direction, float speed, float altitude, float gust = 0) {
    WxWindLayer w;
    w.Direction = direction;
    w.Speed = speed;
    w.Altitude = altitude;
    w.Gust = gust;
    return w;
}

WxCloudLayer TextCloud(int32_t type, float base, float top, int32_t cover) {
    WxCloudLayer c;
    c.CloudType = type;
    c.Base = base;
    c.Top = top;
    c.Cover = cover;
    return c;
}

// Layers are appended in call order, so Surface has to come before Aloft for the surface wind to
// be the first layer. Surface sets its count to 1 while Aloft, With and Temp count up, so call it
// once per report. The calls return a reference to the builder, so r must be copied out before a
// temporary builder ends with its full expression.
struct ReportBuilder {
    WxStation r;
    ReportBuilder() {
        r.Time = ReportTime(15, 14, 5);
        r.Visibility.Visibility = static_cast<float>(4.2 * kMetresPerMile);
        r.Qnh = 1013;
    }
    ReportBuilder& Surface(WxWindLayer w) {
        r.Winds.push_back(w);
        r.SurfaceCount = 1;
        return *this;
    }
    ReportBuilder& Aloft(WxWindLayer w) {
        r.Winds.push_back(w);
        ++r.AloftCount;
        return *this;
    }
    ReportBuilder& With(WxCloudLayer c) {
        r.Clouds.push_back(c);
        ++r.CloudCount;
        return *this;
    }
    ReportBuilder& Temp(float altitude, float t, float dew) {
        WxTemperatureLayer l;
        l.Altitude = altitude;
        l.Temperature = t;
        l.DewPoint = dew;
        r.Temps.push_back(l);
        ++r.TempCount;
        return *this;
    }
    ReportBuilder& Vis(double metres) {
        r.Visibility.Visibility = static_cast<float>(metres);
        return *this;
    }
};

// The usual report: surface wind 255/12, clouds SCT at 900 m and a BKN cumulonimbus at 1500 m,
// -3.4 / -8 degrees at the lowest temperature layer, 1013 hPa.
ReportBuilder Usual() {
    ReportBuilder b;
    b.Surface(Wind(255, 12, 0))
        .With(TextCloud(3, 900, 1400, 3))
        .With(TextCloud(kCumulonimbus, 1500, 9000, 7))
        .Temp(2000, -20, -30)
        .Temp(100, -3.4f, -8);
    return b;
}

TEST(WeatherText, StationReportTexts) {
    struct Case {
        const char* what;
        WxStation report;
        bool metric;
        std::string text;
    };
    // 900 m is 2953 ft, written in hundreds as 030, and 1500 m is 4921 ft, written as 049. The
    // temperatures come from the layer at 100 m although it was added after the one at 2000 m.
    const std::string usualTail = "\r\n  SCT030 BKN049CB \r\n  M3/M8 A2992  ";
    // Wind direction is written in tens of degrees, so 255 is expected as 260. The metric flag
    // changes both visibility and pressure: 12000 m reads 9999, and 1013 hPa reads Q1013 instead
    // of A2992.
    const Case cases[] = {
        {"time, wind, miles", Usual().r, false, "151405Z 26012KT 4SM" + usualTail},
        {"metric", Usual().Vis(12000).r, true,
         "151405Z 26012KT 9999\r\n  SCT030 BKN049CB \r\n  M3/M8 Q1013  "},
        {"above six miles", Usual().Vis(7 * kMetresPerMile).r, false,
         "151405Z 26012KT P6SM" + usualTail},
        {"half a mile", Usual().Vis(0.5 * kMetresPerMile).r, false,
         "151405Z 26012KT 1/2SM" + usualTail},
        {"gusts",
         [] {
             ReportBuilder b;
             b.Surface(Wind(90, 8, 0, 25));
             return b.r;
         }(),
         false, "151405Z 09008G25KT 4SM\r\n  SKC000\r\n  0/0 A2992  "},
        {"nothing but pressure", ReportBuilder().r, false,
         "151405Z 00000KT 4SM\r\n  SKC000\r\n  0/0 A2992  "},
        {"winds aloft, a new line before the first, third, fifth",
         [] {
             // 1524, 3048 and 6096 m are 5000, 10000 and 20000 ft, hence the endings 050, 100 and
             // 200.
             ReportBuilder b = Usual();
             b.Aloft(Wind(270, 30, 1524)).Aloft(Wind(280, 45, 3048)).Aloft(Wind(300, 60, 6096));
             return b.r;
         }(),
         false,
         "151405Z 26012KT 4SM\r\n  SCT030 BKN049CB \r\n  M3/M8 A2992  \r\n  27030KT050 "
         "28045KT100 \r\n  30060KT200 "},
        {"rain and snow",
         [] {
             // Rain is added first but the text expects snow first, so the order does not follow
             // the layers. Rate 4 puts a plus before RA, while rate 2 leaves SN unsigned.
             ReportBuilder b;
             WxCloudLayer rain = TextCloud(3, 600, 900, 8);
             rain.PrecipType = 1;
             rain.PrecipRate = 4;
             WxCloudLayer snow = TextCloud(3, 1200, 1500, 5);
             snow.PrecipType = 2;
             snow.PrecipRate = 2;
             b.With(rain).With(snow);
             return b.r;
         }(),
         false, "151405Z 00000KT 4SM SN+RA\r\n  OVC020 BKN039 \r\n  0/0 A2992  "},
    };
    for (const Case& c : cases) EXPECT_EQ(StationReportText(c.report, c.metric), c.text) << c.what;
}

TEST(WeatherText, Pieces) {
    // Fractions are reduced, so 0.75 is 3/4 and not 6/8, and even 0 is raised to 1/8. The second
    // argument lands between the number and SM.
    EXPECT_EQ(VisibilityFractionText(0.5, ""), "1/2SM");
    EXPECT_EQ(VisibilityFractionText(0.1, ""), "1/8SM");
    EXPECT_EQ(VisibilityFractionText(0.75, "x"), "3/4xSM");
    EXPECT_EQ(VisibilityFractionText(0, ""), "1/8SM");
    const std::pair<int, const char*> covers[] = {{0, "SKC"}, {2, "FEW"}, {3, "SCT"},
                                                  {7, "BKN"}, {8, "OVC"}, {9, "ERR"}};
    for (auto [eighths, code] : covers) EXPECT_EQ(CloudCoverCode(eighths), code) << eighths;
    // Rates 0 and 5 still get a sign, whereas the intensity words below answer ERR for the same
    // two values.
    const std::pair<int, const char*> signs[] = {{0, "-"}, {1, "-"}, {2, ""},
                                                 {3, ""},  {4, "+"}, {5, "+"}};
    for (auto [rate, sign] : signs) EXPECT_EQ(PrecipitationSign(rate), sign) << rate;
    const std::pair<int, const char*> words[] = {{0, "ERR"}, {1, "LGT"}, {2, "MOD"},
                                                 {3, "MOD"}, {4, "SVR"}, {5, "ERR"}};
    for (auto [level, word] : words) EXPECT_EQ(IntensityWord(level), word) << level;
    // A bound of 0 leaves the band open on that side; with both at 0 there is no text at all.
    EXPECT_EQ(FlightLevelBandText(1524, 3048), "BTW FL050 AND FL100");
    EXPECT_EQ(FlightLevelBandText(0, 3048), "BLW FL100");
    EXPECT_EQ(FlightLevelBandText(1524, 0), "ABV FL050");
    EXPECT_EQ(FlightLevelBandText(0, 0), "");
}

TEST(WeatherText, TurbulenceAirmet) {
    WxCloudLayer c = TextCloud(3, 1524, 3048, 4);
    c.Turbulence = 2;
    ReportBuilder b;
    b.With(c);
    EXPECT_EQ(AirmetText(b.r), " AIRMET TURB \r\n   MOD TURB BTW FL050 AND FL100");
    EXPECT_EQ(FullReportText(b.r, false),
              "151405Z 00000KT 4SM\r\n  SCT050 \r\n  0/0 A2992  \r\n"
              " AIRMET TURB \r\n   MOD TURB BTW FL050 AND FL100");
    // The usual report has clouds and wind but no hazard level set, so not even the heading may
    // appear.
    EXPECT_EQ(AirmetText(Usual().r), "");
}

TEST(WeatherText, AllHazardsInTheirOrder) {
    ReportBuilder b;
    WxCloudLayer c = TextCloud(3, 1524, 3048, 4);
    c.Icing = 1;
    WxWindLayer surface = Wind(0, 5, 0);
    WxWindLayer aloft = Wind(0, 40, 3048);
    aloft.WindShear = 4;  // one step stronger would be beyond severe
    aloft.Turbulence = 4;
    // The cloud with the icing goes in first, yet ICE is expected last: the kind of hazard fixes
    // the order, not the calls. Icing takes its band from the cloud's base and top, while the wind
    // hazards reach down to the ground and so read BLW.
    b.With(c).Surface(surface).Aloft(aloft);
    EXPECT_EQ(AirmetText(b.r),
              " AIRMET WSHR TURB ICE \r\n   SVR WSRH BLW FL100\r\n   SVR TURB BLW FL100\r\n"
              "   LGT ICE BTW FL050 AND FL100");
}

TEST(WeatherText, AccumulateHazard) {
    struct Case {
        const char* what;
        Hazard start;
        int32_t level;
        float lower, upper;
        Hazard result;
    };
    // A layer counts when its level is at most one below the strongest so far; then the band grows
    // to cover both. The first hazard replaces the empty band, as widening from 0 would leave the
    // lower bound at 0. A stronger layer raises the level but keeps the old band, so the order in
    // which layers are fed can change the result.
    const Case cases[] = {
        {"first hazard sets its band", {0, 0, 0}, 2, 1000, 2000, {2, 1000, 2000}},
        {"a level-0 layer changes nothing", {0, 0, 0}, 0, 500, 9000, {0, 0, 0}},
        {"a level-0 layer beside a hazard", {2, 1000, 2000}, 0, 500, 9000, {2, 1000, 2000}},
        {"one weaker widens", {3, 1000, 2000}, 2, 500, 2500, {3, 500, 2500}},
        {"two weaker leaves the band", {3, 1000, 2000}, 1, 500, 2500, {3, 1000, 2000}},
        {"stronger keeps widening", {1, 1000, 2000}, 3, 1500, 2500, {3, 1000, 2500}},
    };
    for (const Case& c : cases) {
        Hazard h = c.start;
        AccumulateHazard(h, c.level, c.lower, c.upper);
        EXPECT_EQ(h.Level, c.result.Level) << c.what;
        EXPECT_EQ(h.Lower, c.result.Lower) << c.what;
        EXPECT_EQ(h.Upper, c.result.Upper) << c.what;
    }
}

}  // namespace
}  // namespace vp
