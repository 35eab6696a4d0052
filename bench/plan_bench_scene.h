// SPDX-License-Identifier: GPL-3.0-or-later
// The plan of the generation benchmarks: Munich to Chicago O'Hare, about 4,000 NM, the route
// leg a fix every 4,000 / n NM with the nearest demo VOR/DME as its navaid 1.
#pragma once

#include <filesystem>

#include "charts/chart_navaid_builders.h"
#include "charts/chart_navaid_slots.h"
#include "charts/chart_segments.h"
#include "core/geo/geodesy.h"
#include "flightplan/plan_defaults.h"
#include "flightplan/plan_generation.h"
#include "flightplan/plan_row_build.h"
#include "platform/whole_file.h"
#include "tools/demoroute/demo_route_charts.h"
#include "tools/demoscenery/demo_sources.h"
#include "tools/testsupport/temp_folder.h"
#include "tools/worlddata/source_files.h"

namespace plan_bench {

using namespace vp;

// A whole flight plan is put together in memory for benchmarks to generate from repeatedly. The
// scene takes its departure from the demo chart world and its destination from fixed records, lays
// fixes along the great circle between them and gives each the closest station of a list. That
// list is made once per process, from the first of three candidate folders that holds the
// navigation data, or as a regular grid when nothing can be read. Generation writes its rows into
// the scene's state, so the scene must outlive the object that Gen returns.
inline std::filesystem::path NavDataFolder() {
    namespace fs = std::filesystem;
    std::error_code ec;
    // With the error code a failed lookup leaves an empty path and does not throw, and the other
    // candidates are still tried.
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    for (const fs::path& root : {fs::path(__FILE__).parent_path().parent_path(),
                                 exe.parent_path().parent_path().parent_path(), fs::current_path()})
        if (fs::exists(root / "data" / "navdata" / "nav.dat.gz", ec))
            return root / "data" / "navdata";
    return {};
}

// Every VOR/DME of the demo's navigation data; a 5° grid of stations when it is not there.
inline const std::vector<VorRecord>& DemoVorDmes() {
    // The vector is never freed, so references handed out by NearestVor hold until the process
    // ends.
    static const auto* vors = [] {
        auto* v = new std::vector<VorRecord>;
        try {
            for (const demo::SourceNavaid& n :
                 demo::ParseNavaids(ReadSourceFile(NavDataFolder() / "nav.dat.gz"))) {
                // The type code alone is not enough: the station's name must also contain DME.
                if (n.Type != 3 || n.Name.find("DME") == std::string::npos) continue;
                VorRecord r;
                r.Ident = n.Ident;
                r.Name = n.Name;
                r.Lat = static_cast<float>(n.Lat);
                r.Lon = static_cast<float>(n.Lon);
                // The source holds hundredths: 11630 becomes 116.3.
                r.Frequency = static_cast<float>(n.Freq / 100.0);
                // Nautical miles to metres: 130 NM becomes 240760, close to the fixed range of the
                // fallback grid.
                r.Range = static_cast<float>(n.RangeNm * 1852.0);
                r.Flags = 1;
                v->push_back(r);
            }
        } catch (const std::exception&) {
        }
        // This also runs after a read or parse error, since the handler above swallows it. The
        // grid has 33 latitudes by 72 longitudes, 2376 stations named V0 to V2375; 180 is left out
        // because it is the same meridian as -180.
        if (v->empty())
            for (int lat = -80; lat <= 80; lat += 5)
                for (int lon = -180; lon < 180; lon += 5) {
                    VorRecord r;
                    r.Ident = "V" + std::to_string(v->size());
                    r.Lat = static_cast<float>(lat);
                    r.Lon = static_cast<float>(lon);
                    r.Range = 240000;
                    r.Flags = 1;
                    v->push_back(r);
                }
        return v;
    }();
    return *vors;
}

// A linear search by ManhattanDistance in which the first of equally near stations wins. It needs
// a list with at least one entry, which the fallback grid guarantees.
inline const VorRecord& NearestVor(GeoPoint p) {
    const std::vector<VorRecord>& vors = DemoVorDmes();
    size_t best = 0;
    float bestD = 1e30f;
    for (size_t i = 0; i < vors.size(); ++i) {
        const float d = ManhattanDistance(p.Lon, p.Lat, vors[i].Lon, vors[i].Lat);
        if (d < bestD) {
            bestD = d;
            best = i;
        }
    }
    return vors[best];
}

inline AirportRecord Ohare() {
    AirportRecord a;
    a.Icao = "KORD";
    a.Name = "Chicago O'Hare Intl";
    a.Lat = 41.9786;
    a.Lon = -87.9048;
    a.Elevation = 205;
    return a;
}

inline RunwayRecord Ohare28R() {
    RunwayRecord r;
    r.Designator = {"28R", "10L"};
    r.Lat = 41.9866;
    r.Lon = -87.8970;
    r.Heading = 270;
    r.Length = 13000;
    r.Elevation = 205;
    return r;
}

// The plan state of one run with n route fixes.
struct Scene {
    demo::DemoChartWorld world;
    PlanState state;
    FlightPlannerSettings settings;
    vp::testing::TempFolder home;

