// SPDX-License-Identifier: GPL-3.0-or-later
#include "flightplan/plan_files.h"

#include "core/store/file_envelope.h"
#include "core/store/numbered_items.h"
#include "flightplan/flight_plan_stream.h"
#include "platform/busy_work.h"
#include "platform/message_service.h"
#include "platform/program_end.h"

namespace vp {

namespace {

// Turns flight plans into numbered files and back. A file holds a signature, the array bounds and
// the record, in that order, and the reader must step through the same sequence. Loading fetches
// the bytes, reads and checks the record and upgrades older ones; saving obtains the next save
// count, writes a copy and stores it. The caller's plan changes only after the whole operation has
// succeeded.
constexpr int kPlanBounds = 11;

// The eleven growable arrays whose bounds stand in front of the record, in their order.
std::array<int32_t, kPlanBounds> PlanBounds(const FlightPlan& p) {
    const PlanRoute& r = p.Route;
    return {r.SidCharts.UpperBound(),      r.SidLegs.UpperBound(),
            r.DepRunways.UpperBound(),     r.DepRunwayChosen.UpperBound(),
            r.DestRunways.UpperBound(),    r.DestRunwayChosen.UpperBound(),
            r.StarCharts.UpperBound(),     r.StarLegs.UpperBound(),
            r.ApproachCharts.UpperBound(), r.ApproachTransitions.UpperBound(),
            p.WeatherAreas.UpperBound()};
}

}  // namespace

void WriteFlightPlanFile(RecordWriter& w, const FlightPlan& plan) {
    WriteFileSignature(w);
    for (int32_t bound : PlanBounds(plan)) w.WriteLong(bound);
    WriteRecord(w, plan);
}

void UpgradeFlightPlanRecord(float storedVersion, FlightPlan& plan) {
    // Written as a negated comparison, so a version that is not a number also counts as needing no
    // upgrade.
    if (!(storedVersion < kFileVersion)) return;
    UpgradeAreaWeather(plan.Weather);
    for (auto& area : plan.WeatherAreas) UpgradeAreaWeather(area);
}

bool ReadFlightPlanFile(RecordReader& r, FlightPlan& plan, const std::string& path) {
    FlightPlan read;
    bool ok = ReadEnvelopedFile(r, path, "Flightplan", [&](RecordReader& body, float version) {
        // The record's own descriptors decide the arrays.
        for (int i = 0; i < kPlanBounds; ++i) body.ReadUpperBound(4);
        ReadRecord(body, read);
        // An empty text means no damage was found. Otherwise the upgrade is skipped and the text
        // is handed to ReadEnvelopedFile as the reason.
        std::string damage = FindFlightPlanDamage(read);
        if (damage.empty()) UpgradeFlightPlanRecord(version, read);
        return damage;
    });
    if (ok) plan = std::move(read);
    return ok;
}

bool LoadFlightPlan(const DataStore& store, int32_t fileNumber, FlightPlan& plan) {
    if (fileNumber == 0) {
        EndProgramWithMessage("Fatal Error: Tried to Load Flightplan with File Number zero !");
        return false;
    }
    std::vector<uint8_t> bytes;
    std::string path;
    if (!ReadNumberedFile(store, CatalogueKind::FlightPlans, fileNumber, bytes, &path))
        return false;
    RecordReader r(bytes);
    if (!ReadFlightPlanFile(r, plan, path)) return false;
    // The slot asked for replaces the number in the file, which may be out of date: deleting an
    // entry moves the last plan into the freed slot.
    plan.Header.FileNumber = static_cast<int16_t>(fileNumber);
    return true;
}

bool SaveFlightPlan(FlightPlan& plan, DataStore& store) {
    // Lives until the function returns, so it spans every exit, the failed ones included.
    BusyWork busy;
    const int32_t n = plan.Header.FileNumber;
    auto saveCount =
        NextSaveCountOfSlot(store, CatalogueKind::FlightPlans, n,
                            "Fatal error: Attempted to Save Flighplan as File Number zero !");
    if (!saveCount) return false;
    // The copy carries the new save count into the file, while the caller's plan keeps the old one
    // until the file is stored.
    FlightPlan stored = plan;
    stored.Header.SaveCount = *saveCount;
    RecordWriter w;
    WriteFlightPlanFile(w, stored);
    if (!StoreNumberedFile(store, CatalogueKind::FlightPlans, n, *saveCount, w.Bytes()))
        return false;
    plan.Header.SaveCount = *saveCount;
    return true;
}

}  // namespace vp
