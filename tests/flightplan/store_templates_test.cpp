// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "flightplan/template_files.h"
#include "platform/ini_file.h"
#include "platform/message_service.h"
#include "tools/store_fixtures/file_bytes.h"
#include "tools/store_fixtures/hand_bytes.h"
#include "tools/testsupport/temp_folder.h"

namespace vp {
namespace {

using fixtures::HandBytes;
namespace fs = std::filesystem;

using fixtures::FileBytes;
using fixtures::WriteBytes;

// A weather with a distinct value in its first and last fields and zeros between.
AreaWeather Windy() {
    AreaWeather a;
    a.WeatherModel = 1;
    a.WindGust = {0, 5, 0, 35};
    a.SurfaceGust = 12;
    return a;
}

// Lays out one weather record by hand, 132 bytes in all: 52 up to the gusts, 8 of gusts, then 72
// ending in the surface gust of 12 at offset 128. Only the values the upgrade changes are
// parameters.
void WindyBytes(HandBytes& b, int gust1, int gust3, int model) {
    b.I32(model).F32(0).Zeros(36).Zeros(8);  // model, spare, cloud cells, wind present
    b.I16(0).I16(gust1).I16(0).I16(gust3);   // gusts at offset 52
    b.Zeros(48).F32(0).I16(0).I16(0).F32(0).F32(0).F32(0).F32(12);
}

// Gives each test its own home folder and one named weather and airplane template behind the blank
// element 0 that PlanTemplates starts with. Tests reach the fixture's own templates at index 1.
class TemplateTest : public ::testing::Test {
  protected:
    void SetUp() override {
        store.HomeFolder = home.path();
        templates.WeatherTemplates.push_back({"Gusty", Windy()});
        PlaneTemplate jet;
        jet.Name = "Jet";
        jet.Airplane.Heavy = 1;
        jet.Airplane.StallSpeed = 120;
        jet.Airplane.DescentFuel = 4;
        jet.Airplane.Name = "B737";
        templates.PlaneTemplates.push_back(jet);
    }

    fs::path TemplateFile() const { return home.path() / "db" / "FlpTpl.dat"; }
    fs::path SettingsFile() const { return home.path() / "Vantroplanner.ini"; }

