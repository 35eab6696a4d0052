// SPDX-License-Identifier: GPL-3.0-or-later
// Both kinds of package begin alike; each reader names a package of the other kind for what it
// is, and still calls a file that is no package at all by its wrong signature. The package
// lists' column widths.
#include <gtest/gtest.h>

#include "core/charts/chart_codes.h"
#include "package_test_store.h"
#include "packages/package_list.h"
#include "platform/message_service.h"
#include "scenery_test_areas.h"

namespace vp {
namespace {

TEST(PackageKinds, EachReaderNamesAPackageOfTheOtherKind) {
    ScopedScriptedMessages messages;
    testing::PackageTestStore flightSource;
    const int32_t sid = flightSource.AddChart(kChartSid, "WILL2D");
    const std::vector<uint8_t> flight = flightSource.PackageOf({std::to_string(sid)});
    testing::SceneryTestAreas areas;
    const std::vector<uint8_t> scenery = EncodeSceneryPackage(areas.Package("Home"));
    ASSERT_TRUE(IsFlightPackage(flight));
    ASSERT_TRUE(IsSceneryPackage(scenery));
    EXPECT_FALSE(IsFlightPackage(scenery));
    EXPECT_FALSE(IsSceneryPackage(flight));
    ASSERT_TRUE(messages.shown().empty());  // the checks show nothing

    FlightPackage f;
    EXPECT_FALSE(DecodeFlightPackage(scenery, "a.sca", f));
    SceneryPackage s;
    EXPECT_FALSE(DecodeSceneryPackage(flight, "c.fpk", s));
    const std::vector<uint8_t> text{'J', 'u', 's', 't', ' ', 't', 'e', 'x', 't', '\n'};
    EXPECT_FALSE(DecodeFlightPackage(text, "t.fpk", f));
    EXPECT_FALSE(DecodeSceneryPackage(text, "t.sca", s));
    ASSERT_EQ(messages.shown().size(), 4u);
    EXPECT_EQ(messages.shown()[0].text,
              "The file 'a.sca'\r\nis a Scenery Area package, not a Flight Package.\r\n"
              "Use Scenery > Import ... to import it.");
    EXPECT_EQ(messages.shown()[1].text,
              "The file 'c.fpk'\r\nis a Flight Package, not a Scenery Area package.\r\n"
              "Use Extras > Import ... to import it.");
    for (size_t i : {2u, 3u})
        EXPECT_NE(messages.shown()[i].text.find("Invalid Signature"), std::string::npos);
    // Each reader still reads its own kind.
    EXPECT_TRUE(DecodeFlightPackage(flight, "c.fpk", f));
    EXPECT_TRUE(DecodeSceneryPackage(scenery, "a.sca", s));
    EXPECT_EQ(messages.shown().size(), 4u);
    // A path of the system (UTF-8) shows its letters in the message's code page.
    EXPECT_FALSE(DecodeFlightPackage(scenery, "/home/J\xC3\xBCrgen/\xC3\x86\xC5\x92.sca", f));
    ASSERT_EQ(messages.shown().size(), 5u);
    EXPECT_EQ(messages.shown()[4].text,
              "The file '/home/J\xFCrgen/\xC6\x8C.sca'\r\nis a Scenery Area package, not a Flight "
              "Package.\r\nUse Scenery > Import ... to import it.");
}

TEST(PackageColumns, TypeKeepsItsWidthAirportTakesAThirdOfTheRest) {
    struct Case {
        int32_t list, type;
        PackageColumnWidths expected;
    };
    const Case cases[] = {{346, 46, {100, 46, 200}},
                          {347, 46, {100, 46, 201}},
                          {349, 46, {101, 46, 202}},
                          {30, 46, {0, 46, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        const PackageColumnWidths w = PackageListColumns(c.list, c.type);
        EXPECT_EQ(w.Airport, c.expected.Airport);
        EXPECT_EQ(w.Type, c.expected.Type);
        EXPECT_EQ(w.DestName, c.expected.DestName);
    }
}

// A list too narrow for a third to hold the widest airport: the airport takes what it needs
// while the names keep theirs, else what the names leave, never less than the third.
TEST(PackageColumns, ANarrowListGivesTheAirportsRoomWhileTheNamesKeepTheirs) {
    struct Case {
        const char* name;
        int32_t list, airport, destName;
        PackageColumnWidths expected;
    };
    const Case cases[] = {
        {"a third is enough", 346, 90, 150, {100, 46, 200}},
        {"the airport takes what it needs", 346, 160, 120, {160, 46, 140}},
        {"the names keep theirs", 346, 160, 180, {120, 46, 180}},
        {"never less than a third", 346, 160, 290, {100, 46, 200}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PackageColumnWidths w = PackageListColumns(c.list, 46, c.airport, c.destName);
        EXPECT_EQ(w.Airport, c.expected.Airport);
        EXPECT_EQ(w.Type, c.expected.Type);
        EXPECT_EQ(w.DestName, c.expected.DestName);
    }
}

// The width asked for is the narrowest at which both texts fit.
TEST(PackageColumns, TheWidthAskedForIsTheNarrowestThatHoldsBothTexts) {
    for (int32_t airport = 0; airport <= 60; airport += 7)
        for (int32_t name = 0; name <= 200; name += 3) {
            const int32_t type = 46;
            const int32_t list = PackageListWidthFor(airport, name, type);
            const PackageColumnWidths w = PackageListColumns(list, type);
            ASSERT_GE(w.Airport, airport) << airport << " " << name;
            ASSERT_GE(w.DestName, name) << airport << " " << name;
            if (list == type) continue;
            const PackageColumnWidths narrower = PackageListColumns(list - 1, type);
            ASSERT_TRUE(narrower.Airport < airport || narrower.DestName < name)
                << airport << " " << name;
        }
}

}  // namespace
}  // namespace vp
