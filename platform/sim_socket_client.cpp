// SPDX-License-Identifier: GPL-3.0-or-later
// The data server over a Unix-domain socket: one connection per created object, one numbered
// request line and one answer line per access, every wait bounded by a deadline, the
// connection's included.
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/sim_data_server.h"
#include "platform/sim_protocol.h"

namespace vp {

namespace {

using Clock = std::chrono::steady_clock;

// A server whose backlog is full is asked again after this pause, until the deadline.
constexpr int kConnectRetryMs = 20;

// Milliseconds left until the deadline, 0 when it has passed.
int Left(Clock::time_point deadline) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

// Waits for events on fd until the deadline; false when they did not come.
bool Wait(int fd, short events, Clock::time_point deadline) {
    for (;;) {
        pollfd p{fd, events, 0};
        const int r = ::poll(&p, 1, Left(deadline));
        if (r > 0) return (p.revents & (events | POLLHUP | POLLERR)) != 0;
        if (r == 0) return false;
        if (errno != EINTR) return false;
    }
}

// A line of the server as a message quotes it: at most this many characters.
constexpr size_t kQuotedAnswerChars = 60;

std::string Shortened(const std::string& line) {
    if (line.size() <= kQuotedAnswerChars) return line;
    return line.substr(0, kQuotedAnswerChars) + "...";
}

class SocketSimObject : public SimDataServer {
  public:
    SocketSimObject(int fd, std::chrono::milliseconds timeout) : fd_(fd), timeout_(timeout) {}
    ~SocketSimObject() override { ::close(fd_); }
    SocketSimObject(const SocketSimObject&) = delete;
    SocketSimObject& operator=(const SocketSimObject&) = delete;

    std::optional<double> Get(std::string_view property) override {
        const std::optional<std::string> answer = Ask("GET " + std::string(property));
        if (!answer || answer->size() <= kSimAnswerOk.size() + 1) return std::nullopt;
        return ParseSimNumber(std::string_view(*answer).substr(kSimAnswerOk.size() + 1));
    }

    bool Put(std::string_view property, double value) override {
        return Ask("PUT " + std::string(property) + " " + SimNumberText(value)).has_value();
    }

    bool LastAccessFailed() const override { return failed_; }
    std::string Fault() const override { return fault_; }

    // The OK answer of the request, without its number; none when the server refused, failed,
    // did not answer in time or answered another request. After a failure the connection is
    // dropped: a late answer would be taken for the answer of the next request.
    std::optional<std::string> Ask(const std::string& request) {
        failed_ = true;
        if (broken_) return std::nullopt;
        const Clock::time_point deadline = Clock::now() + timeout_;
        const std::string numbered = SimNumberedText(++requests_, request);
        std::optional<std::string> line;
        if (Send(numbered + "\n", deadline)) line = ReadLine(deadline);
        if (!line) {
            broken_ = true;
            return std::nullopt;
        }
        const SimNumberedLine answer = SplitSimNumber(*line);
        if (answer.Number != requests_) {
            // One answer too many or too few: every later value would belong to another
            // property.
            broken_ = true;
            fault_ = "The simulator's data server gave the answer \"" + Shortened(*line) +
                     "\" to the request \"" + numbered +
                     "\": it belongs to another request, so its values can no longer be trusted.";
            return std::nullopt;
        }
        if (answer.Text.rfind(kSimAnswerOk, 0) != 0) return std::nullopt;
        failed_ = false;
        return std::string(answer.Text);
    }

  private:
    bool Send(const std::string& text, Clock::time_point deadline) {
        size_t sent = 0;
        while (sent < text.size()) {
            if (!Wait(fd_, POLLOUT, deadline)) return false;
            const ssize_t n = ::send(fd_, text.data() + sent, text.size() - sent, MSG_NOSIGNAL);
            if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
            if (n <= 0) return false;
            sent += static_cast<size_t>(n);
        }
        return true;
    }

    std::optional<std::string> ReadLine(Clock::time_point deadline) {
        for (;;) {
            if (const size_t end = pending_.find('\n'); end != std::string::npos) {
                std::string line = pending_.substr(0, end);
                pending_.erase(0, end + 1);
                if (!line.empty() && line.back() == '\r') line.pop_back();
                return line;
            }
            if (!Wait(fd_, POLLIN, deadline)) return std::nullopt;
            char buf[512];
            const ssize_t n = ::recv(fd_, buf, sizeof buf, MSG_DONTWAIT);
            if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
            if (n <= 0) return std::nullopt;  // closed by the server
            pending_.append(buf, static_cast<size_t>(n));
        }
    }

    int fd_;
    std::chrono::milliseconds timeout_;
    std::string pending_;
    uint32_t requests_ = 0;
    bool broken_ = false;
    bool failed_ = false;
    std::string fault_;
};

// The connected socket, -1 when no server took the connection before the deadline. A server
// that no longer accepts (frozen, its backlog full) counts as no server: a blocking connect
// would wait for it without end.
int ConnectTo(const std::string& path, Clock::time_point deadline) {
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    if (path.empty() || path.size() >= sizeof addr.sun_path) return -1;
    std::memcpy(addr.sun_path, path.c_str(), path.size() + 1);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) return -1;
    for (;;) {
        if (::connect(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) == 0) return fd;
        if (errno == EINTR) continue;
        if (errno == EINPROGRESS) {
            int error = 0;
            socklen_t size = sizeof error;
            if (Wait(fd, POLLOUT, deadline) &&
                ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) == 0 && error == 0)
                return fd;
            break;
        }
        // A full backlog: the server may still take the connection before the deadline.
        if (errno != EAGAIN || Left(deadline) == 0) break;
        ::poll(nullptr, 0, std::min(kConnectRetryMs, Left(deadline)));
    }
    ::close(fd);
    return -1;
}

}  // namespace

std::string SimServerSocketPath() {
    if (const char* env = std::getenv("VANTORPLANNER_SIMLINK"); env && *env) return env;
    if (const char* run = std::getenv("XDG_RUNTIME_DIR"); run && *run)
        return std::string(run) + "/vantorplanner-sim.sock";
    return "/tmp/vantorplanner-sim-" + std::to_string(::getuid()) + ".sock";
}

std::unique_ptr<SimDataServer> SimServerObjectOn(int fd, const std::string& progId,
                                                 std::chrono::milliseconds timeout) {
    auto object = std::make_unique<SocketSimObject>(fd, timeout);
    if (!object->Ask("CREATE " + progId)) return nullptr;
    return object;
}

SimDataServerFactory SocketSimServerFactory(std::string path, std::chrono::milliseconds timeout) {
    return [path = std::move(path),
            timeout](const std::string& progId) -> std::unique_ptr<SimDataServer> {
        const int fd = ConnectTo(path, Clock::now() + timeout);
        if (fd < 0) return nullptr;
        return SimServerObjectOn(fd, progId, timeout);
    };
}

}  // namespace vp
