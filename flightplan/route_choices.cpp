// SPDX-License-Identifier: GPL-3.0-or-later
#include "flightplan/route_choices.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include "charts/chart_upkeep.h"
#include "core/geo/geodesy.h"
#include "core/store/catalogue_tree.h"
#include "flightplan/plan_defaults.h"
#include "scenery/merge/airport_match.h"

namespace vp {

namespace {

// Builds the choice lists of the plan from charts, chart legs and runways, carries the user's
// ticks over when a list is rebuilt, and checks the plan's charts against the catalogue. A list
// lives twice: as display items with text and tick, and as a 1-based table of ids and flags, tied
// together by the entry number in each item. The fill functions write both sides and look up
// earlier flags by id. Click handlers change both sides through one helper and then restore a
// selection if none is left. Flags are written as -1 or 0, and a nonzero flag reads as chosen.
constexpr int32_t kChosen = -1;
constexpr int32_t kNotChosen = 0;

// Leg numbers start at 1, so 0 and numbers past the table give false, as does a leg with an empty
// segment list.
bool LegHasSegments(const Chart& chart, int32_t leg) {
    return leg >= 1 && leg <= chart.Legs.UpperBound() && chart.Legs[leg].Segments.UpperBound() >= 1;
}

// Rebuilding a leg list: the entries from scratch, each keeping the flag its id had before.
class LegListBuilder {
  public:
    // The old table is copied in the initialiser list, before the body overwrites it; without that
    // order the earlier flags would be lost. One element more than the entry count is made because
    // element 0 is not used. Entries that get no Add call keep their default values and have no
    // display item.
    LegListBuilder(Table1<ChoiceEntry>& choices, int32_t entries)
        : choices_(choices), copy_(choices) {
        choices_.assign(static_cast<size_t>(entries) + 1, ChoiceEntry{});
    }
    // The entry must already exist in the table, since it is written by index and not appended.
    // The fallback applies only to an id the old table did not hold.
    void Add(ChoiceItems& box, int32_t entry, int32_t id, int32_t fallback,
             const std::string& text) {
        ChoiceEntry& e = choices_[static_cast<size_t>(entry)];
        e.Id = id;
        e.Selected = PreviousChoice(copy_, id, fallback);
        box.push_back({text, entry, e.Selected != 0});
    }

