// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/demoroute/demo_route_charts.h"

#include <cmath>
#include <map>

#include "charts/chart_files.h"
#include "charts/chart_navaid_builders.h"
#include "charts/chart_navaid_lookups.h"
#include "charts/chart_navaid_slots.h"
#include "charts/chart_segments.h"
#include "charts/chart_upkeep.h"
#include "charts/file_chart_model.h"
#include "core/geo/geodesy.h"
#include "core/store/catalogue_files.h"
#include "tools/demoroute/demo_leg_builder.h"
#include "tools/demoscenery/demo_sources.h"

namespace vp::demo {

namespace {

// Flags of the scenery's VOR and ILS records, as the demo scenery writes them.
constexpr int16_t kDemoDmeFlag = 1;
// Combined by OR with the DME flag, so an ILS with both carries 65.
constexpr int16_t kDemoGlideSlopeFlag = 64;

}  // namespace

// The order of the airports is part of the contract: BuildDemoChartWorld pushes them in turn, and
// kDemoLszh, kDemoEddm and kDemoLsgg are the resulting table indexes. Inserting or moving an
// airport means changing those constants too.
const char* const kDemoChartAirportLines =
    "I\n1000 Version - the demo's airport lines\n"
    "1     1416 1 1 LSZH Zurich\n"
    "100   60.05   2   0 0.00 1 2 1 16   47.47558100  008.53594700    0.00   60.05 3  4 1 2"
    " 34   47.44543600  008.55673300  470.00    0.00 3  4 1 2\n"
    "100   60.05   2   0 0.00 1 2 1 14   47.48308100  008.53472500  149.96    0.00 3  4 1 2"
    " 32   47.46129400  008.56445600    0.00   60.05 2  7 0 0\n"
    "100   60.05   2   0 0.00 1 2 1 10   47.45894200  008.53747500    0.00   60.05 2  7 0 2"
    " 28   47.45660000  008.57044700    0.00   60.05 3  4 0 2\n"
    "50 12852 ATIS\n"
    "52 12192 CLNC DEL\n"
    "53 12190 GND\n"
    "54 11810 TWR\n"
    "55 12775 TERMINAL\n"
    "56 12595 DEP\n"
    "1     1487 1 0 EDDM Muenchen Franz-Josef Strauss\n"
    "100   60.05   2   0 0.00 1 2 1 08L  48.36276108  011.76755120    0.00    0.00 3  2 1 1"
    " 26R  48.36688292  011.82117080    0.00    0.00 3  2 1 1\n"
    "100   60.05   2   0 0.00 1 2 1 08R  48.34068697  011.75107536    0.00    0.00 3  2 1 1"
    " 26L  48.34481503  011.80467064    0.00    0.00 3  2 1 1\n"
    "102 H1   48.35890600  011.80185700 173.00   14.94   14.94   2 0   0 0.00 1\n"
    "102 H2   48.35892500  011.80208900 173.00   14.94   14.94   2 0   0 0.00 1\n"
    "102 H3   48.35894400  011.80232000 173.00   14.94   14.94   2 0   0 0.00 1\n"
    "102 H4   48.35874900  011.80188700 173.00   14.94   14.94   2 0   0 0.00 1\n"
    "102 H5   48.35876800  011.80212000 173.00   14.94   14.94   2 0   0 0.00 1\n"
    "102 H6   48.35878800  011.80235400 173.00   14.94   14.94   2 0   0 0.00 1\n"
    "102 H7   48.35952544  011.80440038 353.05   54.86   54.86   2 0   1 0.00 1\n"
    "50 12312 ATIS\n"
    "52 12172 CLNC DEL\n"
    "53 12197 GND\n"
    "54 11870 TWR\n"
    "54 12880 unnamed entity\n"
    "55 12390 RADAR\n"
    "1     1410 1 0 LSGG Geneva\n"
    "100   54.86   2   0 0.00 1 3 0 05   46.22579381  006.09093933  328.88   20.12 2  3 0 0"
    " 23   46.25039752  006.12706146    0.00   20.12 2  4 1 2\n"
    "100   29.87   3   0 0.00 0 0 0 05L  46.23481646  006.09953181  185.93    0.00 0  0 0 0"
    " 23R  46.24001038  006.10715805  303.89    0.00 0  0 0 0\n"
    "50 12475 ATIS\n"
    "50 13557 ATIS\n"
    "53 11870 Geneva Apron\n"
    "53 12167 Geneva Ground\n"
    "53 11970 Geneva Ground (auxiliary)\n"
    "54 11870 Geneva Tower\n"
    "54 11990 Geneva Tower (auxiliary)\n"
    "54 11970 Geneva Tower (instructed by ATC)\n"
    "55 13625 Geneva Arrival\n"
    "55 13132 Geneva Approach (instructed by ATC)\n"
    "55 12130 Geneva Departure (instructed by ATC)\n"
    "55 12030 Geneva Final\n"
    "56 11952 Geneva Departure\n";

// The type 3 rows become the VOR table and the type 4 rows the ILS table, each in this order,
// which the constants kDemoZue to kDemoGva, kDemoImnw and kDemoIzh rely on. Rows of type 6 and 12
// make no record of their own; they only add the glide-slope angle and the DME flag to the others.
const char* const kDemoChartNavaidLines =
    "I\n810 Version - the demo's radio aid lines\n"
    "3  47.59216700  008.81766700   1730 11005 130    0.0 ZUE  ZURICH EAST VOR-DME\n"
    "3  47.74583300  010.34972200   2529 10960 130    0.0 KPT  KEMPTEN VOR-DME\n"
    "3  48.26343100  011.31192500   1759 10840 130    1.0 MAH  MAISACH VOR-DME\n"
    "3  47.17830600  007.90591700   2417 11690  60    0.0 WIL  WILLISAU VOR-DME\n"
    "3  46.77758300  007.22350000   2659 11085 130    0.0 FRI  FRIBOURG VOR-DME\n"
    "3  46.46869400  006.44805600   1252 11390 100    0.0 SPR  ST. PREX VOR-DME\n"
    "3  46.25391700  006.13222200   1377 11575  50    0.0 GVA  GENEVA COINTRIN VOR-DME\n"
    "4  48.36240000  011.76279700   1467 10870  18     263.385 IMNW EDDM 26R ILS-cat-III\n"
    "6  48.36815800  011.81651900   1436 10870  15  300263.400 IMNW EDDM 26R GS\n"
    "4  47.44347200  008.55811100   1400 11050  18     154.990 IZH  LSZH 16  ILS-cat-III\n"
    "6  47.47305600  008.53952800   1365 11050  10  300155.005 IZH  LSZH 16  GS\n"
    "12  47.59216700  008.81766700   1730 11005 130    0.0 ZUE  ZURICH EAST VOR-DME\n"
    "12  47.74583300  010.34972200   2529 10960 130    0.0 KPT  KEMPTEN VOR-DME\n"
    "12  48.26343100  011.31192500   1759 10840 130    0.0 MAH  MAISACH VOR-DME\n"
    "12  47.17830600  007.90591700   2417 11690  60    0.0 WIL  WILLISAU VOR-DME\n"
    "12  46.77758300  007.22350000   2659 11085 130    0.0 FRI  FRIBOURG VOR-DME\n"
    "12  46.46869400  006.44805600   1252 11390 100    0.0 SPR  ST. PREX VOR-DME\n"
    "12  46.25391700  006.13222200   1377 11575  50    0.0 GVA  GENEVA COINTRIN VOR-DME\n"
    "12  47.47305600  008.53969400   1400 11050  18       0.200 IZH  LSZH 16  DME-ILS\n";

// The environment holds plain pointers into this world, so it must not outlive the world or a
// later rebuild of it. Before BuildDemoChartWorld has run, MagVar is null.
ChartEnv DemoChartWorld::Env() const {
    ChartEnv env;
    env.MagVar = Grid.get();
    env.Scenery = &Scenery;
    return env;
}

// Can be run again on the same world: the tables are emptied before they are filled. Airports and
// their runways come first, then the radio aids in two passes, because an ILS needs an angle that
// stands in a later row.
void BuildDemoChartWorld(DemoChartWorld& w) {
    // This frees any earlier grid, so an environment taken from the world before this call must be
    // taken anew.
    w.Grid = std::make_unique<MagVarGrid>();
    SceneryTables& t = w.Scenery;
    t.ResetSceneryArrays();
    // Emptied together with the scenery tables, as its indexes have to match those of
    // AirportTable.
    w.ElevationFt.Reset();
    for (const SourceAirportFull& a : ParseLandAirports(kDemoChartAirportLines)) {
        AirportRecord r;
        r.Icao = a.Icao;
        r.Name = a.Name;
        const auto centre = a.Centre();
        r.Lat = centre[0];
        r.Lon = centre[1];
        r.Elevation = Metres(a.ElevationFt);
        r.MergeCount = 1;
        // The airport record holds metres, while the leg builder is given feet. Keeping the
        // source's feet spares a rounding trip there and back.
        w.ElevationFt.push_back(a.ElevationFt);
        for (const SourceFrequency& f : a.Frequencies) {
            // The count is raised before it is used as the index, so slot 0 stays unused. With N
            // slots the last one written is N - 1, and further frequencies are dropped.
            if (r.FreqCount + 1 >= kAirportFrequencySlots) break;
            r.Freq[static_cast<size_t>(++r.FreqCount)] = {f.Kind(), static_cast<float>(f.Mhz())};
        }
        t.AirportTable.push_back(r);
        for (const SourceRunway& s : a.Runways) {
            // One record stands for the whole runway, seen from its first end. The opposite end
            // only appears when TakeDemoAirport adds the reciprocals to a chart's own list.
            RunwayRecord rw;
            const SourceRunwayEnd& e0 = s.Ends[0];
            const SourceRunwayEnd& e1 = s.Ends[1];
            rw.Designator = {e0.Designator, e1.Designator};
            // The record's position is the middle of the runway, not a threshold;
            // BuildDemoIlsApproach depends on that. A plain mean of the longitudes works as long
            // as the two ends do not lie on either side of the 180 degree meridian.
            rw.Lat = (e0.Lat + e1.Lat) / 2;
            rw.Lon = (e0.Lon + e1.Lon) / 2;
            // The rhumb functions take longitude before latitude, the reverse of the order in the
            // source rows.
            const auto lat0 = static_cast<float>(e0.Lat), lon0 = static_cast<float>(e0.Lon);
            const auto lat1 = static_cast<float>(e1.Lat), lon1 = static_cast<float>(e1.Lon);
            // Runs from the first end to the second, so it belongs to Designator[0]: for LSZH
            // 16/34 it comes to about 155 degrees.
            rw.Heading = RhumbCourse(lon0, lat0, lon1, lat1);
            // The distance comes in metres and is stored in feet: LSZH 16/34 is about 3,700 m, so
            // some 12,100 ft.
            rw.Length =
                static_cast<float>(RhumbDistance(lon0, lat0, lon1, lat1) * kDemoFeetPerMetre);
            rw.Width = static_cast<float>(s.WidthM * kDemoFeetPerMetre);
            rw.Elevation = r.Elevation;
            rw.Surface = s.SurfaceCode();
            // The ICAO code is the only link from a runway to its airport; DemoRunwaysOf searches
            // by it.
            rw.Text = a.Icao;
            t.RunwayTable.push_back(rw);
        }
    }
    // Glide-slope angles by the localizer's ident and airport.
    const std::vector<SourceNavaid> navaids = ParseNavaids(kDemoChartNavaidLines);
    // Collected in a pass of its own because the type 4 row of an ILS stands before its type 6
    // row. The key joins the ident and the first four letters of the name, for example "IMNWEDDM".
    std::map<std::string, double> glideSlopes;
    for (const SourceNavaid& n : navaids)
        if (n.Type == 6) glideSlopes[n.Ident + n.Name.substr(0, 4)] = GlideSlopeDegrees(n);
    // Built from the whole list before any record is made, since the type 12 rows come last.
    const SourceDmeIndex dmes(navaids);
    for (const SourceNavaid& n : navaids) {
        const int16_t dme = dmes.Has(n) ? kDemoDmeFlag : 0;
        if (n.Type == 3) {
            VorRecord v;
            v.Ident = n.Ident;
            v.Name = n.Name;
            v.Lat = static_cast<float>(n.Lat);
            v.Lon = static_cast<float>(n.Lon);
            v.Elevation = Metres(n.ElevationFt);
            // The source counts in hundredths of a MHz: 11005 becomes 110.05.
            v.Frequency = static_cast<float>(n.Freq / 100.0);
            v.Range = static_cast<float>(n.RangeNm * kDemoNm);
            v.Flags = dme;  // the bearing works, with the DME the scenery gives it
            t.VorTable.push_back(v);
        } else if (n.Type == 4) {
            IlsRecord i;
            i.Ident = n.Ident;
            i.Name = n.Name;
            i.Lat = static_cast<float>(n.Lat);
            i.Lon = static_cast<float>(n.Lon);
            i.Elevation = Metres(n.ElevationFt);
            i.Frequency = static_cast<float>(n.Freq / 100.0);
            i.Range = static_cast<float>(n.RangeNm * kDemoNm);
            // Keeps only what is below 1000, so a plain course such as 263.385 passes unchanged.
            i.Course = static_cast<float>(std::fmod(n.Extra, 1000.0));
            // The lookup must form its key exactly as the pass above does. A localizer without a
            // matching type 6 row gets the angle 0, which the map's operator[] inserts.
            i.GlideSlope = static_cast<float>(glideSlopes[n.Ident + n.Name.substr(0, 4)]);
            i.Flags = static_cast<int16_t>(kDemoGlideSlopeFlag | dme);
            t.IlsTable.push_back(i);
        }
    }
}

// Returns copies, so the caller can add reciprocal ends without touching the world. The airport
// must be a valid index from 1; one without runways gives an empty list.
Table1<RunwayRecord> DemoRunwaysOf(const DemoChartWorld& w, int32_t airport) {
    Table1<RunwayRecord> list;
    const std::string& icao = w.Scenery.AirportTable[static_cast<size_t>(airport)].Icao;
    for (int32_t i = 1; i <= w.Scenery.RunwayTable.UpperBound(); ++i)
        if (w.Scenery.RunwayTable[static_cast<size_t>(i)].Text == icao)
            list.push_back(w.Scenery.RunwayTable[static_cast<size_t>(i)]);
    return list;
}

// The kind is set after the clearing, so that the clearing cannot undo it.
Chart StartDemoChart(int16_t kind) {
    Chart c;
    ClearChart(c);
    c.Header.Kind = kind;
    return c;
}

// The airport record and its runways are copied into the chart, which therefore does not depend on
// the world afterwards for them.
void TakeDemoAirport(Chart& c, const DemoChartWorld& w, int32_t airport, bool departure) {
    (departure ? c.DepAirport : c.DestAirport) =
        w.Scenery.AirportTable[static_cast<size_t>(airport)];
    Table1<RunwayRecord>& ends = departure ? c.DepRunways : c.DestRunways;
    ends = DemoRunwaysOf(w, airport);
    // Needed before any search with DemoRunwayEnd: the table holds EDDM's northern runway as 08L
    // with 26R second, and only its reciprocal has 26R in first place.
    AddReciprocalRunways(ends);
}

// Compares the first designator only, and exactly: "08" does not find "08L". Callers have to
// expect 0, which is no valid entry.
int32_t DemoRunwayEnd(const Table1<RunwayRecord>& ends, const std::string& designator) {
    for (int32_t i = 1; i <= ends.UpperBound(); ++i)
        if (ends[static_cast<size_t>(i)].Designator[0] == designator) return i;
    return 0;
}

// The result is an index into the chart's own navaids, the number Tune expects, and not the VOR's
// index in the world.
int32_t AddDemoVor(Chart& c, const DemoChartWorld& w, int32_t vor) {
    ChartNavaid n;
    NavaidFromVor(n, w.Scenery.VorTable[static_cast<size_t>(vor)]);
    return AddNavaid(c, n);
}

// Builds three legs in flying order, each starting on the very waypoint where the one before
// ended. spec.Vors must hold at least one VOR, as the first one sets the direction of the
// departure leg.
Chart BuildDemoRouteChart(const DemoChartWorld& w, const DemoRouteSpec& spec) {
    const ChartEnv env = w.Env();
    Chart c = StartDemoChart(kChartEnRoute);
    TakeDemoAirport(c, w, spec.Departure, true);
    TakeDemoAirport(c, w, spec.Destination, false);
    // Runs parallel to spec.Vors: entry i is the chart's navaid for the VOR at i, used when the
    // route leg is tuned below.
    std::vector<int32_t> navaids;
    for (int32_t k : spec.Vors) navaids.push_back(AddDemoVor(c, w, k));
    const AirportRecord& from = c.DepAirport;
    const AirportRecord& to = c.DestAirport;
    const GeoPoint dep = At(from);
    const GeoPoint first = At(w.Scenery.VorTable[static_cast<size_t>(spec.Vors.front())]);

    const int32_t depLeg = SetChartLeg(c, 0, kLegEnRouteDeparture, from.Icao, from.Name, kTrue);
    LegBuilder d{c, depLeg, env};
    d.Next(from.Icao, from.Name, dep, static_cast<float>(w.ElevationFt[spec.Departure]));
    const int32_t out =
        d.Next("WP/1", "", From(dep, 6, RhumbCourse(dep.Lon, dep.Lat, first.Lon, first.Lat)), 5000);

    const int32_t route = SetChartLeg(c, 0, kLegEnRouteRoute, "WP", "Waypoint", kTrue);
    LegBuilder r{c, route, env};
    // Reuses the waypoint of WP/1 instead of making a second one at the same place, so the two
    // legs stay joined.
    r.NextAt(d.FixOf(out));
    // Carries the segment that ends at the latest VOR out of the loop; the destination leg starts
    // from its fix.
    int32_t last = 0;
    for (size_t i = 0; i < spec.Vors.size(); ++i) {
        const VorRecord& v = w.Scenery.VorTable[static_cast<size_t>(spec.Vors[i])];
        last = r.Next(v.Ident, v.Name, At(v), spec.RouteFeet, kAltitudeAtOrAbove);
        Tune(c, last, navaids[i], false);
    }
    const int32_t destLeg =
        SetChartLeg(c, 0, kLegEnRouteDestination, to.Icao, spec.DestinationLegName, kTrue);
    LegBuilder e{c, destLeg, env};
    e.NextAt(r.FixOf(last));
    e.Next(to.Icao, to.Name, At(to), static_cast<float>(w.ElevationFt[spec.Destination]));
    // AddChartsToHome recognises a chart by this name, so two routes for one home need different
    // names.
    c.Header.Name = spec.Name;
    // Comes last, once airports, navaids and legs are all in place.
    FillChartHeader(c);
    return c;
}

Chart BuildDemoEnRouteChart(const DemoChartWorld& w) {
    // Its own name: the demo's other company route is Zurich's to Geneva. The fixes' minimum
    // is one of the region's airways: held at the cruise level, MAH (22 NM before Munich) would
    // leave no room to descend to the approach.
    return BuildDemoRouteChart(w, {kDemoLszh,
                                   kDemoEddm,
                                   {kDemoZue, kDemoKpt, kDemoMah},
                                   10000,
                                   "Muenchen",
                                   kDemoEnRouteName});
}

// Works outwards from the localizer antenna: the threshold is placed on its line, and the final
// and initial fixes are measured from there. spec.Runway must name an end of spec.Airport, because
// the index found for it is used to read the runway list.
Chart BuildDemoIlsApproach(const DemoChartWorld& w, const DemoApproachSpec& spec) {
    const ChartEnv env = w.Env();
    Chart c = StartDemoChart(kChartApproach);
    TakeDemoAirport(c, w, spec.Airport, false);
    c.DestRunway = DemoRunwayEnd(c.DestRunways, spec.Runway);
    const IlsRecord& loc = w.Scenery.IlsTable[static_cast<size_t>(spec.Ils)];
    ChartNavaid ils;
    NavaidFromIls(ils, loc, env);
    const int32_t localizer = AddNavaid(c, ils);
    // The chart keeps the localizer in three forms: the index among its navaids, a copy of that
    // navaid, and the scenery record itself.
    c.ApproachIls = localizer;
    c.ApproachIlsNavaid = ils;
    c.ApproachIlsRecords.push_back(loc);
    const int32_t missedVor = AddDemoVor(c, w, spec.MissedVor);

    // Fixes on the localizer line, measured out from the antenna against the course.
    const GeoPoint antenna = At(loc);
    // The direction from the antenna back towards arriving aircraft: for IMNW 263.385 + 180 =
    // 443.385, which normalizes to 83.385.
    const float outbound = Normalize360(loc.Course + 180);
    const RunwayRecord& end = c.DestRunways[static_cast<size_t>(c.DestRunway)];
    GeoPoint threshold;
    // From the middle of the runway, half its length against the landing direction leads to the
    // threshold. The length is in feet and the function takes metres: for 26R about 4,000 m, so
    // some 2,000 m.
    RhumbDestination(threshold, end.Lon, end.Lat, end.Length / kDemoFeetPerMetre / 2, outbound);
    const double thresholdNm =
        RhumbDistance(antenna.Lon, antenna.Lat, threshold.Lon, threshold.Lat) / kDemoNm;
    // Only the distance of the computed threshold is kept, about 2.3 NM for 26R, and laid off
    // along the localizer line. This way the threshold and the fixes measured from it at the
    // outbound angle lie on one line, even if the runway's own line differs slightly.
    const GeoPoint thr = From(antenna, thresholdNm, outbound);
    // Stored in metres, about 1,372, unlike the feet given to the leg builder. It has to agree
    // with the 4500 ft of the FAF segment below.
    c.FafAltitude = static_cast<float>(4500 / kDemoFeetPerMetre);

    // The order in which the legs are created numbers them: missed approach 1, final 2, initial 3.
    const int32_t missed = SetChartLeg(c, 0, kLegMissedApproach, "MA", "Missed Approach", kTrue);
    LegBuilder ma{c, missed, env};
    // Uses the localizer course itself, not the outbound one, since the climb goes on in the
    // landing direction.
    ma.Next("MA", "Climb", From(antenna, 2, loc.Course), 3500, kAltitudeAtOrAbove);
    const VorRecord& vor = w.Scenery.VorTable[static_cast<size_t>(spec.MissedVor)];
    const int32_t toVor = ma.Next(vor.Ident, spec.MissedVorName, At(vor), 5000);
    Tune(c, toVor, missedVor, true);
    // The hold belongs to the segment that ends at the VOR, so it is flown on reaching it.
    c.Segments[static_cast<size_t>(toVor)].Hold = kTrue;
    c.Segments[static_cast<size_t>(toVor)].HoldCourse = spec.HoldCourse;

    const std::string rw = "RW" + std::string(spec.Runway);
    const int32_t final =
        SetChartLeg(c, 0, kLegFinalApproach, "ILS", "Rwy " + std::string(spec.Runway), kTrue);
    LegBuilder fa{c, final, env};
    // Distances count from the threshold, not the antenna: for 26R the FAF is about 9.8 NM from
    // the antenna.
    const int32_t faf = fa.Next("FAF", "Final Approach Fix", From(thr, 7.5, outbound), 4500);
    const int32_t mm = fa.Next("MM", "Middle Marker", From(thr, 0.6, outbound), 1700);
    const int32_t rwy = fa.Next(rw, "Threshold", thr,
                                static_cast<float>(w.ElevationFt[spec.Airport]), kAltitudeApproach);
    for (int32_t s : {faf, mm, rwy}) Tune(c, s, localizer, true);

    // BuildDemoViaStar reads this leg as number 3 and takes its first two fixes for the end of a
    // via and its inbound course, so neither the leg's number nor those positions can change
    // alone.
    const int32_t initial =
        SetChartLeg(c, 0, kLegInitialApproach, spec.InitialIdent, spec.InitialName, kTrue);
    LegBuilder ia{c, initial, env};
    // The angles close in on the localizer line as the distance shrinks: for IMNW 43.385 degrees
    // at 20 NM, 53.385 at 12 NM and 83.385 at the FAF.
    ia.Next(spec.InitialIdent, spec.InitialName, From(thr, 20, outbound - 40), 7000);
    ia.Next("IAF", "Initial Approach Fix", From(thr, 12, outbound - 30), 6000);
    // Ends on the final leg's own FAF waypoint, and is already tuned to the localizer to intercept
    // it.
    const int32_t intoFaf = ia.NextAt(fa.FixOf(faf));
    Tune(c, intoFaf, localizer, true);
    // Sharing the FAF joins the two legs in position; this entry names the final approach as the
    // leg that follows.
    c.Legs[static_cast<size_t>(initial)].NextLeg = {final, 2};
    RecomputeLegCourses(c, initial, 1, false, env);
    FillChartHeader(c);
    return c;
}

Chart BuildDemoApproachChart(const DemoChartWorld& w) {
    return BuildDemoIlsApproach(
        w, {kDemoEddm, "26R", kDemoImnw, kDemoMah, "Maisach", 83, "ROTAX", "Rotax"});
}

// Entering comes before saving, and a result of 0 from it means failure, in which case nothing is
// saved. The chart is not const because entering it can change it.
bool AddToCatalogue(DataStore& store, Chart& chart) {
    // As the save dialog enters a new chart: with its airports' positions, so the catalogue
    // trees find it around them.
    if (EnterNewChart(chart, store, chart.Header.Name) == 0) return false;
    return SaveChart(chart, store);
}

bool AddDemoCharts(const std::filesystem::path& home, std::string* error) {
    DemoChartWorld world;
    BuildDemoChartWorld(world);
    // The route comes first in the list, so it is already saved if the approach then fails.
    return AddChartsToHome(home, {BuildDemoEnRouteChart(world), BuildDemoApproachChart(world)},
                           error);
}

// Takes the charts by value, as entering them may change them. There is no rollback: after a
// failure the charts saved before it remain, and a later run skips them by name.
bool AddChartsToHome(const std::filesystem::path& home, std::vector<Chart> charts,
                     std::string* error) {
    DataStore store;
    store.HomeFolder = home;
    // Only this result stops the work; after any other one the charts are added to whatever the
    // store then holds.
    if (ReadChartCatalogue(store) == StoreReadResult::EndProgram) {
        if (error) *error = "the chart catalogue of " + home.string() + " cannot be read";
        return false;
    }
    for (Chart& chart : charts) {
        bool listed = false;
        // Searches the catalogue anew for each chart and compares names only. A listed chart is
        // left as it is even if its content differs, so a changed demo chart does not reach a home
        // that already has one of that name.
        for (int32_t i = 1; i <= store.ChartCatalog.UpperBound(); ++i)
            listed = listed || store.ChartCatalog[static_cast<size_t>(i)].Name == chart.Header.Name;
        if (listed) continue;
        if (!AddToCatalogue(store, chart)) {
            if (error) *error = "the demo chart " + chart.Header.Name + " cannot be saved";
            return false;
        }
    }
    // Also reached when every chart was listed already and nothing was written.
    return true;
}

}  // namespace vp::demo
