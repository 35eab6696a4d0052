// SPDX-License-Identifier: GPL-3.0-or-later
// The plan's route previews: which slots draw what, in which colours and widths, and the
// radar-vectors label.
#include "flightplan/chart_route_previews.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "../charts/chart_draw_rig.h"
#include "core/charts/chart_codes.h"
#include "platform/message_service.h"
#include "tools/chartscenes/chart_scenes.h"

namespace vp {
namespace {

// Draws the route previews of a hand-built plan onto a recording canvas and checks the figures
// that come out. PreviewRig holds the slot charts, the plan and a loader for candidate charts; a
// test fills these, sets the two preview switches and the view, then calls Draw once. The
// assertions then read the recorded lines, arcs and texts, and the list of chart numbers the
// loader was asked for. Drawing order matters, because some tests rely on the wide figures coming
// before the thin ones.
Table1<ChoiceEntry> Choices(std::initializer_list<ChoiceEntry> entries) {
    Table1<ChoiceEntry> t;
    for (const auto& e : entries) t.push_back(e);
    return t;
}

// Leg colour 0 leaves the drawn colour to the preview code, so the tests can compare figures with
// the preview constants instead of the colours the scene builder gave its legs.
Chart BlackLegs(void (*build)(Chart&)) {
    Chart c;
    build(c);
    for (auto& l : c.Legs) l.Color = 0;
    return c;
}

// Everything one drawing needs, with the route preview switched on and the ATC preview off until a
// test says otherwise.
struct PreviewRig {
    ChartDrawRig rig;
    RouteChartArray routeCharts;
    FlightPlan plan;
    std::map<int32_t, Chart> stored;  // candidate charts by number
    // Numbers in the order the loader was called, kept so that a test can also prove that a
    // candidate was not requested.
    std::vector<int32_t> asked;
    int32_t previewRoutes = 1, previewAtc = 0;
    // The loader returns a reference, so the chart it gives for an unknown number has to outlive
    // the call; a local one would dangle.
    Chart emptyChart;

