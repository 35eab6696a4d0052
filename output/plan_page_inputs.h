// SPDX-License-Identifier: GPL-3.0-or-later
// What a printed flight plan is drawn from, and where the next page continues.
#pragma once

#include <cstdint>
#include <string>

#include "charts/chart_env.h"
#include "flightplan/com_frequency.h"
#include "flightplan/plan_state.h"

namespace vp {

// Sections of the printed plan, in page order.
enum PlanPrintSection : int32_t {
    kPrintNotStarted = 0,
    kPrintFlightInfo = 2,
    kPrintDeparture = 3,
    kPrintWaypoints = 4,
    kPrintDestination = 5,
    kPrintAllDrawn = 6,
    kPrintFinished = 7,
};

// Where the next page begins: the section, and 0 when it starts there, else the next runway
// row (airport sections) or plan row (waypoints) to draw.
struct PlanPageState {
    int32_t Section = kPrintNotStarted;
    int32_t Item = 0;

    bool operator==(const PlanPageState&) const = default;
};

// True when no further page follows (any section number outside the known ones ends too).
bool PlanPrintFinished(const PlanPageState& state);

// The settings the pages read.
struct PlanPrintSettings {
    int32_t ShowMachAboveFL = 250;
    int32_t TasDepreciation = 33;
    int32_t Use025Spacing = -1;
    AtcComDefaults AtcDefaults;
    bool IcaoFirst = false;
    bool DegreesAndMinutes = true;
};

struct PlanPageInputs {
    const PlanState* Plans = nullptr;  // plan, rows, navaids and plan chart
    ChartEnv Env;
    PlanPrintSettings Settings;
    std::string Title;
    std::string Date;       // the header's date
    int FontReduction = 0;  // 1: all sizes a point smaller

    const PlanState& P() const;
    // The airplane the printed plan describes: the one its rows were generated with (the open
    // plan's when none was kept, as for rows made elsewhere).
    const AirplaneData& Airplane() const;
};

}  // namespace vp
