// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/start/settings_file.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include "core/start/name_tables.h"
#include "platform/ini_document.h"
#include "platform/ini_file.h"
#include "tests/core/start/start_fixture.h"
#include "tools/testsupport/pilot_account.h"

namespace vp {
namespace {

using SettingsKeys = testing::StartFixture;

// Checks how the settings in CoreState travel to and from the INI file in the test's home folder.
// The tests fill state or the file, run the section loaders or SaveAllSettings, and then compare
// fields, single keys or the whole text of the file. Round trips load into a second CoreState that
// shares only the home folder, so what comes back can come only from the file. The FlightPlanner
// section has a writer of its own, which SaveAllSettings does not run. LoadEverything calls the
// section loaders in turn, so a test can fill a whole state with one call.
void LoadEverything(CoreState& s) {
    LoadOptionsSettings(s);
    LoadViewsSettings(s);
    LoadFlightPlannerSettings(s);
    LoadVariousSettings(s);
    LoadColorSettings(s);
    LoadScanDefaults(s);
    LoadUse025ATCIncrement(s);
}

TEST_F(SettingsKeys, EmptyFileGivesEveryDefault) {
    state.Settings.Views.Map = 5;  // must be replaced by the default
    LoadEverything(state);
    const auto& st = state.Settings;
    // The order of this list has to match viewDefaults below, because the two are compared by
    // position and a failure prints only the index.
    const int32_t views[] = {st.Views.Map,
                             st.Views.MapGrid,
                             st.Views.MapCountries,
                             st.Views.MapLakesRivers,
                             st.Views.ScenRoads,
                             st.Views.ScenRivers,
                             st.Views.ScenTaxiways,
                             st.Views.ScenBuildings,
                             st.Views.ScenFlatSurfaces,
                             st.Views.ScenElevSurfaces,
                             st.Views.ShowISCsOnNavaids,
                             st.Views.ShowISCsOffAirways,
                             st.Views.PreviewCharts,
                             st.Views.PreviewRoutes,
                             st.Views.PreviewATCRoutes};
    // The entries that are off are 10 and 11, the two ShowISCs settings, and 14, PreviewATCRoutes.
    // A view inserted in the middle of one list must go into the same place in the other.
    const int32_t viewDefaults[] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 1, 1, 0};
    for (size_t i = 0; i < std::size(views); ++i) EXPECT_EQ(views[i], viewDefaults[i]) << i;

    EXPECT_EQ(st.Various.LatLonMinDegree, 1);
    EXPECT_EQ(st.Various.ShowAptNamesType, 0);
    EXPECT_EQ(st.Various.UseMetricWeatherScales, 0);
    EXPECT_EQ(st.Various.UseVORMagVar, 0);
    // The default is -1 and not 1, so a caller that compares this setting with 1 would miss it.
    EXPECT_EQ(st.Various.Use025ATCIncrement, -1);
    EXPECT_EQ(st.Options.BglFilePattern, "*.BGL");
    // The windows are counted from 1, and element 0 of the array is not checked here.
    for (int k = 1; k <= 5; ++k) EXPECT_EQ(st.Options.DesignWindowStayOnTop[k], 0);

    // Colours as red + 256 * green + 65536 * blue.
    EXPECT_EQ(st.Colors.MapBackGround, 192 + 256 * 255 + 65536 * 255);
    EXPECT_EQ(st.Colors.MapColor, 255 + 256 * 255 + 65536 * 224);
    EXPECT_EQ(st.Colors.MapBorderColor, 192 + 256 * 192 + 65536 * 192);
    EXPECT_EQ(st.Colors.MapRiverColor, 192 + 256 * 255 + 65536 * 255);
    EXPECT_EQ(st.Colors.MapRiverBorderColor, 128 + 256 * 192 + 65536 * 255);
    // 12632256 is 192 + 256 * 192 + 65536 * 192, the same grey as MapBorderColor above.
    EXPECT_EQ(st.Colors.GridColor, 12632256);
    EXPECT_EQ(st.Colors.TaxiColor, 12632256);
    EXPECT_EQ(st.Colors.FlatSurfaceColor, 12632256);
    EXPECT_EQ(st.Colors.ElevatedSurfaceColor, 65536 * 255);
    EXPECT_EQ(st.Colors.RoadColor, 12632256);
    EXPECT_EQ(st.Colors.RiverColor, 192 + 256 * 255 + 65536 * 255);

