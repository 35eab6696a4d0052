// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/planfixtures/printed_plan.h"

#include <algorithm>
#include <string>

#include "tools/planfixtures/plan_fixtures.h"

namespace vp::planfix {

namespace {

// Fills a plan state with made-up but consistent values, without running the plan generation.
// MakePrintedPlan sets the header, route, radio, airplane and weather data, then calls Row for
// each waypoint along a 300 NM line flown at 420 knots. The shape decides the number of rows and
// runways and whether the rows carry a top of climb or descent distance.
constexpr float kCruiseMetres = 6096;  // FL200

Table1<RunwayRecord> Runways(size_t count, double nm) {
    Table1<RunwayRecord> list;
    for (size_t i = 1; i <= count; ++i) {
        // The two ends differ by 18, as opposite directions do: the first runway is 11/29 and 9100
        // ft long, the second 12/30 and 9200 ft.
        const std::string a = std::to_string(10 + i), b = std::to_string(28 + i);
        list.push_back(AxisRunway(a, b, nm, 90, 9000 + 100 * static_cast<float>(i)));
    }
    return list;
}

PlanWaypoint Row(size_t i, size_t last) {
    PlanWaypoint w;
    // The rows divide the 300 NM evenly, so last must be at least 1. With last at 10 they are 30
    // NM apart and row 1 lies at 40 NM.
    const GeoPoint at = East(10 + 300.0 * static_cast<double>(i) / static_cast<double>(last));
    w.Lon = static_cast<float>(at.Lon);
    w.Lat = static_cast<float>(at.Lat);
    w.Ident = i == 0 ? "AAAA" : i == last ? "BBBB" : "WP" + std::to_string(i);
    w.FullName = w.Ident + " Fix";
    w.MagInCourse = 90;
    w.HeadingMode = 5;
    w.LegNm = i == 0 ? 0 : 300.0f / static_cast<float>(last);
    w.GS = i == 0 ? 0 : 420;
    w.IAS = 280;
    w.LegTime = i == 0 ? 0 : w.LegNm / w.GS * 3600;
    // With last at 10, row 4 has 180 NM to go, which takes 1543 seconds at 420 knots.
    w.LegTimeToDest = static_cast<float>(last - i) * 300.0f / static_cast<float>(last) / 420 * 3600;
    w.FuelToDest = static_cast<float>(last - i) * 100;
    const size_t edge = std::min(i, last - i);
    // The profile rises 600 m per row from both ends. Cruise altitude needs 11 rows to either
    // side, so a plan of 11 rows peaks at 3000 m.
    w.Altitude = std::min(kCruiseMetres, 600.0f * static_cast<float>(edge));
    w.VerticalSpeed = i == 0 ? 0 : (i <= last / 2 ? 1500.0f : -1500.0f);
    w.AltitudeKind = 1;
    w.TocTodNm = -1;
    w.Airway = i > 0 && i < last ? "UL612" : "";
    return w;
}

}  // namespace

void MakePrintedPlan(PlanState& s, const PrintedPlanShape& shape) {
    FlightPlan& p = s.CurrentPlan;
    p.Header.Name = "Printed";
    p.Route.Departure = AxisAirport("AAAA", 10, 400);
    p.Route.Departure.Name = "Alpha";
    p.Route.Destination = AxisAirport("BBBB", 310, 300);
    p.Route.Destination.Name = "Bravo";
    p.Route.DepRunways = Runways(shape.DepRunways, 10);
    p.Route.DestRunways = Runways(shape.DestRunways, 310);
    p.Route.CruiseAltitude = kCruiseMetres;
    for (size_t slot = 0; slot < p.Atc.Freq.size(); ++slot)
        p.Atc.Freq[slot] = static_cast<float>(slot) * 0.5f + 118.2f;
    p.Atc.Callsign = "Speedbird";
    p.Atc.FlightNumber = "123";
    AirplaneData& a = p.Airplane;
    a.Name = "Jet";
    a.StallSpeed = 120;
    a.ClimbSpeed = 290;
    a.ClimbRate = 2.5f;
    a.CruiseSpeed = 300;
    a.OptimalFlightLevel = 200;
    a.DescentSpeed = 280;
    a.DescentRate = 2;
    p.WeatherAreas.resize(3);
    for (size_t i = 0; i < p.WeatherAreas.size(); ++i) {
        p.WeatherAreas[i].Temperature = 15;
        p.WeatherAreas[i].Qnh = 1013.25f;
    }

    // Fewer than two rows are raised to two, which keeps last above 0 for the divisions in Row.
    const size_t last = std::max<size_t>(shape.Rows, 2) - 1;
    s.PlanWaypoints.clear();
    for (size_t i = 0; i <= last; ++i) {
        PlanWaypoint w = Row(i, last);
        if (shape.Remarks && i > 0) w.TocTodNm = 5;
        s.PlanWaypoints.push_back(w);
    }
    // The totals go into the first row alone, which has to exist by now. Its time equals the
    // LegTimeToDest that Row gave it.
    s.PlanWaypoints[0].RemainingNm = 300;
    s.PlanWaypoints[0].TimeToDest = 300.0f / 420 * 3600;
    s.PlanNavaids.assign(1, PlanNavaid{});
    s.PlanChartGenerated = -1;
}

}  // namespace vp::planfix
