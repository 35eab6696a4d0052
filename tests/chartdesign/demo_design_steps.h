// SPDX-License-Identifier: GPL-3.0-or-later
// Steps of the window tests that design on the demo world through a real main window: a pick
// from a window's list, a click on a grid row, new charts from the File menu, and leaving a
// window without saving.
#pragma once

#include <QComboBox>
#include <QString>
#include <QTableWidget>
#include <string>

#include "chartdesign/ui/approach_design_window.h"
#include "chartdesign/ui/enroute_design_window.h"
#include "chartdesign/ui/terminal_design_window.h"
#include "tests/chartdesign/demo_main_rig.h"

namespace vp::demosteps {

// A mouse pick of the entry whose text contains `text`; false when there is none.
inline bool PickEntry(QComboBox* combo, const QString& text, bool exact = false) {
    const int i = exact ? combo->findText(text) : combo->findText(text, Qt::MatchContains);
    if (i < 0) return false;
    combo->setCurrentIndex(i);
    emit combo->activated(i);
    return true;
}

// Exit, and No to the question whether to save the chart.
inline void CloseWithoutSaving(DemoMainRig& rig, DesignWindowBase* w) {
    rig.messages.QueueAnswer(MsgAnswer::No);
    w->CB_Exit_Click();
}

// A click on a grid row (1 = the first data row).
inline void ClickRow(DesignWindowBase& w, int32_t row) {
    w.findChild<QTableWidget*>("G_Fix")->setCurrentCell(row - 1, 0);
}

// A new SID or STAR chart on the airport, from the File menu and the window's airport list.
inline TerminalDesignWindow* NewTerminalChart(DemoMainRig& rig, const char* menuItem, int kind,
                                              const char* airportCombo, const std::string& icao) {
    if (demo::CentreMapOnAirport(*rig.main, icao) < 1) return nullptr;
    rig.main->RunMenuItem(menuItem);
    auto* w = dynamic_cast<TerminalDesignWindow*>(rig.windows->Window(kind));
    if (!w) return nullptr;
    auto* combo = w->findChild<QComboBox*>(airportCombo);
    if (!combo || !PickEntry(combo, QString::fromStdString(icao))) return nullptr;
    return w->ChartOf().Legs.UpperBound() >= 1 ? w : nullptr;
}

// New Approach Chart on the airport, then the runway from the window's list.
inline ApproachDesignWindow* NewApproach(DemoMainRig& rig, const std::string& icao,
                                         const std::string& runway) {
    if (demo::CentreMapOnAirport(*rig.main, icao) < 1) return nullptr;
    rig.main->RunMenuItem("MnuFileNewApp");
    auto* w = dynamic_cast<ApproachDesignWindow*>(rig.windows->Window(kChartApproach));
    if (!w) return nullptr;
    auto* airports = w->findChild<QComboBox*>("CB_Ap");
    if (airports->currentText().indexOf(QString::fromStdString(icao)) < 0 &&
        !PickEntry(airports, QString::fromStdString(icao)))
        return nullptr;
    if (!PickEntry(w->findChild<QComboBox*>("CB_Rwy"), QString::fromStdString(runway), true))
        return nullptr;
    return w;
}

// New EnRoute Chart between two airports, the map fitted to them first as the pilot would.
inline EnRouteDesignWindow* NewEnRoute(DemoMainRig& rig, const std::string& departure,
                                       const std::string& destination) {
    if (!rig.ShowAirportPair(departure, destination)) return nullptr;
    rig.main->RunMenuItem("MnuFileNewEnRoute");
    auto* w = dynamic_cast<EnRouteDesignWindow*>(rig.windows->Window(kChartEnRoute));
    if (!w) return nullptr;
    if (!PickEntry(w->findChild<QComboBox*>("CB_ApDept"), QString::fromStdString(departure)) ||
        !PickEntry(w->findChild<QComboBox*>("CB_ApDest"), QString::fromStdString(destination)))
        return nullptr;
    return w;
}

}  // namespace vp::demosteps
