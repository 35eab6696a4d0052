// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow/map/object_details.h"

#include <cmath>

#include "core/geo/geodesy.h"
#include "core/records/navaid_kinds.h"
#include "core/text/number_format.h"
#include "core/text/text_formats.h"
#include "mainwindow/map/airway_chains.h"
#include "mainwindow/map/map_runways.h"
#include "mainwindow/map/object_detail_format.h"
#include "mainwindow/map/object_id.h"
#include "scenery/bgl/radio_sections.h"

namespace vp {

namespace {

// Builds the caption and text lines that describe one map object. FillObjectDetails decodes the id
// into a kind and a table index and hands both to the builder for that kind, which reads its
// record from the scenery or world tables and appends lines to the shared ObjectDetailText. The
// builders check only the upper end of the index, because DecodeObjectId gives 1 or more for a
// known kind. Positions, variation, scenery origin and source words go through common helpers, so
// a change to one of those shows up in several object kinds.
float StationVariation(const ObjectDetailSources& src, float lon, float lat) {
    return MagVarAt(src.MagVar, lon, lat, kGivenFromGrid);
}

// "#00.0°W" for West (positive), "#00.0°E" for East.
std::string SignedVariation(float mv) {
    // A variation of exactly 0 counts as West.
    return FormatDecimal(mv, 2, 1, 1) + kDegreeSign + (mv >= 0 ? "W" : "E");
}

void AirwayDetails(const ObjectDetailSources& src, int32_t index, ObjectDetailText& out) {
    const WorldData& w = src.World;
    // Returning before HasCaption is set leaves the result without lines, and the window keeps its
    // old caption. The other builders treat an index past their table the same way.
    if (index > w.AirwayTable.UpperBound()) return;
    const AirwayRecord& airway = w.AirwayTable[index];
    out.HasCaption = true;
    out.Caption = "Airway " + airway.Name;
    AddDetailLine(out.Lines, std::string("  ") + (airway.Kind == 1 ? "Lower" : "Upper") +
                                 " Airway " + airway.Name);
    const auto& names = w.Intersections.Records;
    // A point number outside the intersection table gives an empty name, so the segment line still
    // appears.
    auto nameOf = [&](int32_t p) {
        return p >= 1 && p <= names.UpperBound() ? names[p].Name : std::string();
    };
    // Each chain starts with an empty line, which separates the unconnected parts of one airway in
    // the list.
    for (const AirwayChain& chain : AirwayChains(w.AirwaySegmentTable, index)) {
        AddDetailLine(out.Lines, "");
        for (const AirwayStep& step : chain) {
            const AirwaySegment& s = w.AirwaySegmentTable[step.Segment];
            // A two-way segment shows the double arrow whichever way the chain runs over it. On a
            // one-way segment the arrow turns with the step, pointing right on a forward step and
            // left on a backward one.
            const char* arrow = s.OneWay == 0 ? "  <-> " : (step.Forward ? " -> " : " <- ");
            // Stays 0 unless both end points are in the table, and the line then reads 0 NM.
            float nm = 0;
            if (step.From >= 1 && step.From <= names.UpperBound() && step.To >= 1 &&
                step.To <= names.UpperBound())
                nm = RhumbDistance(names[step.From].Lon, names[step.From].Lat, names[step.To].Lon,
                                   names[step.To].Lat) *
                     static_cast<float>(kMetresToNm);
            // The segment index travels with the line, so that a chosen line can be traced back to
            // its segment; ObjectPosition takes the same index to find the segment's middle.
            AddDetailLine(out.Lines,
                          "    " + nameOf(step.From) + arrow + nameOf(step.To) + ", " +
                              Fixed(nm, 1, 0) + " NM, " + Fixed(s.Mea, 1, 0) + "ft MEA",
                          step.Segment);
        }
    }
    AddDetailLine(out.Lines, "");
}

void IntersectionDetails(const ObjectDetailSources& src, int32_t index, ObjectDetailText& out) {
    const auto& table = src.World.Intersections.Records;
    if (index > table.UpperBound()) return;
    const IntersectionRecord& r = table[index];
    out.HasCaption = true;
    out.Caption = "Intersection " + r.Name;
    AddDetailLine(out.Lines, "  Intersection: " + r.Name);
    const auto& countries = src.World.CountryTable;
    // Without a country table both lines are left out. With one, a record whose country is not in
    // it still gets the lines, with empty values.
    if (countries.UpperBound() >= 1) {
        const bool known = r.Country >= 1 && r.Country <= countries.UpperBound();
        AddDetailLine(out.Lines,
                      "  Country ID:  " + (known ? countries[r.Country].Id : std::string()));
        AddDetailLine(out.Lines,
                      "  Country   :  " + (known ? countries[r.Country].Name : std::string()));
    }
    AddDetailLine(out.Lines, "  Lon:  " + FormatLon(r.Lon, 1, src.DegreesAndMinutes));
    AddDetailLine(out.Lines, "  Lat:  " + FormatLat(r.Lat, 1, src.DegreesAndMinutes));
    AddDetailLine(out.Lines, "  Type: " + std::to_string(r.Kind));
}

// Appends the block for one runway inside the airport's text. The variation comes from the caller,
// so every runway of the airport is shown with the value at the airport's position, whereas
// RunwayDetails looks it up at the runway itself.
void RunwayOfAirportLines(const ObjectDetailSources& src, const RunwayRecord& r, float mv,
                          std::vector<DetailLine>& lines) {
    const RunwayRecord rev = ReverseRunway(r);
    AddDetailLine(lines, "Runway " + r.Designator[0] + "/" + r.Designator[1]);
    AddDetailLine(lines, "  Name:  " + r.Text);
    AddDetailLine(lines, "  Lon:  " + FormatLon(r.Lon, 1, src.DegreesAndMinutes));
    AddDetailLine(lines, "  Lat:  " + FormatLat(r.Lat, 1, src.DegreesAndMinutes));
    // Variation is positive to the West, so it is added to the true heading. A heading of 350 with
    // 15 West makes 365, which wraps to 5 and prints as 005.
    AddDetailLine(lines, "  Mag. Heading  " + Fixed(Normalize360(r.Heading + mv), 3, 0) +
                             kDegreeSign + "/" + Fixed(Normalize360(mv + rev.Heading), 3, 0) +
                             kDegreeSign + " magnetic");
    AddDetailLine(lines, "  True Heading: " + Fixed(r.Heading, 3, 0) + kDegreeSign + "/" +
                             Fixed(rev.Heading, 3, 0) + kDegreeSign + " true");
    AddDetailLine(lines, "  Width:    " + Fixed(r.Width, 1, 0) + " ft");
    AddDetailLine(lines, "  Length:   " + Fixed(r.Length, 1, 0) + " ft");
    // Elevation is stored in metres and converted, 300 m giving 984 ft. Width and Length are
    // printed as stored, so they must already be in feet.
    AddDetailLine(lines, "  Altitude: " + Fixed(r.Elevation * kMetresToFeet, 1, 0) + " ft");
    const auto& surfaces = src.World.RunwaySurfaces;
    // Surfaces count from 0, unlike the record tables, which count from 1. A number outside the
    // list leaves the text empty.
    const bool known = r.Surface >= 0 && r.Surface < static_cast<int32_t>(surfaces.size());
    AddDetailLine(lines, "  Surface:  " + (known ? surfaces[r.Surface].Name : std::string()));
    AddDetailLine(lines, "  Markings: &H" + HexTail(r.Lights));
    ListSceneryOrigin(lines, "  ", src.Areas, r.AreaId, r.FileIndex, true);
    AddDetailLine(lines, "  Scenery Level: " + AirportFacilityText(r.Source));
}

void AirportDetails(const ObjectDetailSources& src, int32_t index, ObjectDetailText& out) {
    const auto& table = src.Scenery.AirportTable;
    if (index > table.UpperBound()) return;
    const AirportRecord& a = table[index];
    // Read once at the airport's position and used for both the MagVar line and the magnetic
    // headings of its runways.
    const float mv = StationVariation(src, static_cast<float>(a.Lon), static_cast<float>(a.Lat));
    out.HasCaption = true;
    out.Caption = "Info : " + TrimBlanks(a.Name);
    auto& lines = out.Lines;
    AddDetailLine(lines, "Type:  Airport");
    AddDetailLine(lines, "Name:   " + TrimBlanks(a.Name));
    AddDetailLine(lines, "ICAO: " + (a.Icao.empty() ? std::string("[unknown]") : a.Icao));
    // Kinds run from 1 to 12, matching ComTypeNames, whose 13 entries leave index 0 unused here. A
    // kind without frequencies gets no line.
    for (int32_t kind = 1; kind <= 12; ++kind) {
        const std::string list = AirportFrequencyList(a, kind);
        if (!list.empty()) AddDetailLine(lines, " " + src.ComTypeNames[kind] + ": \t" + list);
    }
    AddDetailLine(lines, "Lon:    " + FormatLon(a.Lon, 1, src.DegreesAndMinutes));
    AddDetailLine(lines, "Lat:    " + FormatLat(a.Lat, 1, src.DegreesAndMinutes));
    AddDetailLine(lines, "Alt:    " + Fixed(a.Elevation * kMetresToFeet, 1, 0) + " ft");
    AddDetailLine(lines, "MagVar: " + SignedVariation(mv));
    ListSceneryOrigin(lines, "", src.Areas, a.AreaId, a.FileIndex, true);
    AddDetailLine(lines, "Scenery Level: " + AirportFacilityText(a.Source));
    // The runways are collected as a table of their own, so i counts within this airport and is
    // not an index into RunwayTable.
    const Table1<RunwayRecord> runways = GetAirportRunways(a, src.Scenery.RunwayTable);
    AddDetailLine(lines, std::string(100, '='));
    for (int32_t i = 1; i <= runways.UpperBound(); ++i) {
        RunwayOfAirportLines(src, runways[i], mv, lines);
        AddDetailLine(lines, std::string(100, '-'));
    }
}

// Takes the full object id besides the table index because the Index line prints the id: table
// index 12 appears there as 500012.
void RunwayDetails(const ObjectDetailSources& src, int32_t id, int32_t index,
                   ObjectDetailText& out) {
    const auto& table = src.Scenery.RunwayTable;
    if (index > table.UpperBound()) return;
    const RunwayRecord& r = table[index];
    const RunwayRecord rev = ReverseRunway(r);
    const float mv = StationVariation(src, static_cast<float>(r.Lon), static_cast<float>(r.Lat));
    out.HasCaption = true;
    out.Caption = "Info : Runway " + r.Designator[0] + "/" + r.Designator[1];
    auto& lines = out.Lines;
    AddDetailLine(lines, "Runway " + r.Designator[0] + " / " + r.Designator[1]);
    AddDetailLine(lines, "  Name:  " + r.Text);
    AddDetailLine(lines, "  Index:  " + StrOf(id));
    AddDetailLine(lines, "  Lon:  " + FormatLon(r.Lon, 1, src.DegreesAndMinutes));
    AddDetailLine(lines, "  Lat:  " + FormatLat(r.Lat, 1, src.DegreesAndMinutes));
    // Adds the variation before wrapping, since the sum can pass 360 or fall below 0 with an
    // easterly, negative variation.
    AddDetailLine(lines, "  Mag. Heading  " + Fixed(Normalize360(r.Heading + mv), 3, 0) + " / " +
                             Fixed(Normalize360(mv + rev.Heading), 3, 0) + " deg magnetic");
    AddDetailLine(lines, "  True Heading: " + Fixed(r.Heading, 3, 0) + " / " +
                             Fixed(rev.Heading, 3, 0) + " deg true");
    AddDetailLine(lines, "  Width:    " + Fixed(r.Width, 1, 0) + " ft");
    AddDetailLine(lines, "  Length:   " + Fixed(r.Length, 1, 0) + " ft");
    AddDetailLine(lines, "  Altitude: " + Fixed(r.Elevation * kMetresToFeet, 1, 0) + " ft");
    ListSceneryOrigin(lines, "  ", src.Areas, r.AreaId, r.FileIndex, true);
    AddDetailLine(lines, "  Scenery Level: " + AirportFacilityText(r.Source));
}

void NdbDetails(const ObjectDetailSources& src, int32_t index, ObjectDetailText& out) {
    const auto& table = src.Scenery.NdbTable;
    if (index > table.UpperBound()) return;
    const NdbRecord& n = table[index];
    const float mv = StationVariation(src, n.Lon, n.Lat);
    out.HasCaption = true;
    out.Caption = "Info : NDB " + n.Ident + " " + n.Name;
    auto& lines = out.Lines;
    AddDetailLine(lines, "Type: NDB");
    AddDetailLine(lines, "Id  : " + n.Ident);
    AddDetailLine(lines, "Name: " + n.Name);
    AddDetailLine(lines, "Lon:  " + FormatLon(n.Lon, 1, src.DegreesAndMinutes));
    AddDetailLine(lines, "Lat:  " + FormatLat(n.Lat, 1, src.DegreesAndMinutes));
    AddDetailLine(lines, "Frequency: " + Fixed(n.Frequency, 3, 1) + " kHz");
    AddDetailLine(lines, "FS-MagVar: " + FormatMagVar(mv));
    AddDetailLine(lines, "Altitude:  " + Fixed(n.Elevation * kMetresToFeet, 1, 0) + " ft");
    // Range is stored in metres: 46300 prints as 25 NM.
    AddDetailLine(lines, "Range:     " + Fixed(n.Range * kMetresToNm, 1, 0) + " NM");
    ListSceneryOrigin(lines, "", src.Areas, n.AreaId, n.FileIndex, true);
}

// A marker record holds no ident of its own: its kind gives one ("OM", "MM", "IM"), and the
// name the scenery gave it is added to the caption only when it says more than that.
void MarkerDetails(const ObjectDetailSources& src, int32_t index, ObjectDetailText& out) {
    const auto& table = src.Scenery.MarkerTable;
    if (index > table.UpperBound()) return;
    const MarkerRecord& m = table[index];
    const float mv = StationVariation(src, m.Lon, m.Lat);
    const std::string kind = MarkerKindText(m);
    const std::string ident = MarkerIdent(m);
    out.HasCaption = true;
    out.Caption = "Info : " + kind + " " + ident;
    // A scenery name equal to the ident would only show the same word twice in the caption. The
    // Name line below prints it in either case.
    if (!m.Name.empty() && m.Name != ident) out.Caption += " " + m.Name;
    auto& lines = out.Lines;
    AddDetailLine(lines, "Type: " + kind);
    AddDetailLine(lines, "Id  : " + ident);
    AddDetailLine(lines, "Name: " + m.Name);
    AddDetailLine(lines, "Lon:  " + FormatLon(m.Lon, 1, src.DegreesAndMinutes));
    AddDetailLine(lines, "Lat:  " + FormatLat(m.Lat, 1, src.DegreesAndMinutes));
    AddDetailLine(lines, "FS-MagVar: " + FormatMagVar(mv));
    AddDetailLine(lines, "Altitude:  " + Fixed(m.Elevation * kMetresToFeet, 1, 0) + " ft");
    ListSceneryOrigin(lines, "", src.Areas, m.AreaId, m.FileIndex, true);
}

}  // namespace

// The blank takes the place of the minus sign: 5 gives " 5", 0 gives " 0" and -5 gives "-5".
std::string StrOf(long long value) {
    return (value >= 0 ? " " : "") + std::to_string(value);
}

std::string AirportFrequencyList(const AirportRecord& airport, int32_t kind) {
    std::string out;
    // Slot 0 is not read, so the last usable slot is one below the array size. A count larger than
    // the array is cut to that slot, and a count of 0 or less gives an empty text.
    const int32_t last = std::min<int32_t>(airport.FreqCount, kAirportFrequencySlots - 1);
    for (int32_t i = 1; i <= last; ++i) {
        if (airport.Freq[i].Kind != kind) continue;
        if (!out.empty()) out += "  ";
        // Two matches of 118.1 and 121.75 come out as "118.10  121.75".
        out += Fixed(airport.Freq[i].Mhz, 3, 2);
    }
    return out;
}

// Tests the bits from 16 down to 1, so the words follow the table's order. A value of 6 holds 4
// and 2 and gives "Full(11) , LandMe(16) ", the blank before the comma being part of the first
// word. Bits outside the table are dropped when a known one is set, so 33 shows only the word for
// 1, while 32 alone falls back to the number " 32".
std::string AirportFacilityText(int32_t sourceBits) {
    static constexpr struct {
        int32_t Bit;
        const char* Word;
    } kWords[] = {{16, "RwyCall(9) "},
                  {8, "Facilities(20) "},
                  {4, "Full(11) "},
                  {2, "LandMe(16) "},
                  {1, "Half(11) "}};
    std::string out;
    for (const auto& w : kWords) {
        if ((sourceBits & w.Bit) == 0) continue;
        if (!out.empty()) out += ", ";
        out += w.Word;
    }
    return out.empty() ? StrOf(sourceBits) : out;
}

void ListSceneryOrigin(std::vector<DetailLine>& lines, const std::string& prefix,
                       const AreaState& areas, int32_t areaId, int32_t fileIndex, bool withFile) {
    // Records keep the area's id, not its place in AreaList, so the place has to be looked up each
    // time. A result below 1 means no such area.
    const int32_t a = areas.FindAreaById(areaId);
    if (a < 1) {
        AddDetailLine(lines, prefix + "Scenery Information not found");
        return;
    }
    const SceneryArea& area = areas.AreaList[a];
    AddDetailLine(lines, prefix + "Scenery Area: " + area.Name);
    if (!withFile) return;
    // File names and directories are parallel lists read with the same index, counted from 1, so
    // the index must lie within both before either line is written.
    if (fileIndex < 1 || fileIndex >= static_cast<int32_t>(area.FileNames.size()) ||
        fileIndex >= static_cast<int32_t>(area.Directories.size()))
        return;
    AddDetailLine(lines, prefix + "Scenery File: " + area.FileNames[fileIndex]);
    AddDetailLine(lines, prefix + "Scenery Dir:   " + area.Directories[fileIndex]);
}

// The id text is filled in for every id, even one that names no object. A builder that finds no
// record leaves the rest at its defaults, so the caller should test HasCaption before it replaces
// the window's caption.
ObjectDetailText FillObjectDetails(const ObjectDetailSources& src, int32_t id) {
    ObjectDetailText out;
    out.IdText = StrOf(id);
    const ObjectRef ref = DecodeObjectId(id);
    switch (ref.Kind) {
        case ObjectKind::Airway:
            AirwayDetails(src, ref.Index, out);
            break;
        case ObjectKind::Intersection:
            IntersectionDetails(src, ref.Index, out);
            break;
        case ObjectKind::Airport:
            AirportDetails(src, ref.Index, out);
            break;
        case ObjectKind::Runway:
            RunwayDetails(src, id, ref.Index, out);
            break;
        case ObjectKind::Ils:
            IlsDetails(src, ref.Index, out);
            break;
        case ObjectKind::Vor:
            VorDetails(src, ref.Index, out);
            break;
        case ObjectKind::Ndb:
            NdbDetails(src, ref.Index, out);
            break;
        case ObjectKind::Marker:
            MarkerDetails(src, ref.Index, out);
            break;
        case ObjectKind::None:
            break;
    }
    return out;
}

}  // namespace vp