  private:
    Table1<ChoiceEntry>& choices_;
    const Table1<ChoiceEntry> copy_;
};

// Sorting moves only the display items. Each carries its entry number, so the table keeps its
// order and the link survives. Items with equal text stay in the order they were added.
void SortByText(ChoiceItems& items) {
    std::stable_sort(items.begin(), items.end(),
                     [](const ChoiceItem& a, const ChoiceItem& b) { return a.Text < b.Text; });
}

// The pointer goes into the table itself, so it must not be kept across an append to that table.
ChoiceEntry* EntryOf(Table1<ChoiceEntry>& choices, const ChoiceItem& item) {
    if (item.Entry < 1 || item.Entry > choices.UpperBound()) return nullptr;
    return &choices[static_cast<size_t>(item.Entry)];
}

// A position past the end changes nothing. An item whose entry number is outside the table still
// gets its own tick, but no flag is stored.
void StoreTick(ChoiceItems& items, Table1<ChoiceEntry>& choices, size_t item, bool selected) {
    if (item >= items.size()) return;
    items[item].Selected = selected;
    if (ChoiceEntry* e = EntryOf(choices, items[item])) e->Selected = selected ? kChosen : 0;
}

struct AirspaceRow {
    int32_t Airspace;
    FlightLevelRange Levels;
};
// Bounds are flight levels, in hundreds of feet. The bands adjoin in steps of 10: one ends at 320
// and the next begins at 330.
constexpr std::array<AirspaceRow, 4> kAirspaces = {{{kAirspaceSupersonic, {490, 640}},
                                                    {kAirspaceJet, {330, 480}},
                                                    {kAirspaceUpper, {170, 320}},
                                                    {kAirspaceLower, {10, 160}}}};

// A SID is matched at its departure end, a STAR or approach at its destination end. The STAR test
// passes only the position, not the name or ICAO code, unlike the other two. Any other kind
// matches nothing.
bool ChartAtPlanAirports(const ChartHeader& h, int kind, const PlanRoute& route) {
    switch (kind) {
        case kChartSid:
            return SameAirport(h.DepName, h.DepIcao, h.DepLon, h.DepLat, route.Departure);
        case kChartStar:
            return AirportInRange(h.DestLon, h.DestLat, route.Destination);
        case kChartApproach:
            return SameAirport(h.DestName, h.DestIcao, h.DestLon, h.DestLat, route.Destination);
        default:
            return false;
    }
}

}  // namespace

// The first entry with the id decides. An entry found unselected returns 0 and not the fallback,
// so a choice the user cleared is not switched on again by a default.
int32_t PreviousChoice(const Table1<ChoiceEntry>& copy, int32_t id, int32_t fallback) {
    for (int32_t i = 1; i <= copy.UpperBound(); ++i)
        if (copy[static_cast<size_t>(i)].Id == id)
            return copy[static_cast<size_t>(i)].Selected != 0 ? kChosen : kNotChosen;
    return fallback;
}

// Ticks the item shown first, which after a sort need not be entry 1. An empty list stays empty.
void KeepOneChoiceSelected(ChoiceItems& items, Table1<ChoiceEntry>& choices) {
    if (items.empty()) return;
    for (const ChoiceItem& item : items)
        if (item.Selected) return;
    StoreTick(items, choices, 0, true);
}

// Makes the selection exclusive: items with another id are cleared. If the id is not in the list,
// nothing remains ticked, as no default is restored here.
void SelectChoiceById(ChoiceItems& items, Table1<ChoiceEntry>& choices, int32_t id) {
    for (size_t i = 0; i < items.size(); ++i) {
        const ChoiceEntry* e = EntryOf(choices, items[i]);
        StoreTick(items, choices, i, e && e->Id == id);
    }
}

ChoiceItems FillChartChoiceList(const PlanRoute& route, Table1<ChoiceEntry>& choices, int kind,
                                const Table1<ChartHeader>& catalogue) {
    // The copy must come before the reset, as the flags are read back from it by id.
    const Table1<ChoiceEntry> copy = choices;
    choices.Reset();
    // Vectors always takes entry 1, which ClickChartChoice relies on. With no earlier table it
    // starts chosen while charts start unchosen.
    choices.push_back({kVectorsId, PreviousChoice(copy, kVectorsId, kChosen)});
    ChoiceItems items{{kVectorsChoiceText, 1, choices[1].Selected != 0}};
    // With neither airport named there is nothing to match charts against, so vectors is the sole
    // choice.
    if (route.Departure.Name.empty() && route.Destination.Name.empty()) return items;
    for (int32_t i = 1; i <= catalogue.UpperBound(); ++i) {
        const ChartHeader& h = catalogue[static_cast<size_t>(i)];
        if (h.Kind != kind || !ChartAtPlanAirports(h, kind, route)) continue;
        choices.push_back({h.Number, PreviousChoice(copy, h.Number, kNotChosen)});
        items.push_back({h.Name, choices.UpperBound(), choices.back().Selected != 0});
    }
    SortByText(items);
    return items;
}

// Entry number and leg number are the same here. Leg 1 is listed even without segments; later legs
// without segments are skipped, leaving their entries unused. New runway legs start chosen and new
// transitions unchosen, so a fresh list offers all runways with leg 1. A chart of kind 0 returns
// before the builder runs and leaves the table untouched.
SidLegItems FillSidLegLists(Table1<ChoiceEntry>& choices, const Chart& chart) {
    SidLegItems out;
    if (chart.Header.Kind == 0) return out;
    const int32_t n = chart.Legs.UpperBound();
    LegListBuilder list(choices, n);
    if (n >= 1) list.Add(out.Transitions, 1, 1, kChosen, chart.Legs[1].DisplayName);
    for (int32_t i = 2; i <= n; ++i) {
        if (!LegHasSegments(chart, i)) continue;
        const ChartLeg& leg = chart.Legs[static_cast<size_t>(i)];
        if (leg.LegType == kLegRunwayDeparture)
            list.Add(out.Runways, i, i, kChosen, leg.DisplayName);
        else
            list.Add(out.Transitions, i, i, kNotChosen, leg.DisplayName);
    }
    KeepOneChoiceSelected(out.Runways, choices);
    KeepOneChoiceSelected(out.Transitions, choices);
    return out;
}

StarLegItems FillStarLegLists(Table1<ChoiceEntry>& choices, const Chart& chart) {
    StarLegItems out;
    if (chart.Header.Kind == 0) return out;
    const int32_t n = chart.Legs.UpperBound();
    // One entry more than there are legs, because the STAR exit takes entry 2 and leg i moves to
    // entry i + 1. With 4 legs there are 5 entries, and leg 2 sits in entry 3.
    LegListBuilder list(choices, n >= 1 ? n + 1 : 0);
    if (n >= 1) {
        list.Add(out.Transitions, 1, 1, kChosen, chart.Legs[1].DisplayName);
        // The STAR exit: where leg 1's last segment starts; no entry when there is none.
        const ChartLeg& main = chart.Legs[1];
        const int32_t last = main.Segments.UpperBound() >= 1 ? main.Segments.back() : 0;
        const int32_t fix =
            last >= 1 && last <= chart.Segments.UpperBound() ? chart.Segments[last].FromFix : 0;
        // The exit is stored under the vectors id, not a leg number, so it cannot be confused with
        // the legs added below.
        if (fix >= 1 && fix <= chart.Waypoints.UpperBound())
            list.Add(out.Vias, 2, kVectorsId, kChosen, chart.Waypoints[fix].DisplayName);
    }
    for (int32_t i = 2; i <= n; ++i) {
        if (!LegHasSegments(chart, i)) continue;
        const ChartLeg& leg = chart.Legs[static_cast<size_t>(i)];
        ChoiceItems& box = leg.LegType == kLegStarTransition ? out.Transitions : out.Vias;
        list.Add(box, i + 1, i, kNotChosen, leg.DisplayName);
    }
    KeepOneChoiceSelected(out.Transitions, choices);
    KeepOneChoiceSelected(out.Vias, choices);
    return out;
}

ChoiceItems FillApproachTransitionList(Table1<ChoiceEntry>& choices, const Chart& chart) {
    ChoiceItems out;
    if (chart.Header.Kind == 0) return out;
    const int32_t n = chart.Legs.UpperBound();
    // Starts with one entry and grows, so entries are numbered without gaps: if only legs 3 and 5
    // qualify, they become entries 2 and 3. The leg must therefore be read from the entry's id,
    // not from its number.
    LegListBuilder list(choices, 1);
    // The final approach is leg 2; a chart without it has no entry for it.
    if (n >= 2) list.Add(out, 1, 2, kChosen, chart.Legs[2].DisplayName);
    for (int32_t i = 3; i <= n; ++i) {
        const ChartLeg& leg = chart.Legs[static_cast<size_t>(i)];
        if (leg.LegType != kLegInitialApproach || !LegHasSegments(chart, i)) continue;
        // The slot has to be appended first, because Add writes to an existing entry.
        choices.push_back({});
        list.Add(out, choices.UpperBound(), i, kNotChosen, leg.DisplayName);
    }
    KeepOneChoiceSelected(out, choices);
    return out;
}

void ClickChartChoice(ChoiceItems& items, Table1<ChoiceEntry>& choices, size_t item,
                      bool selected) {
    StoreTick(items, choices, item, selected);
    for (const ChoiceItem& i : items)
        if (i.Selected) return;
    // Clearing the last tick falls back to vectors. It is found by entry number, since sorting may
    // have moved it away from the top.
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i].Entry == 1) StoreTick(items, choices, i, true);
}

