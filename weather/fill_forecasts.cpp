// SPDX-License-Identifier: GPL-3.0-or-later
#include "weather/fill_forecasts.h"

#include <algorithm>
#include <cmath>

#include "core/geo/geodesy.h"
#include "weather/station_conversion.h"

namespace vp {

namespace {

// Finds the report nearest to a point and gives stations without a report a copy of it.
// FillMissingForecasts builds a ReportGrid once over the reports present at the start, asks it for
// each open station and appends the copies, so a copy is never the source of another. Reports
// count from 1, and 0 stands for no report. The grid and the plain search share a cheap distance
// in degrees, while NearestWxStation measures with RhumbDistance. The constant is a start value
// above the distance of any two valid positions.
constexpr float kFillStartDistance = 20000000;

bool HasStation(const WxStation& s, const std::vector<StationPosition>& positions) {
    return s.StationIndex > 0 && static_cast<size_t>(s.StationIndex) < positions.size();
}

}  // namespace

float StationSearchDistance(float lon1, float lat1, float lon2, float lat2) {
    float dLon = std::fabs(lon1 - lon2);
    // Longitudes 170 and -170 differ by 340 degrees, which becomes 20 the short way.
    if (dLon > 180) dLon = 360 - dLon;
    return std::fabs(lat1 - lat2) + dLon;
}

int32_t NearestReportPlain(float lon, float lat, const std::vector<WxStation>& reports,
                           int32_t count, const std::vector<StationPosition>& positions) {
    int32_t best = 0;
    float bestDistance = kFillStartDistance;
    for (int32_t r = 1; r <= count; ++r) {
        if (!HasStation(reports[r], positions)) continue;
        const StationPosition& p = positions[reports[r].StationIndex];
        const float d = StationSearchDistance(lon, lat, p.Lon, p.Lat);
        if (d < bestDistance) {
            bestDistance = d;
            best = r;
        }
    }
    return best;
}

ReportGrid::ReportGrid(const std::vector<WxStation>& reports, int32_t count,
                       const std::vector<StationPosition>& positions) {
    // About one report per cell.
    cell_ = std::clamp(std::sqrt(360.0 * 180.0 / std::max(1, count)), 0.5, 90.0);
    // Rounding the counts up makes the real cells a little smaller than cell_, and the lookups
    // divide by the counts again. 100 reports give a cell_ of about 25.5, so 15 x 8 cells of 24 by
    // 22.5 degrees.
    lonCells_ = static_cast<int>(std::ceil(360.0 / cell_));
    latCells_ = static_cast<int>(std::ceil(180.0 / cell_));
    cells_.resize(static_cast<size_t>(lonCells_) * latCells_);
    for (int32_t r = 1; r <= count; ++r) {
        if (!HasStation(reports[r], positions)) continue;
        const StationPosition& p = positions[reports[r].StationIndex];
        cells_[static_cast<size_t>(CellOfLat(p.Lat)) * lonCells_ + CellOfLon(p.Lon)].push_back(
            {r, p.Lon, p.Lat});
    }
}

// Cell numbers are limited while still floating, so no position, however wrong, overflows.
int ReportGrid::CellOfLat(float lat) const {
    const double cell = std::floor((lat + 90.0) / (180.0 / latCells_));
    return static_cast<int>(std::clamp(cell, 0.0, latCells_ - 1.0));
}

int ReportGrid::CellOfLon(float lon) const {
    // fmod keeps the sign of its argument, so a longitude below -180 comes out negative and is
    // moved up by a full turn.
    double v = std::fmod(lon + 180.0, 360.0);
    if (v < 0) v += 360;
    const double cell = std::floor(v / (360.0 / lonCells_));
    return static_cast<int>(std::clamp(cell, 0.0, lonCells_ - 1.0));
}

int32_t ReportGrid::Nearest(float lon, float lat) const {
    const int cy = CellOfLat(lat);
    const int cx = CellOfLon(lon);
    const double minCell = std::min(360.0 / lonCells_, 180.0 / latCells_);
    int32_t best = 0;
    float bestDistance = kFillStartDistance;
    auto visit = [&](int x, int y) {
        // Columns wrap around the globe. The added lonCells_ is needed because % of a negative
        // number is not positive: with 15 columns, -1 becomes 14.
        x = ((x % lonCells_) + lonCells_) % lonCells_;
        for (const Entry& e : cells_[static_cast<size_t>(y) * lonCells_ + x]) {
            const float d = StationSearchDistance(lon, lat, e.lon, e.lat);
            // Cells are not visited in report order, so a tie must be settled by the lower report
            // number to give the plain search's answer.
            if (d < bestDistance || (d == bestDistance && e.report < best)) {
                bestDistance = d;
                best = e.report;
            }
        }
    };
    // Half the columns to each side close the circle, and latCells_ rows reach from pole to pole,
    // so the last ring has covered every cell.
    const int maxRing = std::max(latCells_, lonCells_ / 2 + 1);
    for (int ring = 0; ring <= maxRing; ++ring) {
        // Every cell not yet visited lies at least ring - 1 whole cells away.
        if (best > 0 && bestDistance < (ring - 1) * minCell) break;
        for (int dy = -ring; dy <= ring; ++dy) {
            const int y = cy + dy;
            if (y < 0 || y >= latCells_) continue;
            // The ring's top and bottom rows are visited in full, the rows between them just at
            // both ends.
            if (std::abs(dy) == ring) {
                for (int dx = -ring; dx <= ring; ++dx) visit(cx + dx, y);
            } else {
                visit(cx - ring, y);
                visit(cx + ring, y);
            }
        }
    }
    return best;
}

void FillMissingForecasts(std::vector<WxStation>& reports,
                          const std::vector<StationPosition>& positions,
                          std::vector<int32_t>& stationWxIndex, FillProgress& progress) {
    const int32_t count = static_cast<int32_t>(reports.size()) - 1;
    if (count < 1) {
        progress.Status(kFillNothing);
        return;
    }
    // Added entries are 0, which marks their stations as still without a report.
    stationWxIndex.resize(positions.size(), 0);
    progress.StartGauge(kFillCaption);
    const ReportGrid grid(reports, count, positions);
    const size_t total = positions.size();
    for (size_t i = 1; i < total; ++i) {
        if (stationWxIndex[i] != 0) continue;
        if (i % 100 == 2) {
            progress.StepGauge(static_cast<float>(i * 100.0 / total));
            progress.Status("Checking weather station " + positions[i].Icao);
        }
        int32_t nearest = grid.Nearest(positions[i].Lon, positions[i].Lat);
        if (nearest == 0) nearest = 1;
        // The copy is built apart from the vector, because growing reports first could move the
        // element being copied from.
        WxStation copy;
        CopyStationReport(copy, reports[nearest], positions, static_cast<int32_t>(i));
        reports.push_back(std::move(copy));
        stationWxIndex[i] = static_cast<int32_t>(reports.size()) - 1;
    }
    progress.ResetGauge();
    progress.Status(kFillDone);
}

int32_t NearestWxStation(float& distance, float lon, float lat,
                         const std::vector<WxStation>& reports,
                         const std::vector<StationPosition>& positions) {
    // distance is both the limit and the result: the caller sets the search radius in it, and it
    // stays unchanged when 0 is returned.
    int32_t best = 0;
    for (size_t r = 1; r < reports.size(); ++r) {
        const int32_t p = reports[r].StationIndex;
        if (p < 0 || static_cast<size_t>(p) >= positions.size()) continue;
        const float d = RhumbDistance(lon, lat, positions[p].Lon, positions[p].Lat);
        if (d < distance) {
            distance = d;
            best = static_cast<int32_t>(r);
        }
    }
    return best;
}

}  // namespace vp
