// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/worlddata/world_writers.h"

#include <algorithm>
#include <numeric>
#include <stdexcept>
#include <tuple>

#include "core/store/record_stream.h"

namespace vp {

namespace {

// Turns the built tables into the byte layout of the data files and writes them to disk. The two
// Build functions fix the numbering the files rely on: intersections are sorted first, segments
// must then carry the new numbers, and only after that can the segment index be built. A
// serialized table starts with its upper bound and then holds its elements from 0 on, so an upper
// bound of N is followed by N + 1 elements.
template <typename T>
std::vector<uint8_t> SerializeTable(const Table1<T>& table) {
    RecordWriter w;
    w.WriteLong(table.UpperBound());
    for (const auto& v : table) WriteRecord(w, v);
    return std::move(w.Bytes());
}

}  // namespace

std::vector<uint8_t> SerializePolylineFile(const Table1<PolylinePoint>& points,
                                           const Table1<PolylineHeader>& lines) {
    // Both upper bounds come before any element, the points' first, and all points precede the
    // line headers that refer to them by index.
    RecordWriter w;
    w.WriteLong(points.UpperBound());
    w.WriteLong(lines.UpperBound());
    for (const auto& p : points) WriteRecord(w, p);
    for (const auto& h : lines) WriteRecord(w, h);
    return std::move(w.Bytes());
}

std::vector<uint8_t> SerializeCountries(const Table1<CountryRecord>& table) {
    return SerializeTable(table);
}

std::vector<uint8_t> SerializeIntersections(const IntersectionSet& set) {
    RecordWriter w;
    w.WriteLong(set.Records.UpperBound());
    w.WriteDescriptor({{kGridLonCells, kGridLonMin}, {kGridLatCells, kGridLatMin}});
    for (const auto& c : set.Grid.Cells) WriteRecord(w, c);
    // The records are announced twice in different terms: with three intersections the leading
    // long is 3, while this descriptor gives 4 elements from lower bound 0.
    w.WriteDescriptor1(static_cast<int32_t>(set.Records.size()), 0);
    for (const auto& r : set.Records) WriteRecord(w, r);
    return std::move(w.Bytes());
}

std::vector<uint8_t> SerializeAirways(const Table1<AirwayRecord>& table) {
    return SerializeTable(table);
}

std::vector<uint8_t> SerializeAirwaySegments(const Table1<AirwaySegment>& table) {
    return SerializeTable(table);
}

std::vector<uint8_t> SerializeAirwayIndex(const Table1<int32_t>& table) {
    RecordWriter w;
    w.WriteLong(table.UpperBound());
    for (int32_t v : table) w.WriteLong(v);
    return std::move(w.Bytes());
}

IntersectionSet BuildIntersectionSet(const std::vector<IntersectionRecord>& records,
                                     std::vector<int32_t>* oldToNew) {
    IntersectionSet set;
    // Sorts indices instead of records so that the old numbers stay known for oldToNew. The size
    // check keeps an empty input from wrapping around in the subtraction.
    std::vector<int32_t> order(records.size() > 1 ? records.size() - 1 : 0);
    std::iota(order.begin(), order.end(), 1);
    const auto key = [&](int32_t i) {
        const auto& r = records[i];
        // The cells lead the key so that the records of one cell become neighbours, which is what
        // allows a cell to be stored as a First and Last pair.
        return std::make_tuple(GridCellOf(r.Lat), GridCellOf(r.Lon), r.Name, r.Lat, r.Lon);
    };
    std::stable_sort(order.begin(), order.end(),
                     [&](int32_t a, int32_t b) { return key(a) < key(b); });
    if (oldToNew) oldToNew->assign(records.size(), 0);
    set.Records.resize(order.size() + 1);
    for (size_t k = 0; k < order.size(); ++k) {
        const auto& r = records[order[k]];
        const int32_t index = static_cast<int32_t>(k) + 1;
        set.Records[index] = r;
        if (oldToNew) (*oldToNew)[order[k]] = index;
        // Positions outside the grid share its edge cells.
        auto& cell = set.Grid.At(std::clamp(GridCellOf(r.Lon), kGridLonMin, kGridLonMax),
                                 std::clamp(GridCellOf(r.Lat), kGridLatMin, kGridLatMax));
        // Last below First marks an empty cell, so the first record sets First and later ones only
        // move Last.
        if (cell.Last < cell.First) cell.First = index;
        cell.Last = index;
    }
    return set;
}

Table1<int32_t> BuildAirwayIndex(Table1<AirwaySegment>& segments, int32_t intersectionCount) {
    std::stable_sort(segments.begin() + 1, segments.end(),
                     [](const AirwaySegment& a, const AirwaySegment& b) {
                         return std::tie(a.FromPoint, a.ToPoint) < std::tie(b.FromPoint, b.ToPoint);
                     });
    // One pass is enough because the segments are sorted by FromPoint and k only moves forward.
    // With segments leaving 1, 1 and 3 and four intersections the index is 0, 1, 3, 3, 3. Entries
    // 2 and 4 point to a segment that leaves 3, so a reader has to compare FromPoint before using
    // what it finds.
    Table1<int32_t> index;
    index.resize(static_cast<size_t>(intersectionCount) + 1);
    const int32_t last = segments.UpperBound();
    int32_t k = 1;
    for (int32_t i = 0; i <= intersectionCount; ++i) {
        while (k <= last && segments[k].FromPoint < i) ++k;
        // Past the last segment k is one too high, so it is held at the last one; without segments
        // every entry is 0.
        index[i] = std::min(k, last);
    }
    index[0] = 0;
    return index;
}

void WriteWorldFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    std::string error;
    if (!WriteFileAtomically(path, bytes, &error))
        throw std::runtime_error("Cannot write " + path.string() + ": " + error);
}

}  // namespace vp
