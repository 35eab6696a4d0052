// SPDX-License-Identifier: GPL-3.0-or-later
// Every access to the data server keeps its deadline, the connection included: a server that
// listens and never accepts, and the stand-in simulator frozen mid-flight, leave every menu item
// that reaches the simulator with its message instead of a frozen window. A server out of step
// (two answers to one request) stops tracking with a message that says so, also from its first
// answer; a first read that gives no position draws and records nothing.
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/scripted_sim_server.h"
#include "simlink/sim_link.h"
#include "tests/simlink/link_window_rig.h"
#include "tests/simlink/stand_in_process.h"

namespace vp {
namespace {

using testing::StandInProcess;

// East along 45 N from (10, 45) to (10.5, 45) and back at 1500 m.
const std::vector<std::string> kFlight = {"--progid",   "Orvenstack.FSData2000",
                                          "--route",    "45,10;45,10.5",
                                          "--speed",    "1000",
                                          "--altitude", "1500"};

// A server that listens on path and never accepts. With a full backlog every further connect
// would wait for it; otherwise a connection is taken into the backlog and never answered.
class NeverAcceptingServer {
  public:
    NeverAcceptingServer(const std::string& path, bool fillBacklog) {
        sockaddr_un addr = Address(path);
        fd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd_ < 0 || ::bind(fd_, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) != 0 ||
            ::listen(fd_, fillBacklog ? 0 : 16) != 0)
            return;
        listening_ = true;
        while (fillBacklog) {
            const int c = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
            if (::connect(c, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) == 0) {
                waiting_.push_back(c);
                continue;
            }
            full_ = errno == EAGAIN;
            ::close(c);
            break;
        }
    }
    ~NeverAcceptingServer() {
        for (int c : waiting_) ::close(c);
        if (fd_ >= 0) ::close(fd_);
    }
    NeverAcceptingServer(const NeverAcceptingServer&) = delete;
    NeverAcceptingServer& operator=(const NeverAcceptingServer&) = delete;

    bool Listening() const { return listening_; }
    bool BacklogFull() const { return full_; }

  private:
    static sockaddr_un Address(const std::string& path) {
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        std::memcpy(addr.sun_path, path.c_str(), path.size() + 1);
        return addr;
    }

