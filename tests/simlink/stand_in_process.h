// SPDX-License-Identifier: GPL-3.0-or-later
// The stand-in simulator as a second process for a test: started on a socket in a temporary
// folder, waited for until it listens (bounded), ended by its process id when the test is done.
// Control lines go over a connection of their own.
#pragma once

#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QProcess>
#include <QStringList>
#include <chrono>
#include <cstring>
#include <string>
#include <vector>

namespace vp::testing {

class StandInProcess {
  public:
    // Starts sim_standin with the socket and the arguments; Ready() tells whether it listens.
    StandInProcess(const std::string& socket, const std::vector<std::string>& args)
        : socket_(socket) {
        QStringList list{"--socket", QString::fromStdString(socket)};
        for (const std::string& a : args) list << QString::fromStdString(a);
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process_.start(VP_SIM_STANDIN, list);
        if (!process_.waitForStarted(5000)) return;
        pid_ = process_.processId();
        while (!ready_ && process_.waitForReadyRead(5000))
            ready_ = process_.readAll().contains("READY");
    }
    ~StandInProcess() { Kill(); }
    StandInProcess(const StandInProcess&) = delete;
    StandInProcess& operator=(const StandInProcess&) = delete;

    bool Ready() const { return ready_; }

    // Ends the process at once, as a crash of the simulator would.
    void Kill() {
        if (pid_ > 0) {
            ::kill(static_cast<pid_t>(pid_), SIGKILL);
            process_.waitForFinished(5000);
            pid_ = 0;
        }
    }

    // Sends a signal to the process (SIGSTOP freezes it as a hung simulator would).
    bool Signal(int signal) const {
        return pid_ > 0 && ::kill(static_cast<pid_t>(pid_), signal) == 0;
    }

    // Sends one control line ("CTL DETACH") and waits (bounded) for its OK.
    bool Control(const std::string& line) const {
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        std::memcpy(addr.sun_path, socket_.c_str(), socket_.size() + 1);
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        if (fd < 0) return false;
        timeval tv{5, 0};
        ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
        bool ok = ::connect(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) == 0;
        const std::string text = line + "\n";
        ok = ok && ::send(fd, text.data(), text.size(), MSG_NOSIGNAL) ==
                       static_cast<ssize_t>(text.size());
        char buf[16] = {};
        ok = ok && ::recv(fd, buf, sizeof buf - 1, 0) > 0 && std::string(buf).rfind("OK", 0) == 0;
        ::close(fd);
        return ok;
    }

  private:
    std::string socket_;
    QProcess process_;
    qint64 pid_ = 0;
    bool ready_ = false;
};

}  // namespace vp::testing
