// SPDX-License-Identifier: GPL-3.0-or-later
#include "weather/wx_file.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <type_traits>

#include "core/store/record_stream.h"
#include "platform/busy_work.h"
#include "platform/message_service.h"
#include "platform/whole_file.h"
#include "weather/area_weather.h"

namespace vp {

namespace {

// Reads values whose room was checked beforehand.
class CheckedCursor {
  public:
    explicit CheckedCursor(const uint8_t* p) : p_(p) {}
    // Puts the bytes together lowest first, so the result is the same on any machine. Nothing is
    // checked here: the caller must know that four bytes are left.
    int32_t Long() {
        const uint32_t v = static_cast<uint32_t>(p_[0]) | (static_cast<uint32_t>(p_[1]) << 8) |
                           (static_cast<uint32_t>(p_[2]) << 16) |
                           (static_cast<uint32_t>(p_[3]) << 24);
        p_ += 4;
        return static_cast<int32_t>(v);
    }
    float Single() {
        const uint32_t bits = static_cast<uint32_t>(Long());
        float f;
        // Copying the bits gives the float its stored pattern; a numeric conversion would change
        // the value.
        std::memcpy(&f, &bits, 4);
        return f;
    }
    void Skip(size_t n) { p_ += n; }
    const uint8_t* Position() const { return p_; }

