// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/start/settings_file.h"

#include <array>
#include <cmath>
#include <string>

#include "core/start/name_tables.h"
#include "core/store/file_envelope.h"
#include "platform/ini_file.h"
#include "platform/message_service.h"
#include "platform/message_text.h"
#include "platform/paths.h"

namespace vp {

namespace {

// Moves the program's settings between CoreState and the settings file in the home folder, so
// HomeFolder must be set before any load or save. Tables pair a key's text with a pointer to the
// member that holds it, and one row serves both reading and writing. The load functions put a
// default where a key is absent. The Write helpers only fill an IniFileEdit that the caller saves,
// which lets SaveAllSettings combine several groups in a single save.
constexpr const char* kViews = "Views";
constexpr const char* kVarious = "Various";
constexpr const char* kOptions = "Options";
constexpr const char* kPath = "Path";
constexpr const char* kColors = "Colors";
constexpr const char* kFlightPlanner = "FlightPlanner";
constexpr const char* kScanDefaults = "ScanDefaults";

// The member pointer is typed by Group, so a row for one settings struct cannot slip into the
// table of another; the compiler rejects it.
template <typename Group>
struct IntKey {
    const char* key;
    int32_t Group::*member;
};

// Section "Views" in table order; the last flag says whether the exit writes it (the two
// intersection switches travel with the Various keys instead).
struct ViewKey {
    const char* key;
    int32_t ViewsSettings::*member;
    bool writtenAtExit;
};
// The two rows marked false are still stored under section "Views"; WriteVariousSettings writes
// them by hand.
constexpr ViewKey kViewKeys[] = {
    {"Map", &ViewsSettings::Map, true},
    {"MapGrid", &ViewsSettings::MapGrid, true},
    {"MapCountries", &ViewsSettings::MapCountries, true},
    {"MapLakesRivers", &ViewsSettings::MapLakesRivers, true},
    {"ScenRoads", &ViewsSettings::ScenRoads, true},
    {"ScenRivers", &ViewsSettings::ScenRivers, true},
    {"ScenTaxiways", &ViewsSettings::ScenTaxiways, true},
    {"ScenBuildings", &ViewsSettings::ScenBuildings, true},
    {"ScenFlatSurfaces", &ViewsSettings::ScenFlatSurfaces, true},
    {"ScenElevSurfaces", &ViewsSettings::ScenElevSurfaces, true},
    {"ShowISCsOnNavaids", &ViewsSettings::ShowISCsOnNavaids, false},
    {"ShowISCsOffAirways", &ViewsSettings::ShowISCsOffAirways, false},
    {"PreviewCharts", &ViewsSettings::PreviewCharts, true},
    {"PreviewRoutes", &ViewsSettings::PreviewRoutes, true},
    {"PreviewATCRoutes", &ViewsSettings::PreviewATCRoutes, true},
};

// A colour is loaded and saved only if it has a row here. Its default is not repeated in the table
// but comes from the initialiser in ColorSettings.
constexpr IntKey<ColorSettings> kColorKeys[] = {
    {"MapBackGround", &ColorSettings::MapBackGround},
    {"MapColor", &ColorSettings::MapColor},
    {"MapBorderColor", &ColorSettings::MapBorderColor},
    {"MapRiverColor", &ColorSettings::MapRiverColor},
    {"MapRiverBorderColor", &ColorSettings::MapRiverBorderColor},
    {"GridColor", &ColorSettings::GridColor},
    {"TaxiColor", &ColorSettings::TaxiColor},
    {"FlatSurfaceColor", &ColorSettings::FlatSurfaceColor},
    {"ElevatedSurfaceColor", &ColorSettings::ElevatedSurfaceColor},
    {"RoadColor", &ColorSettings::RoadColor},
    {"RiverColor", &ColorSettings::RiverColor},
};

// The keep flags have no rows here because their keys come from ScanCategoryName.
constexpr IntKey<ScanDefaults> kScanOptionKeys[] = {
    {"INIScanNavaids", &ScanDefaults::INIScanNavaids},
    {"INIScanAPTRWY", &ScanDefaults::INIScanAPTRWY},
    {"INIScanAPScenery", &ScanDefaults::INIScanAPScenery},
    {"INIScanAPWithRWY9Only", &ScanDefaults::INIScanAPWithRWY9Only},
    {"INIScanRoads", &ScanDefaults::INIScanRoads},
    {"INIScanRivers", &ScanDefaults::INIScanRivers},
    {"INIMinRwyLenFt", &ScanDefaults::INIMinRwyLenFt},
};

// The Singles of section "FlightPlanner", written rounded to whole numbers.
struct SingleKey {
    const char* key;
    float FlightPlannerSettings::*member;
};
// The file holds these as whole numbers, so a fraction set in memory does not survive a save and a
// load.
constexpr SingleKey kPlannerSingles[] = {
    {"ATCVectorsMaxAngle", &FlightPlannerSettings::ATCVectorsMaxAngle},
    {"ATCVectorsMinSegLen", &FlightPlannerSettings::ATCVectorsMinSegLen},
    {"ATCFinalMinSegLen", &FlightPlannerSettings::ATCFinalMinSegLen},
    {"VFRFinalMinSegLen", &FlightPlannerSettings::VFRFinalMinSegLen},
};
// Longs written by the dialog, in writing order.
constexpr IntKey<FlightPlannerSettings> kPlannerDialogLongs[] = {
    {"FS2000EarlyTurn", &FlightPlannerSettings::FS2000EarlyTurn},
    {"PROFLTEarlyTurn", &FlightPlannerSettings::PROFLTEarlyTurn},
    {"PROFLTATCTime", &FlightPlannerSettings::PROFLTATCTime},
};
// Longs read at start and never written by the program.
constexpr IntKey<FlightPlannerSettings> kPlannerFixedLongs[] = {
    {"TASDepriciation", &FlightPlannerSettings::TASDepriciation},
    {"FuelMalusPercent", &FlightPlannerSettings::FuelMalusPercent},
    {"ShowMachAboveFL", &FlightPlannerSettings::ShowMachAboveFL},
};

// UseVORMagVar has no row because it is handled by hand after the two intersection switches.
// Use025ATCIncrement has none because it has its own load and save functions.
constexpr IntKey<VariousSettings> kVariousKeysBefore[] = {
    {"LatLonMinDegree", &VariousSettings::LatLonMinDegree},
    {"ShowAptNamesType", &VariousSettings::ShowAptNamesType},
    {"UseMetricWeatherScales", &VariousSettings::UseMetricWeatherScales},
};

// Numbered("DefWXWeatherFile", 2) gives "DefWXWeatherFile2".
std::string Numbered(const char* key, int n) {
    return std::string(key) + std::to_string(n);
}

template <typename Group, size_t N>
void ReadInts(const IniFileEdit& ini, const char* section, Group& group,
              const IntKey<Group> (&keys)[N]) {
    // Defaults come from a freshly built group, not from the one being filled, so loading again
    // resets a key that has gone from the file instead of keeping its last value.
    const Group defaults{};
    for (const auto& k : keys) {
        group.*k.member = ini.ReadInt(section, k.key, defaults.*k.member);
    }
}

template <typename Group, size_t N>
void WriteInts(IniFileEdit& ini, const char* section, const Group& group,
               const IntKey<Group> (&keys)[N]) {
    for (const auto& k : keys) ini.WriteInt(section, k.key, group.*k.member);
}

// Whole number of a Single, halves to even.
int32_t RoundSingle(float v) {
    // Under the default rounding mode 2.5 gives 2 and 3.5 gives 4. The value has to fit an
    // int32_t.
    return static_cast<int32_t>(std::nearbyint(v));
}

}  // namespace

std::filesystem::path SettingsFilePath(const CoreState& state) {
    // Worked out anew on each call, so it follows HomeFolder as it stands at that moment.
    return NativePath(JoinProgramPath(state.HomeFolder, kSettingsFileName));
}

void LoadViewsSettings(CoreState& state) {
    const IniFileEdit ini(SettingsFilePath(state));
    auto& views = state.Settings.Views;
    const ViewsSettings defaults{};
    // Reads the rows marked false as well. LoadVariousSettings reads those two again from the same
    // section with the same default of 0, so the order of the two loads makes no difference.
    for (const auto& k : kViewKeys) {
        views.*k.member = ini.ReadInt(kViews, k.key, defaults.*k.member);
    }
}

void LoadFlightPlannerSettings(CoreState& state) {
    const IniFileEdit ini(SettingsFilePath(state));
    auto& fp = state.Settings.FlightPlanner;
    // Reset first, because several reads below pass the member's present value as their default;
    // without this, a second load would take the previous values for defaults.
    fp = FlightPlannerSettings{};
    for (const auto& k : kPlannerSingles) {
        // ReadInt deals in whole numbers, so the default is rounded on the way in. An angle of 7.5
        // is saved as 8 and comes back as 8.
        fp.*k.member =
            static_cast<float>(ini.ReadInt(kFlightPlanner, k.key, RoundSingle(fp.*k.member)));
    }
    ReadInts(ini, kFlightPlanner, fp, kPlannerDialogLongs);
    // The default depends on the simulator, so PreferredSimulator must be settled before this
    // function runs: 1 for kSimFs2000, 0 for the others.
    fp.DefWeatherType = ini.ReadInt(kFlightPlanner, "DefWeatherType",
                                    state.PreferredSimulator == kSimFs2000 ? 1 : 0);
    // The simulator number is both the array index and the end of the key; element 0 stays empty
    // after the reset above.
    for (int sim = 1; sim <= kSimulatorCount; ++sim) {
        fp.DefaultWxFiles[sim] =
            ini.ReadString(kFlightPlanner, Numbered("DefWXWeatherFile", sim), "");
    }
    ReadInts(ini, kFlightPlanner, fp, kPlannerFixedLongs);
    fp.WxOutputName = ini.ReadString(kFlightPlanner, "WXWeatherFileOut", fp.WxOutputName);
    fp.WriteWeatherArea2FS2K =
        ini.ReadInt(kFlightPlanner, "WriteWeatherArea2FS2K", fp.WriteWeatherArea2FS2K);
    // Going through an integer means the text always holds a plain decimal number, "50" when the
    // key is absent.
    fp.WXWindAltFLAGL = std::to_string(ini.ReadInt(kFlightPlanner, "WXWindAltFLAGL", 50));
}

// Leaves out the keys in kPlannerFixedLongs, WXWindAltFLAGL and WriteWeatherArea2FS2K. The last
// has its own save function, so saving the dialog does not carry a change of it into the file.
void SaveFlightPlannerSettings(const CoreState& state) {
    IniFileEdit ini(SettingsFilePath(state));
    const auto& fp = state.Settings.FlightPlanner;
    for (const auto& k : kPlannerSingles) {
        ini.WriteInt(kFlightPlanner, k.key, RoundSingle(fp.*k.member));
    }
    WriteInts(ini, kFlightPlanner, fp, kPlannerDialogLongs);
    ini.WriteInt(kFlightPlanner, "DefWeatherType", fp.DefWeatherType);
    for (int sim = 1; sim <= kSimulatorCount; ++sim) {
        ini.WriteString(kFlightPlanner, Numbered("DefWXWeatherFile", sim), fp.DefaultWxFiles[sim]);
    }
    ini.WriteString(kFlightPlanner, "WXWeatherFileOut", fp.WxOutputName);
    ini.Save();
}

// Sets neither PreferredSimulator, although WriteVariousSettings writes it, nor
// Use025ATCIncrement.
void LoadVariousSettings(CoreState& state) {
    const IniFileEdit ini(SettingsFilePath(state));
    auto& various = state.Settings.Various;
    auto& views = state.Settings.Views;
    ReadInts(ini, kVarious, various, kVariousKeysBefore);
    views.ShowISCsOnNavaids = ini.ReadInt(kViews, "ShowISCsOnNavaids", 0);
    views.ShowISCsOffAirways = ini.ReadInt(kViews, "ShowISCsOffAirways", 0);
    various.UseVORMagVar = ini.ReadInt(kVarious, "UseVORMagVar", 0);
}

namespace {
// Takes an open IniFileEdit and does not save it, so that SaveVariousSettings and WriteAllSettings
// can share it.
void WriteVariousSettings(IniFileEdit& ini, const CoreState& state) {
    const auto& various = state.Settings.Various;
    const auto& views = state.Settings.Views;
    ini.WriteInt(kVarious, "PreferredSimIndex", state.PreferredSimulator);
    WriteInts(ini, kVarious, various, kVariousKeysBefore);
    ini.WriteInt(kViews, "ShowISCsOnNavaids", views.ShowISCsOnNavaids);
    ini.WriteInt(kViews, "ShowISCsOffAirways", views.ShowISCsOffAirways);
    ini.WriteInt(kVarious, "UseVORMagVar", various.UseVORMagVar);
}
}  // namespace

void SaveVariousSettings(const CoreState& state) {
    IniFileEdit ini(SettingsFilePath(state));
    WriteVariousSettings(ini, state);
    ini.Save();
}

void LoadColorSettings(CoreState& state) {
    // The temporary IniFileEdit lives until the end of the full expression, which is long enough
    // for ReadInts to use it by reference.
    ReadInts(IniFileEdit(SettingsFilePath(state)), kColors, state.Settings.Colors, kColorKeys);
}

namespace {
void WriteColorSettings(IniFileEdit& ini, const CoreState& state) {
    WriteInts(ini, kColors, state.Settings.Colors, kColorKeys);
}
}  // namespace

void SaveColorSettings(const CoreState& state) {
    IniFileEdit ini(SettingsFilePath(state));
    WriteColorSettings(ini, state);
    ini.Save();
}

void LoadOptionsSettings(CoreState& state) {
    const IniFileEdit ini(SettingsFilePath(state));
    auto& options = state.Settings.Options;
    options.BglFilePattern = ini.ReadString(kOptions, "BGL-FilePattern", "*.BGL");
    // Chart kinds start at 1, so element 0 is never filled from the file.
    for (int kind = 1; kind <= 5; ++kind) {
        options.DesignWindowStayOnTop[kind] =
            ini.ReadInt(kOptions, Numbered("DesignWindowsStayOnTop", kind), 0);
    }
}

void LoadScanDefaults(CoreState& state) {
    const IniFileEdit ini(SettingsFilePath(state));
    auto& scan = state.Settings.Scan;
    ReadInts(ini, kScanDefaults, scan, kScanOptionKeys);
    // kScanCategoryCount has to match the number of names behind ScanCategoryName: 0 reads "NDB"
    // and 10 reads "Rivers", while an 11th index would ask for an empty key.
    for (int i = 0; i < kScanCategoryCount; ++i) {
        scan.KeepFlags[i] = ini.ReadInt(kScanDefaults, ScanCategoryName(i), 1);
    }
}

namespace {
void WriteScanDefaults(IniFileEdit& ini, const CoreState& state) {
    const auto& scan = state.Settings.Scan;
    WriteInts(ini, kScanDefaults, scan, kScanOptionKeys);
    for (int i = 0; i < kScanCategoryCount; ++i) {
        // Flags go out as they are held, without being turned into -1 or 0 like the window
        // switches.
        ini.WriteInt(kScanDefaults, ScanCategoryName(i), scan.KeepFlags[i]);
    }
}
}  // namespace

void SaveScanDefaults(const CoreState& state) {
    IniFileEdit ini(SettingsFilePath(state));
    WriteScanDefaults(ini, state);
    ini.Save();
}

void LoadUse025ATCIncrement(CoreState& state) {
    // An absent key counts as on, the same as the member's initial value.
    state.Settings.Various.Use025ATCIncrement =
        IniReadInt(SettingsFilePath(state), kVarious, "Use025ATCIncrement", -1);
}

void SaveUse025ATCIncrement(const CoreState& state) {
    // Any non-zero value is stored as -1, so a 1 in memory reads back as -1.
    IniWriteInt(SettingsFilePath(state), kVarious, "Use025ATCIncrement",
                state.Settings.Various.Use025ATCIncrement ? -1 : 0);
}

void SaveWriteWeatherArea2FS2K(const CoreState& state) {
    // Changes this one key and leaves the other planner keys as they are in the file. The decimal
    // text is read back as an integer by LoadFlightPlannerSettings.
    IniWriteString(SettingsFilePath(state), kFlightPlanner, "WriteWeatherArea2FS2K",
                   std::to_string(state.Settings.FlightPlanner.WriteWeatherArea2FS2K));
}

namespace {
// The order must match ChosenPlanFolders, since the index alone pairs a key with its folder.
constexpr std::array<const char*, 3> kChosenPlanFolderKeys = {"FS2000Plans", "EFIS98Plans",
                                                              "ProFlightPlans"};

// The export folders chosen with "Change", beside the ProFlight folder above ProATC.
void WriteChosenPlanFolders(IniFileEdit& ini, const CoreState& state) {
    // This key is written here but not read by LoadChosenPlanFolders, so ProFlightFolder must
    // already hold its proper value before a save, or the stored path is overwritten.
    ini.WriteString(kPath, "ProFlight", state.ProFlightFolder);
    for (size_t i = 0; i < kChosenPlanFolderKeys.size(); ++i)
        ini.WriteString(kPath, kChosenPlanFolderKeys[i], state.ChosenPlanFolders[i]);
}
}  // namespace

void LoadChosenPlanFolders(CoreState& state) {
    const IniFileEdit ini(SettingsFilePath(state));
    // An absent key gives an empty text, which stands for the program's folder with the target's
    // subfolder. A folder that was never chosen is written as empty and comes back with the same
    // meaning.
    for (size_t i = 0; i < kChosenPlanFolderKeys.size(); ++i)
        state.ChosenPlanFolders[i] = ini.ReadString(kPath, kChosenPlanFolderKeys[i], "");
}

void SaveChosenPlanFolders(const CoreState& state) {
    IniFileEdit ini(SettingsFilePath(state));
    WriteChosenPlanFolders(ini, state);
    ini.Save();
}

// Writes nothing to section "FlightPlanner" and touches neither Use025ATCIncrement nor
// "BGL-FilePattern", so those keep what the file already holds. WriteVariousSettings sets
// PreferredSimIndex once more from the same member, so the two writes agree.
void WriteAllSettings(IniFileEdit& ini, const CoreState& state) {
    ini.WriteInt(kVarious, "PreferredSimIndex", state.PreferredSimulator);
    WriteColorSettings(ini, state);
    const auto& views = state.Settings.Views;
    for (const auto& k : kViewKeys) {
        // The rows skipped here are not lost: WriteVariousSettings below puts them into the same
        // section.
        if (k.writtenAtExit) ini.WriteInt(kViews, k.key, views.*k.member);
    }
    for (int kind = 1; kind <= 5; ++kind) {
        // Stored as -1 or 0 whatever non-zero value is held; reading accepts any number.
        ini.WriteInt(kOptions, Numbered("DesignWindowsStayOnTop", kind),
                     state.Settings.Options.DesignWindowStayOnTop[kind] ? -1 : 0);
    }
    WriteChosenPlanFolders(ini, state);
    WriteVariousSettings(ini, state);
    WriteScanDefaults(ini, state);
}

bool SaveAllSettings(const CoreState& state) {
    // Kept in a local because the path is needed again for the message and the advice if the save
    // fails.
    const auto file = SettingsFilePath(state);
    IniFileEdit ini(file);
    WriteAllSettings(ini, state);
    // The user hears once that the file could not be written; nothing of it has changed then.
    std::string reason;
    // Everything goes out in this single Save, so a failure concerns the whole session's settings
    // and one message covers it. The caller learns of it from the false result.
    if (!ini.Save(&reason)) {
        ShowMessage("Error: File '" + MessagePath(file) +
                        "' could not be written !\r\nReason: " + reason + WriteRefusalAdvice(file) +
                        "\r\nThe settings of this session have not been saved.",
                    MsgButtons::Ok, MsgIcon::Warning);
        return false;
    }
    return true;
}

}  // namespace vp
