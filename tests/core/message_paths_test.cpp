// SPDX-License-Identifier: GPL-3.0-or-later
// Messages about a file name it by its full path as this system writes it.
#include <gtest/gtest.h>

#include "core/areas/area_catalogue.h"
#include "core/magvar/mag_var.h"
#include "core/start/settings_file.h"
#include "core/store/numbered_items.h"
#include "core/world/world_files.h"
#include "platform/message_service.h"
#include "tests/core/world_fixtures.h"
#include "tools/testsupport/temp_folder.h"
#include "tools/worlddata/world_writers.h"

namespace vp {
namespace {

namespace fs = std::filesystem;

struct MessagePaths : ::testing::Test {
    testing::TempFolder home;
    ScopedScriptedMessages messages;
};

TEST_F(MessagePaths, AreaCatalogueThatCannotBeWrittenIsNamedAndKept) {
    // A file where the db folder should be: nothing below it can be written.
    test::WriteBytes(home.path() / "db", {1});
    AreaState areas;
    EXPECT_FALSE(WriteAreaCatalogue(home.path(), areas));
    ASSERT_EQ(messages.shown().size(), 1u);
    const std::string& text = messages.shown()[0].text;
    EXPECT_EQ(text.rfind("Error: File '" + (home.path() / "db" / "areas.cfg").string() +
                             "' could not be written !\r\nReason: ",
                         0),
              0u);
    EXPECT_NE(text.find("\r\nThe previous file has been kept."), std::string::npos);
}

TEST_F(MessagePaths, SettingsFileThatCannotBeWrittenIsReportedOnce) {
    // A folder in the place of the settings file.
    fs::create_directories(home.path() / kSettingsFileName);
    CoreState state;
    state.HomeFolder = home.path().string();
    EXPECT_FALSE(SaveAllSettings(state));
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].text,
              "Error: File '" + (home.path() / kSettingsFileName).string() +
                  "' could not be written !\r\nThe settings of this session have not been saved.");
    EXPECT_EQ(messages.shown()[0].icon, MsgIcon::Warning);
}

TEST_F(MessagePaths, SlotOutsideTheCatalogueNamesTheCatalogue) {
    DataStore store;
    store.HomeFolder = home.path();
    EXPECT_FALSE(NextSaveCountOfSlot(store, CatalogueKind::Charts, 3, "zero").has_value());
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].text,
              "Error: File Number 3 is not in the catalogue '" +
                  (home.path() / "db" / "charts.cfg").string() + "' !");
}

TEST_F(MessagePaths, MissingSimulatorSceneryFolderIsNamedNatively) {
    MagVarGrid grid;
    // The simulator folder as the program stores it, with a Windows separator inside.
    const std::string sim = home.path().string() + "\\sim";
    fs::create_directories(home.path() / "sim");
    EXPECT_FALSE(LoadMagVarGrid(grid, sim));
    ASSERT_GE(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].text, "Scenery file or directory '" +
                                            (home.path() / "sim" / "Scenery").string() +
                                            "' not found.");
}

TEST_F(MessagePaths, MissingIntersectionsAreNamedInsteadOfTheAirwayFiles) {
    Table1<AirwayRecord> airways;
    airways.push_back({"UL607", kAirwayUpper});
    Table1<AirwaySegment> segments;
    AirwaySegment s;
    s.FromPoint = 1;
    s.ToPoint = 2;
    s.Airway = 1;
    segments.push_back(s);
    const std::string base = (home.path() / "Airway").string();
    test::WriteBytes(base + "Descr.dbf", SerializeAirways(airways));
    test::WriteBytes(base + "SegDescr.dbf", SerializeAirwaySegments(segments));
    test::WriteBytes(base + "DescrInd.dbf", SerializeAirwayIndex(BuildAirwayIndex(segments, 2)));
    WorldData world;
    LoadWorldData(home.path(), world);
    const std::string intersections = (home.path() / "InterSections.dbf").string();
    int naming = 0;
    for (const auto& m : messages.shown()) {
        EXPECT_EQ(m.text.find("SegDescr"), std::string::npos) << m.text;
        if (m.text.find("'" + intersections + "'") != std::string::npos) ++naming;
    }
    // The intersection reader's own warning and the airways' one.
    EXPECT_EQ(naming, 2);
    EXPECT_EQ(world.AirwayTable.Count(), 0);
}

}  // namespace
}  // namespace vp
