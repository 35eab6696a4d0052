// SPDX-License-Identifier: GPL-3.0-or-later
// The spin buttons, holding and procedure-turn boxes and reporting-point options of a design
// window, applied to the segment of a grid row. A refused step beeps and changes nothing.
#pragma once

#include <cstdint>

#include "charts/design_window.h"
#include "core/units/length_units.h"

namespace vp {

inline constexpr float kHighestFixAltitude = 30327.6f;  // metres, 99500 ft
inline constexpr float kOffNavaidMetres = 50;
inline constexpr float kProcTurnAngleMin = 30, kProcTurnAngleMax = 90, kProcTurnAngleDefault = 80;

void SpinInterceptRadial(DesignWindow& w, int32_t row, float step);
// The row's intercept radial shown again as the settings now give it; the radial set is kept.
void ShowInterceptRadial(DesignWindow& w, int32_t row);
void SpinInterceptCourse(DesignWindow& w, int32_t row, float step);
// step in feet, minimum in metres.
void SpinFixAltitude(DesignWindow& w, int32_t row, float step, float minimum);
void SpinNavaidRadial(DesignWindow& w, int32_t row, int slot, float step);
// step in NM.
void SpinNavaidDistance(DesignWindow& w, int32_t row, int slot, float step);
void SpinHoldCourse(DesignWindow& w, int32_t row, int32_t step);
void SpinProcTurnAngle(DesignWindow& w, int32_t row, int32_t step);

void ToggleHoldingPattern(DesignWindow& w, int32_t row, bool filling);
void ToggleProcedureTurn(DesignWindow& w, int32_t row, bool filling);
void SetHoldTurnDirection(DesignWindow& w, int32_t row, int option, bool filling);
void SetProcTurnDirection(DesignWindow& w, int32_t row, int option, bool filling);
void SetHoldMandatory(DesignWindow& w, int32_t row, int value, bool filling);
void SetReportingPoint(DesignWindow& w, int32_t row, int option);

}  // namespace vp
