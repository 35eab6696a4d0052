// SPDX-License-Identifier: GPL-3.0-or-later
#include "weather/situation_file.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "charts/chart_upkeep.h"
#include "core/geo/geodesy.h"
#include "core/start/program_settings.h"
#include "core/store/record_stream.h"
#include "core/units/length_units.h"
#include "platform/message_service.h"
#include "platform/paths.h"
#include "platform/whole_file.h"
#include "weather/standard_atmosphere.h"
#include "weather/station_conversion.h"
#include "weather/station_files.h"

namespace vp {

namespace {

// Converts between the bytes of a situation file, the SituationRecord and the station reports.
// Reading runs from ParseSituationBytes to a record, which SituationToStations turns into reports,
// positions, names and index tables. Writing takes each report through AreaWeather into a weather
// block, then SituationFileBytes lays out the chunks and appends the tail. The two directions
// share word positions, scales and field order, so a change to a reader needs its counterpart in
// the writer. This table swaps the last two cloud layers: layer 1 goes to slot 2, layer 2 to slot
// 1.
constexpr int kCloudSlotOfLayer[kCloudLayers] = {0, 2, 1};
constexpr int16_t kNoLayerWord = -9999;
// One eighth of the 16-bit range, so covers 1 to 7 become 8192 to 57344.
constexpr int32_t kCoverUnit = 8192;
// A third of 65535: covers 9, 10 and 11 of layer 1 become 21845, 43690 and 65535.
constexpr int32_t kThunderstormCoverUnit = 21845;
constexpr uint16_t kFullCoverWord = 65535;
constexpr float kNoDetailsVisibilitySm = 40;

// Little-endian read without a bounds check; the caller must know that at + 1 lies inside the
// span.
uint16_t U16At(std::span<const uint8_t> b, size_t at) {
    return static_cast<uint16_t>(b[at] | (b[at + 1] << 8));
}

// Keeps the low 32 bits. Longitudes rely on this wrap: 180 degrees rounds to 2147483648 units and
// is stored as -2147483648.
int32_t HexLong(int64_t value) {
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(value)));
}

// The read order is the file layout and adds up to 86 bytes, kSituationAreaSize. WriteArea must
// mirror it field by field, reserved bytes included, or whatever follows shifts.
void ReadArea(RecordReader& r, SituationArea& a) {
    a.Flag = r.ReadInteger();
    a.Lat1 = r.ReadLong();
    a.Lon1 = r.ReadLong();
    a.Lat2 = r.ReadLong();
    a.Lon2 = r.ReadLong();
    a.DoubleSize = r.ReadLong();
    a.Fixed10000 = r.ReadLong();
    for (auto& b : a.Reserved1) b = r.ReadByte();
    a.Reserved2 = r.ReadLong();
    a.MidLat = r.ReadLong();
    for (auto& b : a.Reserved3) b = r.ReadByte();
    a.Fixed16384 = r.ReadInteger();
    for (auto& c : a.Name) c = static_cast<char>(r.ReadByte());
}

void WriteArea(RecordWriter& w, const SituationArea& a) {
    w.WriteInteger(a.Flag);
    w.WriteLong(a.Lat1);
    w.WriteLong(a.Lon1);
    w.WriteLong(a.Lat2);
    w.WriteLong(a.Lon2);
    w.WriteLong(a.DoubleSize);
    w.WriteLong(a.Fixed10000);
    for (auto b : a.Reserved1) w.WriteByte(b);
    w.WriteLong(a.Reserved2);
    w.WriteLong(a.MidLat);
    for (auto b : a.Reserved3) w.WriteByte(b);
    w.WriteInteger(a.Fixed16384);
    for (char c : a.Name) w.WriteByte(static_cast<uint8_t>(c));
}

template <size_t N>
void ReadWords(RecordReader& r, std::array<int16_t, N>& words) {
    for (auto& v : words) v = r.ReadInteger();
}

template <size_t N>
void WriteWords(RecordWriter& w, const std::array<int16_t, N>& words) {
    for (auto v : words) w.WriteInteger(v);
}

