// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/areas/area_file.h"

#include <array>
#include <bit>
#include <charconv>
#include <cstdio>

#include "core/areas/area_exclusions.h"
#include "core/store/file_envelope.h"
#include "core/store/record_stream.h"
#include "platform/message_service.h"
#include "platform/message_text.h"

namespace vp {

namespace {

// The lowest accepted version is the Single just above 0.9.
const float kLowestVersion = std::bit_cast<float>(0x3F666667u);

// Header counts, in their stored order.
enum CountIndex {
    // The order of these names is the order of the counts in the file, of the counts array in
    // WriteAreaFile and of the percentages in kTableProgress. Changing one without the others
    // would pair a count with the wrong table.
    kAirports,
    kRunways,
    kMarkers,
    kNdbs,
    kVors,
    kIls,
    kBuildings,
    kTaxiwayLines,
    kTaxiwayPoints,
    kRoadLines,
    kRoadPoints,
    kRiverLines,
    kRiverPoints,
    kSurfaces,
    kSurfacePoints,
    // Not a table: it sizes the count and percentage arrays, fifteen entries for the names 0 to
    // 14.
    kCountCount
};

// Gauge percentage after each table, in the stored order.
constexpr std::array<float, kCountCount> kTableProgress = {3.33f, 6.67f,  10.0f,  13.33f, 16.67f,
                                                           20.0f, 26.67f, 33.33f, 40.0f,  50.0f,
                                                           60.0f, 70.0f,  80.0f,  90.0f,  100.0f};

// The records 1..upper bound; element 0 holds none.
template <typename T>
void WriteTable(RecordWriter& w, const Table1<T>& t) {
    WriteRecords(w, t, 1);
}

// Reads count records, keeping those for which keep() is true.
template <typename T, typename Keep>
Table1<T> ReadTable(RecordReader& r, int32_t count, Keep keep) {
    // The count comes from the file, so it is checked against the smallest size a record can take
    // before reserve allocates memory for it.
    r.RequireElements(count, kMinStoredSize<T>);
    Table1<T> t;
    // One more than count, because element 0 is always there and holds no record.
    t.reserve(static_cast<size_t>(count) + 1);
    T rec;
    for (int32_t i = 0; i < count; ++i) {
        ReadRecord(r, rec);
        // A dropped record has still been read in full, so the reader stands at the start of the
        // next one.
        if (keep(rec)) t.push_back(rec);
    }
    return t;
}

// Reads without a filter. The point tables need this: headers refer to points by index, and
// leaving out single points would shift the ones behind them.
template <typename T>
Table1<T> ReadAll(RecordReader& r, int32_t count) {
    Table1<T> t;
    AppendRecords(r, t, count);
    return t;
}

// Moves the records of src, without its empty element 0, behind those of dest. With 3 records in
// dest and 2 in src, dest ends with 5 when adding and with 2 otherwise.
template <typename T>
void AppendOrReplace(Table1<T>& dest, Table1<T>&& src, bool adding) {
    if (!adding) dest.Reset();
    dest.insert(dest.end(), std::make_move_iterator(src.begin() + 1),
                std::make_move_iterator(src.end()));
}

// Lines and points are emptied together, because the headers hold indices into the point table and
// must not outlive it.
void ReplaceLines(Table1<PolylineHeader>& lines, Table1<PolylinePoint>& points,
                  const Table1<PolylineHeader>& newLines, const Table1<PolylinePoint>& newPoints,
                  bool adding) {
    if (!adding) {
        lines.Reset();
        points.Reset();
    }
    AppendPolylines(lines, points, newLines, newPoints);
}

}  // namespace

// Pads with zeros to at least eight digits: index 12 gives "00000012.dbf".
std::string AreaFileName(int32_t index) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%08d.dbf", static_cast<int>(index));
    return buf;
}

std::filesystem::path AreaFileFolder(const std::filesystem::path& home) {
    return home / "db" / "Areas";
}

std::filesystem::path AreaFilePath(const std::filesystem::path& home, int32_t index) {
    return AreaFileFolder(home) / AreaFileName(index);
}

std::string AreaFileUnreadText(const std::filesystem::path& path, const FileError& error) {
    if (error.ForRights()) return NotReadableText(path.string(), error);
    return "Area file '" + MessagePath(path) + "' cannot be read !\r\nReason: " + error.Reason;
}

// Both limits are Singles like the stored value, so a file written with kAreaFileVersion compares
// equal to the upper one. A NaN fails both comparisons and is refused.
bool AreaFileVersionAccepted(float version) {
    return version >= kLowestVersion && version <= kAreaFileVersion;
}

std::string InvalidAreaVersionText(float version) {
    char buf[64];
    // to_chars ignores the locale, so the decimal sign is always a point: version 0.5 shows as
    // "0.50". The buffer holds even the largest Single, which needs 39 digits, the point and two
    // decimals.
    auto res = std::to_chars(buf, buf + sizeof buf, static_cast<double>(version),
                             std::chars_format::fixed, 2);
    const std::string shown = res.ec == std::errc() ? std::string(buf, res.ptr) : "?";
    return "Error: Invalid Version \r\nThis area has been saved for Version " + shown +
           ". It cannot be read !\r\nPlease reload from BGL";
}

