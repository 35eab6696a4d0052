// SPDX-License-Identifier: GPL-3.0-or-later
// A new design window given its chart as a pilot gives it: Munich chosen in the airport list of
// its kind (and runway 26R for an approach), from the lists the window fills.
#pragma once

#include <QApplication>
#include <QComboBox>
#include <QWidget>
#include <utility>
#include <vector>

#include "core/charts/chart_codes.h"

namespace vp::testing {

struct MunichChart {
    int kind;
    const char* item;  // the File menu's New item of the kind
    std::vector<std::pair<const char*, const char*>> choices;  // list, part of the entry
};

inline const std::vector<MunichChart>& MunichCharts() {
    static const std::vector<MunichChart> charts = {
        {kChartSid, "MnuFileNewSID", {{"CB_ApDept", "EDDM"}}},
        {kChartStar, "MnuFileNewSTAR", {{"CB_ApDest", "EDDM"}}},
        {kChartApproach, "MnuFileNewApp", {{"CB_Ap", "EDDM"}, {"CB_Rwy", "26R"}}},
    };
    return charts;
}

inline const MunichChart* MunichChartOf(int kind) {
    for (const MunichChart& c : MunichCharts())
        if (c.kind == kind) return &c;
    return nullptr;
}

// The entry of a window's list holding part chosen; false when the list has none.
inline bool ChooseInList(QWidget& window, const char* list, const char* part) {
    auto* box = window.findChild<QComboBox*>(list);
    const int i = box ? box->findText(part, Qt::MatchContains) : -1;
    if (i < 0) return false;
    box->setCurrentIndex(i);
    emit box->activated(i);
    QApplication::processEvents();
    return true;
}

// The window of the kind given its Munich chart; false when a choice is missing.
inline bool ChooseMunichChart(QWidget& window, int kind) {
    const MunichChart* chart = MunichChartOf(kind);
    if (!chart) return false;
    for (const auto& [list, part] : chart->choices)
        if (!ChooseInList(window, list, part)) return false;
    return true;
}

}  // namespace vp::testing
