// SPDX-License-Identifier: GPL-3.0-or-later
#include "weather/ui/weather_map.h"

#include <QFontMetrics>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStringList>
#include <QTextDocument>
#include <algorithm>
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

namespace {

// The tip's size: the whole text where the map has room for it, else what fits, the rest
// reached with the scroll bar.
QSize TipSize(const QPlainTextEdit& tip, const QString& text, const QSize& room) {
    // Measures with the tip's own font, so the font must be set before. Three lines at a spacing
    // of 15 pixels with a document margin of 4 and no frame need 3 * 15 + 8 + 2 = 55 pixels of
    // height.
    const QFontMetrics m(tip.font());
    const QStringList lines = text.split(QLatin1Char('\n'));
    int textWidth = 0;
    for (const QString& line : lines) textWidth = std::max(textWidth, m.horizontalAdvance(line));
    const int margins =
        2 * (static_cast<int>(std::ceil(tip.document()->documentMargin())) + tip.frameWidth());
    const int bar = tip.verticalScrollBar()->sizeHint().width();
    // Two characters' room more, so that the longest line does not wrap.
    const int width = textWidth + 2 * m.maxWidth() + margins + bar;
    // The text box wants a pixel beyond its last line before it counts that line as shown.
    const int height = static_cast<int>(lines.size()) * m.lineSpacing() + margins + 2;
    // The result is never larger than the room, which the placing in ShowWeatherTip relies on.
    return QSize(std::min(width, room.width()), std::min(height, room.height()));
}

}  // namespace

// Creates the hidden tip as a child of the map pane, then hangs callbacks into the renderer, the
// menu targets and the mouse. They hold this, so the object must remain while the main window can
// call them.
WeatherMap::WeatherMap(Main& main, SimulatorWeather& weather) : main_(main), weather_(weather) {
    tip_ = new QPlainTextEdit(main_.MapPane());
    tip_->setObjectName("T_Wx");
    tip_->setFrameShape(QFrame::NoFrame);
    tip_->setReadOnly(true);
    tip_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    tip_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    tip_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    tip_->setFont(QFont("Courier New", 9));
    tip_->hide();

    MapDrawHooks& hooks = main_.Renderer().Hooks();
    hooks.DrawWeatherOverlay = [this](Canvas& surface, float flightLevel, const ViewRect& view) {
        // State and view are read at each drawing, so a reload or a zoom shows without registering
        // the hook again.
        const WeatherState& s = weather_.State();
        const MapView& v = main_.State().View;
        DrawWeatherOverlay(surface, static_cast<int32_t>(flightLevel),
                           {s.WxStations, s.StationPositions, s.StationWxIndex}, view,
                           {v.ZoomFactor, GetZoomLevel(v), v.MapCosLat});
    };
    hooks.HideWeatherText = [this] { HideTip(); };
    main_.SetMenuTarget(MainTarget::WeatherMapHideTip, [this] { HideTip(); });
    main_.SetMenuTarget(MainTarget::WeatherMapSwitched, [this] { HideTip(); });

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

// Joins the position, report and name tables into one list in the order of StationPositions, so
// that tip.Station can be used as an index into it further down.
int32_t WeatherMap::ShowWeatherTip(float x, float y, float radiusMetres, bool show) {
    const WeatherState& s = weather_.State();
    std::vector<WeatherTipStation> stations;
    stations.reserve(s.StationPositions.size());
    for (size_t i = 0; i < s.StationPositions.size(); ++i) {
        const StationPosition& p = s.StationPositions[i];
        // The index tables may be shorter than the positions: a missing entry counts as 0. Name
        // index 0 means no name, so names are taken from 1 up.
        const int32_t report = i < s.StationWxIndex.size() ? s.StationWxIndex[i] : 0;
        const int32_t n = i < s.StationNameIndex.size() ? s.StationNameIndex[i] : 0;
        const bool named = n > 0 && static_cast<size_t>(n) < s.StationNames.size();
        stations.push_back({p.Lon, p.Lat, report, p.Icao,
                            named ? s.StationNames[static_cast<size_t>(n)].Name : std::string()});
    }
    Canvas& pane = main_.Map()->Canvas();
    const ViewRect view = GetMapViewRect(pane);
    // The text is made through this callback. A negative report number becomes a huge size_t and
    // fails the same bounds check as one that is too large, giving an empty text.
    const WeatherTip tip = FindWeatherTip(x, y, stations, view, radiusMetres, [&](int32_t r) {
        return static_cast<size_t>(r) < s.WxStations.size()
                   ? FullReportText(s.WxStations[static_cast<size_t>(r)], Metric())
                   : std::string();
    });
    if (show) {
        if (tip.Station < 0) {
            HideTip();
        } else {
            // Carriage returns go, since TipSize splits at line feeds alone and would measure them
            // as part of the line.
            const QString text = FromCp1252(tip.Text).remove('\r');
            tip_->setPlainText(text);
            const QSize room = main_.MapPane()->size();
            // Sized before it is placed, because the width and height read below decide the
            // corner.
            tip_->resize(TipSize(*tip_, text, room));
            const WeatherTipStation& st = stations[static_cast<size_t>(tip.Station)];
            const PixelScale ps = GetPixelScale(pane);
            const float mm = MmToScaleUnits(pane, 1);
            // Pixels divided by pixels per map unit give the tip's size on the map; fabs, as a
            // scale may be negative where an axis runs the other way.
            const float w = tip_->width() / std::fabs(ps.kx);
            const float h = tip_->height() / std::fabs(ps.ky);
            const GeoPoint corner = WeatherTipPlace({st.Lon, st.Lat}, view, w, h, mm,
                                                    mm * main_.State().View.MapCosLat);
            const DevicePoint d = ps.ToDevice(corner.Lon, corner.Lat);
            // Beside the station, but never over the map's edge.
            const int x = std::clamp(static_cast<int>(d.x), 0, room.width() - tip_->width());
            const int y = std::clamp(static_cast<int>(d.y), 0, room.height() - tip_->height());
            tip_->move(x, y);
            tip_->show();
            tip_->raise();
        }
    }
    // The answer does not depend on show, so callers can ask for the report without touching the
    // tip.
    return tip.Station < 0 ? -1 : tip.Report;
}

void WeatherMap::HideTip() {
    tip_->hide();
}

}  // namespace vp
