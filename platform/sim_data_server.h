// SPDX-License-Identifier: GPL-3.0-or-later
// The simulator's data server as the program reaches it: an object created by its ProgID whose
// properties (IsValid, Lat, Lon, Hdg, AltM, GroundAltM, SlewMode) are read and written by name.
// Every access is bounded in time, the connection included; an access the server does not
// answer in time fails.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace vp {

// The longest an access waits for the server's answer.
inline constexpr std::chrono::milliseconds kSimAccessTimeout{1000};

class SimDataServer {
  public:
    virtual ~SimDataServer() = default;
    // The property's value; none when the access failed, timed out or the value is empty.
    virtual std::optional<double> Get(std::string_view property) = 0;
    // False when the access failed or timed out.
    virtual bool Put(std::string_view property, double value) = 0;
    // The last access failed or timed out (an empty value read is not a failure).
    virtual bool LastAccessFailed() const = 0;
    // What was wrong with a server that still answers, once it answered something the program
    // cannot pair with its request (every access fails from then on); empty otherwise, also
    // when the server did not answer at all.
    virtual std::string Fault() const { return {}; }
};

// Creates the server object published under progId; null when it cannot be created.
using SimDataServerFactory =
    std::function<std::unique_ptr<SimDataServer>(const std::string& progId)>;

// Where the server listens: VANTORPLANNER_SIMLINK when set, else a file in the user's runtime
// folder.
std::string SimServerSocketPath();

// The object progId over a connected socket, which it owns (and closes) from then on; null
// when the server does not confirm its creation.
std::unique_ptr<SimDataServer> SimServerObjectOn(int fd, const std::string& progId,
                                                 std::chrono::milliseconds timeout);

// Objects served over the Unix-domain socket at path; each object is one connection.
SimDataServerFactory SocketSimServerFactory(std::string path,
                                            std::chrono::milliseconds timeout = kSimAccessTimeout);

}  // namespace vp