    // n must be above zero because the spacing divides by it. The route gets n + 1 fixes, WP0 to
    // WPn.
    explicit Scene(int n) {
        demo::BuildDemoChartWorld(world);
        const ChartEnv env = world.Env();
        FlightPlan& p = state.CurrentPlan;
        InitNewPlan(p, state, NewPlanSettings{});
        p.Route.Departure = world.Scenery.AirportTable[demo::kDemoEddm];
        p.Route.Destination = Ohare();
        p.Route.DepRunways = demo::DemoRunwaysOf(world, demo::kDemoEddm);
        // Adds one -1 per runway from index 1 on, so a list of size 3 adds two entries.
        for (size_t i = 1; i < p.Route.DepRunways.size(); ++i)
            p.Route.DepRunwayChosen.push_back(-1);
        p.Route.DestRunways.push_back(Ohare28R());
        p.Route.DestRunwayChosen.push_back(-1);
        Chart& e = state.RouteCharts[kSlotEnRoute];
        ClearChart(e);
        e.Header.Kind = kChartEnRoute;
        e.Header.Name = "EDDM - KORD";
        e.DepAirport = p.Route.Departure;
        e.DestAirport = p.Route.Destination;
        const int32_t route = SetChartLeg(e, 0, kLegEnRouteRoute, "WP", "Waypoint", kTrue);
        const GeoPoint a{static_cast<float>(e.DepAirport.Lon),
                         static_cast<float>(e.DepAirport.Lat)};
        const GeoPoint b{static_cast<float>(e.DestAirport.Lon),
                         static_cast<float>(e.DestAirport.Lat)};
        float finalCourse = 0, distance = 0;
        const float course =
            GreatCircleCourseDistance(finalCourse, distance, a.Lon, a.Lat, b.Lon, b.Lat);
        for (int i = 0; i <= n; ++i) {
            GeoPoint at;
            // Each fix is measured from the departure, not from the fix before, so rounding does
            // not build up. The first lies 20 NM out and the last 20 NM short of the destination:
            // for 4000 NM and n = 100 the spacing is 39.6 NM and WP50 lies at 2000 NM.
            GreatCircleDestination(at.Lon, at.Lat, a.Lon, a.Lat, course,
                                   static_cast<float>(20 * 1852 + i * (distance - 40 * 1852) / n));
            const VorRecord& v = NearestVor(at);
            ChartNavaid nav;
            NavaidFromVor(nav, v);
            int32_t index = 0;
            // Neighbouring fixes often share a station, so an equal navaid already on the chart is
            // reused. Entries count from 1, which leaves 0 to mean not found.
            for (int32_t k = 1; k <= e.Navaids.UpperBound() && index == 0; ++k)
                if (e.Navaids[static_cast<size_t>(k)] == nav) index = k;
            if (index == 0) {
                e.Navaids.push_back(nav);
                index = e.Navaids.UpperBound();
            }
            NewSegment s;
            s.Ident = "WP" + std::to_string(i);
            s.NameSetByUser = kTrue;
            s.Lon = at.Lon;
            s.Lat = at.Lat;
            // Position i + 1 keeps the segments in flying order, starting at 1.
            const int32_t seg = InsertSegment(e, i + 1, route, s, env);
            ChartSegment& cs = e.Segments[static_cast<size_t>(seg)];
            SetNavaidSlot(cs, FindNavaidSlot(cs, index, true), index, kFalse, kFalse);
        }
        // The hook holds a pointer to this scene, so a copy of the scene would still write into
        // the original's home folder.
        state.Hooks.WriteFmsExport = [this](PlanState& s) {
            RecordWriter w;
            for (const PlanWaypoint& r : s.PlanWaypoints) WriteRecord(w, r);
            for (const PlanNavaid& r : s.PlanNavaids) WriteRecord(w, r);
            // Rows are gathered in memory, waypoints before navaids, and written in one go; each
            // generation replaces the same file.
            WriteFileAtomically(home.path() / "F0000000.dbf", w.Bytes());
        };
    }
    PlanGen Gen() { return MakePlanGen(state, world.Env(), settings, nullptr); }
};

}  // namespace plan_bench
