// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/planfilefixtures/plan_file_fixture.h"

#include "tools/worlddata/world_writers.h"

namespace vp::planfiles {

namespace {

// Assembles one fixed flight from LSZH to EDDM with the data that goes with it: plan, chart,
// navaids, route rows and intersections. BuildPlanFileFixture fills the plan first, because the
// chart copies its airports and the route then takes runways from the chart. The small helpers set
// the few fields that matter and leave the others at their defaults. Many values are repeated
// between the parts by hand, such as idents, positions and frequencies, so a change in one place
// often needs its twin changed too. Altitudes and lengths are in metres.
PlanNavaid Navaid(int32_t kind, const char* ident, float freq) {
    PlanNavaid n;
    n.Kind = kind;
    n.Ident = ident;
    n.Freq = freq;
    return n;
}

// Wind layers from the top (0) to the surface (3); -1 base, top and speed: unset.
AreaWeather QuietArea(float temperature, float visibility, float qnh) {
    // Fields not set here, such as the wind direction and the clouds, keep their defaults.
    AreaWeather a;
    a.WindBase = {-1, -1, -1, -1};
    a.WindTop = {-1, -1, -1, -1};
    a.WindSpeed = {-1, -1, -1, -1};
    a.WindLevelCode = {1, 1, 1, 1};
    a.Temperature = temperature;
    a.Visibility = visibility;
    a.Qnh = qnh;
    return a;
}

// Starts from a quiet area and overwrites the wind arrays. Layer 1 is absent and keeps -1 for
// base, top and speed, while the others join without a gap: 0 to 610, 610 to 3048 and 3048 to
// 10668 m.
AreaWeather DepartureArea() {
    AreaWeather a = QuietArea(15, 10, 1013.25f);
    a.WindPresent = {1, 0, 1, 1};
    a.WindBase = {3048, -1, 610, 0};
    a.WindTop = {10668, -1, 3048, 610};
    a.WindSpeed = {60, -1, 25, 10};
    // -90 is the same direction as 270, written as a negative angle.
    a.WindDirection = {-90, 0, 280, 270};
    a.WindLevelCode = {1, 1, 11, 1};
    a.WindTurbulence = {0, 0, 80, 0};
    a.CloudBase = {0, 0, 914};
    a.CloudTop = {0, 0, 1524};
    a.CloudCover = {0, 0, 5};
    a.CloudTurbulence = {80, 0, 0};
    a.CloudIcing = {1, 0, 0};
    return a;
}

// The heading belongs to end0: 160 goes with 16, and 34 is the opposite end.
RunwayRecord Runway(double lat, double lon, const char* end0, const char* end1, float heading) {
    RunwayRecord r;
    r.Lat = lat;
    r.Lon = lon;
    r.Length = 300;  // the airport point is then the runway's centre
    r.Heading = heading;
    r.Designator = {end0, end1};
    return r;
}

}  // namespace

// Sets what each row needs; the caller adds the rest to the row after it has been appended.
PlanWaypoint FixtureRow(const char* ident, const char* name, float lat, float lon,
                        int32_t section) {
    PlanWaypoint r;
    r.Ident = ident;
    r.Name = name;
    r.Lat = lat;
    r.Lon = lon;
    r.PlanSection = section;
    return r;
}

PlanFileFixture BuildPlanFileFixture() {
    PlanFileFixture f;
    FlightPlan& p = f.Plan;
    p.Route.Departure.Icao = "LSZH";
    p.Route.Departure.Name = "Zurich";
    p.Route.Departure.Lat = 47.5;
    p.Route.Departure.Lon = 8.5;
    p.Route.Departure.Elevation = 432;
    // Must match the entries filled below, which count from 1.
    p.Route.Departure.FreqCount = 2;
    p.Route.Departure.Freq[1] = {6, 118.1f};   // tower
    p.Route.Departure.Freq[2] = {8, 120.75f};  // approach
    p.Route.Destination.Icao = "EDDM";
    p.Route.Destination.Name = "Munich";
    p.Route.Destination.Lat = 48.125;
    p.Route.Destination.Lon = 9.5;
    p.Route.Destination.Elevation = 453;
    p.Route.CruiseAltitude = 10668;  // 35000 ft
    p.Targets.Fs2000On = 1;
    p.Targets.Fs2000File = "LSZHEDDM.PLN";
    p.Targets.Fs2000Ifr = 1;
    p.Targets.EfisOn = 1;
    p.Targets.EfisFile = "LSZHEDDM.efpu";
    p.Route.SlotChart[kSlotEnRoute].DepIcao = "LSZH";
    p.Route.SlotChart[kSlotEnRoute].DestIcao = "EDDM";
    p.Route.Navaid.Kind = 1;  // ILS 26L, 257 degrees magnetic
    // Ident and frequency are those of the last entry in f.Navaids below.
    p.Route.Navaid.Ident = "IMNE";
    p.Route.Navaid.Frequency = 110.5f;
    p.Route.Navaid.Course = 257;
    p.Route.Navaid.MagVar = -5;
    p.Targets.ProFlightOn = 1;
    p.Targets.ProFlightFile = "LSZHEDDM.pfp";
    p.Targets.ProFlightIfr = 1;
    p.Targets.ProFlightAirline = 12;
    p.Targets.ProFlightCallsign = "SWR123";
    p.Targets.DepartureTime = "12:00";
    p.Targets.PilotVoice = 3;
    p.Targets.Season = 2;
    // Channels: 2 ground, 3 tower, 4 departure, 5 delivery, 11 centre, 21 arrival, 22 and 23
    // destination tower (its default) and ground.
    const std::pair<int, float> channels[] = {{2, 121.9f},  {3, 118.1f},  {4, 125.95f},
                                              {5, 121.85f}, {11, 128.3f}, {21, 120.8f},
                                              {22, 129.2f}, {23, 121.8f}};
    // The channel number is itself the index into Freq, so the channels not listed keep their
    // defaults.
    for (auto [channel, mhz] : channels) p.Atc.Freq[static_cast<size_t>(channel)] = mhz;
    p.Airplane.MinTakeoffRunway = 1600;  // 5249 ft
    p.Airplane.TurnRate = 3;
    p.Airplane.TurnSpeed = 250;
    // Drops any areas the plan starts out with, so that it holds just the three added here,
    // departure first.
    p.WeatherAreas.clear();
    p.WeatherAreas.push_back(DepartureArea());
    p.WeatherAreas.push_back(QuietArea(10, 20, 1000));
    p.WeatherAreas.push_back(QuietArea(-5, 5, 1020));

    // Has to come after both airports are filled in above.
    f.PlanChart.DepAirport = p.Route.Departure;
    f.PlanChart.DestAirport = p.Route.Destination;
    f.PlanChart.DepRunways.push_back(Runway(47.5, 8.5, "16", "34", 160));
    f.PlanChart.DestRunways.push_back(Runway(48.125, 9.5, "26L", "08R", 260));
    // Index 1 is the runway just added, as these tables count from 1.
    p.Route.DepRunways.push_back(f.PlanChart.DepRunways[1]);
    p.Route.DestRunways.push_back(f.PlanChart.DestRunways[1]);
    // Goes into the route alone, which then has two destination runways while the chart has one.
    // It lies 0.005 degrees, about 550 m, north of 26L.
    p.Route.DestRunways.push_back(Runway(48.13, 9.5, "26R", "08L", 260));

    // Entry 0 is a filler. The order matters: KLO is entry 1 and ZUE entry 2, and their rows below
    // carry Nav1 -1 and -2; the final fix carries -4, the number of IMNE.
    f.Navaids = {PlanNavaid{}, Navaid(5, "KLO", 113.9f), Navaid(8, "ZUE", 345),
                 Navaid(4, "TRA", 112.5f), Navaid(1, "IMNE", 110.5f)};

    auto& rows = f.Rows;
    // Each row is appended and then completed through rows.back(), so those lines must stay
    // directly under their push_back. Latitudes rise by 0.0625 from row to row, and like the
    // longitudes they are multiples of 1/16, which a float holds exactly.
    rows.push_back(FixtureRow("LSZH", "Zurich", 47.5f, 8.5f, 0));
    rows.back().TimeToDest = 5700;  // 1:35
    rows.push_back(FixtureRow("KLO", "Kloten", 47.5625f, 8.625f, 1));
    rows.back().AltitudeType = 2;
    // 3048 m are 10000 ft, and the altitude of 1524 m below is 5000 ft.
    rows.back().ConstraintAltitude = 3048;
    rows.back().Nav1 = -1;
    rows.back().Altitude = 1524;
    rows.back().Procedure = "ALBIX 1A";
    rows.back().NavaidValid = -1;
    rows.back().TrueInCourse = 30;
    rows.push_back(FixtureRow("ZUE", "Zurich East", 47.625f, 8.75f, 2));
    rows.back().AltitudeType = 3;
    rows.back().ConstraintAltitude = 1828.8f;
    rows.back().Nav1 = -2;
    rows.back().Altitude = 1828.8f;
    rows.back().Procedure = "KUDES ONE";
    rows.back().TrueInCourse = 40;
    // The intersection TOC further down lies 0.054 degrees, about 6 km, north of this row.
    rows.push_back(FixtureRow("TOC", "Top of climb", 47.6875f, 8.8125f, 3));
    rows.back().Nav1 = -3;
    // 10058.4 m are 33000 ft, under the cruise altitude of 35000 ft set above.
    rows.back().Altitude = 10058.4f;
    rows.back().LegType = 1;
    rows.back().TrueInCourse = 50;
    rows.back().Airway = "UL607";
    // The intersection of the same name is 0.027 degrees north of this row, so moving either one
    // changes that distance.
    rows.push_back(FixtureRow("BOMBI", "Bombi", 47.75f, 8.875f, 3));
    rows.back().AltitudeType = 1;
    rows.back().ConstraintAltitude = 10058.4f;
    rows.back().FlyOver = -1;
    rows.back().LegType = 1;
    rows.back().TrueInCourse = 60;
    rows.back().Altitude = 10058.4f;
    rows.back().Airway = "UL607";
    rows.push_back(FixtureRow("TOD", "Top of descent", 47.8125f, 9.0f, 4));
    rows.back().Hold = -1;
    rows.back().LegType = 1;
    rows.back().TrueInCourse = 70;
    rows.back().Nav1 = -1;
    rows.back().Altitude = 10058.4f;
    rows.back().Procedure = "RILAX 1A";
    // Has exactly the position of the intersection RILAX below.
    rows.push_back(FixtureRow("RILAX", "Rilax", 47.875f, 9.125f, 5));
    rows.back().AltitudeType = 2;
    rows.back().ConstraintAltitude = 3048;
    rows.back().Altitude = 3048;
    rows.back().AltitudeKind = 10;
    rows.back().Procedure = "AMIKI FOUR";
    rows.back().TrueInCourse = 80;
    rows.push_back(FixtureRow("VEC", "Vectors", 47.9375f, 9.25f, 6));
    rows.back().SegmentType = 2;  // an intercept: its course is the intercept course
    rows.back().InterceptCourse = 95;
    rows.back().TrueInCourse = 90;
    rows.back().Altitude = 1524;
    rows.push_back(FixtureRow("FAF", "Final fix", 48.0f, 9.375f, 7));
    rows.back().AltitudeType = 1;
    // 914.4 m are 3000 ft.
    rows.back().ConstraintAltitude = 914.4f;
    rows.back().Nav1 = -4;
    rows.back().Altitude = 914.4f;
    rows.back().AltitudeKind = 11;
    rows.push_back(FixtureRow("MAP", "Missed approach", 48.0625f, 9.4375f, 8));
    rows.back().Altitude = 1524;
    // Repeats the position of the destination, and the altitude below repeats its elevation. It
    // shares section 8 with the missed approach row.
    rows.push_back(FixtureRow("EDDM", "Munich", 48.125f, 9.5f, 8));
    rows.back().Altitude = 453;

    // 0.027 degrees of latitude are about 3 km.
    f.Intersections = BuildIntersectionSet({IntersectionRecord{},
                                            IntersectionRecord{7, "BOMBI", 8.875f, 47.777f, 4},
                                            IntersectionRecord{7, "TOC", 8.8125f, 47.7415f, 4},
                                            IntersectionRecord{7, "RILAX", 9.125f, 47.875f, 2}});
    return f;
}

}  // namespace vp::planfiles
