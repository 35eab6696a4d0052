// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/records/scenery_tables.h"

#include <gtest/gtest.h>

namespace vp {
namespace {

// Both indices are inclusive and count from 1, so Line(1, 3) covers three points.
PolylineHeader Line(int32_t first, int32_t last) {
    PolylineHeader h;
    h.FirstPoint = first;
    h.LastPoint = last;
    return h;
}

// Only the latitude differs between points, so the checks use it to tell which point an index
// reaches.
PolylinePoint Point(float lat) {
    return PolylinePoint{4, lat, 0};
}

TEST(SceneryTables, EmptyTablesHoldElementZeroOnly) {
    SceneryTables t;
    // UpperBound is the highest index, not the number of elements: a fresh table has bound 0 and
    // size 1, because element 0 exists but holds no record.
    EXPECT_EQ(t.AirportTable.UpperBound(), 0);
    EXPECT_EQ(t.AirportTable.size(), 1u);
    EXPECT_EQ(t.ExclusionTable.Count(), 0);
    t.NdbTable.push_back(NdbRecord{});
    t.RiverPoints.push_back(Point(1));
    t.SurfaceTable.push_back(SurfaceRecord{});
    EXPECT_EQ(t.NdbTable.UpperBound(), 1);
    t.ResetSceneryArrays();
    EXPECT_EQ(t.NdbTable.UpperBound(), 0);
    EXPECT_EQ(t.RiverPoints.UpperBound(), 0);
    EXPECT_EQ(t.SurfaceTable.UpperBound(), 0);
    // Element 0 must be there again after the reset, with default contents, so that indexing it
    // stays valid.
    EXPECT_EQ(t.NdbTable[0].Ident, "");
}

TEST(SceneryTables, AppendedLinesIndexTheCombinedPointTable) {
    Table1<PolylineHeader> lines;
    Table1<PolylinePoint> points;
    lines.push_back(Line(1, 3));
    for (float v : {1.0f, 2.0f, 3.0f}) points.push_back(Point(v));

    Table1<PolylineHeader> newLines;
    Table1<PolylinePoint> newPoints;
    newLines.push_back(Line(1, 2));
    newLines.push_back(Line(3, 4));
    for (float v : {10.0f, 11.0f, 12.0f, 13.0f}) newPoints.push_back(Point(v));

    AppendPolylines(lines, points, newLines, newPoints);
    ASSERT_EQ(lines.UpperBound(), 3);
    ASSERT_EQ(points.UpperBound(), 7);
    EXPECT_EQ(lines[1].FirstPoint, 1);
    EXPECT_EQ(lines[2].FirstPoint, 4);
    EXPECT_EQ(lines[2].LastPoint, 5);
    EXPECT_EQ(lines[3].FirstPoint, 6);
    EXPECT_EQ(lines[3].LastPoint, 7);
    // Going through the header to the point shows that indices and points moved by the same
    // amount.
    EXPECT_EQ(points[lines[2].FirstPoint].Lat, 10.0f);
    EXPECT_EQ(points[lines[3].LastPoint].Lat, 13.0f);
}

TEST(SceneryTables, AppendingToEmptyTablesKeepsIndices) {
    Table1<PolylineHeader> lines;
    Table1<PolylinePoint> points;
    Table1<PolylineHeader> newLines;
    Table1<PolylinePoint> newPoints;
    newLines.push_back(Line(1, 2));
    newPoints.push_back(Point(1));
    newPoints.push_back(Point(2));
    AppendPolylines(lines, points, newLines, newPoints);
    EXPECT_EQ(lines[1].FirstPoint, 1);
    EXPECT_EQ(lines[1].LastPoint, 2);
    EXPECT_EQ(points.UpperBound(), 2);
    // Nothing to add: nothing changes.
    AppendPolylines(lines, points, Table1<PolylineHeader>{}, Table1<PolylinePoint>{});
    EXPECT_EQ(lines.UpperBound(), 1);
    EXPECT_EQ(points.UpperBound(), 2);
}

TEST(SceneryTables, AppendToleratesTablesWithoutElementZero) {
    Table1<PolylineHeader> lines;
    Table1<PolylinePoint> points;
    lines.clear();
    points.clear();
    Table1<PolylineHeader> newLines;
    Table1<PolylinePoint> newPoints;
    newLines.clear();
    newPoints.clear();
    // After clear() on all four tables the bounds must still come out as 0, like those of fresh
    // tables, and not as a negative number.
    AppendPolylines(lines, points, newLines, newPoints);
    EXPECT_EQ(lines.UpperBound(), 0);
    EXPECT_EQ(points.UpperBound(), 0);
}

TEST(SceneryTables, AppendedSurfacesAreRebasedAndKeepHiddenCounts) {
    Table1<SurfaceRecord> surfaces;
    Table1<SurfacePoint> points;
    SurfaceRecord s;
    s.FirstPoint = 1;
    s.PointCount = 2;
    surfaces.push_back(s);
    points.push_back({1, 1});
    points.push_back({2, 2});

    Table1<SurfaceRecord> more;
    Table1<SurfacePoint> morePoints;
    SurfaceRecord hidden;
    hidden.FirstPoint = 1;
    hidden.PointCount = -3;
    more.push_back(hidden);
    for (float v : {5.0f, 6.0f, 7.0f}) morePoints.push_back({v, v});

    AppendSurfaces(surfaces, points, more, morePoints);
    ASSERT_EQ(surfaces.UpperBound(), 2);
    // Two points were there before, so 1 becomes 3. Only FirstPoint is shifted: the negative count
    // stays -3 while its three points are all appended.
    EXPECT_EQ(surfaces[2].FirstPoint, 3);
    EXPECT_EQ(surfaces[2].PointCount, -3);
    EXPECT_EQ(points.UpperBound(), 5);
    EXPECT_EQ(points[surfaces[2].FirstPoint].Lon, 5.0f);
}

}  // namespace
}  // namespace vp

