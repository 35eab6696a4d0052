// SPDX-License-Identifier: GPL-3.0-or-later
// Object ids and the detail lines of every kind, from a small fixture of one area.
#include "mainwindow/map/object_details.h"

#include <gtest/gtest.h>

#include "core/magvar/mag_var.h"
#include "core/start/name_tables.h"
#include "core/text/text_formats.h"
#include "mainwindow/map/airway_chains.h"
#include "mainwindow/map/object_id.h"
#include "mainwindow/map/object_position.h"

namespace vp {
namespace {

// Checks the numbering of map objects, the text lines shown for them and the centring of the map
// on them. Each detail test puts records into a DetailRig, asks Fill for an object id and compares
// the caption and lines. The id selects both the kind and the place in that kind's table, counted
// from 1, so the order of push_back calls decides which record is read. Coordinates are expected
// through FormatLon and FormatLat, so these tests pin their place in the lines and not their
// format.
const std::string kDegreeSign = "\xB0";

// Holds all the tables a detail text draws on, with one scenery area whose AreaId is 7. A record
// with AreaId 7 and FileIndex 1 resolves to Test Area and APT.bgl, and other values exercise the
// cases where the lookup fails.
struct DetailRig {
    SceneryTables scenery;
    WorldData world;
    AreaState areas;
    // Starts with zero everywhere, which the detail lines print as 00.0 West. Tests that need a
    // variation set the one cell for their position.
    MagVarGrid grid{};
    std::array<std::string, 13> com;

