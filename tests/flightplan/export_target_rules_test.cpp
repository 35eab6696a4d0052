// SPDX-License-Identifier: GPL-3.0-or-later
// The export-targets page's rules: safe names, target check boxes, default names, the
// ProFlight airline list, departure-time spins and the ProFlight call sign.
#include "flightplan/export_target_rules.h"

#include <gtest/gtest.h>

#include "platform/message_service.h"
#include "tools/testsupport/temp_folder.h"

namespace vp {
namespace {

// Checks the rules behind the export-targets page as plain function calls, without a window. An
// airport pair gives default file names, and a folder set together with a requested state gives
// each target's state, folder and file name. The remaining tests cover the airline list, the
// departure-time spins and the call sign edit. Tests that may raise a message install scripted
// messages first, and those that touch the disk use a temporary folder.
AirportRecord Airport(const std::string& name, const std::string& icao) {
    AirportRecord a;
    a.Name = name;
    a.Icao = icao;
    return a;
}

// Fs2000 names are built from airport names, the other two from ICAO codes. The slash in
// "Frankfurt/Main" becomes an underscore, since it would otherwise act as a folder separator.
TEST(ExportTargets, DefaultNamesPerTarget) {
    const AirportRecord zurich = Airport("Zurich", "LSZH");
    const AirportRecord frankfurt = Airport("Frankfurt/Main", "EDDF");
    EXPECT_EQ(DefaultTargetFileName(ExportTarget::Fs2000, zurich, frankfurt),
              "Zurich to Frankfurt_Main OV.PLN");
    EXPECT_EQ(DefaultTargetFileName(ExportTarget::Efis98, zurich, frankfurt), "LSZH-EDDF OV.efpu");
    EXPECT_EQ(DefaultTargetFileName(ExportTarget::ProFlight, zurich, frankfurt),
              "LSZH - EDDF OV.pfp");
    const AirportRecord longName = Airport(std::string(33, 'A'), "");
    // 33 + 4 + 33 + 3 = 73 characters cut to 64.
    const std::string name = DefaultTargetFileName(ExportTarget::Fs2000, longName, longName);
    // The cut comes before the extension is added: 33 + 4 + 27 = 64 characters remain, the " OV"
    // ending is lost and ".PLN" stays whole.
    EXPECT_EQ(name, std::string(33, 'A') + " to " + std::string(27, 'A') + ".PLN");
}

TEST(ExportTargets, CheckingATargetWithItsFolderGivesFolderAndName) {
    ScopedScriptedMessages messages;
    ExportTargets t;
    // The folders stand in the order Fs2000, Efis98, ProFlight, and an empty text means the
    // program was not found.
    const ExportFolders folders{"C:\\FS2000", "", ""};
    const TargetCheck check =
        CheckExportTarget(t, ExportTarget::Fs2000, kTargetOn, folders, Airport("Zurich", "LSZH"),
                          Airport("Munich", "EDDM"));
    EXPECT_EQ(check.On, kTargetOn);
    EXPECT_EQ(check.Folder, "C:\\FS2000\\Pilots");
    EXPECT_TRUE(check.FolderKnown);
    EXPECT_TRUE(check.Enabled);
    EXPECT_EQ(t.Fs2000On, kTargetOn);
    EXPECT_EQ(t.Fs2000File, "Zurich to Munich OV.PLN");
    EXPECT_TRUE(messages.shown().empty());
    // A stored name stays.
    t.Fs2000File = "mine.PLN";
    // Both airports are empty here, so a rebuilt default name would be noticed.
    CheckExportTarget(t, ExportTarget::Fs2000, kTargetOn, folders, {}, {});
    EXPECT_EQ(t.Fs2000File, "mine.PLN");
}

TEST(ExportTargets, AProgramNotFoundGreysTheTargetWithItsMessage) {
    ScopedScriptedMessages messages;
    testing::TempFolder home;
    ExportTargets t;
    t.ProFlightFile = "old.pfp";
    // A path inside the temporary folder that was not created, so the folder is given but does not
    // exist.
    const ExportFolders folders{"", "", (home.path() / "gone").string()};
    const TargetCheck check =
        CheckExportTarget(t, ExportTarget::ProFlight, kTargetOn, folders, {}, {});
    // The box was asked to go on, but the state becomes "not found", and the old file name is
    // cleared with it.
    EXPECT_EQ(check.On, kTargetNotFound);
    EXPECT_FALSE(check.FolderKnown);
    EXPECT_FALSE(check.Enabled);
    EXPECT_EQ(t.ProFlightOn, kTargetNotFound);
    EXPECT_EQ(t.ProFlightFile, "");
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].text,
              "ProFlight Directory cannot be found !\r\nPlease select filename and directory for "
              "the ProFlight Flightplans manually.");
    EXPECT_EQ(messages.shown()[0].icon, MsgIcon::None);
    EXPECT_EQ(messages.shown()[0].title, "Vantorplanner");
}