// All fifteen counts are written even when scenery is false and the tables behind the last nine
// are left out. The flag itself is not stored, so a reader that sets scenery expects those tables
// to follow.
std::vector<uint8_t> WriteAreaFile(const SceneryTables& t, bool scenery, LoadProgress& progress) {
    RecordWriter w;
    w.WriteSingle(kAreaFileVersion);
    const std::array<int32_t, kCountCount> counts = {
        t.AirportTable.UpperBound(),     t.RunwayTable.UpperBound(),
        t.MarkerTable.UpperBound(),      t.NdbTable.UpperBound(),
        t.VorTable.UpperBound(),         t.IlsTable.UpperBound(),
        t.BuildingTable.UpperBound(),    t.TaxiwayLines.UpperBound(),
        t.TaxiwayPoints.UpperBound(),    t.RoadLines.UpperBound(),
        t.RoadPoints.UpperBound(),       t.RiverLines.UpperBound(),
        t.RiverPoints.UpperBound(),      t.SurfaceTable.UpperBound(),
        t.SurfacePointTable.UpperBound()};
    for (int32_t c : counts) w.WriteLong(c);
    progress.StartGauge("Writing...", true);
    auto step = [&](int table) { progress.StepGauge(kTableProgress[static_cast<size_t>(table)]); };
    // The comma only runs the gauge step after the table is written. The sequence of tables here
    // must match the reads in ReadAreaFile, since nothing in the file marks where one table ends.
    WriteTable(w, t.AirportTable), step(kAirports);
    WriteTable(w, t.RunwayTable), step(kRunways);
    WriteTable(w, t.MarkerTable), step(kMarkers);
    WriteTable(w, t.NdbTable), step(kNdbs);
    WriteTable(w, t.VorTable), step(kVors);
    WriteTable(w, t.IlsTable), step(kIls);
    if (scenery) {
        WriteTable(w, t.BuildingTable), step(kBuildings);
        WriteTable(w, t.TaxiwayLines), step(kTaxiwayLines);
        WriteTable(w, t.TaxiwayPoints), step(kTaxiwayPoints);
        WriteTable(w, t.RoadLines), step(kRoadLines);
        WriteTable(w, t.RoadPoints), step(kRoadPoints);
        WriteTable(w, t.RiverLines), step(kRiverLines);
        WriteTable(w, t.RiverPoints), step(kRiverPoints);
        WriteTable(w, t.SurfaceTable), step(kSurfaces);
        WriteTable(w, t.SurfacePointTable), step(kSurfacePoints);
        // The exclusion count is not among the fifteen in the header, so it is stored directly in
        // front of its table.
        w.WriteLong(t.ExclusionTable.UpperBound());
        WriteTable(w, t.ExclusionTable);
    }
    progress.ClearGauge();
    return std::move(w.Bytes());
}

