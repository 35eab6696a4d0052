// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ui/termination_request.h"

#include <sys/socket.h>
#include <unistd.h>

#include <QObject>
#include <QSocketNotifier>
#include <csignal>

namespace vp {

namespace {

// The signal handler writes one byte per request into [1]; the main thread reads them from [0].
int g_requests[2] = {-1, -1};

void NoteRequest(int) {
    const char byte = 1;
    // write is safe in a signal handler; a full socket already holds a request.
    [[maybe_unused]] const ssize_t written = write(g_requests[1], &byte, 1);
}

}  // namespace

void CatchTerminationRequests() {
    if (g_requests[0] >= 0) return;
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, g_requests) != 0) return;
    struct sigaction action {};
    action.sa_handler = NoteRequest;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
}

void OnTerminationRequest(QObject& owner, std::function<void()> end) {
    if (g_requests[0] < 0) return;
    auto* notifier = new QSocketNotifier(g_requests[0], QSocketNotifier::Read, &owner);
    QObject::connect(notifier, &QSocketNotifier::activated, &owner, [end = std::move(end)] {
        char byte = 0;
        while (read(g_requests[0], &byte, 1) == 1) {
        }
        end();
    });
}

}  // namespace vp
