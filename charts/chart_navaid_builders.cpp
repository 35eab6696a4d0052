// SPDX-License-Identifier: GPL-3.0-or-later
#include "charts/chart_navaid_builders.h"

#include "core/geo/geodesy.h"
#include "core/records/navaid_kinds.h"
#include "scenery/merge/airport_match.h"

namespace vp {

namespace {

// Turns scenery records of different kinds into the one navaid form that charts use, and turns
// such a navaid back into an ILS record. Each conversion to a navaid first resets it and fills the
// common fields, then adds what its kind provides, so fields without a source keep the reset
// values. Courses are magnetic in the navaid and true in the runway and ILS records, with the grid
// variation added one way and subtracted the other.
constexpr float kNoCourse = -1;
constexpr float kNoGlideSlope = -1;
constexpr int16_t kIlsBaseFlags = 128;
constexpr int16_t kIlsDmeFlag = 1;
constexpr int16_t kIlsGlideSlopeFlag = 64;

int16_t Flag(bool set) {
    return set ? kTrue : kFalse;
}

// Kind, text, position, names and the fields no source of this kind has.
void StartNavaid(ChartNavaid& n, int32_t kind, float lon, float lat, const std::string& ident,
                 const std::string& name) {
    // Clears what a reused navaid still holds; anything set before this call is lost, so callers
    // add their own fields afterwards.
    n = ChartNavaid{};
    n.Kind = kind;
    n.KindText = NavaidKindText(kind);
    n.Lon = lon;
    n.Lat = lat;
    n.Ident = ident;
    n.Name = name;
    n.Course = kNoCourse;
    n.GlideSlope = kNoGlideSlope;
}

}  // namespace

void NavaidFromAirport(ChartNavaid& navaid, const AirportRecord& airport, const ChartEnv& env) {
    const auto lon = static_cast<float>(airport.Lon);
    const auto lat = static_cast<float>(airport.Lat);
    StartNavaid(navaid, kNavAirport, lon, lat, airport.Icao, airport.Name);
    navaid.Range = kAirportNavaidRange;
    // Airports carry no variation of their own here, so it is taken from the grid at their
    // position.
    navaid.MagVar = env.GridVariation(lon, lat);
}

void NavaidFromRunway(ChartNavaid& navaid, const RunwayRecord& runway, const ChartEnv& env) {
    const auto lon = static_cast<float>(runway.Lon);
    const auto lat = static_cast<float>(runway.Lat);
    const auto& airports = env.Airports();
    // Index 0 or below means no airport was found at the runway, and the ident then stays empty.
    const int32_t at = FindAirportAtPoint(lon, lat, airports, 1, airports.UpperBound());
    const std::string icao = at > 0 ? airports[at].Icao : std::string();
    StartNavaid(navaid, kNavRunwayEnd, lon, lat, icao,
                runway.Designator[0] + "/" + runway.Designator[1]);
    navaid.Range = kRunwayNavaidRange;
    navaid.MagVar = env.GridVariation(lon, lat);
    navaid.HasLocalizer = kTrue;
    // A runway gets a course as an ILS does, made magnetic and brought back into the circle:
    // heading 358 with variation 5 gives 3.
    navaid.Course = Normalize360(runway.Heading + navaid.MagVar);
}

void NavaidFromIntersection(ChartNavaid& navaid, const IntersectionRecord& intersection,
                            const ChartEnv& env) {
    StartNavaid(navaid, kNavIntersection, intersection.Lon, intersection.Lat, intersection.Name,
                "Intersection");
    navaid.Range = kIntersectionNavaidRange;
    navaid.MagVar = env.GridVariation(intersection.Lon, intersection.Lat);
}

void NavaidFromMarker(ChartNavaid& navaid, const MarkerRecord& marker, const std::string& name) {
    StartNavaid(navaid, MarkerNavaidKind(marker), marker.Lon, marker.Lat, MarkerIdent(marker),
                name);
    navaid.Frequency = -1;
    // Not looked up for markers: -1 stands here whatever the position.
    navaid.MagVar = -1;
    navaid.Range = kMarkerNavaidRange;
}

void NavaidFromNdb(ChartNavaid& navaid, const NdbRecord& ndb) {
    StartNavaid(navaid, kNavNdb, ndb.Lon, ndb.Lat, ndb.Ident, ndb.Name);
    navaid.Frequency = ndb.Frequency;
    navaid.Range = ndb.Range;
    // The variation comes from the record's Reserved field, not from the grid.
    navaid.MagVar = ndb.Reserved;
    navaid.HasBearing = kTrue;
}

void NavaidFromVor(ChartNavaid& navaid, const VorRecord& vor) {
    StartNavaid(navaid, VorNavaidKind(vor), vor.Lon, vor.Lat, vor.Ident, vor.Name);
    navaid.Frequency = vor.Frequency;
    navaid.Range = vor.Range;
    navaid.MagVar = vor.MagVar;
    // Bearing and DME are set separately, so a station may offer one without the other.
    navaid.HasBearing = Flag(VorHasBearing(vor));
    navaid.HasDme = Flag(VorHasDme(vor));
}

void NavaidFromIls(ChartNavaid& navaid, const IlsRecord& ils, const ChartEnv& env) {
    StartNavaid(navaid, IlsNavaidKind(ils), ils.Lon, ils.Lat, ils.Ident, ils.Name);
    navaid.Frequency = ils.Frequency;
    navaid.Range = ils.Range;
    navaid.MagVar = ils.MagVar;
    navaid.GlideSlope = ils.GlideSlope;
    navaid.HasDme = Flag(IlsHasDme(ils));
    navaid.HasLocalizer = kTrue;
    navaid.HasGlideSlope = Flag(IlsHasGlideSlope(ils));
    // The grid variation is used here, not the record's own MagVar stored above, and the two can
    // differ. The sum is not normalised: 358 with variation 5 becomes 363, and NavaidToIlsRecord
    // takes the same 5 off again to give 358.
    navaid.Course = ils.Course + env.GridVariation(ils.Lon, ils.Lat);
}

void NavaidToIlsRecord(IlsRecord& ils, const ChartNavaid& navaid, const ChartEnv& env) {
    ils.Lat = navaid.Lat;
    ils.Lon = navaid.Lon;
    ils.Range = navaid.Range;
    ils.Frequency = navaid.Frequency;
    ils.MagVar = navaid.MagVar;
    ils.GlideSlope = navaid.GlideSlope;
    ils.Ident = navaid.Ident;
    ils.Name = navaid.Name;
    // The flags are built from nothing, so other bits the record held are dropped. DME alone gives
    // 129, a glide slope alone 192, both 193.
    ils.Flags = navaid.HasDme != 0 ? kIlsBaseFlags + kIlsDmeFlag : kIlsBaseFlags;
    if (navaid.HasGlideSlope != 0) ils.Flags = static_cast<int16_t>(ils.Flags + kIlsGlideSlopeFlag);
    // Uses the navaid's present position, so after a move the variation is that of the new place.
    ils.Course = navaid.Course - env.GridVariation(navaid.Lon, navaid.Lat);
}

}  // namespace vp
