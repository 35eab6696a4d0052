// SPDX-License-Identifier: GPL-3.0-or-later
// The scan statistics window: opcode counts of the last scan in a 17 x 17 grid, the scenery
// table sizes, and the name of a clicked opcode.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>

#include "core/areas/area_catalogue.h"
#include "platform/message_service.h"
#include "scenery/scan/area_scan.h"
#include "scenery/ui/scan_statistics_window.h"
#include "tests/core/area_fixtures.h"
#include "tests/scenery/bgl_test_support.h"
#include "tools/bglbuilder/bgl_geometry_code.h"
#include "tools/demoscenery/demo_scenery.h"
#include "tools/testsupport/qt_app.h"

namespace vp {
namespace {

// Creates the statistics window from an array of opcode counts and the scenery tables, then reads
// its cells and labels and clicks cells as a user would. The counts go to the grid G_Stat, the
// table sizes to the labels L_Anz, and a click puts the name of the opcode into T_Cmd. Row 0 and
// column 0 hold headings, so an opcode stands one row below its high digit and one column right of
// its low digit. These captions are in the order of L_Anz, and the sizes compared in the demo test
// must keep that order too.
const char* const kCaptions[kStatisticsLabelCount] = {
    "Airports:", "Runways:", "Taxiways:", "Buildings:", "Objects:", "Points:",
    "ILS:",      "VOR:",     "NDB:",      "Roads:",     "Rivers:"};

// The cell must lie in the grid, because item() gives null outside it. Counts come back with a
// leading space, as in " 12", headings without one.
std::string CellText(const Form1& f, int row, int column) {
    return f.G_Stat->item(row, column)->text().toStdString();
}

// The click goes to the viewport because visualItemRect gives its coordinates. Tests show the
// window first so that the cells are laid out.
void ClickCell(Form1& f, int row, int column) {
    const QRect r = f.G_Stat->visualItemRect(f.G_Stat->item(row, column));
    QTest::mouseClick(f.G_Stat->viewport(), Qt::LeftButton, {}, r.center());
}

class ScanStatistics : public ::testing::Test {
  protected:
    // Qt needs its application object before the first widget is constructed.
    void SetUp() override { testing::EnsureQtApplication(); }
};

TEST_F(ScanStatistics, BeforeAnyScanEveryCellAndLabelIsZero) {
    const std::array<int64_t, 256> counts{};
    const SceneryTables tables;
    Form1 f(counts, tables);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Scenery Area Statistics"));
    ASSERT_EQ(f.G_Stat->rowCount(), 17);
    ASSERT_EQ(f.G_Stat->columnCount(), 17);
    for (int r = 1; r < 17; ++r)
        for (int c = 1; c < 17; ++c) ASSERT_EQ(CellText(f, r, c), " 0") << r << "," << c;
    // Headings: the low digit across, the high digit down.
    EXPECT_EQ(CellText(f, 0, 1), "0");
    EXPECT_EQ(CellText(f, 0, 16), "F");
    EXPECT_EQ(CellText(f, 1, 0), "0");
    // Row 2 stands for the high digit 1, so its heading is the hexadecimal 10, the first opcode of
    // that row.
    EXPECT_EQ(CellText(f, 2, 0), "10");
    EXPECT_EQ(CellText(f, 16, 0), "F0");
    for (size_t i = 0; i < f.L_Anz.size(); ++i)
        EXPECT_EQ(f.L_Anz[i]->text().toStdString(), std::string(kCaptions[i]) + " 0");
}

TEST_F(ScanStatistics, TwelveRunwayCommandsShowInTheirCellAndAClickNamesThem) {
    bgltest::BglReader reader;
    bglbuild::SceneryCodeWriter code;
    bglbuild::RunwayCommandSpec runway;
    runway.Heading = 90;
    runway.LengthFt = 1000;
    runway.WidthFt = 100;
    for (int i = 0; i < 12; ++i) bglbuild::RunwayClassic(code, runway, 0x44);
    code.End();
    // Reading the block fills both the opcode counts and the tables that the window is given
    // below.
    reader.Block(bgltest::FileWithCode(code.Data()));

    Form1 f(reader.scan.OpcodeCounts, reader.tables);
    f.show();
    // Opcode 0x44 has the digits 4 and 4, which gives row 5, column 5.
    EXPECT_EQ(CellText(f, 5, 5), " 12");
    ClickCell(f, 5, 5);
    EXPECT_EQ(f.T_Cmd->text(), QStringLiteral("RUNWAY[32]: Render Runway"));
    ClickCell(f, 9, 10);  // 0x89
    EXPECT_EQ(f.T_Cmd->text(), QStringLiteral("INVALID"));
}

TEST_F(ScanStatistics, HeadingCellsNameNothing) {
    const std::array<int64_t, 256> counts{};
    const SceneryTables tables;
    Form1 f(counts, tables);
    f.show();
    for (auto [row, column] : {std::pair{2, 0}, {0, 5}, {1, 0}, {0, 0}, {16, 0}}) {
        // Puts a name into the field before each heading click, so an empty text afterwards shows
        // that the click cleared it.
        ClickCell(f, 1, 1);
        ASSERT_EQ(f.T_Cmd->text(), QStringLiteral("EOL[1]"));
        ClickCell(f, row, column);
        EXPECT_EQ(f.T_Cmd->text(), QString()) << row << "," << column;
    }
}

TEST_F(ScanStatistics, CountsBeyond32BitsAreShownWhole) {
    std::array<int64_t, 256> counts{};
    // Above the 32-bit range: cut to 32 bits, the cell would show 705032704.
    counts[0x44] = 5'000'000'000;
    counts[0xFF] = 1;
    const SceneryTables tables;
    Form1 f(counts, tables);
    EXPECT_EQ(CellText(f, 5, 5), " 5000000000");
    EXPECT_EQ(CellText(f, 16, 16), " 1");
}

TEST_F(ScanStatistics, DemoWorldLabelsShowItsTableSizes) {
    test::TempHome home;
    std::string error;
    const std::filesystem::path repo = std::filesystem::path(VP_TEST_DATA_DIR) / ".." / "..";
    ASSERT_TRUE(demo::BuildDemoScenery(repo, home.path(), home.path() / "sim", &error)) << error;
    ScopedScriptedMessages messages;
    AreaState areas;
    // The scan takes area 1 from this catalogue, so it must be read first.
    ASSERT_EQ(ReadAreaCatalogue(home.path(), areas), AreaCatalogueResult::Read);
    SceneryTables tables;
    ScanState scan;
    ScanDefaults options;
    ScanWindow window;
    ScanContext c{areas, tables, scan, options, window, {}, nullptr};
    c.decompress.home = home.path();
    ASSERT_EQ(ScanSceneryArea(c, 1, false), ScanOutcome::Completed);

    Form1 f(scan.OpcodeCounts, tables);
    // "Objects:" shows the surface table and "Points:" the surface points.
    const int32_t sizes[kStatisticsLabelCount] = {
        tables.AirportTable.Count(),  tables.RunwayTable.Count(),  tables.TaxiwayLines.Count(),
        tables.BuildingTable.Count(), tables.SurfaceTable.Count(), tables.SurfacePointTable.Count(),
        tables.IlsTable.Count(),      tables.VorTable.Count(),     tables.NdbTable.Count(),
        tables.RoadLines.Count(),     tables.RiverLines.Count()};
    // Guards against an empty demo world, where labels of 0 would match without proving anything.
    EXPECT_GT(sizes[0], 1000);
    EXPECT_GT(sizes[7], 1000);
    for (size_t i = 0; i < f.L_Anz.size(); ++i)
        EXPECT_EQ(f.L_Anz[i]->text().toStdString(),
                  std::string(kCaptions[i]) + " " + std::to_string(sizes[i]));
}

// The opcode is (row - 1) * 16 + (column - 1): row 9, column 10 gives 8 * 16 + 9 = 137, or 0x89. A
// row or column outside 1 to 16 has no opcode.
TEST(ScanStatisticsCells, OpcodeOfEachKindOfCell) {
    const struct {
        int row, column;
        std::optional<int> opcode;
    } cases[] = {{1, 1, 0x00},          {5, 5, 0x44},         {9, 10, 0x89},
                 {16, 16, 0xFF},        {0, 5, std::nullopt}, {2, 0, std::nullopt},
                 {17, 1, std::nullopt}, {1, -1, std::nullopt}};
    for (const auto& c : cases)
        EXPECT_EQ(OpcodeOfCell(c.row, c.column), c.opcode) << c.row << "," << c.column;
}

}  // namespace
}  // namespace vp
