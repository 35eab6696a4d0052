// Code lists of the chart record and their texts.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "core/records/navaid_kinds.h"

namespace vp {

// ChartKind: the header's Kind and the index of every per-kind table.
enum ChartKind : int16_t {
    // The values index kChartKindNames and kDesignWindowCaptions, so they must run from 0 without
    // gaps.
    kChartNone = 0,
    kChartAirport = 1,
    kChartSid = 2,
    kChartEnRoute = 3,
    kChartStar = 4,
    kChartApproach = 5,
};
// One more than the highest kind; a new kind needs this raised and a text in both tables.
inline constexpr int kChartKindCount = 6;

inline constexpr std::array<const char*, kChartKindCount> kChartKindNames = {
    "None", "Airport", "SID", "En Route", "STAR", "Approach"};

// Caption of the design window of a kind; empty for kinds without one.
inline constexpr std::array<const char*, kChartKindCount> kDesignWindowCaptions = {
    "", "", "SID Design", "En Route Design", "STAR Design", "Approach Design"};

// Numbered from 1, so 0 is none of these types.
enum LegType : int32_t {
    kLegRunwayDeparture = 1,
    kLegSidMain = 2,
    kLegSidTransition = 3,
    kLegEnRouteDeparture = 4,
    kLegEnRouteRoute = 5,
    kLegEnRouteDestination = 6,
    kLegStarTransition = 7,
    kLegStarMain = 8,
    kLegStarVia = 9,
    kLegInitialApproach = 10,
    kLegFinalApproach = 11,
    kLegMissedApproach = 12,
};

// The fly-over forms lie 4 above their plain ones: 1 becomes 5 and 2 becomes 6. The arc and the
// great circle have none.
enum SegmentType : int32_t {
    kSegmentStandard = 1,
    kSegmentIntercept = 2,
    kSegmentDmeArc = 3,
    kSegmentGreatCircle = 4,
    kSegmentStandardFlyOver = 5,
    kSegmentInterceptFlyOver = 6,
};

enum AltitudeType : int32_t {
    kAltitudeNone = 0,
    kAltitudeAt = 1,
    kAltitudeAtOrAbove = 2,
    kAltitudeAtOrBelow = 3,
    kAltitudeApproach = 4,
};

// The two texts differ: kAltitudeAt has "=" as its combo text but an empty grid prefix.
struct AltitudeTypeText {
    const char* combo;
    const char* gridPrefix;
};
// Indexed by AltitudeType, so the rows must keep its order: kAltitudeAtOrBelow, 3, gives "-" and
// "-/".
inline constexpr std::array<AltitudeTypeText, 5> kAltitudeTypeTexts = {{
    {"/", ""},
    {"=", ""},
    {"+", "+/"},
    {"-", "-/"},
    {"L", "L/"},
}};

enum ReportingPointType : int32_t {
    kReportAlways = 0,
    kReportOnRequest = 1,
    kReportNever = 2,
};
// Indexed by ReportingPointType, in the same order.
inline constexpr std::array<const char*, 3> kReportingPointTexts = {"always", "on ATC request",
                                                                    "never"};

}  // namespace vp
