// SPDX-License-Identifier: GPL-3.0-or-later
// Every scenery record against its stored bytes spelled out by hand, field by field.
#include "core/records/scenery_records.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/core/records/hand_bytes.h"

namespace vp {
namespace {

using RecordBytes = vp::testing::HandBytes;

// Writes the record and compares with the hand-built bytes; reads the bytes back and checks
// that every byte is taken and that the record read stores the same bytes again; checks that
// each truncation of the bytes fails cleanly.
template <typename T>
void CheckStoredForm(const T& record, const RecordBytes& expected, size_t fixedBytes) {
    // A mismatch here ends the helper through ASSERT_EQ, so the read-back and the cuts below only
    // run on bytes known to be right. It returns to the calling test, which goes on.
    RecordWriter w;
    WriteRecord(w, record);
    ASSERT_EQ(w.Bytes(), expected.bytes());

    RecordReader r(expected.bytes());
    T back;
    ReadRecord(r, back);
    EXPECT_TRUE(r.AtEnd());
    // Storing the read record again stands in for a field by field comparison. If reading put two
    // fields in each other's place, their bytes would come out exchanged here, provided the test
    // gave them different values.
    RecordWriter again;
    WriteRecord(again, back);
    EXPECT_EQ(again.Bytes(), expected.bytes());

    // Both are lower bounds, because strings add to the size: the airport below has 220 bytes
    // besides its strings and 239 in all.
    EXPECT_GE(expected.size(), kMinStoredSize<T>);
    EXPECT_GE(expected.size(), fixedBytes);
    // The full length is left out, since it must succeed. An 8 byte record gives the cuts 0 to 7,
    // and with strings the cuts also fall inside a length prefix and between characters.
    for (size_t n = 0; n < expected.size(); ++n) {
        std::vector<uint8_t> cut(expected.bytes().begin(),
                                 expected.bytes().begin() + static_cast<long>(n));
        RecordReader rc(cut);
        T partial;
        EXPECT_THROW(ReadRecord(rc, partial), RecordReadError) << "cut at " << n;
    }
}

TEST(SceneryRecordBytes, Airport) {
    AirportRecord a;
    a.Lat = 50.0333;
    a.Lon = 8.5706;
    a.MergeCount = 3;
    a.Box = {8.5f, 50.1f, 8.6f, 49.9f};
    a.Elevation = 111;
    a.FreqCount = 2;
    // Element 0 stays at its default. The two frequencies counted by FreqCount sit at indices 1
    // and 2.
    a.Freq[1] = {1, 118.025f};
    a.Freq[2] = {6, 119.9f};
    a.Source = 9;
    a.AreaId = 42;
    a.FileIndex = 7;
    a.Icao = "EDDF";
    a.Name = "Frankfurt";
    a.City = "";

    RecordBytes e;
    e.F64(50.0333).F64(8.5706).I16(3);
    e.F32(8.5f).F32(50.1f).F32(8.6f).F32(49.9f);  // West, North, East, South
    e.I32(111).I32(2);
    // Element 0 is stored too, as the leading pair of zeros, ahead of the two that were set.
    e.I32(0).F32(0).I32(1).F32(118.025f).I32(6).F32(119.9f);
    // The array is stored whole whatever FreqCount says: 21 pairs of 8 bytes make 168 of the 220
    // fixed bytes.
    for (int i = 3; i <= 20; ++i) e.I32(0).F32(0);
    e.I16(9).I32(42).I32(7);
    ASSERT_EQ(e.size(), 220u);
    e.Str("EDDF").Str("Frankfurt").Str("");
    // Each string is a 2 byte length and its characters, so three prefixes give 6, "EDDF" 4 and
    // "Frankfurt" 9. The empty City still takes its prefix.
    EXPECT_EQ(e.size(), 220u + 6 + 4 + 9);
    CheckStoredForm(a, e, 220);
}

TEST(SceneryRecordBytes, Runway) {
    RunwayRecord r;
    r.Lat = -33.9461;
    r.Lon = 151.1772;
    r.Elevation = 6;
    r.Length = 12999;
    r.Width = 200;
    r.Heading = 157.5f;
    r.AtisFreq = {126.25f, 0};
    r.IlsFreq = {109.5f, 110.1f};
    r.IlsCourse = {157.5f, 337.5f};
    r.Surface = 2;
    r.Lights = 5;
    r.Threshold = {300.005f, 0};
    r.Source = 16;
    r.AreaId = -1;
    r.FileIndex = 2000;
    r.Designator = {"16R", "34L"};
    r.Text = "main";

    RecordBytes e;
    e.F64(-33.9461).F64(151.1772).I32(6).F32(12999).F32(200).F32(157.5f);
    // Each two-element member is stored whole before the next one starts: both AtisFreq values,
    // then both IlsFreq values, then both IlsCourse values.
    e.F32(126.25f).F32(0).F32(109.5f).F32(110.1f).F32(157.5f).F32(337.5f);
    e.I32(2).I32(5).F32(300.005f).F32(0).I16(16);
    ASSERT_EQ(e.size(), 74u);
    e.I32(-1).I32(2000);
    ASSERT_EQ(e.size(), 82u);
    // Strings come last, the two designators before Text, and add 5 + 5 + 6 bytes to the 82.
    e.Str("16R").Str("34L").Str("main");
    CheckStoredForm(r, e, 82);
}

TEST(SceneryRecordBytes, Marker) {
    MarkerRecord m;
    m.Lat = 51.5f;
    m.Lon = -0.25f;
    m.Elevation = 24;
    m.Kind = 6;
    m.Name = "OM";
    m.AreaId = 3;
    // The largest value a signed 16 bit field can hold, as this record stores its FileIndex in two
    // bytes where the other records here use four.
    m.FileIndex = 32767;

    RecordBytes e;
    e.F32(51.5f).F32(-0.25f).I32(24).I16(6);
    ASSERT_EQ(e.size(), 14u);
    // Unlike in the other records, the string stands in the middle. The last 6 bytes therefore
    // have no constant offset, and the 20 passed below is 14 + 6.
    e.Str("OM").I32(3).I16(32767);  // FileIndex is an Integer here
    EXPECT_EQ(e.size(), 14u + 4 + 6);
    CheckStoredForm(m, e, 20);
}

TEST(SceneryRecordBytes, Ndb) {
    NdbRecord n;
    n.Lat = 48.1f;
    n.Lon = 11.2f;
    n.Range = 46300;
    n.Elevation = 500;
    n.Frequency = 375.5f;
    // A value other than zero, so that a Reserved field that was skipped or stored as zero would
    // show.
    n.Reserved = 1.25f;
    n.AreaId = 9;
    n.FileIndex = 12;
    n.Ident = "MNE";
    n.Name = "Munich East";

    RecordBytes e;
    e.F32(48.1f).F32(11.2f).F32(46300).I32(500).F32(375.5f).F32(1.25f).I32(9).I32(12);
    ASSERT_EQ(e.size(), 32u);
    e.Str("MNE").Str("Munich East");
    CheckStoredForm(n, e, 32);
}

TEST(SceneryRecordBytes, Vor) {
    VorRecord v;
    v.Lat = 40.6f;
    v.Lon = -73.8f;
    v.Range = 240000;
    v.Elevation = 4;
    v.Flags = 9;
    v.Frequency = 115.9f;
    v.MagVar = 347;
    v.AreaId = 1;
    v.FileIndex = 33;
    v.Ident = "JFK";
    v.Name = "Kennedy";

    RecordBytes e;
    // Flags takes two bytes with no padding after it, so Frequency starts at offset 18 and the
    // fixed part is 34 bytes, not 36.
    e.F32(40.6f).F32(-73.8f).F32(240000).I32(4).I16(9);
    e.F32(115.9f).F32(347).I32(1).I32(33);
    ASSERT_EQ(e.size(), 34u);
    e.Str("JFK").Str("Kennedy");
    CheckStoredForm(v, e, 34);
}

TEST(SceneryRecordBytes, Ils) {
    IlsRecord i;
    i.Lat = 51.47f;
    i.Lon = -0.48f;
    i.Range = 50000;
    i.Elevation = 25;
    i.Flags = 65;
    i.Frequency = 109.5f;
    i.MagVar = 2.5f;
    i.Course = 270.2f;
    i.GlideSlope = 3;
    i.AreaId = 5;
    i.FileIndex = 6;
    i.Ident = "ILL";
    i.Name = "Heathrow 27L";

    RecordBytes e;
    e.F32(51.47f).F32(-0.48f).F32(50000).I32(25).I16(65);
    // The same layout as the VOR record but with Course and GlideSlope between MagVar and AreaId,
    // which makes 34 + 8 = 42 bytes.
    e.F32(109.5f).F32(2.5f).F32(270.2f).F32(3).I32(5).I32(6);
    ASSERT_EQ(e.size(), 42u);
    e.Str("ILL").Str("Heathrow 27L");
    CheckStoredForm(i, e, 42);
}

TEST(SceneryRecordBytes, Exclusion) {
    ExclusionRecord x;
    // South comes before north here, while the airport's Box stores north second and south last.
    // The two rectangles cannot share one reading order.
    x.Rect = {8.0f, 49.5f, 9.0f, 50.5f};  // west, south, east, north
    x.Kinds = 5;
    x.AreaId = 77;
    x.FileIndex = 1;

    RecordBytes e;
    e.F32(8.0f).F32(49.5f).F32(9.0f).F32(50.5f).I16(5).I32(77).I32(1);
    ASSERT_EQ(e.size(), 26u);
    CheckStoredForm(x, e, 26);
}

TEST(SceneryRecordBytes, SurfaceAndPoint) {
    SurfaceRecord s;
    s.CentreLon = 8.55f;
    s.CentreLat = 50.03f;
    s.Altitude = 111.5f;
    s.Kind = 0x4A;
    s.Index = 12;
    s.FirstPoint = 100;
    // The count is signed and its sign carries meaning, so it must be stored as it is and not as
    // its magnitude.
    s.PointCount = -4;  // hidden by the editor
    s.Color = -1;
    s.MinLat = 50.0f;
    s.MaxLat = 50.1f;
    s.MinLon = 8.5f;
    s.MaxLon = 8.6f;

    RecordBytes e;
    e.F32(8.55f).F32(50.03f).F32(111.5f).I16(0x4A).I32(12).I32(100).I32(-4).I32(-1);
    // The bounds go latitude first, minimum and maximum together, although the centre above is
    // stored longitude first.
    e.F32(50.0f).F32(50.1f).F32(8.5f).F32(8.6f);
    ASSERT_EQ(e.size(), 46u);
    CheckStoredForm(s, e, 46);

    RecordBytes p;
    p.F32(8.51f).F32(50.02f);  // Lon, Lat
    ASSERT_EQ(p.size(), 8u);
    CheckStoredForm(SurfacePoint{8.51f, 50.02f}, p, 8);
}

TEST(SceneryRecordBytes, Building) {
    BuildingRecord b;
    b.Lat = 50.04f;
    b.Lon = 8.56f;
    b.Footprint = {1.5f, -2.5f, 3.25f, 4.0f};
    b.Corners = 4;

    RecordBytes e;
    // Corners is stored as a float like the other six fields, hence 7 * 4 = 28 bytes.
    e.F32(50.04f).F32(8.56f).F32(1.5f).F32(-2.5f).F32(3.25f).F32(4.0f).F32(4);
    ASSERT_EQ(e.size(), 28u);
    CheckStoredForm(b, e, 28);
}

TEST(SceneryRecordBytes, PolylineHeaderAndPoint) {
    PolylineHeader h;
    h.MinLat = 10;
    h.MaxLat = 11;
    h.MinLon = -5;
    h.MaxLon = -4;
    h.FirstPoint = 3;
    h.LastPoint = 9;

    RecordBytes e;
    e.F32(10).F32(11).F32(-5).F32(-4).I32(3).I32(9);
    ASSERT_EQ(e.size(), 24u);
    CheckStoredForm(h, e, 24);

    RecordBytes p;
    p.I32(5).F32(10.5f).F32(-4.5f);  // Level, Lat, Lon
    ASSERT_EQ(p.size(), 12u);
    CheckStoredForm(PolylinePoint{5, 10.5f, -4.5f}, p, 12);
}

// The default box is inside out, so that widening it by minimum and maximum takes over the first
// point whole: for latitude 10, min(180, 10) and max(-180, 10) both give 10. Zeros as defaults
// would pull every box towards 0.
TEST(SceneryRecordBytes, EmptyLineBoxDefaults) {
    const PolylineHeader h;
    EXPECT_EQ(h.MinLat, 180.0f);
    EXPECT_EQ(h.MaxLat, -180.0f);
    EXPECT_EQ(h.MinLon, 360.0f);
    EXPECT_EQ(h.MaxLon, -360.0f);
}

TEST(SceneryRecordBytes, ReadingReplacesEveryString) {
    RecordBytes e;
    // The numbers 1 to 8 follow the stored order of the fixed fields, so a value names its
    // position: Reserved is the sixth and FileIndex the eighth.
    e.F32(1).F32(2).F32(3).I32(4).F32(5).F32(6).I32(7).I32(8).Str("").Str("X");
    NdbRecord n;
    n.Ident = "OLD";
    n.Name = "old name";
    RecordReader r(e.bytes());
    ReadRecord(r, n);
    // The stored string is empty, and reading must still overwrite "OLD" rather than leave the
    // field alone.
    EXPECT_EQ(n.Ident, "");
    EXPECT_EQ(n.Name, "X");
    EXPECT_EQ(n.Reserved, 6.0f);
    EXPECT_EQ(n.FileIndex, 8);
}

}  // namespace
}  // namespace vp
