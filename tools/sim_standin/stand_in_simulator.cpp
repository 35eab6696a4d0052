// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/sim_standin/stand_in_simulator.h"

#include <algorithm>
#include <cmath>

#include "core/geo/geodesy.h"
#include "platform/sim_protocol.h"

namespace vp::standin {

namespace {

// Simulates an aircraft whose position and course are worked out from the elapsed seconds passed
// in with each request, with no clock of its own. Answer splits a request line and hands it to Get
// or Put, which share the held position, the written altitude and the ground state. Until
// something calls Hold, the aircraft shuttles along legs_; afterwards the held values are answered
// whatever the time. ParseAirport and ParseRoute turn text into the airports and route points that
// such a simulator is set up with.
std::vector<std::string_view> Split(std::string_view text, char sep) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    for (;;) {
        const size_t end = text.find(sep, start);
        // The parts are views into text and last only as long as its buffer. A separator at the
        // end leaves an empty last part: "a;" gives "a" and "".
        parts.push_back(text.substr(start, end == std::string_view::npos ? end : end - start));
        if (end == std::string_view::npos) return parts;
        start = end + 1;
    }
}

// RhumbDistance takes longitude before latitude, the reverse of RoutePoint's field order.
double Distance(const RoutePoint& a, const RoutePoint& b) {
    return RhumbDistance(static_cast<float>(a.Lon), static_cast<float>(a.Lat),
                         static_cast<float>(b.Lon), static_cast<float>(b.Lat));
}

std::string Ok(std::optional<double> v) {
    return v ? std::string(kSimAnswerOk) + " " + SimNumberText(*v) : std::string(kSimAnswerOk);
}

}  // namespace

Simulator::Simulator(Options options) : o_(std::move(options)) {
    // An empty route becomes the single point 0,0, so legs_ is never empty and Position can rely
    // on its front.
    if (o_.Route.empty()) o_.Route.push_back(RoutePoint{});
    legs_ = o_.Route;
    // Appends the way back without repeating the turning point: A, B, C becomes A, B, C, B, A.
    for (size_t i = o_.Route.size(); i-- > 1;) legs_.push_back(o_.Route[i - 1]);
    for (size_t i = 1; i < legs_.size(); ++i) cycleMetres_ += Distance(legs_[i - 1], legs_[i]);
    const RoutePoint start = Position(0);
    // Needs legs_ and cycleMetres_ filled first. It gives a move made before any ground read an
    // old ground to answer.
    ground_ = GroundUnder(start.Lat, start.Lon);
}

RoutePoint Simulator::Position(double seconds) const {
    if (held_) return heldAt_;
    if (cycleMetres_ <= 0) return legs_.front();
    // With points 1000 m apart the cycle is 2000 m; at 100 m/s, 15 s gives 1500 m, which is 500 m
    // into the second leg, halfway back.
    double s = std::fmod(o_.SpeedMs * seconds, cycleMetres_);
    for (size_t i = 1; i < legs_.size(); ++i) {
        const double d = Distance(legs_[i - 1], legs_[i]);
        // Legs of zero length, from repeated points, are skipped, as dividing by d would fail.
        if (s <= d && d > 0) {
            const double f = s / d;
            const RoutePoint& a = legs_[i - 1];
            const RoutePoint& b = legs_[i];
            return RoutePoint{a.Lat + f * (b.Lat - a.Lat), a.Lon + f * (b.Lon - a.Lon)};
        }
        s -= d;
    }
    return legs_.back();
}

// Walks the legs exactly as Position does, so that both pick the same leg; change the two
// together.
double Simulator::Heading(double seconds) const {
    if (held_) return heldHeading_;
    if (cycleMetres_ <= 0) return 0;
    double s = std::fmod(o_.SpeedMs * seconds, cycleMetres_);
    for (size_t i = 1; i < legs_.size(); ++i) {
        const double d = Distance(legs_[i - 1], legs_[i]);
        if (s <= d && d > 0)
            return RhumbCourse(static_cast<float>(legs_[i - 1].Lon),
                               static_cast<float>(legs_[i - 1].Lat),
                               static_cast<float>(legs_[i].Lon), static_cast<float>(legs_[i].Lat));
        s -= d;
    }
    return 0;
}

double Simulator::GroundUnder(double lat, double lon) const {
    // Starting at the radius rules out airports farther away. One exactly at 50000 m still counts,
    // and of two equally near the later in the list wins.
    double best = kGroundRadiusMetres;
    double elevation = 0;
    for (const Airport& a : o_.Airports) {
        const double d = RhumbDistance(static_cast<float>(lon), static_cast<float>(lat),
                                       static_cast<float>(a.Lon), static_cast<float>(a.Lat));
        if (d <= best) {
            best = d;
            elevation = a.ElevationM;
        }
    }
    return elevation;
}

