// SPDX-License-Identifier: GPL-3.0-or-later
// sim_standin: a stand-in flight simulator behind the data server, for tests and the demo.
// Serves the protocol of platform/sim_protocol.h on a Unix-domain socket; prints "READY" once it
// listens. Ends on CTL QUIT or a signal.
//
//   sim_standin --socket PATH --progid ID [--progid ID ...] --route ROUTE
//               [--speed M_PER_S] [--altitude M] [--detached] [--settle-reads N]
//               [--airport IDENT,LAT,LON,ELEV_M ...] [--apt APT_DAT_FILE]
//
// ROUTE is "lat,lon;lat,lon;..." or airport idents "EDDM;EDDN" (from --airport or --apt).
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/sim_protocol.h"
#include "tools/demoscenery/demo_sources.h"
#include "tools/sim_standin/stand_in_simulator.h"
#include "tools/worlddata/source_files.h"

namespace {

using namespace vp::standin;

constexpr double kMetresPerFoot = 0.3048;

// State that outlives a single request: ServerControl changes it and Serve reads it for every
// line. It belongs to the whole server, so a mute or delay set over one connection applies to all
// clients.
struct Server {
    std::string SocketPath;
    int DelayMs = 0;
    bool Muted = false;
    bool Twice = false;  // the next answer goes out twice, as from a server out of step
    bool Quit = false;
};

constexpr const char* kSynopsis =
    "usage: sim_standin --socket PATH --progid ID [--progid ID ...] --route ROUTE\n"
    "                   [--speed M_PER_S] [--altitude M] [--detached] [--settle-reads N]\n"
    "                   [--airport IDENT,LAT,LON,ELEV_M ...] [--apt APT_DAT_FILE]\n";

// Options whose value main reads with argv[++i]. A new option of that kind must be listed here
// too, because this list is what makes main check that a value follows before reading it.
constexpr std::string_view kValueOptions[] = {"--socket",  "--progid",   "--route",
                                              "--speed",   "--altitude", "--settle-reads",
                                              "--airport", "--apt"};

// Returns the exit code 2, so main can report and leave in one statement.
int Usage(const char* why) {
    std::fprintf(stderr, "sim_standin: %s\n%s", why, kSynopsis);
    return 2;
}

// Returns a listening descriptor that the caller closes, or -1 with nothing left open.
int Listen(const std::string& path) {
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    // The path must fit together with its closing null, so one exactly as long as sun_path is
    // refused and not cut short.
    if (path.empty() || path.size() >= sizeof addr.sun_path) return -1;
    std::memcpy(addr.sun_path, path.c_str(), path.size() + 1);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    ::unlink(path.c_str());  // a socket file left by an earlier run
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) != 0 ||
        ::listen(fd, 8) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

void SendLine(int fd, const std::string& line) {
    const std::string text = line + "\n";
    size_t sent = 0;
    // send may take only part of the text, so the loop goes on from where it stopped. On an error
    // the rest is dropped; Serve notices a closed connection at its next recv. MSG_NOSIGNAL keeps
    // a client that has gone from ending the process with SIGPIPE.
    while (sent < text.size()) {
        const ssize_t n = ::send(fd, text.data() + sent, text.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return;
        sent += static_cast<size_t>(n);
    }
}

// A control line the server handles itself; false for every other line.
bool ServerControl(const std::string& line, Server& server, int fd) {
    // The prefix is 10 characters long, so atoi starts at the number: "CTL DELAY 250" gives 250
    // ms. Negative values and text that is no number give 0, which turns the delay off.
    if (line.rfind("CTL DELAY ", 0) == 0) {
        server.DelayMs = std::max(0, std::atoi(line.c_str() + 10));
    } else if (line == "CTL MUTE" || line == "CTL UNMUTE") {
        server.Muted = line == "CTL MUTE";
    } else if (line == "CTL TWICE") {
        server.Twice = true;
    } else if (line == "CTL QUIT") {
        // Serve's outer loop checks this only after the current round, so the OK below is still
        // sent and lines already read are still handled.
        server.Quit = true;
    } else {
        return false;
    }
    SendLine(fd, std::string(vp::kSimAnswerOk));
    return true;
}

// One thread serves all clients. Each round polls, accepts at most one new client, reads once from
// each ready client, answers the complete lines, and finally drops closed connections. clients and
// pending run in parallel: pending[k] holds the unfinished line of clients[k], so both must grow
// and shrink together.
void Serve(int listenFd, Simulator& sim, Server& server) {
    const auto start = std::chrono::steady_clock::now();
    std::vector<int> clients;
    std::vector<std::string> pending;
    while (!server.Quit) {
        // The listening socket is entry 0, so client k is at fds[k + 1]. The list is rebuilt each
        // round because clients come and go.
        std::vector<pollfd> fds{{listenFd, POLLIN, 0}};
        for (int c : clients) fds.push_back({c, POLLIN, 0});
        // An interrupted poll is simply tried again.
        if (::poll(fds.data(), fds.size(), 1000) < 0) continue;
        if (fds[0].revents & POLLIN) {
            const int c = ::accept4(listenFd, nullptr, nullptr, SOCK_CLOEXEC);
            if (c >= 0) {
                clients.push_back(c);
                pending.emplace_back();
            }
        }
        // The bound is fds.size(), not clients.size(): a client accepted just above has no poll
        // entry yet and waits for the next round.
        for (size_t i = 1; i < fds.size(); ++i) {
            if (!(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            const size_t k = i - 1;
            char buf[512];
            const ssize_t n = ::recv(clients[k], buf, sizeof buf, 0);
            if (n <= 0) {
                ::close(clients[k]);
                // Only marked here. Erasing it now would shift the later clients away from their
                // poll entries.
                clients[k] = -1;
                continue;
            }
            pending[k].append(buf, static_cast<size_t>(n));
            // One read may bring several lines or part of one. From "A\nB" the line A is answered,
            // and B stays in pending until its newline arrives.
            for (size_t end; (end = pending[k].find('\n')) != std::string::npos;) {
                std::string line = pending[k].substr(0, end);
                pending[k].erase(0, end + 1);
                if (!line.empty() && line.back() == '\r') line.pop_back();
                // The line is compared as received, before any number is split off. CTL lines not
                // handled there go on to the simulator, which answers them without mute, delay or
                // doubling.
                if (ServerControl(line, server, clients[k])) continue;
                // The answer carries the number of the request it answers.
                const vp::SimNumberedLine request = vp::SplitSimNumber(line);
                const bool control = request.Text.rfind("CTL ", 0) == 0;
                // A muted request is dropped for good, not answered after CTL UNMUTE. It also
                // leaves a waiting CTL TWICE in place for the next request that is answered.
                if (!control && server.Muted) continue;
                if (!control && server.DelayMs > 0)
                    std::this_thread::sleep_for(std::chrono::milliseconds(server.DelayMs));
                // The time is taken after the delay, so a late answer gives the simulator's state
                // when it is sent, not when it was asked for. Seconds count from the start of
                // Serve.
                const double seconds =
                    std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
                const std::string answer = sim.Answer(request.Text, seconds);
                const std::string numbered =
                    request.Number ? vp::SimNumberedText(*request.Number, answer) : answer;
                SendLine(clients[k], numbered);
                if (!control && server.Twice) {
                    server.Twice = false;
                    SendLine(clients[k], numbered);
                }
            }
        }
        // Going from the back keeps the indices still to be visited valid after an erase.
        for (size_t k = clients.size(); k-- > 0;) {
            if (clients[k] >= 0) continue;
            clients.erase(clients.begin() + static_cast<long>(k));
            pending.erase(pending.begin() + static_cast<long>(k));
        }
    }
    for (int c : clients) ::close(c);
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    Server server;
    std::string route;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // An option's value is the next argument, never the next option nor past the end.
        const bool hasValue = i + 1 < argc && std::strncmp(argv[i + 1], "--", 2) != 0;
        const bool takesValue = std::find(std::begin(kValueOptions), std::end(kValueOptions), a) !=
                                std::end(kValueOptions);
        if (takesValue && !hasValue) return Usage(("missing value after " + a).c_str());
        if (a == "--detached") {
            options.Attached = false;
        } else if (a == "--socket") {
            server.SocketPath = argv[++i];
        } else if (a == "--progid") {
            options.ProgIds.push_back(argv[++i]);
        } else if (a == "--route") {
            route = argv[++i];
        } else if (a == "--speed") {
            options.SpeedMs = std::atof(argv[++i]);
        } else if (a == "--altitude") {
            options.AltitudeM = std::atof(argv[++i]);
        } else if (a == "--settle-reads") {
            options.GroundSettleReads = std::atoi(argv[++i]);
        } else if (a == "--airport") {
            const auto ap = ParseAirport(argv[++i]);
            if (!ap) return Usage("bad --airport, expected IDENT,LAT,LON,ELEV_M");
            options.Airports.push_back(*ap);
        } else if (a == "--apt") {
            try {
                // The range expression is evaluated once, so ++i takes a single argument however
                // many airports the file holds. Exceptions from reading or parsing end as a usage
                // error.
                for (const auto& src : vp::demo::ParseLandAirports(vp::ReadSourceFile(argv[++i]))) {
                    const auto c = src.Centre();
                    // Elevations are converted from feet to metres: 1000 ft becomes 304.8 m.
                    options.Airports.push_back(
                        Airport{src.Icao, c[0], c[1], src.ElevationFt * kMetresPerFoot});
                }
            } catch (const std::exception& e) {
                return Usage(e.what());
            }
        } else {
            return Usage(("unknown option " + a).c_str());
        }
    }
    if (server.SocketPath.empty()) return Usage("--socket is required");
    // The route is resolved only after all arguments are read, so --airport and --apt may follow
    // --route on the command line.
    options.Route = ParseRoute(route, options.Airports);
    if (options.Route.empty()) return Usage("--route is missing or names an unknown airport");

    std::signal(SIGPIPE, SIG_IGN);
    const int fd = Listen(server.SocketPath);
    if (fd < 0) return Usage(("cannot listen on " + server.SocketPath).c_str());
    Simulator sim(std::move(options));
    // Printed once the socket listens, so a caller that waits for this line can connect at once.
    // The flush is needed because output to a pipe is buffered and would otherwise stay unseen
    // while Serve runs.
    std::printf("READY\n");
    std::fflush(stdout);
    Serve(fd, sim, server);
    ::close(fd);
    ::unlink(server.SocketPath.c_str());
    return 0;
}
