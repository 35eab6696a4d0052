// The chart and flight-plan catalogues ("db\charts.cfg", "db\FltPlans.cfg"): upper bound, the
// last number given, then every ChartHeader from 0. Slot n of a catalogue names file number n.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "core/store/data_store.h"

namespace vp {

// (count + 1) mod 2147483647: the save counter runs from 0 to 2147483646 and wraps to 0.
int32_t NextSaveCount(int32_t count);

std::vector<uint8_t> EncodeCatalogue(const Table1<ChartHeader>& catalogue, int32_t nextNumber);
// Throws RecordReadError on damage (bytes behind the last entry included); the catalogue and
// nextNumber are set only when all of it was read.
void DecodeCatalogue(std::span<const uint8_t> bytes, Table1<ChartHeader>& catalogue,
                     int32_t& nextNumber);

enum class StoreReadResult {
    Read,          // the file was read
    StartedEmpty,  // missing or damaged: the user chose to go on with an empty list
    EndProgram,    // missing or damaged: the user chose to end the program
};

// ReadChartCatalogue / ReadFlightPlanCatalogue: a missing or damaged file asks whether to go on
// with an empty catalogue (element 0 only), whose counter then goes on above the Numbers of the
// stored record files, those set aside included. A counter read that is not above the Numbers
// its catalogue lists is mended, with a note.
StoreReadResult ReadCatalogue(DataStore& store, CatalogueKind kind);
StoreReadResult ReadChartCatalogue(DataStore& store);
StoreReadResult ReadFlightPlanCatalogue(DataStore& store);

// The Number of a new chart or flight plan, taken from the kind's counter; 0 with a message
// when the counter has given its last number (nothing may be saved then).
int32_t TakeNewNumber(DataStore& store, CatalogueKind kind);

// Rewrites the catalogue file through a temporary file: a failed write is reported and the old
// file stays. Returns false on failure.
bool WriteCatalogue(const DataStore& store, CatalogueKind kind);

// Deletes item n: its file goes; unless n is the last slot, the last item moves into slot n
// (entry with FileNumber n, file renamed to slot n's name); the catalogue shrinks by one and is
// written. Nothing happens for n outside 1..upper bound, and nothing changes when a file cannot
// be removed or moved (reported). Every SlotChangeListener of the store is told the change.
std::optional<CatalogueSlotChange> DeleteCatalogueEntry(DataStore& store, int32_t n,
                                                        CatalogueKind kind);

}  // namespace vp
