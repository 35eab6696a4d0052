// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/worlddata/demo_world.h"

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <string>

#include "core/world/world_files.h"
#include "tools/worlddata/magdec.h"
#include "tools/worlddata/mwdb.h"
#include "tools/worlddata/navdata.h"
#include "tools/worlddata/source_files.h"
#include "tools/worlddata/wmm.h"
#include "tools/worlddata/world_builder.h"
#include "tools/worlddata/world_writers.h"

namespace vp {

namespace {

// Source files of each map layer, in drawing order.
const char* const kBorderSources[] = {"PCOAST.PNT.gz", "PISLAND.PNT.gz", "PDIFFBORDER.PNT.gz"};
const char* const kLakeSources[] = {"PLAKE.PNT.gz"};
const char* const kRiverSources[] = {"RIVER.PNT.gz"};

std::filesystem::path SystemFolder(const std::filesystem::path& home) {
    return home / "db" / "System";
}

// Used for the presence check, the folder and the write, so that the three agree on one place.
std::filesystem::path MagdecPath(const std::filesystem::path& sim) {
    return sim / "Scenery" / "MAGDEC.BGL";
}

// N is deduced from the source array, so a layer may have one source or several; they all end up
// in one target file.
template <size_t N>
void WriteLayer(const std::filesystem::path& worldData, const char* const (&sources)[N],
                const std::filesystem::path& target, std::ostream& report) {
    // Shared by all sources of the layer: AppendPntLines numbers new points behind those already
    // in the table, so the lines of a second source get point ranges that follow those of the
    // first.
    Table1<PolylinePoint> points;
    Table1<PolylineHeader> lines;
    for (const char* s : sources) AppendPntLines(ReadSourceFile(worldData / s), points, lines);
    const auto bytes = SerializePolylineFile(points, lines);
    WriteWorldFile(target, bytes);
    report << target.filename().string() << ": " << bytes.size() << " bytes, " << lines.UpperBound()
           << " lines, " << points.UpperBound() << " points\n";
}

void Write(const std::filesystem::path& target, const std::vector<uint8_t>& bytes,
           std::ostream& report, const std::string& what) {
    WriteWorldFile(target, bytes);
    report << target.filename().string() << ": " << bytes.size() << " bytes, " << what << "\n";
}

}  // namespace

// BuildDemoWorld checks this list to decide whether anything is missing, so a file written there
// but not named here would go unnoticed when absent. The variation file lies in the simulator
// folder and is checked separately.
std::vector<std::string> WorldFileNames() {
    return {kBordersFile,
            kRiversFile,
            kLakesFile,
            kLowerAirwaysFile,
            kUpperAirwaysFile,
            kCountriesFile,
            kIntersectionsFile,
            kOffAirwayIntersectionsFile,
            std::string(kAirwayBaseName) + kAirwayDescrSuffix,
            std::string(kAirwayBaseName) + kAirwaySegDescrSuffix,
            std::string(kAirwayBaseName) + kAirwayDescrIndSuffix};
}

// Checks for missing files, then writes the map layers, the airway files and the variation grid in
// turn. An exception leaves the files written so far in place; the next call without force
// rebuilds all of them as long as one is still missing.
bool BuildDemoWorld(const std::filesystem::path& repoRoot, const std::filesystem::path& homeDir,
                    const std::filesystem::path& simDir, std::ostream& report, bool force) {
    const auto system = SystemFolder(homeDir);
    if (!force) {
        // Only existence is tested, not age or content, so changed source data needs force to
        // reach the files.
        bool missing = !std::filesystem::exists(MagdecPath(simDir));
        for (const auto& name : WorldFileNames())
            missing = missing || !std::filesystem::exists(system / name);
        if (!missing) {
            report << "World data present in " << system.string() << "\n";
            return false;
        }
    }
    // Both target folders are made before any source is read, as a new home or simulator folder
    // may have neither.
    std::filesystem::create_directories(system);
    std::filesystem::create_directories(MagdecPath(simDir).parent_path());
    const auto data = repoRoot / "data";

    WriteLayer(data / "world", kBorderSources, system / kBordersFile, report);
    WriteLayer(data / "world", kRiverSources, system / kRiversFile, report);
    WriteLayer(data / "world", kLakeSources, system / kLakesFile, report);

    const auto fixes = ParseFixes(ReadSourceFile(data / "navdata" / "fix.dat.gz"));
    const auto segments = ParseAirwaySegments(ReadSourceFile(data / "navdata" / "awy.dat.gz"));
    const auto airports = ParseAirports(ReadSourceFile(data / "navdata" / "apt-core.dat.gz"));
    // Needs all three parsed lists together; every airway file below is written from this one
    // result, so the tables belong to the same build.
    const auto built = BuildAirwayData(fixes, segments, airports);
    // Generic because the tables hold different record types; UpperBound is reported as the number
    // of records.
    const auto count = [](const auto& table) { return std::to_string(table.UpperBound()); };

    // The tuples hold pointers so that the large tables are not copied into the initializer list.
    for (const auto& [file, points, lines] :
         {std::tuple{kLowerAirwaysFile, &built.LowerPoints, &built.LowerLines},
          std::tuple{kUpperAirwaysFile, &built.UpperPoints, &built.UpperLines}})
        Write(system / file, SerializePolylineFile(*points, *lines), report,
              count(*lines) + " lines, " + count(*points) + " points");
    Write(system / kCountriesFile, SerializeCountries(built.Countries), report,
          count(built.Countries) + " countries");
    Write(system / kIntersectionsFile, SerializeIntersections(built.OnAirway), report,
          count(built.OnAirway.Records) + " intersections on airways");
    Write(system / kOffAirwayIntersectionsFile, SerializeIntersections(built.OffAirway), report,
          count(built.OffAirway.Records) + " intersections off airways");
    const std::string base = std::string(kAirwayBaseName);
    Write(system / (base + kAirwayDescrSuffix), SerializeAirways(built.Airways), report,
          count(built.Airways) + " airways");
    Write(system / (base + kAirwaySegDescrSuffix), SerializeAirwaySegments(built.Segments), report,
          count(built.Segments) + " segments");
    Write(system / (base + kAirwayDescrIndSuffix), SerializeAirwayIndex(built.Index), report,
          count(built.Index) + " index entries");

    // to_string gives "2015.000000", and its first six characters leave "2015.0" for the report.
    Write(MagdecPath(simDir), SerializeMagdec(BuildDemoVariationValues(repoRoot)), report,
          "variation grid 360 x 181 for " + std::to_string(kDemoVariationYear).substr(0, 6));
    return true;
}

// Both the MAGDEC.BGL file and BuildDemoVariationGrid take their values from here, so the file and
// the grid in memory agree.
std::vector<int16_t> BuildDemoVariationValues(const std::filesystem::path& repoRoot) {
    const auto model =
        ParseMagneticModelJson(ReadSourceFile(repoRoot / "data" / "magnetic" / "wmm-2015.json"));
    return BuildMagdecGrid(model, kDemoVariationYear);
}

void BuildDemoVariationGrid(const std::filesystem::path& repoRoot, MagVarGrid& grid) {
    const std::vector<int16_t> values = BuildDemoVariationValues(repoRoot);
    // std::copy does not check the target's size, so a differing count has to stop here before it
    // could write outside the grid.
    if (values.size() != grid.Values.size())
        throw std::runtime_error("the variation grid has " + std::to_string(values.size()) +
                                 " values");
    std::copy(values.begin(), values.end(), grid.Values.begin());
}

// Leaves force at its default, so files already present are kept. The result of BuildDemoWorld is
// dropped: true here means that the call did not throw, whether files were written or were there
// already.
bool TryBuildDemoWorld(const std::filesystem::path& repoRoot, const std::filesystem::path& homeDir,
                       const std::filesystem::path& simDir, std::ostream& report,
                       std::string* error) {
    try {
        BuildDemoWorld(repoRoot, homeDir, simDir, report);
        return true;
    } catch (const std::exception& e) {
        // The caller may pass null when the reason is of no interest; false is returned either
        // way.
        if (error) *error = e.what();
        return false;
    }
}

}  // namespace vp
