// SPDX-License-Identifier: GPL-3.0-or-later
#include "charts/chart_files.h"

#include "charts/chart_stream.h"
#include "charts/chart_upkeep.h"
#include "core/store/file_envelope.h"
#include "core/store/numbered_items.h"
#include "platform/busy_work.h"
#include "platform/message_service.h"

namespace vp {

namespace {

// Reads the bounds; the record's own descriptors decide the arrays, so the bounds only have to
// be readable and plausible.
void ReadChartBounds(RecordReader& r) {
    // The reads mirror the order WriteChartFile writes in, so a bound added there needs its read
    // here at the same place. The argument is the least stored size of one element. An upper bound
    // of 3 legs is followed by three segment bounds, for legs 1 to 3.
    const int32_t legs = r.ReadUpperBound(kChartLegMinStoredSize);
    for (int32_t leg = 1; leg <= legs; ++leg) r.ReadUpperBound(4);
    r.ReadUpperBound(kChartSegmentMinStoredSize);
    r.ReadUpperBound(kChartWaypointMinStoredSize);
    r.ReadUpperBound(kMinStoredSize<IlsRecord>);
    // Departure runways come first, then destination runways; both use the same record type, so a
    // swap would go unnoticed here.
    r.ReadUpperBound(kMinStoredSize<RunwayRecord>);
    r.ReadUpperBound(kMinStoredSize<RunwayRecord>);
    r.ReadUpperBound(kChartAreaMinStoredSize);
}

}  // namespace

void WriteChartFile(RecordWriter& w, const Chart& c) {
    WriteFileSignature(w);
    w.WriteLong(c.Legs.UpperBound());
    // Element 0 of Legs is skipped, which matches the reader's loop from 1.
    for (size_t leg = 1; leg < c.Legs.size(); ++leg) w.WriteLong(c.Legs[leg].Segments.UpperBound());
    w.WriteLong(c.Segments.UpperBound());
    w.WriteLong(c.Waypoints.UpperBound());
    w.WriteLong(c.ApproachIlsRecords.UpperBound());
    w.WriteLong(c.DepRunways.UpperBound());
    w.WriteLong(c.DestRunways.UpperBound());
    w.WriteLong(c.Areas.UpperBound());
    WriteRecord(w, c);
}

bool ReadChartFile(RecordReader& r, Chart& chart, const std::string& path) {
    // Reading goes into a local chart, so a refusal halfway cannot leave the caller's chart partly
    // overwritten.
    Chart read;
    bool ok = ReadEnvelopedFile(r, path, "Chart", [&](RecordReader& body, float) {
        ReadChartBounds(body);
        ReadRecord(body, read);
        // The damage check runs after the whole record is in, since it looks at the chart as a
        // unit; its result goes back to ReadEnvelopedFile.
        return FindChartDamage(read);
    });
    if (ok) chart = std::move(read);
    return ok;
}

bool LoadChart(const DataStore& store, int32_t fileNumber, Chart& chart) {
    if (fileNumber == 0) {
        ShowMessage("Error: Tried to Load Chart with File Number zero !", MsgButtons::Ok,
                    MsgIcon::Error);
        return false;
    }
    std::vector<uint8_t> bytes;
    std::string path;
    if (!ReadNumberedFile(store, CatalogueKind::Charts, fileNumber, bytes, &path)) return false;
    RecordReader r(bytes);
    if (!ReadChartFile(r, chart, path)) return false;
    // The slot wins over whatever number the record carried, so a later SaveChart goes back to the
    // slot the chart was loaded from.
    chart.Header.FileNumber = static_cast<int16_t>(fileNumber);
    return true;
}

bool SaveChart(Chart& chart, DataStore& store) {
    BusyWork busy;
    const int32_t n = chart.Header.FileNumber;
    // The count is fetched before the chart is compacted, so a refusal here leaves the chart
    // untouched.
    auto saveCount =
        NextSaveCountOfSlot(store, CatalogueKind::Charts, n,
                            "Fatal error: Attempted to Save Chart as File Number zero !");
    if (!saveCount) return false;
    // The file holds only what the legs use.
    CompactChart(chart);
    // The new count goes into a copy first; the caller's header must not show a count that was
    // never written.
    Chart stored = chart;
    stored.Header.SaveCount = *saveCount;
    RecordWriter w;
    WriteChartFile(w, stored);
    if (!StoreNumberedFile(store, CatalogueKind::Charts, n, *saveCount, w.Bytes())) return false;
    chart.Header.SaveCount = *saveCount;
    // Listeners run last, when the file is stored and the header already carries its new count.
    for (const auto& listener : store.ChartSavedListeners) listener(chart.Header);
    return true;
}

}  // namespace vp