    const auto& fp = st.FlightPlanner;
    // Comparing floats exactly works here because small whole numbers have an exact float value.
    EXPECT_EQ(fp.ATCVectorsMaxAngle, 60.0f);
    EXPECT_EQ(fp.ATCVectorsMinSegLen, 5.0f);
    EXPECT_EQ(fp.ATCFinalMinSegLen, 8.0f);
    EXPECT_EQ(fp.VFRFinalMinSegLen, 4.0f);
    EXPECT_EQ(fp.FS2000EarlyTurn, 0);
    EXPECT_EQ(fp.PROFLTEarlyTurn, 0);
    EXPECT_EQ(fp.PROFLTATCTime, 0);
    EXPECT_EQ(fp.DefWeatherType, 0);
    // DefaultWxFiles is indexed by simulator number, 1 to 4, as SimulatorTable is.
    for (int sim = 1; sim <= 4; ++sim) EXPECT_EQ(fp.DefaultWxFiles[sim], "");
    EXPECT_EQ(fp.TASDepriciation, 33);
    EXPECT_EQ(fp.FuelMalusPercent, 60);
    EXPECT_EQ(fp.ShowMachAboveFL, 250);
    EXPECT_EQ(fp.WxOutputName, "VPWeather");
    EXPECT_EQ(fp.WriteWeatherArea2FS2K, 1);
    EXPECT_EQ(fp.WXWindAltFLAGL, "50");

    const auto& scan = st.Scan;
    EXPECT_EQ(scan.INIScanNavaids, 1);
    EXPECT_EQ(scan.INIScanAPTRWY, 1);
    EXPECT_EQ(scan.INIScanAPScenery, 1);
    EXPECT_EQ(scan.INIScanAPWithRWY9Only, 0);
    EXPECT_EQ(scan.INIScanRoads, 0);
    EXPECT_EQ(scan.INIScanRivers, 0);
    EXPECT_EQ(scan.INIMinRwyLenFt, 0);
    // There is one flag per scan category, with the same index 0 to 10 that ScanCategoryName
    // takes.
    for (int i = 0; i < 11; ++i) EXPECT_EQ(scan.KeepFlags[i], 1) << i;

