// SPDX-License-Identifier: GPL-3.0-or-later
// Messages about a file name it by its full path as this system writes it.
#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <string>
#include <vector>

#include "core/areas/area_catalogue.h"
#include "core/areas/exclusion_file.h"
#include "core/magvar/mag_var.h"
#include "core/start/settings_file.h"
#include "core/store/numbered_items.h"
#include "core/world/world_files.h"
#include "platform/message_service.h"
#include "platform/write_refusal.h"
#include "tests/core/world_fixtures.h"
#include "tools/testsupport/temp_folder.h"
#include "tools/worlddata/world_writers.h"

namespace vp {
namespace {

namespace fs = std::filesystem;

// Drives the code that writes or loads catalogues, settings, world data, magnetic variations and
// exclusions into file failures and compares the messages with full paths built from the test's
// own folder. Each test starts with an empty temporary home, arranges the failure there, makes the
// call and reads what the message recorder collected. Tests that run several cases clear the
// recorder before each one, because they compare the exact number or list of messages. Several
// tests also look at the disk afterwards, since a refused write must not damage what was there.
struct MessagePaths : ::testing::Test {
    testing::TempFolder home;
    ScopedScriptedMessages messages;
};

TEST_F(MessagePaths, AreaCatalogueThatCannotBeWrittenIsNamedAndKept) {
    // A file where the db folder should be: nothing below it can be written, and there was no
    // previous catalogue to keep.
    test::WriteBytes(home.path() / "db", {1});
    AreaState areas;
    EXPECT_FALSE(WriteAreaCatalogue(home.path(), areas));
    ASSERT_EQ(messages.shown().size(), 1u);
    // The text must end with the reason. A sentence about a kept previous file would make this
    // comparison fail.
    EXPECT_EQ(messages.shown()[0].text, "Error: File '" +
                                            (home.path() / "db" / "areas.cfg").string() +
                                            "' could not be written !\r\nReason: Not a directory");
    // The blocking file still holds its single byte, so the writer neither replaced it nor turned
    // it into a folder.
    EXPECT_EQ(testing::ReadText(home.path() / "db"), std::string(1, '\1'));
}

TEST_F(MessagePaths, SettingsFileThatCannotBeWrittenIsReportedOnce) {
    // A folder in the place of the settings file.
    fs::create_directories(home.path() / kSettingsFileName);
    CoreState state;
    state.HomeFolder = home.path().string();
    EXPECT_FALSE(SaveAllSettings(state));
    ASSERT_EQ(messages.shown().size(), 1u);
    // The reason is the system's text for a folder met where a file is expected. The settings add
    // their own closing sentence about the session instead of the catalogue's one about the
    // previous file.
    EXPECT_EQ(messages.shown()[0].text, "Error: File '" +
                                            (home.path() / kSettingsFileName).string() +
                                            "' could not be written !\r\nReason: Is a directory\r\n"
                                            "The settings of this session have not been saved.");
    EXPECT_EQ(messages.shown()[0].icon, MsgIcon::Warning);
}

// The pilot made the settings file read-only: it stays as it is, with its mode, and the exit's
// save says so once with the system's reason.
TEST_F(MessagePaths, ASettingsFileMadeReadOnlyIsKeptAndReportedOnce) {
    const fs::path file = home.path() / kSettingsFileName;
    const std::string before = "[Various]\r\nPreferredSimIndex=1\r\n";
    test::WriteBytes(file, std::vector<uint8_t>(before.begin(), before.end()));
    // On POSIX systems the mode of a file doesn't stop a rename over it as long as its folder is
    // writable. A save that replaces the file that way has to respect the mode itself, which the
    // checks of text and permissions below would reveal.
    fs::permissions(file, fs::perms(0444));
    CoreState state;
    state.HomeFolder = home.path().string();
    state.PreferredSimulator = 2;
    EXPECT_FALSE(SaveAllSettings(state));
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].text,
              "Error: File '" + file.string() +
                  "' could not be written !\r\nReason: Permission denied\r\n"
                  "The settings of this session have not been saved.");
    EXPECT_EQ(testing::ReadText(file), before);
    EXPECT_EQ(fs::status(file).permissions(), fs::perms(0444));
    fs::permissions(file, fs::perms(0644));
}

