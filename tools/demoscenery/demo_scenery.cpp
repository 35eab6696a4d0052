// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/demoscenery/demo_scenery.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>

#include "core/areas/area_catalogue.h"
#include "core/magvar/mag_var.h"
#include "scenery/areas/area_operations.h"
#include "scenery/bgl/library_objects.h"
#include "scenery/bgl/runway_names.h"
#include "scenery/bgl/scenery_file_reader.h"
#include "tools/bglbuilder/bgl_builder.h"
#include "tools/bglbuilder/bgl_facility.h"
#include "tools/bglbuilder/bgl_geometry_code.h"
#include "tools/demoscenery/demo_surfaces.h"
#include "tools/worlddata/demo_world.h"
#include "tools/worlddata/source_files.h"

namespace vp::demo {

namespace {

using namespace bglbuild;

constexpr double kFeetPerMetre = 3.28084;
constexpr double kEarthRadiusM = 6367311.808;
constexpr double kPiValue = 3.14159265358979323846;
constexpr double kDeg = kPiValue / 180;
constexpr int kIlsGlideSlopeFlag = 64;  // ILS record flag: the ILS has a glide slope
constexpr int kDmeFlag = 1;             // VOR and ILS record flag: the station has DME

// COM kinds (ComTypeName indices) of the apt.dat frequency rows 50..56.
constexpr int kMaxFrequencies = 20;
// Lights and markings of a lit runway, as the facility data's hard runways get them.
constexpr int kLitRunwayMarkings = 127;
constexpr const char* kDemoFolderName = "DemoWorld";
// Airports that also get a scenery-code file with ground surfaces; the first ones also get
// runway commands, a taxiway and a lake.
struct CodeAirport {
    const char* Icao;
    bool RunwaysAndWater;
};
constexpr CodeAirport kSceneryCodeAirports[] = {{"EDDM", true}, {"KSFO", true}, {"LSZH", false}};

// The box around every position a file holds: the coverage its header carries, as in the
// simulator's own files, so that the quick finder and the coverage view find the file.
struct Extent {
    double north = -90, south = 90, east = -180, west = 180;