    EXPECT_FALSE(std::filesystem::exists(SettingsFile()));  // reading creates nothing
}

// The default of DefWeatherType is 1 when PreferredSimulator is 4, and 0 when it is 3.
// PreferredSimulator therefore has to be settled before LoadFlightPlannerSettings runs, or the
// default is that of another simulator.
TEST_F(SettingsKeys, DefWeatherTypeDefaultFollowsTheSimulatorInUse) {
    state.PreferredSimulator = 4;
    LoadFlightPlannerSettings(state);
    EXPECT_EQ(state.Settings.FlightPlanner.DefWeatherType, 1);
    // The same state is loaded again, so the 1 from the first load must be overwritten and not
    // kept.
    state.PreferredSimulator = 3;
    LoadFlightPlannerSettings(state);
    EXPECT_EQ(state.Settings.FlightPlanner.DefWeatherType, 0);
    // With simulator 4 the default would be 1. Reading 0 back shows that a stored value wins over
    // the default, even when that value is zero.
    IniWriteInt(SettingsFile(), "FlightPlanner", "DefWeatherType", 0);
    state.PreferredSimulator = 4;
    LoadFlightPlannerSettings(state);
    EXPECT_EQ(state.Settings.FlightPlanner.DefWeatherType, 0);
}

// The key is written as a number but the field is a string, so 75 must come back as "75". The
// default "50" is text for the same reason.
TEST_F(SettingsKeys, WindAltitudeIsHeldAsText) {
    IniWriteInt(SettingsFile(), "FlightPlanner", "WXWindAltFLAGL", 75);
    LoadFlightPlannerSettings(state);
    EXPECT_EQ(state.Settings.FlightPlanner.WXWindAltFLAGL, "75");
}

TEST_F(SettingsKeys, ExitOnEmptyFileWritesItsSixSectionsOnly) {
    SaveAllSettings(state);
    IniDocument doc;
    // The checks below read doc, so the test stops here if the file was not written or cannot be
    // loaded.
    ASSERT_TRUE(IniDocument::Load(SettingsFile(), doc));
    for (const char* section : {"Colors", "Views", "Options", "Path", "Various", "ScanDefaults"})
        EXPECT_TRUE(doc.HasSection(section)) << section;
    EXPECT_FALSE(doc.HasSection("FlightPlanner"));
    // The key in the file is spelled DesignWindowsStayOnTop, with an s that the field name lacks,
    // and ends in the window number. The fallback "?" tells a missing key from a stored 0.
    EXPECT_EQ(IniReadString(SettingsFile(), "Options", "DesignWindowsStayOnTop3", "?"), "0");
    // An empty ProFlight folder still gets its key. If the key were left out, the fallback "?"
    // would come back instead.
    EXPECT_EQ(IniReadString(SettingsFile(), "Path", "ProFlight", "?"), "");
    // The file pattern is never written.
    EXPECT_EQ(IniReadString(SettingsFile(), "Options", "BGL-FilePattern", "missing"), "missing");
}

// Every value changed away from its default, written and read back by a fresh start.
TEST_F(SettingsKeys, EverySectionRoundTrips) {
    auto& st = state.Settings;
    // The values are assigned by position, so they follow the order in which the fields of Views
    // are declared. Each is the opposite of its default: the three settings that are off by
    // default become 1 and the others 0.
    st.Views = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 1};
    st.Various.LatLonMinDegree = 0;
    st.Various.ShowAptNamesType = 1;
    st.Various.UseMetricWeatherScales = 1;
    st.Various.UseVORMagVar = 1;
    st.Various.Use025ATCIncrement = 0;
    // Odd windows are set and even ones are clear; element 0 only fills the place before window 1.
    st.Options.DesignWindowStayOnTop = {0, 1, 0, 1, 0, 1};
    // The eleven colours get the distinct values 1000 to 1010 in list order, so two colours that
    // swapped keys would show. MapBackGround is first with 1000, ElevatedSurfaceColor ninth with
    // 1008 and RiverColor last with 1010.
    int32_t c = 1000;
    for (auto* colour :
         {&st.Colors.MapBackGround, &st.Colors.MapColor, &st.Colors.MapBorderColor,
          &st.Colors.MapRiverColor, &st.Colors.MapRiverBorderColor, &st.Colors.GridColor,
          &st.Colors.TaxiColor, &st.Colors.FlatSurfaceColor, &st.Colors.ElevatedSurfaceColor,
          &st.Colors.RoadColor, &st.Colors.RiverColor})
        *colour = c++;
    // This too is filled by position: six switches, the minimum runway length of 1500, then the
    // eleven keep flags. The flags alternate, so flag i has the value i % 2, which is what the
    // check after loading uses.
    st.Scan = {0, 0, 0, 1, 1, 1, 1500, {0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0}};
    auto& fp = st.FlightPlanner;
    fp.ATCVectorsMaxAngle = 45;
    fp.ATCVectorsMinSegLen = 6;
    fp.ATCFinalMinSegLen = 10;
    fp.VFRFinalMinSegLen = 3;
    fp.FS2000EarlyTurn = 1;
    fp.PROFLTEarlyTurn = 2;
    fp.PROFLTATCTime = 30;
    fp.DefWeatherType = 1;
    // Element 0 is unused, and the names for simulators 1 to 4 follow. They all differ, so a file
    // stored under the wrong simulator would be noticed.
    fp.DefaultWxFiles = {"", "a.wx", "b.wx", "c.stn", "d.WX"};
    fp.WxOutputName = "MyWeather";
    fp.WriteWeatherArea2FS2K = 0;
    state.PreferredSimulator = 2;
    // The folder is 3 + 120 + 12 = 135 characters long, well past the 80 that the last check of
    // this test is about.
    state.ProFlightFolder = "C:\\" + std::string(120, 'f') + "\\ProFlight98";

    // SaveAllSettings leaves out the FlightPlanner section, so that section's writer must run as
    // well before the file holds everything set above.
    SaveAllSettings(state);
    SaveFlightPlannerSettings(state);
    SaveUse025ATCIncrement(state);
    SaveWriteWeatherArea2FS2K(state);

