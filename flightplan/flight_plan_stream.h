// Stored form of the flight plan: members in declaration order, packed; growable arrays with
// their descriptor, fixed arrays (SlotMode, SlotChart, Freq) element after element.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "core/store/record_stream.h"
#include "flightplan/flight_plan.h"

namespace vp {

inline constexpr size_t kAirplaneDataNumberBytes = 80;
inline constexpr size_t kPlaneTemplateMinStoredSize = 2 + kAirplaneDataNumberBytes + 2;

void WriteRecord(RecordWriter& w, const ChoiceEntry& e);
void WriteRecord(RecordWriter& w, const PlanRoute& route);
void WriteRecord(RecordWriter& w, const ExportTargets& t);
void WriteRecord(RecordWriter& w, const AtcSetup& atc);
void WriteRecord(RecordWriter& w, const CopilotSetup& c);
void WriteRecord(RecordWriter& w, const AirplaneData& a);
void WriteRecord(RecordWriter& w, const PlaneTemplate& t);
void WriteRecord(RecordWriter& w, const FlightPlan& plan);

void ReadRecord(RecordReader& r, ChoiceEntry& e);
void ReadRecord(RecordReader& r, PlanRoute& route);
void ReadRecord(RecordReader& r, ExportTargets& t);
void ReadRecord(RecordReader& r, AtcSetup& atc);
void ReadRecord(RecordReader& r, CopilotSetup& c);
void ReadRecord(RecordReader& r, AirplaneData& a);
void ReadRecord(RecordReader& r, PlaneTemplate& t);
void ReadRecord(RecordReader& r, FlightPlan& plan);

// Checks a plan that came from outside: every growable array holds its element 0, the runway
// flags match their runways, slot headers name known chart kinds and the weather areas are
// there. Empty text when sound.
std::string FindFlightPlanDamage(const FlightPlan& plan);

}  // namespace vp
