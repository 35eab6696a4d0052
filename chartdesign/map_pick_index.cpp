// SPDX-License-Identifier: GPL-3.0-or-later
// The pick's grid: half-degree cells over -181..361 longitude and -91..91 latitude, each with
// its records in search order and the box they really cover. A pick visits the cells around
// the click nearest first and stops at the first cell that cannot hold anything nearer.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "chartdesign/map_pick.h"
#include "chartdesign/map_pick_records.h"
#include "core/geo/geodesy.h"
#include "mainwindow/map/map_geometry.h"

namespace vp {

namespace {

// Finds the record nearest to a click while measuring only those in nearby cells. Update compares
// a fingerprint of the tables with the stored one and rebuilds the grid when they differ; Pick
// then collects the cells in reach, sorts them by a lower bound of their distance and measures
// their entries. Entries lie cell after cell in one array, and Start marks where each cell's slice
// begins. Visits is scratch storage kept between picks, so two picks must not run on one index at
// the same time.
constexpr double kCellDeg = 0.5;
constexpr double kLonOrigin = -181, kLatOrigin = -91;
constexpr int kLonCells = 1084, kLatCells = 364;
constexpr int kSamples = 64;
constexpr int kTables = static_cast<int>(PickTable::Count);

struct Entry {
    float X, Y;
    uint32_t Key;  // table * 100000 + index: the search order
    bool AtNavaid;
};

// Starts inside out, with the minimum above the maximum, so the first record sets all four sides.
struct CellBox {
    float MinX = std::numeric_limits<float>::max(), MaxX = -std::numeric_limits<float>::max();
    float MinY = std::numeric_limits<float>::max(), MaxY = -std::numeric_limits<float>::max();
};

// Positions beyond the grid land in the border cells instead of being lost. Longitude 8.3 gives
// 189.3 / 0.5 = 378.6, so cell 378.
int CellX(double x) {
    return std::clamp(static_cast<int>(std::floor((x - kLonOrigin) / kCellDeg)), 0, kLonCells - 1);
}
int CellY(double y) {
    return std::clamp(static_cast<int>(std::floor((y - kLatOrigin) / kCellDeg)), 0, kLatCells - 1);
}

// What the index was built from: sizes, storage and a sample of positions of every table.
struct Fingerprint {
    std::array<int32_t, kTables> Size{};
    std::array<const void*, kTables> Data{};
    std::array<uint64_t, kTables> Sample{};
    bool DateLine = false;
    bool operator==(const Fingerprint&) const = default;
};

uint64_t Mix(uint64_t h, float v) {
    uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    return (h ^ bits) * 1099511628211ull;
}

// Reads a sample so that the check stays cheap enough to run at each pick. A table of 1000 records
// is read in steps of 15, which is 67 records.
template <typename Table>
void Stamp(Fingerprint& f, int t, const Table& table) {
    f.Size[t] = table.UpperBound();
    f.Data[t] = table.data();
    uint64_t h = 1469598103934665603ull;
    const int32_t n = table.UpperBound();
    if (n >= 1) {
        const int32_t step = std::max<int32_t>(1, n / kSamples);
        for (int32_t i = 1; i <= n; i += step) {
            h = Mix(h, static_cast<float>(table[i].Lon));
            h = Mix(h, static_cast<float>(table[i].Lat));
        }
        // The steps can jump over the last record (991 is the last one reached of 1000), so it is
        // mixed in separately.
        h = Mix(h, static_cast<float>(table[n].Lon));
        h = Mix(h, static_cast<float>(table[n].Lat));
    }
    f.Sample[t] = h;
}

Fingerprint StampOf(const MapPickTables& t) {
    Fingerprint f;
    const SceneryTables& s = t.Scenery;
    Stamp(f, 0, s.NdbTable);
    Stamp(f, 1, s.VorTable);
    Stamp(f, 2, s.IlsTable);
    Stamp(f, 3, s.AirportTable);
    Stamp(f, 4, s.RunwayTable);
    Stamp(f, 5, s.MarkerTable);
    Stamp(f, 6, t.Intersections.Records);
    // This mode changes the longitudes stored in the entries, so a switch must rebuild the grid
    // even when the tables are the same.
    f.DateLine = t.DateLineMode;
    return f;
}

}  // namespace

struct MapPickIndex::Impl {
    bool Built = false;
    Fingerprint Stamp;
    std::vector<int32_t> Start;  // per cell, into Entries; one more at the end
    std::vector<Entry> Entries;
    std::vector<CellBox> Boxes;

    struct Visit {
        float Bound;
        int Cell;
        float Lo, Hi;  // longitude range of the shift the cell was reached under
    };
    std::vector<Visit> Visits;

    void Build(const MapPickTables& tables) {
        std::vector<Entry> all;
        for (int t = 0; t < kTables; ++t)
            ForEachPickRecord(
                tables, static_cast<PickTable>(t), [&](int32_t i, float x, float y, bool atNavaid) {
                    all.push_back({x, y,
                                   static_cast<uint32_t>(t) * 100000u + static_cast<uint32_t>(i),
                                   atNavaid});
                });
        const size_t cells = static_cast<size_t>(kLonCells) * kLatCells;
        Start.assign(cells + 1, 0);
        Boxes.assign(cells, CellBox{});
        std::vector<int32_t> cellOf(all.size());
        for (size_t k = 0; k < all.size(); ++k) {
            const int c = CellY(all[k].Y) * kLonCells + CellX(all[k].X);
            cellOf[k] = c;
            // Counted one place up, so that the running sum below leaves in Start[c] the first
            // entry of cell c. Counts of 2, 0 and 3 become starts of 0, 2, 2 and 5.
            ++Start[c + 1];
            CellBox& b = Boxes[c];
            b.MinX = std::min(b.MinX, all[k].X);
            b.MaxX = std::max(b.MaxX, all[k].X);
            b.MinY = std::min(b.MinY, all[k].Y);
            b.MaxY = std::max(b.MaxY, all[k].Y);
        }
        for (size_t c = 0; c < cells; ++c) Start[c + 1] += Start[c];
        Entries.resize(all.size());
        // Write positions are a copy, because Start must keep the cell limits for Pick.
        std::vector<int32_t> fill(Start.begin(), Start.end() - 1);
        // Records keep their search order within each cell.
        for (size_t k = 0; k < all.size(); ++k) Entries[fill[cellOf[k]]++] = all[k];
        Built = true;
    }

