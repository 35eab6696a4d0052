// Flight-plan files of the data store: the envelope ("J22d56", version, the eleven Long upper
// bounds of the plan's growable arrays) and the plan record, in the file of its catalogue slot.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

#include "core/store/data_store.h"
#include "core/store/record_stream.h"
#include "flightplan/flight_plan.h"

namespace vp {

void WriteFlightPlanFile(RecordWriter& w, const FlightPlan& plan);

// Reads one plan file from the reader's position and leaves the position behind it; a plan
// saved before version 1.1 is upgraded. Wrong signature or version, truncation or impossible
// values are refused with their message, `plan` is left as it was and the result is false.
bool ReadFlightPlanFile(RecordReader& r, FlightPlan& plan, const std::string& path);

// Plans saved before 1.1: the weather being edited and every weather area upgraded.
void UpgradeFlightPlanRecord(float storedVersion, FlightPlan& plan);

// The plan of catalogue slot fileNumber; 0 ends the program. A missing file gives false
// without a message. The plan takes the slot as its FileNumber.
bool LoadFlightPlan(const DataStore& store, int32_t fileNumber, FlightPlan& plan);

// Writes the plan into the file of its FileNumber with the next save count (also put into its
// catalogue entry and its header) and rewrites the catalogue. FileNumber 0 ends the program; a
// failed write is reported, keeps the old file and changes nothing (false).
bool SaveFlightPlan(FlightPlan& plan, DataStore& store);

}  // namespace vp
