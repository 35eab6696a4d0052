// SPDX-License-Identifier: GPL-3.0-or-later
#include "charts/chart_cache.h"

#include "charts/chart_files.h"
#include "charts/chart_upkeep.h"

namespace vp {

// Finds or creates the entry for a chart number and reads its file only when the entry is new,
// stale or missing. Entries stay in place until Clear, so a slot keeps its chart number until
// then. ChartSaved just marks entries stale, and the reading waits for the next request.
int32_t ChartCache::LoadChartIntoCache(int32_t chartNumber) {
    Entry* entry = nullptr;
    int32_t slot = 0;
    for (size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].Number == chartNumber) {
            entry = &entries_[i];
            slot = static_cast<int32_t>(i) + 1;
            break;
        }
    if (entry && !entry->Stale && !entry->Missing) return slot;
    const int32_t fileNumber = LookupCatalogNumber(store_.ChartCatalog, chartNumber);
    if (fileNumber == 0) {
        if (!entry) entries_.push_back(Entry{chartNumber, true, false, Chart{}});
        return 0;
    }
    if (!entry) {
        entries_.push_back(Entry{chartNumber, false, false, Chart{}});
        // Taken after push_back, which may move the vector's storage.
        entry = &entries_.back();
        slot = static_cast<int32_t>(entries_.size());
    }
    entry->Missing = false;
    entry->Stale = false;
    // A failed read leaves an empty chart with both flags cleared, so it is not tried again until
    // a save marks it stale.
    if (!LoadChart(store_, fileNumber, entry->Held)) ClearChart(entry->Held);
    return slot;
}

const Chart& ChartCache::At(int32_t slot) const {
    if (slot < 1 || slot > Count()) return empty_;
    const Entry& e = entries_[static_cast<size_t>(slot - 1)];
    return e.Missing ? empty_ : e.Held;
}

void ChartCache::ChartSaved(const ChartHeader& header) {
    for (Entry& e : entries_)
        if (e.Number == header.Number) e.Stale = true;
}

void ChartCache::Clear() {
    entries_.clear();
}

void ChartCache::ListenTo(DataStore& store) {
    store.ChartSavedListeners.push_back([this](const ChartHeader& h) { ChartSaved(h); });
}

}  // namespace vp
