// SPDX-License-Identifier: GPL-3.0-or-later
#include "merge_reference.h"

#include <cctype>
#include <cmath>

#include "scenery/merge/airport_match.h"
#include "scenery/merge/record_merge.h"

namespace vp::testref {

// These searches compare records pair by pair in table order, and that order is part of the result
// the indexed searches must reproduce. Two remove duplicates inside one table by merging them, two
// merge a second table into a base and mark what was merged, and two drop new records that repeat
// old ones.
void RemoveDuplicateAirports(Table1<AirportRecord>& t) {
    for (int32_t i = 1; i <= t.Count(); ++i) {
        int32_t j = i + 1;
        while (j <= t.Count()) {
            if (IsSameAirport(t[i], t[j])) {
                // Later records are tested against the merged record; those already passed are not
                // tried again.
                MergeAirportRecords(t[i], t[j]);
                // The last record fills the gap and j stays, so it is tested next: A B C D with B
                // a duplicate of A becomes A D C.
                if (j != t.Count()) t[j] = t.back();
                t.pop_back();
            } else {
                ++j;
            }
        }
    }
}

void RemoveDuplicateRunways(Table1<RunwayRecord>& t) {
    for (int32_t i = 1; i <= t.Count(); ++i) {
        int32_t j = i + 1;
        while (j <= t.Count()) {
            if (IsSameRunway(t[i], t[j])) {
                RunwayRecord r;
                MergeRunwayRecords(t[i], t[j], r);
                // The merged runway replaces t[i] before the next comparison, so it decides what
                // matches from here on.
                t[i] = r;
                if (j != t.Count()) t[j] = t.back();
                t.pop_back();
            } else {
                ++j;
            }
        }
    }
}

// Each record of other goes into the first match in base order only, and later ones meet the base
// record as merged so far.
void MarkDuplicateAirports(Table1<AirportRecord>& base, Table1<AirportRecord>& other) {
    for (int32_t i = 1; i <= other.Count(); ++i)
        for (int32_t j = 1; j <= base.Count(); ++j)
            if (IsSameAirport(other[i], base[j])) {
                MergeAirportRecords(base[j], other[i]);
                // Set after the merge, which therefore sees Source without the mark.
                other[i].Source |= 32;
                break;
            }
}

void MarkDuplicateRunways(Table1<RunwayRecord>& base, Table1<RunwayRecord>& other) {
    for (int32_t i = 1; i <= other.Count(); ++i)
        for (int32_t j = 1; j <= base.Count(); ++j)
            if (IsSameRunway(other[i], base[j])) {
                RunwayRecord r;
                MergeRunwayRecords(base[j], other[i], r);
                base[j] = r;
                other[i].Source |= 32;
                break;
            }
}

namespace {
// Ignores case, so "gva" equals "GVA"; the cast is needed because toupper is undefined for
// negative char values.
bool SameIdent(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(a[i])) !=
            std::toupper(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}
}  // namespace

// New records, those after old, are tested against the old ones only, so two equal new records
// both stay. Duplicates are dropped without merging.
void RemoveDuplicateNdbs(Table1<NdbRecord>& t, int32_t old) {
    int32_t j = old + 1;
    while (j <= t.Count()) {
        bool dup = false;
        for (int32_t k = 1; k <= old && !dup; ++k)
            dup = std::fabs(t[j].Lon - t[k].Lon) < 0.2 && std::fabs(t[j].Lat - t[k].Lat) < 0.2 &&
                  SameIdent(t[j].Ident, t[k].Ident);
        if (dup) {
            t[j] = t.back();
            t.pop_back();
        } else {
            ++j;
        }
    }
}

// Works as for NDBs, but Kind must be equal and both differences below the limit: 0.0005 degrees
// passes, 0.001 does not.
void RemoveDuplicateMarkers(Table1<MarkerRecord>& t, int32_t old) {
    int32_t j = old + 1;
    while (j <= t.Count()) {
        bool dup = false;
        for (int32_t k = 1; k <= old && !dup; ++k)
            dup = std::fabs(t[j].Lon - t[k].Lon) < 0.00089984253 &&
                  std::fabs(t[j].Lat - t[k].Lat) < 0.00089984253 && t[j].Kind == t[k].Kind;
        if (dup) {
            t[j] = t.back();
            t.pop_back();
        } else {
            ++j;
        }
    }
}

}  // namespace vp::testref
