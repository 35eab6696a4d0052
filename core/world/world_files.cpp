// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/world/world_files.h"

#include <cerrno>
#include <cstdio>
#include <memory>
#include <vector>

#include "core/store/file_envelope.h"
#include "core/world/date_line.h"
#include "platform/message_service.h"
#include "platform/message_text.h"
#include "platform/paths.h"

namespace vp {

namespace {

// The system's "the data is invalid": a file whose bounds or indices do not fit its contents.
constexpr int kInvalidDataErrorNumber = 13;

// Deleter for the unique_ptr in LoadFile, so that each return path closes the file. unique_ptr
// does not call it for a null pointer, which fclose would not accept after a failed fopen.
struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

// Reads the whole file; on failure returns the system's error number. Names are matched
// without regard to case, as shipped files may come from a Windows installation.
int LoadFile(const std::filesystem::path& path, std::vector<uint8_t>& out) {
    out.clear();
    // The C library sets errno on failure but does not clear it on success, so a value left by an
    // earlier call would otherwise be reported as this file's error.
    errno = 0;
    const std::string native = NativePath(path.string()).string();
    std::unique_ptr<std::FILE, FileCloser> f(std::fopen(native.c_str(), "rb"));
    // The fallback number keeps a failed open from returning 0, which callers take as success,
    // when errno was not set.
    if (!f) return errno != 0 ? errno : 2;
    uint8_t buf[65536];
    size_t got;
    // fread returns 0 both at the end of the file and on an error; the ferror test after the loop
    // tells the two apart. An empty file gives result 0 with out empty.
    while ((got = std::fread(buf, 1, sizeof buf, f.get())) > 0)
        out.insert(out.end(), buf, buf + got);
    if (std::ferror(f.get())) return errno != 0 ? errno : 5;
    return 0;
}

// Dimensions a table 0..bound from the reader and reads every element.
template <typename T>
void ReadTopLevelArray(RecordReader& r, Table1<T>& table) {
    // A stored upper bound of n stands for n + 1 elements, 0 to n. A bound of -1 would mean no
    // elements at all and is refused, because the tables are expected to hold element 0.
    const int32_t bound = r.ReadUpperBound(kMinStoredSize<T>);
    if (bound < 0) throw RecordReadError("Table without element 0");
    Table1<T> read;
    // The cast comes before the addition, so the largest int32_t bound cannot overflow.
    read.resize(static_cast<size_t>(bound) + 1);
    for (auto& v : read) ReadRecord(r, v);
    // Reached only when every element was read; a throw before this leaves the caller's table
    // untouched.
    table = std::move(read);
}

// ReadTopLevelArray for bare Longs of 4 bytes each, with the same rule that the table changes only
// after a complete read.
void ReadLongArray(RecordReader& r, Table1<int32_t>& table) {
    const int32_t bound = r.ReadUpperBound(4);
    if (bound < 0) throw RecordReadError("Table without element 0");
    Table1<int32_t> read;
    read.resize(static_cast<size_t>(bound) + 1);
    for (auto& v : read) v = r.ReadLong();
    table = std::move(read);
}

// Tells whether each line's point range lies within 0..pointBound, so later code can index the
// points without testing again. With pointBound 9, a header 4..9 passes and 4..10 fails.
bool LinesFitPoints(const Table1<PolylineHeader>& lines, int32_t pointBound) {
    for (const auto& h : lines) {
        // Tested before the range check, as the indices of an empty line are not used and may lie
        // anywhere.
        if (h.LastPoint < h.FirstPoint) continue;  // an empty line
        if (h.FirstPoint < 0 || h.LastPoint > pointBound) return false;
    }
    return true;
}

// The same test for grid cells and record indices. A cell of First 0, Last -1 is empty and passes
// whatever recordBound is.
bool CellsFitRecords(const IntersectionGrid& grid, int32_t recordBound) {
    for (const auto& c : grid.Cells) {
        if (c.Last < c.First) continue;
        if (c.First < 0 || c.Last > recordBound) return false;
    }
    return true;
}

}  // namespace

bool ReadPolylineFile(const std::filesystem::path& path, Table1<PolylinePoint>& points,
                      Table1<PolylineHeader>& lines) {
    // Both tables are emptied before the file is touched, so no failure can leave the previous
    // file's points or lines in place.
    points.Reset();
    lines.Reset();
    std::vector<uint8_t> bytes;
    int error = LoadFile(path, bytes);
    if (error == 0) {
        try {
            RecordReader r(bytes);
            // Both bounds stand in front of the two blocks, so the space needed is known at once.
            // For p = 1 and l = 0 the check below asks for 2 * 12 + 1 * 24 = 48 remaining bytes;
            // the 64-bit arithmetic keeps large bounds from wrapping past it.
            const int32_t p = r.ReadLong();
            const int32_t l = r.ReadLong();
            // Both blocks must be in the file before anything is dimensioned.
            if (p < 0 || l < 0 ||
                (static_cast<int64_t>(p) + 1) * int64_t{kMinStoredSize<PolylinePoint>} +
                        (static_cast<int64_t>(l) + 1) * int64_t{kMinStoredSize<PolylineHeader>} >
                    static_cast<int64_t>(r.Remaining()))
                throw RecordReadError("Bounds run past the end of the file");
            Table1<PolylinePoint> readPoints;
            readPoints.resize(static_cast<size_t>(p) + 1);
            for (auto& pt : readPoints) ReadRecord(r, pt);
            Table1<PolylineHeader> readLines;
            readLines.resize(static_cast<size_t>(l) + 1);
            for (auto& h : readLines) ReadRecord(r, h);
            // The points and their headers are handed over together or not at all, since headers
            // are only valid for the points they were checked against.
            if (LinesFitPoints(readLines, p)) {
                points = std::move(readPoints);
                lines = std::move(readLines);
                return true;
            }
            // The file was long enough but a line points outside the points, so it gets a
            // different number from the short file below.
            error = kInvalidDataErrorNumber;
        } catch (const RecordReadError&) {
            error = kShortFileErrorNumber;
        }
    }
    ShowMessage("could not read file '" + MessagePath(path) + "': Error " + std::to_string(error),
                MsgButtons::Ok, MsgIcon::Error);
    return false;
}

// Needs no check of contents beyond the complete read; the caller can carry on without countries
// after the warning.
bool ReadCountriesFile(const std::filesystem::path& path, Table1<CountryRecord>& table) {
    table.Reset();
    std::vector<uint8_t> bytes;
    if (LoadFile(path, bytes) == 0) {
        try {
            RecordReader r(bytes);
            ReadTopLevelArray(r, table);
            return true;
        } catch (const RecordReadError&) {
            table.Reset();
        }
    }
    ShowMessage("Could not read Countries File '" + MessagePath(path) + "' !" + kNewLine +
                    "Country Information for Intersections and Airways unavailable!",
                MsgButtons::Ok, MsgIcon::Warning);
    return false;
}

bool ReadIntersectionFile(const std::filesystem::path& path, IntersectionSet& set) {
    set.Clear();
    std::vector<uint8_t> bytes;
    if (LoadFile(path, bytes) == 0) {
        try {
            RecordReader r(bytes);
            const int32_t n = r.ReadLong();
            if (n < 0) throw RecordReadError("Negative record bound");
            const auto dims = r.ReadDescriptor(kMinStoredSize<IntersectionCell>);
            // The cells are read below into a grid of fixed size, so the descriptor must match it
            // exactly: 37 longitude cells from -18, then 19 latitude cells from -9.
            if (dims.size() != 2 || dims[0].count != kGridLonCells ||
                dims[0].lower != kGridLonMin || dims[1].count != kGridLatCells ||
                dims[1].lower != kGridLatMin)
                throw RecordReadError("Unexpected grid bounds");
            IntersectionSet read;
            // Reading straight through Cells works because the file holds the cells in the same
            // longitude-fastest order as the vector.
            for (auto& c : read.Grid.Cells) ReadRecord(r, c);
            int32_t lower = 0;
            const int32_t count = r.ReadDescriptor1(&lower, kMinStoredSize<IntersectionRecord>);
            if (lower != 0 || count < 1) throw RecordReadError("Unexpected record bounds");
            // The descriptor gives a count, not an upper bound: a count of 5 makes records 0..4,
            // and the cells are then checked against 4.
            read.Records.resize(static_cast<size_t>(count));
            for (auto& rec : read.Records) ReadRecord(r, rec);
            if (CellsFitRecords(read.Grid, read.Records.UpperBound())) {
                set = std::move(read);
                return true;
            }
        } catch (const RecordReadError&) {
        }
    }
    // Bad cell ranges and read errors both arrive here; set was not assigned in either case, as
    // everything went into a local copy.
    set.Clear();
    ShowMessage("Could not read file '" + MessagePath(path) + "' !" + kNewLine +
                    "InterSections will not be available !",
                MsgButtons::Ok, MsgIcon::Warning);
    return false;
}

// The three files are read in order of dependence, since segments are checked against airways and
// the index against segments. All of it stays in local tables until the last file has passed.
bool ReadAirwayDescriptions(const std::string& base, WorldData& world, int32_t onAirwayCount) {
    Table1<AirwayRecord> airways;
    Table1<AirwaySegment> segments;
    Table1<int32_t> index;
    std::string failed;
    // Runs one file through load, parse and check, and records the path of the first that fails. A
    // body returning false counts the same as a read error.
    const auto read = [&](const char* suffix, auto&& body) {
        // After a failure the remaining files are skipped: their checks would compare with
        // incomplete tables, and the warning would name the wrong file.
        if (!failed.empty()) return;
        const std::string path = base + suffix;
        std::vector<uint8_t> bytes;
        if (LoadFile(path, bytes) == 0) {
            try {
                RecordReader r(bytes);
                if (body(r)) return;
            } catch (const RecordReadError&) {
            }
        }
        failed = path;
    };
    read(kAirwayDescrSuffix, [&](RecordReader& r) {
        ReadTopLevelArray(r, airways);
        return true;
    });
    read(kAirwaySegDescrSuffix, [&](RecordReader& r) {
        ReadTopLevelArray(r, segments);
        // Every segment must name a known airway and two known intersections.
        for (size_t k = 1; k < segments.size(); ++k) {
            const auto& s = segments[k];
            if (s.Airway < 0 || s.Airway > airways.UpperBound() || s.FromPoint < 0 ||
                s.FromPoint > onAirwayCount || s.ToPoint < 0 || s.ToPoint > onAirwayCount)
                return false;
        }
        return true;
    });
    read(kAirwayDescrIndSuffix, [&](RecordReader& r) {
        ReadLongArray(r, index);
        // The index needs an entry for each on-airway intersection up to onAirwayCount; a longer
        // one is accepted.
        if (index.UpperBound() < onAirwayCount) return false;
        for (int32_t v : index)
            if (v < 0 || v > segments.UpperBound()) return false;
        return true;
    });
    // Emptied before the outcome is looked at, so a failure also removes airways from an earlier
    // load.
    world.AirwayTable.Reset();
    world.AirwaySegmentTable.Reset();
    world.AirwayIndexTable.Reset();
    if (!failed.empty()) {
        ShowMessage("Could not read Airway File '" + MessageText(failed) + "' !" + kNewLine +
                        "Airways will not be available !",
                    MsgButtons::Ok, MsgIcon::Warning);
        return false;
    }
    world.AirwayTable = std::move(airways);
    world.AirwaySegmentTable = std::move(segments);
    world.AirwayIndexTable = std::move(index);
    return true;
}

// Unlike LoadWorldData this leaves the points unwrapped; the caller must wrap them. A layer that
// fails shows its own message and the next is still read.
void ReadWorldLayers(const std::filesystem::path& folder, WorldData& world) {
    ReadPolylineFile(folder / kBordersFile, world.BorderPoints, world.BorderLines);
    ReadPolylineFile(folder / kRiversFile, world.RiverMapPoints, world.RiverMapLines);
    ReadPolylineFile(folder / kLakesFile, world.LakePoints, world.LakeLines);
    ReadPolylineFile(folder / kLowerAirwaysFile, world.LowerAirwayPoints, world.LowerAirwayLines);
    ReadPolylineFile(folder / kUpperAirwaysFile, world.UpperAirwayPoints, world.UpperAirwayLines);
}

// Order matters in one place: the on-airway intersections must be loaded before the airway
// descriptions, whose segments and index are checked against their upper bound.
void LoadWorldData(const std::filesystem::path& folder, WorldData& world) {
    const auto layer = [&](const char* name, Table1<PolylinePoint>& points,
                           Table1<PolylineHeader>& lines) {
        ReadPolylineFile(folder / name, points, lines);
        // Runs after a failed read too, on tables that then hold element 0 only.
        WrapPolylineFile(points, lines, kNormalLonMin, kNormalLonMax);
    };
    layer(kBordersFile, world.BorderPoints, world.BorderLines);
    layer(kRiversFile, world.RiverMapPoints, world.RiverMapLines);
    layer(kLakesFile, world.LakePoints, world.LakeLines);
    InitSurfaceTable(world.RunwaySurfaces);
    ReadCountriesFile(folder / kCountriesFile, world.CountryTable);
    const bool intersections =
        ReadIntersectionFile(folder / kIntersectionsFile, world.Intersections);
    // The result is not needed, as airways refer only to the on-airway set; a failure here does
    // not stop them from loading.
    ReadIntersectionFile(folder / kOffAirwayIntersectionsFile, world.OffAirwayIntersections);
    layer(kLowerAirwaysFile, world.LowerAirwayPoints, world.LowerAirwayLines);
    layer(kUpperAirwaysFile, world.UpperAirwayPoints, world.UpperAirwayLines);
    if (intersections) {
        ReadAirwayDescriptions((folder / kAirwayBaseName).string(), world,
                               world.Intersections.Records.UpperBound());
        return;
    }
    // The airways join intersections: without them the airway files are not to blame.
    world.AirwayTable.Reset();
    // Clears what an earlier load may have left, since old segments would refer to intersections
    // that are now gone.
    world.AirwaySegmentTable.Reset();
    world.AirwayIndexTable.Reset();
    ShowMessage("Airways need the file '" + MessagePath(folder / kIntersectionsFile) + "' !" +
                    kNewLine + "Airways will not be available !",
                MsgButtons::Ok, MsgIcon::Warning);
}

}  // namespace vp
