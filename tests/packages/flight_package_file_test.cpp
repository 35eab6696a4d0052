// The flight package as the export writes it, byte for byte.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>

#include "charts/chart_files.h"
#include "core/charts/chart_codes.h"
#include "core/store/catalogue_files.h"
#include "core/store/store_paths.h"
#include "flightplan/plan_files.h"
#include "package_test_store.h"
#include "packages/flight_package_export.h"
#include "platform/message_service.h"

namespace vp {
namespace {

using testing::PackageTestStore;

// A packed ChartHeader written field by field, FileNumber given.
void PutHeader(RecordWriter& w, const ChartHeader& h, int16_t fileNumber) {
    // The order of these calls is the record layout the tests compare against, longitude before
    // latitude; it must follow any change to the packed header.
    w.WriteInteger(h.Kind);
    w.WriteString(h.Name);
    w.WriteString(h.DepName);
    w.WriteString(h.DepIcao);
    w.WriteSingle(h.DepLon);
    w.WriteSingle(h.DepLat);
    w.WriteString(h.DestName);
    w.WriteString(h.DestIcao);
    w.WriteSingle(h.DestLon);
    w.WriteSingle(h.DestLat);
    // The number comes from the caller because the package numbers its files by their place in a
    // list, not by the store's own file numbers.
    w.WriteInteger(fileNumber);
    w.WriteLong(h.Number);
    w.WriteLong(h.SaveCount);
}

// The empty entry at index 0 of a list. 28 bytes are the fixed fields of PutHeader (2 + 16 + 2 +
// 8) and 10 are its five strings, each with only a two-byte length of zero.
void PutEmptyEntry(RecordWriter& w) {
    for (int i = 0; i < 28 + 10; ++i) w.WriteByte(0);
}

// The search resumes one byte after the start of each match, so overlapping matches are counted
// too.
size_t CountOccurrences(const std::vector<uint8_t>& hay, const std::vector<uint8_t>& needle) {
    size_t n = 0;
    for (auto it = hay.begin();
         (it = std::search(it, hay.end(), needle.begin(), needle.end())) != hay.end(); ++it)
        ++n;
    return n;
}

// Gives the bytes a chart file has inside a package. The chart is taken by value, so the new
// number does not reach the caller's chart.
std::vector<uint8_t> ChartFileBytes(Chart c, int16_t fileNumber) {
    c.Header.FileNumber = fileNumber;
    RecordWriter w;
    WriteChartFile(w, c);
    return w.Bytes();
}

class FlightPackageFile : public ::testing::Test {
  protected:
    // Declared before the store, so it is built first and destroyed last and is in place for the
    // store's whole life.
    ScopedScriptedMessages messages;
    PackageTestStore s;
};

// Builds the expected package by hand: signature and number, then three lists (plans, used charts,
// chosen charts), then the plan file and the chart files in list order.
TEST_F(FlightPackageFile, OnePlanWithSidAndStarHoldsOnePlanTwoChartsAndAnEmptyChosenList) {
    const int32_t sid = s.AddChart(kChartSid, "WILL2D");
    const int32_t star = s.AddChart(kChartStar, "GIPOL1A");
    const int32_t plan = s.AddPlan("Zurich hop", sid, 0, star, 0);
    const auto path = s.home.path() / "ExportImport" / "Flight Package.fpk";
    FlightPackageLists lists;
    // A tag with a leading minus selects a flight plan, a plain number a chart. The plan brings
    // its own charts into the used list.
    GatherExportLists(s.store, {"-" + std::to_string(plan)}, lists);
    ASSERT_TRUE(WriteFlightPackage(s.store, path, lists));

    RecordWriter w;
    w.WritePlainText("J22d56");
    // Given as bits so that the four bytes are fixed exactly, without relying on how a decimal
    // literal is rounded.
    w.WriteSingle(std::bit_cast<float>(0x3F8CCCCDu));
    // Each list starts with its upper bound and a zero, then its entries from index 0, so a bound
    // of 1 is followed by two entries.
    w.WriteLong(1);
    w.WriteLong(0);
    PutEmptyEntry(w);
    PutHeader(w, s.store.FlightPlanCatalog[1], 1);
    w.WriteLong(2);
    w.WriteLong(0);
    PutEmptyEntry(w);
    PutHeader(w, s.store.ChartCatalog[1], 1);
    PutHeader(w, s.store.ChartCatalog[2], 2);
    // An empty list is not left out: with upper bound 0 it still writes its entry 0.
    w.WriteLong(0);
    w.WriteLong(0);
    PutEmptyEntry(w);
    FlightPlan p = s.LoadedPlan(plan);
    // Plans and charts are numbered separately, each from 1, so the plan and the first chart both
    // carry 1.
    p.Header.FileNumber = 1;
    WriteFlightPlanFile(w, p);
    const auto sidBytes = ChartFileBytes(s.LoadedChart(sid), 1);
    const auto starBytes = ChartFileBytes(s.LoadedChart(star), 2);
    w.WriteBytes(sidBytes);
    w.WriteBytes(starBytes);
    EXPECT_EQ(testing::ReadBytes(path), w.Bytes());
    EXPECT_TRUE(messages.shown().empty());
    EXPECT_FALSE(std::filesystem::exists(s.home.path() / "temp" / "Export.tmp"));
}

TEST_F(FlightPackageFile, ChartChosenAndUsedStandsInBothListsAndTwiceInTheBody) {
    const int32_t sid = s.AddChart(kChartSid, "WILL2D");
    const int32_t plan = s.AddPlan("Zurich hop", sid, 0, 0, 0);
    const auto bytes = s.PackageOf({"-" + std::to_string(plan), std::to_string(sid)});
    FlightPackage p;
    ASSERT_TRUE(DecodeFlightPackage(bytes, "p.fpk", p));
    ASSERT_EQ(p.UsedCharts.UpperBound(), 1);
    ASSERT_EQ(p.ChosenCharts.UpperBound(), 1);
    EXPECT_EQ(p.UsedCharts[1].Number, s.store.ChartCatalog[sid].Number);
    EXPECT_EQ(p.ChosenCharts[1].Number, s.store.ChartCatalog[sid].Number);
    // Searching for the file numbered 1 and finding it twice shows that each list numbers its
    // charts from 1 and writes its own copy.
    EXPECT_EQ(CountOccurrences(bytes, ChartFileBytes(s.LoadedChart(sid), 1)), 2u);
}

TEST_F(FlightPackageFile, PlanWhoseChartWasDeletedExportsWithoutIt) {
    const int32_t sid = s.AddChart(kChartSid, "WILL2D");
    const int32_t star = s.AddChart(kChartStar, "GIPOL1A");
    const int32_t plan = s.AddPlan("Zurich hop", sid, 0, star, 0);
    // The STAR is deleted after the plan was saved with it. The used list must then close up to
    // one entry rather than keep an empty place.
    ASSERT_TRUE(DeleteCatalogueEntry(s.store, star, CatalogueKind::Charts));
    const FlightPackage p = s.DecodedPackageOf({"-" + std::to_string(plan)});
    ASSERT_EQ(p.UsedCharts.UpperBound(), 1);
    EXPECT_EQ(p.UsedCharts[1].Name, "WILL2D");
    EXPECT_EQ(p.Plans.UpperBound(), 1);
}

TEST_F(FlightPackageFile, UnloadablePlanKeepsItsEntryWithFileNumberZeroAndNothingInTheBody) {
    const int32_t plan = s.AddPlan("Gone", 0, 0, 0, 0);
    const int32_t kept = s.AddPlan("Kept", 0, 0, 0, 0);
    // Only the file goes; the catalogue entry stays, so the plan is still gathered but cannot be
    // loaded.
    std::filesystem::remove(
        NumberedFilePath(s.home.path(), CatalogueKind::FlightPlans, plan, false));
    const auto bytes = s.PackageOf({"-" + std::to_string(plan), "-" + std::to_string(kept)});
    FlightPackage p;
    ASSERT_TRUE(DecodeFlightPackage(bytes, "p.fpk", p));
    ASSERT_EQ(p.Plans.UpperBound(), 2);
    EXPECT_EQ(p.Plans[1].FileNumber, 0);
    EXPECT_EQ(p.Plans[1].Name, "Gone");
    // The number is the place in the list. The failed plan before it does not shift it to 1, and
    // the record is found under the same index.
    EXPECT_EQ(p.Plans[2].FileNumber, 2);
    EXPECT_EQ(p.PlanRecords[2].Header.Name, "Kept");
    FlightPlan k = s.LoadedPlan(kept);
    k.Header.FileNumber = 2;
    RecordWriter w;
    WriteFlightPlanFile(w, k);
    // The body is exactly the one plan file that loaded.
    ASSERT_GE(bytes.size(), w.Bytes().size());
    EXPECT_TRUE(std::equal(w.Bytes().begin(), w.Bytes().end(), bytes.end() - w.Bytes().size()));
    // One signature opens the package and the other belongs to the one plan file. A second plan
    // file in front of it would pass the comparison of the tail but make this count 3.
    EXPECT_EQ(CountOccurrences(bytes, {'J', '2', '2', 'd', '5', '6'}), 2u);
}

TEST_F(FlightPackageFile, GatheringSkipsTagsThatAreNotNumbersAndKindShortNames) {
    const int32_t sid = s.AddChart(kChartSid, "WILL2D");
    FlightPackageLists lists;
    // The empty text and "x1" are not numbers, and 999 lies beyond a catalogue of one chart; all
    // three are skipped without ending the gathering.
    GatherExportLists(s.store, {"", "x1", std::to_string(sid), "999"}, lists);
    EXPECT_EQ(lists.ChosenCharts.UpperBound(), 1);
    EXPECT_EQ(lists.Plans.UpperBound(), 0);
    const std::pair<int, const char*> names[] = {{0, ""},     {1, ""},    {2, "SID"}, {3, "ER"},
                                                 {4, "STAR"}, {5, "APP"}, {6, ""}};
    for (const auto& [kind, text] : names) EXPECT_EQ(ChartKindShortName(kind), text) << kind;
}

TEST_F(FlightPackageFile, FailedWriteIsReportedAndLeavesNoPackage) {
    s.AddChart(kChartSid, "WILL2D");
    // A plain file now holds the name of the export folder, so neither the folder nor the package
    // inside it can be created.
    const auto blocker = s.home.Write("ExportImport", "a file where the folder should be");
    const auto path = blocker / "Flight Package.fpk";
    FlightPackageLists lists;
    GatherExportLists(s.store, {"1"}, lists);
    // Taken after the blocker is written, so the comparison at the end also catches a leftover
    // temporary file anywhere in the home folder.
    const auto before = testing::SnapshotFolder(s.home.path());
    EXPECT_FALSE(WriteFlightPackage(s.store, path, lists));
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_NE(messages.shown()[0].text.find("Flight Package.fpk"), std::string::npos);
    EXPECT_EQ(testing::SnapshotFolder(s.home.path()), before);
}

}  // namespace
}  // namespace vp
