// SPDX-License-Identifier: GPL-3.0-or-later
// The generated plan rows and their radio aids. PlanWaypoints starts at the take-off row 0;
// PlanNavaids element 0 is the empty navaid ("none").
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/store/record_stream.h"

namespace vp {

struct PlanNavSlot {
    int32_t NavIndex = 0;
    int32_t RadialKind = 0;  // 0 no radial, 1 free, 2 fixed by the chart
    float Radial = 0;        // true course from the fix to the navaid
    int32_t DistKind = 0;    // 0 no DME distance, 1 free, 2 fixed
    int32_t NoDme = 0;
    float Distance = 0;  // metres

    bool operator==(const PlanNavSlot&) const = default;
};
inline constexpr int kPlanNavSlots = 4;

struct PlanWaypoint {
    float Lat = 0, Lon = 0, MagVar = 0;
    int32_t AtcFreqIndex = 0;
    float AtcFreq = 0, IAS = 0, TAS = 0, GS = 0;
    int32_t HeadingMode = 0;
    float TurnValue = 0, MagInCourse = 0, MagOutCourse = 0, InterceptCourse = 0,
          InterceptRadial = 0, TrueInCourse = 0, TrueOutCourse = 0;
    int32_t Nav1 = 0;
    float Nav1Value = 0;
    int32_t Nav2 = 0;
    float Nav2Value = 0, LegNm = 0, TotalNm = 0, RemainingNm = 0, TimeToDest = 0, LegTime = 0,
          LegTimeToDest = 0, VerticalSpeed = 0, TocTodNm = 0, Spare1 = 0, NmToTocTod = 0,
          TocTodTimeToDest = 0, FuelToDest = 0, LegFuel = 0, Spare2 = 0, Altitude = 0,
          ConstraintAltitude = 0;
    int32_t AltitudeType = 0;
    std::array<PlanNavSlot, kPlanNavSlots> NavSlots{};
    int32_t PlanSection = 0, AltitudeKind = 0, SegmentType = 0, Spare3 = 0, FlyOver = 0,
            SegmentTypeMod4 = 0;
    int16_t Hold = 0;
    float HoldCourse = 0;
    int32_t HoldKind = 0, HoldTurn = 0;
    int16_t ProcTurn = 0;
    float ProcTurnCourse = 0;
    int32_t ProcTurnKind = 0, ProcTurnSide = 0, Spare4 = 0, LegType = 0, RefNavaid = 0,
            NavaidValid = 0, Nav1Priority = 0, Nav1Index = 0, Spare5 = 0, Nav2Priority = 0,
            Nav2Index = 0;
    // The magnetic course of the procedure turn's outbound leg, back onto the course the plan
    // flies on from the fix, unrounded; -1 when it has no course to come back onto. Worked
    // out with the rows for the printed remark and not stored: the stored ProcTurnCourse
    // keeps the turn's angle plus 180.
    float ProcTurnMagOutCourse = -1;
    std::string FullName, Ident, Name, Airway, Procedure;

    bool operator==(const PlanWaypoint&) const = default;
};

struct PlanNavaid {
    float Lon = 0, Lat = 0;
    int32_t Kind = 0;
    float Freq = 0, Range = 0, MagVar = 0;
    float LocCourse = -1, GlideSlope = -1;
    int32_t HasRadial = 0, HasDme = 0, HasLoc = 0, HasGlideSlope = 0;
    std::string Ident, Name;

    bool operator==(const PlanNavaid&) const = default;
};

using PlanWaypointList = std::vector<PlanWaypoint>;  // from the take-off row 0
using PlanNavaidList = std::vector<PlanNavaid>;      // element 0 empty

// Stored forms of the flight-management export: numbers without gaps, then the strings.
inline constexpr size_t kPlanWaypointNumberBytes = 332;
inline constexpr size_t kPlanNavaidNumberBytes = 48;
void WriteRecord(RecordWriter& w, const PlanWaypoint& row);
void WriteRecord(RecordWriter& w, const PlanNavaid& navaid);
void ReadRecord(RecordReader& r, PlanWaypoint& row);
void ReadRecord(RecordReader& r, PlanNavaid& navaid);

}  // namespace vp