// Unlike the chart lists, the fallback is the first item shown, so unticking the only selected
// item there ticks it again.
void ClickLegChoice(ChoiceItems& items, Table1<ChoiceEntry>& choices, size_t item, bool selected) {
    StoreTick(items, choices, item, selected);
    KeepOneChoiceSelected(items, choices);
}

std::string RunwayChoiceText(const RunwayRecord& runway) {
    // The longest 64-bit number takes 20 characters, so the text with its ending fits in 32.
    char feet[32];
    std::snprintf(feet, sizeof feet, " (%lld ft)",
                  static_cast<long long>(std::llround(runway.Length)));
    return "RWY" + runway.Designator[0] + feet;
}

// The flags run parallel to the runways by index; a runway beyond the end of the flag table shows
// as not chosen.
ChoiceItems RunwayChoiceItems(const Table1<RunwayRecord>& runways, const Table1<int32_t>& chosen) {
    ChoiceItems items;
    for (int32_t i = 1; i <= runways.UpperBound(); ++i) {
        const bool on = i <= chosen.UpperBound() && chosen[static_cast<size_t>(i)] != 0;
        items.push_back({RunwayChoiceText(runways[static_cast<size_t>(i)]), i, on});
    }
    SortByText(items);
    return items;
}

int32_t FindSameRunwayEnd(const Table1<RunwayRecord>& runways, const RunwayRecord& runway) {
    for (int32_t i = 1; i <= runways.UpperBound(); ++i) {
        const RunwayRecord& r = runways[static_cast<size_t>(i)];
        // The heading must also agree within 1 degree, so the opposite end of the same strip,
        // about 180 degrees away, is not taken for this one.
        if (IsSameRunway(r, runway) && std::fabs(NegateAngle180(r.Heading - runway.Heading)) < 1)
            return i;
    }
    return 0;
}