    testing::TempFolder home;
    DataStore store;
    PlanTemplates templates;
    // Records each box shown and answers it from the queued answers, so tests can check the texts
    // without a user.
    ScopedScriptedMessages messages;
};

// Builds the expected template file independently of WriteTemplates: two counts, the weather
// templates, then the airplane templates. Strings carry a two-byte length, so an empty one still
// takes 2 bytes.
std::vector<uint8_t> TemplateBytes(int gust1, int gust3, int model) {
    HandBytes b;
    // Each count is the index of the last element, so 1 means two records follow: the blank
    // element 0 and the named one.
    b.I32(1).I32(1);
    b.Str("").Zeros(132);
    b.Str("Gusty");
    WindyBytes(b, gust1, gust3, model);
    // The blank airplane: empty template name, 80 bytes of numbers, empty airplane name. Jet's
    // numbers fill the same 80: 12 up to the stall speed, 16 zero floats (64) and the descent fuel
    // (4).
    b.Str("").Zeros(80).Str("");
    b.Str("Jet").I32(1).I32(0).F32(120);
    for (int i = 0; i < 16; ++i) b.F32(0);
    b.F32(4).Str("B737");
    return b.Bytes();
}

// Comparing with hand-built bytes pins the file format itself; a round trip alone would still pass
// if writer and reader changed in the same way.
TEST_F(TemplateTest, TemplateFileBytes) {
    ASSERT_TRUE(WriteTemplates(store, templates));
    EXPECT_EQ(FileBytes(TemplateFile()), TemplateBytes(5, 35, 1));
    DataStore again;
    PlanTemplates againTemplates;
    again.HomeFolder = home.path();
    EXPECT_EQ(ReadTemplates(again, againTemplates), StoreReadResult::Read);
    EXPECT_EQ(againTemplates.WeatherTemplates, templates.WeatherTemplates);
    EXPECT_EQ(againTemplates.PlaneTemplates, templates.PlaneTemplates);
    EXPECT_TRUE(messages.shown().empty());
}

// No answer is queued here, and the read still goes on as if the user had agreed to continue.
TEST_F(TemplateTest, MissingTemplatesAskOnceThenStartEmpty) {
    EXPECT_EQ(ReadTemplates(store, templates), StoreReadResult::StartedEmpty);
    ASSERT_EQ(messages.shown().size(), 1u);
    const std::string file = TemplateFile().string();
    EXPECT_EQ(messages.shown()[0].text,
              "File '" + file + "' not found !\r\nIf you continue an empty '" + file +
                  "' will be created.\r\nThe templates start empty: the Templates for Weather and "
                  "Airplanes it held are no longer offered.\r\nDo you want to continue?");
    // Only the blank element 0 is left; the Gusty and Jet entries added in SetUp are dropped from
    // memory.
    EXPECT_EQ(templates.WeatherTemplates.size(), 1u);
    EXPECT_EQ(templates.PlaneTemplates.size(), 1u);
}

TEST_F(TemplateTest, DamagedTemplatesAndNoEndTheProgram) {
    auto bytes = TemplateBytes(5, 35, 1);
    // One byte less cuts the last string, B737, short of its stated length, so the damage shows
    // only at the very end of the file.
    bytes.resize(bytes.size() - 1);
    WriteBytes(TemplateFile(), bytes);
    messages.QueueAnswer(MsgAnswer::No);
    EXPECT_EQ(ReadTemplates(store, templates), StoreReadResult::EndProgram);
    EXPECT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(templates.WeatherTemplates[1].Name, "Gusty");  // nothing replaced
}

// The upgrade resets the weather model to 0 and the gusts to {0, 20, 0, 20} in the named template,
// leaves element 0 alone, writes the file back and records version 1.1 in the settings.
TEST_F(TemplateTest, UpgradeFromOldTemplatesRunsOnce) {
    templates.WeatherTemplates[0].Weather.WindGust = {9, 9, 9, 9};
    ASSERT_TRUE(WriteTemplates(store, templates));
    DataStore again;
    PlanTemplates againTemplates;
    again.HomeFolder = home.path();
    // No key: the default "1.00" asks for the upgrade.
    EXPECT_EQ(UpgradeTemplates(again, againTemplates, SettingsFile()), StoreReadResult::Read);
    EXPECT_EQ(againTemplates.WeatherTemplates[1].Weather.WindGust,
              (std::array<int16_t, 4>{0, 20, 0, 20}));
    EXPECT_EQ(againTemplates.WeatherTemplates[1].Weather.WeatherModel, 0);
    EXPECT_EQ(againTemplates.WeatherTemplates[0].Weather.WindGust,
              (std::array<int16_t, 4>{9, 9, 9, 9}));
    EXPECT_EQ(IniReadString(SettingsFile(), "UpgradeHistory", "FlpTemplateVersion", ""), "1.1");
    // Gusts {0, 5, 0, 35} with model 1 become {0, 20, 0, 20} with model 0. The comparison below
    // starts at byte 142, past two counts (8), the empty name (2) and element 0's weather (132).
    auto expected = TemplateBytes(20, 20, 0);
    auto stored = FileBytes(TemplateFile());
    // Element 0 keeps its gusts; the rest is as hand-built.
    ASSERT_EQ(stored.size(), expected.size());
    EXPECT_TRUE(std::equal(stored.begin() + 10 + 132, stored.end(), expected.begin() + 10 + 132));

    // Once done, start-up leaves the templates alone.
    DataStore third;
    PlanTemplates thirdTemplates;
    third.HomeFolder = home.path();
    EXPECT_EQ(UpgradeTemplates(third, thirdTemplates, SettingsFile()), StoreReadResult::Read);
    EXPECT_EQ(thirdTemplates.WeatherTemplates.size(), 1u);  // not even read
}

// Versions compare as numbers, not as text: 1.09 is below 1.1 and upgrades, while 1.10 equals it
// and does not. Text without a number counts as old.
TEST_F(TemplateTest, UpgradeVersionTexts) {
    struct Case {
        const char* text;
        bool upgrades;
    } cases[] = {{"1.00", true}, {"abc", true},   {"1.09", true},
                 {"1.1", false}, {"1.10", false}, {"2", false}};
    for (const auto& c : cases) {
        // Written anew for each case, because an upgrade in the case before has changed the stored
        // file.
        ASSERT_TRUE(WriteTemplates(store, templates));
        IniWriteString(SettingsFile(), "UpgradeHistory", "FlpTemplateVersion", c.text);
        DataStore again;
        PlanTemplates againTemplates;
        again.HomeFolder = home.path();
        UpgradeTemplates(again, againTemplates, SettingsFile());
        // Two elements mean the file was read for the upgrade; without one the list keeps just its
        // blank element 0.
        EXPECT_EQ(againTemplates.WeatherTemplates.size() == 2u, c.upgrades) << c.text;
    }
}

// Element 0 is written as it stands but always comes back as "(none)", whatever the file holds
// there. The leading count is again the last index, 2 for three strings.
TEST_F(TemplateTest, CallSignFileBytesAndElementZero) {
    templates.CallsignList = {"anything", "Speedbird", "Swissair"};
    ASSERT_TRUE(WriteCallSigns(store, templates));
    HandBytes b;
    b.I32(2).Str("anything").Str("Speedbird").Str("Swissair");
    EXPECT_EQ(FileBytes(home.path() / "db/CallSign.dat"), b.Bytes());
    DataStore again;
    PlanTemplates againTemplates;
    again.HomeFolder = home.path();
    ReadCallSigns(again, againTemplates);
    EXPECT_EQ(againTemplates.CallsignList,
              (std::vector<std::string>{"(none)", "Speedbird", "Swissair"}));
    EXPECT_TRUE(messages.shown().empty());
}

// The new content takes 20 bytes, so any of the 500 old ones left behind would make the comparison
// fail.
TEST_F(TemplateTest, CallSignsWriteReplacesALongerFile) {
    WriteBytes(home.path() / "db/CallSign.dat", std::vector<uint8_t>(500, 0x41));
    templates.CallsignList = {"(none)", "Alpine"};
    ASSERT_TRUE(WriteCallSigns(store, templates));
    HandBytes b;
    b.I32(1).Str("(none)").Str("Alpine");
    EXPECT_EQ(FileBytes(home.path() / "db/CallSign.dat"), b.Bytes());
}

// Unlike the templates, call signs ask no question: a missing and a damaged file both give one
// warning and a list of just "(none)". The missing case must run first, as the damaged one creates
// the file.
TEST_F(TemplateTest, MissingOrDamagedCallSigns) {
    for (bool damaged : {false, true}) {
        messages.Clear();
        // Claims five entries after element 0, then a string of length 3 with a single character
        // present.
        if (damaged) WriteBytes(home.path() / "db/CallSign.dat", {5, 0, 0, 0, 3, 0, 'A'});
        templates.CallsignList = {"(none)", "old"};
        ReadCallSigns(store, templates);
        EXPECT_EQ(templates.CallsignList, (std::vector<std::string>{"(none)"}));
        ASSERT_EQ(messages.shown().size(), 1u);
        EXPECT_EQ(messages.shown()[0].text, "Predefined Callsigns not found !");
        EXPECT_EQ(messages.shown()[0].icon, MsgIcon::Warning);
    }
}

// The search is exact, including case. FindListItemOrZero turns "not found" into 0, the "(none)"
// entry of a call sign list; it returns 0 for an empty list too, where no such element exists.
TEST(ListSearch, FindListItem) {
    std::vector<std::string> none;
    EXPECT_EQ(FindListItem(none, "x"), -1);
    EXPECT_EQ(FindListItemOrZero(none, "x"), 0);
    std::vector<std::string> list{"(none)", "Alpine", "alpine"};
    EXPECT_EQ(FindListItem(list, "alpine"), 2);
    EXPECT_EQ(FindListItem(list, "ALPINE"), -1);
    EXPECT_EQ(FindListItemOrZero(list, "Alpine"), 1);
}

}  // namespace
}  // namespace vp