    // Only the home folder is copied, so that both states use the same file. A setting that was
    // not written would come back as its default and fail, because the values above were chosen to
    // differ from the defaults.
    CoreState fresh;
    fresh.HomeFolder = state.HomeFolder;
    LoadEverything(fresh);
    const auto& got = fresh.Settings;
    const auto& v = got.Views;
    const int32_t views[] = {v.Map,
                             v.MapGrid,
                             v.MapCountries,
                             v.MapLakesRivers,
                             v.ScenRoads,
                             v.ScenRivers,
                             v.ScenTaxiways,
                             v.ScenBuildings,
                             v.ScenFlatSurfaces,
                             v.ScenElevSurfaces,
                             v.ShowISCsOnNavaids,
                             v.ShowISCsOffAirways,
                             v.PreviewCharts,
                             v.PreviewRoutes,
                             v.PreviewATCRoutes};
    const int32_t expectedViews[] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 1};
    for (size_t i = 0; i < std::size(views); ++i) EXPECT_EQ(views[i], expectedViews[i]) << i;
    EXPECT_EQ(got.Various.LatLonMinDegree, 0);
    EXPECT_EQ(got.Various.ShowAptNamesType, 1);
    EXPECT_EQ(got.Various.UseMetricWeatherScales, 1);
    EXPECT_EQ(got.Various.UseVORMagVar, 1);
    EXPECT_EQ(got.Various.Use025ATCIncrement, 0);
    // This key is read straight from the file, as it is DetectSimulators and not the loaders above
    // that acts on it.
    EXPECT_EQ(IniReadInt(SettingsFile(), "Various", "PreferredSimIndex", 0), 2);
    // Stay-on-top flags are stored as -1 and read back as set.
    EXPECT_EQ(IniReadString(SettingsFile(), "Options", "DesignWindowsStayOnTop1", ""), "-1");
    for (int k = 1; k <= 5; ++k)
        EXPECT_EQ(got.Options.DesignWindowStayOnTop[k] != 0, k % 2 == 1) << k;
    EXPECT_EQ(got.Colors.MapBackGround, 1000);
    EXPECT_EQ(got.Colors.RiverColor, 1010);
    EXPECT_EQ(got.Colors.ElevatedSurfaceColor, 1008);
    EXPECT_EQ(got.Scan.INIScanNavaids, 0);
    EXPECT_EQ(got.Scan.INIScanAPWithRWY9Only, 1);
    EXPECT_EQ(got.Scan.INIScanRivers, 1);
    EXPECT_EQ(got.Scan.INIMinRwyLenFt, 1500);
    for (int i = 0; i < 11; ++i) EXPECT_EQ(got.Scan.KeepFlags[i], i % 2) << i;
    // Polygones is category 8, and flag 8 was set to 0. The fallback 9 can be neither flag value,
    // so a missing key would fail the check.
    EXPECT_EQ(IniReadInt(SettingsFile(), "ScanDefaults", "Polygones", 9), 0);
    EXPECT_EQ(got.FlightPlanner.ATCVectorsMaxAngle, 45.0f);
    EXPECT_EQ(got.FlightPlanner.ATCVectorsMinSegLen, 6.0f);
    EXPECT_EQ(got.FlightPlanner.ATCFinalMinSegLen, 10.0f);
    EXPECT_EQ(got.FlightPlanner.VFRFinalMinSegLen, 3.0f);
    EXPECT_EQ(got.FlightPlanner.FS2000EarlyTurn, 1);
    EXPECT_EQ(got.FlightPlanner.PROFLTEarlyTurn, 2);
    EXPECT_EQ(got.FlightPlanner.PROFLTATCTime, 30);
    EXPECT_EQ(got.FlightPlanner.DefWeatherType, 1);
    EXPECT_EQ(got.FlightPlanner.DefaultWxFiles[3], "c.stn");
    EXPECT_EQ(got.FlightPlanner.DefaultWxFiles[4], "d.WX");
    EXPECT_EQ(got.FlightPlanner.WxOutputName, "MyWeather");
    EXPECT_EQ(got.FlightPlanner.WriteWeatherArea2FS2K, 0);
    // A folder longer than 80 characters comes back whole.
    EXPECT_EQ(IniReadString(SettingsFile(), "Path", "ProFlight", ""), state.ProFlightFolder);
}