// Reads the whole file into local tables first and moves them into the caller's tables only at the
// end. Every failure leaves before that point, which is what keeps the loaded data unchanged.
AreaFileRead ReadAreaFile(std::span<const uint8_t> bytes, Table1<AirportRecord>& airports,
                          Table1<RunwayRecord>& runways, SceneryTables& t, bool adding,
                          bool scenery, LoadProgress& progress) {
    RecordReader r(bytes);
    try {
        const float version = r.ReadSingle();
        // The version is checked before anything else is interpreted. The gauge has not started
        // yet, so this return and the one for a negative count need not clear it.
        if (!AreaFileVersionAccepted(version)) {
            ShowMessage(InvalidAreaVersionText(version), MsgButtons::Ok, MsgIcon::Warning);
            return AreaFileRead::VersionRefused;
        }
        std::array<int32_t, kCountCount> n{};
        for (auto& c : n) {
            c = r.ReadLong();
            if (c < 0) return AreaFileRead::Damaged;
        }
        progress.StartGauge("Reading...", true);
        auto step = [&](int table) {
            progress.StepGauge(kTableProgress[static_cast<size_t>(table)]);
        };
        // Only the rectangles of the areas loaded before this one filter its records.
        const auto& ex = t.ExclusionTable;
        // Builds the keep test for ReadTable: outside(kind) returns a function that is true for
        // records lying in no exclusion of that kind. It holds ex by reference, so the exclusion
        // table must not change while records are being read.
        auto outside = [&ex](int16_t kind) {
            return [&ex, kind](const auto& rec) {
                return !PointExcluded(ex, kind, static_cast<float>(rec.Lon),
                                      static_cast<float>(rec.Lat));
            };
        };
        auto newAirports = ReadTable<AirportRecord>(r, n[kAirports], outside(kExcludeAirports));
        step(kAirports);
        // Runways, and further down buildings, lines and surfaces, are filtered under the airport
        // kind; markers share a kind with NDBs, and VORs with ILS records.
        auto newRunways = ReadTable<RunwayRecord>(r, n[kRunways], outside(kExcludeAirports));
        step(kRunways);
        auto newMarkers = ReadTable<MarkerRecord>(r, n[kMarkers], outside(kExcludeNdbMarkers));
        step(kMarkers);
        auto newNdbs = ReadTable<NdbRecord>(r, n[kNdbs], outside(kExcludeNdbMarkers));
        step(kNdbs);
        auto newVors = ReadTable<VorRecord>(r, n[kVors], outside(kExcludeVorIls));
        step(kVors);
        auto newIls = ReadTable<IlsRecord>(r, n[kIls], outside(kExcludeVorIls));
        step(kIls);

        // Declared outside the scenery block because they are filled there but moved into the
        // tables only after all reading has succeeded.
        Table1<BuildingRecord> newBuildings;
        Table1<PolylineHeader> newTaxiways, newRoads, newRivers;
        Table1<PolylinePoint> newTaxiwayPoints, newRoadPoints, newRiverPoints;
        Table1<SurfaceRecord> newSurfaces;
        Table1<SurfacePoint> newSurfacePoints;
        Table1<ExclusionRecord> newExclusions;
        if (scenery) {
            // Taxiways, roads and rivers are dropped only when their whole bounding box lies in
            // one exclusion; one that reaches outside is kept complete.
            auto lineKept = [&ex](const PolylineHeader& h) {
                return !PolylineExcluded(ex, kExcludeAirports, h);
            };
            // A surface is judged by its centre alone, so it may be dropped although its outline
            // reaches beyond the rectangle.
            auto surfaceKept = [&ex](const SurfaceRecord& s) {
                return !PointExcluded(ex, kExcludeAirports, s.CentreLon, s.CentreLat);
            };
            newBuildings = ReadTable<BuildingRecord>(r, n[kBuildings], outside(kExcludeAirports));
            step(kBuildings);
            newTaxiways = ReadTable<PolylineHeader>(r, n[kTaxiwayLines], lineKept);
            step(kTaxiwayLines);
            // Points of dropped lines are read too, so the stored point indices of the kept
            // headers still fit when AppendPolylines receives both tables.
            newTaxiwayPoints = ReadAll<PolylinePoint>(r, n[kTaxiwayPoints]);
            step(kTaxiwayPoints);
            newRoads = ReadTable<PolylineHeader>(r, n[kRoadLines], lineKept);
            step(kRoadLines);
            newRoadPoints = ReadAll<PolylinePoint>(r, n[kRoadPoints]);
            step(kRoadPoints);
            newRivers = ReadTable<PolylineHeader>(r, n[kRiverLines], lineKept);
            step(kRiverLines);
            newRiverPoints = ReadAll<PolylinePoint>(r, n[kRiverPoints]);
            step(kRiverPoints);
            newSurfaces = ReadTable<SurfaceRecord>(r, n[kSurfaces], surfaceKept);
            step(kSurfaces);
            newSurfacePoints = ReadAll<SurfacePoint>(r, n[kSurfacePoints]);
            step(kSurfacePoints);
            const int32_t exclusionCount = r.ReadLong();
            // Thrown rather than returned, so that the handler below clears the running gauge.
            if (exclusionCount < 0) throw RecordReadError("Bad exclusion count");
            // The file's own exclusions are read after its records and are not applied to them.
            newExclusions = ReadAll<ExclusionRecord>(r, exclusionCount);
        }

        // Everything was read: only now do the tables change.
        airports = std::move(newAirports);
        runways = std::move(newRunways);
        AppendOrReplace(t.MarkerTable, std::move(newMarkers), adding);
        AppendOrReplace(t.NdbTable, std::move(newNdbs), adding);
        AppendOrReplace(t.VorTable, std::move(newVors), adding);
        AppendOrReplace(t.IlsTable, std::move(newIls), adding);
        if (scenery) {
            AppendOrReplace(t.BuildingTable, std::move(newBuildings), adding);
            ReplaceLines(t.TaxiwayLines, t.TaxiwayPoints, newTaxiways, newTaxiwayPoints, adding);
            ReplaceLines(t.RoadLines, t.RoadPoints, newRoads, newRoadPoints, adding);
            ReplaceLines(t.RiverLines, t.RiverPoints, newRivers, newRiverPoints, adding);
            if (!adding) {
                t.SurfaceTable.Reset();
                t.SurfacePointTable.Reset();
            }
            // Takes surfaces and points together, as the surfaces refer to their points by index.
            AppendSurfaces(t.SurfaceTable, t.SurfacePointTable, newSurfaces, newSurfacePoints);
            AppendOrReplace(t.ExclusionTable, std::move(newExclusions), adding);
        }
        progress.ClearGauge();
        return AreaFileRead::Read;
    } catch (const RecordReadError&) {
        // A file that ends within the version or the counts also arrives here, before the gauge
        // was started; clearing it then only resets it.
        progress.ClearGauge();
        return AreaFileRead::Damaged;
    }
}

}  // namespace vp
