// SPDX-License-Identifier: GPL-3.0-or-later
#include "packages/scenery_package.h"

#include <system_error>

#include "core/areas/area_catalogue.h"
#include "core/areas/area_file.h"
#include "core/store/file_envelope.h"
#include "core/store/number_counter.h"
#include "packages/flight_package.h"
#include "packages/package_file_io.h"
#include "packages/package_kind.h"
#include "platform/message_service.h"
#include "platform/message_text.h"
#include "platform/whole_file.h"

namespace vp {

namespace {

// Turns one scenery area and its area file into a single run of bytes and back, and adds a decoded
// package to the area list. An export fills a SceneryPackage, encodes it in memory and writes it
// only when the size fits. Reading goes the other way and ends with a trial parse of the carried
// area file. The write and read functions must name the same fields in the same order, since
// nothing in the bytes labels them.
constexpr const char* kSceneryPackageWhat = "Scenery Package";

void WriteStringArray(RecordWriter& w, const std::vector<std::string>& a) {
    w.WriteDescriptor1(static_cast<int32_t>(a.size()), 0);
    for (const auto& s : a) w.WriteString(s);
}

// Consumes the array without keeping it, so the reader stands at the next field. A count of zero
// or less reads no strings.
void SkipStringArray(RecordReader& r) {
    const int32_t count = r.ReadDescriptor1(nullptr, 2);
    for (int32_t i = 0; i < count; ++i) r.ReadString();
}

// Reads a Long length and checks that many bytes remain.
size_t ReadLength(RecordReader& r) {
    // The sign is tested before the cast: -1 turned into size_t would be the largest length there
    // is.
    const int32_t n = r.ReadLong();
    if (n < 0) throw RecordReadError("Negative length");
    r.Require(static_cast<size_t>(n));
    return static_cast<size_t>(n);
}

// The carried area file must be one this installation's reader accepts. Only a check: the
// package window holds the hourglass over it, and the tables read are thrown away, so the main
// window's gauge is left alone.
bool CarriedAreaFileReadable(std::span<const uint8_t> data, const std::string& path) {
    Table1<AirportRecord> airports;
    Table1<RunwayRecord> runways;
    SceneryTables tables;
    // A refused version returns without a message from this function, while damage leaves the
    // switch for the message below.
    switch (ReadAreaFile(data, airports, runways, tables, false, true, SilentProgress())) {
        case AreaFileRead::Read:
            return true;
        case AreaFileRead::VersionRefused:
            return false;
        case AreaFileRead::Damaged:
            break;
    }
    ShowMessage(DamagedFileText(path, "The area file it carries is damaged."), MsgButtons::Ok,
                MsgIcon::Warning);
    return false;
}

// The package read as a scenery package, whatever else it might be.
bool DecodeAsSceneryPackage(std::span<const uint8_t> bytes, const std::string& path,
                            SceneryPackage& package) {
    // Filled in place of the caller's package, so a throw or an early return leaves that one
    // untouched.
    SceneryPackage read;
    RecordReader r(bytes);
    try {
        float version = 0;
        if (!ReadFileEnvelopeStart(r, path, kSceneryPackageWhat, &version)) return false;
        read.Source = r.ReadPlainText(ReadLength(r));
        read.Area = ReadPackedArea(r);
        const auto data = r.ReadBytes(ReadLength(r));
        // The area file is the last field, so leftover bytes mean the lengths and the fields did
        // not line up. The throw lands in the catch below and is reported like other read errors.
        if (!r.AtEnd()) throw RecordReadError("Bytes follow the area file.");
        read.Data.assign(data.begin(), data.end());
    } catch (const RecordReadError& e) {
        ShowMessage(DamagedFileText(path, e.what()), MsgButtons::Ok, MsgIcon::Warning);
        return false;
    }
    if (!CarriedAreaFileReadable(read.Data, path)) return false;
    package = std::move(read);
    return true;
}

}  // namespace

// Starts from a fresh SceneryArea instead of a copy, so a field not set here keeps its default,
// and this installation's file number and id do not travel.
SceneryArea PackagedArea(const SceneryArea& area, const std::string& description) {
    SceneryArea a;
    a.Name = area.Name;
    a.Description = description;
    a.SimType = area.SimType;
    a.SaveCount = 1;
    return a;
}

// The widths matter as much as the order: DbFileNumber goes out with WriteInteger and must come
// back with ReadInteger, the Longs with ReadLong. A field added here alone would shift everything
// after it.
void WritePackedArea(RecordWriter& w, const SceneryArea& a) {
    w.WriteString(a.Name);
    w.WriteString(a.Description);
    w.WriteLong(a.SimType);
    w.WriteLong(a.FileCount);
    WriteStringArray(w, a.FileNames);
    WriteStringArray(w, a.Directories);
    w.WriteInteger(a.DbFileNumber);
    w.WriteLong(a.AreaId);
    w.WriteLong(a.SaveCount);
}

SceneryArea ReadPackedArea(RecordReader& r) {
    SceneryArea a;
    a.Name = r.ReadString();
    a.Description = r.ReadString();
    a.SimType = r.ReadLong();
    r.ReadLong();  // the file count: a package carries no scenery files
    // First the file names, then the directories. The area returned keeps the lists a new
    // SceneryArea starts with.
    SkipStringArray(r);
    SkipStringArray(r);
    a.DbFileNumber = r.ReadInteger();
    a.AreaId = r.ReadLong();
    a.SaveCount = r.ReadLong();
    return a;
}

// A length goes before the source text and before the area file, as ReadLength expects. Both sizes
// are cast to int32_t, so the caller has to bound them; ExportSceneryArea checks the area file
// against kMaxPackageBytes first.
std::vector<uint8_t> EncodeSceneryPackage(const SceneryPackage& p) {
    RecordWriter w;
    WriteFileSignature(w);
    w.WriteLong(static_cast<int32_t>(p.Source.size()));
    w.WritePlainText(p.Source);
    WritePackedArea(w, p.Area);
    w.WriteLong(static_cast<int32_t>(p.Data.size()));
    w.WriteBytes(p.Data);
    return std::move(w.Bytes());
}

bool DecodeSceneryPackage(std::span<const uint8_t> bytes, const std::string& path,
                          SceneryPackage& package) {
    // A flight package fails here as damage somewhere; it is named for what it is.
    if (IsFlightPackage(bytes)) {
        ShowMessage(OtherPackageKindText(path, PackageKind::Flight, PackageKind::Scenery),
                    MsgButtons::Ok, MsgIcon::Warning);
        return false;
    }
    return DecodeAsSceneryPackage(bytes, path, package);
}

bool IsSceneryPackage(std::span<const uint8_t> bytes) {
    // Must exist before the decode, whose failure paths show messages. The decode is the full one,
    // area file included, so asking costs as much as opening the package.
    ScopedQuietMessages quiet;
    SceneryPackage package;
    return DecodeAsSceneryPackage(bytes, {}, package);
}

bool ExportSceneryArea(const std::filesystem::path& home, const std::filesystem::path& path,
                       const std::string& description, const SceneryArea& area,
                       const std::string& source) {
    SceneryPackage p;
    p.Source = source;
    p.Area = PackagedArea(area, description);
    const auto areaFile = AreaFilePath(home, area.DbFileNumber);
    FileError error;
    // The number is tested first, so zero or a negative one stops the export without a read, and
    // error still has its initial value in the message.
    if (area.DbFileNumber <= 0 || !ReadWholeFile(areaFile, p.Data, &error)) {
        ShowMessage(AreaFileUnreadText(areaFile, error), MsgButtons::Ok, MsgIcon::Warning);
        return false;
    }
    // The whole package must fit what an import reads, not only its area file (an area file
    // above that is not even encoded).
    std::vector<uint8_t> bytes;
    // An oversized area file leaves bytes empty, which the next test also counts as too large. An
    // area file exactly at the limit passes here and fails there, once the signature, source and
    // record are added.
    if (p.Data.size() <= kMaxPackageBytes) bytes = EncodeSceneryPackage(p);
    if (bytes.empty() || bytes.size() > kMaxPackageBytes) {
        ShowMessage(WriteFailedText(path, kPackageTooLargeReason), MsgButtons::Ok,
                    MsgIcon::Warning);
        return false;
    }
    return WritePackageBytes(path, bytes);
}

bool ReadSceneryPackage(const std::filesystem::path& path, SceneryPackage& package) {
    if (path.empty()) return false;
    std::vector<uint8_t> bytes;
    if (!ReadPackageBytes(path, bytes)) return false;
    return DecodeSceneryPackage(bytes, path.string(), package);
}

int32_t ImportSceneryPackage(const std::filesystem::path& home, AreaState& state,
                             const SceneryPackage& package, const std::string& name,
                             const std::string& description) {
    // Areas count from 1, so with three areas k is 4, the index push_back fills below. The same k
    // numbers the area file and is stored as int16_t, hence the limit.
    const int32_t k = state.AreaList.UpperBound() + 1;
    if (k > 32767) {
        ShowMessage(
            "The package cannot be imported: the area list cannot hold more than 32767 "
            "areas.",
            MsgButtons::Ok, MsgIcon::Warning);
        return 0;
    }
    const int32_t keptCounter = state.AreaIdCounter;
    const int32_t id = TakeNextNumber(state.AreaIdCounter, AreaCataloguePath(home));
    if (id == 0) return 0;
    const auto areaFile = AreaFilePath(home, k);
    // The area file is written before the catalogue, so the catalogue is not saved with an entry
    // whose file is still absent.
    if (!WriteStoreFile(home, areaFile, package.Data)) {
        state.AreaIdCounter = keptCounter;
        return 0;
    }
    SceneryArea area;
    area.Name = name;
    area.Description = description;
    area.SimType = package.Area.SimType;
    area.DbFileNumber = static_cast<int16_t>(k);
    area.AreaId = id;
    area.SaveCount = 1;
    state.AreaList.push_back(area);
    // The last step that can fail. What follows undoes the import by hand: the list entry, the
    // counter, then the area file.
    if (WriteAreaCatalogue(home, state)) return k;
    state.AreaList.pop_back();
    state.AreaIdCounter = keptCounter;
    std::error_code ec;
    std::filesystem::remove(areaFile, ec);
    return 0;
}

std::vector<int32_t> ExportableAreas(const std::filesystem::path& home, const AreaState& state) {
    std::vector<int32_t> areas;
    for (int32_t i = 1; i <= state.AreaCount(); ++i) {
        const int16_t n = state.AreaList[static_cast<size_t>(i)].DbFileNumber;
        std::error_code ec;
        // With ec the query does not throw; a path that cannot be examined counts as no area file.
        if (n != 0 && std::filesystem::is_regular_file(AreaFilePath(home, n), ec))
            areas.push_back(i);
    }
    return areas;
}

}  // namespace vp
