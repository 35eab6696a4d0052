// SPDX-License-Identifier: GPL-3.0-or-later
// Joining the airport and runway tables of the four sections of a scan (scenery code, runway
// list, marker section, facility data) into one, and that one into the loaded tables.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "core/records/scenery_tables.h"
#include "scenery/merge/merge_progress.h"
#include "scenery/scan/scan_tables.h"

namespace vp {

// Merges duplicates inside one table. A merged record is replaced by the table's last one,
// which is tested in its place.
void RemoveDuplicateAirports(Table1<AirportRecord>& t);
void RemoveDuplicateRunways(Table1<RunwayRecord>& t);

// RemoveDuplicateRunways for the runway-list runways, whose records are single runway ends:
// the ends of one runway become one runway, and the airports made from those ends all get the
// box that spans the whole runway, so that a long runway does not give its airport twice.
// airports(k) must be the airport made from runways(k), as the reader makes them; when the
// counts differ the runways are only joined.
void JoinRunwayListEnds(Table1<RunwayRecord>& runways, Table1<AirportRecord>& airports);

// Merges each record of other into the first matching base record and marks it as merged
// (Source bit 32) so that the appends pass it over. A record merged into a base record is
// always marked, also when its data won (otherwise it would be appended a second time);
// `always` is kept for the callers' sake and makes no difference.
void MarkDuplicateAirports(Table1<AirportRecord>& base, Table1<AirportRecord>& other, bool always,
                           GaugeStepper* gauge, double step);
void MarkDuplicateRunways(Table1<RunwayRecord>& base, Table1<RunwayRecord>& other, bool always,
                          GaugeStepper* gauge, double step);

// Appends the unmarked records of src behind dest; count is dest's running record count.
void AppendAirports(Table1<AirportRecord>& dest, const Table1<AirportRecord>& src, int32_t& count,
                    GaugeStepper* gauge, double step, const std::string& label,
                    int32_t labelOffset);
void AppendRunways(Table1<RunwayRecord>& dest, const Table1<RunwayRecord>& src, int32_t& count,
                   GaugeStepper* gauge, double step, const std::string& label, int32_t labelOffset);

// The four source tables of one kind, indexed by ScanSource.
template <typename T>
using SourceTables = std::array<Table1<T>, kScanSourceCount>;

// Merges the sources into sc (which keeps the result), widens the boxes when asked, and
// merges sc into master when master holds records or adding is set. The runway-list, marker
// and facility tables are emptied.
void MergeAirportTables(Table1<AirportRecord>& master, SourceTables<AirportRecord>& sources,
                        double gaugeStart, double gaugeSpan, bool widen, bool adding,
                        MergeProgress* progress);
void MergeRunwayTables(Table1<RunwayRecord>& master, SourceTables<RunwayRecord>& sources,
                       double gaugeStart, double gaugeSpan, bool adding, MergeProgress* progress);

// Moves every side of each box out by 0.4 of its size plus 600 m.
void WidenAirportBoxes(Table1<AirportRecord>& airports);

}  // namespace vp
