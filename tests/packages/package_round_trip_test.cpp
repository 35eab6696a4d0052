// Both package formats read and written again give the same bytes; exported records come
// back from an import unchanged but for what the import sets.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "charts/chart_files.h"
#include "core/charts/chart_codes.h"
#include "core/store/store_paths.h"
#include "flightplan/plan_files.h"
#include "package_test_store.h"
#include "packages/flight_package_import.h"
#include "platform/message_service.h"
#include "scenery_test_areas.h"

namespace vp {
namespace {

// The tests here compare bytes rather than fields, so a value lost or altered on the way shows up
// without being named. Whole packages are decoded, encoded again and compared. Single charts and
// plans are imported into an empty store, and both sides are then written through a RecordWriter,
// once the fields that the import sets have been made equal. An area file is followed through
// export, reading and import.
std::vector<uint8_t> ChartBytes(const Chart& c) {
    RecordWriter w;
    WriteChartFile(w, c);
    return w.Bytes();
}

std::vector<uint8_t> PlanBytes(const FlightPlan& p) {
    RecordWriter w;
    WriteFlightPlanFile(w, p);
    return w.Bytes();
}

class PackageRoundTrip : public ::testing::Test {
  protected:
    ScopedScriptedMessages messages;
};

TEST_F(PackageRoundTrip, ReadThenWriteGivesTheSameBytesInBothFormats) {
    testing::PackageTestStore s;
    const int32_t sid = s.AddChart(kChartSid, "WILL2D");
    const int32_t er = s.AddChart(kChartEnRoute, "LSZH-LSGG");
    const int32_t plan = s.AddPlan("Hop", sid, er, 0, 0);
    const int32_t gone = s.AddPlan("Gone", 0, 0, 0, 0);
    // The plan stays in the catalogue without its file, so the package also carries an entry with
    // no record, and that has to survive the round trip too.
    std::filesystem::remove(
        NumberedFilePath(s.home.path(), CatalogueKind::FlightPlans, gone, false));
    const auto fpk =
        s.PackageOf({"-" + std::to_string(plan), "-" + std::to_string(gone), std::to_string(er)});
    FlightPackage p;
    ASSERT_TRUE(DecodeFlightPackage(fpk, "p.fpk", p));
    EXPECT_EQ(EncodeFlightPackage(p), fpk);

    testing::SceneryTestAreas a;
    const auto sca = EncodeSceneryPackage(a.Package("From the tests"));
    SceneryPackage read;
    ASSERT_TRUE(DecodeSceneryPackage(sca, "p.sca", read));
    EXPECT_EQ(EncodeSceneryPackage(read), sca);
    EXPECT_TRUE(messages.shown().empty());
}

TEST_F(PackageRoundTrip, ImportedRecordsEqualTheExportedOnesButForTheFieldsTheImportSets) {
    testing::PackageTestStore source, target;
    const int32_t sid = source.AddChart(kChartSid, "WILL2D");
    const int32_t star = source.AddChart(kChartStar, "GIPOL1A");
    const int32_t plan = source.AddPlan("Hop", sid, 0, star, 0);
    const FlightPackage p = source.DecodedPackageOf({"-" + std::to_string(plan)});
    ASSERT_TRUE(ImportFlightPackage(target.store, p, {-1}));
    // The target was empty, so the copies get the same slots as the originals and one number
    // serves both stores.
    for (int32_t slot : {sid, star}) {
        Chart imported = target.LoadedChart(slot);
        const Chart exported = source.LoadedChart(slot);
        EXPECT_EQ(imported.Header.Name, "{I}" + exported.Header.Name);
        EXPECT_EQ(imported.Header.SaveCount, exported.Header.SaveCount);
        // Only these three header fields may differ. Any other change makes the byte comparison
        // fail.
        imported.Header.Name = exported.Header.Name;
        imported.Header.Number = exported.Header.Number;
        imported.Header.FileNumber = exported.Header.FileNumber;
        EXPECT_EQ(ChartBytes(imported), ChartBytes(exported));
    }
    FlightPlan imported = target.LoadedPlan(1);
    FlightPlan exported = source.LoadedPlan(plan);
    // A plan is counted as saved once more by the import, while the charts above keep their count.
    EXPECT_EQ(imported.Header.SaveCount, exported.Header.SaveCount + 1);
    imported.Header = exported.Header;
    // The slots point at the copies (same slots and numbers here, as the target was empty).
    exported.Route.SidCharts.Reset();
    exported.Route.StarCharts.Reset();
    exported.Route.ApproachCharts.Reset();
    EXPECT_EQ(PlanBytes(imported), PlanBytes(exported));
}

TEST_F(PackageRoundTrip, TheImportedAreaFileIsByteIdentical) {
    testing::SceneryTestAreas a;
    const auto path = a.home.path() / "x.sca";
    ASSERT_TRUE(ExportSceneryArea(a.home.path(), path, "d", a.state.AreaList[1]));
    SceneryPackage p;
    ASSERT_TRUE(ReadSceneryPackage(path, p));
    const int32_t k = ImportSceneryPackage(a.home.path(), a.state, p, "n", "d");
    // The import returns the new area's slot, and 0 when it fails.
    ASSERT_GT(k, 0);
    EXPECT_EQ(a.AreaFileBytes(k), a.AreaFileBytes(1));
}

}  // namespace
}  // namespace vp
