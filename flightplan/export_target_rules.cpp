// SPDX-License-Identifier: GPL-3.0-or-later
#include "flightplan/export_target_rules.h"

#include <algorithm>
#include <cctype>

#include "core/store/number_text.h"
#include "core/text/number_format.h"
#include "platform/message_service.h"
#include "platform/message_text.h"
#include "platform/paths.h"
#include "platform/shown_path.h"
#include "platform/whole_file.h"

namespace vp {

// Works out what the export page holds for three outside programs: whether a target is on, its
// folder and its file name, all driven by one table row per target. CheckExportTarget is the
// centre: it looks the folder up through TargetFolderKnown and TargetFolder, fills or empties the
// file name, and writes the plan's fields through the row's member pointers. The remaining
// functions keep no state. They split chosen paths, turn the airline text into a list whose first
// entry doubles as the fallback, and return corrected departure times and call signs for the page
// to show.
const std::array<ExportTargetRow, kExportTargets> kExportTargetTable{{
    {ExportTarget::Fs2000, &ExportTargets::Fs2000On, &ExportTargets::Fs2000File, "Pilots",
     "Flight Simulator 2000 does not seem to be installed !\r\nPlease select filename and "
     "directory for the Flight Simulator 2000 Flightplans manually.",
     ".PLN", "FS 2000 FlightPlan (*.PLN)|*.PLN"},
    {ExportTarget::Efis98, &ExportTargets::EfisOn, &ExportTargets::EfisFile, "FlightPlans",
     "EFIS 98 does not seem to be installed !\r\nPlease select filename and directory for the "
     "EFIS 98 Flightplans manually.",
     ".efpu", "EFIS 98 FlightPlan (*.efpu)|*.efpu"},
    {ExportTarget::ProFlight, &ExportTargets::ProFlightOn, &ExportTargets::ProFlightFile, "ProATC",
     "ProFlight Directory cannot be found !\r\nPlease select filename and directory for the "
     "ProFlight Flightplans manually.",
     ".pfp", "ProFlight FlightPlan (*.pfp)|*.pfp"},
}};

namespace {

constexpr size_t kDefaultNameLength = 64;
constexpr const char* kProFlightAirlinesFile = "db\\System\\ProFlightAirlines.txt";
constexpr const char* kDefaultDepartureTime = "12:00";
constexpr size_t kCallsignLength = 6;

std::string Upper(std::string s) {
    // The cast matters because std::toupper is undefined for negative values, which a plain char
    // above 127 can be.
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// The departure and destination texts a target's default name is made of.
std::string DefaultNameText(ExportTarget target, const AirportRecord& dep,
                            const AirportRecord& dest) {
    switch (target) {
        case ExportTarget::Fs2000:
            return dep.Name + " to " + dest.Name + " OV";
        case ExportTarget::Efis98:
            return dep.Icao + "-" + dest.Icao + " OV";
        case ExportTarget::ProFlight:
            // ProFlight leaves the switch for the return below, and so would an enum value added
            // without a case of its own.
            break;
    }
    return dep.Icao + " - " + dest.Icao + " OV";
}

// "hh:mm" with both parts in range; anything else reads as the default time.
bool ParseTime(const std::string& time, int& hours, int& minutes) {
    auto digits = [&](size_t at) {
        return std::isdigit(static_cast<unsigned char>(time[at])) &&
               std::isdigit(static_cast<unsigned char>(time[at + 1]));
    };
    // The length test must come first, because digits() reads fixed positions up to index 4.
    if (time.size() != 5 || time[2] != ':' || !digits(0) || !digits(3)) return false;
    hours = std::stoi(time.substr(0, 2));
    minutes = std::stoi(time.substr(3, 2));
    // On a range failure such as "24:10" both outputs have already been overwritten, so callers
    // must set them again before use.
    return hours < 24 && minutes < 60;
}

int Wrap(int value, int count) {
    // The remainder takes the sign of the dividend in C++, hence the added count: for -1 and 24 it
    // is -1, then 23, then 23. Steps larger than one full turn work too.
    return ((value % count) + count) % count;
}

std::string TimeText(int hours, int minutes) {
    return FormatWhole(hours, 2) + ":" + FormatWhole(minutes, 2);
}

// One input field: blanks skipped, a quoted text up to its closing quote, else up to the next
// comma or line end (trailing blanks dropped). `at` is left behind the separator.
std::string NextField(const std::string& text, size_t& at) {
    while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) ++at;
    std::string field;
    if (at < text.size() && text[at] == '"') {
        const size_t close = text.find('"', at + 1);
        // Without a closing quote the field runs to the end of the text. Commas and line ends
        // inside quotes belong to the field.
        field = text.substr(at + 1, (close == std::string::npos ? text.size() : close) - at - 1);
        at = close == std::string::npos ? text.size() : close + 1;
        while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) ++at;
    } else {
        const size_t end = text.find_first_of(",\r\n", at);
        field = text.substr(at, (end == std::string::npos ? text.size() : end) - at);
        while (!field.empty() && (field.back() == ' ' || field.back() == '\t')) field.pop_back();
        at = end == std::string::npos ? text.size() : end;
    }
    // One comma is consumed, but a whole run of line ends. Two commas in a row therefore give an
    // empty field, while blank lines between records add none.
    if (at < text.size() && text[at] == ',') {
        ++at;
    } else {
        while (at < text.size() && (text[at] == '\r' || text[at] == '\n')) ++at;
    }
    return field;
}

// Both limits are exclusive and lie one outside the int32_t range, since the later cast drops the
// fraction: 2147483647.9 still becomes 2147483647. Testing before the cast is needed because
// converting a double that does not fit is undefined.
constexpr double kBelowAirlineNumbers = -2147483649.0;
constexpr double kAboveAirlineNumbers = 2147483648.0;

bool AtEnd(const std::string& text, size_t at) {
    // The character 0x1A, the old DOS end-of-file mark, counts as blank here, so one left at the
    // end of the file does not start another airline.
    return text.find_first_not_of(" \t\r\n\x1a", at) == std::string::npos;
}

}  // namespace

