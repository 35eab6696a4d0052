// SPDX-License-Identifier: GPL-3.0-or-later
#include "scenery/bgl/runway_command.h"

#include <array>

#include "core/geo/geodesy.h"
#include "scenery/bgl/runway_names.h"
#include "scenery/merge/airport_match.h"

namespace vp {

namespace {

// Field offsets from the opcode, by layout.
struct RunwayFields {
    // Byte offsets, counted from the opcode word at 0.
    int lat, lon, elevation, heading, length, width, lights, number, surface, threshold0,
        threshold1;
    // True when the lights are read as a 16-bit word, false when they are a single byte.
    bool lightsWord;
};
// The lights word at 26 also covers byte 27, which is read again as the runway number.
constexpr RunwayFields kClassic{4, 10, 16, 20, 22, 24, 26, 27, 30, 32, 36, true};
constexpr RunwayFields kLater{7, 13, 19, 23, 25, 27, 29, 33, 31, 36, 40, false};
constexpr int kLastFieldEnd = 42;  // the later layout's last field ends here

// 1 / kMetresToFeet to thirteen digits, not kFeetToMetres: the runway ends have always been placed
// with it.
constexpr double kRunwayFeetToMetres = 0.3047999902464;
constexpr int32_t kLightsBit0 = 0x01;
constexpr int32_t kLightsBit3 = 0x08;
constexpr int32_t kHighestSurface = 9;

}  // namespace

// Appends one runway and one airport made from it, or returns false before either table is
// touched, so the two always grow together.
bool ReadRunwayCommand(ByteView band, int64_t pos, int64_t limit, Table1<AirportRecord>& airports,
                       Table1<RunwayRecord>& runways, int32_t areaId, int32_t fileIndex,
                       RunwayCommandLayout layout) {
    const RunwayFields& f = layout == kRunwayLater ? kLater : kClassic;
    // Tests the command's own length and the band separately, as either may be the shorter. Both
    // layouts are held to 42 bytes, although the classic one is read only up to byte 38.
    if (limit < kLastFieldEnd || !band.Has(pos, kLastFieldEnd)) return false;
    RunwayRecord r;
    r.Lat = ReadBglLat32(band.Field(pos + f.lat, 4));
    r.Lon = ReadBglCoord32(band.Field(pos + f.lon, 4), false);
    r.Elevation = ReadSignedWordAt(band, pos + f.elevation);
    r.Heading = static_cast<float>(ReadBglHeading(band.Field(pos + f.heading, 2), 360));
    r.Length = ReadSignedWordAt(band, pos + f.length);
    r.Width = ReadSignedWordAt(band, pos + f.width);
    if (f.lightsWord) {
        // Bit 0 follows bit 3; the runway number shares the word's high byte.
        const int32_t w = ReadSignedWordAt(band, pos + f.lights);
        // A word of 0x0908 becomes 0x0909, and 0x0901 becomes 0x0900; the number in the high byte
        // stays in Lights.
        r.Lights = (w & kLightsBit3) ? (w | kLightsBit0) : (w & ~kLightsBit0);
    } else {
        r.Lights = band.At(pos + f.lights);
    }
    SetRunwayDesignators(r, band.At(pos + f.number));
    const int32_t surface = band.At(pos + f.surface);
    // Values up to 9 are kept and larger ones become 1, so 12 is stored as 1.
    r.Surface = surface < 0 ? 0 : surface > kHighestSurface ? 1 : surface;
    r.Threshold = {static_cast<float>(ReadSignedWordAt(band, pos + f.threshold0)),
                   static_cast<float>(ReadSignedWordAt(band, pos + f.threshold1))};
    r.Source = kSourceSceneryCode;
    r.AreaId = areaId;
    r.FileIndex = fileIndex;

    std::array<GeoPoint, 2> ends{};
    // Looks for the points on the runway's course at half its length from the centre: 3000 feet
    // give about 457.2 metres.
    IntersectCourseWithArc(ends, r.Lon, r.Lat, r.Length * kRunwayFeetToMetres / 2, r.Lon, r.Lat,
                           r.Heading);
    const GeoPoint a = ends[0];
    // The other end is the first one mirrored through the centre, so only one crossing is used.
    const float bLon = static_cast<float>(2 * r.Lon - a.Lon),
                bLat = static_cast<float>(2 * r.Lat - a.Lat);

    AirportRecord ap;
    SetAirportBox(ap, a.Lon, a.Lat, bLon, bLat);
    ap.Elevation = r.Elevation;
    ap.Name = "No Name";
    ap.City = "[unknown]";
    ap.Source = kSourceSceneryCode;
    ap.AreaId = areaId;
    ap.FileIndex = fileIndex;
    // The runway is moved away only after the airport has taken its elevation.
    runways.push_back(std::move(r));
    airports.push_back(std::move(ap));
    return true;
}

void HandleRunwayCommand(const SceneryCommand& command, SceneryWalk& walk) {
    BglFileContext& file = walk.File;
    // The command's length (the later command's own length word) bounds what is read.
    const bool later = command.Opcode == 0xAA;
    // The result is not needed, since a command that is too short adds nothing.
    // SceneryCommandLength gives 64 for 0x42 and 0x44, so the length test can only fail for 0xAA.
    ReadRunwayCommand(command.Band, command.Pos, command.Length,
                      file.Airports(kSourceOfSceneryCode), file.Runways(kSourceOfSceneryCode),
                      file.AreaId, file.FileIndex, later ? kRunwayLater : kRunwayClassic);
}

}  // namespace vp
