// SPDX-License-Identifier: GPL-3.0-or-later
#include "chartdesign/approach_rules.h"

#include <cmath>

#include "charts/chart_navaid_builders.h"
#include "charts/chart_navaid_lookups.h"
#include "core/records/navaid_kinds.h"

namespace vp {

// Works out the step and lower limit of the altitude spins for a leg type, and decides whether a
// navaid picked in the approach window becomes the chart's approach ILS. Both jobs look up the
// destination runway by its 1-based number and carry on without it when that is out of range.
// AskOffsetIls accepts the runway's own ILS without asking, puts OffsetIlsQuestion to the user for
// another localizer, and then rewrites the chart's approach ILS fields.
AltitudeSpin ApproachAltitudeSpin(const Chart& chart, int32_t legType, float stepFt) {
    AltitudeSpin s;
    s.StepFt = stepFt;
    if (legType == kLegFinalApproach || legType == kLegMissedApproach) {
        const int32_t r = chart.DestRunway;
        if (r >= 1 && r <= chart.DestRunways.UpperBound())
            s.Minimum = static_cast<float>(chart.DestRunways[r].Elevation);
    } else if (chart.Legs.UpperBound() >= 2 && chart.Legs[2].Segments.Count() >= 1) {
        const int32_t faf = chart.Segments[chart.Legs[2].Segments[1]].ToFix;
        if (faf >= 1 && faf <= chart.Waypoints.UpperBound())
            s.Minimum = chart.Waypoints[faf].Altitude;
    }
    // The tenth is cut to a whole number after rounding: a step of 100 gives 10, and 25 gives 2.
    if (legType == kLegFinalApproach) s.StepFt = std::trunc(std::round(stepFt) / 10);
    return s;
}

std::string OffsetIlsQuestion(const ChartNavaid& navaid, const ChartEnv& env) {
    IlsRecord ils;
    NavaidToIlsRecord(ils, navaid, env);
    return "Do you want to use \r\n\r\n     " + navaid.Ident + " (" + IlsKindText(ils) + " " +
           navaid.Name + ")\r\n\r\nas an offet ILS ?";
}

bool AskOffsetIls(Chart& chart, int slot, int32_t navaid, int32_t rowLegType, int32_t rowPosition,
                  const ChartEnv& env, const std::function<bool(const std::string&)>& ask) {
    if (slot != 0 || rowLegType != kLegFinalApproach || rowPosition != 1) return false;
    bool use = false;
    const bool known = navaid >= 1 && navaid <= chart.Navaids.UpperBound();
    if (known) {
        const int32_t r = chart.DestRunway;
        ChartNavaid runwayIls;  // only a chosen ILS changes the chart's copy
        const int32_t own = r >= 1 && r <= chart.DestRunways.UpperBound()
                                ? FindRunwayIls(chart.Navaids, chart.DestRunways[r], runwayIls, env)
                                : 0;
        const ChartNavaid& n = chart.Navaids[navaid];
        // own is 0 when the runway is out of range and navaid is at least 1 here, so a missing
        // runway never counts as a match.
        if (navaid == own)
            use = true;
        else if (n.HasLocalizer && n.Frequency > 0)
            use = ask(OffsetIlsQuestion(n, env));
    }
    // Emptied whatever the decision was, so a refused question or an unknown navaid also removes
    // the earlier record.
    chart.ApproachIlsRecords.Reset();
    if (use) {
        IlsRecord ils;
        NavaidToIlsRecord(ils, chart.Navaids[navaid], env);
        chart.ApproachIlsRecords.push_back(ils);
        chart.ApproachIls = navaid;
        chart.ApproachIlsNavaid = chart.Navaids[navaid];
    } else {
        chart.ApproachIls = 0;
    }
    return true;
}

}  // namespace vp
