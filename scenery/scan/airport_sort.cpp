// SPDX-License-Identifier: GPL-3.0-or-later
#include "scenery/scan/airport_sort.h"

#include <algorithm>
#include <array>
#include <barrier>
#include <bit>
#include <cmath>
#include <thread>
#include <utility>

#include "platform/prefetch.h"

namespace vp {

namespace {

// The order is applied on up to kPermuteThreads threads, each moving at least kLinksPerPiece
// records.
constexpr int32_t kPermuteThreads = 4;
constexpr int32_t kLinksPerPiece = 4096;
// How many links ahead the records of a piece are asked for.
constexpr int32_t kPrefetchAhead = 8;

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

// Moves t[from[i]] to t[i] for i in 1..count (from holds each of 1..count once), each record once
// and in place, so that no second table as large is needed. Along each cycle of the order a
// record moves to the place before it; the cycles, laid end to end, are cut into pieces moved on
// threads of their own (the moves are mostly waits for memory). A record read across a cut, or
// at the end of its cycle after its own place was written, is first put aside.
template <typename T>
void PermuteInPlace(std::vector<T>& t, const std::vector<int32_t>& from, int32_t count) {
    auto place = [](int32_t i) { return static_cast<size_t>(i); };
    std::vector<int32_t> chain;   // the places, cycle after cycle
    std::vector<int32_t> source;  // for each place in chain, where in chain its record comes from
    chain.reserve(place(count));
    source.reserve(place(count));
    std::vector<uint8_t> seen(place(count) + 1, 0);
    for (int32_t start = 1; start <= count; ++start) {
        if (seen[place(start)] != 0 || from[place(start)] == start) continue;
        const auto first = static_cast<int32_t>(chain.size());
        for (int32_t k = start; seen[place(k)] == 0; k = from[place(k)]) {
            seen[place(k)] = 1;
            chain.push_back(k);
            source.push_back(static_cast<int32_t>(chain.size()));
        }
        source.back() = first;
    }
    const auto links = static_cast<int32_t>(chain.size());
    if (links == 0) return;
    const int32_t pieces = std::clamp(links / kLinksPerPiece, 1, kPermuteThreads);
    auto pieceStart = [&](int32_t p) { return static_cast<int32_t>(int64_t{links} * p / pieces); };
    std::vector<int32_t> aside(chain.size(), -1);  // where in put the record is put aside
    int32_t putCount = 0;
    for (int32_t p = 0; p < pieces; ++p) aside[place(pieceStart(p))] = 0;
    for (int32_t j = 0; j < links; ++j) {
        const bool cycleStart = j == 0 || source[place(j - 1)] != j;
        if (cycleStart || aside[place(j)] == 0) aside[place(j)] = putCount++;
    }
    std::vector<T> put(place(putCount));
    std::barrier allPut(pieces);
    auto move = [&](int32_t p) {
        const int32_t begin = pieceStart(p), end = pieceStart(p + 1);
        for (int32_t j = begin; j < end; ++j) {
            if (aside[place(j)] >= 0)
                put[place(aside[place(j)])] = std::move(t[place(chain[place(j)])]);
        }
        allPut.arrive_and_wait();
        for (int32_t j = begin; j < end; ++j) {
            // The place kPrefetchAhead links on: written then, and read the link before.
            if (j + kPrefetchAhead < end)
                PrefetchForWrite(&t[place(chain[place(j + kPrefetchAhead)])], sizeof(T));
            const int32_t m = source[place(j)];
            T& into = t[place(chain[place(j)])];
            into = aside[place(m)] >= 0 ? std::move(put[place(aside[place(m)])])
                                        : std::move(t[place(chain[place(m)])]);
        }
    };
    std::vector<std::jthread> threads;
    for (int32_t p = 1; p < pieces; ++p) threads.emplace_back(move, p);
    move(0);
}

// The order MergeSortRange gives, found without merging: the merge keeps each half's order and
// puts equals of the later half first, so among equal north edges the airports of later leaves
// (the ranges of up to four it sorts by selection) come first, each leaf in its selection order.
// So the leaves are sorted as it sorts them, laid out last leaf first, and a stable sort by north
// edge gives its order. Holds only for edges that compare as numbers (no NaN).
class TieOrderSort {
  public:
    explicit TieOrderSort(PairCounter& counter) : counter_(counter) {}

