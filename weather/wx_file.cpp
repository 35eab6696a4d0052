// SPDX-License-Identifier: GPL-3.0-or-later
#include "weather/wx_file.h"

#include <algorithm>

#include "core/store/record_stream.h"
#include "platform/message_service.h"

namespace vp {

namespace {

void ReadWind(RecordReader& r, WxWindLayer& w) {
    w.Altitude = r.ReadSingle();
    w.Speed = r.ReadSingle();
    w.Gust = r.ReadSingle();
    w.Direction = r.ReadSingle();
    w.Spare = r.ReadLong();
    w.Turbulence = r.ReadLong();
    w.WindShear = r.ReadLong();
}

void WriteWind(RecordWriter& w, const WxWindLayer& l) {
    w.WriteSingle(l.Altitude);
    w.WriteSingle(l.Speed);
    w.WriteSingle(l.Gust);
    w.WriteSingle(l.Direction);
    w.WriteLong(l.Spare);
    w.WriteLong(l.Turbulence);
    w.WriteLong(l.WindShear);
}

void ReadCloud(RecordReader& r, WxCloudLayer& c) {
    c.CloudType = r.ReadLong();
    c.Base = r.ReadSingle();
    c.Top = r.ReadSingle();
    c.Spare = r.ReadSingle();
    c.Cover = r.ReadLong();
    c.Spare2 = r.ReadLong();
    c.Turbulence = r.ReadLong();
    c.PrecipType = r.ReadLong();
    c.Spare3 = r.ReadLong();
    c.PrecipRate = r.ReadLong();
    c.Icing = r.ReadLong();
}

void WriteCloud(RecordWriter& w, const WxCloudLayer& c) {
    w.WriteLong(c.CloudType);
    w.WriteSingle(c.Base);
    w.WriteSingle(c.Top);
    w.WriteSingle(c.Spare);
    w.WriteLong(c.Cover);
    w.WriteLong(c.Spare2);
    w.WriteLong(c.Turbulence);
    w.WriteLong(c.PrecipType);
    w.WriteLong(c.Spare3);
    w.WriteLong(c.PrecipRate);
    w.WriteLong(c.Icing);
}

void ReadTemp(RecordReader& r, WxTemperatureLayer& t) {
    t.Altitude = r.ReadSingle();
    t.Temperature = r.ReadSingle();
    t.Spare = r.ReadSingle();
    t.DewPoint = r.ReadSingle();
}

void WriteTemp(RecordWriter& w, const WxTemperatureLayer& t) {
    w.WriteSingle(t.Altitude);
    w.WriteSingle(t.Temperature);
    w.WriteSingle(t.Spare);
    w.WriteSingle(t.DewPoint);
}

// Bytes the rest of a report takes after its header, or -1 when a count is negative.
int64_t ReportBodySize(int32_t aloft, int32_t surface, int32_t clouds, int32_t temps) {
    if (aloft < 0 || surface < 0 || clouds < 0 || temps < 0) return -1;
    const int64_t winds = int64_t{aloft} + std::min(surface, 1);
    const int64_t extra = surface > 1 ? int64_t{surface} - 1 : 0;
    return winds * kWxWindSize + extra * kWxExtraSurfaceSize + kWxVisibilitySize +
           int64_t{clouds} * kWxCloudSize + int64_t{temps} * kWxTempSize + kWxTrailerSize;
}

}  // namespace

WxParseResult ParseWxBytes(std::span<const uint8_t> bytes) {
    WxParseResult result;
    RecordReader r(bytes);
    while (!r.AtEnd()) {
        if (r.Remaining() < kWxHeaderSize) {
            result.Damaged = true;
            break;
        }
        WxStation s;
        s.AloftCount = r.ReadLong();
        const int32_t fileSurface = r.ReadLong();
        s.CloudCount = r.ReadLong();
        s.TempCount = r.ReadLong();
        s.Time = r.ReadLong();
        s.StationIndex = r.ReadLong();
        s.Carried1 = r.ReadLong();
        const int64_t body = ReportBodySize(s.AloftCount, fileSurface, s.CloudCount, s.TempCount);
        if (body < 0 || static_cast<uint64_t>(body) > r.Remaining()) {
            result.Damaged = true;
            break;
        }
        s.SurfaceCount = std::min(fileSurface, 1);
        s.Winds.resize(static_cast<size_t>(s.AloftCount) + s.SurfaceCount + 1);
        s.Clouds.resize(static_cast<size_t>(s.CloudCount) + 1);
        s.Temps.resize(static_cast<size_t>(s.TempCount) + 1);
        for (size_t i = 1; i < s.Winds.size(); ++i) ReadWind(r, s.Winds[i]);
        if (fileSurface > 1) r.Skip(static_cast<size_t>(fileSurface - 1) * kWxExtraSurfaceSize);
        s.Visibility.Visibility = r.ReadSingle();
        s.Visibility.Spare1 = r.ReadSingle();
        s.Visibility.Spare2 = r.ReadSingle();
        for (size_t i = 1; i < s.Clouds.size(); ++i) ReadCloud(r, s.Clouds[i]);
        for (size_t i = 1; i < s.Temps.size(); ++i) ReadTemp(r, s.Temps[i]);
        s.Carried2 = r.ReadLong();
        s.Qnh = r.ReadSingle();
        s.SurfaceTemp = r.ReadSingle();
        result.Reports.push_back(std::move(s));
    }
    return result;
}

std::vector<uint8_t> WxFileBytes(const std::vector<WxStation>& reports) {
    RecordWriter w;
    for (size_t i = 1; i < reports.size(); ++i) {
        const WxStation& s = reports[i];
        w.WriteLong(s.AloftCount);
        w.WriteLong(s.SurfaceCount);
        w.WriteLong(s.CloudCount);
        w.WriteLong(s.TempCount);
        w.WriteLong(s.Time);
        w.WriteLong(s.StationIndex);
        w.WriteLong(s.Carried1);
        const size_t winds = static_cast<size_t>(std::max(0, s.AloftCount + s.SurfaceCount));
        for (size_t k = 1; k <= winds; ++k)
            WriteWind(w, k < s.Winds.size() ? s.Winds[k] : WxWindLayer{});
        w.WriteSingle(s.Visibility.Visibility);
        w.WriteSingle(s.Visibility.Spare1);
        w.WriteSingle(s.Visibility.Spare2);
        for (size_t k = 1; k <= static_cast<size_t>(std::max(0, s.CloudCount)); ++k)
            WriteCloud(w, k < s.Clouds.size() ? s.Clouds[k] : WxCloudLayer{});
        for (size_t k = 1; k <= static_cast<size_t>(std::max(0, s.TempCount)); ++k)
            WriteTemp(w, k < s.Temps.size() ? s.Temps[k] : WxTemperatureLayer{});
        w.WriteLong(s.Carried2);
        w.WriteSingle(s.Qnh);
        w.WriteSingle(s.SurfaceTemp);
    }
    return std::move(w.Bytes());
}

std::string InvalidWxFileMessage(const std::string& name) {
    return "Invalid weather file '" + name + ".WX' !\r\n\r\nRemainder of file has been skipped." +
           "\r\n\r\nPlease remove this file from the .\\Pilots directory.";
}

bool ReadWxFile(const std::filesystem::path& path, const std::string& name,
                std::vector<WxStation>& reports, std::string& currentName) {
    std::vector<uint8_t> bytes;
    std::string error;
    if (!ReadWholeFile(path, bytes, &error)) {
        ShowMessage("Cannot read weather file '" + name + ".WX' !\r\n\r\n" + error,
                    MsgButtons::Ok, MsgIcon::Warning);
        return false;
    }
    WxParseResult parsed = ParseWxBytes(bytes);
    reports.swap(parsed.Reports);
    currentName = name;
    if (parsed.Damaged) ShowMessage(InvalidWxFileMessage(name), MsgButtons::Ok, MsgIcon::Warning);
    return true;
}

bool WriteWxFile(const std::filesystem::path& path, const std::vector<WxStation>& reports,
                 std::string* error) {
    const auto bytes = WxFileBytes(reports);
    return WriteFileAtomically(path, bytes, error);
}

}  // namespace vp
