// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/demoweather/demo_weather.h"

#include <cctype>
#include <cmath>
#include <fstream>
#include <map>
#include <mutex>
#include <stdexcept>

#include "tools/demoscenery/demo_sources.h"
#include "tools/worlddata/source_files.h"

namespace vp::fixtures {

namespace {

// Makes weather from a seed and installs it, with the station files, in a simulator folder.
// GenerateDemoWeather scatters pressure centres, measures pressure and its slope at every fourth
// station and hands both to StationReport, which derives wind, cloud, temperature and visibility
// from them. One generator serves a whole weather, so a draw added, removed or moved changes what
// is drawn after it. WriteDemoWeather takes stations and encoded weather from DemoWeatherOf, which
// keeps them per checkout while the process runs.
constexpr double kPi = 3.14159265358979;
constexpr int kStationsPerReport = 4;

// A small generator of our own (xorshift), so the demo weather is the same on every build.
class DemoRandom {
  public:
    // A state of 0 would stay 0 through all shifts and xors, so seed 0 becomes 1.
    explicit DemoRandom(uint32_t seed) : state_(seed ? seed : 1) {}
    double Next() {  // 0 <= x < 1
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        // The low 24 bits divided by 2^24: the largest result is 16777215 / 16777216, still below
        // 1.
        return (state_ & 0xFFFFFF) / double(0x1000000);
    }
    double Between(double a, double b) { return a + (b - a) * Next(); }