    // Sorts items 1..count.
    void Sort(std::vector<SortItem>& items, int32_t count) {
        CollectLeaves(1, count);
        std::vector<Keyed> laid;
        laid.reserve(static_cast<size_t>(count));
        for (auto leaf = leaves_.rbegin(); leaf != leaves_.rend(); ++leaf) {
            SelectionSort(items, leaf->first, leaf->second);
            for (int32_t p = leaf->first; p <= leaf->second; ++p) {
                const SortItem& s = items[static_cast<size_t>(p)];
                laid.push_back({KeyOf(s.north), s.index, s.north});
            }
        }
        StableSortByKey(laid);
        for (size_t p = 0; p < laid.size(); ++p) items[p + 1] = {laid[p].north, laid[p].index};
    }

  private:
    struct Keyed {
        uint32_t key;
        int32_t index;
        float north;
    };

    // Unsigned keys in the order of the edges; both zeros give one key.
    static uint32_t KeyOf(float north) {
        const auto bits = std::bit_cast<uint32_t>(north + 0.0f);
        return (bits & 0x80000000u) != 0 ? ~bits : bits | 0x80000000u;
    }

    void CollectLeaves(int32_t first, int32_t last) {
        if (last - first > 3) {
            const int32_t mid = (first + last) / 2;
            CollectLeaves(first, mid);
            CollectLeaves(mid + 1, last);
            return;
        }
        if (last - first == 1) counter_.Show(last);
        if (first <= last) leaves_.emplace_back(first, last);
    }

    // As MergeSortRange sorts up to four: the first smallest swapped into place.
    static void SelectionSort(std::vector<SortItem>& items, int32_t first, int32_t last) {
        auto at = [&items](int32_t i) -> SortItem& { return items[static_cast<size_t>(i)]; };
        for (int32_t p = first; p < last; ++p) {
            int32_t best = p;
            for (int32_t q = p + 1; q <= last; ++q) {
                if (at(q).north < at(best).north) best = q;
            }
            if (best != p) std::swap(at(p), at(best));
        }
    }

    // Radix sort, a byte of the key per pass from the lowest: stable.
    static void StableSortByKey(std::vector<Keyed>& v) {
        std::vector<Keyed> other(v.size());
        for (int shift = 0; shift < 32; shift += 8) {
            std::array<size_t, 257> start{};
            for (const Keyed& k : v) ++start[((k.key >> shift) & 0xFFu) + 1];
            for (size_t b = 1; b < start.size(); ++b) start[b] += start[b - 1];
            for (const Keyed& k : v) other[start[(k.key >> shift) & 0xFFu]++] = k;
            v.swap(other);
        }
    }

    PairCounter& counter_;
    std::vector<std::pair<int32_t, int32_t>> leaves_;
};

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
    bool numbers = true;
    for (int32_t i = 1; i <= count; ++i) {
        const float north = airports[static_cast<size_t>(i)].Box.North;
        items[static_cast<size_t>(i)] = {north, i};
        numbers = numbers && !std::isnan(north);
    }
    const std::string label = "of " + std::to_string(count) + " Airports";
    PairCounter counter(progress, label);
    if (numbers) {
        TieOrderSort(counter).Sort(items, count);
    } else {
        std::vector<SortItem> work = items;
        MergeSortRange<SortItem>(items, work, 1, count, count, counter,
                                 [](const SortItem& s) { return s.north; });
    }
    std::vector<int32_t> from(items.size());
    for (size_t i = 0; i < items.size(); ++i) from[i] = items[i].index;
    PermuteInPlace(airports, from, count);
    auto at = [&airports](int32_t i) -> AirportRecord& { return airports[static_cast<size_t>(i)]; };
    at(0) = AirportRecord{};  // element 0 holds no airport
    if (progress) progress->SetBlockText("Releasing Memory ...");
}

}  // namespace vp