TEST(ExportTargets, AnExistingProFlightFolderIsKnown) {
    testing::TempFolder home;
    // ProFlight's folder must exist on disk, while for Efis98 a non-empty path is enough, as
    // "D:\nowhere" shows below.
    EXPECT_TRUE(TargetFolderKnown(ExportTarget::ProFlight, {"", "", home.str()}));
    EXPECT_FALSE(TargetFolderKnown(ExportTarget::Efis98, {"", "", home.str()}));
    EXPECT_TRUE(TargetFolderKnown(ExportTarget::Efis98, {"", "D:\\nowhere", ""}));
}

// The default folder is the program's folder and the target's subfolder joined as a program
// path, never appended a second time; a folder chosen with "Change" wins.
TEST(ExportTargets, TargetFoldersJoinTheSubfolderOnceAndKeepTheChosenOne) {
    // The fourth member of the folders holds the ones chosen by the user, in the same target
    // order. The rows cover a trailing backslash, a subfolder already present in other letter case
    // or after a forward slash, and a chosen folder that replaces the default.
    const struct {
        ExportTarget target;
        ExportFolders folders;
        const char* folder;
    } cases[] = {
        {ExportTarget::Fs2000, {"/sim", "", "", {}}, "/sim\\Pilots"},
        {ExportTarget::Fs2000, {"C:\\FS2000\\", "", "", {}}, "C:\\FS2000\\Pilots"},
        {ExportTarget::Fs2000, {"C:\\FS2000\\pilots", "", "", {}}, "C:\\FS2000\\pilots"},
        {ExportTarget::Efis98, {"", "/efis98", "", {}}, "/efis98\\FlightPlans"},
        {ExportTarget::Efis98, {"", "/efis98/FlightPlans", "", {}}, "/efis98/FlightPlans"},
        {ExportTarget::ProFlight, {"", "", "/sim/ProFlight98", {}}, "/sim/ProFlight98\\ProATC"},
        {ExportTarget::ProFlight,
         {"", "", "/sim/ProFlight98\\ProATC", {}},
         "/sim/ProFlight98\\ProATC"},
        {ExportTarget::Efis98, {"", "/efis98", "", {"", "/mine/plans", ""}}, "/mine/plans"},
        {ExportTarget::Fs2000, {"", "", "", {"/mine", "", ""}}, "/mine"},
    };
    for (const auto& c : cases) {
        // A subfolder already at the end is kept as written: "C:\FS2000\pilots" does not turn into
        // "C:\FS2000\pilots\Pilots".
        EXPECT_EQ(TargetFolder(c.target, c.folders), c.folder) << c.folder;
        // ProFlight is exempt because its folder is looked up on disk and these sample paths need
        // not exist.
        EXPECT_TRUE(TargetFolderKnown(c.target, c.folders) || c.target == ExportTarget::ProFlight)
            << c.folder;
    }
    // A chosen folder counts as known although its program was not found.
    EXPECT_TRUE(TargetFolderKnown(ExportTarget::ProFlight, {"", "", "", {"", "", "/chosen"}}));
    // With neither a program folder nor a chosen one, nothing is known about the target.
    EXPECT_FALSE(TargetFolderKnown(ExportTarget::Fs2000, {}));
}

