// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "charts/chart_files.h"
#include "charts/chart_stream.h"
#include "core/charts/chart_codes.h"
#include "core/charts/chart_record.h"
#include "platform/message_service.h"
#include "tools/store_fixtures/hand_bytes.h"

namespace vp {
namespace {

using fixtures::HandBytes;

// One leg of two segments over three fixes, one scenery area.
Chart SampleChart() {
    // Lists in a chart count from 1, and element 0 is an unused placeholder. Resizing Segments to
    // 3 therefore gives two usable segments, and Waypoints at 4 gives three fixes.
    Chart c;
    c.Header = {kChartSid, "Alpha", "Bern", "LSZB", 7.5f, 46.9f, "", "", -500, -500, 3, 17, 4};
    SetChartLeg(c, 0, kLegSidMain, "SID", "", kTrue);
    // These are indices into c.Segments. The list has its own element 0, so after the two calls it
    // holds 0, 1, 2 and the leg's positions run from 1 to 2.
    c.Legs[1].Segments.push_back(1);
    c.Legs[1].Segments.push_back(2);
    c.Segments.resize(3);
    // The last two arguments are the from-fix and to-fix, as indices into Waypoints: segment 1
    // runs from 1 to 2 and segment 2 from 2 to 3, so the two join at fix 2.
    InitSegment(c.Segments[1], kSegmentStandard, kFalse, kTrue, true, kFalse, kReportAlways, 0, 1,
                2);
    c.Segments[1].Course = 90;
    InitSegment(c.Segments[2], kSegmentGreatCircle, kTrue, kTrue, false, kTrue, kReportNever, 1524,
                2, 3);
    c.Segments[2].Airway = "UL1";
    c.Segments[2].HoldCourse = 270;
    c.Waypoints.resize(4);
    c.Waypoints[1] = {46.9f, 7.5f, 600, 0, kAltitudeNone, "RW14", "", "RW14", 0};
    c.Waypoints[2] = {47.0f, 7.75f, 1219.2f, 0, kAltitudeAtOrAbove, "WP", "1", "WP 1", kTrue};
    c.Waypoints[3] = {47.25f, 8.0f, 3048, 1524, kAltitudeAt, "KLO", "Kloten", "KLO Kloten", 0};
    c.FafAltitude = 1200;
    // Lands in Areas[1], because a new chart already has the placeholder at index 0.
    c.Areas.push_back({7, 3, "Alps"});
    return c;
}

// The same chart, written by hand value for value.
std::vector<uint8_t> SampleChartBytes() {
    // Built without RecordWriter, so a mistake in the writer cannot cancel itself out in the
    // comparison. When the format or SampleChart changes, these values have to be changed by hand
    // too.
    HandBytes b;
    // The signature is six plain characters without a length, followed by a four-byte version: 10
    // bytes in all.
    b.Text("J22d56").F32(1.1f);
    // Bounds: legs, leg 1's segment list, segments, waypoints, ILS records, runways, areas.
    b.I32(1).I32(2).I32(2).I32(3).I32(0).I32(0).I32(0).I32(1);
    // Header.
    b.I16(2).Str("Alpha").Str("Bern").Str("LSZB").F32(7.5f).F32(46.9f);
    // An empty string still takes the two bytes of its length, just as "Alpha" takes 2 + 5 = 7.
    b.Str("").Str("").F32(-500).F32(-500).I16(3).I32(17).I32(4);
    // Legs: element 0 empty, then the main leg.
    b.Desc(2);
    // Here the descriptor carries the number of elements, so two legs give 2 where the bound above
    // gave 1. The placeholder leg has a segment list of its own with one zero entry.
    b.I32(0).Str("").Str("").Str("").I16(0).I32(0).Desc(1).I32(0).I32(0).I32(0).I32(0).I32(0).I32(
        0);
    // True is stored as -1 in two bytes, as the leg's flag shows. The three list entries 0, 1, 2
    // follow their descriptor directly.
    b.I32(2).Str("SID").Str("").Str("SID").I16(-1).I32(0).Desc(3).I32(0).I32(1).I32(2);
    b.I32(0).I32(0).I32(0).I32(0).I32(0);
    // Segments: element 0 (82 zero bytes and an empty airway), then two.
    b.Desc(3);
    b.Zeros(84);
    b.I32(1).F32(90).F32(0).F32(0).I32(0).I32(0).I32(0).I16(0).I16(0).I16(0).I16(0);
    b.I16(0).I16(-1).I16(-1).I16(0).Str("").F32(0).I32(1).I32(2).I32(0);
    b.I16(0).F32(0).I32(0).I16(0).I16(0).F32(0).I32(0);
    b.I32(4).F32(0).F32(0).F32(0).I32(0).I32(0).I32(0).I16(0).I16(0).I16(0).I16(0);
    b.I16(-1).I16(-1).I16(0).I16(-1).Str("UL1").F32(1524).I32(2).I32(3).I32(2);
    b.I16(0).F32(270).I32(0).I16(0).I16(0).F32(0).I32(0);
    // Waypoints: element 0 and three fixes.
    b.Desc(4);
    // Four floats and one integer make 20 bytes, three empty strings 6, and the flag 2.
    b.Zeros(20 + 6 + 2);
    b.F32(46.9f).F32(7.5f).F32(600).F32(0).I32(0).Str("RW14").Str("").Str("RW14").I16(0);
    b.F32(47.0f).F32(7.75f).F32(1219.2f).F32(0).I32(2).Str("WP").Str("1").Str("WP 1").I16(-1);
    b.F32(47.25f).F32(8.0f).F32(3048).F32(1524).I32(1).Str("KLO").Str("Kloten").Str("KLO Kloten");
    b.I16(0);
    // Navaids: element 0 only.
    b.Desc(1).Zeros(fixtures::kZeroChartNavaidBytes);
    // Destination and departure airports, empty.
    b.Zeros(fixtures::kZeroAirportBytes).Zeros(fixtures::kZeroAirportBytes);
    b.I32(0).I32(0);                              // DestRunway, ApproachIls
    b.Zeros(fixtures::kZeroChartNavaidBytes);     // ApproachIlsNavaid
    b.Desc(1).Zeros(fixtures::kZeroIlsBytes);     // ApproachIlsRecords
    b.F32(1200);                                  // FafAltitude
    b.Desc(1).Zeros(fixtures::kZeroRunwayBytes);  // DepRunways
    b.Desc(1).Zeros(fixtures::kZeroRunwayBytes);  // DestRunways
    // The placeholder area comes first, two zero integers and an empty name, and then the real
    // one.
    b.Desc(2).I32(0).I32(0).Str("").I32(7).I32(3).Str("Alps");
    return b.Bytes();
}

// The writer does not check the chart, so the damage tests can use this to produce files with
// wrong indices.
std::vector<uint8_t> Written(const Chart& c) {
    RecordWriter w;
    WriteChartFile(w, c);
    return w.Bytes();
}

TEST(ChartFile, WritesTheHandBuiltBytes) {
    EXPECT_EQ(Written(SampleChart()), SampleChartBytes());
}

TEST(ChartFile, ReadsTheHandBuiltBytesBackByteForByte) {
    ScopedScriptedMessages messages;
    const auto bytes = SampleChartBytes();
    RecordReader r(bytes);
    Chart c;
    ASSERT_TRUE(ReadChartFile(r, c, "sample"));
    // The reader must use up the whole file; bytes left over would mean that a field was missed.
    EXPECT_TRUE(r.AtEnd());
    EXPECT_TRUE(messages.shown().empty());
    EXPECT_EQ(c.Legs.size(), 2u);
    EXPECT_EQ(c.Segments.size(), 3u);
    EXPECT_EQ(c.Waypoints.size(), 4u);
    EXPECT_EQ(c.Waypoints[3].DisplayName, "KLO Kloten");
    EXPECT_EQ(c.Segments[2].Airway, "UL1");
    EXPECT_EQ(c.Areas[1].Name, "Alps");
    // Writing the chart again covers the fields that are not checked one by one above: a value
    // lost or changed in reading shows up as a different byte.
    EXPECT_EQ(Written(c), bytes);
}

// Packages hold several files in a row: each read stops right behind its file.
TEST(ChartFile, FilesInARowAreReadOneAfterTheOther) {
    ScopedScriptedMessages messages;
    Chart second = SampleChart();
    // Only the name differs, so it alone tells which of the two files was read.
    second.Header.Name = "Bravo";
    RecordWriter w;
    WriteChartFile(w, SampleChart());
    WriteChartFile(w, second);
    RecordReader r(w.Bytes());
    Chart a, b;
    ASSERT_TRUE(ReadChartFile(r, a, "package"));
    // The first read must end exactly at the length of one file. A byte too many or too few would
    // put the second read at the wrong place.
    EXPECT_EQ(r.Position(), SampleChartBytes().size());
    ASSERT_TRUE(ReadChartFile(r, b, "package"));
    EXPECT_TRUE(r.AtEnd());
    EXPECT_EQ(a.Header.Name, "Alpha");
    EXPECT_EQ(b.Header.Name, "Bravo");
}

// The bounds at the start of the file name no navaid list, so its length can come only from the
// descriptor in front of the navaids.
TEST(ChartFile, NavaidsSurviveWithoutABoundOfTheirOwn) {
    ScopedScriptedMessages messages;
    Chart c = SampleChart();
    ChartNavaid vor;
    vor.Kind = kNavVorDme;
    vor.KindText = "VOR/DME";
    vor.Ident = "KLO";
    vor.Frequency = 114.85f;
    c.Navaids.push_back(vor);
    // Points at the navaid just added, at index 1, so the index check is also run on a valid
    // reference.
    c.Segments[2].Navaid[0] = 1;
    const auto bytes = Written(c);
    RecordReader r(bytes);
    Chart back;
    ASSERT_TRUE(ReadChartFile(r, back, "with navaid"));
    // Two elements: the placeholder and the added VOR.
    ASSERT_EQ(back.Navaids.size(), 2u);
    EXPECT_EQ(back.Navaids[1], vor);
}

TEST(ChartFile, BoundsOfEveryLegAfterLegZero) {
    Chart c;
    // Asking for leg 3 also creates legs 1 and 2, so the file has to give three list bounds.
    SetChartLeg(c, 3, kLegSidTransition, "TR", "", kFalse);
    c.Legs[2].Segments.resize(5);
    const auto bytes = Written(c);
    HandBytes expected;
    // Leg bound 3, then one bound for each leg from 1 to 3: 0 for the untouched leg 1, 4 for the
    // five elements of leg 2, and 0 for leg 3. Leg 0 has no bound of its own.
    expected.Text("J22d56").F32(1.1f).I32(3).I32(0).I32(4).I32(0);
    // Must hold before the next line, which takes that many bytes from the front of the file.
    ASSERT_GT(bytes.size(), expected.Size());
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + expected.Size()),
              expected.Bytes());
}