// A write the disk refuses names the file and the system's reason; "The previous file has been
// kept." only when there was one.
TEST_F(MessagePaths, RefusedWriteGivesTheReasonAndKeepsOnlyAPreviousFile) {
    const fs::path file = home.path() / "db" / "areas.cfg";
    // Each error is paired with the step at which it strikes: a full disk while the bytes are
    // written, the other two when the file is created.
    const struct {
        int error;
        WriteStep step;
        const char* reason;
    } refusals[] = {
        {ENOSPC, WriteStep::Bytes, "No space left on device"},
        {EROFS, WriteStep::Create, "Read-only file system"},
        {EACCES, WriteStep::Create, "Permission denied"},
    };
    for (const auto& r : refusals) {
        // Three refusals, each without and with an old file, make six rounds.
        for (const bool hadFile : {false, true}) {
            SCOPED_TRACE(std::string(r.reason) + (hadFile ? ", old file" : ", new file"));
            // Removes what the round before left, so hadFile alone decides whether a catalogue
            // exists.
            fs::remove_all(home.path() / "db");
            AreaState areas;
            // This write has to succeed and therefore runs before the refusal is set up. It
            // provides the previous file that must survive.
            if (hadFile) ASSERT_TRUE(WriteAreaCatalogue(home.path(), areas));
            const std::string before = hadFile ? testing::ReadText(file) : "";
            messages.Clear();
            // The state is altered between the two writes, so a second write that got through
            // could show as a difference from the saved text.
            areas.AreaIdCounter = 7;
            {
                // The inner block ends the refusal before the checks. If it lasted longer, the
                // real write at the start of a later round could be refused as well.
                const ScopedWriteRefusal disk({r.error, r.step, "areas.cfg"});
                EXPECT_FALSE(WriteAreaCatalogue(home.path(), areas));
            }
            ASSERT_EQ(messages.shown().size(), 1u);
            const std::string expected =
                "Error: File '" + file.string() + "' could not be written !\r\nReason: " + r.reason;
            EXPECT_EQ(messages.shown()[0].text,
                      hadFile ? expected + "\r\nThe previous file has been kept." : expected);
            // Without an old file nothing may appear under the final name, not even an empty or
            // partly written catalogue.
            EXPECT_EQ(fs::exists(file), hadFile);
            if (hadFile) EXPECT_EQ(testing::ReadText(file), before);
        }
    }
}

TEST_F(MessagePaths, SlotOutsideTheCatalogueNamesTheCatalogue) {
    DataStore store;
    // Only the home folder is set, so the store has no chart slots and number 3 is out of range.
    // The message derives the catalogue's path from the home folder and the kind, although no such
    // file was created here.
    store.HomeFolder = home.path();
    EXPECT_FALSE(NextSaveCountOfSlot(store, CatalogueKind::Charts, 3, "zero").has_value());
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].text, "Error: File Number 3 is not in the catalogue '" +
                                            (home.path() / "db" / "charts.cfg").string() + "' !");
}

TEST_F(MessagePaths, MissingSimulatorSceneryFolderIsNamedNatively) {
    MagVarGrid grid;
    // The simulator folder as the program stores it, with a Windows separator inside.
    const std::string sim = home.path().string() + "\\sim";
    fs::create_directories(home.path() / "sim");
    EXPECT_FALSE(LoadMagVarGrid(grid, sim));
    // Only the first message matters here; a general one about missing variations may follow it.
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
    // Numbers count from 1: the segment joins points 1 and 2 and belongs to the single airway
    // pushed above.
    s.FromPoint = 1;
    s.ToPoint = 2;
    s.Airway = 1;
    segments.push_back(s);
    // A prefix, not a folder: the three names become AirwayDescr.dbf, AirwaySegDescr.dbf and
    // AirwayDescrInd.dbf. All three are written properly, so the absent intersections are the only
    // reason for the airways to fail.
    const std::string base = (home.path() / "Airway").string();
    test::WriteBytes(base + "Descr.dbf", SerializeAirways(airways));
    test::WriteBytes(base + "SegDescr.dbf", SerializeAirwaySegments(segments));
    test::WriteBytes(base + "DescrInd.dbf", SerializeAirwayIndex(BuildAirwayIndex(segments, 2)));
    WorldData world;
    LoadWorldData(home.path(), world);
    const std::string intersections = (home.path() / "InterSections.dbf").string();
    // The home folder holds nothing but the airway files, so other readers may report too. Hence
    // the test counts the messages naming this path rather than all of them.
    int naming = 0;
    for (const auto& m : messages.shown()) {
        EXPECT_EQ(m.text.find("SegDescr"), std::string::npos) << m.text;
        if (m.text.find("'" + intersections + "'") != std::string::npos) ++naming;
    }
    // The intersection reader's own warning and the airways' one.
    EXPECT_EQ(naming, 2);
    // Readable airway files aren't enough: without the points that their segments refer to, no
    // airway is kept.
    EXPECT_EQ(world.AirwayTable.Count(), 0);
}

