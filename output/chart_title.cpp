// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/chart_title.h"

#include "charts/chart_upkeep.h"
#include "core/charts/chart_codes.h"

namespace vp {

namespace {
// Words the default print title and sets the dialog fields that depend on the print choice.
// ChoosePrintWhat stores the choice and takes the title from GenChartDefName, which decides
// between plan, design and scenery wording. A null plan or design is read as an empty record, so a
// title still comes out.
constexpr int kSidKind = 2;
constexpr int kEnRouteKind = 3;

std::string PlanPart(const FlightPlan* plan) {
    static const FlightPlan kEmpty;
    const FlightPlan& p = plan ? *plan : kEmpty;
    const std::string& name = p.Header.Name;
    // The quote after the name closes the one GenChartDefName has opened before it.
    return (name.empty() ? std::string("untitled") : name) + "' from " + p.Route.Departure.Name +
           " to " + p.Route.Destination.Name;
}

std::string DesignTitle(const ChartTitleFacts& f) {
    static const Chart kEmpty;
    const Chart& c = f.Design ? *f.Design : kEmpty;
    const int k = f.ActiveDesignKind;
    const std::string dep = FormatAirportName(c.DepAirport.Name, c.DepAirport.Icao, f.IcaoFirst);
    const std::string dest = FormatAirportName(c.DestAirport.Name, c.DestAirport.Icao, f.IcaoFirst);
    // A kind outside the name table leaves the name empty instead of reading past the table.
    std::string s =
        std::string(k >= 0 && k < kChartKindCount ? kChartKindNames[k] : "") + " Chart ";
    if (k == kSidKind)
        s += "for " + dep;
    else if (k == kEnRouteKind)
        s += "from " + dep + " to " + dest;
    else
        s += "for " + dest;
    s += ": ";
    s += c.Header.Name.empty() ? std::string("(New Chart)") : "'" + c.Header.Name + "'";
    return s;
}
}  // namespace

std::string GenChartDefName(PrintChoice choice, const ChartTitleFacts& f) {
    if (choice == PrintChoice::Flightplan) {
        if (!f.PlanWindowVisible || !f.PlanPageVisible)
            return std::string(kNoFlightplanTitle) + ".";
        return "Flightplan '" + PlanPart(f.Plan) + ".";
    }
    // The order is the priority: an open plan window wins over an active design, and the area
    // caption is used when there is neither.
    if (f.PlanWindowVisible) return "Flightplan Chart '" + PlanPart(f.Plan) + ".";
    if (f.ActiveDesignKind != 0) return DesignTitle(f) + ".";
    return "Scenery Chart: " + f.AreaCaption + ".";
}

void ChoosePrintWhat(PrintDialogModel& m, PrintChoice choice, const ChartTitleFacts& facts) {
    m.Choice = choice;
    const bool chart = choice == PrintChoice::CurrentChart;
    m.ColourEnabled = chart;
    m.Orientation = chart ? PaperOrientation::Landscape : PaperOrientation::Portrait;
    m.Title = GenChartDefName(choice, facts);
}

}  // namespace vp
