// SPDX-License-Identifier: GPL-3.0-or-later
// Detail lines of ILS and VOR records.
#include <cstdio>

#include "core/geo/geodesy.h"
#include "core/records/navaid_kinds.h"
#include "core/text/text_formats.h"
#include "mainwindow/map/object_detail_format.h"

namespace vp {

// Writes the detail lines of ILS and VOR records, called by FillObjectDetails with an index
// already decoded from the object id. Both builders read the record, look up the variation at its
// position and append lines in display order, ending with the scenery origin. HexTail supplies the
// two-digit code shown there and in the airport's runway markings.
std::string HexTail(int32_t value) {
    char buf[16];
    // The leading 0 guarantees two digits to cut from: 5 becomes "05" and stays so, while hex 1A3
    // becomes "01A3" and is cut to "A3". A negative value prints as eight digits, which still fits
    // the buffer.
    std::snprintf(buf, sizeof buf, "0%X", static_cast<unsigned>(value));
    return RightChars(buf, 2);
}

void IlsDetails(const ObjectDetailSources& src, int32_t index, ObjectDetailText& out) {
    const auto& table = src.Scenery.IlsTable;
    if (index > table.UpperBound()) return;
    const IlsRecord& r = table[index];
    // This is the grid's variation at the station. It feeds the magnetic course, while the
    // record's own MagVar is only printed.
    const float mv = MagVarAt(src.MagVar, r.Lon, r.Lat, kGivenFromGrid);
    const std::string kind = IlsKindText(r);
    out.HasCaption = true;
    out.Caption = "Info : " + kind + " " + r.Ident + " " + r.Name;
    auto& lines = out.Lines;
    AddDetailLine(lines, "Type: " + kind);
    AddDetailLine(lines, "Id:   " + r.Ident);
    AddDetailLine(lines, "Name: " + r.Name);
    AddDetailLine(lines, "Lon:  " + FormatLon(r.Lon, 1, src.DegreesAndMinutes));
    AddDetailLine(lines, "Lat:  " + FormatLat(r.Lat, 1, src.DegreesAndMinutes));
    AddDetailLine(lines, "Frequency:      " + Fixed(r.Frequency, 3, 2) + " Mhz");
    // The approach course is a bearing: brought into 0..360 after the variation.
    AddDetailLine(lines,
                  "Mag. AppCourse: " + Fixed(Normalize360(mv + r.Course), 3, 2) + " deg magnetic");
    // Printed as stored, without the wrap: a course of 350 stays 350.00 here, while 15 West makes
    // the magnetic one 005.00.
    AddDetailLine(lines, "True AppCourse: " + Fixed(r.Course, 3, 2) + " deg true");
    AddDetailLine(lines, "ILS-MagVar:     " + FormatMagVar(r.MagVar));
    AddDetailLine(lines, "FS-MagVar:      " + FormatMagVar(mv));
    AddDetailLine(lines, "Glideslope:     " + Fixed(r.GlideSlope, 1, 2) + kDegreeSign);
    AddDetailLine(lines, "Altitude:       " + Fixed(r.Elevation * kMetresToFeet, 1, 0) + " ft");
    AddDetailLine(lines, "Range:          " + Fixed(r.Range * kMetresToNm, 1, 0) + " NM");
    AddDetailLine(lines, "FS-Code:        [" + HexTail(r.Flags) + "]");
    ListSceneryOrigin(lines, "", src.Areas, r.AreaId, r.FileIndex, true);
}

void VorDetails(const ObjectDetailSources& src, int32_t index, ObjectDetailText& out) {
    const auto& table = src.Scenery.VorTable;
    if (index > table.UpperBound()) return;
    const VorRecord& r = table[index];
    const float mv = MagVarAt(src.MagVar, r.Lon, r.Lat, kGivenFromGrid);
    const std::string kind = VorKindText(r);
    out.HasCaption = true;
    out.Caption = "Info : " + kind + " " + r.Ident + " " + r.Name;
    auto& lines = out.Lines;
    AddDetailLine(lines, "Type: " + kind);
    AddDetailLine(lines, "Id  : " + r.Ident);
    AddDetailLine(lines, "Name: " + r.Name);
    AddDetailLine(lines, "Lon: " + FormatLon(r.Lon, 1, src.DegreesAndMinutes));
    AddDetailLine(lines, "Lat: " + FormatLat(r.Lat, 1, src.DegreesAndMinutes));
    AddDetailLine(lines, "Frequency:   " + Fixed(r.Frequency, 3, 2) + " Mhz");
    // The station's own variation and the grid's stand on separate lines, because the two can
    // differ.
    AddDetailLine(lines, "VOR-MagVar:  " + FormatMagVar(r.MagVar));
    AddDetailLine(lines, "FS-MagVar:   " + FormatMagVar(mv));
    AddDetailLine(lines, "Altitude:    " + Fixed(r.Elevation * kMetresToFeet, 1, 0) + " ft");
    // Range and elevation are stored in metres, so 185200 prints as 100 NM.
    AddDetailLine(lines, "Range:       " + Fixed(r.Range * kMetresToNm, 1, 0) + " NM");
    AddDetailLine(lines, "FS-Code:     [" + HexTail(r.Flags) + "]");
    ListSceneryOrigin(lines, "", src.Areas, r.AreaId, r.FileIndex, true);
}

}  // namespace vp
