// SPDX-License-Identifier: GPL-3.0-or-later
// fuzz_seeds <corpus-folder>: writes the seed inputs of every fuzz target (fuzz/corpus/<target>)
// from our own builders: small but complete stored forms, so the fuzzers start from files the
// program accepts. Seeds are named seed-*; inputs kept from fuzzing are left alone.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "charts/chart_files.h"
#include "core/areas/area_catalogue.h"
#include "core/areas/area_file.h"
#include "core/areas/exclusion_file.h"
#include "core/start/program_settings.h"
#include "core/start/settings_file.h"
#include "core/store/catalogue_files.h"
#include "core/store/record_stream.h"
#include "flightplan/plan_defaults.h"
#include "flightplan/plan_files.h"
#include "flightplan/template_files.h"
#include "fuzz/scan_files_input.h"
#include "packages/flight_package.h"
#include "packages/scenery_package.h"
#include "platform/sim_protocol.h"
#include "tools/bglbuilder/bgl_builder.h"
#include "tools/bglbuilder/bgl_samples.h"
#include "tools/chartfixtures/chart_fixtures.h"
#include "tools/demostore/demo_airlines.h"
#include "tools/mapfixtures/map_fixtures.h"
#include "tools/testsupport/temp_folder.h"
#include "tools/worlddata/magdec.h"
#include "tools/worlddata/world_writers.h"

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

