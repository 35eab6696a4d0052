// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/records/scenery_records.h"

namespace vp {

// Converts each scenery record to and from its stored bytes, one field after another. Nothing
// written here names or separates the fields, so order and width alone give them meaning: each
// reader must repeat its writer's sequence exactly, or every later value shifts. The overload is
// chosen by the record type, which lets the table templates in the header loop over any of them. A
// reader fills its target as it goes, so a read error partway leaves it half filled. Adding or
// resizing a field also changes the smallest stored size declared in the header.
void WriteRecord(RecordWriter& w, const ViewRect& r) {
    w.WriteSingle(r.X1);
    w.WriteSingle(r.Y1);
    w.WriteSingle(r.X2);
    w.WriteSingle(r.Y2);
}

// Also reads the rectangle inside an exclusion, so a change here alters that stored form too.
void ReadRecord(RecordReader& r, ViewRect& v) {
    v.X1 = r.ReadSingle();
    v.Y1 = r.ReadSingle();
    v.X2 = r.ReadSingle();
    v.Y2 = r.ReadSingle();
}

// The fixed part takes 220 bytes, 168 of them frequencies; the three strings follow at the end.
void WriteRecord(RecordWriter& w, const AirportRecord& r) {
    w.WriteDouble(r.Lat);
    w.WriteDouble(r.Lon);
    w.WriteInteger(r.MergeCount);
    // North comes second here, while a ViewRect has its south edge there, so the ViewRect overload
    // cannot stand in for these four lines.
    w.WriteSingle(r.Box.West);
    w.WriteSingle(r.Box.North);
    w.WriteSingle(r.Box.East);
    w.WriteSingle(r.Box.South);
    w.WriteLong(r.Elevation);
    w.WriteLong(r.FreqCount);
    // All 21 slots are written, the unused entry 0 and empty ones included, whatever FreqCount
    // says. This keeps the fields behind them at a fixed distance.
    for (const auto& f : r.Freq) {
        w.WriteLong(f.Kind);
        w.WriteSingle(f.Mhz);
    }
    w.WriteInteger(r.Source);
    w.WriteLong(r.AreaId);
    w.WriteLong(r.FileIndex);
    w.WriteString(r.Icao);
    w.WriteString(r.Name);
    w.WriteString(r.City);
}

void ReadRecord(RecordReader& r, AirportRecord& v) {
    v.Lat = r.ReadDouble();
    v.Lon = r.ReadDouble();
    v.MergeCount = r.ReadInteger();
    v.Box.West = r.ReadSingle();
    v.Box.North = r.ReadSingle();
    v.Box.East = r.ReadSingle();
    v.Box.South = r.ReadSingle();
    v.Elevation = r.ReadLong();
    v.FreqCount = r.ReadLong();
    // Runs over the slots of the array, not up to FreqCount, to consume the same 168 bytes the
    // writer produced.
    for (auto& f : v.Freq) {
        f.Kind = r.ReadLong();
        f.Mhz = r.ReadSingle();
    }
    v.Source = r.ReadInteger();
    v.AreaId = r.ReadLong();
    v.FileIndex = r.ReadLong();
    v.Icao = r.ReadString();
    v.Name = r.ReadString();
    v.City = r.ReadString();
}

// Fixed part of 82 bytes, then three strings. The designators belong to the two ends like the
// arrays above them, but are stored last with the other text.
void WriteRecord(RecordWriter& w, const RunwayRecord& r) {
    w.WriteDouble(r.Lat);
    w.WriteDouble(r.Lon);
    w.WriteLong(r.Elevation);
    w.WriteSingle(r.Length);
    w.WriteSingle(r.Width);
    w.WriteSingle(r.Heading);
    // Each array is stored whole, both ends together, before the next one starts; the values are
    // not grouped by runway end.
    for (float f : r.AtisFreq) w.WriteSingle(f);
    for (float f : r.IlsFreq) w.WriteSingle(f);
    for (float f : r.IlsCourse) w.WriteSingle(f);
    w.WriteLong(r.Surface);
    w.WriteLong(r.Lights);
    for (float f : r.Threshold) w.WriteSingle(f);
    w.WriteInteger(r.Source);
    w.WriteLong(r.AreaId);
    w.WriteLong(r.FileIndex);
    w.WriteString(r.Designator[0]);
    w.WriteString(r.Designator[1]);
    w.WriteString(r.Text);
}

// The array loops take their length from the record, two values each, so resizing an array changes
// the stored form without any edit here.
void ReadRecord(RecordReader& r, RunwayRecord& v) {
    v.Lat = r.ReadDouble();
    v.Lon = r.ReadDouble();
    v.Elevation = r.ReadLong();
    v.Length = r.ReadSingle();
    v.Width = r.ReadSingle();
    v.Heading = r.ReadSingle();
    for (float& f : v.AtisFreq) f = r.ReadSingle();
    for (float& f : v.IlsFreq) f = r.ReadSingle();
    for (float& f : v.IlsCourse) f = r.ReadSingle();
    v.Surface = r.ReadLong();
    v.Lights = r.ReadLong();
    for (float& f : v.Threshold) f = r.ReadSingle();
    v.Source = r.ReadInteger();
    v.AreaId = r.ReadLong();
    v.FileIndex = r.ReadLong();
    v.Designator[0] = r.ReadString();
    v.Designator[1] = r.ReadString();
    v.Text = r.ReadString();
}

void WriteRecord(RecordWriter& w, const NdbRecord& r) {
    w.WriteSingle(r.Lat);
    w.WriteSingle(r.Lon);
    w.WriteSingle(r.Range);
    w.WriteLong(r.Elevation);
    w.WriteSingle(r.Frequency);
    // Reserved is carried through both ways, so a loaded value survives saving and Frequency and
    // AreaId keep their distance.
    w.WriteSingle(r.Reserved);
    w.WriteLong(r.AreaId);
    w.WriteLong(r.FileIndex);
    w.WriteString(r.Ident);
    w.WriteString(r.Name);
}

void ReadRecord(RecordReader& r, NdbRecord& v) {
    v.Lat = r.ReadSingle();
    v.Lon = r.ReadSingle();
    v.Range = r.ReadSingle();
    v.Elevation = r.ReadLong();
    v.Frequency = r.ReadSingle();
    v.Reserved = r.ReadSingle();
    v.AreaId = r.ReadLong();
    v.FileIndex = r.ReadLong();
    v.Ident = r.ReadString();
    v.Name = r.ReadString();
}

// Flags takes 2 bytes between 4-byte fields, which makes the fixed part 34 bytes. No padding is
// written, so the stored size differs from the size in memory.
void WriteRecord(RecordWriter& w, const VorRecord& r) {
    w.WriteSingle(r.Lat);
    w.WriteSingle(r.Lon);
    w.WriteSingle(r.Range);
    w.WriteLong(r.Elevation);
    w.WriteInteger(r.Flags);
    w.WriteSingle(r.Frequency);
    w.WriteSingle(r.MagVar);
    w.WriteLong(r.AreaId);
    w.WriteLong(r.FileIndex);
    w.WriteString(r.Ident);
    w.WriteString(r.Name);
}

void ReadRecord(RecordReader& r, VorRecord& v) {
    v.Lat = r.ReadSingle();
    v.Lon = r.ReadSingle();
    v.Range = r.ReadSingle();
    v.Elevation = r.ReadLong();
    // Read as a signed 16-bit value and kept raw; the bearing and DME tests work on it later.
    v.Flags = r.ReadInteger();
    v.Frequency = r.ReadSingle();
    v.MagVar = r.ReadSingle();
    v.AreaId = r.ReadLong();
    v.FileIndex = r.ReadLong();
    v.Ident = r.ReadString();
    v.Name = r.ReadString();
}

// Same start as a VOR, but Course and GlideSlope are inserted after MagVar, so the two layouts are
// not interchangeable: 42 fixed bytes against 34.
void WriteRecord(RecordWriter& w, const IlsRecord& r) {
    w.WriteSingle(r.Lat);
    w.WriteSingle(r.Lon);
    w.WriteSingle(r.Range);
    w.WriteLong(r.Elevation);
    w.WriteInteger(r.Flags);
    w.WriteSingle(r.Frequency);
    w.WriteSingle(r.MagVar);
    w.WriteSingle(r.Course);
    w.WriteSingle(r.GlideSlope);
    w.WriteLong(r.AreaId);
    w.WriteLong(r.FileIndex);
    w.WriteString(r.Ident);
    w.WriteString(r.Name);
}

void ReadRecord(RecordReader& r, IlsRecord& v) {
    v.Lat = r.ReadSingle();
    v.Lon = r.ReadSingle();
    v.Range = r.ReadSingle();
    v.Elevation = r.ReadLong();
    v.Flags = r.ReadInteger();
    v.Frequency = r.ReadSingle();
    v.MagVar = r.ReadSingle();
    v.Course = r.ReadSingle();
    // Must be kept exactly, since zero here means no glide slope whatever Flags says.
    v.GlideSlope = r.ReadSingle();
    v.AreaId = r.ReadLong();
    v.FileIndex = r.ReadLong();
    v.Ident = r.ReadString();
    v.Name = r.ReadString();
}

void WriteRecord(RecordWriter& w, const MarkerRecord& r) {
    w.WriteSingle(r.Lat);
    w.WriteSingle(r.Lon);
    w.WriteLong(r.Elevation);
    w.WriteInteger(r.Kind);
    // The name stands in the middle of this record, so the position of the two fields after it
    // depends on its length.
    w.WriteString(r.Name);
    w.WriteLong(r.AreaId);
    w.WriteInteger(r.FileIndex);
}

void ReadRecord(RecordReader& r, MarkerRecord& v) {
    v.Lat = r.ReadSingle();
    v.Lon = r.ReadSingle();
    v.Elevation = r.ReadLong();
    v.Kind = r.ReadInteger();
    v.Name = r.ReadString();
    v.AreaId = r.ReadLong();
    // A 2-byte read, unlike the 4-byte FileIndex of the other records; a Long here would swallow
    // the start of the next marker.
    v.FileIndex = r.ReadInteger();
}

void WriteRecord(RecordWriter& w, const ExclusionRecord& r) {
    // The argument type selects the ViewRect overload, which writes the first 16 of the 26 bytes.
    WriteRecord(w, r.Rect);
    w.WriteInteger(r.Kinds);
    w.WriteLong(r.AreaId);
    w.WriteLong(r.FileIndex);
}

void ReadRecord(RecordReader& r, ExclusionRecord& v) {
    ReadRecord(r, v.Rect);
    v.Kinds = r.ReadInteger();
    v.AreaId = r.ReadLong();
    v.FileIndex = r.ReadLong();
}

// No strings, so every surface takes exactly 46 bytes. The centre is stored longitude first, the
// limits latitude first.
void WriteRecord(RecordWriter& w, const SurfaceRecord& r) {
    w.WriteSingle(r.CentreLon);
    w.WriteSingle(r.CentreLat);
    w.WriteSingle(r.Altitude);
    w.WriteInteger(r.Kind);
    w.WriteLong(r.Index);
    w.WriteLong(r.FirstPoint);
    w.WriteLong(r.PointCount);
    w.WriteLong(r.Color);
    w.WriteSingle(r.MinLat);
    w.WriteSingle(r.MaxLat);
    w.WriteSingle(r.MinLon);
    w.WriteSingle(r.MaxLon);
}

void ReadRecord(RecordReader& r, SurfaceRecord& v) {
    v.CentreLon = r.ReadSingle();
    v.CentreLat = r.ReadSingle();
    v.Altitude = r.ReadSingle();
    v.Kind = r.ReadInteger();
    v.Index = r.ReadLong();
    v.FirstPoint = r.ReadLong();
    // The sign is kept, because a negative count marks a hidden surface.
    v.PointCount = r.ReadLong();
    v.Color = r.ReadLong();
    v.MinLat = r.ReadSingle();
    v.MaxLat = r.ReadSingle();
    v.MinLon = r.ReadSingle();
    v.MaxLon = r.ReadSingle();
}

// Longitude comes first, the reverse of a polyline point. Swapping the two would still read
// without an error but mirror the positions.
void WriteRecord(RecordWriter& w, const SurfacePoint& r) {
    w.WriteSingle(r.Lon);
    w.WriteSingle(r.Lat);
}

void ReadRecord(RecordReader& r, SurfacePoint& v) {
    v.Lon = r.ReadSingle();
    v.Lat = r.ReadSingle();
}

void WriteRecord(RecordWriter& w, const BuildingRecord& r) {
    w.WriteSingle(r.Lat);
    w.WriteSingle(r.Lon);
    for (float f : r.Footprint) w.WriteSingle(f);
    // Corners is stored as a Single, which brings the record to 28 bytes.
    w.WriteSingle(r.Corners);
}

void ReadRecord(RecordReader& r, BuildingRecord& v) {
    v.Lat = r.ReadSingle();
    v.Lon = r.ReadSingle();
    for (float& f : v.Footprint) f = r.ReadSingle();
    v.Corners = r.ReadSingle();
}

void WriteRecord(RecordWriter& w, const PolylineHeader& r) {
    w.WriteSingle(r.MinLat);
    w.WriteSingle(r.MaxLat);
    w.WriteSingle(r.MinLon);
    w.WriteSingle(r.MaxLon);
    // Both indices are written as they stand, relative to the point table they were built with, so
    // lines and points must be saved and loaded as a matching pair.
    w.WriteLong(r.FirstPoint);
    w.WriteLong(r.LastPoint);
}

void ReadRecord(RecordReader& r, PolylineHeader& v) {
    v.MinLat = r.ReadSingle();
    v.MaxLat = r.ReadSingle();
    v.MinLon = r.ReadSingle();
    v.MaxLon = r.ReadSingle();
    v.FirstPoint = r.ReadLong();
    v.LastPoint = r.ReadLong();
}

// Level leads and is a Long, so each point takes 12 bytes, against 8 for a surface point.
void WriteRecord(RecordWriter& w, const PolylinePoint& r) {
    w.WriteLong(r.Level);
    w.WriteSingle(r.Lat);
    w.WriteSingle(r.Lon);
}

void ReadRecord(RecordReader& r, PolylinePoint& v) {
    v.Level = r.ReadLong();
    v.Lat = r.ReadSingle();
    v.Lon = r.ReadSingle();
}

}  // namespace vp