// These settings have similar names and are given different values: MapGrid 0 beside Map 1, and
// PreviewRoutes 1 beside PreviewATCRoutes 0. If the two of a pair shared a key, both would read
// back alike and one check would fail.
TEST_F(SettingsKeys, GridAndAtcRoutePreviewKeepTheirOwnKeys) {
    state.Settings.Views.MapGrid = 0;
    state.Settings.Views.PreviewRoutes = 1;
    state.Settings.Views.PreviewATCRoutes = 0;
    SaveAllSettings(state);
    CoreState fresh;
    fresh.HomeFolder = state.HomeFolder;
    LoadViewsSettings(fresh);
    EXPECT_EQ(fresh.Settings.Views.MapGrid, 0);
    EXPECT_EQ(fresh.Settings.Views.Map, 1);
    EXPECT_EQ(fresh.Settings.Views.PreviewRoutes, 1);
    EXPECT_EQ(fresh.Settings.Views.PreviewATCRoutes, 0);
}

// Halves go to the even neighbour: 44.5 becomes 44 and 5.5 becomes 6. Rounding halves up would
// give 45 for the first, and cutting off the fraction would give 5 for the second. Both inputs are
// exact as floats, so they really are ties.
TEST_F(SettingsKeys, FlightPlannerWriterRoundsSingles) {
    state.Settings.FlightPlanner.ATCVectorsMaxAngle = 44.5f;
    state.Settings.FlightPlanner.ATCVectorsMinSegLen = 5.5f;
    SaveFlightPlannerSettings(state);
    EXPECT_EQ(IniReadString(SettingsFile(), "FlightPlanner", "ATCVectorsMaxAngle", ""), "44");
    EXPECT_EQ(IniReadString(SettingsFile(), "FlightPlanner", "ATCVectorsMinSegLen", ""), "6");
    // Keys that only the file's editor sets are never written.
    EXPECT_EQ(IniReadString(SettingsFile(), "FlightPlanner", "TASDepriciation", "none"), "none");
}

// Settings files a save starts from: none, one with comments, unknown keys and sections in
// other case, one with bare line feeds, and one with a key twice and a line without a break.
struct StartingFile {
    // Shown by SCOPED_TRACE when a check fails, to tell which starting file was in use.
    const char* name;
    const char* text;  // null: no file
};
// SaveAllSettingsWritesAsKeyByKeyDid picks the commented file by its index 1, so new entries
// belong at the end.
constexpr StartingFile kStartingFiles[] = {
    {"missing", nullptr},
    {"commented",
     "; written by hand\r\n[colors]\r\nMapColor=1\r\nOwnKey=x\r\n\r\n[Views]\r\n"
     "map = 0\r\n[Unknown]\r\nA=1\r\n"},
    {"line feeds", "[Various]\nPreferredSimIndex=4\n[Path]\nProFlight=C:\\old\n"},
    {"twice, no last break", "[ScanDefaults]\r\nNDB=0\r\nndb=1\r\n[Options]\r\nX=1"},
};

// Writes the same settings with both kinds of IniSaving, from each starting file, and asks for the
// same bytes. Comments, unknown keys, line ends and repeated keys therefore have to be treated
// alike in both.
TEST_F(SettingsKeys, OneRewriteGivesTheBytesOfWritingKeyByKey) {
    state.PreferredSimulator = 3;
    // The folder name holds a line break followed by a section header. Written as it stands, it
    // would spread over two lines and put a [Views] line inside the Path section.
    state.ProFlightFolder = "D:\\Pro Flight\r\n[Views]";
    state.Settings.Colors.MapColor = 4242;
    state.Settings.Views.MapGrid = 0;
    state.Settings.Options.DesignWindowStayOnTop[2] = 1;
    state.Settings.Scan.KeepFlags[3] = 0;
    state.Settings.Various.UseVORMagVar = 1;
    for (const StartingFile& start : kStartingFiles) {
        SCOPED_TRACE(start.name);
        // The enum value is used as the index below, so EachKey and AtSave have to be 0 and 1.
        std::string texts[2];
        for (IniSaving saving : {IniSaving::EachKey, IniSaving::AtSave}) {
            // The first pass leaves its result behind, so the file is removed and rebuilt for the
            // second. With a null text nothing is written, and the save has to create the file.
            std::filesystem::remove(SettingsFile());
            if (start.text) home.Write("Vantroplanner.ini", start.text);
            IniFileEdit ini(SettingsFile(), saving);
            WriteAllSettings(ini, state);
            ASSERT_TRUE(ini.Save());
            texts[static_cast<int>(saving)] = testing::ReadText(SettingsFile());
        }
        EXPECT_EQ(texts[0], texts[1]);
        // Two equal texts could both be empty or both be wrong, so these checks tie them to values
        // set above. In the commented file, MapColor=1 must have become 4242.
        EXPECT_NE(texts[0].find("MapColor=4242"), std::string::npos);
        EXPECT_NE(texts[0].find("ProFlight=D:\\Pro Flight"), std::string::npos);
        EXPECT_EQ(texts[0].find("[Views]\r\n[Views]"), std::string::npos);
    }
}