TEST(ExportTargets, TargetOffOrGreyedClearsItsFile) {
    ExportTargets t;
    t.Fs2000File = "plan.PLN";
    // A greyed request clears the file name just as switching off does, so no name is left for a
    // target that will not be written.
    CheckExportTarget(t, ExportTarget::Fs2000, kTargetNotFound, {}, {}, {});
    EXPECT_EQ(t.Fs2000File, "");
    EXPECT_EQ(t.Fs2000On, kTargetNotFound);
    t.EfisFile = "x.efpu";
    t.EfisOn = 1;
    CheckExportTarget(t, ExportTarget::Efis98, kTargetOff, {}, {}, {});
    EXPECT_EQ(t.EfisFile, "");
    EXPECT_EQ(t.EfisOn, 0);
}

TEST(ExportTargets, OwnFormatNameCarriesThePlanName) {
    // The plan name goes in brackets after the airport names, and its colon and slash are replaced
    // one for one. No extension is added.
    EXPECT_EQ(OwnFormatFileName(Airport("Zurich", ""), Airport("Munich", ""), "Early: A/B"),
              "Zurich to Munich [Early_ A_B]");
}

TEST(ExportTargets, ChosenFilesSplitIntoTitleAndFolder) {
    // The split is at the last separator, and both backslash and forward slash count, as the
    // second path below shows.
    const ChosenTargetFile f = SplitChosenFile("C:\\ProFlight98\\ProATC\\LSZH.pfp");
    EXPECT_EQ(f.Title, "LSZH.pfp");
    EXPECT_EQ(f.Folder, "C:\\ProFlight98\\ProATC");
    EXPECT_EQ(SplitChosenFile("/home/p/x.PLN").Folder, "/home/p");
    // Strips a trailing ProATC in either letter case, because TargetFolder appends that subfolder
    // again; other folders come back unchanged.
    EXPECT_EQ(ProFlightFolderOfChoice("C:\\ProFlight98\\ProATC"), "C:\\ProFlight98");
    EXPECT_EQ(ProFlightFolderOfChoice("/sim/ProFlight98/proatc"), "/sim/ProFlight98");
    EXPECT_EQ(ProFlightFolderOfChoice("C:\\Plans"), "C:\\Plans");
}

TEST(ExportTargets, AirlinePairsWithQuotedTexts) {
    // Four lines give three entries. The comma inside quotes belongs to the name, spaces around
    // unquoted text and before the number are dropped, and "Alone" is skipped because it has no
    // number.
    const auto list = ParseProFlightAirlines(
        "\"Swissair\",12\r\n\"Lufthansa, German\", 7\r\nCrossair , 3\r\n\"Alone\"\r\n");
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].Text, "Swissair");
    EXPECT_EQ(list[0].Number, 12);
    EXPECT_EQ(list[1].Text, "Lufthansa, German");
    EXPECT_EQ(list[1].Number, 7);
    EXPECT_EQ(list[2].Text, "Crossair");
    EXPECT_EQ(list[2].Number, 3);
    EXPECT_TRUE(ParseProFlightAirlines("").empty());
}

// A number that cannot be used becomes 0 but the airline stays in the list. Both 32-bit limits are
// accepted, one above the upper limit gives 0, and 3.9 is cut to 3.
TEST(ExportTargets, AirlineNumbersBeyondThirtyTwoBitsCountAsNone) {
    const auto list =
        ParseProFlightAirlines("A,2147483647\nB,-2147483648\nC,2147483648\nD,-1e300\nE,3.9\nF,x\n");
    // The lower limit is written as -2147483647 - 1 because 2147483648 does not fit in a 32-bit
    // int, and the minus sign is applied only after the literal has its type.
    const std::pair<const char*, int32_t> expected[] = {
        {"A", 2147483647}, {"B", -2147483647 - 1}, {"C", 0}, {"D", 0}, {"E", 3}, {"F", 0}};
    ASSERT_EQ(list.size(), std::size(expected));
    for (size_t i = 0; i < list.size(); ++i) {
        EXPECT_EQ(list[i].Text, expected[i].first);
        EXPECT_EQ(list[i].Number, expected[i].second) << expected[i].first;
    }
}

