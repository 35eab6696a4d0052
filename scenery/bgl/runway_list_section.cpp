// SPDX-License-Identifier: GPL-3.0-or-later
#include "scenery/bgl/runway_list_section.h"

#include <cmath>

#include "core/geo/geodesy.h"
#include "scenery/bgl/radio_sections.h"
#include "scenery/bgl/record_bounds.h"
#include "scenery/bgl/runway_names.h"
#include "scenery/bgl/text_case.h"
#include "scenery/merge/airport_match.h"

namespace vp {

namespace {

// Turns the city entries of a runway list into runway and airport records. The outer reader steps
// through the entries and hands each one's record list, with the city text, to the inner reader,
// which appends one runway and one airport per record to the tables of the shared target. A record
// places one runway end, so the centre, the far end and the airport box are worked out from it
// with the default length. Offsets come in 0-based and become the 1-based positions that ByteView
// is read with.
constexpr uint8_t kEntryTag = 1;
constexpr uint8_t kRecordTag = 3;
constexpr int64_t kEntryHead = 7;    // tag, size, list offset
constexpr int64_t kRecordHead = 27;  // fields before the message text
constexpr float kDefaultLengthFt = 1500;
constexpr float kDefaultWidthFt = 130;
constexpr double kHalfDefaultLengthM = 228.6;  // 750 ft
constexpr int32_t kDefaultSurface = 2;
constexpr int32_t kDefaultLights = 127;
constexpr int32_t kAtisKind = 1;
const char* const kCreatedWith = "(CREATED WITH";

// The runway's text: blanks trimmed, and a tool's "(CREATED WITH ..." note cut off.
std::string RunwayText(const std::string& message) {
    std::string t = TrimBlanks(message);
    const size_t at = UpperText(t).find(kCreatedWith);
    // The position comes from the upper-case copy and cuts the original, so both must match byte
    // for byte. A text that begins with the note is kept whole, as cutting it would leave no name.
    if (at != std::string::npos && at >= 1) t = TrimBlanks(t.substr(0, at));
    return t;
}

void AddRunwayListRecord(ByteView file, int64_t p, int64_t length, const std::string& city,
                         const RunwayListTarget& target) {
    RunwayRecord r;
    r.Text = RunwayText(TextAt(file, p + kRecordHead, length - 28));
    const double endLat = ReadBglCoord32(file.Field(p + 3, 4), true);
    const double endLon = ReadBglCoord32(file.Field(p + 7, 4), false);
    r.Elevation = ReadInt16At(file, p + 12);
    r.Length = kDefaultLengthFt;
    r.Width = kDefaultWidthFt;
    r.Surface = kDefaultSurface;
    r.Lights = kDefaultLights;
    // The record's heading is magnetic. The variation at the runway end is subtracted, so 250 with
    // a variation of 10 becomes 240.
    const float magnetic = static_cast<float>(ReadBglHeading(file.Field(p + 15, 2), 360));
    r.Heading = magnetic - MagVarAt(target.MagVar, static_cast<float>(endLon),
                                    static_cast<float>(endLat), kNoMagVar);
    std::array<GeoPoint, 2> ahead{};
    // The record's point is a runway end, while Lon and Lat hold the centre: the point 228.6 m
    // from that end along the true heading.
    IntersectCourseWithArc(ahead, endLon, endLat, kHalfDefaultLengthM, endLon, endLat, r.Heading);
    r.Lon = ahead[0].Lon;
    r.Lat = ahead[0].Lat;
    // The number comes from the heading and only the side letter from the text: a true heading of
    // 250 with "RWY 25L" gives 25 + 64 = 89, which is split into 25L and 07R.
    const int32_t number = RunwayNumberFromHeading(r.Heading);
    // The side letter of the text ("RWY 25L") keeps parallel runways of the list apart.
    SetRunwayDesignators(r, number + RunwaySideCodeInText(r.Text));
    r.AtisFreq[0] = BcdToFrequency2(file.Field(p + 17, 2));
    r.IlsFreq[0] = BcdToFrequency2(file.Field(p + 19, 2));
    r.IlsCourse[0] = static_cast<float>(ReadBglHeading(file.Field(p + 21, 2), 360));
    r.Source = kSourceRunwayList;
    r.AreaId = target.AreaId;
    r.FileIndex = target.FileIndex;

    AirportRecord a;
    // The far end mirrors the known end at the centre: an end at 8.000 and a centre at 8.005 give
    // 8.010. The box then spans both ends.
    const double mirrorLon = 2 * r.Lon - endLon, mirrorLat = 2 * r.Lat - endLat;
    SetAirportBox(a, static_cast<float>(endLon), static_cast<float>(endLat),
                  static_cast<float>(mirrorLon), static_cast<float>(mirrorLat));
    a.Elevation = r.Elevation;
    a.FreqCount = 1;
    a.Freq[1] = {kAtisKind, r.AtisFreq[0]};
    a.City = city;
    const RunwayListName name = ParseRunwayListName(r.Text);
    a.Name = name.Name;
    a.Icao = name.Icao;
    a.Source = kSourceRunwayList;
    a.AreaId = target.AreaId;
    a.FileIndex = target.FileIndex;

    // The runway is moved away here, so everything the airport takes from it must be read before
    // this line.
    target.Runways.push_back(std::move(r));
    target.Airports.push_back(std::move(a));
}

}  // namespace

void ReadAtisRecords(ByteView file, int64_t listOffset, const std::string& city,
                     const RunwayListTarget& target) {
    int64_t p = listOffset + 1;
    // The list has no count; the first byte that is not a record tag ends it.
    while (file.Has(p, 1) && file.At(p) == kRecordTag) {
        if (!file.Has(p, kRecordHead)) return;
        const int64_t length = ReadWordAt(file, p + 1);
        if (length < kRecordHead) return;  // would not move on past its own fields
        AddRunwayListRecord(file, p, length, city, target);
        p += length;
    }
}

void ReadAtisSection(ByteView file, int64_t sectionOffset, const RunwayListTarget& target) {
    int64_t p = sectionOffset + 1;
    while (file.Has(p, 1) && file.At(p) == kEntryTag) {
        if (!file.Has(p, kEntryHead)) return;
        const int64_t size = ReadWordAt(file, p + 1);
        if (size < kEntryHead + 1) return;
        // The offset is read as unsigned, so a value with the top bit set stays positive and
        // cannot point before the section.
        const int64_t list = static_cast<uint32_t>(ReadInt32At(file, p + 3));
        // The text follows the 7 head bytes and leaves out the entry's last byte: size 20 gives 12
        // characters. The size check above keeps this count from going below 0.
        const std::string city = TextAt(file, p + kEntryHead, size - 8);
        // List offsets count from the start of the section. An offset of 0 means no records, and
        // the entry is passed over.
        if (list != 0) ReadAtisRecords(file, sectionOffset + list, city, target);
        p += size;
    }
}

void ReadRunwayListSection(BglFileContext& file, uint32_t sectionOffset) {
    // Without the simulator's grid the headings are taken without variation.
    static const MagVarGrid kNoGrid{};
    const RunwayListTarget target{
        file.Airports(kSourceOfRunwayList), file.Runways(kSourceOfRunwayList),
        file.Scan.MagVar ? *file.Scan.MagVar : kNoGrid, file.AreaId, file.FileIndex};
    ReadAtisSection(file.File, sectionOffset, target);
}

}  // namespace vp
