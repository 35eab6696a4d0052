// SPDX-License-Identifier: GPL-3.0-or-later
// The stand-in simulator behind the data server: an aircraft that flies a route (there and back
// again) at a fixed speed and altitude, the ground under it taken from a list of airports, and
// the answers to the data server's requests. The wire protocol is platform/sim_protocol.h; the
// program around it (sim_standin) serves it on a Unix-domain socket.
//
// Property values as the stand-in answers them:
//   IsValid     1 while attached to the "simulator", 0 after CTL DETACH
//   Lat         degrees north; southern latitudes in the server's raw form, lat + 2^32 * 45 /
//               5000875 (the program takes values above 90 back)
//   Lon         degrees east, -180..180
//   Hdg         degrees true: the course of the leg flown, or the heading written
//   AltM        metres: the route altitude, or the altitude written
//   GroundAltM  metres: the elevation of the nearest airport within 50 km, the land around the
//               airports as a simulator's scenery gives it, else 0 (sea level); after the
//               aircraft was moved the old ground is answered for a few more reads
//   SlewMode    0, or what was written; writing 1 (or moving the aircraft) holds it in place
// Without a simulator attached every property but IsValid answers an empty value.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vp::standin {

struct Airport {
    std::string Ident;
    double Lat = 0, Lon = 0, ElevationM = 0;
};

struct RoutePoint {
    double Lat = 0, Lon = 0;
};

struct Options {
    std::vector<std::string> ProgIds;  // the only ProgIDs that can be created
    std::vector<RoutePoint> Route;     // at least one point
    double SpeedMs = 100;
    double AltitudeM = 1000;
    bool Attached = true;
    int GroundSettleReads = 2;  // reads that still answer the old ground after a move
    std::vector<Airport> Airports;
};

// How far the ground of an airport reaches. Over most land the demo's airports lie a few tens
// of kilometres apart, so a placing there finds ground and settles within seconds.
inline constexpr double kGroundRadiusMetres = 50000;
inline constexpr double kRawSouthOffset = 4294967296.0 * 45 / 5000875;

class Simulator {
  public:
    explicit Simulator(Options options);

    // The answer line to one request line at the time `seconds` since the start; none for a
    // control line that the server itself handles (DELAY, MUTE, QUIT).
    std::string Answer(std::string_view request, double seconds);

    // Current state (for tests of the stand-in itself).
    RoutePoint Position(double seconds) const;
    double Heading(double seconds) const;
    double GroundUnder(double lat, double lon) const;

  private:
    std::optional<double> Get(std::string_view property, double seconds);
    bool Put(std::string_view property, double value, double seconds);
    void Hold(double seconds);

    Options o_;
    std::vector<RoutePoint> legs_;  // the route there and back, closed
    double cycleMetres_ = 0;
    bool held_ = false;
    RoutePoint heldAt_;
    double heldHeading_ = 0;
    std::optional<double> writtenAltitude_;
    double slewMode_ = 0;
    double ground_ = 0;
    int settleReadsLeft_ = 0;
};

// "IDENT,lat,lon,elevationMetres" -> an airport; none when malformed.
std::optional<Airport> ParseAirport(std::string_view text);
// "lat,lon;lat,lon;..." or "IDENT;IDENT;..." (idents looked up in airports); empty on error.
std::vector<RoutePoint> ParseRoute(std::string_view text, const std::vector<Airport>& airports);

}  // namespace vp::standin