    void Add(double lat, double lon) {
        north = std::max(north, lat);
        south = std::min(south, lat);
        east = std::max(east, lon);
        west = std::min(west, lon);
    }
    void Add(const SourceAirportFull& a) {
        for (const auto& r : a.Runways) {
            for (const auto& e : r.Ends) Add(e.Lat, e.Lon);
        }
        for (const auto& h : a.Helipads) Add(h[0], h[1]);
    }
    BglFileBuilder Header() const {
        BglFileBuilder b;
        if (north >= south) b.Bounds(north, south, east, west);
        return b;
    }
};

struct Cell {
    int lat = 0, lon = 0;  // south-west corner in tens of degrees
    bool operator<(const Cell& o) const { return lat != o.lat ? lat < o.lat : lon < o.lon; }
};

Cell CellOf(double lat, double lon) {
    const int la = std::clamp(static_cast<int>(std::floor(lat / 10)), -9, 8);
    const int lo = std::clamp(static_cast<int>(std::floor(lon / 10)), -18, 17);
    return {la, lo};
}

// Great-circle course (degrees true) and distance (metres) from point 1 to point 2.
void CourseAndDistance(double lat1, double lon1, double lat2, double lon2, double& course,
                       double& metres) {
    const double p1 = lat1 * kDeg, p2 = lat2 * kDeg, dl = (lon2 - lon1) * kDeg;
    const double a = std::sin((p2 - p1) / 2) * std::sin((p2 - p1) / 2) +
                     std::cos(p1) * std::cos(p2) * std::sin(dl / 2) * std::sin(dl / 2);
    metres = 2 * kEarthRadiusM * std::asin(std::min(1.0, std::sqrt(a)));
    course = std::atan2(std::sin(dl) * std::cos(p2),
                        std::cos(p1) * std::sin(p2) - std::sin(p1) * std::cos(p2) * std::cos(dl)) /
             kDeg;
    if (course < 0) course += 360;
}

// Runway number and side code (1 L, 2 R, 3 C) of a designator like "09L".
bool DesignatorNumber(const std::string& d, int& number, int& side) {
    size_t i = 0;
    number = 0;
    while (i < d.size() && std::isdigit(static_cast<unsigned char>(d[i]))) {
        number = number * 10 + (d[i] - '0');
        ++i;
    }
    if (i == 0 || number > 36) return false;
    side = 0;
    if (i < d.size()) {
        if (d[i] == 'L') side = 1;
        if (d[i] == 'R') side = 2;
        if (d[i] == 'C') side = 3;
    }
    return true;
}

FacilitySubrecord RunwaySubrecord(const SourceRunway& r, int elevationM) {
    const auto& a = r.Ends[0];
    const auto& b = r.Ends[1];
    double course = 0, metres = 0;
    CourseAndDistance(a.Lat, a.Lon, b.Lat, b.Lon, course, metres);
    FacilityRunwaySpec s;
    s.Lat = (a.Lat + b.Lat) / 2;
    double lonB = b.Lon;
    if (lonB - a.Lon > 180) lonB -= 360;
    if (a.Lon - lonB > 180) lonB += 360;
    s.Lon = (a.Lon + lonB) / 2;
    if (s.Lon < -180) s.Lon += 360;
    s.Elevation = elevationM;
    s.Heading = course;
    s.Length = static_cast<int>(std::lround(std::min(metres * kFeetPerMetre, 32767.0)));
    s.Width = static_cast<int>(std::lround(std::min(r.WidthM * kFeetPerMetre, 32767.0)));
    int number = 0, side = 0;
    if (!DesignatorNumber(a.Designator, number, side)) {
        number = RunwayNumberFromHeading(static_cast<float>(course));
        side = 0;
    }
    s.Number = number;
    s.Side = side;
    s.SurfaceCode = r.SurfaceCode() + 1;  // the facility data counts one higher
    return FacilityRunway(s);
}

FacilityRecordSpec AirportRecordOf(const SourceAirportFull& a) {
    FacilityRecordSpec rec;
    rec.Kind = 1;
    rec.Subkind = 5;
    rec.Text = a.Name;
    const auto c = a.Centre();
    rec.Chain.push_back(FacilityPosition(c[0], c[1]));
    const int elevationM = static_cast<int>(std::lround(a.ElevationFt / kFeetPerMetre));
    for (const auto& r : a.Runways) rec.Chain.push_back(RunwaySubrecord(r, elevationM));
    rec.Chain.push_back(FacilityIcao(a.Icao));
    int n = 0;
    for (const auto& f : a.Frequencies) {
        if (n++ >= kMaxFrequencies) break;
        rec.Chain.push_back(FacilityFrequency(f.Mhz(), f.Kind()));
    }
    return rec;
}

int RangeCode(int rangeNm) {
    return std::clamp(static_cast<int>(std::lround(rangeNm * 1852.0 / 2048.0)), 1, 255);
}

int Metres(int feet) {
    return static_cast<int>(std::lround(feet / kFeetPerMetre));
}

std::string Cut(const std::string& s, size_t n) {
    return s.size() > n ? s.substr(0, n) : s;
}

struct NavCell {
    Extent extent;
    std::vector<NdbSpec> ndbs;
    std::map<int, std::vector<RadioSpec>> channels;  // channel number -> stations
    std::vector<MarkerSpec> markers;
};

// Glide-slope angles by localizer ident and the airport and runway of its name.
std::map<std::string, double> GlideSlopes(const std::vector<SourceNavaid>& navaids) {
    std::map<std::string, double> out;
    for (const auto& n : navaids) {
        if (n.Type != 6) continue;
        const std::string key = n.Ident + " " + n.Name.substr(0, n.Name.rfind(' '));
        out[key] = GlideSlopeDegrees(n);
    }
    return out;
}

// A station's variation as its record holds it: West positive, 0..360.
double RecordVariation(double westPositive) {
    return std::fmod(std::fmod(westPositive, 360) + 360, 360);
}

void AddNavaid(NavCell& cell, const SourceNavaid& n, const std::map<std::string, double>& gs,
               const SourceDmeIndex& dmes, const MagVarGrid& variation) {
    switch (n.Type) {
        case 2:
            cell.extent.Add(n.Lat, n.Lon);
            cell.ndbs.push_back(NdbSpec{n.Lat, n.Lon, Metres(n.ElevationFt), RangeCode(n.RangeNm),
                                        static_cast<double>(n.Freq), Cut(n.Ident, 5),
                                        Cut(n.Name, 24)});
            return;
        case 3:
        case 4:
        case 5: {
            if (n.Freq < 10800 || (n.Freq - 10800) % 5 != 0) return;
            cell.extent.Add(n.Lat, n.Lon);
            RadioSpec r;
            r.RangeCode = RangeCode(n.RangeNm);
            r.Lat = n.Lat;
            r.Lon = n.Lon;
            r.Elevation = Metres(n.ElevationFt);
            r.Ident = Cut(n.Ident, 5);
            r.Name = Cut(n.Name, 24);
            if (dmes.Has(n)) r.Flags |= kDmeFlag;
            if (n.Type == 3) {
                r.Type = 4;
                // The source gives the VOR's own variation, East positive.
                r.MagVar = RecordVariation(-n.Extra);
            } else {
                r.Type = n.Type == 4 ? 6 : 5;
                r.Course = n.Extra;
                // The source gives none: the variation grid's at the station, as the program
                // reads it, so that the true course a plan file takes off the magnetic one is
                // the localizer's again.
                r.MagVar = RecordVariation(MagVarAt(variation, static_cast<float>(n.Lon),
                                                    static_cast<float>(n.Lat), kNoMagVar));
                const auto it = gs.find(n.Ident + " " + n.Name.substr(0, n.Name.rfind(' ')));
                if (it != gs.end()) {
                    r.GlideSlopeRaw = static_cast<int>(std::lround(it->second * 2286.66666));
                    r.Flags |= kIlsGlideSlopeFlag;  // without it the record reads as a LOC
                }
            }
            cell.channels[(n.Freq - 10800) / 5].push_back(r);
            return;
        }
        case 7:
        case 8:
        case 9:
            cell.extent.Add(n.Lat, n.Lon);
            cell.markers.push_back(MarkerSpec{n.Type == 7   ? 6
                                              : n.Type == 8 ? 5
                                                            : 4,
                                              10, n.Lat, n.Lon, Metres(n.ElevationFt)});
            return;
        default:
            return;
    }
}

Bytes NavFile(const NavCell& cell) {
    BglFileBuilder b = cell.extent.Header();
    if (!cell.ndbs.empty()) b.SetSection(kNdb, BuildNdbSection({cell.ndbs}));
    if (!cell.channels.empty()) {
        const int first = cell.channels.begin()->first;
        const int last = cell.channels.rbegin()->first;
        std::vector<ChannelSpec> channels(static_cast<size_t>(last - first + 1));
        for (const auto& [ch, stations] : cell.channels) {
            channels[static_cast<size_t>(ch - first)].Bands.push_back(stations);
        }
        b.Channels(first, last).SetSection(kVorIls, BuildVorIlsSection(channels));
    }
    if (!cell.markers.empty()) b.SetSection(kMarkers, BuildMarkerSection({cell.markers}));
    return b.Build();
}

// The runway commands, the taxiway and the lake of an airport's scenery code.
void RunwaysAndWater(SceneryCodeWriter& code, const SourceAirportFull& a) {
    const auto centre = a.Centre();
    const int elevationM = static_cast<int>(std::lround(a.ElevationFt / kFeetPerMetre));
    code.RefPoint(0x2F, 1, centre[0], centre[1], elevationM);
    for (const auto& r : a.Runways) {
        const auto& e0 = r.Ends[0];
        const auto& e1 = r.Ends[1];
        double course = 0, metres = 0;
        CourseAndDistance(e0.Lat, e0.Lon, e1.Lat, e1.Lon, course, metres);
        int number = 0, side = 0;
        if (!DesignatorNumber(e0.Designator, number, side)) continue;
        RunwayCommandSpec spec;
        spec.Lat = (e0.Lat + e1.Lat) / 2;
        spec.Lon = (e0.Lon + e1.Lon) / 2;
        spec.Elevation = elevationM;
        spec.Heading = course;
        spec.LengthFt = static_cast<int>(std::lround(metres * kFeetPerMetre));
        spec.WidthFt = static_cast<int>(std::lround(r.WidthM * kFeetPerMetre));
        spec.Number = number + 64 * side;
        spec.Surface = r.SurfaceCode();
        spec.Lights = r.EdgeLights > 0 ? kLitRunwayMarkings : 0;
        RunwayLater(code, spec);
    }
    if (!a.Runways.empty()) {
        // Metres east and north of the reference point.
        const double kMetresPerDegree = 111130.5556;
        auto local = [&](double lat, double lon) {
            return std::pair<int, int>{
                static_cast<int>(
                    std::lround((lon - centre[1]) * kMetresPerDegree * std::cos(centre[0] * kDeg))),
                static_cast<int>(std::lround((lat - centre[0]) * kMetresPerDegree))};
        };
        const auto p0 = local(a.Runways[0].Ends[0].Lat, a.Runways[0].Ends[0].Lon);
        const auto p1 = local(a.Runways[0].Ends[1].Lat, a.Runways[0].Ends[1].Lon);
        RibbonWide(code, 0x6E, 23, p0.first, p0.second - 200);
        RibbonContinue(code, 0x6F, p1.first, p1.second - 200);
    }
    WaterGroup(code, 0, 8, 8, 100, 100, -400, -3000);
}

// Scenery code at an airport: its ground surfaces; with runwaysAndWater also its runways as
// runway commands, a taxiway ribbon along the first runway 200 m to its side, and a lake (one
// water group) 3 km south of the airport.
Bytes SceneryCodeFile(const SourceAirportFull& a, bool runwaysAndWater) {
    const auto centre = a.Centre();
    SceneryCodeWriter code;
    if (runwaysAndWater) RunwaysAndWater(code, a);
    WriteDemoSurfaces(code, centre[0], centre[1]);
    code.End();
    LibraryWriter lib;
    lib.Reference(0).Reference(1).Header({{WaterTextureId, "water"}}).Header({{7, "grass"}}).End();
    BandSpec band;
    band.Objects.push_back({14, 2, lib.Take(), std::nullopt});
    band.Objects.push_back({6, 2, code.Take(), std::nullopt});
    return BglFileBuilder()
        .Bounds(centre[0] + 0.1, centre[0] - 0.1, centre[1] + 0.1, centre[1] - 0.1)
        .SetSection(kObjects, BuildObjectSection({band}))
        .Build();
}

// The file is there and its header carries coverage bounds (a folder written before the demo
// files carried them is written again).
bool HasCoverage(const std::filesystem::path& folder, const std::string& name) {
    CoverageRecord r;
    return ReadBglBounds(folder.string(), name, r) &&
           (r.North != 0 || r.South != 0 || r.East != 0 || r.West != 0);
}

// The writer's edition, kept beside the folder: a folder of an earlier edition is written anew.
// 2: glide-slope angles as the source gives them. 3: ground surfaces at a few airports.
// 4: the DME of every VOR and ILS that has one. 5: the station variation of every ILS and
// localizer.
constexpr const char* kDemoSceneryEdition = "5";

std::filesystem::path EditionFile(const std::filesystem::path& folder) {
    return folder.parent_path() / (folder.filename().string() + ".edition");
}

bool IsCurrentEdition(const std::filesystem::path& folder) {
    std::vector<uint8_t> bytes;
    return ReadWholeFile(EditionFile(folder), bytes) &&
           std::string(bytes.begin(), bytes.end()) == kDemoSceneryEdition;
}

void WriteBytes(const std::filesystem::path& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace

std::string CellFileName(const std::string& prefix, double lat, double lon) {
    const Cell c = CellOf(lat, lon);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%s%c%02d%c%03d.BGL", prefix.c_str(), c.lat < 0 ? 'S' : 'N',
                  std::abs(c.lat * 10), c.lon < 0 ? 'W' : 'E', std::abs(c.lon * 10));
    return buf;
}

std::vector<std::string> WriteDemoScenery(const std::vector<SourceAirportFull>& airports,
                                          const std::vector<SourceNavaid>& navaids,
                                          const MagVarGrid& variation,
                                          const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);
    struct AirportCell {
        Extent extent;
        std::vector<FacilityRecordSpec> records;
    };
    std::map<std::string, AirportCell> airportFiles;
    for (const auto& a : airports) {
        const auto c = a.Centre();
        AirportCell& cell = airportFiles[CellFileName("AP", c[0], c[1])];
        cell.extent.Add(a);
        cell.records.push_back(AirportRecordOf(a));
    }
    const auto gs = GlideSlopes(navaids);
    const SourceDmeIndex dmes(navaids);
    std::map<std::string, NavCell> navFiles;
    for (const auto& n : navaids) {
        if (n.Type == 6 || n.Type == 12) continue;
        AddNavaid(navFiles[CellFileName("NV", n.Lat, n.Lon)], n, gs, dmes, variation);
    }
    std::vector<std::string> names;
    for (auto& [name, cell] : airportFiles) {
        FacilityHeadSpec head;
        head.Records = std::move(cell.records);
        WriteBytes(folder / name, BuildFacilityFile({head}, 1, cell.extent.Header()));
        names.push_back(name);
    }
    for (const auto& [name, cell] : navFiles) {
        WriteBytes(folder / name, NavFile(cell));
        names.push_back(name);
    }
    for (const CodeAirport& c : kSceneryCodeAirports) {
        for (const auto& a : airports) {
            if (a.Icao != c.Icao) continue;
            const std::string name = std::string("CODE") + c.Icao + ".BGL";
            WriteBytes(folder / name, SceneryCodeFile(a, c.RunwaysAndWater));
            names.push_back(name);
        }
    }
    return names;
}

int32_t AddSceneryArea(const std::filesystem::path& home, const std::string& name,
                       const std::string& description, const std::filesystem::path& folder,
                       const std::vector<std::string>& files, std::string* error,
                       std::string* notice) {
    AreaState state;
    std::vector<uint8_t> bytes;
    if (ReadWholeFile(AreaCataloguePath(home), bytes)) {
        try {
            DecodeAreaCatalogue(bytes, state);
        } catch (const RecordReadError&) {
            // The program asks about a damaged catalogue itself and keeps it aside; the area is
            // added again on a later run, once the catalogue can be read.
            if (notice)
                *notice = "'" + AreaCataloguePath(home).string() + "' is damaged: the area '" +
                          name + "' is not added, the program will ask about it";
            return 0;
        }
    }
    for (size_t i = 1; i < state.AreaList.size(); ++i) {
        if (state.AreaList[i].Name == name) return static_cast<int32_t>(i);
    }
    SceneryArea area;
    area.Name = name;
    area.Description = description;
    area.SimType = kAreaSimFs98;
    // The program reads the area from its home folder, the current one once it runs: a folder
    // named relative to where this tool ran would not be found there.
    const std::string directory = std::filesystem::absolute(folder).lexically_normal().string();
    for (const auto& f : files) {
        area.FileNames.push_back(f);
        area.Directories.push_back(directory);
    }
    area.FileCount = static_cast<int32_t>(files.size());
    area.AreaId = ++state.AreaIdCounter;
    state.AreaList.push_back(area);
    std::filesystem::create_directories(AreaCataloguePath(home).parent_path());
    const auto out = EncodeAreaCatalogue(state);
    std::string reason;
    if (!WriteFileAtomically(AreaCataloguePath(home), out, &reason)) {
        if (error) *error = "cannot write areas.cfg: " + reason;
        return -1;
    }
    return state.AreaCount();
}

bool AddDemoArea(const std::filesystem::path& home, const std::filesystem::path& folder,
                 const std::vector<std::string>& files, std::string* error, std::string* notice) {
    return AddSceneryArea(home, kDemoAreaName,
                          "Airports and radio aids of the whole world (navigation data 2013.10)",
                          folder, files, error, notice) >= 0;
}

namespace {

// The demo area's saved area file holds what an older scenery said: it goes, so that the next
// Load Area scans the files written now.
void ForgetDemoAreaFile(const std::filesystem::path& home) {
    AreaState state;
    std::vector<uint8_t> bytes;
    if (!ReadWholeFile(AreaCataloguePath(home), bytes)) return;
    try {
        DecodeAreaCatalogue(bytes, state);
    } catch (const RecordReadError&) {
        return;
    }
    for (size_t i = 1; i < state.AreaList.size(); ++i) {
        SceneryArea& area = state.AreaList[i];
        if (area.Name != kDemoAreaName || area.DbFileNumber < 1) continue;
        DeleteAreaFile(home, area.DbFileNumber);
        area.DbFileNumber = 0;
        WriteFileAtomically(AreaCataloguePath(home), EncodeAreaCatalogue(state));
        return;
    }
}

}  // namespace

bool BuildDemoScenery(const std::filesystem::path& repoRoot, const std::filesystem::path& home,
                      const std::filesystem::path& sim, std::string* error, std::string* notice) {
    try {
        const auto folder = sim / "Scenery" / kDemoFolderName;
        std::vector<std::string> files;
        const bool older = std::filesystem::exists(folder / "APN50E000.BGL");
        if (HasCoverage(folder, "APN50E000.BGL") && IsCurrentEdition(folder)) {
            for (const auto& e : std::filesystem::directory_iterator(folder)) {
                files.push_back(e.path().filename().string());
            }
            std::sort(files.begin(), files.end());
        } else {
            const auto apt = ReadSourceFile(repoRoot / "data" / "navdata" / "apt-core.dat.gz");
            const auto nav = ReadSourceFile(repoRoot / "data" / "navdata" / "nav.dat.gz");
            const auto variation = std::make_unique<MagVarGrid>();
            BuildDemoVariationGrid(repoRoot, *variation);
            files = WriteDemoScenery(ParseLandAirports(apt), ParseNavaids(nav), *variation, folder);
            const std::string edition = kDemoSceneryEdition;
            WriteBytes(EditionFile(folder), Bytes(edition.begin(), edition.end()));
            if (older) ForgetDemoAreaFile(home);
        }
        return AddDemoArea(home, folder, files, error, notice);
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        return false;
    }
}

}  // namespace vp::demo
