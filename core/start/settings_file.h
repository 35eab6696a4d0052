// Reading and writing the groups of keys of the settings file "Vantroplanner.ini" in the home
// folder. Every reader falls back to the key's default; a settings file that cannot be written
// is reported once, at exit.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <string_view>

#include "core/start/program_settings.h"
#include "platform/ini_file.h"

namespace vp {

inline constexpr const char* kSettingsFileName = "Vantroplanner.ini";

// HomeFolder + "\Vantroplanner.ini" as a native path (rebuilt at every access).
std::filesystem::path SettingsFilePath(const CoreState& state);

// Section "Views", all keys in table order.
void LoadViewsSettings(CoreState& state);
// Section "FlightPlanner"; run after the simulator detection (DefWeatherType's default).
void LoadFlightPlannerSettings(CoreState& state);
void SaveFlightPlannerSettings(const CoreState& state);
// LatLonMinDegree, ShowAptNamesType, UseMetricWeatherScales, ShowISCsOnNavaids,
// ShowISCsOffAirways (these two in section "Views"), UseVORMagVar.
void LoadVariousSettings(CoreState& state);
// Writes PreferredSimIndex first, then the keys LoadVariousSettings reads.
void SaveVariousSettings(const CoreState& state);
// The eleven "Colors" keys.
void LoadColorSettings(CoreState& state);
void SaveColorSettings(const CoreState& state);
// "BGL-FilePattern" and "DesignWindowsStayOnTop" 1..5 of section "Options".
void LoadOptionsSettings(CoreState& state);
// The seven scan options, then the eleven keep flags.
void LoadScanDefaults(CoreState& state);
void SaveScanDefaults(const CoreState& state);
// "Use025ATCIncrement" of section "Various": read when the flight-plan window loads and
// written by its check box.
void LoadUse025ATCIncrement(CoreState& state);
void SaveUse025ATCIncrement(const CoreState& state);
// "WriteWeatherArea2FS2K" of section "FlightPlanner", written by the flight-plan window's
// check box.
void SaveWriteWeatherArea2FS2K(const CoreState& state);

// At exit: Colors, the Views switches, the stay-on-top flags, ProFlight, Various and
// ScanDefaults. The FlightPlanner section is not written. A file that cannot be written is
// reported with its path; returns false then.
bool SaveAllSettings(const CoreState& state);
// The keys SaveAllSettings writes, in its order, into ini (which the caller saves).
void WriteAllSettings(IniFileEdit& ini, const CoreState& state);

// The ProFlight folder and the plan folders chosen with "Change" (section "Path": "ProFlight",
// "FS2000Plans", "EFIS98Plans", "ProFlightPlans"): written when the user chooses one and at exit.
void LoadChosenPlanFolders(CoreState& state);
void SaveChosenPlanFolders(const CoreState& state);

}  // namespace vp
