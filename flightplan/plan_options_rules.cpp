// SPDX-License-Identifier: GPL-3.0-or-later
#include "flightplan/plan_options_rules.h"

#include <algorithm>
#include <cmath>

namespace vp {

// Carries the planner options between the stored settings and the whole numbers the dialog's
// controls hold. Each table row ties a slider to one float setting through a member pointer, and
// both directions walk the table by index, so Limits[i] belongs to row i in reading and in
// storing. A new row also needs kPlanOptionSliders raised.
const std::array<PlanOptionSlider, kPlanOptionSliders> kPlanOptionSliderTable{{
    {&FlightPlannerSettings::ATCVectorsMaxAngle, "Max. ATC Turnangle", "Deg", 30, 180, 1, 10},
    {&FlightPlannerSettings::ATCVectorsMinSegLen, "Min. ATC Segment Length", "NM", 1, 20, 1, 2},
    {&FlightPlannerSettings::ATCFinalMinSegLen, "Min. ATC Approach Length", "NM", 3, 50, 1, 5},
    {&FlightPlannerSettings::VFRFinalMinSegLen, "Min. VFR Approach Length", "NM", 1, 20, 1, 2},
}};

PlanOptionValues PlanOptionsOf(const FlightPlannerSettings& settings) {
    PlanOptionValues v;
    for (size_t i = 0; i < kPlanOptionSliderTable.size(); ++i) {
        const PlanOptionSlider& row = kPlanOptionSliderTable[i];
        const double value = std::isfinite(settings.*row.Field) ? settings.*row.Field : row.Min;
        // A NaN or infinite setting has become Min by now, as clamp would pass a NaN on to the int
        // cast. In the first row 30.6 gives 31 and 250 gives 180.
        v.Limits[i] =
            static_cast<int>(std::clamp(std::round(value), double(row.Min), double(row.Max)));
    }
    v.EarlyTurn = settings.PROFLTEarlyTurn != 0 ? 1 : 0;
    v.AtcTime = std::clamp(settings.PROFLTATCTime, kAtcTimeMin, kAtcTimeMax);
    v.WeatherType = settings.DefWeatherType == kWeatherFs2000 ? kWeatherFs2000 : kWeatherFs98;
    return v;
}

void StorePlanOptions(FlightPlannerSettings& settings, const PlanOptionValues& values) {
    for (size_t i = 0; i < kPlanOptionSliderTable.size(); ++i)
        settings.*kPlanOptionSliderTable[i].Field = static_cast<float>(values.Limits[i]);
    settings.PROFLTEarlyTurn = values.EarlyTurn;
    settings.PROFLTATCTime = values.AtcTime;
    settings.DefWeatherType = values.WeatherType;
}

}  // namespace vp