// A damaged chart is refused with a message; the caller's chart stays as it was.
struct DamageCase {
    // The text serves both as the test name and in failure output. The damage is a plain function
    // pointer, so the lambdas in the list must not capture anything.
    const char* what;
    void (*damage)(Chart&);
};
// A failure names its case.
void PrintTo(const DamageCase& c, std::ostream* os) {
    *os << c.what;
}

class ChartDamage : public ::testing::TestWithParam<DamageCase> {};

TEST_P(ChartDamage, IsRefusedOnLoad) {
    ScopedScriptedMessages messages;
    Chart damaged = SampleChart();
    GetParam().damage(damaged);
    const auto bytes = Written(damaged);
    RecordReader r(bytes);
    Chart kept;
    // Marks the caller's chart, so that a refused read which had already overwritten it would be
    // noticed.
    kept.Header.Name = "kept";
    EXPECT_FALSE(ReadChartFile(r, kept, "damaged.dbf"));
    EXPECT_EQ(kept.Header.Name, "kept");
    ASSERT_EQ(messages.shown().size(), 1u);
    // The message has to contain the file name passed to ReadChartFile, so the user can tell which
    // file was refused.
    EXPECT_NE(messages.shown()[0].text.find("damaged.dbf"), std::string::npos);
}

// In the sample, segments 1 to 2 and fixes 1 to 3 exist, and there are no navaids, runways or ILS
// records beyond the placeholder. The index cases go past these ranges or below zero, for example
// segment 3 or to-fix 4. Each starts from a valid chart, so its one change is what causes the
// refusal.
INSTANTIATE_TEST_SUITE_P(
    Indices, ChartDamage,
    ::testing::Values(DamageCase{"segment", [](Chart& c) { c.Legs[1].Segments[2] = 3; }},
                      DamageCase{"negative segment", [](Chart& c) { c.Legs[1].Segments[1] = -1; }},
                      DamageCase{"to-fix", [](Chart& c) { c.Segments[2].ToFix = 4; }},
                      DamageCase{"from-fix", [](Chart& c) { c.Segments[1].FromFix = -2; }},
                      DamageCase{"navaid slot", [](Chart& c) { c.Segments[1].Navaid[1] = 1; }},
                      DamageCase{"reference navaid", [](Chart& c) { c.Segments[1].RefNavaid = 9; }},
                      DamageCase{"runway", [](Chart& c) { c.Legs[1].Runway = 1; }},
                      DamageCase{"approach ILS", [](Chart& c) { c.ApproachIls = 1; }},
                      DamageCase{"destination runway", [](Chart& c) { c.DestRunway = 2; }},
                      DamageCase{"next leg",
                                 [](Chart& c) {
                                     // A link is a leg and a position in that leg's segment list.
                                     // The sample has only leg 1, so leg 2 does not exist.
                                     c.Legs[1].NextLeg = {2, 1};
                                 }},
                      DamageCase{"link position",
                                 [](Chart& c) {
                                     // The leg exists here, but its positions end at 2.
                                     c.Legs[1].NextLeg = {1, 3};
                                 }},
                      DamageCase{"chart kind", [](Chart& c) { c.Header.Kind = 6; }},
                      DamageCase{"self link",
                                 [](Chart& c) {
                                     c.Legs[1].PrevLeg = {1, 1};
                                 }},
                      DamageCase{"link cycle",
                                 [](Chart& c) {
                                     // Leg 2 is really created and given a segment, so both links
                                     // point at existing places. What remains to be refused is the
                                     // ring from leg 1 to leg 2 and back.
                                     SetChartLeg(c, 2, kLegSidTransition, "TR", "", kFalse);
                                     c.Legs[2].Segments.push_back(1);
                                     c.Legs[1].NextLeg = {2, 1};
                                     c.Legs[2].NextLeg = {1, 1};
                                 }}),
    [](const auto& info) {
        // gtest does not accept spaces or hyphens in test names, so "to-fix" becomes "to_fix".
        // Names must stay different from one another after this change.
        std::string name = info.param.what;
        for (auto& ch : name)
            if (ch == ' ' || ch == '-') ch = '_';
        return name;
    });

