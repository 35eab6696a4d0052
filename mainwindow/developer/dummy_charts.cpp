// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow/developer/dummy_charts.h"

#include <string>

namespace vp {

// The old bound u is read before the resize, as it marks where the new entries start and goes into
// their names. With u = 10, entries 11..1010 are added, the first named LF10/11 and LT10/11.
void AddDummyCharts(Table1<ChartHeader>& chartCatalog) {
    const int32_t u = chartCatalog.UpperBound();
    chartCatalog.resize(static_cast<size_t>(u) + kDummyChartCount + 1);
    for (int32_t i = u + 1; i <= u + kDummyChartCount; ++i) {
        const std::string letter(1, static_cast<char>('A' + i % 26));
        const std::string numbers = std::to_string(u) + "/" + std::to_string(i);
        auto& entry = chartCatalog[i];
        entry.Kind = 3;  // en-route chart
        entry.DepName = letter + "F" + numbers;
        entry.DestName = letter + "T" + numbers;
    }
}

}  // namespace vp