// Paths of the system hold UTF-8; a message shows their letters, not the bytes as 8-bit text:
// a folder "Zürich ÆŒ" is named with ü, Æ and Œ of the message's code page (FC, C6, 8C).
TEST_F(MessagePaths, PathsOfTheSystemShowTheirLetters) {
    // The two-byte sequences C3 BC, C3 86 and C5 92 must each shrink to one byte. The last one
    // needs the Windows-1252 table, because U+0152 doesn't fit in a byte and can't simply be cut
    // down.
    const std::string utf8 = "Z\xC3\xBCrich \xC3\x86\xC5\x92", shown = "Z\xFCrich \xC6\x8C";
    const fs::path folder = home.path() / utf8;
    fs::create_directories(folder);
    // Put together as a string, since the recoded name is no longer the name on disk. The home
    // part is used unchanged, which holds as long as it is plain ASCII.
    const std::string at = home.path().string() + "/" + shown;
    struct Row {
        const char* name;
        std::function<void()> act;
        std::vector<std::string> texts;
    };
    // The rows share one folder and run in this order: the first needs the Scenery folder to be
    // absent, the second creates it.
    const Row rows[] = {
        {"the simulator without a Scenery folder",
         [&] {
             MagVarGrid grid;
             EXPECT_FALSE(LoadMagVarGrid(grid, folder.string()));
         },
         {"Scenery file or directory '" + at + "/Scenery' not found.",
          "FlightSimulator Scenery Directory nor found: '" + at +
              "/Scenery'.Cannot load magnetic variations.\r\nAll magnetic variations will be "
              "assumed to be zero !"}},
        {"the simulator without its variation file",
         [&] {
             fs::create_directories(folder / "Scenery");
             MagVarGrid grid;
             EXPECT_FALSE(LoadMagVarGrid(grid, folder.string()));
         },
         {"Could not find magnetic deviations BGL.\r\nAll magnetic variations will be assumed to "
          "be zero !\r\nPlese Check for files named '" +
          at + "/Scenery/MAGDEC.BGL'."}},
        {"world data without its airway files",
         [&] {
             WorldData world;
             // The reader adds Descr.dbf to the prefix it is given, which is how the message comes
             // to name AirwayDescr.dbf.
             EXPECT_FALSE(ReadAirwayDescriptions((folder / "Airway").string(), world, 2));
         },
         {"Could not read Airway File '" + at +
          "/AirwayDescr.dbf' !\r\nAirways will not be available !"}},
        {"an exclusion file behind a file",
         [&] {
             // A plain file takes the place of the folder, so creating anything below it fails
             // with "Not a directory".
             test::WriteBytes(folder / "afile", {1});
             ExclusionRecord rect;
             EXPECT_FALSE(WriteExclusionBgl(rect, (folder / "afile" / "VPEXC001.BGL").string()));
         },
         {"Scenery file '" + at +
          "/afile/VPEXC001.BGL' cannot be written !\r\nReason: Not a directory"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        messages.Clear();
        row.act();
        std::vector<std::string> texts;
        for (const auto& m : messages.shown()) texts.push_back(m.text);
        // Comparing the whole list also catches an additional message or a changed order.
        EXPECT_EQ(texts, row.texts);
    }
}

}  // namespace
}  // namespace vp