const ExportTargetRow& ExportTargetRowOf(ExportTarget target) {
    // The enum value is the index, so the table's rows must stay in the order of ExportTarget. The
    // row's Target member is not compared.
    return kExportTargetTable[static_cast<size_t>(target)];
}

namespace {
const std::string& ProgramFolder(ExportTarget target, const ExportFolders& folders) {
    switch (target) {
        case ExportTarget::Fs2000:
            return folders.Fs2000;
        case ExportTarget::Efis98:
            return folders.Efis;
        case ExportTarget::ProFlight:
            break;
    }
    return folders.ProFlight;
}

const std::string& ChosenFolder(ExportTarget target, const ExportFolders& folders) {
    return folders.Chosen[static_cast<size_t>(target)];
}
}  // namespace

bool EndsWithFolder(const std::string& path, const std::string& folder) {
    // The whole last part is compared, so a folder "MyPilots" does not count as "Pilots".
    return Upper(SplitChosenFile(path).Title) == Upper(folder);
}

bool TargetFolderKnown(ExportTarget target, const ExportFolders& folders) {
    // A chosen folder is accepted without looking at the disk, for ProFlight too.
    if (!ChosenFolder(target, folders).empty()) return true;
    const std::string& folder = ProgramFolder(target, folders);
    if (folder.empty()) return false;
    if (target != ExportTarget::ProFlight) return true;
    std::error_code ec;
    // With the error_code overload a failed query gives false instead of throwing, so an
    // unreadable folder counts as unknown.
    return std::filesystem::is_directory(NativePath(folder), ec);
}

std::string TargetFolder(ExportTarget target, const ExportFolders& folders) {
    const std::string& chosen = ChosenFolder(target, folders);
    if (!chosen.empty()) return chosen;
    const std::string& folder = ProgramFolder(target, folders);
    const char* subfolder = ExportTargetRowOf(target).Subfolder;
    // A setting that already names the subfolder must not grow it again.
    if (folder.empty() || EndsWithFolder(folder, subfolder)) return folder;
    return JoinProgramPath(folder, subfolder);
}

std::string DefaultTargetFileName(ExportTarget target, const AirportRecord& departure,
                                  const AirportRecord& destination) {
    // The cut comes before the extension is added, so the extension always survives. Two
    // 30-character names joined by " to " already fill the 64 characters, and the closing " OV" is
    // lost.
    const std::string text =
        DefaultNameText(target, departure, destination).substr(0, kDefaultNameLength);
    return ReplaceFileNameChars(text) + ExportTargetRowOf(target).Extension;
}

TargetCheck CheckExportTarget(ExportTargets& t, ExportTarget target, int32_t checked,
                              const ExportFolders& folders, const AirportRecord& departure,
                              const AirportRecord& destination) {
    TargetCheck result;
    result.On = checked;
    // A value of kTargetNotFound passed in skips the lookup and the message. It is kept as it is,
    // and the file name is emptied below.
    if (checked == kTargetOn) {
        result.Enabled = true;
        result.FolderKnown = TargetFolderKnown(target, folders);
        if (result.FolderKnown) {
            result.Folder = TargetFolder(target, folders);
        } else {
            ShowMessage(ExportTargetRowOf(target).NotFoundMessage, MsgButtons::Ok, MsgIcon::None);
            result.On = kTargetNotFound;
        }
    }
    std::string& file = TargetFile(t, target);
    // This tests result.On rather than checked, because a failed lookup has just changed it to
    // kTargetNotFound.
    if (result.On == kTargetOn) {
        // A name already in the plan is kept. Since switching off clears it, switching off and on
        // again gives a fresh default.
        if (file.empty()) file = DefaultTargetFileName(target, departure, destination);
    } else {
        // Greyed or off: no file is written, and the boxes are emptied.
        result.Enabled = false;
        file.clear();
        result.Folder.clear();
    }
    TargetOn(t, target) = result.On;
    return result;
}

