// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <filesystem>

#include "output/external_plan_files.h"
#include "output/fs2000_plan.h"
#include "output/own_plan_format.h"
#include "plan_file_scene.h"

namespace vp {
namespace {

namespace fs = std::filesystem;
using testing::ReadText;

// Every target on, each in its own folder.
void AllTargetsOn(PlanFileScene& s) {
    // The scene itself sets only the own file name and the FS2000 folder, so without these two
    // lines the EFIS and ProFlight writers would each report a missing folder. The folders are
    // really created, as the writers don't make them.
    s.T.EfisFolder = s.Home.MakeFolder("EFIS").string();
    s.T.ProFlightFolder = s.Home.MakeFolder("ProATC").string();
}

// Nothing here creates the FlightPlans folder: the own writer makes it under the home folder,
// while the other three write into folders that already exist. Each file is compared whole with
// its stored expected text, so a changed blank or line end fails too.
TEST(PlanFileWriters, AllFourFilesInTheirFolders) {
    PlanFileScene s;
    AllTargetsOn(s);
    WriteExternalFlightPlans(s.Data());
    EXPECT_TRUE(s.Messages.shown().empty());
    EXPECT_EQ(ReadText(s.Home.path() / "FlightPlans" / "LSZHEDDM.ovp"),
              ExpectedPlanFile("LSZHEDDM.ovp"));
    EXPECT_EQ(ReadText(s.Home.path() / "Pilots" / "LSZHEDDM.PLN"),
              ExpectedPlanFile("LSZHEDDM.PLN"));
    EXPECT_EQ(ReadText(s.Home.path() / "EFIS" / "LSZHEDDM.efpu"),
              ExpectedPlanFile("LSZHEDDM.efpu"));
    EXPECT_EQ(ReadText(s.Home.path() / "ProATC" / "LSZHEDDM.pfp"),
              ExpectedPlanFile("LSZHEDDM.pfp"));
}

// The folders come as the program keeps them: joined with backslashes and in the case a
// setting was typed in. Each file lands inside the real folder, none beside it under a name
// holding a backslash.
// The ATC page's call sign is not part of any of the four files (ProFlight takes its own call
// sign from the targets page): "(none)", the empty text and a named call sign with a flight
// number all write the files of the plan without one, and none prints "(none)".
TEST(PlanFileWriters, TheAtcCallsignLeavesEveryFileAsItIs) {
    // The order must match the paths built below, because a name, its written file and its
    // expected file are paired by index.
    const char* names[] = {"LSZHEDDM.ovp", "LSZHEDDM.PLN", "LSZHEDDM.efpu", "LSZHEDDM.pfp"};
    for (const char* callsign : {"(none)", "", "Speedbird"}) {
        SCOPED_TRACE(std::string("call sign \"") + callsign + "\"");
        // A new scene for each call sign gives a new home folder, so a file left by the previous
        // round cannot pass for one written in this round.
        PlanFileScene s;
        AllTargetsOn(s);
        s.F.Plan.Atc.Callsign = callsign;
        s.F.Plan.Atc.FlightNumber = "101";
        WriteExternalFlightPlans(s.Data());
        const fs::path written[] = {
            s.Home.path() / "FlightPlans" / names[0], s.Home.path() / "Pilots" / names[1],
            s.Home.path() / "EFIS" / names[2], s.Home.path() / "ProATC" / names[3]};
        for (size_t i = 0; i < std::size(names); ++i) {
            const std::string text = ReadText(written[i]);
            EXPECT_EQ(text, ExpectedPlanFile(names[i])) << names[i];
            EXPECT_EQ(text.find("(none)"), std::string::npos) << names[i];
        }
    }
}

// Covers three spellings of a folder: backslash joined, with a trailing backslash, and in another
// case. For example "\PROFLIGHT98\proatc" must lead to the existing ProFlight98/ProATC, also where
// the file system tells upper from lower case.
TEST(PlanFileWriters, ProgramPathFoldersLeadIntoTheRealFolders) {
    PlanFileScene s;
    s.Home.MakeFolder("EFIS98/FlightPlans");
    s.Home.MakeFolder("ProFlight98/ProATC");
    s.T.Fs2000Folder = s.Home.str() + "\\Pilots";
    s.T.EfisFolder = s.Home.str() + "\\EFIS98\\FlightPlans\\";
    s.T.ProFlightFolder = s.Home.str() + "\\PROFLIGHT98\\proatc";
    WriteExternalFlightPlans(s.Data());
    // A message here means a folder was not found. Its text is passed on as the failure so that
    // the log names the path.
    for (const auto& m : s.Messages.shown()) ADD_FAILURE() << m.text;
    EXPECT_EQ(ReadText(s.Home.path() / "Pilots" / "LSZHEDDM.PLN"),
              ExpectedPlanFile("LSZHEDDM.PLN"));
    EXPECT_EQ(ReadText(s.Home.path() / "EFIS98" / "FlightPlans" / "LSZHEDDM.efpu"),
              ExpectedPlanFile("LSZHEDDM.efpu"));
    EXPECT_EQ(ReadText(s.Home.path() / "ProFlight98" / "ProATC" / "LSZHEDDM.pfp"),
              ExpectedPlanFile("LSZHEDDM.pfp"));
    // Outside Windows a backslash is an ordinary character in a file name, so an unconverted path
    // could become part of a name. This looks at the direct entries of the home folder.
    for (const auto& entry : fs::directory_iterator(s.Home.path()))
        EXPECT_EQ(entry.path().filename().string().find('\\'), std::string::npos) << entry.path();
}

TEST(PlanFileWriters, UnwritableTargetReportsKeepsTheOldFileAndTheOthersRun) {
    PlanFileScene s;
    AllTargetsOn(s);
    // The FS2000 target is taken by a folder: the write cannot replace it.
    const fs::path blocked = s.Home.MakeFolder("Pilots/LSZHEDDM.PLN");
    // The file keeps the blocking folder from being empty, and its content shows afterwards that
    // the failed write left the folder alone.
    s.Home.Write("Pilots/LSZHEDDM.PLN/old.txt", "old");
    WriteExternalFlightPlans(s.Data());
    // Must be an ASSERT, since the next line takes the first message and would read past the end
    // of an empty list.
    ASSERT_EQ(s.Messages.shown().size(), 1u);
    const auto& shown = s.Messages.shown()[0];
    // The text is compared exactly, including the double blank after "open" and the blank before
    // the closing quote.
    EXPECT_EQ(shown.text,
              "Could not open  file '" + blocked.string() +
                  " ' !\r\nFlightplan for Flight Simulator 2000 will not be available.");
    EXPECT_EQ(shown.icon, MsgIcon::Warning);
    EXPECT_EQ(shown.title, "Vantorplanner");
    EXPECT_EQ(ReadText(blocked / "old.txt"), "old");
    EXPECT_TRUE(fs::exists(s.Home.path() / "EFIS" / "LSZHEDDM.efpu"));
    EXPECT_TRUE(fs::exists(s.Home.path() / "ProATC" / "LSZHEDDM.pfp"));
    EXPECT_TRUE(fs::exists(s.Home.path() / "FlightPlans" / "LSZHEDDM.ovp"));
}

TEST(PlanFileWriters, MissingFolderReportsWithTheTargetsLine) {
    const std::pair<const char*, const char*> cases[] = {
        {"EFIS", "Flightplan for EFIS 98 will not be available."},
        {"ProATC", "Flightplan for Proflight will not be available."},
    };
    for (const auto& [folder, line] : cases) {
        PlanFileScene s;
        AllTargetsOn(s);
        // The folder is removed only after the targets are set, so the setting still names it.
        // This tests a folder that has vanished, not a setting left empty.
        fs::remove_all(s.Home.path() / folder);
        WriteExternalFlightPlans(s.Data());
        ASSERT_EQ(s.Messages.shown().size(), 1u) << folder;
        const std::string& text = s.Messages.shown()[0].text;
        // Only the part after the CR LF is compared, because the first line is not the same for
        // both targets and the second names the program that goes without its plan.
        EXPECT_EQ(text.substr(text.find("\r\n") + 2), line);
    }
}

TEST(PlanFileWriters, EmptyOwnNameWritesNothingSilently) {
    PlanFileScene s;
    s.T.OwnFileName.clear();
    // An empty own name counts as success: the writer returns true and doesn't even create its
    // folder.
    EXPECT_TRUE(WriteOwnFlightPlan(s.Data()));
    EXPECT_FALSE(fs::exists(s.Home.path() / "FlightPlans"));
    EXPECT_TRUE(s.Messages.shown().empty());
}

TEST(PlanFileWriters, OnlyPlainNamesInsideTheFolder) {
    // The names cover both kinds of slash, a drive prefix, the two dot names and the empty name. A
    // backslash is refused in a file name although it is accepted in a folder setting.
    const char* names[] = {"../escape.PLN", "sub/x.PLN", "sub\\x.PLN", "C:x.PLN", ".", "..", ""};
    for (const char* name : names) {
        PlanFileScene s;
        s.F.Plan.Targets.Fs2000File = name;
        EXPECT_FALSE(WriteFs2000Plan(s.Data())) << name;
        ASSERT_EQ(s.Messages.shown().size(), 1u) << name;
        EXPECT_EQ(s.Messages.shown()[0].text.rfind("Could not open  file '", 0), 0u);
        // From the Pilots folder "../escape.PLN" would land here, directly in the home folder.
        EXPECT_FALSE(fs::exists(s.Home.path() / "escape.PLN"));
        EXPECT_TRUE(fs::is_empty(s.T.Fs2000Folder)) << name;
    }
    PlanFileScene own;
    // The own file belongs in FlightPlans under the home folder, so one step up is the home folder
    // and two steps up its parent. Both places are checked below.
    own.T.OwnFileName = "../../escape";
    EXPECT_FALSE(WriteOwnFlightPlan(own.Data()));
    EXPECT_FALSE(fs::exists(own.Home.path() / "escape.ovp"));
    EXPECT_FALSE(fs::exists(own.Home.path().parent_path() / "escape.ovp"));
}

TEST(PlanFileWriters, TargetsSwitchedOffWriteNothing) {
    PlanFileScene s;
    AllTargetsOn(s);
    // The own format has no switch among the three below; its empty name turns it off. The other
    // folders stay set and present, so only the switches can keep them empty.
    s.T.OwnFileName.clear();
    s.F.Plan.Targets.Fs2000On = 0;
    s.F.Plan.Targets.EfisOn = 0;
    s.F.Plan.Targets.ProFlightOn = 0;
    WriteExternalFlightPlans(s.Data());
    for (const char* folder : {"Pilots", "EFIS", "ProATC"})
        EXPECT_TRUE(fs::is_empty(s.Home.path() / folder)) << folder;
    EXPECT_TRUE(s.Messages.shown().empty());
}

}  // namespace
}  // namespace vp