    int32_t Pick(const MapPickQuery& q) {
        const double r = q.RadiusMetres;
        // The negated test also refuses a radius that is not a number.
        if (!(r > 0)) return 0;
        // Slightly wider than the radius, so rounding cannot cut off a record at the edge; the
        // measured distance decides later.
        const double dLat = r / kMetresPerDegree * 1.001 + 1e-6;
        const double latLo = std::max<double>(q.Y - dLat, q.View.Y1);
        const double latHi = std::min<double>(q.Y + dLat, q.View.Y2);
        if (latLo > latHi) return 0;
        // Degrees of longitude are shortest at the latitude farthest from the equator, so that one
        // gives the widest reach. Half a degree of radius at latitude 60 uses the cosine of 60.5,
        // about 0.492, and reaches about 1.02 degrees of longitude.
        const double maxAbsLat =
            std::min(90.0, std::max(std::fabs(q.Y - dLat), std::fabs(q.Y + dLat)));
        const double cosMin = std::cos(maxAbsLat * kDegToRad);
        const double dLon = cosMin > 1e-9 ? dLat / cosMin : 360.0;

        Visits.clear();
        auto addRange = [&](double lo, double hi, double shift) {
            lo = std::max<double>(lo, q.View.X1);
            hi = std::min<double>(hi, q.View.X2);
            if (lo > hi) return;
            const double cx = q.X + shift;
            for (int cy = CellY(latLo); cy <= CellY(latHi); ++cy)
                for (int cxi = CellX(lo); cxi <= CellX(hi); ++cxi) {
                    const int c = cy * kLonCells + cxi;
                    // Skipping empty cells also keeps their inside-out boxes out of the bound
                    // below.
                    if (Start[c] == Start[c + 1]) continue;
                    const CellBox& b = Boxes[c];
                    const double fy = std::max({0.0, double(b.MinY) - q.Y, q.Y - double(b.MaxY)});
                    const double fx =
                        std::max({0.0, double(b.MinX) - cx, cx - double(b.MaxX)}) * cosMin;
                    // The bound must not exceed the real distance, or the search would stop too
                    // early. Hence the smallest cosine for the longitude part and one percent off
                    // the result.
                    const double bound = kMetresPerDegree * std::sqrt(fy * fy + fx * fx) * 0.99;
                    Visits.push_back({static_cast<float>(bound), c, static_cast<float>(lo),
                                      static_cast<float>(hi)});
                }
        };
        if (dLon >= 180) {
            addRange(q.View.X1, q.View.X2, 0);
        } else {
            // The same place can be stored 360 degrees away. A click at 179.9 with a reach of 0.5
            // also searches -180.6 to -179.6.
            for (double shift : {0.0, -360.0, 360.0})
                addRange(q.X + shift - dLon, q.X + shift + dLon, shift);
        }
        std::sort(Visits.begin(), Visits.end(),
                  [](const Visit& a, const Visit& b) { return a.Bound < b.Bound; });

        float best = q.RadiusMetres;
        uint32_t bestKey = 0;
        bool found = false;
        for (const Visit& v : Visits) {
            // Cells whose bound equals the best distance are still visited, since they may hold a
            // tie with a lower key.
            if (v.Bound > best) break;
            for (int32_t k = Start[v.Cell]; k < Start[v.Cell + 1]; ++k) {
                const Entry& e = Entries[k];
                // Ticks are tested here and not in Build, so changing them needs no new grid.
                if (!q.Shown[e.Key / 100000u]) continue;
                if (e.AtNavaid && !q.IntersectionsAtNavaids) continue;
                if (e.X < v.Lo || e.X > v.Hi || !PointInRect(e.X, e.Y, q.View)) continue;
                const float d = RhumbDistance(q.X, q.Y, e.X, e.Y);
                // Cells come in order of distance, not of search, so a tie is settled by the lower
                // key. Before the first hit best is the radius itself, and a record exactly that
                // far away does not count.
                if (d < best || (found && d == best && e.Key < bestKey)) {
                    best = d;
                    bestKey = e.Key;
                    found = true;
                }
            }
        }
        // Undoes the packing of Key: 100025 is table 1, index 25. This needs indexes below 100000.
        if (!found) return 0;
        return EncodeObjectId(ObjectKindOf(static_cast<PickTable>(bestKey / 100000u)),
                              static_cast<int32_t>(bestKey % 100000u));
    }
};

MapPickIndex::MapPickIndex() : impl_(std::make_unique<Impl>()) {}
MapPickIndex::~MapPickIndex() = default;

bool MapPickIndex::Update(const MapPickTables& tables) {
    const Fingerprint f = StampOf(tables);
    if (impl_->Built && f == impl_->Stamp) return false;
    impl_->Build(tables);
    impl_->Stamp = f;
    return true;
}

// Update comes first, so the returned index belongs to the tables as they are now.
int32_t MapPickIndex::Pick(const MapPickTables& tables, const MapPickQuery& query) {
    Update(tables);
    return impl_->Pick(query);
}

}  // namespace vp