    int fd_ = -1;
    bool listening_ = false;
    bool full_ = false;
    std::vector<int> waiting_;
};

// A call that never returns ends the test program instead of hanging the test run.
class HangGuard {
  public:
    HangGuard() { ::alarm(120); }
    ~HangGuard() { ::alarm(0); }
};

class SimLinkDeadlines : public testing::LinkWindowTest {
  protected:
    void SetUp() override { Start(); }
    std::string NoServer() const { return NoLinkLibraryText(socket); }
};

TEST_F(SimLinkDeadlines, AServerThatNeverAcceptsLeavesEveryMenuItemWithItsMessage) {
    for (const bool full : {true, false}) {
        SCOPED_TRACE(full ? "backlog full" : "taken into the backlog, never answered");
        NeverAcceptingServer server(socket, full);
        ASSERT_TRUE(server.Listening());
        ASSERT_EQ(server.BacklogFull(), full);
        for (const char* item : {"MnuTrackPlane", "MnuTrackRoute", "MnuTrackSetPlane"}) {
            SCOPED_TRACE(item);
            messages.Clear();
            HangGuard guard;
            main->RunMenuItem(item);
            EXPECT_EQ(Shown(), std::vector<std::string>{NoServer()});
            EXPECT_FALSE(Checked(item));
            EXPECT_FALSE(TimerOn());
            EXPECT_EQ(main->Mouse().SetPlaneState(), kPlaneStateIdle);
            EXPECT_EQ(link->Tracking().Link().SimLink, nullptr);
        }
        ::unlink(socket.c_str());
    }
}

// The stand-in stopped (SIGSTOP) while tracking: the tick stops tracking with its message, and
// Track Plane clicked again and again answers each time, also once the stopped server's backlog
// is full.
TEST_F(SimLinkDeadlines, AFrozenSimulatorNeverFreezesTheWindow) {
    StandInProcess standIn(socket, kFlight);
    ASSERT_TRUE(standIn.Ready());
    main->RunMenuItem("MnuTrackPlane");
    ASSERT_TRUE(Checked("MnuTrackPlane"));
    ASSERT_TRUE(standIn.Signal(SIGSTOP));
    HangGuard guard;
    link->Tracking().Tick();
    EXPECT_FALSE(Checked("MnuTrackPlane"));
    EXPECT_EQ(Shown(), std::vector<std::string>{kTrackingStoppedMessage});
    for (int click = 1; click <= 12; ++click) {
        SCOPED_TRACE(click);
        messages.Clear();
        main->RunMenuItem("MnuTrackPlane");
        EXPECT_EQ(Shown(), std::vector<std::string>{NoServer()});
        EXPECT_FALSE(Checked("MnuTrackPlane"));
    }
}

// Two answer lines to one request: the next read gets the answer of the one before. Tracking
// stops with a message that says so (the server itself still answers), and the position stays
// the last one read in step.
TEST_F(SimLinkDeadlines, AnAnswerOutOfStepStopsTrackingWithWhatWasWrong) {
    StandInProcess standIn(socket, kFlight);
    ASSERT_TRUE(standIn.Ready());
    // Requests 1 CREATE and 2 IsValid connect, 3 to 6 read the first position.
    main->RunMenuItem("MnuTrackPlane");
    ASSERT_TRUE(Checked("MnuTrackPlane"));
    ASSERT_TRUE(standIn.Control("CTL TWICE"));
    link->Tracking().Tick();  // 7 GET Lat is answered twice, then 8 GET Lon
    EXPECT_FALSE(Checked("MnuTrackPlane"));
    EXPECT_FALSE(TimerOn());
    EXPECT_EQ(Shown(), std::vector<std::string>{
                           "The simulator's data server gave the answer \"7 OK 45\" to the request "
                           "\"8 GET Lon\": it belongs to another request, so its values can no "
                           "longer be trusted.\r\nTracking has been stopped !"});
    const SimLinkState& s = link->Tracking().Link();
    EXPECT_FLOAT_EQ(s.PlaneLat, 45);
    EXPECT_GE(s.PlaneLon, 10);
    EXPECT_LE(s.PlaneLon, 10.5);
    // The server answers a new connection in step again.
    messages.Clear();
    main->RunMenuItem("MnuTrackPlane");
    EXPECT_TRUE(Checked("MnuTrackPlane"));
    EXPECT_TRUE(Shown().empty());
}

// A server out of step from its first answer (the creation answered twice) is named with what
// was wrong, as when it goes out of step later; each menu item says what it could not do.
TEST_F(SimLinkDeadlines, AServerOutOfStepFromItsFirstAnswerSaysWhatWasWrong) {
    StandInProcess standIn(socket, kFlight);
    ASSERT_TRUE(standIn.Ready());
    const std::string outOfStep =
        "The simulator's data server gave the answer \"1 OK\" to the request \"2 GET "
        "IsValid\": it belongs to another request, so its values can no longer be trusted.\r\n";
    const struct {
        const char* item;
        const char* consequence;
    } cases[] = {
        {"MnuTrackPlane", kTrackingStoppedConsequence},
        {"MnuTrackRoute", kTrackingStoppedConsequence},
        {"MnuTrackSetPlane", kPlacingFailedConsequence},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        messages.Clear();
        ASSERT_TRUE(standIn.Control("CTL TWICE"));
        main->RunMenuItem(c.item);
        EXPECT_EQ(Shown(), std::vector<std::string>{outOfStep + c.consequence});
        EXPECT_FALSE(Checked(c.item));
        EXPECT_FALSE(TimerOn());
        EXPECT_EQ(main->Mouse().SetPlaneState(), kPlaneStateIdle);
        EXPECT_EQ(link->Tracking().Link().SimLink, nullptr);
    }
}

// An earlier tracking left the aircraft in the map's middle; the server now pointed at gives a
// latitude past the pole at its first read (and good ones after it). Track Plane and Track
// Route stop at once with what was wrong: no symbol at the old place, no route point there.
TEST_F(SimLinkDeadlines, AFirstReadWithoutAPositionDrawsAndRecordsNothing) {
    constexpr const char* kServer = "Orvenstack.FSData2000";
    const float lon = main->State().View.MapCentreLon, lat = main->State().View.MapCentreLat;
    ScriptedSimServer earlier;
    earlier.At(kServer).Values = {{"IsValid", 1}, {"Lat", lat}, {"Lon", lon}, {"Hdg", 90}};
    SimLinkState& s = link->Tracking().Link();
    s.Factory = earlier.Factory();
    main->RunMenuItem("MnuTrackPlane");
    ASSERT_TRUE(Checked("MnuTrackPlane"));
    main->RunMenuItem("MnuTrackPlane");
    ASSERT_FALSE(Checked("MnuTrackPlane"));
    ASSERT_EQ(s.SimLink, nullptr);
    ASSERT_FLOAT_EQ(s.PlaneLat, lat);
    main->RunMenuItem("MnuTrackSpeed7");

    ScriptedSimServer server;
    server.At(kServer).Values = {{"IsValid", 1}, {"Lat", lat + 0.1}, {"Lon", lon}, {"Hdg", 90}};
    s.Factory = server.Factory();
    for (const char* item : {"MnuTrackPlane", "MnuTrackRoute"}) {
        SCOPED_TRACE(item);
        server.At(kServer).Queued["Lat"] = {90.5};
        messages.Clear();
        main->RunMenuItem(item);
        EXPECT_EQ(Shown(), std::vector<std::string>{
                               "The simulator's data server reported the latitude 90.5, which is "
                               "no position on the globe.\r\nTracking has been stopped !"});
        EXPECT_FALSE(Checked(item));
        EXPECT_FALSE(TimerOn());
        EXPECT_EQ(s.SimLink, nullptr);
        EXPECT_EQ(link->Tracking().Store().TrackPointCount, 0);
        main->Map()->repaint();
        ImageCanvas& pane = main->Map()->Canvas();
        EXPECT_EQ(pane.ScreenImage(), pane.PersistentImage());
    }
}

}  // namespace
}  // namespace vp
