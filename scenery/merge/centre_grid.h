// SPDX-License-Identifier: GPL-3.0-or-later
// Records filed by the cell of their centre, so that the duplicate searches only test records
// whose centres lie close enough to match. A search still walks the candidates in table order,
// so the merges come out exactly as a test of every pair would give them.
#pragma once

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace vp {

class CentreGrid {
  public:
    // cellSize must exceed the largest centre difference that can still match.
    explicit CentreGrid(double cellSize, uint64_t salt = 0) : cell_(cellSize), salt_(salt) {}

    void Insert(int32_t id, double lon, double lat, uint64_t tag = 0) {
        if (!Indexable(lon, lat)) return;
        const int64_t cx = Cell(lon), cy = Cell(lat);
        minX_ = std::min(minX_, cx), maxX_ = std::max(maxX_, cx);
        minY_ = std::min(minY_, cy), maxY_ = std::max(maxY_, cy);
        FileColumn(cx);
        cells_[Key(cx, cy, tag)].push_back(id);
    }
    void Remove(int32_t id, double lon, double lat, uint64_t tag = 0) {
        if (!Indexable(lon, lat)) return;
        auto it = cells_.find(Key(Cell(lon), Cell(lat), tag));
        if (it == cells_.end()) return;
        auto& v = it->second;
        auto pos = std::find(v.begin(), v.end(), id);
        if (pos != v.end()) {
            *pos = v.back();
            v.pop_back();
        }
    }
    // Ids filed in the 3 x 3 cells around the point (unsorted, no duplicates). A point with a
    // coordinate that is not a number matches nothing and gets no candidates.
    void Near(double lon, double lat, std::vector<int32_t>& out, uint64_t tag = 0) const {
        out.clear();
        if (!Indexable(lon, lat)) return;
        const int64_t cx = Cell(lon), cy = Cell(lat);
        // Nothing was ever filed near the point (a record that cannot match): no lookups.
        if (cx + 1 < minX_ || cx - 1 > maxX_ || cy + 1 < minY_ || cy - 1 > maxY_) return;
        // Nor in the three columns of cells around it (a table of few records leaves most empty).
        if (!ColumnFilled(cx) && !ColumnFilled(cx - 1) && !ColumnFilled(cx + 1)) return;
        keys_.clear();
        for (int64_t dx = -1; dx <= 1; ++dx)
            for (int64_t dy = -1; dy <= 1; ++dy) keys_.push_back(Key(cx + dx, cy + dy, tag));
        // Distinct cells may share a key: visit each key once.
        std::sort(keys_.begin(), keys_.end());
        keys_.erase(std::unique(keys_.begin(), keys_.end()), keys_.end());
        for (uint64_t k : keys_) {
            auto it = cells_.find(k);
            if (it != cells_.end()) out.insert(out.end(), it->second.begin(), it->second.end());
        }
    }

  private:
    static bool Indexable(double lon, double lat) { return !std::isnan(lon) && !std::isnan(lat); }
    int64_t Cell(double v) const {
        // Far-off values all share the outermost cells, which keeps the search a superset.
        const double c = std::clamp(std::floor(v / cell_), -1e15, 1e15);
        return static_cast<int64_t>(c);
    }
    // Columns of the earth's cells (and many more) are kept as bits, the rest in a set.
    static constexpr int64_t kColumnBits = int64_t{1} << 17;
    static int64_t ColumnBit(int64_t cx) {
        const int64_t bit = cx + kColumnBits / 2;
        return bit >= 0 && bit < kColumnBits ? bit : -1;
    }
    void FileColumn(int64_t cx) {
        const int64_t bit = ColumnBit(cx);
        if (bit < 0) {
            columns_.insert(cx);
        } else {
            columnBits_[static_cast<size_t>(bit >> 6)] |= uint64_t{1} << (bit & 63);
        }
    }
    bool ColumnFilled(int64_t cx) const {
        const int64_t bit = ColumnBit(cx);
        if (bit < 0) return columns_.contains(cx);
        return ((columnBits_[static_cast<size_t>(bit >> 6)] >> (bit & 63)) & 1) != 0;
    }
    uint64_t Key(int64_t cx, int64_t cy, uint64_t tag) const {
        uint64_t h = static_cast<uint64_t>(cx) * 0x9E3779B97F4A7C15ull;
        h ^= static_cast<uint64_t>(cy) + 0x632BE59BD9B4E019ull + (h << 6) + (h >> 2);
        h ^= (tag ^ salt_) * 0xBF58476D1CE4E5B9ull;
        return h;
    }

    double cell_;
    uint64_t salt_;
    std::unordered_map<uint64_t, std::vector<int32_t>> cells_;
    // Cells ever filed (removals keep them): a point beyond them has no candidates.
    int64_t minX_ = INT64_MAX, maxX_ = INT64_MIN, minY_ = INT64_MAX, maxY_ = INT64_MIN;
    // The x of every cell ever filed.
    std::vector<uint64_t> columnBits_ = std::vector<uint64_t>(kColumnBits / 64, 0);
    std::unordered_set<int64_t> columns_;
    mutable std::vector<uint64_t> keys_;
};

}  // namespace vp
