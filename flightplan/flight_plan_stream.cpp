// SPDX-License-Identifier: GPL-3.0-or-later
#include "flightplan/flight_plan_stream.h"

#include "charts/chart_stream.h"
#include "core/charts/chart_codes.h"
#include "core/store/record_arrays.h"

namespace vp {

namespace {
// Stores the flight plan as one packed run of values and reads it back. Each ReadRecord repeats
// the calls of its WriteRecord in the same order, and the FlightPlan pair hands each part to the
// pair for that part's type. These functions write no names or tags between members, so adding,
// dropping or moving one on one side only shifts everything read after it. Reading puts values in
// place without judging them; FindFlightPlanDamage is the separate step that does so.
constexpr size_t kChoiceEntrySize = 8;
}

// Two Longs of 4 bytes each, which gives the 8 of kChoiceEntrySize; a new member here has to
// change that constant too.
void WriteRecord(RecordWriter& w, const ChoiceEntry& e) {
    w.WriteLong(e.Id);
    w.WriteLong(e.Selected);
}

void ReadRecord(RecordReader& r, ChoiceEntry& e) {
    e.Id = r.ReadLong();
    e.Selected = r.ReadLong();
}

// The six slot modes and six slot headers go out without a count, so kRouteSlots is part of the
// stored form. The growable arrays go through WriteDynamicArray, which leaves their length free to
// vary from plan to plan.
void WriteRecord(RecordWriter& w, const PlanRoute& p) {
    for (int32_t mode : p.SlotMode) w.WriteLong(mode);
    WriteRecord(w, p.Departure);
    WriteDynamicArray(w, p.SidCharts);
    w.WriteLong(p.SidChart);
    WriteDynamicArray(w, p.SidLegs);
    WriteDynamicArray(w, p.DepRunways);
    WriteDynamicArray(w, p.DepRunwayChosen);
    WriteRecord(w, p.Navaid);
    w.WriteLong(p.Airspace);
    w.WriteSingle(p.CruiseAltitude);
    WriteDynamicArray(w, p.DestRunways);
    WriteDynamicArray(w, p.DestRunwayChosen);
    WriteDynamicArray(w, p.StarCharts);
    w.WriteLong(p.StarChart);
    WriteDynamicArray(w, p.StarLegs);
    WriteDynamicArray(w, p.ApproachCharts);
    w.WriteLong(p.ApproachChart);
    WriteDynamicArray(w, p.ApproachTransitions);
    w.WriteLong(p.RadarVectorsToIaf);
    WriteRecord(w, p.Destination);
    for (const auto& h : p.SlotChart) WriteRecord(w, h);
}

// Each growable array is read with the stored size of one element: exact for choice entries and
// flags, a minimum for runways, whose records can be longer.
void ReadRecord(RecordReader& r, PlanRoute& p) {
    for (auto& mode : p.SlotMode) mode = r.ReadLong();
    ReadRecord(r, p.Departure);
    ReadDynamicArray(r, p.SidCharts, kChoiceEntrySize);
    p.SidChart = r.ReadLong();
    ReadDynamicArray(r, p.SidLegs, kChoiceEntrySize);
    ReadDynamicArray(r, p.DepRunways, kMinStoredSize<RunwayRecord>);
    // One flag is a single Long, hence 4. The flags are stored apart from the runways, so the two
    // lengths can differ after a read; FindFlightPlanDamage compares them.
    ReadDynamicArray(r, p.DepRunwayChosen, 4);
    ReadRecord(r, p.Navaid);
    p.Airspace = r.ReadLong();
    p.CruiseAltitude = r.ReadSingle();
    ReadDynamicArray(r, p.DestRunways, kMinStoredSize<RunwayRecord>);
    ReadDynamicArray(r, p.DestRunwayChosen, 4);
    ReadDynamicArray(r, p.StarCharts, kChoiceEntrySize);
    p.StarChart = r.ReadLong();
    ReadDynamicArray(r, p.StarLegs, kChoiceEntrySize);
    ReadDynamicArray(r, p.ApproachCharts, kChoiceEntrySize);
    p.ApproachChart = r.ReadLong();
    ReadDynamicArray(r, p.ApproachTransitions, kChoiceEntrySize);
    p.RadarVectorsToIaf = r.ReadLong();
    ReadRecord(r, p.Destination);
    for (auto& h : p.SlotChart) ReadRecord(r, h);
}

void WriteRecord(RecordWriter& w, const ExportTargets& t) {
    w.WriteLong(t.EfisOn);
    w.WriteString(t.EfisFile);
    w.WriteLong(t.Fs2000On);
    w.WriteString(t.Fs2000File);
    w.WriteLong(t.Fs2000Ifr);
    w.WriteLong(t.ProFlightOn);
    w.WriteString(t.ProFlightFile);
    w.WriteLong(t.ProFlightAirline);
    w.WriteString(t.ProFlightCallsign);
    w.WriteLong(t.ProFlightIfr);
    w.WriteString(t.DepartureTime);
    w.WriteLong(t.PilotVoice);
    w.WriteLong(t.Season);
}

void ReadRecord(RecordReader& r, ExportTargets& t) {
    t.EfisOn = r.ReadLong();
    t.EfisFile = r.ReadString();
    t.Fs2000On = r.ReadLong();
    t.Fs2000File = r.ReadString();
    t.Fs2000Ifr = r.ReadLong();
    t.ProFlightOn = r.ReadLong();
    t.ProFlightFile = r.ReadString();
    t.ProFlightAirline = r.ReadLong();
    t.ProFlightCallsign = r.ReadString();
    t.ProFlightIfr = r.ReadLong();
    t.DepartureTime = r.ReadString();
    t.PilotVoice = r.ReadLong();
    t.Season = r.ReadLong();
}

// All 30 frequencies are stored, the unused slot 0 included, so the Singles take 30 * 4 = 120
// bytes before the two Integers.
void WriteRecord(RecordWriter& w, const AtcSetup& a) {
    for (float f : a.Freq) w.WriteSingle(f);
    w.WriteInteger(a.HashOut);
    w.WriteInteger(a.HashIn);
    w.WriteString(a.Callsign);
    w.WriteString(a.FlightNumber);
}

void ReadRecord(RecordReader& r, AtcSetup& a) {
    for (auto& f : a.Freq) f = r.ReadSingle();
    a.HashOut = r.ReadInteger();
    a.HashIn = r.ReadInteger();
    a.Callsign = r.ReadString();
    a.FlightNumber = r.ReadString();
}

namespace {

// The ten switches in their stored order.
template <typename Copilot, typename F>
void ForEachSwitch(Copilot& c, F f) {
    // The list holds pointers, so one order serves both directions: with a const Copilot they
    // point to const values for writing, otherwise to members that can be filled. Reserved stays
    // in the list because it takes up its place in the stored form.
    for (auto* s : {&c.SetCom, &c.Communication, &c.TakeoffAnnouncements, &c.AltitudeAnnouncements,
                    &c.Reserved, &c.SetNavAdf, &c.SetObiCourse, &c.SetApHeading, &c.SetApAltitude,
                    &c.SetApMode})
        f(*s);
}

// The eighteen Singles of the airplane data in their stored order.
template <typename Airplane, typename F>
void ForEachSingle(Airplane& a, F f) {
    // The braced list compiles only while every entry has the same type, so a member that isn't a
    // float can't be slipped in here; it needs its own call in both the writer and the reader.
    for (auto* v : {&a.StallSpeed, &a.CockpitHeight, &a.TurnRate, &a.TurnSpeed, &a.MinTakeoffRunway,
                    &a.MinLandingRunway, &a.V1, &a.V2, &a.Vr, &a.ClimbSpeed, &a.ClimbRate,
                    &a.ClimbFuel, &a.CruiseSpeed, &a.OptimalFlightLevel, &a.CruiseFuel,
                    &a.DescentSpeed, &a.DescentRate, &a.DescentFuel})
        f(*v);
}

}  // namespace

void WriteRecord(RecordWriter& w, const CopilotSetup& c) {
    ForEachSwitch(c, [&](int16_t v) { w.WriteInteger(v); });
}

// The lambda takes a reference so that the value read lands in the member itself.
void ReadRecord(RecordReader& r, CopilotSetup& c) {
    ForEachSwitch(c, [&](int16_t& v) { v = r.ReadInteger(); });
}

// Two Longs and eighteen Singles make 8 + 72 = 80 bytes, the value of kAirplaneDataNumberBytes. A
// new number here must be added to that constant as well, since kPlaneTemplateMinStoredSize is
// built on it.
void WriteRecord(RecordWriter& w, const AirplaneData& a) {
    w.WriteLong(a.Heavy);
    w.WriteLong(a.MachSpeeds);
    ForEachSingle(a, [&](float v) { w.WriteSingle(v); });
    w.WriteString(a.Name);
}

void ReadRecord(RecordReader& r, AirplaneData& a) {
    a.Heavy = r.ReadLong();
    a.MachSpeeds = r.ReadLong();
    ForEachSingle(a, [&](float& v) { v = r.ReadSingle(); });
    a.Name = r.ReadString();
}

void WriteRecord(RecordWriter& w, const PlaneTemplate& t) {
    w.WriteString(t.Name);
    WriteRecord(w, t.Airplane);
}

// With both names empty a template takes 2 + 80 + 2 = 84 bytes, which is
// kPlaneTemplateMinStoredSize.
void ReadRecord(RecordReader& r, PlaneTemplate& t) {
    t.Name = r.ReadString();
    ReadRecord(r, t.Airplane);
}

void WriteRecord(RecordWriter& w, const FlightPlan& p) {
    WriteRecord(w, p.Header);
    WriteRecord(w, p.Route);
    WriteRecord(w, p.Targets);
    WriteRecord(w, p.Atc);
    // The open area is stored on its own as well as the whole array after it, so both have to be
    // read back.
    WriteRecord(w, p.Weather);
    WriteDynamicArray(w, p.WeatherAreas);
    WriteRecord(w, p.Copilot);
    WriteRecord(w, p.Airplane);
}

void ReadRecord(RecordReader& r, FlightPlan& p) {
    ReadRecord(r, p.Header);
    ReadRecord(r, p.Route);
    ReadRecord(r, p.Targets);
    ReadRecord(r, p.Atc);
    ReadRecord(r, p.Weather);
    ReadDynamicArray(r, p.WeatherAreas, kAreaWeatherStoredSize);
    ReadRecord(r, p.Copilot);
    ReadRecord(r, p.Airplane);
}

// Reports only the first problem found, in the order of the tests below.
std::string FindFlightPlanDamage(const FlightPlan& p) {
    const PlanRoute& r = p.Route;
    if (r.SidCharts.empty() || r.SidLegs.empty() || r.DepRunways.empty() ||
        r.DepRunwayChosen.empty() || r.DestRunways.empty() || r.DestRunwayChosen.empty() ||
        r.StarCharts.empty() || r.StarLegs.empty() || r.ApproachCharts.empty() ||
        r.ApproachTransitions.empty() || p.WeatherAreas.empty())
        return "an array without its element 0";
    // Flag i belongs to runway i, with the spare element counted in both: two real runways mean
    // size 3 for each array. A shorter flag array would be indexed past its end by code that walks
    // the runways.
    if (r.DepRunwayChosen.size() != r.DepRunways.size() ||
        r.DestRunwayChosen.size() != r.DestRunways.size())
        return "runway choices that do not match the runways";
    for (int32_t mode : r.SlotMode)
        if (mode < kSlotModeVisual || mode > kSlotModeList) return "an unknown route slot mode";
    // The kind must lie in 0 to kChartKindCount - 1; the slot headers of unused slots are held to
    // this as well.
    for (const auto& h : r.SlotChart)
        if (h.Kind < 0 || h.Kind >= kChartKindCount) return "an unknown chart kind";
    return {};
}

}  // namespace vp