void Simulator::Hold(double seconds) {
    if (held_) return;
    heldAt_ = Position(seconds);
    heldHeading_ = Heading(seconds);
    // Set last, because Position and Heading return the held values once it is true. Nothing
    // clears it, so writing SlewMode 0 does not resume the flight.
    held_ = true;
}

std::optional<double> Simulator::Get(std::string_view property, double seconds) {
    // Comes before the attachment check so that a detached simulator can still answer 0.
    if (property == "IsValid") return o_.Attached ? 1 : 0;
    if (!o_.Attached) return std::nullopt;
    const RoutePoint p = Position(seconds);
    // Latitude -10 is answered as about 38637.94; the equator and north pass unchanged.
    if (property == "Lat") return p.Lat < 0 ? p.Lat + kRawSouthOffset : p.Lat;
    if (property == "Lon") return p.Lon;
    if (property == "Hdg") return Heading(seconds);
    if (property == "AltM") return writtenAltitude_.value_or(o_.AltitudeM);
    if (property == "SlewMode") return slewMode_;
    if (property == "GroundAltM") {
        // Only reads of GroundAltM count down. With 2 set, two reads answer the old ground and the
        // third looks up the new one.
        if (settleReadsLeft_ > 0) {
            --settleReadsLeft_;
            return ground_;
        }
        ground_ = GroundUnder(p.Lat, p.Lon);
        return ground_;
    }
    return std::nullopt;
}

bool Simulator::Put(std::string_view property, double value, double seconds) {
    if (!o_.Attached) return false;
    if (property == "SlewMode") {
        slewMode_ = value;
        if (value == 1) Hold(seconds);
        return true;
    }
    if (property == "Lon" || property == "Lat") {
        Hold(seconds);
        (property == "Lon" ? heldAt_.Lon : heldAt_.Lat) = value;
        // The new ground shows only after a few reads, as a simulator loads its scenery.
        settleReadsLeft_ = o_.GroundSettleReads;
        return true;
    }
    if (property == "Hdg") {
        Hold(seconds);
        heldHeading_ = value;
        return true;
    }
    if (property == "AltM") {
        writtenAltitude_ = value;
        return true;
    }
    return false;
}

std::string Simulator::Answer(std::string_view request, double seconds) {
    // There is at least one part even for an empty request, so w[0] exists. A doubled blank adds
    // an empty part, and the size checks then lead to an error answer.
    const std::vector<std::string_view> w = Split(request, ' ');
    const std::string_view verb = w[0];
    if (verb == "CREATE" && w.size() == 2) {
        const bool known =
            std::find(o_.ProgIds.begin(), o_.ProgIds.end(), w[1]) != o_.ProgIds.end();
        return std::string(known ? kSimAnswerOk : kSimAnswerError);
    }
    // An unknown property or a detached simulator gives a bare OK without a number, whereas a PUT
    // in either case answers an error.
    if (verb == "GET" && w.size() == 2) return Ok(Get(w[1], seconds));
    if (verb == "PUT" && w.size() == 3) {
        const std::optional<double> v = ParseSimNumber(w[2]);
        if (v && Put(w[1], *v, seconds)) return std::string(kSimAnswerOk);
        return std::string(kSimAnswerError);
    }
    if (verb == "CTL" && w.size() == 2 && (w[1] == "DETACH" || w[1] == "ATTACH")) {
        o_.Attached = w[1] == "ATTACH";
        return std::string(kSimAnswerOk);
    }
    return std::string(kSimAnswerError);
}

std::optional<Airport> ParseAirport(std::string_view text) {
    const std::vector<std::string_view> f = Split(text, ',');
    if (f.size() != 4 || f[0].empty()) return std::nullopt;
    const auto lat = ParseSimNumber(f[1]), lon = ParseSimNumber(f[2]), elev = ParseSimNumber(f[3]);
    if (!lat || !lon || !elev) return std::nullopt;
    return Airport{std::string(f[0]), *lat, *lon, *elev};
}

std::vector<RoutePoint> ParseRoute(std::string_view text, const std::vector<Airport>& airports) {
    std::vector<RoutePoint> route;
    for (std::string_view part : Split(text, ';')) {
        const std::vector<std::string_view> f = Split(part, ',');
        // The comma count decides each part separately, so coordinates and idents may be mixed in
        // one route.
        if (f.size() == 2) {
            const auto lat = ParseSimNumber(f[0]), lon = ParseSimNumber(f[1]);
            if (!lat || !lon) return {};
            route.push_back(RoutePoint{*lat, *lon});
            continue;
        }
        auto it = std::find_if(airports.begin(), airports.end(),
                               [&](const Airport& a) { return a.Ident == part; });
        // One unknown ident voids the whole route instead of shortening it.
        if (it == airports.end()) return {};
        route.push_back(RoutePoint{it->Lat, it->Lon});
    }
    return route;
}

}  // namespace vp::standin