// Stops at the first NUL; a name that fills all 32 bytes without one is taken whole.
std::string AreaName(const SituationArea& a) {
    const auto end = std::find(a.Name.begin(), a.Name.end(), '\0');
    return std::string(a.Name.begin(), end);
}

// Middle of two longitudes in situation units, the short way round.
double MidLongitude(int32_t lon1, int32_t lon2) {
    // The 64-bit subtraction cannot overflow, and wrapping to 32 bits picks the short way. From
    // 179 to -179 degrees the difference of -358 wraps to +2, so the middle is 180. The result is
    // not normalized and can pass 180.
    const int32_t span = HexLong(int64_t{lon2} - lon1);
    return (static_cast<double>(lon1) + span / 2.0) / kSituationLonUnits;
}

// A full circle is 65536 units, so 90 degrees gives 16384, while 270 gives 49152, which is held as
// -16384.
int16_t DirectionWord(double degrees) {
    return HexWord(std::llrint(degrees * kDirectionUnits));
}

int16_t CoverWord(int layer, int16_t cover) {
    // Layer 1 has its own cover codes 9 to 11, scaled in thirds. This test must come before the
    // one for 8 and more, which would turn them all into full cover.
    if (layer == 1 && cover >= 9 && cover <= 11)
        return HexWord(int64_t{cover - 8} * kThunderstormCoverUnit);
    // Eight eighths would wrap to 0 and read back as clear.
    if (cover >= 8) return HexWord(kFullCoverWord);
    return HexWord(int64_t{cover} * kCoverUnit);
}

// The word is taken as unsigned because covers from 4 up have the sign bit set: 4 is stored as
// -32768 and 32768 / 8192 gives 4 again. Full cover needs its own case, since 65535 / 8192 is 7.
int32_t CoverOfWord(int16_t word) {
    const uint16_t u = static_cast<uint16_t>(word);
    return u == kFullCoverWord ? 8 : u / kCoverUnit;
}

}  // namespace

int16_t HexWord(int64_t value) {
    return static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint64_t>(value)));
}

SituationRead ParseSituationBytes(std::span<const uint8_t> bytes, SituationRecord& record) {
    std::optional<size_t> weatherAt, detailAt;
    size_t pos = 0;
    // pos never passes the end, because a step is taken only after the length was checked against
    // the remaining bytes; the unsigned subtraction therefore cannot wrap.
    while (bytes.size() - pos >= 5) {
        const uint16_t type = U16At(bytes, pos);
        const uint16_t length = U16At(bytes, pos + 2);
        if (length < 4) break;  // the walk would not advance
        // The position is noted before the length is checked, so a weather chunk cut off by the
        // end of the file ends as Refused rather than NoWeather. With several chunks of one type
        // the last one counts.
        if (type == kWeatherChunk) weatherAt = pos;
        if (type == kCloudDetailChunk) detailAt = pos;
        if (length > bytes.size() - pos) break;
        pos += length;
    }
    if (!weatherAt) return SituationRead::NoWeather;
    auto fits = [&](size_t at, size_t needed) {
        // Both the declared length and the bytes really left must cover the known part; a longer
        // chunk is accepted.
        return U16At(bytes, at + 2) >= needed && bytes.size() - at >= needed;
    };
    if (!fits(*weatherAt, kWeatherChunkLength)) return SituationRead::Refused;
    if (detailAt && !fits(*detailAt, kCloudDetailChunkLength)) return SituationRead::Refused;

    // Filled apart from the caller's record, which is replaced only at the end, so a refused file
    // leaves it untouched.
    SituationRecord fresh;
    // The known part is 4 header bytes, 4 for Lead, 2 x 86 for the areas, 3 x 47 x 2 for the
    // blocks and 4 for Trail: 466 in all.
    RecordReader r(bytes.subspan(*weatherAt, kWeatherChunkLength));
    fresh.WeatherType = static_cast<uint16_t>(r.ReadInteger());
    fresh.WeatherLength = static_cast<uint16_t>(r.ReadInteger());
    fresh.Lead = r.ReadLong();
    ReadArea(r, fresh.Departure);
    ReadArea(r, fresh.Destination);
    for (auto& b : fresh.Blocks) ReadWords(r, b);
    fresh.Trail = r.ReadLong();
    // Only the chunk's known part is kept, so the record's length is that part's: a longer
    // length written back would make the next reader step past the cloud-detail chunk.
    fresh.WeatherLength = kWeatherChunkLength;
    if (detailAt) {
        RecordReader d(bytes.subspan(*detailAt, kCloudDetailChunkLength));
        fresh.DetailType = static_cast<uint16_t>(d.ReadInteger());
        // Read only to step over the stored length; the known length is set instead.
        d.ReadInteger();
        fresh.DetailLength = kCloudDetailChunkLength;
        for (auto& b : fresh.Details) ReadWords(d, b);
    } else {
        // A negative visibility marks a block without cloud details; SituationWeatherToStation
        // tests for it.
        for (auto& b : fresh.Details) b[kDetailVisibility] = -100;
    }
    record = fresh;
    return SituationRead::Weather;
}

