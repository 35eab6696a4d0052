// SPDX-License-Identifier: GPL-3.0-or-later
// The one connection to the simulator's data server and the aircraft position read through
// it. Tracking and placing the aircraft are its users; the main window releases it at exit.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/start/program_settings.h"
#include "platform/sim_data_server.h"

namespace vp {

inline constexpr const char* kSimServerMaker = "Orvenstack";
inline const std::string kNoLinkLibraryMessage =
    std::string("Could not load any ") + kSimServerMaker + "IPC*.DLL !";
inline constexpr const char* kNoSimulatorMessage = "Could not connect to a Flight Simulator !";

// The no-library message; with the socket the link tried (a path of the system), a line naming
// it as the place the simulator's data server must run.
std::string NoLinkLibraryText(const std::string& serverSocket);

// ProgID suffix of each simulator number (index 1..4).
inline constexpr std::array<const char*, kSimulatorCount + 1> kSimServerSuffix = {
    "", ".FSData", ".FSData98", ".FSData98", ".FSData2000"};

// Results of one creation try; the lowest of all tries is the one reported.
inline constexpr int32_t kLinkCreated = 0;
inline constexpr int32_t kLinkNotValid = 1;
inline constexpr int32_t kLinkNotCreated = 2;
inline constexpr int32_t kLinkNoTry = 100000;

struct SimLinkState {
    std::unique_ptr<SimDataServer> SimLink;  // empty when not connected
    float PlaneLat = 0;
    float PlaneLon = 0;  // wrapped to the map's longitude mode
    float PlaneHeading = 0;
    SimDataServerFactory Factory;  // creates the server object by ProgID
    std::string ServerSocket;      // where Factory looks for the server; empty when not a socket
    // What was wrong with the last position read while the server still answered; empty when
    // nothing was, or when the server or its simulator is gone.
    std::string Fault;
};

// Creates "Orvenstack" + suffix: code 0 and true when it reports IsValid, code 1 when it does
// not (the object is dropped, its fault kept in Fault), code 2 when it cannot be created. code
// takes this try's result when that is not above it.
bool TryCreateSimLink(SimLinkState& link, std::string_view suffix, int32_t& code);

// True at once while an object is held. Otherwise tries the installed simulators 4, 3, 2, 1;
// when none answers, shows the message of the lowest code and returns false. A server that
// answered out of step is named with what was wrong, followed by consequence (what the caller
// could not do), as when a running link fails.
bool ConnectSimulator(SimLinkState& link, const CoreState& core,
                      std::string_view consequence = kNoSimulatorMessage);

// Reads Lat, Lon, Hdg and IsValid, stores the position (southern latitudes corrected, the
// longitude wrapped to the map's mode) and returns IsValid; false without a link. A value not
// given, or beyond the globe (latitude past a pole, longitude past a turn), leaves the last
// one and makes the read not valid; while the simulator is attached that is a Fault, and so is
// an answer that belongs to another request.
bool ReadPlanePosition(SimLinkState& link, bool dateLineMode);

// Drops the connection (and its fault) when release is true.
void ReleaseSimulatorLink(SimLinkState& link, bool release);

// What was wrong with a server that still answers: the last read's fault, else the held
// object's; empty when the server or the simulator is simply gone.
std::string SimLinkFault(const SimLinkState& link);
// The message of a lost link: the fault and then the consequence, or, without a fault, the
// message that the simulator is gone.
std::string LostLinkText(const std::string& fault, std::string_view consequence,
                         std::string_view disconnected);

// A latitude as the server reports it: above 90 it is a southern one in the server's raw form.
double CorrectSimLatitude(double lat);

}  // namespace vp
