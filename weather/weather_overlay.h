// SPDX-License-Identifier: GPL-3.0-or-later
// The weather map: every station on the map, those with a report coloured by pressure, with
// a thunderstorm symbol and a wind stroke at the altitude chosen on the map's altitude gauge.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "core/geo/surface_geometry.h"
#include "core/records/scenery_records.h"
#include "platform/canvas.h"
#include "weather/station_records.h"

namespace vp {

// What the overlay needs of the map's view.
struct WeatherOverlayView {
    double ZoomFactor = 1;
    int DetailLevel = 0;  // 0..4
    float CosLat = 1;
};

struct WeatherOverlayInput {
    const std::vector<WxStation>& Reports;  // from element 1
    const std::vector<StationPosition>& Positions;
    const std::vector<int32_t>& StationWxIndex;  // 0: the station has no report
};

// Red for high, blue for low pressure: RGB((qnh - 993) x 6.375, 0, (1033 - qnh) x 6.375).
Colour PressureColour(float qnh);

// The wind element drawn at altitude h (metres): the first at or above h - 10 m; none above
// the highest element.
std::optional<int32_t> OverlayWindElement(const WxStation& report, float altitudeM);

// Symbol size in map units by detail level: 0.8, 1.4 and 2.0 mm.
float WeatherSymbolSize(const Canvas& surface, int detailLevel);

void DrawWeatherOverlay(Canvas& surface, int32_t flightLevel, const WeatherOverlayInput& in,
                        const ViewRect& view, const WeatherOverlayView& mapView);

// A stroke from the station towards where the wind blows from, longer for stronger winds.
// sizeX/sizeY: the symbol size in map units; scale: the wind scale of the altitude.
void DrawWindStroke(Canvas& surface, const PixelScale& ps, float lon, float lat,
                    const WxWindLayer& wind, float sizeX, float sizeY, double scale);
// The yellow flash beside a station (pixels; u, v: half the symbol size).
void DrawThunderstormSymbol(Canvas& surface, DevicePoint station, double u, double v);

}  // namespace vp