TEST_F(SettingsKeys, SaveAllSettingsWritesAsKeyByKeyDid) {
    home.Write("Vantroplanner.ini", kStartingFiles[1].text);
    IniFileEdit keyByKey(SettingsFile(), IniSaving::EachKey);
    WriteAllSettings(keyByKey, state);
    ASSERT_TRUE(keyByKey.Save());
    const std::string expected = testing::ReadText(SettingsFile());
    // The first save changed the file, so the starting text is put back before SaveAllSettings
    // runs. Otherwise it would be tested on a file that already holds the result.
    home.Write("Vantroplanner.ini", kStartingFiles[1].text);
    ASSERT_TRUE(SaveAllSettings(state));
    EXPECT_EQ(testing::ReadText(SettingsFile()), expected);
    // A save that succeeds shows no message box.
    EXPECT_TRUE(messages.shown().empty());
}

TEST_F(SettingsKeys, UnwritableFileIsReportedOnceAndLeftAlone) {
    // A folder in the file's place can be neither read nor replaced.
    std::filesystem::create_directories(SettingsFile());
    EXPECT_FALSE(SaveAllSettings(state));
    // The save covers many keys in six sections, but its failure is told once and not per key. The
    // assertion also guards the index into shown() below.
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_NE(messages.shown()[0].text.find("could not be written"), std::string::npos);
    EXPECT_TRUE(std::filesystem::is_directory(SettingsFile()));
}

// A home this account may not write (one another account shares with it, or one made read-only):
// the message says so, with whom to ask, and nothing is written.
TEST_F(SettingsKeys, AHomeThisAccountMayNotWriteSaysWhomToAsk) {
    // Mode 0555 lets the folder be read and entered, but no file can be created in it.
    const testing::ScopedFolderMode mode(home.path(), std::filesystem::perms(0555));
    // The test itself made the home folder, so the effective user is its owner, and that is the
    // name the message must give. getpwuid returns null for a user without a passwd entry, which
    // would make pw_name unusable.
    const passwd* owner = ::getpwuid(::geteuid());
    ASSERT_NE(owner, nullptr);
    const std::string expected =
        "Error: File '" + SettingsFile().string() +
        "' could not be written !\r\nReason: Permission denied\r\nThis account may not write in "
        "the folder '" +
        home.str() + "'.\r\nPlease ask the folder's owner '" + owner->pw_name +
        "' to let this account write in it, or run Vantorplanner as that account.\r\nThe "
        "settings of this session have not been saved.";
    // The checks are wrapped in a lambda so that HoldsForThePilot can run them. Permission bits do
    // not hold root back, so the outcome depends on the account under which the save runs.
    const auto save = [&] {
        EXPECT_FALSE(SaveAllSettings(state));
        ASSERT_EQ(messages.shown().size(), 1u);
        EXPECT_EQ(messages.shown()[0].text, expected);
    };
    EXPECT_TRUE(testing::HoldsForThePilot(save)) << "the save as the pilot went otherwise";
    EXPECT_FALSE(std::filesystem::exists(SettingsFile()));
}

// Valid indexes are 0 to 10, and one step outside at either end gives an empty name. Polygones is
// also a key in the ScanDefaults section, so changing its spelling would lose touch with settings
// already stored.
TEST(ScanCategory, NamesAndEmptyOutsideTheTable) {
    const char* expected[] = {"NDB",       "VOR",     "ILS",      "Markers",
                              "Airports",  "Runways", "Taxiways", "Buildings",
                              "Polygones", "Roads",   "Rivers"};
    for (int i = 0; i < 11; ++i) EXPECT_EQ(ScanCategoryName(i), expected[i]);
    EXPECT_EQ(ScanCategoryName(11), "");
    EXPECT_EQ(ScanCategoryName(-1), "");
}

}  // namespace
}  // namespace vp
