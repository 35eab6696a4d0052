// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/world/intersection_search.h"

#include <algorithm>

namespace vp {

int ClampLonCell(int cell) {
    return std::clamp(cell, kGridLonMin, kGridLonMax);
}
int ClampLatCell(int cell) {
    return std::clamp(cell, kGridLatMin, kGridLatMax);
}

// The range runs straight through from the first to the last filled cell: cells holding 10..14,
// nothing and 15..20 give 10..20. It is a coarse choice, so the caller still has to test
// positions.
IntersectionCell BandRange(const IntersectionSet& set, int latCell, int westCell, int eastCell) {
    IntersectionCell range{1, 0};
    bool any = false;
    latCell = ClampLatCell(latCell);
    for (int c = ClampLonCell(westCell); c <= ClampLonCell(eastCell); ++c) {
        const auto& cell = set.Grid.At(c, latCell);
        if (cell.Last < cell.First) continue;
        if (!any) range.First = cell.First;
        range.Last = cell.Last;
        any = true;
    }
    // Never hand out indices the table does not have.
    range.First = std::max(range.First, 0);
    range.Last = std::min(range.Last, set.Records.UpperBound());
    return range;
}

namespace {

void SearchPart(const IntersectionSet& set, float west, float south, float east, float north,
                std::vector<int32_t>& out) {
    if (west > east || south > north) return;
    const int westCell = GridCellOf(west), eastCell = GridCellOf(east);
    // Clamped before the loop, since BandRange would map each band beyond the grid to the edge
    // band and search it again.
    const int northCell = ClampLatCell(GridCellOf(north));
    const int southCell = ClampLatCell(GridCellOf(south));
    for (int band = northCell; band >= southCell; --band) {
        const auto range = BandRange(set, band, westCell, eastCell);
        for (int32_t i = range.First; i <= range.Last; ++i) {
            const auto& r = set.Records[i];
            // Cells are 10 degrees wide, so the exact position decides. Index 0 is skipped because
            // a range may start there.
            if (i >= 1 && r.Lon >= west && r.Lon <= east && r.Lat >= south && r.Lat <= north)
                out.push_back(i);
        }
    }
}

}  // namespace

std::vector<int32_t> FindIntersectionsInRect(const IntersectionSet& set, const ViewRect& rect) {
    const float west = std::min(rect.X1, rect.X2), east = std::max(rect.X1, rect.X2);
    const float south = std::min(rect.Y1, rect.Y2), north = std::max(rect.Y1, rect.Y2);
    std::vector<int32_t> found;
    // For a rectangle wholly beyond 180, such as 190..200, this part has west above east and
    // SearchPart returns at once.
    SearchPart(set, std::max(west, -180.0f), south, std::min(east, 180.0f), north, found);
    // A rectangle 170..200 is searched as 170..180 and, a turn lower, -180..-160.
    if (east > 180) SearchPart(set, std::max(west, 180.0f) - 360, south, east - 360, north, found);
    if (west < -180)
        SearchPart(set, west + 360, south, std::min(east, -180.0f) + 360, north, found);
    // The parts can share an edge: for 0..360 a record at longitude 0 is found twice. Sorting puts
    // equal indices side by side, as unique needs.
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    return found;
}

}  // namespace vp