SituationRead ReadSituationFile(const std::filesystem::path& path, const std::string& name,
                                SituationRecord& record, std::string& currentName) {
    std::vector<uint8_t> bytes;
    std::string error;
    if (!ReadWholeFile(path, bytes, &error)) {
        ShowMessage("Cannot read weather situation '" + name + ".STN' !\r\n\r\n" + error,
                    MsgButtons::Ok, MsgIcon::Warning);
        return SituationRead::Refused;
    }
    // NoWeather passes without a message, so the caller has to tell the user if that matters.
    // currentName changes only once the weather is in the record.
    const SituationRead result = ParseSituationBytes(bytes, record);
    if (result == SituationRead::Refused) {
        ShowMessage("Invalid weather situation '" + name +
                        ".STN' !\r\n\r\nIts weather chunk is damaged and has not been read.",
                    MsgButtons::Ok, MsgIcon::Warning);
    } else if (result == SituationRead::Weather) {
        currentName = name;
    }
    return result;
}

void SituationWeatherToStation(WxStation& report, const SituationRecord& record, int block,
                               std::time_t fileTime) {
    const SituationWeatherBlock& w = record.Blocks[block];
    const SituationCloudDetails& d = record.Details[block];
    // The report is reset completely apart from its station link, so callers set StationIndex
    // before the call.
    const int32_t stationIndex = report.StationIndex;
    report = WxStation{};
    report.StationIndex = stationIndex;
    const bool details = d[kDetailVisibility] >= 0;

    // The slots are visited in the order 1, 0, 2, which are layers 2, 0 and 1 of
    // kCloudSlotOfLayer. A top of 0 or less marks an empty slot.
    for (int slot : {1, 0, 2}) {
        const int at = wxword::kCloudSlot + 4 * slot;
        if (w[at] <= 0) continue;
        WxCloudLayer c;
        c.Top = w[at];
        c.Base = w[at + 1];
        c.Cover = CoverOfWord(w[at + 2]);
        if (!details) {
            c.CloudType = kSimulatorDefaultCloud;
        } else {
            // Type 0 in the file stands for the default cloud; AreaWeatherToSituation does the
            // reverse.
            c.CloudType = d[3 * slot] == 0 ? kSimulatorDefaultCloud : d[3 * slot];
            c.Icing = d[3 * slot + 1] >= 1 ? 2 : 0;
            // Rounds to steps of 126, then halves with truncation: 252 gives 2 and then 1, while
            // 126 gives 1 and then 0.
            c.Turbulence = static_cast<int32_t>(std::lrint(d[3 * slot + 2] / 126.0)) / 2;
        }
        report.Clouds.push_back(c);
    }
    // Holds the highest cloud index, not the number of layers: -1 without clouds, 0 for one.
    report.CloudCount = static_cast<int32_t>(report.Clouds.size()) - 1;

    auto windLayer = [](int16_t altitude, int16_t speed, int16_t direction, int16_t turbulence,
                        int16_t gust) {
        WxWindLayer l;
        l.Altitude = altitude;
        l.Speed = speed;
        l.Direction = static_cast<float>(direction / kDirectionUnits);
        // Integer division drops the remainder, so 253 gives 0 and 508 gives 2.
        l.Turbulence = turbulence / 254;
        // The file keeps gusts as a yes or no flag, so a fixed value stands in for the strength.
        l.Gust = gust != 0 ? 20.0f : 0.0f;
        return l;
    };
    const int s = wxword::kSurfaceWind;
    // The surface wind is always pushed first, even when calm. The aloft slots follow from 2 down
    // to 0, and those without a positive top are skipped.
    report.Winds.push_back(windLayer(w[s], w[s + 1], w[s + 2], w[s + 3], w[s + 4]));
    for (int slot : {2, 1, 0}) {
        const int at = wxword::kWindSlot + 6 * slot;
        if (w[at] <= 0) continue;
        // The base at w[at + 1] is passed over, as a report's wind layer is given a single
        // altitude here.
        report.Winds.push_back(windLayer(w[at], w[at + 2], w[at + 3], w[at + 4], w[at + 5]));
    }
    report.SurfaceCount = 1;
    // Also a highest index: one entry is the surface wind, so a report without winds aloft gets
    // -1.
    report.AloftCount = static_cast<int32_t>(report.Winds.size()) - 2;

    WxTemperatureLayer t;
    // A negative altitude means no temperature layer, so 15 degrees is used. Otherwise the word
    // holds 1/256 degrees, 3840 being 15, at an altitude in metres, and is brought down to sea
    // level.
    if (w[wxword::kTempAltitude] < 0) {
        t.Temperature = 15;
    } else {
        t.Temperature = static_cast<float>(SeaLevelTemperature(
            w[wxword::kTemperature] / 256.0, w[wxword::kTempAltitude] * kMetresToFeet));
    }
    t.DewPoint = t.Temperature - 6;
    report.Temps.push_back(t);
    report.TempCount = 1;

    // Without cloud details the visibility is unknown: take the clear-day value.
    report.Visibility.Visibility = details ? d[kDetailVisibility] * kStatuteMileToMetresSingle / 100
                                           : kNoDetailsVisibilitySm * kStatuteMileToMetresSingle;
    report.Visibility.Spare2 = 3048;
    // The pressure is stored in sixteenths: 16212 gives 1013.25.
    report.Qnh = w[wxword::kQnh] / 16.0f;
    report.SurfaceTemp = 15;
    report.Time = ReportTimeOf(fileTime);
}

