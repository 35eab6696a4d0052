// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow/map/aero_info_list.h"

#include <charconv>

#include "core/records/navaid_kinds.h"
#include "core/world/intersection_search.h"
#include "mainwindow/map/object_id.h"
#include "scenery/bgl/radio_sections.h"

namespace vp {

namespace {

// Adds a row for each entry inside the view, in table order. The texts function leaves Key empty,
// since only this loop knows the index the key is made from. Entries beyond kMaxObjectIndex get no
// row.
template <typename Table, typename Texts>
void AddInView(std::vector<AeroInfoRow>& rows, const Table& table, ObjectKind kind,
               const ViewRect& view, Texts texts) {
    const int32_t last = std::min<int32_t>(table.UpperBound(), kMaxObjectIndex);
    for (int32_t i = 1; i <= last; ++i) {
        const auto& r = table[i];
        if (!PointInRect(static_cast<float>(r.Lon), static_cast<float>(r.Lat), view)) continue;
        AeroInfoRow row = texts(r);
        row.Key = AeroInfoKey(EncodeObjectId(kind, i));
        rows.push_back(std::move(row));
    }
}

// Airways with a segment starting at one of the intersections: through the intersection's
// first segment and those after it with the same start, never past the table's end.
std::vector<bool> AirwaysStartingAt(const WorldData& world, const std::vector<int32_t>& points) {
    // One flag per airway number, so an airway met at several intersections is still listed once.
    std::vector<bool> listed(world.AirwayTable.size(), false);
    const auto& seg = world.AirwaySegmentTable;
    const auto& first = world.AirwayIndexTable;
    for (int32_t p : points) {
        if (p > first.UpperBound()) continue;
        // Relies on segments with the same start standing together. If first[p] is 5 and segments
        // 5 to 7 start at p, the loop takes those three and stops at 8; an index of 0 ends it at
        // once.
        for (int32_t s = first[p]; s >= 1 && s <= seg.UpperBound() && seg[s].FromPoint == p; ++s) {
            const int32_t a = seg[s].Airway;
            if (a >= 1 && a < static_cast<int32_t>(listed.size())) listed[a] = true;
        }
    }
    return listed;
}

}  // namespace

std::string AeroInfoKey(int32_t objectId) {
    return std::to_string(objectId) + "X";
}

int32_t ObjectIdOfKey(const std::string& key) {
    // The shortest key is one digit and the closing letter. This also keeps size() - 1 below from
    // wrapping on an empty key.
    if (key.size() < 2) return 0;
    int32_t id = 0;
    const char* end = key.data() + key.size() - 1;
    const auto r = std::from_chars(key.data(), end, id);
    // The number must fill everything before the last character: "42X" gives 42, while "4a2X"
    // stops at the letter and gives 0, as does a number too large for int32_t.
    return r.ec == std::errc() && r.ptr == end ? id : 0;
}

std::vector<AeroInfoRow> AeroInfoRows(const SceneryTables& s, const WorldData& world,
                                      const MapMenuChecks& checks, const ViewRect& view) {
    std::vector<AeroInfoRow> rows;
    if (checks.Ndb)
        AddInView(rows, s.NdbTable, ObjectKind::Ndb, view, [](const NdbRecord& r) {
            return AeroInfoRow{"", r.Ident, "NDB", r.Name};
        });
    if (checks.Vor)
        AddInView(rows, s.VorTable, ObjectKind::Vor, view, [](const VorRecord& r) {
            return AeroInfoRow{"", r.Ident, VorKindText(r), r.Name};
        });
    if (checks.Ils)
        AddInView(rows, s.IlsTable, ObjectKind::Ils, view, [](const IlsRecord& r) {
            return AeroInfoRow{"", r.Ident, IlsKindText(r), r.Name};
        });
    if (checks.Airports)
        AddInView(rows, s.AirportTable, ObjectKind::Airport, view, [](const AirportRecord& r) {
            return AeroInfoRow{"", r.Icao, "APT", TrimBlanks(r.Name)};
        });
    // Airways are found through the intersections in view, so the search below is needed for them
    // even when the intersections themselves are not shown.
    const bool airways = checks.AirwaysLower || checks.AirwaysUpper;
    if (!checks.Intersections && !airways) return rows;
    // Intersections keep -180..180; the search takes a view in 0..360 as its two halves.
    const std::vector<int32_t> inView = FindIntersectionsInRect(world.Intersections, view);
    if (checks.Intersections) {
        const auto& countries = world.CountryTable;
        for (int32_t i : inView) {
            if (i > kMaxObjectIndex) continue;
            const IntersectionRecord& r = world.Intersections.Records[i];
            // A country number outside the table leaves the Info text empty instead of reading
            // past the table.
            const bool known = r.Country >= 1 && r.Country <= countries.UpperBound();
            rows.push_back({AeroInfoKey(EncodeObjectId(ObjectKind::Intersection, i)), r.Name, "ISC",
                            known ? countries[r.Country].Name : std::string()});
        }
    }
    if (!airways) return rows;
    // An airway passes when its Kind shares a bit with the checked items, so with both checked
    // either bit is enough.
    const int mask =
        (checks.AirwaysLower ? kAirwayLower : 0) | (checks.AirwaysUpper ? kAirwayUpper : 0);
    const std::vector<bool> listed = AirwaysStartingAt(world, inView);
    const int32_t last = std::min<int32_t>(world.AirwayTable.UpperBound(), kMaxObjectIndex);
    // Walks the table rather than the intersections found, which keeps the rows in table order.
    for (int32_t a = 1; a <= last; ++a) {
        const AirwayRecord& r = world.AirwayTable[a];
        if (!listed[a] || (r.Kind & mask) == 0) continue;
        rows.push_back({AeroInfoKey(EncodeObjectId(ObjectKind::Airway, a)), r.Name, "AWY",
                        r.Kind == 1 ? "Lower Airway" : "Upper Airway"});
    }
    return rows;
}

std::string MoreItemsQuestion(size_t listed) {
    return "There are " + std::to_string(listed) +
           " items listed already,\r\nbut there are more items available.\r\n\r\nDo you want "
           "to see more items, still ?";
}

AddOutcome ListDataAddEntryAndCheckTime(AeroInfoSink& sink, const AeroInfoRow& row, double& start,
                                        const AeroInfoFillHooks& hooks) {
    // Elapsed seconds, not the seconds part of the elapsed time: a fill past a minute is asked.
    if (hooks.Now && hooks.Now() - start > kAeroInfoAskAfterSeconds) {
        // The busy pointer is taken away while the question is open and put back whatever the
        // answer.
        if (hooks.SetBusy) hooks.SetBusy(false);
        // Without a hook to ask, the fill simply goes on.
        const bool more = hooks.AskForMore ? hooks.AskForMore(sink.Count()) : true;
        if (hooks.SetBusy) hooks.SetBusy(true);
        // Restarted after the answer, so the time the user took to reply does not count towards
        // the next question.
        start = hooks.Now();
        if (!more) return AddOutcome::Stopped;  // the fill ends the busy pointer
    }
    return sink.Add(row) ? AddOutcome::Added : AddOutcome::Failed;
}

FillOutcome FillAeroInfoList(AeroInfoSink& sink, const std::vector<AeroInfoRow>& rows,
                             const AeroInfoFillHooks& hooks) {
    // Without a clock the start value is not used, as the time check is then skipped.
    double start = hooks.Now ? hooks.Now() : 0;
    if (hooks.SetBusy) hooks.SetBusy(true);
    sink.Clear();
    FillOutcome outcome = FillOutcome::Complete;
    for (const AeroInfoRow& row : rows) {
        const AddOutcome a = ListDataAddEntryAndCheckTime(sink, row, start, hooks);
        if (a == AddOutcome::Added) continue;
        // Stopped is the user's own choice and brings no warning; Truncated means that the sink
        // refused a row.
        outcome = a == AddOutcome::Stopped ? FillOutcome::Stopped : FillOutcome::Truncated;
        break;
    }
    // Both ways out of the loop pass here, so the busy pointer is ended before the warning
    // appears.
    if (hooks.SetBusy) hooks.SetBusy(false);
    if (outcome == FillOutcome::Truncated && hooks.WarnTruncated) hooks.WarnTruncated();
    return outcome;
}

}  // namespace vp
