// SPDX-License-Identifier: GPL-3.0-or-later
// The data server over a Unix-domain socket: one connection per created object, one request
// line and one answer line per access, every wait bounded by a deadline.
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/sim_data_server.h"
#include "platform/sim_protocol.h"

namespace vp {

namespace {

using Clock = std::chrono::steady_clock;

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

    // The OK answer of the request; none when the server refused, failed or did not answer in
    // time. After a failure the connection is dropped: a late answer would be taken for the
    // answer of the next request.
    bool LastAccessFailed() const override { return failed_; }

    std::optional<std::string> Ask(const std::string& request) {
        failed_ = true;
        if (broken_) return std::nullopt;
        const Clock::time_point deadline = Clock::now() + timeout_;
        std::optional<std::string> answer;
        if (Send(request + "\n", deadline)) answer = ReadLine(deadline);
        if (!answer) {
            broken_ = true;
            return std::nullopt;
        }
        if (answer->rfind(kSimAnswerOk, 0) != 0) return std::nullopt;
        failed_ = false;
        return answer;
    }

  private:
    // Milliseconds left until the deadline, 0 when it has passed.
    static int Left(Clock::time_point deadline) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        return left.count() > 0 ? static_cast<int>(left.count()) : 0;
    }

    bool Wait(short events, Clock::time_point deadline) {
        for (;;) {
            pollfd p{fd_, events, 0};
            const int r = ::poll(&p, 1, Left(deadline));
            if (r > 0) return (p.revents & (events | POLLHUP | POLLERR)) != 0;
            if (r == 0) return false;
            if (errno != EINTR) return false;
        }
    }

    bool Send(const std::string& text, Clock::time_point deadline) {
        size_t sent = 0;
        while (sent < text.size()) {
            if (!Wait(POLLOUT, deadline)) return false;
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
            if (!Wait(POLLIN, deadline)) return std::nullopt;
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
    bool broken_ = false;
    bool failed_ = false;
};

int ConnectTo(const std::string& path) {
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    if (path.empty() || path.size() >= sizeof addr.sun_path) return -1;
    std::memcpy(addr.sun_path, path.c_str(), path.size() + 1);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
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
        const int fd = ConnectTo(path);
        if (fd < 0) return nullptr;
        return SimServerObjectOn(fd, progId, timeout);
    };
}

}  // namespace vp
