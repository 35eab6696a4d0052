// What a navaid's stored flags say about its kind. The map, the chart designs and the plan
// all read these, so they live beside the records.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "core/records/scenery_records.h"

namespace vp {

// A VOR whose flags up to 8 give radials (not a DME or TACAN alone).
bool VorHasBearing(const VorRecord& v);
// An odd flag value: the station has a DME.
bool VorHasDme(const VorRecord& v);
// "ILS" with a glide slope that is flagged present, else "LOC"; "/DME" appended with a DME.
std::string IlsKindText(const IlsRecord& ils);

}  // namespace vp
