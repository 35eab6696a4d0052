// SPDX-License-Identifier: GPL-3.0-or-later
#include "scenery/areas/area_merge.h"

#include "scenery/merge/navaid_dedup.h"
#include "scenery/merge/table_merge.h"
#include "scenery/scan/scan_tables.h"

namespace vp {

namespace {

// The merges move the main window's gauge; an area load has no progress window.
class GaugeOnly : public MergeProgress {
  public:
    explicit GaugeOnly(LoadProgress& p) : p_(p) {}
    void SetGauge(double percent) override { p_.StepGauge(static_cast<float>(percent)); }

  private:
    LoadProgress& p_;
};

}  // namespace

void MergeAreaIntoTables(ScanState& scan, SceneryTables& tables, const RadioAidBounds& before,
                         LoadProgress& progress) {
    GaugeOnly gauge(progress);
    progress.StartGauge("Merging...", true);
    // The file's airports sit in the runway-list table and are merged into the empty
    // scenery-code one, which then always joins the loaded airports (adding set: even an empty
    // AirportTable receives them).
    MergeAirportTables(tables.AirportTable, scan.SourceAirportTables, 0, 25, false, true, &gauge);
    MergeRunwayTables(tables.RunwayTable, scan.SourceRunwayTables, 25, 25, true, &gauge);
    // Only the records behind the noted bounds are new; they are checked against the earlier.
    RemoveDuplicateVors(tables.VorTable, before.Vor);
    progress.StepGauge(70);
    RemoveDuplicateNdbs(tables.NdbTable, before.Ndb);
    progress.StepGauge(80);
    RemoveDuplicateIls(tables.IlsTable, before.Ils);
    progress.StepGauge(90);
    RemoveDuplicateMarkers(tables.MarkerTable, before.Markers);
    progress.StepGauge(100);
}

}  // namespace vp