  private:
    uint32_t state_;
};

struct PressureCentre {
    double Lat, Lon, Delta, Radius;  // hPa above or below 1013, degrees
};

// Each centre adds a bell curve to 1013: its full Delta in the middle, about 37 % of it one Radius
// away. A low of -20 seen from one Radius gives 1013 - 7.4 = 1005.6. Radius must not be 0.
double Pressure(const std::vector<PressureCentre>& centres, double lat, double lon) {
    double p = 1013;
    for (const auto& c : centres) {
        const double dLat = lat - c.Lat;
        double dLon = std::fabs(lon - c.Lon);
        // The short way across the date line: 179 and -179 lie 358 apart, which becomes 2.
        if (dLon > 180) dLon = 360 - dLon;
        const double d2 = (dLat * dLat + dLon * dLon) / (c.Radius * c.Radius);
        p += c.Delta * std::exp(-d2);
    }
    return p;
}

bool FourLetterCode(const std::string& icao) {
    if (icao.size() != 4) return false;
    // Digits fail as well as small letters: "LSZH" passes, "K1G4" does not. The cast is needed
    // because isupper is undefined for a negative char.
    for (char c : icao)
        if (!std::isupper(static_cast<unsigned char>(c))) return false;
    return true;
}

// Takes three draws, for wind, humidity and temperature in that order, whatever storm and aloft
// say; so these two flags do not shift the numbers the next station gets.
HandReport StationReport(const FixtureStation& s, int32_t index, double pressure, double gradient,
                         double gradientDir, bool storm, bool aloft, DemoRandom& rnd, int day) {
    HandReport r;
    r.StationIndex = index;
    r.Time = day * 24 + 12;
    r.Qnh = static_cast<float>(std::round(pressure * 10) / 10);
    // Winds blow along the isobars, stronger where the pressure changes fast.
    const float speed = static_cast<float>(std::min(45.0, 3 + gradient * 6 + rnd.Between(0, 4)));
    // gradientDir points to rising pressure. With the high due north (0) the wind comes from 90 in
    // the northern hemisphere and from 270 in the southern. The added 360 keeps fmod's input
    // positive: -170 + 90 + 360 = 280.
    const float dir =
        static_cast<float>(std::fmod(gradientDir + (s.Lat >= 0 ? 90 : 270) + 360, 360));
    r.Winds.push_back({s.ElevationM + 10, std::round(speed), storm ? 35.0f : 0.0f, std::round(dir),
                       0, storm ? 2 : 0, 0});
    if (aloft) {
        r.AloftCount = 3;
        // Each level adds 12 to the speed and turns 10 degrees: from 20 at 350, level 2 has 44 at
        // 10. These heights do not include the station's elevation, unlike the surface wind's.
        for (int k = 1; k <= 3; ++k)
            r.Winds.push_back({static_cast<float>(k * 3000), std::round(speed + 12.0f * k), 0,
                               std::round(static_cast<float>(std::fmod(dir + 10 * k, 360))), 0, 0,
                               0});
    }
    const double humid = rnd.Next();
    if (storm) {
        r.Clouds.push_back({10, s.ElevationM + 800, s.ElevationM + 11000, 30, 6, 0, 3, 1, 0, 4, 2});
    } else if (pressure < 1010 || humid > 0.6) {
        // Below 1005 the cover is 7, else 3 to 5: humid 0.7 gives 3 + 2 = 5.
        const int cover = pressure < 1005 ? 7 : 3 + static_cast<int>(humid * 3);
        r.Clouds.push_back({5, s.ElevationM + 600, s.ElevationM + 1500, 30, cover, 0, 1,
                            pressure < 1005 ? 1 : 0, 0, pressure < 1005 ? 2 : 0, 0});
    }
    if (pressure < 1008 && !storm) r.Clouds.push_back({8, 7000, 7600, 30, 4, 0, 0, 0, 0, 0, 0});
    // Counted after the last push_back, since a station may have no layer, one or two.
    r.CloudCount = static_cast<int32_t>(r.Clouds.size());
    // At latitude 47 this is 28 - 21.15 = 6.85, give or take 3, so 4 to 10 after rounding.
    const float temp =
        static_cast<float>(std::round(28 - std::fabs(s.Lat) * 0.45 + rnd.Between(-3, 3)));
    r.Temps.push_back(
        {s.ElevationM, temp, 3, temp - static_cast<float>(std::round(2 + humid * 8))});
    r.TempCount = 1;
    // Statute miles, turned into metres below: a storm's 3 miles become 4828 m.
    const double visSm = storm ? 3 : pressure < 1005 ? 6 : 10 + 20 * (1 - humid);
    r.Visibility = {static_cast<float>(std::round(visSm * 1609.344)), 0, 0};
    r.SurfaceTemp = 15;
    return r;
}

}  // namespace

std::vector<HandReport> GenerateDemoWeather(const std::vector<FixtureStation>& stations,
                                            uint32_t seed, int day) {
    DemoRandom rnd(seed);
    std::vector<PressureCentre> centres;
    for (int i = 0; i < 14; ++i) {
        const bool high = i % 2 == 0;
        // Members in braces are evaluated left to right, which fixes the order of the draws; as
        // arguments of an ordinary call their order would be left to the compiler.
        centres.push_back({rnd.Between(-60, 65), rnd.Between(-180, 180),
                           high ? rnd.Between(8, 22) : -rnd.Between(10, 30), rnd.Between(8, 20)});
    }
    std::vector<HandReport> reports;
    HandReport global;
    global.StationIndex = -1;
    global.Time = day * 24 + 12;
    global.Winds = {{0, 8, 0, 270, 0, 0, 0}};
    global.Temps = {{0, 15, 3, 9}};
    global.TempCount = 1;
    global.Visibility = {32186.88f, 0, 0};
    reports.push_back(global);
    // Ten stations give reports for indexes 1, 5 and 9, four reports with the global one.
    for (size_t i = 1; i < stations.size(); i += kStationsPerReport) {
        const auto& s = stations[i];
        const double p = Pressure(centres, s.Lat, s.Lon);
        const double pn = Pressure(centres, s.Lat + 0.5, s.Lon);
        const double pe = Pressure(centres, s.Lat, s.Lon + 0.5);
        // Differences over half a degree, so the slope is in hPa per degree: 1010 here and 1011 to
        // the north give gy = 2.
        const double gy = (pn - p) / 0.5, gx = (pe - p) / 0.5;
        const double gradient = std::sqrt(gx * gx + gy * gy);
        // With gx first the angle runs clockwise from north, as on a compass: pressure rising to
        // the east gives 90.
        const double gradientDir = std::atan2(gx, gy) * 180 / kPi;
        // The draw happens only below 1000, so a change to the pressure field also shifts the
        // later draws.
        const bool storm = p < 1000 && rnd.Next() < 0.5;
        const bool aloft = rnd.Next() < 0.7;
        reports.push_back(StationReport(s, static_cast<int32_t>(i), p, gradient, gradientDir, storm,
                                        aloft, rnd, day));
    }
    return reports;
}

namespace {

// What the demo weather is made of: the same for every home made from one checkout.
struct DemoWeatherSource {
    std::vector<FixtureStation> Stations;
    std::vector<uint8_t> Front, Storms;
};

// Made once per process and checkout: the airport list is large, and a test program makes a
// demo home for many of its tests.
const DemoWeatherSource& DemoWeatherOf(const std::filesystem::path& repoRoot) {
    static std::mutex guard;
    static std::map<std::filesystem::path, DemoWeatherSource> made;
    // Held while a source is made, so a second caller waits for it instead of making it again. The
    // returned reference outlives the lock because map entries do not move and none is erased.
    const std::lock_guard lock(guard);
    // Different spellings of one folder share an entry.
    const std::filesystem::path key = std::filesystem::weakly_canonical(repoRoot);
    if (const auto it = made.find(key); it != made.end()) return it->second;
    DemoWeatherSource source;
    const auto airports =
        demo::ParseLandAirports(ReadSourceFile(repoRoot / "data" / "navdata" / "apt-core.dat.gz"));
    for (const auto& a : airports) {
        if (!FourLetterCode(a.Icao)) continue;
        const auto centre = a.Centre();
        source.Stations.push_back({a.Icao, a.Name, static_cast<float>(centre[0]),
                                   static_cast<float>(centre[1]),
                                   static_cast<float>(std::round(a.ElevationFt * 0.3048))});
    }
    // Entered in the map only after both weathers are made; an exception before that leaves no
    // entry, and the next call starts again.
    source.Front = WxBytes(GenerateDemoWeather(source.Stations, 2901, 1));
    source.Storms = WxBytes(GenerateDemoWeather(source.Stations, 2902, 2));
    return made.emplace(key, std::move(source)).first->second;
}

}  // namespace

bool WriteDemoWeather(const std::filesystem::path& repoRoot, const std::filesystem::path& home,
                      const std::filesystem::path& sim, std::ostream& report, std::string* error) {
    try {
        const DemoWeatherSource& source = DemoWeatherOf(repoRoot);
        const auto& stations = source.Stations;
        WriteStationFiles(sim, stations);
        // Two days of weather, the second the newer file.
        constexpr std::time_t kFirstDay = 1780300800;  // 2026-06-01 08:00 UTC
        WritePilotsFile(sim, "Demo Front.WX", source.Front, kFirstDay);
        WritePilotsFile(sim, "Demo Storms.WX", source.Storms, kFirstDay + 86400);
        const auto tail = repoRoot / "data" / "system" / "S3DE.dbf";
        // copy_file does not create missing parent folders.
        std::filesystem::create_directories(home / "db" / "System");
        std::filesystem::copy_file(tail, home / "db" / "System" / "S3DE.dbf",
                                   std::filesystem::copy_options::overwrite_existing);
        report << "Demo weather: " << stations.size() << " stations, two weather files\n";
        return true;
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        return false;
    }
}

}  // namespace vp::fixtures
