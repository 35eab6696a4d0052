// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow/map/weather_tip.h"

#include "core/text/text_formats.h"
#include "mainwindow/map/map_geometry.h"

namespace vp {

// Scans the stations inside the view for the one nearest to the point, then builds its text from
// code, report and name. WeatherTipPlace works separately, shifting the tip according to the half
// of the view the station is in.
WeatherTip FindWeatherTip(float x, float y, const std::vector<WeatherTipStation>& stations,
                          const ViewRect& view, float radiusMetres,
                          const std::function<std::string(int32_t report)>& reportText) {
    WeatherTip tip;
    tip.Station = -1;
    // The comparison is strict, so a station exactly at the radius is not found.
    float best = radiusMetres;
    for (size_t i = 0; i < stations.size(); ++i) {
        const WeatherTipStation& s = stations[i];
        if (!PointInRect(s.Lon, s.Lat, view)) continue;
        const float d = RhumbDistance(x, y, s.Lon, s.Lat);
        const bool better = d < best || (tip.Station >= 0 && d == best &&
                                         stations[tip.Station].Report < 1 && s.Report >= 1);
        if (better) {
            tip.Station = static_cast<int32_t>(i);
            best = d;
        }
    }
    if (tip.Station < 0) return tip;
    const WeatherTipStation& s = stations[tip.Station];
    tip.Text = " " + PadToWidth(s.Icao, 4) + " ";
    if (s.Report < 1) {
        tip.Text += "\r\n   WX NO AVAIL\r\n";
    } else {
        tip.Report = s.Report;
        if (reportText) tip.Text += reportText(s.Report);
    }
    if (!s.Name.empty()) tip.Text += "\r\n " + s.Name;
    return tip;
}

GeoPoint WeatherTipPlace(GeoPoint station, const ViewRect& view, float tipWidth, float tipHeight,
                         float mmX, float mmY) {
    float sx = station.Lon, sy = station.Lat;
    // With longitude 10, width 3 and mmX 0.5, the left edge becomes 6.5 and the right edge 9.5.
    if (station.Lon > (view.X1 + view.X2) / 2) sx -= tipWidth + 2 * mmX;
    // A station in the lower half gets the tip above it, its bottom edge mmY higher.
    if (station.Lat < (view.Y1 + view.Y2) / 2) sy += tipHeight + 2 * mmY;
    return GeoPoint{sx + mmX, sy - mmY};
}

}  // namespace vp
