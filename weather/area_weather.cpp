// SPDX-License-Identifier: GPL-3.0-or-later
#include "weather/area_weather.h"

namespace vp {

namespace {

// Stores and loads area weather as a plain run of values, and sets or upgrades its fields in
// memory. No names or tags are written, so the order of the calls is the format, and the writer
// and the reader must list the same fields in the same order. A template is its name followed by
// the same weather record.
template <size_t N>
void WriteIntegers(RecordWriter& w, const std::array<int16_t, N>& a) {
    for (int16_t v : a) w.WriteInteger(v);
}

template <size_t N>
void ReadIntegers(RecordReader& r, std::array<int16_t, N>& a) {
    for (auto& v : a) v = r.ReadInteger();
}

}  // namespace

// The stored size is 8 bytes for the first two fields, 36 for six cloud arrays, 64 for eight wind
// arrays and 24 for the rest, 132 in all. A change of field or layer count has to be matched in
// ReadRecord and kAreaWeatherStoredSize.
void WriteRecord(RecordWriter& w, const AreaWeather& a) {
    w.WriteLong(a.WeatherModel);
    w.WriteSingle(a.Spare);
    WriteIntegers(w, a.CloudType);
    WriteIntegers(w, a.CloudBase);
    WriteIntegers(w, a.CloudTop);
    WriteIntegers(w, a.CloudCover);
    WriteIntegers(w, a.CloudTurbulence);
    WriteIntegers(w, a.CloudIcing);
    WriteIntegers(w, a.WindPresent);
    WriteIntegers(w, a.WindGust);
    WriteIntegers(w, a.WindBase);
    WriteIntegers(w, a.WindTop);
    WriteIntegers(w, a.WindSpeed);
    WriteIntegers(w, a.WindDirection);
    WriteIntegers(w, a.WindTurbulence);
    WriteIntegers(w, a.WindLevelCode);
    w.WriteSingle(a.Visibility);
    w.WriteInteger(a.PrecipType);
    w.WriteInteger(a.PrecipRate);
    w.WriteSingle(a.Temperature);
    w.WriteSingle(a.Qnh);
    w.WriteSingle(a.WindShear);
    w.WriteSingle(a.SurfaceGust);
}

void ReadRecord(RecordReader& r, AreaWeather& a) {
    // The whole size is asked for before the first field is read, ahead of any change to the
    // record.
    r.Require(kAreaWeatherStoredSize);
    a.WeatherModel = r.ReadLong();
    a.Spare = r.ReadSingle();
    ReadIntegers(r, a.CloudType);
    ReadIntegers(r, a.CloudBase);
    ReadIntegers(r, a.CloudTop);
    ReadIntegers(r, a.CloudCover);
    ReadIntegers(r, a.CloudTurbulence);
    ReadIntegers(r, a.CloudIcing);
    ReadIntegers(r, a.WindPresent);
    ReadIntegers(r, a.WindGust);
    ReadIntegers(r, a.WindBase);
    ReadIntegers(r, a.WindTop);
    ReadIntegers(r, a.WindSpeed);
    ReadIntegers(r, a.WindDirection);
    ReadIntegers(r, a.WindTurbulence);
    ReadIntegers(r, a.WindLevelCode);
    a.Visibility = r.ReadSingle();
    a.PrecipType = r.ReadInteger();
    a.PrecipRate = r.ReadInteger();
    a.Temperature = r.ReadSingle();
    a.Qnh = r.ReadSingle();
    a.WindShear = r.ReadSingle();
    a.SurfaceGust = r.ReadSingle();
}

void WriteRecord(RecordWriter& w, const WeatherTemplate& t) {
    w.WriteString(t.Name);
    WriteRecord(w, t.Weather);
}

void ReadRecord(RecordReader& r, WeatherTemplate& t) {
    // The name has no fixed length, so the size requirement covers only the weather that follows
    // it.
    t.Name = r.ReadString();
    ReadRecord(r, t.Weather);
}

void InitAreaWeather(AreaWeather& a, int32_t defWeatherType) {
    a.WeatherModel = defWeatherType;
    a.Spare = 50;
    for (int i = 0; i < kCloudLayers; ++i) {
        a.CloudType[i] = 0;
        // Here -1 stands for no height given, as 0 would be a real one; WrittenCloudBase turns it
        // into 0 on output.
        a.CloudBase[i] = -1;
        a.CloudTop[i] = -1;
    }
    for (int k = 0; k < kWindLayers; ++k) {
        a.WindPresent[k] = 0;
        a.WindGust[k] = 0;
        a.WindBase[k] = -1;
        a.WindTop[k] = -1;
        a.WindSpeed[k] = -1;
        a.WindDirection[k] = 180;
        a.WindTurbulence[k] = 0;
        // Gives the steady codes 1 to 4, in line with the gusts cleared above.
        a.WindLevelCode[k] = static_cast<int16_t>(k + 1);
    }
    a.Visibility = 40;
    a.PrecipType = 0;
    a.PrecipRate = 0;
    a.Temperature = 15;
    a.Qnh = 1013;
    a.WindShear = 0;
    a.SurfaceGust = 0;
}

void UpgradeAreaWeather(AreaWeather& a) {
    a.WeatherModel = kWeatherModelFs98;
    a.PrecipType = 0;
    a.PrecipRate = 0;
    // Gusts of 0, 1, 35 and 0 become 0, 20, 20 and 0. Running the upgrade again changes nothing,
    // and fields not named here keep their loaded values.
    for (auto& gust : a.WindGust)
        if (gust != 0) gust = 20;
}

}  // namespace vp
