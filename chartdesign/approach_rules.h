// SPDX-License-Identifier: GPL-3.0-or-later
// Rules of the approach window that need no widgets: the altitude spins' step and lower limit
// by leg type, and the choice of the chart's approach ILS (with the offset-ILS question).
#pragma once

#include <functional>
#include <string>

#include "charts/chart_env.h"
#include "core/charts/chart_record.h"

namespace vp {

struct AltitudeSpin {
    float StepFt = 0;
    float Minimum = 0;  // metres
};
// Final-approach fixes move by a tenth of the step; final and missed approach fixes stay above
// the runway, every other fix above the FAF's current altitude.
AltitudeSpin ApproachAltitudeSpin(const Chart& chart, int32_t legType, float stepFt);

// "Do you want to use ... as an offet ILS ?" for a localizer that is not the runway's own.
std::string OffsetIlsQuestion(const ChartNavaid& navaid, const ChartEnv& env);

// Navaid 1 of the final approach's first segment chosen: sets or clears the approach ILS.
// ask gets the question and answers Yes with true. Returns whether anything was decided
// (false when the slot or the row does not define the approach ILS).
bool AskOffsetIls(Chart& chart, int slot, int32_t navaid, int32_t rowLegType, int32_t rowPosition,
                  const ChartEnv& env, const std::function<bool(const std::string&)>& ask);

}  // namespace vp