void SituationToStations(const SituationRecord& record, WeatherState& state, std::time_t fileTime,
                         int32_t defWeatherType, int32_t reportTime) {
    // Entry 0 of the three lists stays a placeholder. Report 1 is the global one, and station i
    // owns report i + 1.
    std::vector<WxStation> reports(4);
    std::vector<StationPosition> positions(3);
    std::vector<StationNameEntry> names(3);
    positions[1].Icao = names[1].Icao = "DEPT";
    positions[2].Icao = names[2].Icao = "DEST";
    const SituationArea* areas[3] = {nullptr, &record.Departure, &record.Destination};
    for (int i = 1; i <= 2; ++i) {
        const SituationArea& a = *areas[i];
        if (a.Flag == 1) {
            // The middle of the two corners gives the station position. Adding as double keeps
            // damaged corner values from overflowing 32 bits.
            positions[i].Lat = static_cast<float>((static_cast<double>(a.Lat1) + a.Lat2) / 2 *
                                                  kSituationDegreesPerMetre);
            positions[i].Lon = static_cast<float>(MidLongitude(a.Lon1, a.Lon2));
            names[i].Name = AreaName(a);
        } else {
            // An undefined area has no corners, so the two stations are set apart by longitude
            // alone.
            positions[i].Lon = i == 1 ? -10.0f : 10.0f;
            names[i].Name = "unknown";
        }
        reports[i + 1].StationIndex = i;
    }
    reports[1].StationIndex = kGlobalReport;
    SituationWeatherToStation(reports[1], record, 0, fileTime);
    for (int i = 1; i <= 2; ++i) {
        if (areas[i]->Flag == 1) {
            SituationWeatherToStation(reports[i + 1], record, i, fileTime);
        } else {
            // An undefined area gets default weather instead of its block from the file.
            AreaWeather plain;
            InitAreaWeather(plain, defWeatherType);
            AreaWeatherToStation(reports[i + 1], plain, reportTime);
        }
    }
    // Both index tables are built from the local lists, so this has to happen before the lists are
    // moved into the state.
    state.StationNameIndex = MatchStationNames(positions, names, kSimFs98);
    state.StationWxIndex = IndexStationsWithReports(positions, reports);
    state.WxStations = std::move(reports);
    state.StationPositions = std::move(positions);
    state.StationNames = std::move(names);
}

