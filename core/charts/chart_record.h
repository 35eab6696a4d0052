// The procedure chart: header, legs over shared pools of segments, waypoints and navaids, the
// airports with their runways, the approach ILS and the scenery areas it was built from.
// Every pool is used from index 1; element 0 always exists, stays empty and means "none".
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/charts/chart_codes.h"
#include "core/records/scenery_records.h"
#include "core/records/scenery_tables.h"
#include "core/store/chart_header.h"

namespace vp {

// Flags stored in Integers: -1 true, 0 false.
inline constexpr int16_t kTrue = -1;
inline constexpr int16_t kFalse = 0;

// A latitude or longitude of 500 means no position.
inline constexpr float kNoPosition = 500.0f;

// The route leg of an en-route chart, between the departure and destination legs.
inline constexpr int32_t kEnRouteRouteLeg = 2;

struct LegPosition {
    int32_t Leg = 0;
    int32_t Position = 0;  // 1-based position in that leg's Segments

    bool operator==(const LegPosition&) const = default;
};

struct ChartLeg {
    int32_t LegType = 0;
    std::string Ident;
    std::string Name;
    std::string DisplayName;
    int16_t Mandatory = 0;
    int32_t Color = 0;
    Table1<int32_t> Segments;  // segment index at each position 1..n
    int32_t Runway = 0;        // index into DepRunways, 0 = none
    LegPosition PrevLeg;       // Leg, and Position written as 1 whenever Leg is set
    LegPosition NextLeg;       // Leg, and Position of the segment starting at the joining fix

    bool operator==(const ChartLeg&) const = default;
};

struct ChartSegment {
    int32_t SegmentType = 0;
    float Course = 0;
    float InterceptCourse = 0;
    float InterceptRadial = 0;
    int32_t RefNavaid = 0;
    std::array<int32_t, 2> Navaid{};
    std::array<int16_t, 2> RadialLocked{};
    std::array<int16_t, 2> DistLocked{};
    int16_t Deletable = 0;
    int16_t Editable = 0;
    int16_t Insertable = 0;
    int16_t ReportSymbol = 0;
    std::string Airway;
    float MinAltitude = 0;
    int32_t FromFix = 0;
    int32_t ToFix = 0;
    int32_t ReportingPoint = 0;
    int16_t Hold = 0;
    float HoldCourse = 0;
    int32_t HoldTurn = 0;
    int16_t HoldMandatory = 0;
    int16_t ProcTurn = 0;
    float ProcTurnAngle = 0;
    int32_t ProcTurnSide = 0;

    bool operator==(const ChartSegment&) const = default;
};

struct ChartWaypoint {
    float Lat = 0;
    float Lon = 0;
    float Altitude = 0;
    float MinAltitude = 0;
    int32_t AltitudeType = 0;
    std::string Ident;
    std::string Name;
    std::string DisplayName;
    int16_t NameSetByUser = 0;

    bool operator==(const ChartWaypoint&) const = default;
};

struct ChartNavaid {
    int32_t Kind = 0;
    std::string KindText;
    float Lat = 0;
    float Lon = 0;
    std::string Ident;
    std::string Name;
    float Frequency = 0;
    float Range = 0;
    float MagVar = 0;
    float Course = 0;
    float GlideSlope = 0;
    int16_t HasBearing = 0;
    int16_t HasDme = 0;
    int16_t HasLocalizer = 0;
    int16_t HasGlideSlope = 0;

    bool operator==(const ChartNavaid&) const = default;
};

struct ChartArea {
    int32_t AreaId = 0;
    int32_t Version = 0;
    std::string Name;

    bool operator==(const ChartArea&) const = default;
};

struct Chart {
    ChartHeader Header;
    Table1<ChartLeg> Legs;
    Table1<ChartSegment> Segments;
    Table1<ChartWaypoint> Waypoints;
    Table1<ChartNavaid> Navaids;
    AirportRecord DestAirport;
    AirportRecord DepAirport;
    int32_t DestRunway = 0;
    int32_t ApproachIls = 0;
    ChartNavaid ApproachIlsNavaid;
    Table1<IlsRecord> ApproachIlsRecords;
    float FafAltitude = 0;
    Table1<RunwayRecord> DepRunways;
    Table1<RunwayRecord> DestRunways;
    Table1<ChartArea> Areas;
};

// Row list of one design window's waypoint grid, from index 1.
using GridRowList = Table1<LegPosition>;
// One row list per ChartKind 0..5.
using GridRowIndexTable = std::array<GridRowList, kChartKindCount>;

// Reset to empty: every pool, the runways, the approach ILS and its records, the areas back to
// element 0, the airports to the empty airport record, the header's texts and numbers cleared
// and its positions set to "no airport" (-500), so nothing of the previous chart survives.
void ClearChart(Chart& chart, const AirportRecord& emptyAirport = AirportRecord{});
// A new chart as ClearChart leaves it: its header's positions say "no airport".
Chart ClearedChart();

// Fills a fresh segment; course, intercept, reference navaid and holding details keep their
// values.
void InitSegment(ChartSegment& segment, int32_t segmentType, int16_t deletable, int16_t editable,
                 bool insertable, int16_t reportSymbol, int32_t reportingPoint, float minAltitude,
                 int32_t fromFix, int32_t toFix);

// Creates or overwrites a leg; an index of 0 or below appends. Returns the leg index.
int32_t SetChartLeg(Chart& chart, int32_t legIndex, int32_t legType, const std::string& ident,
                    const std::string& name, int16_t mandatory);

// Ident and name with one blank between them only when both are given.
std::string JoinIdAndName(const std::string& ident, const std::string& name);

// The segment shown in a grid row; 0 for a row outside the list.
int32_t SegmentOfRow(const Chart& chart, const GridRowList& gridRowIndex, int32_t row);

}  // namespace vp
