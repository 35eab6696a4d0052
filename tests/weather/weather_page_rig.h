// SPDX-License-Identifier: GPL-3.0-or-later
// A plan's weather areas between two set airports ("AAAA" and "BBBB") on a weather page of its
// own, for the page's window tests: fill the areas, then Open the page.
#pragma once

#include <QRect>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "platform/message_service.h"
#include "tools/testsupport/qt_app.h"
#include "weather/ui/weather_page.h"

namespace vp::testing {

struct WeatherPageRig {
    std::vector<AreaWeather> areas;
    AreaWeather weather;
    WeatherState state;
    CoreState core;
    std::vector<WeatherTemplate> templates = std::vector<WeatherTemplate>(1);
    ScopedScriptedMessages messages;
    std::unique_ptr<WeatherPage> page;

    explicit WeatherPageRig(size_t areaCount, int32_t model = 0) : areas(areaCount) {
        EnsureQtApplication();
        for (auto& a : areas) InitAreaWeather(a, model);
        core.PreferredSimulator = kSimFs98;
    }
    // The page built over the areas at `geometry`, shown, the departure picked.
    void Open(QRect geometry, std::function<void(float lon, float lat)> centreMap = nullptr) {
        page = std::make_unique<WeatherPage>(
            WeatherPageContext{{areas, weather, {"AAAA", "Alpha", 0, 0}, {"BBBB", "Bravo", 0, 10}},
                               state,
                               core,
                               templates,
                               {nullptr, nullptr, std::move(centreMap)}});
        page->setGeometry(geometry);
        page->show();
        page->ShowPlanWeatherAreas();
    }
    template <class T>
    T* Child(const QString& name) const {
        return page->findChild<T*>(name);
    }
};

}  // namespace vp::testing
