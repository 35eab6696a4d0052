// The flight package (".fpk"): three lists of catalogue headers and behind them the plan and
// chart files of the entries whose records were stored. Encoded and decoded on bytes, so the
// same code serves files, tests and fuzzing.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "core/charts/chart_record.h"
#include "core/store/chart_header.h"
#include "core/store/record_stream.h"
#include "flightplan/flight_plan.h"

namespace vp {

// The package's lists, used from index 1. Inside a package an entry's FileNumber is its own
// position when its record is stored in the body, else 0.
struct FlightPackageLists {
    Table1<ChartHeader> Plans;
    Table1<ChartHeader> UsedCharts;
    Table1<ChartHeader> ChosenCharts;
};

// The records of the body by list position, only for the entries stored there: a list of
// entries without records costs no record each.
template <typename Record>
using PackageRecords = std::map<int32_t, Record>;

// The lists with the records read from (or to be written into) the body.
struct FlightPackage : FlightPackageLists {
    PackageRecords<FlightPlan> PlanRecords;
    PackageRecords<Chart> UsedChartRecords;
    PackageRecords<Chart> ChosenChartRecords;
};

// Packages larger than this are refused before they are read.
inline constexpr uintmax_t kMaxPackageBytes = 256u * 1024u * 1024u;

// Long upper bound, Long 0, entries 0..n.
void WriteCatalogueList(RecordWriter& w, const Table1<ChartHeader>& list);
// Reads one list block. The count is checked against the bytes that remain before anything is
// allocated; an entry's FileNumber must be 0 or its own position. Throws RecordReadError.
void ReadCatalogueList(RecordReader& r, Table1<ChartHeader>& list);

// The whole package: envelope, the three list blocks and the body of every entry whose
// FileNumber is above 0 (the record written with that FileNumber).
std::vector<uint8_t> EncodeFlightPackage(const FlightPackage& package);
// Reads a whole package; path names it in the messages. A wrong signature or version, damage,
// a damaged body record or bytes behind the last record are refused with a message and leave
// `package` as it was; a scenery area package is refused as one.
bool DecodeFlightPackage(std::span<const uint8_t> bytes, const std::string& path,
                         FlightPackage& package);
// True when the bytes are a whole, sound flight package; shows nothing.
bool IsFlightPackage(std::span<const uint8_t> bytes);

// Reads the package file (its size capped); false with a message when it cannot be used.
bool ReadFlightPackage(const std::filesystem::path& path, FlightPackage& package);

}  // namespace vp