// Rounds to hundredths of a foot: 1000 m gives 3280.84.
double RunwayMinimumFeet(float metres) {
    return std::round(metres * kMetresToFeet * 100) / 100;
}

void RebuildRunwayChoices(Table1<RunwayRecord>& runways, Table1<int32_t>& chosen,
                          const Table1<RunwayRecord>& newRunways, double minimumFeet) {
    // Both old tables are copied before being replaced, as the loop needs them to find earlier
    // flags.
    const Table1<RunwayRecord> oldRunways = runways;
    const Table1<int32_t> oldChosen = chosen;
    runways = newRunways;
    chosen.assign(newRunways.size(), 0);
    for (int32_t i = 1; i <= newRunways.UpperBound(); ++i) {
        const RunwayRecord& r = newRunways[static_cast<size_t>(i)];
        const int32_t j = FindSameRunwayEnd(oldRunways, r);
        // A runway known before keeps its flag whatever its length. The minimum decides only for
        // new ones, and a length exactly equal to it is not enough.
        if (j >= 1 && j <= oldChosen.UpperBound())
            chosen[static_cast<size_t>(i)] = oldChosen[static_cast<size_t>(j)];
        else
            chosen[static_cast<size_t>(i)] = r.Length > minimumFeet ? kChosen : kNotChosen;
    }
}

FlightLevelRange AirspaceFlightLevels(int32_t airspace) {
    for (const AirspaceRow& row : kAirspaces)
        if (row.Airspace == airspace) return row.Levels;
    // Here the constant serves as a row index, whereas the loop searches by value, so changing the
    // row order can change this fallback.
    return kAirspaces[kAirspaceUpper].Levels;
}

int AirspaceStartLevel(int32_t airspace) {
    const FlightLevelRange r = AirspaceFlightLevels(airspace);
    // Adding 10 before halving lifts a midpoint ending in 5 to the next ten: 330 and 480 give 410,
    // not 405.
    return (r.Lower + r.Upper + 10) / 2;
}

std::string CheckPlanCharts(PlanRoute& route, PlanState& plans,
                            const Table1<ChartHeader>& catalogue,
                            const AirportRecord& emptyAirport) {
    std::string deleted;
    std::string upgraded;
    for (int slot = kSlotSid; slot <= kSlotDestination; ++slot) {
        ChartHeader& header = route.SlotChart[static_cast<size_t>(slot)];
        if (header.Kind <= 0) continue;
        const int32_t index = LookupCatalogNumber(catalogue, header.Number);
        if (index == 0) {
            // The name is copied out because header refers into the route whose slot is reset
            // next.
            const std::string name = header.Name;
            ResetRouteSlot(route, plans, slot, emptyAirport);
            deleted += "\r\n\t" + name;
            continue;
        }
        const ChartHeader& entry = catalogue[static_cast<size_t>(index)];
        if (entry.SaveCount == header.SaveCount) continue;
        upgraded += "\r\n\t" + header.Name + " (Vs. " + std::to_string(header.SaveCount) + " to " +
                    std::to_string(entry.SaveCount) + ")";
        // Replaced only after the text is built, since the message needs the old save count as
        // well. A later check against the same catalogue then finds equal counts and reports
        // nothing.
        header = entry;
    }
    std::string report;
    if (!deleted.empty())
        report +=
            "The following Charts are no longer in the chart catalogue: " + deleted + "\r\n\r\n";
    if (!upgraded.empty())
        report +=
            "The following Charts have been upgraded to newer versions: " + upgraded + "\r\n\r\n";
    return report;
}

}  // namespace vp