void AreaWeatherToSituation(SituationWeatherBlock& w, SituationCloudDetails& d,
                            const AreaWeather& a) {
    auto word = [](double v) { return HexWord(std::llrint(v)); };
    for (int i = 0; i < kCloudLayers; ++i) {
        const int slot = kCloudSlotOfLayer[i];
        const int at = wxword::kCloudSlot + 4 * slot;
        const bool present = a.CloudType[i] != 0;
        // A top of 0 is what marks the slot as empty when it is read back, so a missing layer must
        // not keep its old heights.
        w[at] = present ? a.CloudTop[i] : 0;
        w[at + 1] = present ? WrittenCloudBase(a.CloudBase[i]) : 0;
        w[at + 2] = CoverWord(i, a.CloudCover[i]);
        w[at + 3] = 0;
        d[3 * slot] = a.CloudType[i] == kSimulatorDefaultCloud ? 0 : a.CloudType[i];
        // Only the sign of the icing is stored: -1, 0 or 1. Reading turns 1 into 2.
        d[3 * slot + 1] = static_cast<int16_t>((a.CloudIcing[i] > 0) - (a.CloudIcing[i] < 0));
        d[3 * slot + 2] = a.CloudTurbulence[i];
    }
    // Here kSurfaceWind is the index of the surface layer in AreaWeather, while
    // wxword::kSurfaceWind is word 42. The loop must stay at three slots or fewer, as a fourth
    // would begin at word 42.
    for (int k = 0; k < kSurfaceWind; ++k) {
        const int at = wxword::kWindSlot + 6 * k;
        // Negative tops become 0, which the reader skips as an empty slot.
        w[at] = std::max<int16_t>(0, a.WindTop[k]);
        w[at + 1] = a.WindPresent[k] != 0 ? std::max<int16_t>(0, a.WindBase[k]) : 0;
        w[at + 2] = std::max<int16_t>(0, a.WindSpeed[k]);
        w[at + 3] = DirectionWord(a.WindDirection[k]);
        w[at + 4] = a.WindTurbulence[k];
        w[at + 5] = a.WindLevelCode[k] > 10 ? 1 : 0;
    }
    const int s = wxword::kSurfaceWind;
    w[s] = std::max<int16_t>(0, a.WindTop[kSurfaceWind]);
    // An absent surface wind is written as calm, since its words have no empty mark like the slots
    // aloft.
    w[s + 1] =
        a.WindPresent[kSurfaceWind] != 0 ? std::max<int16_t>(0, a.WindSpeed[kSurfaceWind]) : 0;
    w[s + 2] = DirectionWord(a.WindDirection[kSurfaceWind]);
    w[s + 3] = a.WindTurbulence[kSurfaceWind];
    w[s + 4] = a.WindLevelCode[kSurfaceWind] > 10 ? 1 : 0;
    // Words 12 to 17 lie between the three cloud slots and the temperature and hold no layer from
    // the area.
    for (int n : {12, 14, 16}) w[n] = kNoLayerWord;
    for (int n : {13, 15, 17}) w[n] = 0;
    // With altitude 0 the temperature counts as the sea-level value, so reading it back adds no
    // lapse.
    w[wxword::kTempAltitude] = 0;
    w[wxword::kTemperature] = word(a.Temperature * 256.0);
    w[20] = 1;
    w[21] = 768;
    w[wxword::kQnh] = word(a.Qnh * 16.0);
    w[23] = 0;
    // Hundredths of a statute mile, so 10 miles are 1000. The value must stay below 327.68 miles:
    // beyond that the word turns negative, which reads as no cloud details.
    d[kDetailVisibility] = word(a.Visibility * 100.0);
}