namespace {

// Set by main before the first builder runs; Put reads it for each seed.
fs::path g_root;

// Target and name together make the path, so a second call with the same pair replaces the first
// seed.
void Put(const std::string& target, const std::string& name, const Bytes& bytes) {
    const fs::path folder = g_root / target;
    fs::create_directories(folder);
    // Binary, because text mode would change line-end bytes on Windows.
    std::ofstream out(folder / ("seed-" + name), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

// Puts a kind byte in front, for targets that take several stored forms: kind 1 and the byte AA
// give 01 AA.
Bytes Prefixed(uint8_t first, const Bytes& rest) {
    Bytes b{first};
    b.insert(b.end(), rest.begin(), rest.end());
    return b;
}

// The length comes first in two bytes, low byte first: 300 bytes give 2C 01. The part must not
// exceed 65535 bytes, the most two bytes can hold.
Bytes WithLength(const Bytes& part) {
    Bytes b{static_cast<uint8_t>(part.size() & 0xFF), static_cast<uint8_t>(part.size() >> 8)};
    b.insert(b.end(), part.begin(), part.end());
    return b;
}

void SceneryFiles() {
    for (const auto& [name, bytes] : vp::bglbuild::SampleSceneryFiles()) {
        // The same bytes seed both targets.
        Put("bgl_reader", name, bytes);
        Put("bgl_probes", name, bytes);
    }
    vp::ExclusionRecord exclusion;
    exclusion.Rect = vp::ViewRect{8.25f, 50.5f, 8.75f, 50.0f};
    exclusion.Kinds = 5;
    Put("bgl_probes", "exclusion.bgl", vp::ExclusionBglBytes(exclusion));
}

// Areas of two to four sample files scanned side by side, each with a file whose marker list
// ends at its last byte (the reader's message) among them.
void SideBySideScans() {
    namespace b = vp::bglbuild;
    const b::NdbSpec ndb{50, 8, 100, 25, 350, "CUT", "CUT BEACON"};
    const Bytes cut =
        b::BglFileBuilder()
            .SetSection(b::kNdb, b::BuildNdbSection({{ndb}}))
            .SetSection(b::kMarkers, b::BuildMarkerSectionCutAtItsEnd({{4, 10, 50, 8, 100}}))
            .Build();
    std::vector<std::pair<std::string, Bytes>> samples;
    // Keeps samples of up to 65535 bytes.
    for (auto& [name, bytes] : b::SampleSceneryFiles())
        if (bytes.size() < 0x10000) samples.emplace_back(name, bytes);
    // The remainder k % 3 sets both sizes: 2 to 4 threads and 2 to 4 files. Sample 5 gets 4
    // threads and 4 files: itself, the cut file and the two samples that follow it.
    for (size_t k = 0; k < samples.size(); ++k) {
        vp::fuzz::ScanFilesInput in;
        in.threads = 2 + static_cast<int>(k % 3);
        in.files = {samples[k].second, cut};
        // The index wraps at the end of the list, so the last samples are joined with the first
        // ones.
        for (size_t extra = 0; extra < k % 3; ++extra)
            in.files.push_back(samples[(k + extra + 1) % samples.size()].second);
        Put("scan_side_by_side", samples[k].first, vp::fuzz::JoinScanFiles(in));
    }
}

// The data server's answers to the link, each with the number of its request: the object
// created and valid, then position, heading, validity and a write, twice.
void SimLinkAnswers() {
    const std::string ok(vp::kSimAnswerOk);
    uint32_t request = 0;
    std::string answers;
    // Numbers start at 1 and rise with each call, so the order of the calls below is the order of
    // the requests.
    auto answer = [&](const std::string& text) {
        answers += vp::SimNumberedText(++request, text) + "\n";
    };
    answer(ok);
    answer(ok + " 1");
    // Each round makes five answers, four values and a bare one for the write; with the two above,
    // the file has 12. Only the latitude differs between the rounds.
    for (const double lat : {47.4647, 50.0333}) {
        for (const double value : {lat, 8.5492, 272.5, 1.0})
            answer(ok + " " + vp::SimNumberText(value));
        answer(ok);
    }
    Put("sim_link", "answers.txt", Bytes(answers.begin(), answers.end()));
}

void AreaFiles() {
    vp::SceneryTables tables;
    vp::BuildSyntheticArea(tables, 6, 9, 9, vp::ViewRect{8.0f, 48.0f, 9.0f, 47.0f});
    Put("area_file", "synthetic.dbf", vp::WriteAreaFile(tables, true, vp::SilentProgress()));

    vp::AreaState state;
    // One above the highest AreaId given below, 2.
    state.AreaIdCounter = 3;
    for (int i = 1; i <= 2; ++i) {
        vp::SceneryArea area;
        area.Name = "Area " + std::to_string(i);
        area.Description = "Scanned";
        area.SimType = 4;
        // Agrees with the one file name and one directory added below; a second file needs all
        // three changed.
        area.FileCount = 1;
        area.FileNames.push_back("AP" + std::to_string(i) + ".BGL");
        area.Directories.push_back("C:\\FS2000\\Scenery\\Area" + std::to_string(i));
        area.DbFileNumber = static_cast<int16_t>(i);
        area.AreaId = i;
        state.AreaList.push_back(area);
    }
    Put("area_catalogue", "two-areas.cfg", vp::EncodeAreaCatalogue(state));
}

void StoreFiles() {
    vp::Table1<vp::ChartHeader> catalogue;
    for (int i = 1; i <= 3; ++i) {
        vp::ChartHeader h;
        h.Kind = static_cast<int16_t>(i + 1);
        h.Name = "Chart " + std::to_string(i);
        h.DepIcao = "LSZH";
        h.DestIcao = "EDDM";
        h.FileNumber = static_cast<int16_t>(i);
        h.Number = 10 + i;
        catalogue.push_back(h);
    }
    // 13 is also the Number of the last header, 10 + 3.
    Put("catalogues", "three.cfg", vp::EncodeCatalogue(catalogue, 13));

    // The world must be built first, as all four charts are made from it.
    vp::chartfix::ChartWorld world;
    vp::chartfix::BuildChartWorld(world, 2.0f);
    const std::pair<const char*, vp::Chart> charts[] = {
        {"sid.dbf", vp::chartfix::BuildSidChart(world)},
        {"star.dbf", vp::chartfix::BuildStarChart(world)},
        {"approach.dbf", vp::chartfix::BuildApproachChart(world)},
        {"enroute.dbf", vp::chartfix::BuildEnRouteChart(world)},
    };
    for (const auto& [name, chart] : charts) {
        // A new writer for each chart keeps its bytes apart from those of the chart before.
        vp::RecordWriter chartBytes;
        vp::WriteChartFile(chartBytes, chart);
        Put("chart_file", name, chartBytes.Bytes());
    }

    vp::FlightPlan plan;
    // InitNewPlan needs a state to fill, but only the plan itself is written.
    vp::PlanState planState;
    vp::InitNewPlan(plan, planState, vp::NewPlanSettings{});
    vp::RecordWriter planBytes;
    vp::WriteFlightPlanFile(planBytes, plan);
    Put("plan_file", "new.dbf", planBytes.Bytes());

    vp::Table1<vp::WeatherTemplate> weather;
    // One template of each sort with default values, so neither list is empty.
    weather.push_back(vp::WeatherTemplate{});
    vp::Table1<vp::PlaneTemplate> planes;
    planes.push_back(vp::PlaneTemplate{});
    // Both files go to one target; the first byte tells them apart, 0 for the templates and 1 for
    // the call signs.
    Put("templates", "FlpTpl.dat", Prefixed(0, vp::EncodeTemplates(weather, planes)));
    Put("templates", "CallSign.dat",
        Prefixed(1, vp::EncodeCallSigns({"(none)", "Speedbird", "Lufthansa"})));
}

// Packages as the export writes them: a plan with its SID, en-route, STAR and approach, the
// approach also chosen on its own, one plan left out; an area with its synthetic area file.
void PackageFiles() {
    vp::chartfix::ChartWorld world;
    vp::chartfix::BuildChartWorld(world, 2.0f);
    vp::FlightPackage p;
    // The order fixes the numbers given below: SID 20, en-route 21, STAR 22, approach 23.
    const vp::Chart charts[] = {
        vp::chartfix::BuildSidChart(world), vp::chartfix::BuildEnRouteChart(world),
        vp::chartfix::BuildStarChart(world), vp::chartfix::BuildApproachChart(world)};
    vp::FlightPlan plan;
    vp::PlanState planState;
    vp::InitNewPlan(plan, planState, vp::NewPlanSettings{});
    plan.Header.Name = "LSZH-EDDF";
    for (int i = 0; i < 4; ++i) {
        // Copied because the headers are renumbered here and the array is const.
        vp::Chart c = charts[i];
        c.Header.Number = 20 + i;
        c.Header.FileNumber = static_cast<int16_t>(i + 1);
        p.UsedCharts.push_back(c.Header);
        // The key equals the header's FileNumber, 1 to 4, which ties a listed chart to its record.
        p.UsedChartRecords[i + 1] = c;
        plan.Route.SlotChart[static_cast<size_t>(i + 1)] = c.Header;
    }
    // These must match the numbers from the loop, 20 + i. The en-route chart, 21, is reached
    // through SlotChart alone.
    plan.Route.SidChart = 20;
    plan.Route.StarChart = 22;
    plan.Route.ApproachChart = 23;
    plan.Header.FileNumber = 1;
    p.Plans.push_back(plan.Header);
    // Stored under the plan's own FileNumber.
    p.PlanRecords[1] = plan;
    // The plan that is left out: a header with file number 0 and no entry in PlanRecords.
    vp::ChartHeader missing = plan.Header;
    missing.Name = "not loaded";
    missing.FileNumber = 0;
    p.Plans.push_back(missing);
    // UsedCharts counts from 1, so entry 4 is the approach. Its header has file number 4 there;
    // among the chosen charts it is the first, so the copy becomes 1 and its record is stored
    // under 1.
    p.ChosenCharts.push_back(p.UsedCharts[4]);
    p.ChosenCharts[1].FileNumber = 1;
    p.ChosenChartRecords[1] = p.UsedChartRecords[4];
    Put("flight_package", "plan-and-charts.fpk", vp::EncodeFlightPackage(p));
    // A package with nothing in it, for the case of empty lists.
    Put("flight_package", "empty.fpk", vp::EncodeFlightPackage(vp::FlightPackage{}));

    vp::SceneryTables tables;
    vp::BuildSyntheticArea(tables, 6, 9, 9, vp::ViewRect{8.0f, 48.0f, 9.0f, 47.0f});
    vp::SceneryPackage s;
    s.Source = "fuzz seeds";
    vp::SceneryArea area;
    area.Name = "Synthetic";
    area.SimType = 4;
    s.Area = vp::PackagedArea(area, "An area of every kind of record");
    s.Data = vp::WriteAreaFile(tables, true, vp::SilentProgress());
    Put("scenery_package", "synthetic.sca", vp::EncodeSceneryPackage(s));

    // The import target: the first byte chooses the kind.
    Put("package_import", "plan-and-charts.fpk", Prefixed(0, vp::EncodeFlightPackage(p)));
    Put("package_import", "synthetic.sca", Prefixed(1, vp::EncodeSceneryPackage(s)));
}

void WorldFiles() {
    vp::WorldData world;
    vp::BuildSmallWorld(world);
    Put("world_polylines", "borders.map",
        vp::SerializePolylineFile(world.BorderPoints, world.BorderLines));
    Put("world_polylines", "airways.map",
        vp::SerializePolylineFile(world.LowerAirwayPoints, world.LowerAirwayLines));
    // In this target 0 marks intersections, 1 countries and 2 the airway tables.
    Put("world_tables", "intersections.dbf",
        Prefixed(0, vp::SerializeIntersections(world.Intersections)));
    Put("world_tables", "countries.dbf", Prefixed(1, vp::SerializeCountries(world.CountryTable)));
    // The airways seed is laid out as kind byte 2, the number of the last intersection in two
    // bytes with the low one first, the airways and the segments each behind a length, and then
    // the index. The index has no length, as it runs to the end of the input.
    const auto onAirway = static_cast<uint16_t>(world.Intersections.Records.UpperBound());
    Bytes airways =
        Prefixed(2, {static_cast<uint8_t>(onAirway & 0xFF), static_cast<uint8_t>(onAirway >> 8)});
    const Bytes descr = WithLength(vp::SerializeAirways(world.AirwayTable));
    airways.insert(airways.end(), descr.begin(), descr.end());
    // The order in these braces is the order in the seed.
    for (const auto& part : {WithLength(vp::SerializeAirwaySegments(world.AirwaySegmentTable)),
                             vp::SerializeAirwayIndex(world.AirwayIndexTable)})
        airways.insert(airways.end(), part.begin(), part.end());
    Put("world_tables", "airways.dbf", airways);

    // A smooth synthetic declination grid: every value different, none at the limits.
    std::vector<int16_t> grid(360 * 181);
    // Values rise by 37 and wrap before 2000: cell 0 holds -2000, cell 108 holds 1996, cell 109
    // -1967. The subtraction is done in unsigned size_t and passes through a huge number there;
    // the cast to int16_t brings back the negative value.
    for (size_t i = 0; i < grid.size(); ++i) grid[i] = static_cast<int16_t>((i * 37) % 4000 - 2000);
    Put("magvar", "MAGDEC.BGL", vp::SerializeMagdec(grid));
}

// Lets the program's own writers make their files in scratch and reads the bytes back from there,
// since these writers take a folder and do not return bytes.
void TextFiles(const fs::path& scratch) {
    vp::CoreState state;
    // The only field set here; the others keep their defaults, which is what the seed is to show.
    // The folder must be set before saving, as the settings path is worked out from this state.
    state.HomeFolder = scratch.string();
    fs::create_directories(scratch);
    vp::SaveAllSettings(state);
    std::ifstream in(vp::SettingsFilePath(state), std::ios::binary);
    Put("settings_file", "defaults.ini",
        Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
    fs::remove_all(scratch);

    // Adjacent literals join into one string, so "Main=0 0 800 " and "600" form a single line.
    // Line ends are written out as CR LF.
    const std::string registry =
        "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Orvenstack\\Vantorplanner]\r\n"
        "Path=C:\\Vantorplanner\r\nFS2000=1\r\n\r\n"
        "[HKEY_CURRENT_USER\\Software\\Orvenstack\\Vantorplanner\\Placement]\r\nMain=0 0 800 "
        "600\r\n";
    Put("registry_store", "registry.ini", Bytes(registry.begin(), registry.end()));

    // Made anew for the airline list, because the folder was removed after the settings were read.
    fs::create_directories(scratch);
    vp::demo::WriteDemoProFlightAirlines(scratch, nullptr);
    std::ifstream airlines(scratch / "db" / "System" / "ProFlightAirlines.txt", std::ios::binary);
    Put("proflight_airlines", "ProFlightAirlines.txt",
        Bytes(std::istreambuf_iterator<char>(airlines), std::istreambuf_iterator<char>()));
    fs::remove_all(scratch);
}

}  // namespace

int main(int argc, char** argv) {
    // The first argument is the program itself, so 2 means exactly one folder was given.
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzz_seeds <corpus-folder>\n");
        return 2;
    }
    g_root = argv[1];
    SceneryFiles();
    SideBySideScans();
    SimLinkAnswers();
    AreaFiles();
    StoreFiles();
    PackageFiles();
    WorldFiles();
    {
        // The block ends the temporary folder's life before the closing message. TextFiles gets a
        // subfolder, since it removes the folder it is given.
        const vp::testing::TempFolder scratch;
        TextFiles(scratch.path() / "home");
    }
    std::printf("seeds written to %s\n", g_root.c_str());
    return 0;
}
