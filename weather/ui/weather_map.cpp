// SPDX-License-Identifier: GPL-3.0-or-later
#include "weather/ui/weather_map.h"

#include <QLabel>
#include <cmath>

#include "core/geo/surface_geometry.h"
#include "mainwindow/map/map_geometry.h"
#include "mainwindow/map/map_mouse.h"
#include "mainwindow/map/map_renderer.h"
#include "mainwindow/map/weather_tip.h"
#include "mainwindow/ui/main_window.h"
#include "mainwindow/ui/map_widget.h"
#include "platform/ui/stored_text.h"
#include "weather/area_weather_text.h"
#include "weather/ui/simulator_weather.h"
#include "weather/weather_overlay.h"
#include "weather/weather_text.h"

namespace vp {

WeatherMap::WeatherMap(Main& main, SimulatorWeather& weather) : main_(main), weather_(weather) {
    tip_ = new QLabel(main_.MapPane());
    tip_->setObjectName("WeatherTip");
    tip_->setAutoFillBackground(true);
    tip_->setFrameShape(QFrame::Box);
    tip_->setFont(QFont("Courier New", 8));
    tip_->hide();

    MapDrawHooks& hooks = main_.Renderer().Hooks();
    hooks.DrawWeatherOverlay = [this](Canvas& surface, float flightLevel, const ViewRect& view) {
        const WeatherState& s = weather_.State();
        const MapView& v = main_.State().View;
        DrawWeatherOverlay(surface, static_cast<int32_t>(flightLevel),
                           {s.WxStations, s.StationPositions, s.StationWxIndex}, view,
                           {v.ZoomFactor, GetZoomLevel(v), v.MapCosLat});
    };
    hooks.HideWeatherText = [this] { HideTip(); };
    main_.SetMenuTarget("WeatherMap.HideTip", [this] { HideTip(); });
    main_.SetMenuTarget("WeatherMap.Switched", [this] { HideTip(); });

    MapWeatherSide& side = main_.Mouse().Weather();
    side.WeatherTip = [this](float x, float y, float radius, bool show) {
        return ShowWeatherTip(x, y, radius, show);
    };
    side.StationIcao = [this](int32_t report) {
        return ReportStationCode(weather_.State(), report);
    };
}

bool WeatherMap::Metric() const {
    return main_.Core().Settings.Various.UseMetricWeatherScales != 0;
}

int32_t WeatherMap::ShowWeatherTip(float x, float y, float radiusMetres, bool show) {
    const WeatherState& s = weather_.State();
    std::vector<WeatherTipStation> stations;
    stations.reserve(s.StationPositions.size());
    for (size_t i = 0; i < s.StationPositions.size(); ++i) {
        const StationPosition& p = s.StationPositions[i];
        const int32_t report = i < s.StationWxIndex.size() ? s.StationWxIndex[i] : 0;
        const int32_t n = i < s.StationNameIndex.size() ? s.StationNameIndex[i] : 0;
        const bool named = n > 0 && static_cast<size_t>(n) < s.StationNames.size();
        stations.push_back({p.Lon, p.Lat, report, p.Icao,
                            named ? s.StationNames[static_cast<size_t>(n)].Name : std::string()});
    }
    Canvas& pane = main_.Map()->Canvas();
    const ViewRect view = GetMapViewRect(pane);
    const WeatherTip tip = FindWeatherTip(x, y, stations, view, radiusMetres, [&](int32_t r) {
        return static_cast<size_t>(r) < s.WxStations.size()
                   ? FullReportText(s.WxStations[static_cast<size_t>(r)], Metric())
                   : std::string();
    });
    if (show) {
        if (tip.Station < 0) {
            HideTip();
        } else {
            tip_->setText(FromCp1252(tip.Text).remove('\r'));
            tip_->adjustSize();
            const WeatherTipStation& st = stations[static_cast<size_t>(tip.Station)];
            const PixelScale ps = GetPixelScale(pane);
            const float mm = MmToScaleUnits(pane, 1);
            const float w = tip_->width() / std::fabs(ps.kx);
            const float h = tip_->height() / std::fabs(ps.ky);
            const GeoPoint corner = WeatherTipPlace({st.Lon, st.Lat}, view, w, h, mm,
                                                    mm * main_.State().View.MapCosLat);
            const DevicePoint d = ps.ToDevice(corner.Lon, corner.Lat);
            tip_->move(d.x, d.y);
            tip_->show();
            tip_->raise();
        }
    }
    return tip.Station < 0 ? -1 : tip.Report;
}

void WeatherMap::HideTip() {
    tip_->hide();
}

}  // namespace vp
