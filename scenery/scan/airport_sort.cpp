// SPDX-License-Identifier: GPL-3.0-or-later
#include "scenery/scan/airport_sort.h"

#include <utility>

namespace vp {

namespace {

// What the sort moves around: the north edge and where the airport came from. The order depends
// on nothing else, so the records themselves are moved only once, at the end.
struct SortItem {
    float north;
    int32_t index;
};

// The pair counter; it changes every thousand airports (windows skip equal texts), so its
// text is built again only when the thousands change.
class PairCounter {
  public:
    PairCounter(MergeProgress* progress, const std::string& label)
        : progress_(progress), label_(label) {}
    void Show(int32_t last) {
        if (!progress_) return;
        const int32_t thousands = last / 1000 * 1000;
        if (text_.empty() || thousands != shown_) {
            shown_ = thousands;
            text_ = std::to_string(thousands) + " " + label_;
        }
        progress_->SetBlockText(text_);
    }

  private:
    MergeProgress* progress_;
    const std::string& label_;
    int32_t shown_ = 0;
    std::string text_;
};

template <typename T, typename North>
void MergeSortRange(std::vector<T>& t, std::vector<T>& work, int32_t first, int32_t last,
                    int32_t count, PairCounter& counter, North north) {
    auto at = [](std::vector<T>& v, int32_t i) -> T& { return v[static_cast<size_t>(i)]; };
    if (last - first == 1) counter.Show(last);
    if (last - first > 3) {
        const int32_t mid = (first + last) / 2;
        MergeSortRange(t, work, first, mid, count, counter, north);
        MergeSortRange(t, work, mid + 1, last, count, counter, north);
        int32_t i = first, j = mid + 1, k = first;
        while (i <= mid && j <= last) {
            // On equal north edges the element of the second half goes first.
            if (north(at(work, j)) <= north(at(work, i))) {
                at(t, k++) = at(work, j++);
            } else {
                at(t, k++) = at(work, i++);
            }
        }
        while (i <= mid) at(t, k++) = at(work, i++);
        while (j <= last) at(t, k++) = at(work, j++);
        for (int32_t p = first; p <= last; ++p) at(work, p) = at(t, p);
        return;
    }
    // Up to four: selection in the work copy, the first smallest swapped into place.
    for (int32_t p = first; p < last; ++p) {
        int32_t best = p;
        for (int32_t q = p + 1; q <= last; ++q) {
            if (north(at(work, q)) < north(at(work, best))) best = q;
        }
        if (best != p) std::swap(at(work, p), at(work, best));
    }
    if (first <= 1 && last >= count) {
        for (int32_t p = first; p <= last; ++p) at(t, p) = at(work, p);
    }
}

}  // namespace

void MergeSortAirports(Table1<AirportRecord>& airports, Table1<AirportRecord>& work, int32_t first,
                       int32_t last, const std::string& label, MergeProgress* progress) {
    PairCounter counter(progress, label);
    MergeSortRange<AirportRecord>(airports, work, first, last, airports.UpperBound(), counter,
                                  [](const AirportRecord& a) { return a.Box.North; });
}

void SortAirportsByNorth(Table1<AirportRecord>& airports, MergeProgress* progress) {
    const int32_t count = airports.UpperBound();
    std::vector<SortItem> items(airports.size());
    for (int32_t i = 1; i <= count; ++i) {
        items[static_cast<size_t>(i)] = {airports[static_cast<size_t>(i)].Box.North, i};
    }
    std::vector<SortItem> work = items;
    const std::string label = "of " + std::to_string(count) + " Airports";
    PairCounter counter(progress, label);
    MergeSortRange<SortItem>(items, work, 1, count, count, counter,
                             [](const SortItem& s) { return s.north; });
    // The order applied in place, cycle by cycle: each record moves once, and no second table
    // as large as the airport table is needed.
    auto at = [&airports](int32_t i) -> AirportRecord& { return airports[static_cast<size_t>(i)]; };
    auto from = [&items](int32_t i) { return items[static_cast<size_t>(i)].index; };
    for (int32_t start = 1; start <= count; ++start) {
        if (from(start) == start || from(start) == 0) continue;
        AirportRecord held = std::move(at(start));
        int32_t k = start;
        for (int32_t next = from(k); next != start; next = from(k)) {
            at(k) = std::move(at(next));
            items[static_cast<size_t>(k)].index = 0;  // placed
            k = next;
        }
        at(k) = std::move(held);
        items[static_cast<size_t>(k)].index = 0;
    }
    at(0) = AirportRecord{};  // element 0 holds no airport
    if (progress) progress->SetBlockText("Releasing Memory ...");
}

}  // namespace vp