TEST(ChartFile, LinksWithoutACycleAreAccepted) {
    ScopedScriptedMessages messages;
    Chart c = SampleChart();
    SetChartLeg(c, 2, kLegSidTransition, "TR", "", kFalse);
    c.Legs[2].Segments.push_back(2);
    // Leg 2 points back at leg 1, which has no link itself, so the chain ends there. This is the
    // counterpart to the "link cycle" case above.
    c.Legs[2].PrevLeg = {1, 1};
    const auto bytes = Written(c);
    RecordReader r(bytes);
    Chart back;
    EXPECT_TRUE(ReadChartFile(r, back, "linked"));
    EXPECT_TRUE(messages.shown().empty());
}

TEST(ChartFile, TruncatedFileIsReportedAtEveryLength) {
    const auto bytes = SampleChartBytes();
    // Every cut ends inside the file; none may crash or be taken as a chart.
    for (size_t cut = 0; cut < bytes.size(); cut += 7) {
        // New for each cut, so that exactly one message is counted per length. The step of 7
        // shares no factor with 4, so the cuts also fall in the middle of two-byte and four-byte
        // values.
        ScopedScriptedMessages messages;
        std::vector<uint8_t> part(bytes.begin(), bytes.begin() + cut);
        RecordReader r(part);
        Chart c;
        EXPECT_FALSE(ReadChartFile(r, c, "cut.dbf")) << cut;
        ASSERT_EQ(messages.shown().size(), 1u) << cut;
    }
}

TEST(ChartFile, ImpossibleCountIsReportedNotAllocated) {
    ScopedScriptedMessages messages;
    auto bytes = SampleChartBytes();
    // The legs descriptor's count: right after the bounds and the header.
    const size_t legsCount = 10 + 8 * 4 + 2 + 7 + 6 + 6 + 8 + 2 + 2 + 8 + 2 + 8 + 2;
    // Makes sure that the sum above still hits the count: it comes to 95, two bytes into the
    // descriptor that starts at 93. If the header of the sample changes, this stops the test
    // before a wrong byte is altered.
    ASSERT_EQ(bytes[legsCount], 2);
    // The count is stored lowest byte first, so changing its fourth byte turns 2 into 0x7F000002,
    // over two billion legs.
    bytes[legsCount + 3] = 0x7F;
    RecordReader r(bytes);
    Chart c;
    EXPECT_FALSE(ReadChartFile(r, c, "huge.dbf"));
    EXPECT_EQ(messages.shown().size(), 1u);
}

}  // namespace
}  // namespace vp
