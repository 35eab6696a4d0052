// SPDX-License-Identifier: GPL-3.0-or-later
#include "weather/weather_overlay.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "core/units/angle_units.h"
#include "weather/weather_layers.h"

namespace vp {

namespace {

// Paints weather reports onto a map canvas in two passes. The first marks stations whose index
// entry is 0 with small green circles; the second draws each report at its station's position in a
// colour taken from its pressure. Below zoom 2.5 a report is a plain circle, from there on a storm
// symbol and a wind stroke can join it. Lists count from element 1, and positions outside the view
// are passed over.
constexpr Colour kStationColour = MakeColour(0, 128, 0);
constexpr Colour kStormColour = MakeColour(255, 255, 0);
constexpr double kWindScaleTopM = 27431.99912217603;  // 90000 ft
constexpr double kTwipsDrawWidth = 15;

// Rounds first and then clamps, so pressures beyond the scale saturate: 1040 gives 47 x 6.375 =
// 299.6, which becomes 255.
int ColourPart(double v) {
    return std::clamp(static_cast<int>(std::lround(v)), 0, 255);
}

bool ReportHasStorm(const WxStation& r) {
    // The smaller of the stated count and the last layer keeps the loop inside the layers held.
    const int32_t n = std::min<int32_t>(r.CloudCount, LastCloud(r));
    for (int32_t i = 1; i <= n; ++i)
        if (r.Clouds[i].CloudType == kCumulonimbus) return true;
    return false;
}

}  // namespace

Colour PressureColour(float qnh) {
    // The span of 40 x 6.375 is 255, so 993 is pure blue and 1033 pure red; 1013 gives 127.5 for
    // both, rounded to 128.
    return MakeColour(ColourPart((qnh - 993.0) * 6.375), 0, ColourPart((1033.0 - qnh) * 6.375));
}

std::optional<int32_t> OverlayWindElement(const WxStation& r, float altitudeM) {
    const int32_t n = std::min<int32_t>(r.AloftCount + r.SurfaceCount, LastWind(r));
    for (int32_t i = 1; i <= n; ++i)
        if (r.Winds[i].Altitude >= altitudeM - 10.0f) return i;
    return std::nullopt;
}

float WeatherSymbolSize(const Canvas& surface, int detailLevel) {
    const float mm = detailLevel <= 0 ? 0.8f : detailLevel == 1 ? 1.4f : 2.0f;
    return MmToScaleUnits(surface, mm);
}

void DrawThunderstormSymbol(Canvas& surface, DevicePoint p, double u, double v) {
    const auto at = [&](double du, double dv) {
        return DevicePoint{p.x + RoundHalfEven(du * u), p.y + RoundHalfEven(dv * v)};
    };
    const std::array<DevicePoint, 7> points{at(3, 5),  at(7, 5), at(4, 1), at(7, 1),
                                            at(2, -5), at(4, 0), at(2, -1)};
    // The caller draws the report's circle next in the pressure colour, so the fill must be put
    // back.
    const FillStyle style = surface.GetFillStyle();
    const Colour fill = surface.FillColor();
    surface.SetFillStyle(FillStyle::Solid);
    surface.SetFillColor(kStormColour);
    surface.Polygon(points.data(), static_cast<int>(points.size()));
    surface.SetFillStyle(style);
    surface.SetFillColor(fill);
}

void DrawWindStroke(Canvas& surface, const PixelScale& ps, float lon, float lat,
                    const WxWindLayer& wind, float sizeX, float sizeY, double scale) {
    const double a = wind.Direction * kDegToRadExact;
    // Sine goes to longitude and cosine to latitude, so 0 degrees points north and 270 west.
    const double dx = sizeX * std::sin(a) * scale;
    const double dy = sizeY * std::cos(a) * scale;
    // The stroke starts one scaled symbol size from the station; 20 kt adds five more, and the
    // length stops growing at 200 kt.
    const double factor = wind.Speed <= 200 ? wind.Speed / 4.0 : 50.0;
    const std::array<DevicePoint, 2> line{
        ps.ToDevice(lon + dx, lat + dy),
        ps.ToDevice(lon + dx * (1 + factor), lat + dy * (1 + factor))};
    surface.Polyline(line.data(), static_cast<int>(line.size()));
}

void DrawWeatherOverlay(Canvas& surface, int32_t flightLevel, const WeatherOverlayInput& in,
                        const ViewRect& view, const WeatherOverlayView& mapView) {
    const int width = TwipsToPixels(surface, kTwipsDrawWidth);
    surface.SetDrawWidth(width);
    const float s = WeatherSymbolSize(surface, mapView.DetailLevel);
    const float sy = s * mapView.CosLat;
    const PixelScale ps = GetPixelScale(surface);

    surface.SetForeColor(kStationColour);
    surface.SetFillColor(kStationColour);
    surface.SetFillStyle(FillStyle::Solid);
    for (size_t i = 1; i < in.Positions.size() && i < in.StationWxIndex.size(); ++i) {
        if (in.StationWxIndex[i] != 0) continue;
        const StationPosition& p = in.Positions[i];
        if (PointInRect(p.Lon, p.Lat, view)) surface.Circle(p.Lon, p.Lat, 0.6 * s);
    }

    const float h = static_cast<float>(FlightLevelToMetres(flightLevel));
    // Falls linearly from 1 at sea level to 0 at 90000 ft; at FL450 the same wind draws half as
    // long.
    const double windScale = (kWindScaleTopM - h) / kWindScaleTopM;
    const bool symbols = mapView.ZoomFactor >= 2.5;
    for (size_t i = 1; i < in.Reports.size(); ++i) {
        const WxStation& r = in.Reports[i];
        // The sign is tested before the cast, as a negative index would turn into a huge unsigned
        // one.
        if (r.StationIndex < 0 || static_cast<size_t>(r.StationIndex) >= in.Positions.size())
            continue;
        const StationPosition& p = in.Positions[static_cast<size_t>(r.StationIndex)];
        if (!PointInRect(p.Lon, p.Lat, view)) continue;
        const Colour c = PressureColour(r.Qnh);
        surface.SetForeColor(c);
        surface.SetFillColor(c);
        if (!symbols) {
            surface.Circle(p.Lon, p.Lat, s);
            continue;
        }
        // Drawn before the circle, so the circle lies on top where they overlap.
        if (ReportHasStorm(r))
            DrawThunderstormSymbol(surface, ps.ToDevice(p.Lon, p.Lat), s / 2.0 * ps.kx,
                                   sy / 2.0 * ps.ky);
        surface.Circle(p.Lon, p.Lat, s);
        if (const auto e = OverlayWindElement(r, h))
            DrawWindStroke(surface, ps, p.Lon, p.Lat, r.Winds[static_cast<size_t>(*e)], s, sy,
                           windScale);
    }
    surface.SetFillStyle(FillStyle::Transparent);
    surface.SetDrawWidth(width);
}

}  // namespace vp
