// SPDX-License-Identifier: GPL-3.0-or-later
// Stored charts read once by chart number, for the flight plan's drawing. A number without
// catalogue entry is remembered as missing (drawing shows no message), and a chart saved during
// the run is read again the next time it is asked for.
#pragma once

#include <cstdint>
#include <vector>

#include "core/charts/chart_record.h"
#include "core/store/data_store.h"

namespace vp {

class ChartCache {
  public:
    // Reads charts from the store's catalogue and files; store must outlive the cache.
    explicit ChartCache(const DataStore& store) : store_(store) {}

    // Slot of the chart with that number, read when it is not held yet; 0 (an empty chart) for
    // a number the catalogue does not have. An unreadable chart is held as an empty chart.
    int32_t LoadChartIntoCache(int32_t chartNumber);
    const Chart& At(int32_t slot) const;
    int32_t Count() const { return static_cast<int32_t>(entries_.size()); }

    // The chart of that number is read again when next asked for (it was saved).
    void ChartSaved(const ChartHeader& header);
    // Forgets everything (the plan window closes or the store changes).
    void Clear();
    // Registers ChartSaved with the store; the cache must outlive the store's listeners.
    void ListenTo(DataStore& store);

  private:
    struct Entry {
        int32_t Number = 0;
        bool Missing = false;  // not in the catalogue when asked
        bool Stale = false;    // saved since it was read
        Chart Held;
    };
    const DataStore& store_;
    std::vector<Entry> entries_;  // slot i + 1
    Chart empty_;
};

}  // namespace vp
