// SPDX-License-Identifier: GPL-3.0-or-later
// Dropping the radio aids of a newly added area that repeat a station already loaded.
#pragma once

#include <cstdint>

#include "core/records/scenery_tables.h"

namespace vp {

// The records behind position old are new. A new record is dropped when an old one lies
// within 0.2 degrees in both directions with the same ident (case ignored); the table's last
// record takes its place and is tested there. New records are not compared with each other.
void RemoveDuplicateNdbs(Table1<NdbRecord>& table, int32_t old);
void RemoveDuplicateVors(Table1<VorRecord>& table, int32_t old);
void RemoveDuplicateIls(Table1<IlsRecord>& table, int32_t old);

// The same for markers: within 100 m in both directions and of the same kind.
void RemoveDuplicateMarkers(Table1<MarkerRecord>& table, int32_t old);

}  // namespace vp
