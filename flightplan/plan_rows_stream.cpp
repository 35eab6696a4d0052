// SPDX-License-Identifier: GPL-3.0-or-later
#include "flightplan/plan_rows.h"

namespace vp {

namespace {

// Every number of a row in stored order; one list serves writing and reading.
template <typename Row, typename F>
void EachNumber(Row& w, F&& f) {
    // The order of these calls is the record layout. Writing and reading both walk this list, so
    // moving, adding or dropping a field changes both together, and records stored with the
    // earlier layout no longer read back correctly.
    f(w.Lat), f(w.Lon), f(w.MagVar), f(w.AtcFreqIndex), f(w.AtcFreq), f(w.IAS), f(w.TAS);
    f(w.GS), f(w.HeadingMode), f(w.TurnValue), f(w.MagInCourse), f(w.MagOutCourse);
    f(w.InterceptCourse), f(w.InterceptRadial), f(w.TrueInCourse), f(w.TrueOutCourse);
    f(w.Nav1), f(w.Nav1Value), f(w.Nav2), f(w.Nav2Value), f(w.LegNm), f(w.TotalNm);
    f(w.RemainingNm), f(w.TimeToDest), f(w.LegTime), f(w.LegTimeToDest), f(w.VerticalSpeed);
    f(w.TocTodNm), f(w.Spare1), f(w.NmToTocTod), f(w.TocTodTimeToDest), f(w.FuelToDest);
    f(w.LegFuel), f(w.Spare2), f(w.Altitude), f(w.ConstraintAltitude), f(w.AltitudeType);
    // The slots lie inside the block of numbers, one whole slot after the other.
    for (auto& s : w.NavSlots) {
        f(s.NavIndex), f(s.RadialKind), f(s.Radial), f(s.DistKind), f(s.NoDme), f(s.Distance);
    }
    f(w.PlanSection), f(w.AltitudeKind), f(w.SegmentType), f(w.Spare3), f(w.FlyOver);
    f(w.SegmentTypeMod4), f(w.Hold), f(w.HoldCourse), f(w.HoldKind), f(w.HoldTurn);
    f(w.ProcTurn), f(w.ProcTurnCourse), f(w.ProcTurnKind), f(w.ProcTurnSide), f(w.Spare4);
    f(w.LegType), f(w.RefNavaid), f(w.NavaidValid), f(w.Nav1Priority), f(w.Nav1Index);
    f(w.Spare5), f(w.Nav2Priority), f(w.Nav2Index);
}

// Navaid is deduced as const for writing and non-const for reading, so one list serves both. Lon
// comes before Lat here, the reverse of the waypoint row.
template <typename Navaid, typename F>
void EachNumberOfNavaid(Navaid& n, F&& f) {
    f(n.Lon), f(n.Lat), f(n.Kind), f(n.Freq), f(n.Range), f(n.MagVar), f(n.LocCourse);
    f(n.GlideSlope), f(n.HasRadial), f(n.HasDme), f(n.HasLoc), f(n.HasGlideSlope);
}

// The declared type of a field picks the overload and with it the stored form, so changing a
// field's type in the row also changes the record.
struct Put {
    RecordWriter& w;
    void operator()(int16_t v) const { w.WriteInteger(v); }
    void operator()(int32_t v) const { w.WriteLong(v); }
    void operator()(float v) const { w.WriteSingle(v); }
};

// The overloads take references, so a field of a type other than these three fails to compile
// instead of being read in the wrong form.
struct Get {
    RecordReader& r;
    void operator()(int16_t& v) const { v = r.ReadInteger(); }
    void operator()(int32_t& v) const { v = r.ReadLong(); }
    void operator()(float& v) const { v = r.ReadSingle(); }
};

}  // namespace

void WriteRecord(RecordWriter& w, const PlanWaypoint& row) {
    EachNumber(row, Put{w});
    for (const std::string* s : {&row.FullName, &row.Ident, &row.Name, &row.Airway, &row.Procedure})
        w.WriteString(*s);
}

void WriteRecord(RecordWriter& w, const PlanNavaid& navaid) {
    EachNumberOfNavaid(navaid, Put{w});
    w.WriteString(navaid.Ident);
    w.WriteString(navaid.Name);
}

void ReadRecord(RecordReader& r, PlanWaypoint& row) {
    // Runs before the first field is assigned. The constant stands for the numbers alone, so it
    // has to be kept in step with EachNumber.
    r.Require(kPlanWaypointNumberBytes);
    EachNumber(row, Get{r});
    for (std::string* s : {&row.FullName, &row.Ident, &row.Name, &row.Airway, &row.Procedure})
        *s = r.ReadString();
}

void ReadRecord(RecordReader& r, PlanNavaid& navaid) {
    r.Require(kPlanNavaidNumberBytes);
    EachNumberOfNavaid(navaid, Get{r});
    navaid.Ident = r.ReadString();
    navaid.Name = r.ReadString();
}

}  // namespace vp
