// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target: the simulator's data server answers with the input's lines over a socket,
// and the link reads the aircraft's position, heading and validity and writes values, as
// tracking and placing do, until the answers run out.
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "fuzz/fuzz_support.h"
#include "platform/sim_data_server.h"
#include "simlink/sim_link.h"

namespace {

// The answers go into the socket at once: no more than its buffer takes without a reader.
constexpr size_t kMaxAnswerBytes = 64 * 1024;

// Throws away the requests the link sent, so its sends never wait.
void DrainRequests(int fd) {
    char buf[4096];
    while (::recv(fd, buf, sizeof buf, MSG_DONTWAIT) > 0) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    vp::fuzz::Messages();
    if (size > kMaxAnswerBytes) return 0;
    int fds[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds) != 0) std::abort();
    const int server = fds[1];
    for (size_t sent = 0; sent < size;) {
        const ssize_t n = ::send(server, data + sent, size - sent, MSG_NOSIGNAL);
        if (n <= 0) std::abort();
        sent += static_cast<size_t>(n);
    }
    ::shutdown(server, SHUT_WR);  // after the last answer the server is gone

    vp::SimLinkState link;
    link.Factory = [fd = fds[0]](const std::string& progId) {
        return vp::SimServerObjectOn(fd, progId, vp::kSimAccessTimeout);
    };
    int32_t code = vp::kLinkNoTry;
    if (vp::TryCreateSimLink(link, vp::kSimServerSuffix[4], code)) {
        ++vp::fuzz::AcceptedCount();
        // Every access takes one answer line: past the last line every access fails at once.
        const auto lines = static_cast<size_t>(std::count(data, data + size, '\n'));
        for (size_t pass = 0; pass <= lines / 5 + 1; ++pass) {
            vp::ReadPlanePosition(link, pass % 2 == 1);
            // What the link keeps is a position on the globe, whatever it was told.
            if (!(std::abs(link.PlaneLat) <= 90 && std::abs(link.PlaneLon) <= 360 &&
                  std::isfinite(link.PlaneHeading)))
                std::abort();
            link.SimLink->Put("SlewMode", 1);
            DrainRequests(server);
        }
    } else if (code == vp::kLinkNoTry) {
        std::abort();  // a try always reports its result
    }
    ::close(server);
    return 0;
}
