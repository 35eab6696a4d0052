// SPDX-License-Identifier: GPL-3.0-or-later
#include "simlink/sim_link.h"

#include <cmath>
#include <initializer_list>
#include <limits>
#include <utility>

#include "core/world/date_line.h"
#include "platform/message_service.h"
#include "platform/message_text.h"
#include "platform/sim_protocol.h"

namespace vp {

namespace {

// A value counts as true when present and not zero (an empty IsValid is false).
bool IsTrue(const std::optional<double>& v) {
    return v.has_value() && *v != 0;
}

// The server's answers come from another program: a latitude beyond the poles, a longitude
// beyond a turn either way or a heading no float holds is no position, and is not taken.
constexpr double kMostLonDegrees = 360;

std::optional<double> LatitudeOf(const std::optional<double>& raw) {
    if (!raw) return std::nullopt;
    const double lat = CorrectSimLatitude(*raw);
    if (!(lat >= -90 && lat <= 90)) return std::nullopt;
    return lat;
}

std::optional<double> Within(const std::optional<double>& v, double most) {
    if (!v || !(std::abs(*v) <= most)) return std::nullopt;
    return v;
}

constexpr const char* kOffTheGlobe = "is no position on the globe";

// One value of the position: what the server sent and what was taken of it.
struct PositionValue {
    const char* Name;
    const char* Wrong;  // why a value sent cannot be taken
    std::optional<double> Sent;
    std::optional<double> Taken;
};

// The first value a server with an attached simulator should have given and did not.
std::string PositionFault(std::initializer_list<PositionValue> values) {
    for (const PositionValue& v : values) {
        if (v.Taken) continue;
        if (!v.Sent) return std::string("The simulator's data server reported no ") + v.Name + ".";
        return std::string("The simulator's data server reported the ") + v.Name + " " +
               SimNumberText(*v.Sent) + ", which " + v.Wrong + ".";
    }
    return {};
}

}  // namespace

std::string NoLinkLibraryText(const std::string& serverSocket) {
    if (serverSocket.empty()) return kNoLinkLibraryMessage;
    return kNoLinkLibraryMessage + "\r\nNo data server answered on the socket '" +
           MessageText(serverSocket) + "': the simulator's data server must run there.";
}

bool TryCreateSimLink(SimLinkState& link, std::string_view suffix, int32_t& code) {
    auto take = [&code](int32_t result) {
        if (result <= code) code = result;
    };
    std::unique_ptr<SimDataServer> object;
    if (link.Factory) object = link.Factory(std::string(kSimServerMaker) + std::string(suffix));
    if (!object) {
        take(kLinkNotCreated);
        return false;
    }
    if (IsTrue(object->Get("IsValid"))) {
        link.SimLink = std::move(object);
        take(kLinkCreated);
        return true;
    }
    // What was wrong with a server that answered, kept beyond the dropped object.
    if (std::string fault = object->Fault(); !fault.empty()) link.Fault = std::move(fault);
    link.SimLink.reset();
    take(kLinkNotValid);
    return false;
}

bool ConnectSimulator(SimLinkState& link, const CoreState& core, std::string_view consequence) {
    if (link.SimLink) return true;
    link.Fault.clear();
    int32_t code = kLinkNoTry;
    for (int sim = kSimulatorCount; sim >= 1; --sim) {
        if (core.SimulatorTable[sim].InstallPath.empty()) continue;
        if (TryCreateSimLink(link, kSimServerSuffix[sim], code)) {
            link.Fault.clear();
            return true;
        }
    }
    const std::string fault = std::exchange(link.Fault, {});
    if (code == kLinkNotCreated)
        ShowMessage(NoLinkLibraryText(link.ServerSocket));
    else
        ShowMessage(LostLinkText(fault, consequence, kNoSimulatorMessage));
    return false;
}

double CorrectSimLatitude(double lat) {
    if (lat <= 90) return lat;
    return -((65536 - (lat * 5000875 / 45) / 65536) * 65536 * 45 / 5000875);
}

bool ReadPlanePosition(SimLinkState& link, bool dateLineMode) {
    if (!link.SimLink) return false;
    SimDataServer& s = *link.SimLink;
    const std::optional<double> rawLat = s.Get("Lat");
    const std::optional<double> rawLon = s.Get("Lon");
    const std::optional<double> rawHdg = s.Get("Hdg");
    const std::optional<double> valid = s.Get("IsValid");
    const std::optional<double> lat = LatitudeOf(rawLat);
    const std::optional<double> lon = Within(rawLon, kMostLonDegrees);
    const std::optional<double> hdg = Within(rawHdg, std::numeric_limits<float>::max());
    link.Fault = s.Fault();
    if (link.Fault.empty() && IsTrue(valid))
        link.Fault = PositionFault({{"latitude", kOffTheGlobe, rawLat, lat},
                                    {"longitude", kOffTheGlobe, rawLon, lon},
                                    {"heading", "is no heading", rawHdg, hdg}});
    // A value the server did not give leaves the last one.
    if (lat) link.PlaneLat = static_cast<float>(*lat);
    if (lon) {
        const LonRange range = LonRangeOf(dateLineMode);
        link.PlaneLon = WrapLon(static_cast<float>(*lon), range.Lo, range.Hi);
    }
    if (hdg) link.PlaneHeading = static_cast<float>(*hdg);
    return IsTrue(valid) && lat && lon && hdg;
}

void ReleaseSimulatorLink(SimLinkState& link, bool release) {
    if (!release) return;
    link.SimLink.reset();
    link.Fault.clear();
}

std::string SimLinkFault(const SimLinkState& link) {
    if (!link.Fault.empty() || !link.SimLink) return link.Fault;
    return link.SimLink->Fault();
}

std::string LostLinkText(const std::string& fault, std::string_view consequence,
                         std::string_view disconnected) {
    if (fault.empty()) return std::string(disconnected);
    return fault + "\r\n" + std::string(consequence);
}

}  // namespace vp
