// SPDX-License-Identifier: GPL-3.0-or-later
#include "flightplan/template_files.h"

#include <system_error>

#include "core/store/empty_store_question.h"
#include "core/store/file_envelope.h"
#include "core/store/number_text.h"
#include "core/store/record_arrays.h"
#include "core/store/store_paths.h"
#include "flightplan/flight_plan_stream.h"
#include "platform/ini_file.h"
#include "platform/message_service.h"
#include "platform/refused_rights.h"

namespace vp {

namespace {

// Keeps weather and plane templates together in one store file and the call signs in another, each
// list with its upper bound stored ahead of its elements. The decoders fill local lists first, so
// a damaged file leaves no half-read data behind. After a failed read the user is asked whether to
// go on with empty template lists, but only warned about the call signs. UpgradeTemplates runs the
// template reader and writer in turn and marks the settings file after a successful write.
constexpr const char* kUpgradeSection = "UpgradeHistory";
constexpr const char* kTemplateVersionKey = "FlpTemplateVersion";
constexpr const char* kUpgradedTemplateVersion = "1.1";

std::filesystem::path TemplatesPath(const DataStore& store) {
    // The first character of the shown name is cut off to get the path below the home folder; the
    // name must not be empty, or substr throws.
    return StorePath(store.HomeFolder, std::string(kTemplatesShownName).substr(1));
}

std::filesystem::path CallSignsPath(const DataStore& store) {
    return StorePath(store.HomeFolder, std::string(kCallSignsShownName).substr(1));
}

bool AskToGoOnWithoutTemplates(const std::filesystem::path& file, const FileError& readError) {
    // A damaged file is kept, so its templates are not lost: the lists start empty.
    return AskToStartEmpty(file, readError,
                           EmptyFileCreatedText(file) + kNewLine +
                               "The templates start empty: the Templates for Weather and "
                               "Airplanes it held are no longer offered." +
                               kNewLine + "Do you want to continue?");
}

bool TemplateVersionIsCurrent(const std::string& text) {
    double value = 0;
    if (!ParseNumberText(text, &value)) return false;
    // 1.1 as a double lies slightly below 1.1 as a float, so without the narrowing a stored "1.1"
    // would count as old against a float constant of that value.
    return !(static_cast<float>(value) < kFileVersion);
}

}  // namespace

std::vector<uint8_t> EncodeTemplates(const Table1<WeatherTemplate>& weather,
                                     const Table1<PlaneTemplate>& planes) {
    RecordWriter w;
    w.WriteLong(weather.UpperBound());
    w.WriteLong(planes.UpperBound());
    WriteTopLevelArray(w, weather);
    WriteTopLevelArray(w, planes);
    return std::move(w.Bytes());
}

void DecodeTemplates(std::span<const uint8_t> bytes, Table1<WeatherTemplate>& weather,
                     Table1<PlaneTemplate>& planes) {
    RecordReader r(bytes);
    const int32_t weatherBound = r.ReadLong();
    const int32_t planeBound = r.ReadLong();
    if (weatherBound < 0 || planeBound < 0) throw RecordReadError("List without its element 0");
    // A bound of 3 means 4 stored elements, 0 to 3. Widening before adding 1 keeps the largest
    // Long from overflowing.
    r.RequireElements(static_cast<int64_t>(weatherBound) + 1, 2 + kAreaWeatherStoredSize);
    Table1<WeatherTemplate> readWeather;
    ReadTopLevelArray(r, readWeather, weatherBound);
    // Checked here, not beside the first check, because only now does the reader stand at the
    // plane templates.
    r.RequireElements(static_cast<int64_t>(planeBound) + 1, kPlaneTemplateMinStoredSize);
    Table1<PlaneTemplate> readPlanes;
    ReadTopLevelArray(r, readPlanes, planeBound);
    weather = std::move(readWeather);
    planes = std::move(readPlanes);
}

StoreReadResult ReadTemplates(const DataStore& store, PlanTemplates& templates) {
    const auto path = TemplatesPath(store);
    std::vector<uint8_t> bytes;
    FileError error;
    if (ReadWholeFile(path, bytes, &error)) {
        try {
            DecodeTemplates(bytes, templates.WeatherTemplates, templates.PlaneTemplates);
            return StoreReadResult::Read;
        } catch (const RecordReadError&) {
        }
    }
    // Missing or damaged: one question either way.
    if (!AskToGoOnWithoutTemplates(path, error)) return StoreReadResult::EndProgram;
    // Cleared only after the user agreed; on EndProgram the lists in memory stay as they were.
    templates.WeatherTemplates.Reset();
    templates.PlaneTemplates.Reset();
    return StoreReadResult::StartedEmpty;
}

// Both lists share the file, so saving a plane template rewrites the weather templates from memory
// too.
bool WriteTemplates(const DataStore& store, const PlanTemplates& templates) {
    return WriteStoreFile(store.HomeFolder, TemplatesPath(store),
                          EncodeTemplates(templates.WeatherTemplates, templates.PlaneTemplates));
}

StoreReadResult UpgradeTemplates(const DataStore& store, PlanTemplates& templates,
                                 const std::filesystem::path& settingsFile) {
    // A settings file without the key reads as "1.00" and so gets the upgrade.
    const std::string version =
        IniReadString(settingsFile, kUpgradeSection, kTemplateVersionKey, "1.00");
    // Returns Read without having loaded anything; the lists still have to be filled by
    // ReadTemplates.
    if (TemplateVersionIsCurrent(version)) return StoreReadResult::Read;
    StoreReadResult read = ReadTemplates(store, templates);
    if (read == StoreReadResult::EndProgram) return read;
    // After StartedEmpty there is nothing to upgrade, but the empty lists are still written and
    // the key is raised if that succeeds.
    for (size_t i = 1; i < templates.WeatherTemplates.size(); ++i)
        UpgradeAreaWeather(templates.WeatherTemplates[i].Weather);
    // The key is raised only once the upgraded templates are safely stored.
    if (WriteTemplates(store, templates))
        IniWriteString(settingsFile, kUpgradeSection, kTemplateVersionKey,
                       kUpgradedTemplateVersion);
    return read;
}

std::vector<uint8_t> EncodeCallSigns(const std::vector<std::string>& list) {
    RecordWriter w;
    w.WriteLong(UpperBoundOf(list.size()));
    WriteTopLevelArray(w, list);
    return std::move(w.Bytes());
}

void DecodeCallSigns(std::span<const uint8_t> bytes, std::vector<std::string>& list) {
    RecordReader r(bytes);
    const int32_t bound = r.ReadUpperBound(2);
    std::vector<std::string> read;
    ReadTopLevelArray(r, read, bound);
    // Element 0 must exist before the next line overwrites whatever the file held there.
    if (read.empty()) read.resize(1);
    read[0] = kNoCallsign;
    list = std::move(read);
}

void ReadCallSigns(const DataStore& store, PlanTemplates& templates) {
    std::vector<uint8_t> bytes;
    FileError error;
    if (ReadWholeFile(CallSignsPath(store), bytes, &error)) {
        try {
            DecodeCallSigns(bytes, templates.CallsignList);
            return;
        } catch (const RecordReadError&) {
        }
    }
    ShowMessage(error.ForRights() ? NotReadableText(CallSignsPath(store).string(), error)
                                  : "Predefined Callsigns not found !",
                MsgButtons::Ok, MsgIcon::Warning);
    templates.CallsignList.assign(1, kNoCallsign);
}

bool WriteCallSigns(const DataStore& store, const PlanTemplates& templates) {
    const auto path = CallSignsPath(store);
    if (RefusedToRead(path)) return false;
    return WriteStoreFile(store.HomeFolder, path, EncodeCallSigns(templates.CallsignList));
}

int FindListItem(const std::vector<std::string>& items, const std::string& text) {
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i] == text) return static_cast<int>(i);
    return -1;
}

// 0 can mean a match at element 0 or no match at all; in the call sign list both come out as
// "(none)".
int FindListItemOrZero(const std::vector<std::string>& items, const std::string& text) {
    int index = FindListItem(items, text);
    return index < 0 ? 0 : index;
}

}  // namespace vp
