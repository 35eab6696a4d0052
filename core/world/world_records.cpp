// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/world/world_records.h"

#include <cmath>

namespace vp {

namespace {

// Fills the built-in runway surface table, converts degrees to grid cell numbers and moves world
// records to and from their stored form. Colours are packed by Rgb, red lowest, when
// InitSurfaceTable copies the constant rows. Each WriteRecord has a ReadRecord that takes the same
// fields in the same order; no field names or tags are stored, so the two must be changed
// together.
constexpr int32_t Rgb(int r, int g, int b) {
    return r + 256 * g + 65536 * b;
}

struct SurfaceRow {
    const char* name;
    int r, g, b;
};

// Codes 4 and 6 are both gravel.
constexpr SurfaceRow kSurfaces[10] = {
    {"Grass/Mud", 201, 252, 186}, {"Cement", 127, 127, 127}, {"Asphalt", 62, 62, 64},
    {"Grass", 201, 252, 186},     {"Gravel", 179, 176, 159}, {"Oil Treated", 179, 176, 159},
    {"Gravel", 179, 176, 159},    {"Mats", 87, 130, 136},    {"Ice", 234, 234, 227},
    {"Water", 102, 213, 225},
};

}  // namespace

void InitSurfaceTable(RunwaySurfaceTable& table) {
    // The row number is the surface code, so rows must not be reordered, and kSurfaces needs at
    // least as many rows as the table.
    for (size_t i = 0; i < table.size(); ++i) {
        table[i].Name = kSurfaces[i].name;
        // Water, for example, gives 102 + 256 * 213 + 65536 * 225 = 14800230.
        table[i].Color = Rgb(kSurfaces[i].r, kSurfaces[i].g, kSurfaces[i].b);
    }
}

void IntersectionGrid::Clear() {
    // Restores the number of cells as well as their contents. The default cell is First 0, Last
    // -1; all zeros would instead mean a range holding record 0.
    Cells.assign(kGridLonCells * kGridLatCells, IntersectionCell{});
}

int GridCellOf(float degrees) {
    // Rounding a NaN, an infinity or a value too large for long has no defined result, so these go
    // to cell 0.
    if (!std::isfinite(degrees) || std::fabs(degrees) > 1.0e6f) return 0;
    // nearbyint rounds halves to even in the default rounding mode.
    const long whole = std::lrint(degrees);
    // 14.5 rounds to 14 and gives cell 1; -9.4 gives -9 and cell 0. Cell 0 thus takes whole
    // degrees -9 to 9, nearly twice the width of the others. 195 gives 19, outside the grid, so
    // check the range before calling At.
    return static_cast<int>(whole / 10);  // C++ division truncates toward zero
}

void WriteRecord(RecordWriter& w, const CountryRecord& r) {
    w.WriteString(r.Id);
    w.WriteString(r.Name);
}

void WriteRecord(RecordWriter& w, const IntersectionRecord& r) {
    w.WriteInteger(r.Country);
    w.WriteString(r.Name);
    w.WriteSingle(r.Lon);
    w.WriteSingle(r.Lat);
    w.WriteByte(r.Kind);
}

void WriteRecord(RecordWriter& w, const IntersectionCell& r) {
    w.WriteLong(r.First);
    w.WriteLong(r.Last);
}

void WriteRecord(RecordWriter& w, const AirwayRecord& r) {
    w.WriteString(r.Name);
    w.WriteInteger(r.Kind);
}

void WriteRecord(RecordWriter& w, const AirwaySegment& r) {
    w.WriteLong(r.FromPoint);
    w.WriteLong(r.ToPoint);
    w.WriteInteger(r.OneWay);
    w.WriteLong(r.Airway);
    w.WriteSingle(r.Mea);
}

void ReadRecord(RecordReader& r, CountryRecord& v) {
    v.Id = r.ReadString();
    v.Name = r.ReadString();
}

void ReadRecord(RecordReader& r, IntersectionRecord& v) {
    v.Country = r.ReadInteger();
    v.Name = r.ReadString();
    v.Lon = r.ReadSingle();
    v.Lat = r.ReadSingle();
    v.Kind = r.ReadByte();
}

void ReadRecord(RecordReader& r, IntersectionCell& v) {
    v.First = r.ReadLong();
    v.Last = r.ReadLong();
}

void ReadRecord(RecordReader& r, AirwayRecord& v) {
    v.Name = r.ReadString();
    v.Kind = r.ReadInteger();
}

// The fields take 4 + 4 + 2 + 4 + 4 = 18 bytes, the figure in kMinStoredSize; a changed field must
// change both.
void ReadRecord(RecordReader& r, AirwaySegment& v) {
    v.FromPoint = r.ReadLong();
    v.ToPoint = r.ReadLong();
    v.OneWay = r.ReadInteger();
    v.Airway = r.ReadLong();
    v.Mea = r.ReadSingle();
}

}  // namespace vp