    PreviewRig() {
        plan.Route.Departure.Lon = 10.08, plan.Route.Departure.Lat = 46;
        plan.Route.Destination.Lon = 10.3, plan.Route.Destination.Lat = 46.2;
    }
    // Set charts, modes and view before this call: the input and the view are built afresh here
    // from the rig's current state.
    void Draw() {
        RoutePreviewInput in{routeCharts, plan,
                             [this](int32_t n) -> const Chart& {
                                 // Recorded before the lookup, so a number without a stored chart
                                 // is still counted as asked for.
                                 asked.push_back(n);
                                 auto it = stored.find(n);
                                 return it == stored.end() ? emptyChart : it->second;
                             },
                             previewRoutes, previewAtc};
        ChartDrawView v = rig.View();
        DrawRoutePreviews(v, in);
    }
    // Lines and arcs, the path figures of the charts.
    std::vector<RecordedFigure> Paths() const {
        // Keeps the recording order, which the wide-then-thin test depends on, and leaves out
        // other operations such as printed text.
        std::vector<RecordedFigure> out;
        for (const auto& f : rig.canvas.Figures())
            if (f.op == CanvasOp::Line || f.op == CanvasOp::Arc) out.push_back(f);
        return out;
    }
};

TEST(RoutePreviews, AtcCandidatesOnlyWhenRoutesAreOff) {
    PreviewRig t;
    t.previewRoutes = 0;
    t.previewAtc = 1;
    // Both an en-route chart and a SID chart sit in their slots, so the test would notice if
    // either were drawn while routes are off.
    BuildEnRouteScene(t.routeCharts[kSlotEnRoute], 4);
    t.routeCharts[kSlotSid] = BlackLegs(BuildSidScene);
    for (auto& m : t.plan.Route.SlotMode) m = kSlotModeAtc;
    // Candidate 21 has selection value 0 and must not be loaded; the expected list 11, 12, 13 also
    // fixes the order SID, STAR, approach.
    t.plan.Route.SidCharts = Choices({{11, 1}, {21, 0}});
    t.plan.Route.StarCharts = Choices({{12, 1}});
    t.plan.Route.ApproachCharts = Choices({{13, 1}});
    t.stored[11] = BlackLegs(BuildSidScene);
    t.stored[12] = BlackLegs(BuildStarScene);
    t.stored[13] = BlackLegs(BuildApproachScene);
    t.Draw();
    EXPECT_EQ(t.asked, (std::vector<int32_t>{11, 12, 13}));
    const auto paths = t.Paths();
    // Without this the colour loop below would pass on an empty drawing.
    ASSERT_FALSE(paths.empty());
    for (const auto& f : paths) {
        // Candidates in their own colour (or red where a construction fails), never the en-route
        // chart's direct line or the route colour.
        EXPECT_NE(f.fore, MakeColour(0, 192, 192));
        EXPECT_NE(f.fore, kRoutePreviewColor);
    }
    int candidateLines = 0;
    for (const auto& f : paths)
        if (f.fore == kCandidateChartColor) ++candidateLines;
    EXPECT_GT(candidateLines, 5);
}

TEST(RoutePreviews, ChosenSidLegsWideThenTheWholeSidThin) {
    PreviewRig t;
    t.routeCharts[kSlotSid] = BlackLegs(BuildSidScene);
    t.plan.Route.SlotMode[kSlotSid] = kSlotModeList;
    // Selecting leg 3 alone is enough: the legs that join it to the runway are added to the wide
    // chain, as the count of four wide figures shows.
    t.plan.Route.SidLegs = Choices({{3, 1}, {2, 0}});
    t.Draw();
    const auto paths = t.Paths();
    ASSERT_FALSE(paths.empty());
    // Counts the leading run of width 2 figures; everything after it must have width 1, so the two
    // passes cannot be interleaved.
    size_t wide = 0;
    while (wide < paths.size() && paths[wide].width == 2) ++wide;
    // The transition's line, the main leg up to the branch (its fly-over turn: arc and line),
    // the runway leg up to the main leg (one line; its first segment has no start).
    EXPECT_EQ(wide, 4u);
    for (size_t i = wide; i < paths.size(); ++i) EXPECT_EQ(paths[i].width, 1) << i;
    for (const auto& f : paths) EXPECT_EQ(f.fore, kRoutePreviewColor);
    EXPECT_GT(paths.size() - wide, wide);  // the whole chart is more than the chain
}

TEST(RoutePreviews, EnRouteChartWideInTheRouteColour) {
    PreviewRig t;
    t.rig.CentreView(10, 46.5, 12, 16);
    BuildEnRouteScene(t.routeCharts[kSlotEnRoute], 4);
    t.Draw();
    int route = 0;
    for (const auto& f : t.Paths()) {
        EXPECT_EQ(f.width, 2);
        // Figures in other colours are allowed here, so the route-coloured ones are counted
        // separately: 1 + 4 + 1 = 6.
        if (f.fore == kRoutePreviewColor) ++route;
    }
    // One line from each airport leg (their first segments have no start) and the route leg's 4.
    EXPECT_EQ(route, 1 + 4 + 1);
}

// The first three cases vary the slot and expect a label; each of the last three breaks one
// condition and expects nothing at all.
TEST(RoutePreviews, VectorsLabelNeedsAnEnRouteChartAndLevelOne) {
    struct Case {
        const char* name;
        bool enRoute;
        double zoom;
        bool emptyRouteLeg;
        int slot;
        // Second line of the label, or null where neither text nor vectors line may appear.
        const char* second;
    };
    const Case cases[] = {
        {"sid", true, 256, false, kSlotSid, "for SID"},
        {"star", true, 256, false, kSlotStar, "for STAR"},
        {"approach", true, 256, false, kSlotApproach, "for Approach"},
        {"no en-route chart", false, 256, false, kSlotSid, nullptr},
        {"level 0", true, 10, false, kSlotSid, nullptr},
        {"route leg without segments", true, 256, true, kSlotSid, nullptr},
    };
    for (const auto& c : cases) {
        PreviewRig t;
        t.previewAtc = 1;
        // Zoom 256 is close enough for the label, while 10 falls to level 0 and suppresses it.
        t.rig.CentreView(10.1, 46.1, 1.5, c.zoom);
        if (c.enRoute) {
            Chart& e = t.routeCharts[kSlotEnRoute];
            e.Header.Kind = kChartEnRoute;
            AddSceneLeg(e, kLegEnRouteDeparture, "D", 0);
            const int32_t route = AddSceneLeg(e, kLegEnRouteRoute, "R", 0);
            const int32_t a = AddSceneFix(e, "A", 10.2f, 46.1f);
            const int32_t b = AddSceneFix(e, "B", 10.3f, 46.3f);
            // Leaving out this segment keeps the route leg itself in the chart, so the last case
            // tests an empty leg and not a missing one.
            if (!c.emptyRouteLeg) AddSceneSegment(e, route, kSegmentStandard, a, b);
        }
        t.plan.Route.SlotMode[static_cast<size_t>(c.slot)] = kSlotModeAtc;
        // Number -1 marks radar vectors instead of a chart number. All three lists carry it, so
        // the slot mode set above alone decides which label appears.
        const auto vectors = Choices({{-1, 1}});
        t.plan.Route.SidCharts = t.plan.Route.StarCharts = t.plan.Route.ApproachCharts = vectors;
        t.previewRoutes = 0;  // the en-route chart itself stays off
        t.Draw();
        const auto texts = t.rig.canvas.Texts();
        const int blue = [&] {
            int n = 0;
            for (const auto& f : t.rig.Of(CanvasOp::Line))
                if (f.fore == kVectorsLineColor) ++n;
            return n;
        }();
        // Cases without a label end here, before the text list is indexed.
        if (!c.second) {
            EXPECT_TRUE(texts.empty()) << c.name;
            EXPECT_EQ(blue, 0) << c.name;
            continue;
        }
        ASSERT_EQ(texts.size(), 2u) << c.name;
        EXPECT_EQ(texts[0], "Vectors") << c.name;
        EXPECT_EQ(texts[1], c.second) << c.name;
        // The SID case draws one vectors line along with its label; STAR and approach print the
        // label without it.
        EXPECT_EQ(blue, c.slot == kSlotSid ? 1 : 0) << c.name;
        for (const auto& f : t.rig.Of(CanvasOp::Print))
            EXPECT_EQ(f.fore, kCandidateChartColor) << c.name;
    }
}

TEST(RoutePreviews, UnselectedEntriesAndForeignLegIdsDrawNothing) {
    PreviewRig t;
    t.previewAtc = 1;
    t.routeCharts[kSlotSid] = BlackLegs(BuildSidScene);
    t.plan.Route.SlotMode[kSlotSid] = kSlotModeList;
    // Leg 3 exists but is unselected, while 0, 9 and -1 are selected but name no leg of this SID,
    // so no wide chain may appear.
    t.plan.Route.SidLegs = Choices({{3, 0}, {0, 1}, {9, 1}, {-1, 1}});
    t.plan.Route.SlotMode[kSlotStar] = kSlotModeAtc;
    // Neither the unselected chart nor the unselected vectors entry may reach the loader.
    t.plan.Route.StarCharts = Choices({{12, 0}, {-1, 0}});
    t.Draw();
    EXPECT_TRUE(t.asked.empty());
    for (const auto& f : t.Paths()) EXPECT_EQ(f.width, 1);  // only the thin whole SID
}

TEST(RoutePreviews, CandidateThatCannotBeLoadedIsEmptyWithoutAMessage) {
    // Installed before the load, so that a message box would be recorded here and fail the last
    // check.
    ScopedScriptedMessages messages;
    DataStore store;
    ChartCache cache(store);
    const CandidateChartLoader load = CandidateLoaderOf(cache);
    // The store is empty, so number 4711 has no chart; the loader still has to return a usable
    // reference, to a chart with kind 0 and no legs.
    const Chart& c = load(4711);
    EXPECT_EQ(c.Header.Kind, 0);
    EXPECT_EQ(c.Legs.UpperBound(), 0);
    EXPECT_TRUE(messages.shown().empty());
}

}  // namespace
}  // namespace vp
