// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/charts/chart_record.h"

#include <gtest/gtest.h>

#include "core/charts/chart_codes.h"
#include "core/charts/design_state.h"

namespace vp {
namespace {

// Each array is grown past one element first, so a size of 1 afterwards can only come from
// ClearChart. Element zero stays because index 0 stands for "none"; real entries start at 1.
TEST(ChartRecord, ClearedChartHasEveryArrayAtElementZeroOnly) {
    Chart c;
    c.Legs.resize(4);
    c.Segments.resize(3);
    c.Waypoints.resize(5);
    c.Navaids.resize(2);
    c.DepRunways.resize(2);
    c.DestRunways.resize(3);
    c.ApproachIlsRecords.resize(2);
    // The values differ from the cleared ones, so a checked field that ClearChart left alone would
    // still show its old content.
    c.Header = {2, "Name", "Dep", "DEPI", 1.5f, 2.5f, "Dest", "DSTI", 3.5f, 4.5f, 7, 9, 11};
    c.ApproachIls = 3;
    c.FafAltitude = 900;
    c.DestRunway = 2;
    c.Areas.resize(2);
    c.ApproachIlsNavaid.Ident = "IZH";
    AirportRecord empty;
    // The name marks this record: finding it in both DepAirport and DestAirport proves that they
    // are filled from the argument and not merely reset to defaults.
    empty.Name = "element zero";
    ClearChart(c, empty);
    for (size_t size : {c.Legs.size(), c.Segments.size(), c.Waypoints.size(), c.Navaids.size(),
                        c.DepRunways.size(), c.DestRunways.size(), c.ApproachIlsRecords.size()})
        EXPECT_EQ(size, 1u);
    EXPECT_EQ(c.ApproachIls, 0);
    EXPECT_EQ(c.DepAirport.Name, "element zero");
    EXPECT_EQ(c.DestAirport.Name, "element zero");
    EXPECT_EQ(c.Header.Kind, 0);
    EXPECT_EQ(c.Header.Name, "");
    EXPECT_EQ(c.Header.DepName, "");
    EXPECT_EQ(c.Header.DestIcao, "");
    EXPECT_EQ(c.Header.FileNumber, 0);
    EXPECT_EQ(c.Header.Number, 0);
    EXPECT_EQ(c.Header.SaveCount, 0);
    // Nothing of the previous chart survives: no runway, ILS, FAF height, areas or positions.
    EXPECT_EQ(c.Header.DepLon, -500.0f);
    EXPECT_EQ(c.Header.DepLat, -500.0f);
    EXPECT_EQ(c.Header.DestLon, -500.0f);
    EXPECT_EQ(c.Header.DestLat, -500.0f);
    EXPECT_EQ(c.FafAltitude, 0);
    EXPECT_EQ(c.DestRunway, 0);
    EXPECT_EQ(c.Areas.size(), 1u);
    // Comparing with a value-initialised navaid covers the whole record, so the ident "IZH" set
    // above must be gone.
    EXPECT_EQ(c.ApproachIlsNavaid, ChartNavaid{});
}

TEST(ChartRecord, SetChartLegAppendsAndGrows) {
    Chart c;
    // Leg 0 asks for a new leg. A fresh chart holds only element zero, so the leg lands at index
    // 1, which is also the return value.
    EXPECT_EQ(SetChartLeg(c, 0, kLegSidMain, "SID", "", kTrue), 1);
    EXPECT_EQ(c.Legs[1].DisplayName, "SID");
    // kTrue is stored as -1, not 1, so code that compares Mandatory with 1 would miss it.
    EXPECT_EQ(c.Legs[1].Mandatory, -1);
    EXPECT_EQ(c.Legs[1].Color, 0);

    // Index 3 lies beyond the last leg, 1, so the array grows to four elements. Leg 2 is a gap and
    // must come out as a blank leg with its own segment element zero and no links.
    EXPECT_EQ(SetChartLeg(c, 3, kLegSidTransition, "TR", "1", kFalse), 3);
    ASSERT_EQ(c.Legs.size(), 4u);
    EXPECT_EQ(c.Legs[2].Segments.size(), 1u);
    EXPECT_EQ(c.Legs[2].PrevLeg.Leg, 0);
    EXPECT_EQ(c.Legs[2].NextLeg.Leg, 0);
    EXPECT_EQ(c.Legs[2].LegType, 0);
    EXPECT_EQ(c.Legs[3].DisplayName, "TR 1");
}

TEST(ChartRecord, SetChartLegOnExistingLegEmptiesSegmentsKeepsRunway) {
    Chart c;
    SetChartLeg(c, 0, kLegRunwayDeparture, "RW", "09", kTrue);
    // Together with element zero the list now has three entries; the reset must bring it back to
    // one.
    c.Legs[1].Segments.push_back(1);
    c.Legs[1].Segments.push_back(2);
    c.Legs[1].Runway = 4;
    c.Legs[1].PrevLeg = {2, 1};
    c.Legs[1].NextLeg = {3, 2};
    c.Legs[1].Color = 255;
    EXPECT_EQ(SetChartLeg(c, 1, kLegSidMain, "SID", "Main", kFalse), 1);
    EXPECT_EQ(c.Legs[1].Segments.size(), 1u);
    EXPECT_EQ(c.Legs[1].Runway, 4);
    // Only the Leg half of a link is zeroed. Leg 0 already means "no link", so a Position left
    // beside it must not be read as a link of its own.
    EXPECT_EQ(c.Legs[1].PrevLeg.Leg, 0);
    EXPECT_EQ(c.Legs[1].NextLeg.Leg, 0);
    EXPECT_EQ(c.Legs[1].PrevLeg.Position, 1);  // kept
    EXPECT_EQ(c.Legs[1].NextLeg.Position, 2);  // kept
    EXPECT_EQ(c.Legs[1].Color, 0);
    EXPECT_EQ(c.Legs[1].LegType, kLegSidMain);
}

TEST(ChartRecord, JoinIdAndName) {
    struct Case {
        const char* ident;
        const char* name;
        const char* joined;
    } cases[] = {{"", "Main", "Main"}, {"SID", "", "SID"}, {"TR", "KLO", "TR KLO"}, {"", "", ""}};
    // The space goes in only between two non-empty parts, so "Main" without an ident gets no
    // leading blank and "SID" no trailing one.
    for (const auto& c : cases) EXPECT_EQ(JoinIdAndName(c.ident, c.name), c.joined);
}

TEST(ChartRecord, SegmentOfRowOutsideTheGridIsZero) {
    Chart c;
    SetChartLeg(c, 0, kLegSidMain, "SID", "", kTrue);
    // 5 and 6 are segment numbers that this chart has no records for; the lookup hands back the
    // number stored in the leg without reading the segment itself.
    c.Legs[1].Segments.push_back(5);
    c.Legs[1].Segments.push_back(6);
    GridRowList rows;
    // The list already holds element zero, so this pair becomes row 1. It is read as leg, then
    // position: row 1 gives Legs[1].Segments[1], which is 5.
    rows.push_back({1, 1});
    rows.push_back({1, 2});
    EXPECT_EQ(SegmentOfRow(c, rows, 0), 0);
    EXPECT_EQ(SegmentOfRow(c, rows, 1), 5);
    EXPECT_EQ(SegmentOfRow(c, rows, 2), 6);
    EXPECT_EQ(SegmentOfRow(c, rows, 3), 0);
    EXPECT_EQ(SegmentOfRow(c, rows, -1), 0);
    // A row list left over from another chart still stays inside this one.
    rows.push_back({7, 1});
    // Row 3 now exists in the list, but it names leg 7 while the chart's last leg is 1. The leg
    // index has to be checked as well as the row.
    EXPECT_EQ(SegmentOfRow(c, rows, 3), 0);
}

TEST(ChartRecord, ANewDesignStateHasAnEmptyRowListForEveryKind) {
    const ChartDesignState design;
    // A size of 1 is the empty list: with element zero in place, the first pair pushed becomes row
    // 1.
    for (const auto& rows : design.GridRowIndex) EXPECT_EQ(rows.size(), 1u);
}

TEST(ChartRecord, InitSegmentKeepsCourseAndHoldingDetails) {
    ChartSegment s;
    s.Course = 45;
    s.HoldCourse = 270;
    s.Hold = kTrue;
    s.ProcTurn = kTrue;
    s.Navaid = {3, 4};
    s.RadialLocked = {kTrue, kTrue};
    s.Airway = "UL1";
    InitSegment(s, kSegmentDmeArc, kTrue, kFalse, true, kTrue, kReportOnRequest, 1500, 2, 3);
    EXPECT_EQ(s.SegmentType, kSegmentDmeArc);
    EXPECT_EQ(s.Navaid[0], 0);
    EXPECT_EQ(s.Navaid[1], 0);
    EXPECT_EQ(s.RadialLocked[0], 0);
    EXPECT_EQ(s.Insertable, -1);
    EXPECT_EQ(s.Editable, 0);
    EXPECT_EQ(s.Airway, "");
    EXPECT_EQ(s.Hold, 0);
    EXPECT_EQ(s.ProcTurn, 0);
    EXPECT_EQ(s.ReportingPoint, kReportOnRequest);
    EXPECT_EQ(s.MinAltitude, 1500);
    EXPECT_EQ(s.FromFix, 2);
    EXPECT_EQ(s.ToFix, 3);
    // The courses outlive the reset although Hold is cleared, so a HoldCourse of 270 does not by
    // itself mean that the segment has a holding.
    EXPECT_EQ(s.Course, 45);
    EXPECT_EQ(s.HoldCourse, 270);
}

TEST(ChartCodes, NavaidKindTextsAndMarkerIdents) {
    struct Case {
        int32_t kind;
        const char* text;
        const char* ident;
    } cases[] = {{0, "LOC", ""},
                 {3, "ILS/DME", ""},
                 {4, "VOR(Inop)", ""},
                 {7, "VOR/DME", ""},
                 {8, "NDB", ""},
                 {12, "Marker", "MRK"},
                 {13, "Inner Marker", "IM"},
                 {14, "Middle Marker", "MM"},
                 {15, "Outer Marker", "OM"},
                 {16, "ISC", ""},
                 {20, "APT", ""},
                 {24, "RWY", ""},
                 {9, "", ""}};
    // Only kinds 12 to 15 have a marker ident. Kind 9 has no text and must give empty strings for
    // both. The streamed kind tells which row failed.
    for (const auto& c : cases) {
        EXPECT_EQ(NavaidKindText(c.kind), c.text) << c.kind;
        EXPECT_EQ(MarkerIdent(c.kind), c.ident) << c.kind;
    }
    // These tables are indexed directly by the code constants, so inserting or reordering an entry
    // shifts the texts. They hold C strings, hence STREQ, which compares characters and not
    // pointers.
    EXPECT_STREQ(kChartKindNames[3], "En Route");
    EXPECT_STREQ(kAltitudeTypeTexts[kAltitudeAtOrAbove].gridPrefix, "+/");
    EXPECT_STREQ(kReportingPointTexts[kReportOnRequest], "on ATC request");
}

}  // namespace
}  // namespace vp