namespace vp {
namespace {

TEST(SceneryRecordBlocks, AppendRecordsReadsARowAfterExistingOnes) {
    Table1<PolylinePoint> written;
    written.push_back({4, 1.5f, 2.5f});
    written.push_back({5, -1, -2});
    RecordWriter w;
    // The last argument is the first index written. Starting at 1 leaves out element 0, so two
    // rows of 12 bytes give 24 and not 36.
    WriteRecords(w, written, 1);
    ASSERT_EQ(w.Bytes().size(), 24u);
    Table1<PolylinePoint> back;
    RecordReader r(w.Bytes());
    // The bytes hold no row count, so the caller has to pass it.
    AppendRecords(r, back, 2);
    ASSERT_EQ(back.UpperBound(), 2);
    EXPECT_EQ(back[1].Level, 4);
    EXPECT_EQ(back[2].Lon, -2.0f);
    EXPECT_TRUE(r.AtEnd());
}

TEST(SceneryRecordBlocks, ImpossibleCountsFailBeforeReading) {
    const std::vector<uint8_t> bytes(30, 0);
    Table1<SurfaceRecord> t;
    RecordReader r(bytes);
    EXPECT_THROW(AppendRecords(r, t, 1), RecordReadError);  // 46 bytes needed
    EXPECT_THROW(AppendRecords(r, t, -1), RecordReadError);
    // A count this large must be refused by comparing it with the bytes left. Making room for it
    // first would end in an allocation failure instead of a RecordReadError.
    EXPECT_THROW(AppendRecords(r, t, int64_t{1} << 40), RecordReadError);
    EXPECT_EQ(t.UpperBound(), 0);
    // None of the three refusals may move the reader or add a row, which is also why one reader
    // serves them all.
    EXPECT_EQ(r.Position(), 0u);
}

}  // namespace
}  // namespace vp