  private:
    const uint8_t* p_;
};

// The stored layers are the in-memory layers byte for byte on a little-endian machine: there
// whole arrays are copied, elsewhere each value is decoded.
template <class Layer>
constexpr bool kStoredAsInMemory =
    std::endian::native == std::endian::little&& std::is_trivially_copyable_v<Layer>;
// Four-byte values only, no padding.
static_assert(sizeof(WxWindLayer) == kWxWindSize && sizeof(WxCloudLayer) == kWxCloudSize &&
              sizeof(WxTemperatureLayer) == kWxTempSize);

// Reads n layers into layers[0..n-1].
template <class Layer, void (*ReadOne)(CheckedCursor&, Layer&)>
void ReadLayers(CheckedCursor& r, Layer* layers, size_t n) {
    // Both branches must give the same result, so the order of members in a layer type has to
    // match the order in which its read function takes them.
    if constexpr (kStoredAsInMemory<Layer>) {
        // Layer by layer: a copy of a known size needs no call, and reports hold few layers.
        for (size_t i = 0; i < n; ++i) {
            std::memcpy(static_cast<void*>(layers + i), r.Position(), sizeof(Layer));
            r.Skip(sizeof(Layer));
        }
    } else {
        for (size_t i = 0; i < n; ++i) ReadOne(r, layers[i]);
    }
}

// Seven values in file order. A change here must be made in the struct and in WriteWind as well,
// or files written by one would be misread by the other.
void ReadWind(CheckedCursor& r, WxWindLayer& w) {
    w.Altitude = r.Single();
    w.Speed = r.Single();
    w.Gust = r.Single();
    w.Direction = r.Single();
    w.Spare = r.Long();
    w.Turbulence = r.Long();
    w.WindShear = r.Long();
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

// Stores the base as found in the file. The spare values are kept too, so that they go back out
// when the report is written.
void ReadCloud(CheckedCursor& r, WxCloudLayer& c) {
    c.CloudType = r.Long();
    c.Base = r.Single();
    c.Top = r.Single();
    c.Spare = r.Single();
    c.Cover = r.Long();
    c.Spare2 = r.Long();
    c.Turbulence = r.Long();
    c.PrecipType = r.Long();
    c.Spare3 = r.Long();
    c.PrecipRate = r.Long();
    c.Icing = r.Long();
}

void WriteCloud(RecordWriter& w, const WxCloudLayer& c) {
    w.WriteLong(c.CloudType);
    // The base is adjusted on the way out only, and reading does not undo it, so a report read
    // back can differ here from the one in memory.
    w.WriteSingle(WrittenCloudBase(c.Base));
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

void ReadTemp(CheckedCursor& r, WxTemperatureLayer& t) {
    t.Altitude = r.Single();
    t.Temperature = r.Single();
    t.Spare = r.Single();
    t.DewPoint = r.Single();
}

void WriteTemp(RecordWriter& w, const WxTemperatureLayer& t) {
    w.WriteSingle(t.Altitude);
    w.WriteSingle(t.Temperature);
    w.WriteSingle(t.Spare);
    w.WriteSingle(t.DewPoint);
}

// Bytes the rest of a report takes after its header, or -1 when a count is negative.
int64_t ReportBodySize(int32_t aloft, int32_t surface, int32_t clouds, int32_t temps) {
    // Counts come straight from the file, and a negative one would make the size shrink or point
    // backwards.
    if (aloft < 0 || surface < 0 || clouds < 0 || temps < 0) return -1;
    // Only the first surface layer has the full wind size, each further one takes the extra size.
    // 3 aloft and 3 surface layers make 4 full winds and 2 extras. The sums are in 64 bits because
    // counts near the 32-bit limit would overflow once multiplied.
    const int64_t winds = int64_t{aloft} + std::min(surface, 1);
    const int64_t extra = surface > 1 ? int64_t{surface} - 1 : 0;
    return winds * kWxWindSize + extra * kWxExtraSurfaceSize + kWxVisibilitySize +
           int64_t{clouds} * kWxCloudSize + int64_t{temps} * kWxTempSize + kWxTrailerSize;
}

constexpr size_t kCountLookAhead = 2048;

// Reports that fit the bytes, counted from their headers alone.
size_t CountWholeReports(std::span<const uint8_t> bytes) {
    size_t count = 0, at = 0;
    // at never passes the end, so the unsigned subtraction cannot wrap; an empty input ends the
    // loop at once.
    while (bytes.size() - at >= kWxHeaderSize) {
        // Each header says where the next one is; asking for the bytes ahead early keeps the
        // walk from waiting on memory at every report.
        __builtin_prefetch(bytes.data() + std::min(at + kCountLookAhead, bytes.size() - 1));
        CheckedCursor h(bytes.data() + at);
        const int32_t aloft = h.Long(), surface = h.Long(), clouds = h.Long(), temps = h.Long();
        const int64_t body = ReportBodySize(aloft, surface, clouds, temps);
        // Compares with the bytes left and adds nothing to at before the size is known to fit.
        // ParseWxBytes makes the same test, so the count stops at the same report as the parser.
        if (body < 0 || static_cast<uint64_t>(body) > bytes.size() - at - kWxHeaderSize) break;
        at += kWxHeaderSize + static_cast<size_t>(body);
        ++count;
    }
    return count;
}

}  // namespace

WxParseResult ParseWxBytes(std::span<const uint8_t> bytes) {
    WxParseResult result;
    // Room for every whole report plus element 0, so the list need not move its reports while it
    // grows.
    result.Reports.reserve(CountWholeReports(bytes) + 1);
    const uint8_t* const end = bytes.data() + bytes.size();
    CheckedCursor r(bytes.data());
    // A sound file ends exactly at a report boundary. Empty input therefore gives no reports and
    // is not marked as damaged.
    while (r.Position() != end) {
        const size_t left = static_cast<size_t>(end - r.Position());
        if (left < kWxHeaderSize) {
            // Fewer bytes than a header are left over. The reports already read stay in the
            // result.
            result.Damaged = true;
            break;
        }
        // A second cursor reads the header, so r stays at the start of the report until the whole
        // of it is known to fit.
        CheckedCursor header = r;
        const int32_t aloft = header.Long();
        const int32_t fileSurface = header.Long();
        const int32_t clouds = header.Long();
        const int32_t temps = header.Long();
        const int64_t body = ReportBodySize(aloft, fileSurface, clouds, temps);
        // This one test covers every read of the body below, which the cursor does not check
        // itself. The sign comes first because the cast would turn -1 into a huge number.
        if (body < 0 || static_cast<uint64_t>(body) > left - kWxHeaderSize) {
            result.Damaged = true;
            break;
        }
        // At most one surface layer is kept in memory. A file stating 3 gives SurfaceCount 1, and
        // that is also what gets written back.
        const int32_t surface = std::min(fileSurface, 1);
        // Every layer is read below.
        WxStation& s = result.Reports.emplace_back(static_cast<size_t>(aloft) + surface + 1,
                                                   static_cast<size_t>(clouds) + 1,
                                                   static_cast<size_t>(temps) + 1, ForOverwrite{});
        s.AloftCount = aloft;
        s.SurfaceCount = surface;
        s.CloudCount = clouds;
        s.TempCount = temps;
        s.Time = header.Long();
        s.StationIndex = header.Long();
        s.Carried1 = header.Long();
        // Moves on to the first wind layer, just behind the seven header values.
        r = header;
        // Element 0 of each layer list is left out, so file layer n lands in element n.
        ReadLayers<WxWindLayer, ReadWind>(r, s.Winds.data() + 1, s.Winds.size() - 1);
        // The extra surface layers lie between the winds and the visibility; without this step
        // everything after them would be read from the wrong place.
        if (fileSurface > 1) r.Skip(static_cast<size_t>(fileSurface - 1) * kWxExtraSurfaceSize);
        s.Visibility.Visibility = r.Single();
        s.Visibility.Spare1 = r.Single();
        s.Visibility.Spare2 = r.Single();
        ReadLayers<WxCloudLayer, ReadCloud>(r, s.Clouds.data() + 1, s.Clouds.size() - 1);
        ReadLayers<WxTemperatureLayer, ReadTemp>(r, s.Temps.data() + 1, s.Temps.size() - 1);
        s.Carried2 = r.Long();
        s.Qnh = r.Single();
        s.SurfaceTemp = r.Single();
    }
    return result;
}

std::vector<uint8_t> WxFileBytes(const std::vector<WxStation>& reports) {
    RecordWriter w;
    // Starts at 1 because element 0 is not a report.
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
        // The counts in the header decide how many layers a reader expects. When the list holds
        // fewer, blank layers fill the gap, or the reader would take the following values for
        // winds. Clouds and temperatures below follow the same rule.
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
    // The writer is about to go away, so its buffer is moved out.
    return std::move(w.Bytes());
}

std::string InvalidWxFileMessage(const std::string& name) {
    return "Invalid weather file '" + name + ".WX' !\r\n\r\nRemainder of file has been skipped." +
           "\r\n\r\nPlease remove this file from the .\\Pilots directory.";
}

bool ReadWxFile(const std::filesystem::path& path, const std::string& name,
                std::vector<WxStation>& reports, std::string& currentName) {
    BusyWork busy;
    std::vector<uint8_t> bytes;
    std::string error;
    // On failure the caller's reports and current name stay untouched, and only a message is
    // shown.
    if (!ReadWholeFile(path, bytes, &error)) {
        ShowMessage("Cannot read weather file '" + name + ".WX' !\r\n\r\n" + error, MsgButtons::Ok,
                    MsgIcon::Warning);
        return false;
    }
    WxParseResult parsed = ParseWxBytes(bytes);
    // The new reports replace the old ones even when the file is damaged; those before the damage
    // are used. The old list goes into parsed and is released on return.
    reports.swap(parsed.Reports);
    currentName = name;
    // Shown after reports and name are in place. The result is still true, so true means the file
    // was read, not that it was complete.
    if (parsed.Damaged) ShowMessage(InvalidWxFileMessage(name), MsgButtons::Ok, MsgIcon::Warning);
    return true;
}

bool WriteWxFile(const std::filesystem::path& path, const std::vector<WxStation>& reports,
                 std::string* error) {
    BusyWork busy;
    // The complete contents exist in memory before the file is touched. The result and the error
    // text are those of the write.
    const auto bytes = WxFileBytes(reports);
    return WriteFileAtomically(path, bytes, error);
}

}  // namespace vp
