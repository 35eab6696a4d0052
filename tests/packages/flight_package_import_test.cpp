// Importing flight packages: new items under new numbers, plans pointed at the copies.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "packages/flight_package_import.h"

#include <gtest/gtest.h>

#include <cstring>

#include "core/charts/chart_codes.h"
#include "core/store/store_paths.h"
#include "package_test_store.h"
#include "platform/message_service.h"
#include "platform/program_end.h"

namespace vp {
namespace {

using testing::PackageTestStore;

// These tests carry items from one store to another: charts and plans are added to source, packed
// and decoded into a FlightPackage, then imported into s through a list of rows. A negative row
// names a plan by its place in the package, a positive one a chosen chart. The results are read
// back both from the catalogues in memory and from the saved files, so the two must agree. SetUp
// puts one chart and one plan into s beforehand, so whatever is imported there starts at slot 2.
// Messages are captured by the scripted service, which lets a test demand silence or an exact
// text.
class FlightPackageImport : public ::testing::Test {
  protected:
    ScopedScriptedMessages messages;
    PackageTestStore source;  // the exporting installation
    PackageTestStore s;       // the importing one

    void SetUp() override {
        // The importer already has items of its own, so new numbers and slots differ.
        s.AddChart(kChartApproach, "ILS14");
        s.AddPlan("Own plan", 1, 0, 0, 0);
    }
    // The rows FillImportList gives: every stored plan, then every stored chosen chart.
    static std::vector<int32_t> AllRows(const FlightPackage& p) {
        // Two stored plans and one stored chosen chart give {-1, -2, 1}.
        std::vector<int32_t> rows;
        // Entries count from 1, which is what lets the sign tell plans from charts. A FileNumber
        // of 0 marks an entry listed without a record, so it gets no row.
        for (int32_t i = 1; i <= p.Plans.UpperBound(); ++i)
            if (p.Plans[i].FileNumber > 0) rows.push_back(-i);
        for (int32_t i = 1; i <= p.ChosenCharts.UpperBound(); ++i)
            if (p.ChosenCharts[i].FileNumber > 0) rows.push_back(i);
        return rows;
    }
};

TEST_F(FlightPackageImport, ImportingTwiceGivesEveryItemTwiceWithNewNumbersSlotsAndNames) {
    const int32_t sid = source.AddChart(kChartSid, "WILL2D");
    const int32_t star = source.AddChart(kChartStar, "GIPOL1A");
    const int32_t plan = source.AddPlan("Hop", sid, 0, star, 0);
    // A minus sign before the number selects a plan for export, a bare number a chart. The two
    // charts are not selected here; they come along because the plan uses them.
    const FlightPackage p = source.DecodedPackageOf({"-" + std::to_string(plan)});
    ASSERT_TRUE(ImportFlightPackage(s.store, p, AllRows(p)));
    ASSERT_TRUE(ImportFlightPackage(s.store, p, AllRows(p)));
    // One own chart and two imports of two charts make 5; one own plan and two imports of one make
    // 3.
    ASSERT_EQ(s.store.ChartCatalog.UpperBound(), 5);
    ASSERT_EQ(s.store.FlightPlanCatalog.UpperBound(), 3);
    const std::vector<std::pair<int32_t, std::string>> charts = {
        {2, "{I}WILL2D"}, {3, "{I}GIPOL1A"}, {4, "{I}WILL2D"}, {5, "{I}GIPOL1A"}};
    for (const auto& [slot, name] : charts) {
        const ChartHeader& e = s.store.ChartCatalog[slot];
        EXPECT_EQ(e.Name, name);
        EXPECT_EQ(e.FileNumber, slot);
        EXPECT_EQ(e.Number, slot);  // 1 was the importer's own chart
        // The header saved in the chart file has to match the catalogue entry field for field.
        EXPECT_EQ(s.LoadedChart(slot).Header, e);
    }
    for (int32_t slot : {2, 3}) {
        const FlightPlan loaded = s.LoadedPlan(slot);
        EXPECT_EQ(loaded.Header.Name, "{I}Hop");
        EXPECT_EQ(loaded.Header.Number, slot);
        EXPECT_EQ(loaded.Header, s.store.FlightPlanCatalog[slot]);
    }
    // Each import points its plan at its own copies: the first at chart 2, the second at chart 4,
    // although the names are the same. Matching by name would join the second plan to the first
    // import's charts.
    EXPECT_EQ(s.LoadedPlan(2).Route.SidChart, 2);
    EXPECT_EQ(s.LoadedPlan(3).Route.SidChart, 4);
    EXPECT_EQ(s.LoadedPlan(3).Route.SlotChart[3].FileNumber, 5);
    // After the import the counter equals the last number given out, not the next free one: five
    // charts, and the value is 5.
    EXPECT_EQ(s.store.NextChartNumber, 5);
    EXPECT_EQ(s.store.NextPlanNumber, 3);
    EXPECT_TRUE(messages.shown().empty());
}

TEST_F(FlightPackageImport, TwoPlansSharingAStarImportItOnceAndBothPointAtIt) {
    const int32_t star = source.AddChart(kChartStar, "GIPOL1A");
    const int32_t a = source.AddPlan("A", 0, 0, star, 0);
    const int32_t b = source.AddPlan("B", 0, 0, star, 0);
    const FlightPackage p =
        source.DecodedPackageOf({"-" + std::to_string(a), "-" + std::to_string(b)});
    ASSERT_TRUE(ImportFlightPackage(s.store, p, AllRows(p)));
    // The importer's own chart and a single copy of the shared STAR; a copy for each plan would
    // make 3.
    ASSERT_EQ(s.store.ChartCatalog.UpperBound(), 2);
    for (int32_t slot : {2, 3}) {
        const FlightPlan plan = s.LoadedPlan(slot);
        // StarChart holds the chart's number, while the slot entry holds both number and file
        // number, so all three must be moved to the copy together.
        EXPECT_EQ(plan.Route.StarChart, s.store.ChartCatalog[2].Number);
        EXPECT_EQ(plan.Route.SlotChart[3].Number, s.store.ChartCatalog[2].Number);
        EXPECT_EQ(plan.Route.SlotChart[3].FileNumber, 2);
        EXPECT_EQ(plan.Route.SidCharts.UpperBound(), 0);  // choice lists emptied
    }
}

TEST_F(FlightPackageImport, RemovedPlanRowLeavesItsChartsOutUnlessAnotherPlanNeedsThem) {
    const int32_t sid = source.AddChart(kChartSid, "WILL2D");
    const int32_t star = source.AddChart(kChartStar, "GIPOL1A");
    const int32_t a = source.AddPlan("A", sid, 0, star, 0);
    const int32_t b = source.AddPlan("B", 0, 0, star, 0);
    const FlightPackage p =
        source.DecodedPackageOf({"-" + std::to_string(a), "-" + std::to_string(b)});
    // Only the row of plan B is passed. The SID was used by plan A alone and stays out, while the
    // STAR is still needed by B.
    ASSERT_TRUE(ImportFlightPackage(s.store, p, {-2}));  // row of plan A removed
    ASSERT_EQ(s.store.ChartCatalog.UpperBound(), 2);
    EXPECT_EQ(s.store.ChartCatalog[2].Name, "{I}GIPOL1A");
    ASSERT_EQ(s.store.FlightPlanCatalog.UpperBound(), 2);
    EXPECT_EQ(s.store.FlightPlanCatalog[2].Name, "{I}B");
}

TEST_F(FlightPackageImport, ChartMissingFromThePackageClearsThatSlot) {
    const int32_t sid = source.AddChart(kChartSid, "WILL2D");
    const int32_t star = source.AddChart(kChartStar, "GIPOL1A");
    const int32_t plan = source.AddPlan("Hop", sid, 0, star, 0);
    // The file has to go after the plan is added and before the package is made, so that the
    // export meets a plan whose chart cannot be read.
    std::filesystem::remove(
        NumberedFilePath(source.home.path(), CatalogueKind::Charts, star, false));
    const FlightPackage p = source.DecodedPackageOf({"-" + std::to_string(plan)});
    // The used charts are listed as SID, then STAR. The STAR keeps its entry 2 but has no record.
    ASSERT_EQ(p.UsedCharts[2].FileNumber, 0);
    ASSERT_TRUE(ImportFlightPackage(s.store, p, AllRows(p)));
    const FlightPlan imported = s.LoadedPlan(2);
    // The chart's old number must not survive: in the importing store it could belong to a
    // different chart. The route field and both numbers in the slot are cleared.
    EXPECT_EQ(imported.Route.StarChart, 0);
    EXPECT_EQ(imported.Route.SlotChart[3].Number, 0);
    EXPECT_EQ(imported.Route.SlotChart[3].FileNumber, 0);
    // The loss of one chart leaves the other slots alone, so the SID still points at its copy.
    EXPECT_EQ(imported.Route.SidChart, s.store.ChartCatalog[2].Number);
    EXPECT_EQ(s.store.ChartCatalog.UpperBound(), 2);
}

TEST_F(FlightPackageImport, CataloguesEndWithChosenChartsThenUsedChartsAndPlansInRowOrder) {
    const int32_t sid = source.AddChart(kChartSid, "SID1");
    const int32_t star = source.AddChart(kChartStar, "STAR1");
    const int32_t app = source.AddChart(kChartApproach, "APP1");
    const int32_t er = source.AddChart(kChartEnRoute, "ER1");
    const int32_t a = source.AddPlan("A", sid, er, star, 0);
    const int32_t b = source.AddPlan("B", 0, 0, 0, app);
    const FlightPackage p =
        source.DecodedPackageOf({"-" + std::to_string(a), "-" + std::to_string(b),
                                 std::to_string(star), std::to_string(app)});
    // Rows reordered as a sorted list might show them.
    ASSERT_TRUE(ImportFlightPackage(s.store, p, {2, -2, 1, -1}));
    std::vector<std::string> charts, plans;
    // Slot 1 holds the importer's own item, so collecting starts at 2.
    for (int32_t i = 2; i <= s.store.ChartCatalog.UpperBound(); ++i)
        charts.push_back(s.store.ChartCatalog[i].Name);
    for (int32_t i = 2; i <= s.store.FlightPlanCatalog.UpperBound(); ++i)
        plans.push_back(s.store.FlightPlanCatalog[i].Name);
    // Rows {2, -2, 1, -1} mean APP1, plan B, STAR1, plan A. The chosen charts therefore take slots
    // 2 and 3 in row order, and the charts that only plan A brings, SID1 and ER1, follow in 4 and
    // 5. Plan B gets slot 2 and plan A slot 3.
    EXPECT_EQ(charts, (std::vector<std::string>{"{I}APP1", "{I}STAR1", "{I}SID1", "{I}ER1"}));
    EXPECT_EQ(plans, (std::vector<std::string>{"{I}B", "{I}A"}));
    // The chosen STAR, also used by plan A, came once, as the chosen chart.
    EXPECT_EQ(s.LoadedPlan(3).Route.SlotChart[3].FileNumber, 3);
    EXPECT_EQ(s.LoadedPlan(3).Route.SlotChart[2].FileNumber, 5);
}

TEST_F(FlightPackageImport, VersionsOneZeroAndOneOneAreReadLaterAndNinetyHundredthsRefused) {
    const int32_t plan = source.AddPlan("Hop", 0, 0, 0, 0);
    const auto bytes = source.PackageOf({"-" + std::to_string(plan)});
    struct Case {
        uint32_t bits;
        bool read;
        const char* shown;
    };
    // The versions are given as the bits of a float, so the stored value is exact. The first two
    // are read; the others are refused, and the message shows them with two decimals.
    const Case cases[] = {{0x3F800000u, true, ""},
                          {0x3F8CCCCDu, true, ""},
                          {0x3F99999Au, false, "Version 1.20"},
                          {0x3F666666u, false, "Version 0.90"}};
    for (const auto& c : cases) {
        // Cleared for each case, so that the count of one below belongs to this case alone.
        messages.Clear();
        auto patched = bytes;
        // The version lies at bytes 6 to 9, behind the six bytes of the signature.
        std::memcpy(patched.data() + 6, &c.bits, 4);
        FlightPackage p;
        EXPECT_EQ(DecodeFlightPackage(patched, "p.fpk", p), c.read) << c.shown;
        if (c.read) continue;
        ASSERT_EQ(messages.shown().size(), 1u);
        EXPECT_EQ(
            messages.shown()[0].text,
            std::string("Error: Invalid Version \r\nThis Flight Package has been saved for ") +
                c.shown + ". It cannot be used !");
        EXPECT_EQ(messages.shown()[0].icon, MsgIcon::Warning);
    }
}

// Names from outside never steer the plan-file writers out of their folders, and device
// names, trailing dots and control characters are made plain as the export does.
TEST_F(FlightPackageImport, ImportedPlanFileNamesBecomePlainNames) {
    struct Case {
        std::string fs2000, efis, proFlight;
    };
    // Path separators, colons, question marks and tabs turn into underscores one for one. A device
    // name gets an underscore in front, and each dot or space at the end becomes one: the three
    // characters behind "plan" give three underscores.
    const std::pair<Case, Case> cases[] = {
        {{"..\\..\\Windows\\evil.PLN", "/etc/passwd", "C:name?.pfp"},
         {".._.._Windows_evil.PLN", "_etc_passwd", "C_name_.pfp"}},
        {{"CON.PLN", "plan. .", "a\tb.pfp"}, {"_CON.PLN", "plan___", "a_b.pfp"}},
    };
    for (const auto& [in, out] : cases) {
        PackageTestStore target;
        const int32_t plan = source.AddPlan("Hop", 0, 0, 0, 0);
        FlightPackage p = source.DecodedPackageOf({"-" + std::to_string(plan)});
        // The names are set after decoding, past anything the export does to them, so the import
        // itself has to make them plain.
        p.PlanRecords[1].Targets.Fs2000File = in.fs2000;
        p.PlanRecords[1].Targets.EfisFile = in.efis;
        p.PlanRecords[1].Targets.ProFlightFile = in.proFlight;
        ASSERT_TRUE(ImportFlightPackage(target.store, p, {-1}));
        // The target is new and empty in every round, so the plan lands in slot 1.
        const FlightPlan imported = target.LoadedPlan(1);
        EXPECT_EQ(imported.Targets.Fs2000File, out.fs2000);
        EXPECT_EQ(imported.Targets.EfisFile, out.efis);
        EXPECT_EQ(imported.Targets.ProFlightFile, out.proFlight);
    }
}

TEST_F(FlightPackageImport, NumberMapFindsTheFirstEntryOfANumber) {
    ChartNumberMap map;
    map.push_back({7, 0, 0});
    map.push_back({9, 3, 4});
    map.push_back({9, 5, 6});
    // Positions count from 1, which leaves 0 to mean that the number is not there. With 9 entered
    // twice, the earlier entry at 2 wins over the one at 3.
    EXPECT_EQ(FindNumberMapEntry(9, map), 2);
    EXPECT_EQ(FindNumberMapEntry(7, map), 1);
    EXPECT_EQ(FindNumberMapEntry(8, map), 0);
}

}  // namespace
}  // namespace vp