std::string OwnFormatFileName(const AirportRecord& departure, const AirportRecord& destination,
                              const std::string& planName) {
    return ReplaceFileNameChars(departure.Name + " to " + destination.Name + " [" + planName + "]");
}

ChosenTargetFile SplitChosenFile(const std::string& path) {
    const auto cut = std::find_if(path.rbegin(), path.rend(), IsPathSeparator);
    if (cut == path.rend()) return {path, ""};
    // The distance from a reverse iterator to rend() is the index plus one. For a last separator
    // at index 5 it is 6, so at becomes 5; the separator itself goes into neither part.
    const size_t at = static_cast<size_t>(path.rend() - cut) - 1;
    return {path.substr(at + 1), path.substr(0, at)};
}

std::string ProFlightFolderOfChoice(const std::string& chosenFolder) {
    const ChosenTargetFile last = SplitChosenFile(chosenFolder);
    const char* proAtc = ExportTargetRowOf(ExportTarget::ProFlight).Subfolder;
    // This undoes what TargetFolder does, which appends the subfolder again. A bare "ProATC" with
    // nothing above it is returned unchanged, as the result would otherwise be empty.
    if (EndsWithFolder(chosenFolder, proAtc) && !last.Folder.empty()) return last.Folder;
    return chosenFolder;
}

std::vector<ProFlightAirline> ParseProFlightAirlines(const std::string& text) {
    std::vector<ProFlightAirline> list;
    size_t at = 0;
    while (!AtEnd(text, at)) {
        ProFlightAirline airline;
        airline.Text = NextField(text, at);
        if (AtEnd(text, at)) break;  // a text without its number
        double number = 0;
        // A number no airline can have (beyond 32 bits) counts as none.
        if (ParseNumberText(NextField(text, at), &number) && number > kBelowAirlineNumbers &&
            number < kAboveAirlineNumbers)
            airline.Number = static_cast<int32_t>(number);
        list.push_back(std::move(airline));
    }
    return list;
}

std::vector<ProFlightAirline> ReadProFlightAirlines(const std::string& homeFolder) {
    // "(None)" goes in before the file is read, so each return path has it at index 0, the index
    // AirlineIndexOf falls back to.
    std::vector<ProFlightAirline> list{{kNoAirline, 0}};
    const std::string path = JoinProgramPath(homeFolder, kProFlightAirlinesFile);
    std::vector<uint8_t> bytes;
    if (!ReadWholeFile(NativePath(path), bytes)) {
        ShowMessage("Could not find Proflight Airlines File:\r\n'" + MessageProgramPath(path) +
                        "'\r\n\r\nProflight Callsigns will not be used !",
                    MsgButtons::Ok, MsgIcon::Warning);
        return list;
    }
    for (ProFlightAirline& a : ParseProFlightAirlines(std::string(bytes.begin(), bytes.end())))
        list.push_back(std::move(a));
    return list;
}

int AirlineIndexOf(const std::vector<ProFlightAirline>& list, int32_t airline) {
    // The first match wins. In a list from ReadProFlightAirlines, number 0 therefore finds
    // "(None)", even if later entries also carry 0.
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].Number == airline) return static_cast<int>(i);
    return 0;
}

std::string SpinDepartureHour(const std::string& time, int step) {
    int hours = 12;
    int minutes = 0;
    if (!ParseTime(time, hours, minutes)) ParseTime(kDefaultDepartureTime, hours, minutes);
    // Only the hour wraps and no day is carried: "23:30" stepped by 1 becomes hour 0 with minute
    // 30.
    return TimeText(Wrap(hours + step, 24), minutes);
}

std::string SpinDepartureMinute(const std::string& time, int step) {
    int hours = 12;
    int minutes = 0;
    if (!ParseTime(time, hours, minutes)) ParseTime(kDefaultDepartureTime, hours, minutes);
    // The minute wraps without touching the hour, so "10:59" stepped by 1 goes back to minute 0 of
    // hour 10.
    return TimeText(hours, Wrap(minutes + step, 60));
}

CallsignEdit EditProFlightCallsign(const std::string& typed, int caret,
                                   const std::string& lastStored) {
    // Upper-casing comes before the check, so lower-case letters pass. An empty box is accepted
    // too.
    const std::string upper = Upper(typed);
    const bool valid =
        upper.size() <= kCallsignLength && std::all_of(upper.begin(), upper.end(), [](char c) {
            return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z');
        });
    if (valid) return {true, upper, std::min(caret, static_cast<int>(kCallsignLength))};
    const int length = static_cast<int>(lastStored.size());
    // The caret returns to where it stood before the refused character. With "ABC" stored and
    // "AB-C" typed, caret 3 becomes 2; a caret beyond the stored text goes to its end.
    const int back = caret > length ? length : std::max(caret - 1, 0);
    return {false, lastStored, back};
}

}  // namespace vp