TEST(ExportTargets, AirlinesFileReadWithNoneFirst) {
    ScopedScriptedMessages messages;
    testing::TempFolder home;
    home.Write("db/System/ProFlightAirlines.txt", "\"Swissair\",12\r\n\"Alitalia\",4\r\n");
    const auto list = ReadProFlightAirlines(home.str());
    // Two airlines in the file and "(None)" placed in front of them, so Alitalia sits at index 2.
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].Text, "(None)");
    EXPECT_EQ(list[0].Number, 0);
    EXPECT_EQ(list[2].Text, "Alitalia");
    EXPECT_TRUE(messages.shown().empty());
    // An unknown number selects "(None)".
    EXPECT_EQ(AirlineIndexOf(list, 4), 2);
    EXPECT_EQ(AirlineIndexOf(list, 99), 0);
}

TEST(ExportTargets, MissingAirlinesFileWarnsAndLeavesNoneOnly) {
    ScopedScriptedMessages messages;
    testing::TempFolder home;
    // A missing file is not fatal: the list still holds "(None)", so the page has an entry to
    // select.
    const auto list = ReadProFlightAirlines(home.str());
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].Text, "(None)");
    ASSERT_EQ(messages.shown().size(), 1u);
    // The expected path is built with filesystem joins, so its separators follow the platform the
    // test runs on.
    EXPECT_EQ(messages.shown()[0].text,
              "Could not find Proflight Airlines File:\r\n'" +
                  (home.path() / "db" / "System" / "ProFlightAirlines.txt").string() +
                  "'\r\n\r\n"
                  "Proflight Callsigns will not be used !");
    EXPECT_EQ(messages.shown()[0].icon, MsgIcon::Warning);
}

// Hours and minutes wrap independently: one minute before 08:00 is 08:59, with the hour unchanged.
// A time that is not valid, such as "7:5", an empty text or "25:00", counts as 12:00 before the
// step, which gives 13:00, 12:01 and 11:00.
TEST(ExportTargets, DepartureTimeSpinsWrap) {
    const std::tuple<const char*, bool, int, const char*> cases[] = {
        {"23:45", true, 1, "00:45"},  {"00:10", true, -1, "23:10"}, {"08:00", false, -1, "08:59"},
        {"08:59", false, 1, "08:00"}, {"7:5", true, 1, "13:00"},    {"", false, 1, "12:01"},
        {"25:00", true, -1, "11:00"},
    };
    for (const auto& [time, hours, step, expected] : cases) {
        SCOPED_TRACE(time);
        EXPECT_EQ(hours ? SpinDepartureHour(time, step) : SpinDepartureMinute(time, step),
                  expected);
    }
}

TEST(ExportTargets, ProFlightCallsignsAreSixLettersOrDigits) {
    // The arguments are the edited text, the caret and the last accepted text. Lower case is
    // accepted and raised to capitals, with the caret left where it was.
    CallsignEdit e = EditProFlightCallsign("ab1", 3, "101");
    EXPECT_TRUE(e.Accepted);
    EXPECT_EQ(e.Text, "AB1");
    EXPECT_EQ(e.Caret, 3);
    // A seventh character is refused: the previous text returns and the caret moves back by one,
    // from 7 to 6, to where it stood before the keystroke.
    e = EditProFlightCallsign("ABCDEFG", 7, "ABCDEF");
    EXPECT_FALSE(e.Accepted);
    EXPECT_EQ(e.Text, "ABCDEF");
    EXPECT_EQ(e.Caret, 6);
    e = EditProFlightCallsign("AB-1", 3, "AB1");
    EXPECT_FALSE(e.Accepted);
    EXPECT_EQ(e.Text, "AB1");
    EXPECT_EQ(e.Caret, 2);
    // With the caret already at 0, stepping back must stop there and not give -1.
    e = EditProFlightCallsign("-", 0, "");
    EXPECT_EQ(e.Caret, 0);
}

}  // namespace
}  // namespace vp