void BuildSituationArea(SituationArea& area, const StationPosition& station,
                        const StationNameEntry& name, float course, double size,
                        int32_t showAptNamesType) {
    area = SituationArea{};
    area.Flag = 1;
    std::array<GeoPoint, 2> first{}, second{};
    // The arc is centred on the station where the course starts, so the intersection is the point
    // size metres away on that bearing. With course 30 the two corners lie on bearings 300 and
    // 120.
    IntersectCourseWithArc(first, station.Lon, station.Lat, size, station.Lon, station.Lat,
                           Normalize360(course - 90));
    IntersectCourseWithArc(second, station.Lon, station.Lat, size, station.Lon, station.Lat,
                           Normalize360(course + 90));
    area.Lat1 = HexLong(std::llrint(first[0].Lat * kMetresPerDegreeRounded));
    area.Lon1 = HexLong(std::llrint(first[0].Lon * kSituationLonUnits));
    area.Lat2 = HexLong(std::llrint(second[0].Lat * kMetresPerDegreeRounded));
    area.Lon2 = HexLong(std::llrint(second[0].Lon * kSituationLonUnits));
    area.DoubleSize = HexLong(std::llrint(2 * size));
    area.Fixed10000 = 10000;
    area.Fixed16384 = 16384;
    area.MidLat = HexLong(std::llrint((static_cast<double>(area.Lat1) + area.Lat2) / 2));
    // The placeholder codes DEPT and DEST are no airport codes, so such a station keeps its plain
    // name.
    std::string text = name.Icao != "DEPT" && name.Icao != "DEST"
                           ? FormatAirportName(name.Name, name.Icao, showAptNamesType != 0)
                           : name.Name;
    // At most 31 characters are copied into the zeroed array, which leaves a closing NUL for
    // AreaName.
    text.resize(std::min(text.size(), kSituationAreaNameSize - 1));
    std::copy(text.begin(), text.end(), area.Name.begin());
}

std::vector<uint8_t> SituationFileBytes(const SituationRecord& record,
                                        const std::string& outputName,
                                        std::span<const uint8_t> tail) {
    RecordWriter w;
    auto padded = [&](const std::string& text, size_t width) {
        for (size_t i = 0; i < width; ++i)
            w.WriteByte(i < text.size() ? static_cast<uint8_t>(text[i]) : 0);
    };
    // A chunk length counts its own 4 header bytes: 35 for the title, 5 for the one-byte version,
    // 260 for the description. ParseSituationBytes steps by these lengths, so they must match the
    // bytes written.
    w.WriteInteger(0);
    w.WriteInteger(static_cast<int16_t>(4 + kSituationTitleSize));
    // Cutting to one less than the field width leaves at least one zero byte at the end.
    padded(outputName.substr(0, kSituationTitleSize - 1), kSituationTitleSize);
    w.WriteInteger(1);
    w.WriteInteger(5);
    w.WriteByte(2);
    w.WriteInteger(2);
    w.WriteInteger(static_cast<int16_t>(4 + kSituationDescriptionSize));
    padded(kSituationDescription, kSituationDescriptionSize);
    // Type and length come from the record unchecked, so the caller must have set them to fit the
    // fixed layout below.
    w.WriteInteger(HexWord(record.WeatherType));
    w.WriteInteger(HexWord(record.WeatherLength));
    w.WriteLong(record.Lead);
    WriteArea(w, record.Departure);
    WriteArea(w, record.Destination);
    for (const auto& b : record.Blocks) WriteWords(w, b);
    w.WriteLong(record.Trail);
    w.WriteInteger(HexWord(record.DetailType));
    w.WriteInteger(HexWord(record.DetailLength));
    for (const auto& b : record.Details) WriteWords(w, b);
    w.WriteBytes(tail);
    return std::move(w.Bytes());
}

