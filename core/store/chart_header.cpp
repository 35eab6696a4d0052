// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/store/chart_header.h"

namespace vp {

// Stores a header as a plain run of values with no field names, so WriteRecord and ReadRecord must
// keep the same fields, order and widths. A field changed in one alone shifts everything read
// after it.
void WriteRecord(RecordWriter& w, const ChartHeader& h) {
    w.WriteInteger(h.Kind);
    w.WriteString(h.Name);
    w.WriteString(h.DepName);
    w.WriteString(h.DepIcao);
    w.WriteSingle(h.DepLon);
    w.WriteSingle(h.DepLat);
    w.WriteString(h.DestName);
    w.WriteString(h.DestIcao);
    w.WriteSingle(h.DestLon);
    w.WriteSingle(h.DestLat);
    w.WriteInteger(h.FileNumber);
    w.WriteLong(h.Number);
    w.WriteLong(h.SaveCount);
}

// Fills h in place, so when a read throws, the fields before it are already replaced.
void ReadRecord(RecordReader& r, ChartHeader& h) {
    h.Kind = r.ReadInteger();
    h.Name = r.ReadString();
    h.DepName = r.ReadString();
    h.DepIcao = r.ReadString();
    h.DepLon = r.ReadSingle();
    h.DepLat = r.ReadSingle();
    h.DestName = r.ReadString();
    h.DestIcao = r.ReadString();
    h.DestLon = r.ReadSingle();
    h.DestLat = r.ReadSingle();
    h.FileNumber = r.ReadInteger();
    h.Number = r.ReadLong();
    h.SaveCount = r.ReadLong();
}

}  // namespace vp
