// SPDX-License-Identifier: GPL-3.0-or-later
#include "simlink/sim_link.h"

#include <gtest/gtest.h>

#include "platform/message_service.h"
#include "platform/scripted_sim_server.h"
#include "tests/simlink/tracking_rig.h"

namespace vp {
namespace {

constexpr const char* kFs2000 = "Orvenstack.FSData2000";
constexpr const char* kFs98 = "Orvenstack.FSData98";

// One setup of installed simulators and servers with the outcome expected. installed holds indexes
// into the simulator table: 4 goes with kFs2000, 3 with kFs98.
struct ConnectCase {
    const char* name;
    std::vector<int> installed;
    // Per ProgID: creatable, IsValid (-1 empty).
    bool fs2000Creatable;
    int fs2000Valid;
    bool fs98Creatable;
    int fs98Valid;
    bool connected;
    std::string message;  // empty: none
    std::string keptProgId;
};

// Simulators are tried in turn until one connects, and only when none does is one message shown. A
// ProgID that cannot be created ranks as 2 and a server without a valid simulator as 1, so with
// one of each the not-connected message wins over the missing library.
TEST(SimLink, ConnectTriesTheInstalledSimulatorsAndReportsTheLowestCode) {
    // With nothing installed neither server is tried, although both would answer. An IsValid
    // without a value counts as not valid, not as a missing library.
    const ConnectCase cases[] = {
        {"2000 not valid, 98 valid", {4, 3}, true, 0, true, 1, true, "", kFs98},
        {"2000 valid wins", {4, 3}, true, 1, true, 1, true, "", kFs2000},
        {"none installed", {}, true, 1, true, 1, false, kNoSimulatorMessage, ""},
        {"not creatable", {4}, false, 1, true, 1, false, kNoLinkLibraryMessage, ""},
        {"codes 2 and 1", {4, 3}, false, 1, true, 0, false, kNoSimulatorMessage, ""},
        {"empty IsValid", {3}, true, 1, true, -1, false, kNoSimulatorMessage, ""},
    };
    for (const ConnectCase& c : cases) {
        SCOPED_TRACE(c.name);
        ScopedScriptedMessages messages;
        ScriptedSimServer server;
        server.At(kFs2000).Creatable = c.fs2000Creatable;
        if (c.fs2000Valid >= 0) server.At(kFs2000).Values["IsValid"] = c.fs2000Valid;
        server.At(kFs98).Creatable = c.fs98Creatable;
        if (c.fs98Valid >= 0) server.At(kFs98).Values["IsValid"] = c.fs98Valid;
        // Gives the 98 server a Lat of its own, so a wrongly kept 98 object would answer 1 below
        // and not 7.
        server.At(kFs98).Values["Lat"] = 1;
        CoreState core;
        // An install path in its entry is what makes a simulator count as installed.
        for (int sim : c.installed) core.SimulatorTable[sim].InstallPath = "C:\\Sim";
        SimLinkState link;
        link.Factory = server.Factory();

        EXPECT_EQ(ConnectSimulator(link, core), c.connected);
        EXPECT_EQ(link.SimLink != nullptr, c.connected);
        if (c.message.empty()) {
            EXPECT_TRUE(messages.shown().empty());
        } else {
            ASSERT_EQ(messages.shown().size(), 1u);
            EXPECT_EQ(messages.shown()[0].text, c.message);
            EXPECT_EQ(messages.shown()[0].title, "Vantorplanner");
            EXPECT_EQ(messages.shown()[0].icon, MsgIcon::None);
        }
        if (!c.keptProgId.empty()) {
            // The kept object answers as the ProgID it was created for.
            server.ClearLog();
            link.SimLink->Get("Lat");
            // Written after the object was made and under the expected ProgID alone, so reading 7
            // proves which server the link holds.
            server.At(c.keptProgId).Values["Lat"] = 7;
            EXPECT_EQ(link.SimLink->Get("Lat"), 7.0);
        }
    }
}

// With the socket the link tried, the no-library message names it; the not-connected message
// of a server that answered stays as it is.
TEST(SimLink, TheNoLibraryMessageNamesTheSocketTried) {
    const std::string socket = "/run/user/7/vantorplanner-sim.sock";
    // Not creatable means that nothing answered, so the socket is named; creatable with IsValid 0
    // means that a server answered without a valid simulator, so the text stays plain.
    for (const bool creatable : {false, true}) {
        ScopedScriptedMessages messages;
        ScriptedSimServer server;
        server.At(kFs2000).Creatable = creatable;
        server.At(kFs2000).Values["IsValid"] = 0;
        CoreState core;
        core.SimulatorTable[4].InstallPath = "C:\\Sim";
        SimLinkState link;
        link.Factory = server.Factory();
        link.ServerSocket = socket;
        EXPECT_FALSE(ConnectSimulator(link, core));
        ASSERT_EQ(messages.shown().size(), 1u);
        EXPECT_EQ(messages.shown()[0].text,
                  creatable ? std::string(kNoSimulatorMessage)
                            : "Could not load any OrvenstackIPC*.DLL !\r\nNo data server answered "
                              "on the socket '/run/user/7/vantorplanner-sim.sock': the "
                              "simulator's data server must run there.");
    }
    EXPECT_EQ(NoLinkLibraryText(""), "Could not load any OrvenstackIPC*.DLL !");
    // A socket of the system (UTF-8) is named in the message's letters.
    EXPECT_EQ(NoLinkLibraryText("/run/J\xC3\xBCrgen/sim.sock"),
              "Could not load any OrvenstackIPC*.DLL !\r\nNo data server answered on the socket "
              "'/run/J\xFCrgen/sim.sock': the simulator's data server must run there.");
}

// While the link holds an object, connecting returns true at once. That the simulator has gone is
// noticed only by a later read, which asks for IsValid itself.
TEST(SimLink, HeldObjectIsTrustedWithoutAnyAccess) {
    ScopedScriptedMessages messages;
    ScriptedSimServer server;
    server.At(kFs2000).Values["IsValid"] = 1;
    CoreState core;
    core.SimulatorTable[4].InstallPath = "C:\\Sim";
    SimLinkState link;
    link.Factory = server.Factory();
    ASSERT_TRUE(ConnectSimulator(link, core));
    server.At(kFs2000).Values["IsValid"] = 0;  // the simulator has gone
    server.ClearLog();
    EXPECT_TRUE(ConnectSimulator(link, core));
    EXPECT_TRUE(server.Log().empty());
    EXPECT_TRUE(messages.shown().empty());
}

// Position as the server sends it, the longitude mode and the position expected in the link.
struct ReadCase {
    const char* name;
    double lat, lon;
    bool dateLine;
    float wantLat, wantLon;
};

TEST(SimLink, ReadPlanePositionCorrectsLatitudeAndWrapsLongitude) {
    // Longitudes shift by a full turn to fit the mode: -170 + 360 = 190 in date-line mode, 190 -
    // 360 = -170 in normal mode, while 180 stays. Latitude 90 is still taken as degrees, whereas
    // 38600 is converted from a raw value.
    const ReadCase cases[] = {
        {"latitude 90 kept", 90.0, 10.0, false, 90.0f, 10.0f},
        {"raw southern latitude", 38600.0, 10.0, false, -47.94227f, 10.0f},
        {"lon -170 in date-line mode", 10.0, -170.0, true, 10.0f, 190.0f},
        {"lon 180 in normal mode", 10.0, 180.0, false, 10.0f, 180.0f},
        {"lon 190 in normal mode", 10.0, 190.0, false, 10.0f, -170.0f},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedSimServer server;
        auto& o = server.At(kFs2000);
        o.Values = {{"IsValid", 1}, {"Lat", c.lat}, {"Lon", c.lon}, {"Hdg", 123}};
        SimLinkState link;
        link.Factory = server.Factory();
        int32_t code = kLinkNoTry;
        // The name is given from the dot on; the object made is the one scripted as kFs2000.
        ASSERT_TRUE(TryCreateSimLink(link, ".FSData2000", code));
        EXPECT_EQ(code, kLinkCreated);
        server.ClearLog();
        EXPECT_TRUE(ReadPlanePosition(link, c.dateLine));
        EXPECT_NEAR(link.PlaneLat, c.wantLat, 1e-3);
        EXPECT_FLOAT_EQ(link.PlaneLon, c.wantLon);
        EXPECT_FLOAT_EQ(link.PlaneHeading, 123.0f);
        // IsValid is asked last, so a simulator that leaves while the three values are read is
        // still noticed.
        const std::vector<std::string> order = {"get Lat", "get Lon", "get Hdg", "get IsValid"};
        EXPECT_EQ(server.Log(), order);
    }
}

// Values beyond the globe are not taken: the last position stays and the read is not valid;
// the fault names the value, as the server sent it.
TEST(SimLink, ValuesBeyondTheGlobeLeaveTheLastPosition) {
    // A reading with one value out of range, and the fault text expected for it.
    struct Case {
        const char* name;
        double lat, lon, hdg;
        std::string fault;
    };
    const std::string reported = "The simulator's data server reported the ";
    const std::string off = ", which is no position on the globe.";
    // The limits are just passed by 90.5 and 360.5. 1e62 shows that the raw latitude has a limit
    // too, and 1e300 is more than a float can hold (about 3.4e38).
    const Case cases[] = {
        {"latitude past the pole", 90.5, 8, 90, reported + "latitude 90.5" + off},
        {"raw latitude far out", 1e62, 8, 90, reported + "latitude 1e+62" + off},
        {"longitude past a turn", 47, 360.5, 90, reported + "longitude 360.5" + off},
        {"longitude far out", 47, -1e30, 90, reported + "longitude -1e+30" + off},
        {"heading beyond a float", 47, 8, 1e300, reported + "heading 1e+300, which is no heading."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedSimServer server;
        auto& o = server.At(kFs2000);
        o.Values = {{"IsValid", 1}, {"Lat", 47}, {"Lon", 8}, {"Hdg", 90}};
        SimLinkState link;
        link.Factory = server.Factory();
        int32_t code = kLinkNoTry;
        ASSERT_TRUE(TryCreateSimLink(link, ".FSData2000", code));
        // A good read first, so there is a last position to keep.
        ASSERT_TRUE(ReadPlanePosition(link, false));
        o.Values = {{"IsValid", 1}, {"Lat", c.lat}, {"Lon", c.lon}, {"Hdg", c.hdg}};
        EXPECT_TRUE(link.Fault.empty());
        EXPECT_FALSE(ReadPlanePosition(link, false));
        EXPECT_FLOAT_EQ(link.PlaneLat, 47);
        EXPECT_FLOAT_EQ(link.PlaneLon, 8);
        EXPECT_FLOAT_EQ(link.PlaneHeading, 90);
        EXPECT_EQ(link.Fault, c.fault);
        // Without a simulator the values are no fault: the simulator is simply gone.
        o.Values["IsValid"] = 0;
        EXPECT_FALSE(ReadPlanePosition(link, false));
        EXPECT_TRUE(link.Fault.empty());
    }
}

// A position the server could not give while its simulator runs says so when tracking stops.
TEST(SimLink, TrackingStopsWithTheFaultOfAServerThatStillAnswers) {
    struct Case {
        const char* name;
        // Same type as the server's Values, so a case replaces the whole map and a name left out
        // has no value at all.
        std::map<std::string, double, std::less<>> values;
        std::string message;
    };
    const Case cases[] = {
        {"latitude off the globe",
         {{"IsValid", 1}, {"Lat", -91}, {"Lon", 8}, {"Hdg", 90}},
         "The simulator's data server reported the latitude -91, which is no position on the "
         "globe.\r\nTracking has been stopped !"},
        {"no longitude",
         {{"IsValid", 1}, {"Lat", 47}, {"Hdg", 90}},
         "The simulator's data server reported no longitude.\r\nTracking has been stopped !"},
        {"simulator gone", {{"IsValid", 0}}, kTrackingStoppedMessage},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing::TrackingRig r;
        ScopedScriptedMessages messages;
        r.tracking.TrackPlaneClick();
        ASSERT_TRUE(r.timerOn);
        // Tracking starts on the rig's good values; the bad ones come in afterwards, so the tick
        // is what stops it.
        r.Sim().Values = c.values;
        r.tracking.Tick();
        EXPECT_FALSE(r.timerOn);
        EXPECT_FALSE(r.Checked("MnuTrackPlane"));
        EXPECT_EQ(r.tracking.Link().SimLink, nullptr);
        ASSERT_EQ(messages.shown().size(), 1u);
        EXPECT_EQ(messages.shown()[0].text, c.message);
    }
}

// A false result does not mean that the position is untouched: with IsValid 0 the three values are
// still stored, unlike values beyond the globe. A caller has to go by the result.
TEST(SimLink, ReadStoresThePositionEvenWhenNotValidAndNothingWithoutLink) {
    ScriptedSimServer server;
    server.At(kFs2000).Values = {{"IsValid", 1}, {"Lat", 5}, {"Lon", 6}, {"Hdg", 7}};
    SimLinkState link;
    link.Factory = server.Factory();
    EXPECT_FALSE(ReadPlanePosition(link, false));
    EXPECT_EQ(link.PlaneLat, 0);
    int32_t code = kLinkNoTry;
    ASSERT_TRUE(TryCreateSimLink(link, ".FSData2000", code));
    // Cleared after the object is made, because creation asks for IsValid as well.
    server.At(kFs2000).Values["IsValid"] = 0;
    EXPECT_FALSE(ReadPlanePosition(link, false));
    EXPECT_EQ(link.PlaneLat, 5);
    EXPECT_EQ(link.PlaneLon, 6);
    // The second argument decides: false keeps the object, true drops it.
    ReleaseSimulatorLink(link, false);
    EXPECT_NE(link.SimLink, nullptr);
    ReleaseSimulatorLink(link, true);
    EXPECT_EQ(link.SimLink, nullptr);
}

}  // namespace
}  // namespace vp