bool WriteSituationFile(const std::filesystem::path& path, const SituationRecord& record,
                        const std::string& outputName, const std::filesystem::path& tailFolder,
                        std::string* error) {
    std::vector<uint8_t> tail;
    // The tail is read before the target is touched.
    if (!ReadWholeFile(tailFolder / kSituationTailFile, tail, error)) {
        ShowMessage(std::string("System File '") + kSituationTailFile +
                        "' not found !\r\n\r\nCannot generate weather situation.",
                    MsgButtons::Ok, MsgIcon::Error);
        if (error) error->clear();  // the message has said it
        return false;
    }
    return WriteFileAtomically(path, SituationFileBytes(record, outputName, tail), error);
}

bool WriteSituationWeather(const std::filesystem::path& path, const WeatherState& state,
                           const std::string& outputName, const std::filesystem::path& tailFolder,
                           int32_t defWeatherType, int32_t showAptNamesType, std::string* error) {
    // Reports 1 to 3 and positions 1 and 2 are indexed below without further checks.
    if (state.WxStations.size() < 4 || state.StationPositions.size() < 3) {
        if (error) *error = "No departure and destination weather to write";
        return false;
    }
    auto nameOf = [&](int p) {
        const int32_t n =
            static_cast<size_t>(p) < state.StationNameIndex.size() ? state.StationNameIndex[p] : 0;
        return n > 0 && static_cast<size_t>(n) < state.StationNames.size() ? state.StationNames[n]
                                                                           : StationNameEntry{};
    };
    SituationRecord record;
    const StationPosition& dep = state.StationPositions[1];
    const StationPosition& dest = state.StationPositions[2];
    float finalCourse = 0, distance = 0;
    // The course changes along a great circle, so the departure area uses the course at the start
    // and the destination area the one on arrival. Each then lies across the track at its own end.
    const float initialCourse =
        GreatCircleCourseDistance(finalCourse, distance, dep.Lon, dep.Lat, dest.Lon, dest.Lat);
    // A sixth of the distance to either side: 600 km gives 100 km. The cap takes effect from about
    // 3333 km.
    const double size = std::min<double>(distance / 6.0, kMaxSituationAreaSize);
    BuildSituationArea(record.Departure, dep, nameOf(1), initialCourse, size, showAptNamesType);
    BuildSituationArea(record.Destination, dest, nameOf(2), finalCourse, size, showAptNamesType);
    // Report 1 fills block 0 (global), report 2 the departure block and report 3 the destination
    // block.
    for (int i = 1; i <= 3; ++i) {
        AreaWeather area;
        StationToAreaWeather(area, state.WxStations[i], defWeatherType);
        AreaWeatherToSituation(record.Blocks[i - 1], record.Details[i - 1], area);
    }
    // A new record starts with zero headers, and SituationFileBytes writes them as they are.
    record.WeatherType = kWeatherChunk;
    record.WeatherLength = kWeatherChunkLength;
    record.DetailType = kCloudDetailChunk;
    record.DetailLength = kCloudDetailChunkLength;
    return WriteSituationFile(path, record, outputName, tailFolder, error);
}

void CopyAirportToWeatherArea(StationPosition& position, StationNameEntry& name,
                              const std::string& icao, const std::string& airportName, double lat,
                              double lon) {
    // The code goes into both entries so that station and name stay paired. Once it replaces DEPT
    // or DEST, BuildSituationArea formats the name with the code.
    position.Icao = icao;
    position.Lat = static_cast<float>(lat);
    position.Lon = static_cast<float>(lon);
    name.Icao = icao;
    name.Name = airportName;
}

}  // namespace vp