    DetailRig() {
        InitComTypeNames(com);
        InitSurfaceTable(world.RunwaySurfaces);
        SceneryArea a;
        a.Name = "Test Area";
        a.AreaId = 7;
        a.FileCount = 1;
        a.FileNames.push_back("APT.bgl");
        a.Directories.push_back("C:\\Scenery");
        areas.AreaList.push_back(a);
    }
    // Passes the rig's tables as they stand at the call, so a test can change a table or the grid
    // and call again to see the new text.
    ObjectDetailText Fill(int32_t id) {
        return FillObjectDetails(ObjectDetailSources{scenery, world, areas, grid, com, false}, id);
    }
    // Drops the segment numbers and keeps the texts, so that a whole result can be compared with a
    // list of strings.
    static std::vector<std::string> Texts(const ObjectDetailText& t) {
        std::vector<std::string> out;
        for (const DetailLine& l : t.Lines) out.push_back(l.Text);
        return out;
    }
    void AddIntersection(const char* name, float lon, float lat) {
        IntersectionRecord r;
        r.Name = name, r.Lon = lon, r.Lat = lat;
        world.Intersections.Records.push_back(r);
    }
    // The points are positions in the intersection table and the airway a position in the airway
    // table, all counted from 1. They have to be added in the order the numbers assume.
    void AddSegment(int32_t from, int32_t to, int32_t airway, bool oneWay) {
        AirwaySegment s;
        s.FromPoint = from, s.ToPoint = to, s.Airway = airway, s.OneWay = oneWay ? 1 : 0;
        s.Mea = 5000;
        world.AirwaySegmentTable.push_back(s);
    }
};

TEST(ObjectDetails, IdRanges) {
    struct Case {
        int32_t id;
        ObjectRef want;
    };
    // An id is the kind's hundred thousand plus the place in its table, so 500001 is runway 1. A
    // remainder of 0 names no record, and negative ids or ids past the airway block give an empty
    // reference.
    const Case cases[] = {
        {100001, {ObjectKind::Ndb, 1}},
        {199999, {ObjectKind::Ndb, 99999}},
        {200000, {}},
        {200001, {ObjectKind::Vor, 1}},
        {500001, {ObjectKind::Runway, 1}},
        {600001, {ObjectKind::Marker, 1}},
        {700001, {ObjectKind::Intersection, 1}},
        {800001, {ObjectKind::Airway, 1}},
        {100000, {}},
        {0, {}},
        {-100001, {}},
        {900001, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(DecodeObjectId(c.id), c.want) << c.id;
    EXPECT_EQ(EncodeObjectId(ObjectKind::Ndb, 1), 100001);
    EXPECT_EQ(EncodeObjectId(ObjectKind::Airway, 99999), 899999);
    // Adding 100000 to the NDB block would give 200000, which lies in the block of another kind,
    // so the result is 0.
    EXPECT_EQ(EncodeObjectId(ObjectKind::Ndb, 100000), 0);  // does not fit: no id
    EXPECT_EQ(EncodeObjectId(ObjectKind::Vor, 0), 0);
}

TEST(ObjectDetails, NdbLines) {
    DetailRig r;
    NdbRecord n;
    // Range and elevation are stored in metres but shown in other units: 92600 / 1852 is 50 NM and
    // 100 m is 328 ft.
    n.Lon = 8.5f, n.Lat = 50.25f, n.Range = 92600, n.Elevation = 100, n.Frequency = 345.5f;
    n.AreaId = 7, n.FileIndex = 1, n.Ident = "FR", n.Name = "FRANKFURT";
    r.scenery.NdbTable.push_back(n);
    const ObjectDetailText t = r.Fill(100001);
    EXPECT_EQ(t.IdText, " 100001");
    EXPECT_EQ(t.Caption, "Info : NDB FR FRANKFURT");
    const std::vector<std::string> want = {"Type: NDB",
                                           "Id  : FR",
                                           "Name: FRANKFURT",
                                           "Lon:  " + FormatLon(8.5, 1, false),
                                           "Lat:  " + FormatLat(50.25, 1, false),
                                           "Frequency: 345.5 kHz",
                                           "FS-MagVar: 00.0" + kDegreeSign + "W",
                                           "Altitude:  328 ft",
                                           "Range:     50 NM",
                                           "Scenery Area: Test Area",
                                           "Scenery File: APT.bgl",
                                           "Scenery Dir:   C:\\Scenery"};
    EXPECT_EQ(DetailRig::Texts(t), want);
}

TEST(ObjectDetails, VorAndIlsLines) {
    DetailRig r;
    VorRecord v;
    // In this record a negative variation means East, so -2 is shown as 02.0 East. The range of
    // 185200 m gives 100 NM.
    v.Lon = 8.5f, v.Lat = 50, v.Flags = 7, v.Frequency = 114.2f, v.MagVar = -2, v.Range = 185200;
    // No area has the id 99, so one line saying that nothing was found takes the place of the
    // area, file and directory lines.
    v.Elevation = 0, v.AreaId = 99, v.Ident = "FFM", v.Name = "FRANKFURT";
    r.scenery.VorTable.push_back(v);
    const ObjectDetailText vt = r.Fill(200001);
    EXPECT_EQ(vt.Caption, "Info : VOR/DME FFM FRANKFURT");
    // The degree sign is joined on as a separate string because a hex escape takes in all hex
    // digits that follow it: an E written straight after \xB0 would become part of the number.
    const std::vector<std::string> vorWant = {"Type: VOR/DME",
                                              "Id  : FFM",
                                              "Name: FRANKFURT",
                                              "Lon: " + FormatLon(8.5, 1, false),
                                              "Lat: " + FormatLat(50, 1, false),
                                              "Frequency:   114.20 Mhz",
                                              "VOR-MagVar:  02.0" + kDegreeSign + "E",
                                              "FS-MagVar:   00.0" + kDegreeSign + "W",
                                              "Altitude:    0 ft",
                                              "Range:       100 NM",
                                              "FS-Code:     [07]",
                                              "Scenery Information not found"};
    EXPECT_EQ(DetailRig::Texts(vt), vorWant);

    // The magnetic approach course stays within 0..360: 358 true with 5 West is 003.
    IlsRecord ils;
    // Flags are shown as two hex digits, so 0x41 appears as [41] at the end.
    ils.Lon = 8.5f, ils.Lat = 50, ils.Course = 358, ils.Flags = 0x41, ils.GlideSlope = 3;
    ils.Frequency = 110.1f, ils.Ident = "IFR", ils.Name = "RWY 25";
    r.scenery.IlsTable.push_back(ils);
    // The grid stores East as positive in steps of 182 to a degree, so -910 is 5 West. West is
    // added to a true course: 358 + 5 = 363, which wraps to 003. It is set only after the VOR text
    // was taken, since that one expects no variation.
    r.grid.At(MagVarLonIndex(8.5f), MagVarLatIndex(50)) = -910;  // 5 degrees West
    const ObjectDetailText it = r.Fill(300001);
    // The checks below read up to index 13, so the test must stop here if there are fewer than 14
    // lines.
    ASSERT_GE(it.Lines.size(), 14u);
    EXPECT_EQ(it.Lines[0].Text.rfind("Type: ", 0), 0u);
    EXPECT_EQ(it.Lines[5].Text, "Frequency:      110.10 Mhz");
    EXPECT_EQ(it.Lines[6].Text, "Mag. AppCourse: 003.00 deg magnetic");
    EXPECT_EQ(it.Lines[7].Text, "True AppCourse: 358.00 deg true");
    EXPECT_EQ(it.Lines[10].Text, "Glideslope:     3.00" + kDegreeSign);
    EXPECT_EQ(it.Lines[13].Text, "FS-Code:        [41]");
}

TEST(ObjectDetails, AirportAndRunwayLines) {
    DetailRig r;
    AirportRecord a;
    // The blanks around the name are trimmed in both the caption and the name line. No ICAO code
    // is set, so that line reads [unknown].
    a.Lon = 8.5, a.Lat = 50, a.Elevation = 111, a.Name = "  Frankfurt ", a.Source = 24;
    // FileIndex 5 points past the only file. The area name is still shown, but the file and
    // directory lines are left out.
    a.AreaId = 7, a.FileIndex = 5;  // the area holds one file now: stale index
    a.Box = AirportBox{8.4f, 50.1f, 8.6f, 49.9f};
    a.FreqCount = 3;
    // Frequencies are grouped by type and not listed in stored order: type 1 gives the ATIS line
    // and type 6 the Tower line, where its two entries share a line. 118.025 as a float lies
    // slightly above that value, so two decimals give 118.03.
    a.Freq[1] = {6, 119.9f};
    a.Freq[2] = {1, 118.025f};
    a.Freq[3] = {6, 124.85f};
    r.scenery.AirportTable.push_back(a);
    const ObjectDetailText t = r.Fill(400001);
    EXPECT_EQ(t.Caption, "Info : Frankfurt");
    const std::vector<std::string> want = {"Type:  Airport",
                                           "Name:   Frankfurt",
                                           "ICAO: [unknown]",
                                           " ATIS: \t118.03",
                                           " Tower: \t119.90  124.85",
                                           "Lon:    " + FormatLon(8.5, 1, false),
                                           "Lat:    " + FormatLat(50, 1, false),
                                           "Alt:    364 ft",
                                           "MagVar: 00.0" + kDegreeSign + "W",
                                           "Scenery Area: Test Area",
                                           "Scenery Level: RwyCall(9) , Facilities(20) ",
                                           std::string(100, '=')};
    EXPECT_EQ(DetailRig::Texts(t), want);

    // A runway heading 2 with 5 degrees East shows 357 magnetic.
    RunwayRecord w;
    // Width and length are already in feet and are shown unchanged, while the elevation of 100 is
    // in metres and becomes 328 ft.
    w.Lon = 8.5, w.Lat = 50, w.Heading = 2, w.Width = 150, w.Length = 9000, w.Elevation = 100;
    w.Designator = {"02", "20"}, w.Text = "Main", w.Surface = 1, w.Lights = 5, w.Source = 32;
    w.AreaId = 7, w.FileIndex = 1;
    r.scenery.RunwayTable.push_back(w);
    // 910 is 5 degrees East, which is subtracted from the true heading: 2 - 5 = -3, which wraps to
    // 357. The other end is then 177, while the true pair stays 002 / 182.
    r.grid.At(MagVarLonIndex(8.5f), MagVarLatIndex(50)) = 910;
    const ObjectDetailText rt = r.Fill(500001);
    EXPECT_EQ(rt.Caption, "Info : Runway 02/20");
    const std::vector<std::string> rwyWant = {"Runway 02 / 20",
                                              "  Name:  Main",
                                              "  Index:   500001",
                                              "  Lon:  " + FormatLon(8.5, 1, false),
                                              "  Lat:  " + FormatLat(50, 1, false),
                                              "  Mag. Heading  357 / 177 deg magnetic",
                                              "  True Heading: 002 / 182 deg true",
                                              "  Width:    150 ft",
                                              "  Length:   9000 ft",
                                              "  Altitude: 328 ft",
                                              "  Scenery Area: Test Area",
                                              "  Scenery File: APT.bgl",
                                              "  Scenery Dir:   C:\\Scenery",
                                              "  Scenery Level:  32"};
    EXPECT_EQ(DetailRig::Texts(rt), rwyWant);
    // The airport now lists its runway between the rules.
    const auto lines = DetailRig::Texts(r.Fill(400001));
    ASSERT_GE(lines.size(), 14u);
    EXPECT_EQ(lines[12], "Runway 02/20");
    // Within the airport text the headings carry degree signs, unlike the runway's own text above,
    // which writes deg.
    EXPECT_EQ(lines[16], "  Mag. Heading  357" + kDegreeSign + "/177" + kDegreeSign + " magnetic");
    EXPECT_EQ(lines[21], "  Surface:  " + r.world.RunwaySurfaces[1].Name);
    // The value comes from the Lights field, set to 5 above, and is shown as two hex digits.
    EXPECT_EQ(lines[22], "  Markings: &H05");
    EXPECT_EQ(lines.back(), std::string(100, '-'));
}

TEST(ObjectDetails, FacilityTextAndFrequencies) {
    // The value is a set of bits: 24 is 8 + 16 and gives two names, and 7 is 1 + 2 + 4 and gives
    // three. 32 matches none of the named bits and is printed as a plain number after a blank.
    EXPECT_EQ(AirportFacilityText(24), "RwyCall(9) , Facilities(20) ");
    EXPECT_EQ(AirportFacilityText(32), " 32");
    EXPECT_EQ(AirportFacilityText(1 | 2 | 4), "Full(11) , LandMe(16) , Half(11) ");
    AirportRecord a;
    EXPECT_EQ(AirportFrequencyList(a, 6), "");
    // The count comes from the record and cannot be relied on as a loop limit. Slot 20 is still
    // read, and the loop ends there instead of running on to 99.
    a.FreqCount = 99;  // more than the record holds: stops at its last slot
    a.Freq[20] = {6, 121.5f};
    EXPECT_EQ(AirportFrequencyList(a, 6), "121.50");
}

TEST(ObjectDetails, IntersectionLines) {
    DetailRig r;
    r.world.CountryTable.push_back(CountryRecord{"ED", "Germany"});
    IntersectionRecord i;
    // Country is a position in the country table counted from 1, and Kind is shown as the bare
    // number.
    i.Name = "DEXIT", i.Country = 1, i.Lon = 8.5f, i.Lat = 50, i.Kind = 2;
    r.world.Intersections.Records.push_back(i);
    const std::vector<std::string> want = {"  Intersection: DEXIT",
                                           "  Country ID:  ED",
                                           "  Country   :  Germany",
                                           "  Lon:  " + FormatLon(8.5, 1, false),
                                           "  Lat:  " + FormatLat(50, 1, false),
                                           "  Type: 2"};
    const ObjectDetailText t = r.Fill(700001);
    EXPECT_EQ(t.Caption, "Intersection DEXIT");
    EXPECT_EQ(DetailRig::Texts(t), want);
    // Country 1 now points to nothing. The two country lines go and the other four of the six
    // remain.
    r.world.CountryTable.Reset();  // no countries: their lines are left out
    EXPECT_EQ(r.Fill(700001).Lines.size(), 4u);
}

TEST(ObjectDetails, UnknownIdsGiveNoLines) {
    DetailRig r;
    r.scenery.MarkerTable.push_back(MarkerRecord{});
    // The single marker makes 600001 the only id in use, so 600000 and 600002 test both sides of
    // it. 100001 and 899999 are well formed but meet tables without such an entry.
    for (int32_t id : {0, 100000, 200000, 600000, 600002, 100001, 899999}) {
        const ObjectDetailText t = r.Fill(id);
        EXPECT_TRUE(t.Lines.empty()) << id;
        EXPECT_FALSE(t.HasCaption) << id;
    }
}

// Each marker kind names itself: its kind, the ident the kind gives, the scenery's name, where
// it stands and the variation there.
TEST(ObjectDetails, MarkerLines) {
    struct Case {
        int16_t recordKind;
        const char* name;
        const char* caption;
        const char* kind;
        const char* ident;
    };
    // Kinds 6, 5 and 4 have their own names, and 7 falls back to Marker with the ident MRK. The
    // caption adds the scenery's name only when it is not empty and differs from the ident, so OM
    // is not written twice but LOM KORSO follows it.
    const Case cases[] = {
        {6, "OM", "Info : Outer Marker OM", "Outer Marker", "OM"},
        {5, "MM", "Info : Middle Marker MM", "Middle Marker", "MM"},
        {4, "IM", "Info : Inner Marker IM", "Inner Marker", "IM"},
        {7, "", "Info : Marker MRK", "Marker", "MRK"},
        {6, "LOM KORSO", "Info : Outer Marker OM LOM KORSO", "Outer Marker", "OM"},
    };
    for (const Case& c : cases) {
        DetailRig r;
        r.scenery.MarkerTable.push_back(MarkerRecord{});  // another marker before it
        MarkerRecord m;
        m.Kind = c.recordKind, m.Name = c.name, m.Lon = 8.75f, m.Lat = -33.5f, m.Elevation = 100;
        m.AreaId = 7, m.FileIndex = 1;
        r.scenery.MarkerTable.push_back(m);
        // The empty marker takes id 600001, so 600002 shows that the number picks the record and
        // not merely the first one in the table.
        const ObjectDetailText t = r.Fill(600002);
        EXPECT_TRUE(t.HasCaption) << c.caption;
        EXPECT_EQ(t.Caption, c.caption);
        const std::vector<std::string> want = {std::string("Type: ") + c.kind,
                                               std::string("Id  : ") + c.ident,
                                               std::string("Name: ") + c.name,
                                               "Lon:  " + FormatLon(8.75, 1, false),
                                               "Lat:  " + FormatLat(-33.5, 1, false),
                                               "FS-MagVar: 00.0" + kDegreeSign + "W",
                                               "Altitude:  328 ft",
                                               "Scenery Area: Test Area",
                                               "Scenery File: APT.bgl",
                                               "Scenery Dir:   C:\\Scenery"};
        EXPECT_EQ(DetailRig::Texts(t), want) << c.caption;
    }
}

// Points A(0,0) B(0,1) C(0,2) D(0,5) E(0,6): one degree of latitude is 60 NM.
struct AirwayCase {
    const char* name;
    std::vector<std::array<int, 3>> segments;  // from, to, one-way
    std::vector<std::string> lines;
    std::vector<int32_t> items;  // item data of the segment lines
};

TEST(ObjectDetails, AirwayChains) {
    // The walk joins segments that share a point, and a blank line separates the chains. A two-way
    // segment stored in both directions appears once, under its first entry. In the branch case
    // the chain A, B, C is finished first and B to D follows as a chain of its own, 4 degrees or
    // 240 NM long. The ring is entered at A and followed against its one-way arrows, so its
    // segments come out in the order 2, 1, 3.
    const AirwayCase cases[] = {
        {"gap and a two-way segment stored twice",
         {{1, 2, 0}, {2, 1, 0}, {2, 3, 1}, {4, 5, 0}, {5, 4, 0}},
         {"  Lower Airway A1", "", "    A  <-> B, 60 NM, 5000ft MEA",
          "    B -> C, 60 NM, 5000ft MEA", "", "    D  <-> E, 60 NM, 5000ft MEA", ""},
         {1, 3, 4}},
        {"one-way walked against its direction",
         {{2, 1, 1}},
         {"  Lower Airway A1", "", "    A <- B, 60 NM, 5000ft MEA", ""},
         {1}},
        {"ring",
         {{2, 3, 1}, {3, 1, 1}, {1, 2, 1}},
         {"  Lower Airway A1", "", "    A <- C, 120 NM, 5000ft MEA",
          "    C <- B, 60 NM, 5000ft MEA", "    B <- A, 60 NM, 5000ft MEA", ""},
         {2, 1, 3}},
        {"branch",
         {{1, 2, 0}, {2, 3, 0}, {2, 4, 0}},
         {"  Lower Airway A1", "", "    A  <-> B, 60 NM, 5000ft MEA",
          "    B  <-> C, 60 NM, 5000ft MEA", "", "    B  <-> D, 240 NM, 5000ft MEA", ""},
         {1, 2, 3}},
    };
    for (const AirwayCase& c : cases) {
        SCOPED_TRACE(c.name);
        DetailRig r;
        r.AddIntersection("A", 0, 0), r.AddIntersection("B", 0, 1), r.AddIntersection("C", 0, 2);
        r.AddIntersection("D", 0, 5), r.AddIntersection("E", 0, 6);
        r.world.AirwayTable.push_back(AirwayRecord{"A1", 1});
        r.world.AirwayTable.push_back(AirwayRecord{"B2", 2});
        // This segment takes table index 1 and belongs to airway 2, so it must not show up in the
        // text of airway 1. It also moves the segments of the case up by one, which the check
        // below takes off again.
        r.AddSegment(4, 5, 2, false);  // another airway's segment in between
        for (const auto& s : c.segments) r.AddSegment(s[0], s[1], 1, s[2] != 0);
        const ObjectDetailText t = r.Fill(800001);
        EXPECT_EQ(t.Caption, "Airway A1");
        EXPECT_EQ(DetailRig::Texts(t), c.lines);
        std::vector<int32_t> items;
        // Headings and blank lines carry segment 0 and are skipped, so what remains is the order
        // in which segments were listed.
        for (const DetailLine& l : t.Lines)
            if (l.Segment) items.push_back(l.Segment - 1);  // table index less the other airway
        EXPECT_EQ(items, c.items);
    }
}

TEST(ObjectDetails, CentresOnTheObject) {
    DetailRig r;
    r.AddIntersection("A", 0, 0), r.AddIntersection("B", 2, 1), r.AddIntersection("C", 4, 2);
    r.world.AirwayTable.push_back(AirwayRecord{"A1", 1});
    r.AddSegment(1, 2, 1, false);
    r.AddSegment(2, 3, 1, false);
    NdbRecord n;
    n.Lon = 8.5f, n.Lat = 50;
    r.scenery.NdbTable.push_back(n);
    struct Case {
        int32_t id, segment;
        float lon, lat;
    };
    // Segment 0 means the whole airway, from A (0, 0) to C (4, 2), centred on (2, 1). Segment 1
    // runs from A to B and is centred on (1, 0.5). The id 100000 names no object and moves the
    // centre to (0, 0), away from the 99 set beforehand, and the zoom is kept in each case.
    for (const Case c : {Case{800001, 0, 2, 1}, Case{800001, 1, 1, 0.5f}, Case{100001, 0, 8.5f, 50},
                         Case{100000, 0, 0, 0}, Case{700003, 0, 4, 2}}) {
        MapView v;
        v.ZoomFactor = 64;
        v.MapCentreLon = 99;
        CentreMapOnObject(v, r.scenery, r.world, c.id, c.segment);
        EXPECT_FLOAT_EQ(v.MapCentreLon, c.lon) << c.id;
        EXPECT_FLOAT_EQ(v.MapCentreLat, c.lat) << c.id;
        EXPECT_EQ(v.ZoomFactor, 64);
    }
}

}  // namespace
}  // namespace vp
