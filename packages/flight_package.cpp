// SPDX-License-Identifier: GPL-3.0-or-later
#include "packages/flight_package.h"

#include "charts/chart_files.h"
#include "core/store/file_envelope.h"
#include "flightplan/plan_files.h"
#include "packages/package_file_io.h"
#include "packages/package_kind.h"
#include "packages/scenery_package.h"
#include "platform/message_service.h"

namespace vp {

namespace {

// Turns a flight package into bytes and back: the file signature, three catalogue lists (plans,
// used charts, chosen charts), then the records of each list in the same order. Nothing in the
// body says which record follows, so the reader relies on the lists to know what comes next, and
// writer and reader must keep the same order and the same skip rule. A package is handed to the
// caller only after all its bytes have been read without error.
constexpr const char* kFlightPackageWhat = "Flight Package";

// Writes a record for each entry from index 1 whose `FileNumber` is above 0. With file numbers 0,
// 1, 0, 3 at indexes 0 to 3, records 1 and 3 are written.
template <typename Record, typename WriteFile>
void WriteBody(RecordWriter& w, const Table1<ChartHeader>& list,
               const PackageRecords<Record>& records, WriteFile writeFile) {
    for (int32_t i = 1; i <= list.UpperBound(); ++i) {
        if (list[static_cast<size_t>(i)].FileNumber <= 0) continue;
        const auto it = records.find(i);
        // An entry without a record gets an empty one, as the reader expects one for each used
        // entry and would otherwise take the next record in its place. It is a copy, so the number
        // set below does not touch the caller's package.
        Record stored = it != records.end() ? it->second : Record{};
        stored.Header.FileNumber = static_cast<int16_t>(i);
        writeFile(w, stored);
    }
}

// Reads the records of the entries stored in the body; each reader shows its own message.
template <typename Record, typename ReadFile>
bool ReadBody(RecordReader& r, const Table1<ChartHeader>& list, PackageRecords<Record>& records,
              const std::string& path, ReadFile readFile) {
    records.clear();
    for (int32_t i = 1; i <= list.UpperBound(); ++i) {
        // Must stay the same test as in `WriteBody`, or the reading falls out of step with the
        // stored records.
        if (list[static_cast<size_t>(i)].FileNumber <= 0) continue;
        Record record;
        if (!readFile(r, record, path)) return false;
        records.emplace(i, std::move(record));
    }
    return true;
}

// The package read as a flight package, whatever else it might be.
bool DecodeAsFlightPackage(std::span<const uint8_t> bytes, const std::string& path,
                           FlightPackage& package) {
    // Filled in place of `package`, which stays untouched if any step fails.
    FlightPackage read;
    RecordReader r(bytes);
    try {
        float version = 0;
        if (!ReadFileEnvelopeStart(r, path, kFlightPackageWhat, &version)) return false;
        ReadCatalogueList(r, read.Plans);
        ReadCatalogueList(r, read.UsedCharts);
        ReadCatalogueList(r, read.ChosenCharts);
    } catch (const RecordReadError& e) {
        ShowMessage(DamagedFileText(path, e.what()), MsgButtons::Ok, MsgIcon::Warning);
        return false;
    }
    // Outside the `try` above, as these readers report their own errors and return false.
    if (!ReadBody(r, read.Plans, read.PlanRecords, path, ReadFlightPlanFile) ||
        !ReadBody(r, read.UsedCharts, read.UsedChartRecords, path, ReadChartFile) ||
        !ReadBody(r, read.ChosenCharts, read.ChosenChartRecords, path, ReadChartFile))
        return false;
    // Bytes left over mean the lists and the body do not agree, so the package is refused although
    // every record could be read.
    if (!r.AtEnd()) {
        ShowMessage(DamagedFileText(path, "Bytes follow the last item of the package."),
                    MsgButtons::Ok, MsgIcon::Warning);
        return false;
    }
    package = std::move(read);
    return true;
}

}  // namespace

// Stores the highest index, not the count: a table with indexes 0 to 3 is written as 3, a zero,
// then four entries. Each entry's `FileNumber` has to be 0 or its own index, as
// `ReadCatalogueList` accepts nothing else.
void WriteCatalogueList(RecordWriter& w, const Table1<ChartHeader>& list) {
    w.WriteLong(list.UpperBound());
    w.WriteLong(0);
    for (const auto& entry : list) WriteRecord(w, entry);
}

void ReadCatalogueList(RecordReader& r, Table1<ChartHeader>& list) {
    const int32_t n = r.ReadLong();
    r.ReadLong();  // reserved
    if (n < 0) throw RecordReadError("Negative list count");
    // Checked before the table is made, so that a damaged count is caught before memory is taken
    // for it. The sum is done in 64 bits because the largest 32-bit count plus 1 would overflow.
    r.RequireElements(static_cast<int64_t>(n) + 1, kChartHeaderMinStoredSize);
    Table1<ChartHeader> read;
    read.resize(static_cast<size_t>(n) + 1);
    for (int32_t i = 0; i <= n; ++i) {
        ChartHeader& entry = read[static_cast<size_t>(i)];
        ReadRecord(r, entry);
        // Entry 2 may hold 0 (no record) or 2; a 5 or a negative number there is refused.
        // `ReadBody` can therefore use the index alone to find the record.
        if (entry.FileNumber != 0 && entry.FileNumber != i)
            throw RecordReadError("A list entry names a record out of place");
    }
    list = std::move(read);
}

std::vector<uint8_t> EncodeFlightPackage(const FlightPackage& p) {
    RecordWriter w;
    WriteFileSignature(w);
    WriteCatalogueList(w, p.Plans);
    WriteCatalogueList(w, p.UsedCharts);
    WriteCatalogueList(w, p.ChosenCharts);
    WriteBody(w, p.Plans, p.PlanRecords, WriteFlightPlanFile);
    WriteBody(w, p.UsedCharts, p.UsedChartRecords, WriteChartFile);
    WriteBody(w, p.ChosenCharts, p.ChosenChartRecords, WriteChartFile);
    return std::move(w.Bytes());
}

bool DecodeFlightPackage(std::span<const uint8_t> bytes, const std::string& path,
                         FlightPackage& package) {
    // A scenery package fails here as damage somewhere; it is named for what it is.
    if (IsSceneryPackage(bytes)) {
        ShowMessage(OtherPackageKindText(path, PackageKind::Scenery, PackageKind::Flight),
                    MsgButtons::Ok, MsgIcon::Warning);
        return false;
    }
    return DecodeAsFlightPackage(bytes, path, package);
}

// Tries a full decoding and throws the result away. `quiet` comes first so that its scope covers
// every message of the attempt; the path, used for messages, can then be empty.
bool IsFlightPackage(std::span<const uint8_t> bytes) {
    ScopedQuietMessages quiet;
    FlightPackage package;
    return DecodeAsFlightPackage(bytes, {}, package);
}

bool ReadFlightPackage(const std::filesystem::path& path, FlightPackage& package) {
    // An empty path ends here without a message.
    if (path.empty()) return false;
    std::vector<uint8_t> bytes;
    if (!ReadPackageBytes(path, bytes)) return false;
    return DecodeFlightPackage(bytes, path.string(), package);
}

}  // namespace vp
