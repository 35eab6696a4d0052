// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/weatherfixtures/weather_fixtures.h"

namespace vp::fixtures {

namespace {

// Turns plain value structs into the byte images of station, weather report and situation files,
// field after field in file order. The report and chunk appenders write into a HandBytes buffer
// the caller owns, so several can be chained, while the other builders return finished bytes or
// text. Counts and lengths are not checked against the contents, so a caller can build a file that
// contradicts itself.
std::string Fixed(const std::string& s, size_t width) {
    std::string out = s.substr(0, width);
    // The cut came first, so resize can only add blanks here: at width 4 "ABCDE" gives "ABCD" and
    // "AB" gets two blanks.
    out.resize(width, ' ');
    return out;
}

}  // namespace

std::vector<uint8_t> PosBinBytes(const std::vector<PosRecord>& records) {
    HandBytes b;
    for (const auto& r : records) b.Text(Fixed(r.Icao, 4)).F32(r.Lat).F32(r.Lon).F32(r.ElevationM);
    return b.Bytes();
}

std::string NameCfgText(const std::vector<std::string>& lines) {
    std::string text = "ICAO stations\r\n";
    for (const auto& l : lines) text += l + "\r\n";
    return text;
}

std::string NameLine(const std::string& icao, const std::string& name) {
    return Fixed(icao, 4) + " " + name;
}

void AppendReport(HandBytes& out, const HandReport& r) {
    out.I32(r.AloftCount).I32(r.SurfaceCount).I32(r.CloudCount).I32(r.TempCount);
    out.I32(r.Time).I32(r.StationIndex).I32(r.Carried1);
    // Runs over the layers present, not over AloftCount and SurfaceCount, so counts of 2 and 1
    // with one wind still write just one 28-byte layer.
    for (const auto& w : r.Winds) {
        out.F32(w.Altitude).F32(w.Speed).F32(w.Gust).F32(w.Direction);
        out.I32(w.Spare).I32(w.Turbulence).I32(w.WindShear);
    }
    out.Raw(r.ExtraSurface);
    for (float v : r.Visibility) out.F32(v);
    for (const auto& c : r.Clouds) {
        out.I32(c.Type).F32(c.Base).F32(c.Top).F32(c.Spare).I32(c.Cover).I32(c.Spare2);
        out.I32(c.Turbulence).I32(c.PrecipType).I32(c.Spare3).I32(c.PrecipRate).I32(c.Icing);
    }
    for (const auto& t : r.Temps)
        out.F32(t.Altitude).F32(t.Temperature).F32(t.Spare).F32(t.DewPoint);
    out.I32(r.Carried2).F32(r.Qnh).F32(r.SurfaceTemp);
}

std::vector<uint8_t> WxBytes(const std::vector<HandReport>& reports) {
    HandBytes b;
    for (const auto& r : reports) AppendReport(b, r);
    return b.Bytes();
}

void AppendChunk(HandBytes& out, uint16_t type, const std::vector<uint8_t>& data,
                 int lengthOverride) {
    // A negative override means none, so 0 can still be forced as a length. Otherwise 60 data
    // bytes give 64.
    const int length = lengthOverride >= 0 ? lengthOverride : static_cast<int>(data.size()) + 4;
    out.I16(type).I16(length).Raw(data);
}

namespace {

void AppendArea(HandBytes& b, const HandArea& a) {
    // The fields add up to 86 bytes: 22 on this line, 32 on the next and 32 for the name.
    b.I16(a.Flag).I32(a.Lat1).I32(a.Lon1).I32(a.Lat2).I32(a.Lon2).I32(a.DoubleSize);
    b.I32(a.Fixed10000).Zeros(6).I32(0).I32(a.MidLat).Zeros(12).I16(a.Fixed16384);
    std::string name = a.Name.substr(0, 32);
    // The cut to 32 keeps this unsigned subtraction from wrapping. A name of 32 or more characters
    // fills the field and gets no closing zero.
    b.Text(name).Zeros(32 - name.size());
}

}  // namespace

std::vector<uint8_t> WeatherChunkData(const HandArea& departure, const HandArea& destination,
                                      const std::array<std::array<int16_t, 47>, 3>& blocks) {
    HandBytes b;
    // 4 + 2 x 86 + 3 x 47 x 2 + 4 makes the 462 bytes.
    b.I32(0);
    AppendArea(b, departure);
    AppendArea(b, destination);
    for (const auto& block : blocks)
        for (int16_t w : block) b.I16(w);
    b.I32(0);
    return b.Bytes();
}

std::vector<uint8_t> DetailChunkData(const std::array<std::array<int16_t, 10>, 3>& details) {
    HandBytes b;
    for (const auto& d : details)
        for (int16_t w : d) b.I16(w);
    return b.Bytes();
}

}  // namespace vp::fixtures
