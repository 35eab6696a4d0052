// SPDX-License-Identifier: GPL-3.0-or-later
// The export-targets page's rules without a window: safe file names, the three outside
// programs' targets (folders, messages, default names), the own-format name, the ProFlight
// airline list, departure-time spins and the ProFlight call-sign check.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "core/records/scenery_records.h"
#include "core/text/file_name_chars.h"
#include "flightplan/flight_plan.h"

namespace vp {

enum class ExportTarget { Fs2000, Efis98, ProFlight };
inline constexpr int kExportTargets = 3;

struct ExportTargetRow {
    ExportTarget Target;
    int32_t ExportTargets::*On;  // the check box's value
    std::string ExportTargets::*File;
    const char* Subfolder;  // the folder inside the program's folder
    const char* NotFoundMessage;
    const char* Extension;
    const char* Filter;  // of the "Change" dialog
};
extern const std::array<ExportTargetRow, kExportTargets> kExportTargetTable;
const ExportTargetRow& ExportTargetRowOf(ExportTarget target);

// The outside programs' folders found at start, and the plan folders the user chose with
// "Change" (by target; empty: the program's folder with the target's subfolder).
struct ExportFolders {
    std::string Fs2000;
    std::string Efis;
    std::string ProFlight;
    std::array<std::string, kExportTargets> Chosen{};
};

// Check box values of a target.
inline constexpr int32_t kTargetOff = 0;
inline constexpr int32_t kTargetOn = 1;
inline constexpr int32_t kTargetNotFound = 2;  // on, but the program was not found (greyed)

// A target's "On" field and file name in a plan's targets (const or not).
template <typename Targets>
auto& TargetOn(Targets& t, ExportTarget target) {
    return t.*ExportTargetRowOf(target).On;
}
template <typename Targets>
auto& TargetFile(Targets& t, ExportTarget target) {
    return t.*ExportTargetRowOf(target).File;
}

// A folder chosen with "Change" counts; else the ProFlight folder only when it exists, the
// others when not empty.
bool TargetFolderKnown(ExportTarget target, const ExportFolders& folders);
// The folder chosen with "Change", else the program's folder with the target's subfolder
// joined as a program path (not appended again when the folder already ends with it).
std::string TargetFolder(ExportTarget target, const ExportFolders& folders);
// True when the last part of the program path is folder, case ignored.
bool EndsWithFolder(const std::string& path, const std::string& folder);
// The name text cut to 64 characters, made safe, with the target's extension.
std::string DefaultTargetFileName(ExportTarget target, const AirportRecord& departure,
                                  const AirportRecord& destination);

// The outcome of checking or clearing a target's box.
struct TargetCheck {
    int32_t On = kTargetOff;  // what the box and the plan hold afterwards
    std::string Folder;       // the folder box
    bool FolderKnown = true;  // false: both boxes in dark red
    bool Enabled = false;     // the target's other controls
};
// The check box handling: a checked target gets its folder (or the not-found message and the
// value kTargetNotFound) and a default file name when it has none; off or not found empties
// the file name. The plan's "On" field gets the result.
TargetCheck CheckExportTarget(ExportTargets& t, ExportTarget target, int32_t checked,
                              const ExportFolders& folders, const AirportRecord& departure,
                              const AirportRecord& destination);

// "Set": departure + " to " + destination + " [" + plan name + "]", made safe.
std::string OwnFormatFileName(const AirportRecord& departure, const AirportRecord& destination,
                              const std::string& planName);

// A file chosen with "Change": its title and the folder it is in.
struct ChosenTargetFile {
    std::string Title;
    std::string Folder;
};
ChosenTargetFile SplitChosenFile(const std::string& path);
// The ProFlight setting keeps the folder that holds "ProATC": a chosen "ProATC" folder gives
// the one above it, any other the chosen one.
std::string ProFlightFolderOfChoice(const std::string& chosenFolder);

// One ProFlight airline: the text shown and its number.
struct ProFlightAirline {
    std::string Text;
    int32_t Number = 0;
};
inline constexpr const char* kNoAirline = "(None)";
// Comma-separated fields (a text may stand in double quotes), read as pairs to the end.
std::vector<ProFlightAirline> ParseProFlightAirlines(const std::string& text);
// The list with "(None)" = 0 first; a missing file warns and gives "(None)" only.
std::vector<ProFlightAirline> ReadProFlightAirlines(const std::string& homeFolder);
// The list index whose number is `airline`; 0 ("(None)") when none has it.
int AirlineIndexOf(const std::vector<ProFlightAirline>& list, int32_t airline);

// "hh:mm" with the hours or the minutes stepped with wrap-around; a malformed time counts as
// "12:00".
std::string SpinDepartureHour(const std::string& time, int step);
std::string SpinDepartureMinute(const std::string& time, int step);

// A typed ProFlight call sign: up to six digits or letters, shown in upper case.
struct CallsignEdit {
    bool Accepted = false;  // refused: beep
    std::string Text;       // what the box shows afterwards
    int Caret = 0;
};
CallsignEdit EditProFlightCallsign(const std::string& typed, int caret,
                                   const std::string& lastStored);

}  // namespace vp
