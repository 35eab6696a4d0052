// Filling: every station without a report gets a copy of the nearest report, and the search
// for the report nearest to a point.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "weather/station_records.h"

namespace vp {

// Where the fill shows its progress (the main window's gauge and status panel 4).
class FillProgress {
  public:
    virtual ~FillProgress() = default;
    virtual void StartGauge(const std::string& caption) = 0;
    virtual void StepGauge(float percent) = 0;
    virtual void ResetGauge() = 0;
    virtual void Status(const std::string& text) = 0;
};

inline constexpr const char* kFillCaption = "Substituting WX ...";
inline constexpr const char* kFillDone = "All weather station filled !";
inline constexpr const char* kFillNothing = "No weather reports: no weather station filled !";

// Sum of the latitude difference and the longitude difference taken the short way round.
float StationSearchDistance(float lon1, float lat1, float lon2, float lat2);

// The nearest report (1..count, StationIndex above 0) to a point by StationSearchDistance:
// a strictly smaller distance wins, so on a tie the first report. 0 when none.
// The plain search, and the search through a grid that gives the same answer faster.
int32_t NearestReportPlain(float lon, float lat, const std::vector<WxStation>& reports,
                           int32_t count, const std::vector<StationPosition>& positions);

class ReportGrid {
  public:
    ReportGrid(const std::vector<WxStation>& reports, int32_t count,
               const std::vector<StationPosition>& positions);
    int32_t Nearest(float lon, float lat) const;

  private:
    struct Entry {
        int32_t report;
        float lon, lat;
    };
    int CellOfLat(float lat) const;
    int CellOfLon(float lon) const;
    double cell_ = 1;
    int lonCells_ = 1, latCells_ = 1;
    std::vector<std::vector<Entry>> cells_;
};

// Gives every station position without a report a copy of the nearest report (report 1 when
// no report has a station), moved to the station. Without any report nothing is filled and
// the status says so.
void FillMissingForecasts(std::vector<WxStation>& reports,
                          const std::vector<StationPosition>& positions,
                          std::vector<int32_t>& stationWxIndex, FillProgress& progress);

// The report nearest to a point along the rhumb line whose distance is below the given one
// (which is lowered to it); the global report is passed over. 0 when none.
int32_t NearestWxStation(float& distance, float lon, float lat,
                         const std::vector<WxStation>& reports,
                         const std::vector<StationPosition>& positions);

}  // namespace vp
