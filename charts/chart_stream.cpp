// SPDX-License-Identifier: GPL-3.0-or-later
#include "charts/chart_stream.h"

#include <vector>

#include "core/store/record_arrays.h"

namespace vp {

// Writes a chart and its parts field by field, reads them back, and checks a chart for indices
// that lead nowhere. The overloads come in pairs that must keep the same fields, order and widths,
// because no names or tags are written between fields. The Chart pair drives the rest, handing its
// arrays to WriteDynamicArray and ReadDynamicArray. The readers here accept any index they find,
// so FindChartDamage has to pass a chart that was read before its indices are followed.
void WriteRecord(RecordWriter& w, const LegPosition& p) {
    w.WriteLong(p.Leg);
    w.WriteLong(p.Position);
}

void ReadRecord(RecordReader& r, LegPosition& p) {
    p.Leg = r.ReadLong();
    p.Position = r.ReadLong();
}

void WriteRecord(RecordWriter& w, const ChartLeg& leg) {
    w.WriteLong(leg.LegType);
    w.WriteString(leg.Ident);
    w.WriteString(leg.Name);
    w.WriteString(leg.DisplayName);
    w.WriteInteger(leg.Mandatory);
    w.WriteLong(leg.Color);
    // These are indices into the chart's Segments array, not the segments themselves, which the
    // Chart overload stores once.
    WriteDynamicArray(w, leg.Segments);
    w.WriteLong(leg.Runway);
    WriteRecord(w, leg.PrevLeg);
    WriteRecord(w, leg.NextLeg);
}

void ReadRecord(RecordReader& r, ChartLeg& leg) {
    leg.LegType = r.ReadLong();
    leg.Ident = r.ReadString();
    leg.Name = r.ReadString();
    leg.DisplayName = r.ReadString();
    leg.Mandatory = r.ReadInteger();
    leg.Color = r.ReadLong();
    // The last argument is the smallest stored size of an element, as in the Chart reader; a
    // segment index is one 4-byte Long.
    ReadDynamicArray(r, leg.Segments, 4);
    leg.Runway = r.ReadLong();
    ReadRecord(r, leg.PrevLeg);
    ReadRecord(r, leg.NextLeg);
}

void WriteRecord(RecordWriter& w, const ChartSegment& s) {
    w.WriteLong(s.SegmentType);
    w.WriteSingle(s.Course);
    w.WriteSingle(s.InterceptCourse);
    w.WriteSingle(s.InterceptRadial);
    w.WriteLong(s.RefNavaid);
    // The three arrays are written without a count, so their lengths are part of the format: all
    // navaids first, then all radial locks, then all distance locks. The navaids are Longs, the
    // locks are Integers of 16 bits.
    for (int32_t v : s.Navaid) w.WriteLong(v);
    for (int16_t v : s.RadialLocked) w.WriteInteger(v);
    for (int16_t v : s.DistLocked) w.WriteInteger(v);
    w.WriteInteger(s.Deletable);
    w.WriteInteger(s.Editable);
    w.WriteInteger(s.Insertable);
    w.WriteInteger(s.ReportSymbol);
    w.WriteString(s.Airway);
    w.WriteSingle(s.MinAltitude);
    w.WriteLong(s.FromFix);
    w.WriteLong(s.ToFix);
    w.WriteLong(s.ReportingPoint);
    w.WriteInteger(s.Hold);
    w.WriteSingle(s.HoldCourse);
    w.WriteLong(s.HoldTurn);
    w.WriteInteger(s.HoldMandatory);
    w.WriteInteger(s.ProcTurn);
    w.WriteSingle(s.ProcTurnAngle);
    w.WriteLong(s.ProcTurnSide);
}

void ReadRecord(RecordReader& r, ChartSegment& s) {
    s.SegmentType = r.ReadLong();
    s.Course = r.ReadSingle();
    s.InterceptCourse = r.ReadSingle();
    s.InterceptRadial = r.ReadSingle();
    s.RefNavaid = r.ReadLong();
    // The loops run by reference so that the values land in the segment, and the member arrays'
    // own lengths decide how much is read.
    for (auto& v : s.Navaid) v = r.ReadLong();
    for (auto& v : s.RadialLocked) v = r.ReadInteger();
    for (auto& v : s.DistLocked) v = r.ReadInteger();
    s.Deletable = r.ReadInteger();
    s.Editable = r.ReadInteger();
    s.Insertable = r.ReadInteger();
    s.ReportSymbol = r.ReadInteger();
    s.Airway = r.ReadString();
    s.MinAltitude = r.ReadSingle();
    s.FromFix = r.ReadLong();
    s.ToFix = r.ReadLong();
    s.ReportingPoint = r.ReadLong();
    s.Hold = r.ReadInteger();
    s.HoldCourse = r.ReadSingle();
    s.HoldTurn = r.ReadLong();
    s.HoldMandatory = r.ReadInteger();
    s.ProcTurn = r.ReadInteger();
    s.ProcTurnAngle = r.ReadSingle();
    s.ProcTurnSide = r.ReadLong();
}

void WriteRecord(RecordWriter& w, const ChartWaypoint& p) {
    // Latitude comes first here, while the geodesy calls take longitude first. Both are Singles,
    // so a swap on one side would read without an error and put the fix in the wrong place.
    w.WriteSingle(p.Lat);
    w.WriteSingle(p.Lon);
    w.WriteSingle(p.Altitude);
    w.WriteSingle(p.MinAltitude);
    w.WriteLong(p.AltitudeType);
    w.WriteString(p.Ident);
    w.WriteString(p.Name);
    w.WriteString(p.DisplayName);
    w.WriteInteger(p.NameSetByUser);
}

void ReadRecord(RecordReader& r, ChartWaypoint& p) {
    p.Lat = r.ReadSingle();
    p.Lon = r.ReadSingle();
    p.Altitude = r.ReadSingle();
    p.MinAltitude = r.ReadSingle();
    p.AltitudeType = r.ReadLong();
    p.Ident = r.ReadString();
    p.Name = r.ReadString();
    p.DisplayName = r.ReadString();
    p.NameSetByUser = r.ReadInteger();
}

void WriteRecord(RecordWriter& w, const ChartNavaid& n) {
    w.WriteLong(n.Kind);
    w.WriteString(n.KindText);
    w.WriteSingle(n.Lat);
    w.WriteSingle(n.Lon);
    w.WriteString(n.Ident);
    w.WriteString(n.Name);
    // Five Singles in a row: if the reader took them in another order, nothing would fail and the
    // values would only change places.
    w.WriteSingle(n.Frequency);
    w.WriteSingle(n.Range);
    w.WriteSingle(n.MagVar);
    w.WriteSingle(n.Course);
    w.WriteSingle(n.GlideSlope);
    w.WriteInteger(n.HasBearing);
    w.WriteInteger(n.HasDme);
    w.WriteInteger(n.HasLocalizer);
    w.WriteInteger(n.HasGlideSlope);
}

void ReadRecord(RecordReader& r, ChartNavaid& n) {
    n.Kind = r.ReadLong();
    n.KindText = r.ReadString();
    n.Lat = r.ReadSingle();
    n.Lon = r.ReadSingle();
    n.Ident = r.ReadString();
    n.Name = r.ReadString();
    n.Frequency = r.ReadSingle();
    n.Range = r.ReadSingle();
    n.MagVar = r.ReadSingle();
    n.Course = r.ReadSingle();
    n.GlideSlope = r.ReadSingle();
    n.HasBearing = r.ReadInteger();
    n.HasDme = r.ReadInteger();
    n.HasLocalizer = r.ReadInteger();
    n.HasGlideSlope = r.ReadInteger();
}

void WriteRecord(RecordWriter& w, const ChartArea& a) {
    w.WriteLong(a.AreaId);
    w.WriteLong(a.Version);
    w.WriteString(a.Name);
}

void ReadRecord(RecordReader& r, ChartArea& a) {
    a.AreaId = r.ReadLong();
    a.Version = r.ReadLong();
    a.Name = r.ReadString();
}

// Links between the parts are plain indices, so legs can be stored before the segments they name,
// and segments before their fixes and navaids.
void WriteRecord(RecordWriter& w, const Chart& c) {
    WriteRecord(w, c.Header);
    WriteDynamicArray(w, c.Legs);
    WriteDynamicArray(w, c.Segments);
    WriteDynamicArray(w, c.Waypoints);
    WriteDynamicArray(w, c.Navaids);
    WriteRecord(w, c.DestAirport);
    WriteRecord(w, c.DepAirport);
    w.WriteLong(c.DestRunway);
    w.WriteLong(c.ApproachIls);
    WriteRecord(w, c.ApproachIlsNavaid);
    WriteDynamicArray(w, c.ApproachIlsRecords);
    w.WriteSingle(c.FafAltitude);
    WriteDynamicArray(w, c.DepRunways);
    WriteDynamicArray(w, c.DestRunways);
    WriteDynamicArray(w, c.Areas);
}

void ReadRecord(RecordReader& r, Chart& c) {
    ReadRecord(r, c.Header);
    // Each minimum size belongs to the element's WriteRecord: when a field is added to or dropped
    // from that pair, the constant has to change with it.
    ReadDynamicArray(r, c.Legs, kChartLegMinStoredSize);
    ReadDynamicArray(r, c.Segments, kChartSegmentMinStoredSize);
    ReadDynamicArray(r, c.Waypoints, kChartWaypointMinStoredSize);
    ReadDynamicArray(r, c.Navaids, kChartNavaidMinStoredSize);
    ReadRecord(r, c.DestAirport);
    ReadRecord(r, c.DepAirport);
    c.DestRunway = r.ReadLong();
    c.ApproachIls = r.ReadLong();
    ReadRecord(r, c.ApproachIlsNavaid);
    ReadDynamicArray(r, c.ApproachIlsRecords, kMinStoredSize<IlsRecord>);
    c.FafAltitude = r.ReadSingle();
    ReadDynamicArray(r, c.DepRunways, kMinStoredSize<RunwayRecord>);
    ReadDynamicArray(r, c.DestRunways, kMinStoredSize<RunwayRecord>);
    ReadDynamicArray(r, c.Areas, kChartAreaMinStoredSize);
}

namespace {

// Both ends count as inside. 0 passes because the arrays keep an element 0 and the links use 0 for
// none: with an upper bound of 3, the values 0 to 3 pass while -1 and 4 fail.
bool InPool(int32_t index, int32_t upperBound) {
    return index >= 0 && index <= upperBound;
}

// Follows one kind of link from every leg; a walk longer than the number of legs has met a
// leg twice.
bool LinksEnd(const Chart& c, LegPosition ChartLeg::*link) {
    // Indexes Legs without a check, so the links must have been found in range first. The member
    // pointer chooses whether the previous or the next links are followed.
    const int32_t legs = c.Legs.UpperBound();
    for (int32_t start = 1; start <= legs; ++start) {
        int32_t at = start;
        for (int32_t steps = 0; at != 0; ++steps) {
            // With two legs that link to each other, the walk from leg 1 goes to 2, 1 and 2 again,
            // and the step count of 3 exceeds the 2 legs. A chain that ends reaches 0 before that.
            if (steps > legs) return false;
            at = (c.Legs[static_cast<size_t>(at)].*link).Leg;
        }
    }
    return true;
}

}  // namespace

// Returns the first damage found, or an empty string when the checks pass. The order matters:
// later checks index arrays through values that earlier ones have tested.
std::string FindChartDamage(const Chart& c) {
    if (c.Header.Kind < 0 || c.Header.Kind >= kChartKindCount) return "unknown chart kind";
    if (c.Legs.empty() || c.Segments.empty() || c.Waypoints.empty() || c.Navaids.empty() ||
        c.ApproachIlsRecords.empty() || c.DepRunways.empty() || c.DestRunways.empty() ||
        c.Areas.empty())
        return "an array without its element 0";
    const int32_t legs = c.Legs.UpperBound();
    const int32_t segments = c.Segments.UpperBound();
    const int32_t fixes = c.Waypoints.UpperBound();
    const int32_t navaids = c.Navaids.UpperBound();
    // Element 0 of the legs, and of each leg's segment list, is checked like the others, so it too
    // must hold indices inside the chart; zeros pass.
    for (const ChartLeg& leg : c.Legs) {
        if (leg.Segments.empty()) return "a leg without its element 0";
        for (int32_t s : leg.Segments)
            if (!InPool(s, segments)) return "a segment index outside the chart";
        // A leg's runway is looked up among the departure runways whatever the leg's type, while
        // DestRunway below belongs to the destination ones.
        if (!InPool(leg.Runway, c.DepRunways.UpperBound()))
            return "a runway index outside the chart";
        for (const LegPosition* link : {&leg.PrevLeg, &leg.NextLeg}) {
            if (!InPool(link->Leg, legs)) return "a leg link outside the chart";
            // The position is tested only for a link that is set, and only after its leg index has
            // passed, because that index picks the leg whose segment count is the limit.
            if (link->Leg != 0 &&
                !InPool(link->Position,
                        c.Legs[static_cast<size_t>(link->Leg)].Segments.UpperBound()))
                return "a leg link position outside the linked leg";
        }
    }
    // Runs after the loop has tested every link's range. Previous and next links are walked apart,
    // since leg 1 leading on to 2 while 2 points back to 1 is normal and no circle.
    if (!LinksEnd(c, &ChartLeg::PrevLeg) || !LinksEnd(c, &ChartLeg::NextLeg))
        return "leg links that run in a circle";
    for (const ChartSegment& s : c.Segments) {
        if (!InPool(s.FromFix, fixes) || !InPool(s.ToFix, fixes))
            return "a fix index outside the chart";
        if (!InPool(s.RefNavaid, navaids) || !InPool(s.Navaid[0], navaids) ||
            !InPool(s.Navaid[1], navaids))
            return "a navaid index outside the chart";
    }
    // ApproachIls is an index into Navaids, not into ApproachIlsRecords.
    if (!InPool(c.ApproachIls, navaids)) return "a navaid index outside the chart";
    if (!InPool(c.DestRunway, c.DestRunways.UpperBound()))
        return "a runway index outside the chart";
    return {};
}

}  // namespace vp
