// SPDX-License-Identifier: GPL-3.0-or-later
// Random plans, broken in every way a stored plan or a generation could break them, go through
// all five writers: nothing may crash, the fixed-width lines keep their widths and nothing is
// written outside the plan's folders. The writers read no file, so there is nothing to fuzz.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <random>

#include "core/text/text_formats.h"
#include "flightplan/fms_export.h"
#include "output/efis_plan.h"
#include "output/external_plan_files.h"
#include "output/fs2000_plan.h"
#include "output/own_plan_format.h"
#include "output/proflight_plan.h"
#include "plan_file_scene.h"

namespace vp {
namespace {

namespace fs = std::filesystem;

// Draws broken plans from one seeded generator: the small draw methods mix extreme values with
// ordinary ones, and Fill spreads them over rows, navaids, weather, runways and file targets. Each
// draw advances gen_, so adding, dropping or moving one changes everything drawn after it. The
// test below fills a fresh copy of the fixture for each plan, formats it in memory with the
// writers, and sends some of the plans to disk to see where the files land.
class RandomPlan {
  public:
    explicit RandomPlan(uint32_t seed) : gen_(seed) {}

    float Value() {
        static const float kOdd[] = {std::numeric_limits<float>::quiet_NaN(),
                                     std::numeric_limits<float>::infinity(),
                                     -std::numeric_limits<float>::infinity(),
                                     1e30f,
                                     -1e30f,
                                     0,
                                     -0.0f,
                                     359.999f,
                                     180,
                                     -180,
                                     1e-30f};
        // One draw in four takes an odd value; the rest lie from -400 up to 400, so angles also
        // come out beyond a full circle and lengths negative.
        if (Pick(4) == 0) return kOdd[Pick(std::size(kOdd))];
        return std::uniform_real_distribution<float>(-400, 400)(gen_);
    }
    int32_t Int() {
        static const int32_t kOdd[] = {
            0,  -1, 1, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max(), 10,
            11, 7,  8};
        // Half the draws are odd values. A given ordinary code such as 3, which is not in the
        // list, comes up about once in 82 draws (1/2 times 1/41).
        if (Pick(2) == 0) return kOdd[Pick(std::size(kOdd))];
        return std::uniform_int_distribution<int32_t>(-20, 20)(gen_);
    }
    int16_t Short() {
        return static_cast<int16_t>(std::uniform_int_distribution<int>(-32768, 32767)(gen_));
    }
    std::string Text() {
        // One text in four may reach 399 characters, the others at most 11; both may be empty. The
        // bytes cover all 256 values, so NUL, CR, LF, path separators and invalid UTF-8 all occur.
        std::string s(Pick(4) == 0 ? Pick(400) : Pick(12), ' ');
        for (auto& c : s) c = static_cast<char>(Pick(256));
        return s;
    }
    // Gives an index from 0 to n - 1. n must be at least 1: for 0 the unsigned n - 1 wraps to the
    // largest size_t.
    size_t Pick(size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(gen_); }

    void Fill(planfiles::PlanFileFixture& f) {
        // Between 0 and 24 rows, so the empty plan is covered too.
        f.Rows.resize(Pick(25));
        for (auto& r : f.Rows) {
            // The comma operator fixes the order of the draws from left to right, which keeps a
            // plan repeatable from its seed.
            r.Lat = Value(), r.Lon = Value(), r.GS = Value(), r.LegNm = Value();
            r.TrueInCourse = Value(), r.TrueOutCourse = Value(), r.InterceptCourse = Value();
            r.Altitude = Value(), r.ConstraintAltitude = Value(), r.TimeToDest = Value();
            r.Nav1 = Int(), r.AltitudeType = Int(), r.PlanSection = Int(), r.SegmentType = Int();
            r.AltitudeKind = Int(), r.LegType = Int(), r.FlyOver = Int(), r.NavaidValid = Int();
            r.Ident = Text(), r.Name = Text(), r.Airway = Text(), r.Procedure = Text();
        }
        f.Navaids.resize(Pick(6));
        for (auto& n : f.Navaids) n.Kind = Int(), n.Freq = Value(), n.Ident = Text();
        f.Plan.WeatherAreas.resize(Pick(5));
        for (auto& a : f.Plan.WeatherAreas) {
            // A braced list in a range-for needs one pointer type throughout, so an array of
            // another type or size cannot join it.
            for (auto* layer : {&a.WindBase, &a.WindTop, &a.WindSpeed, &a.WindDirection,
                                &a.WindLevelCode, &a.WindTurbulence, &a.WindPresent})
                for (auto& v : *layer) v = Short();
            for (auto* layer : {&a.CloudBase, &a.CloudTop, &a.CloudCover, &a.CloudTurbulence,
                                &a.CloudIcing, &a.CloudType})
                for (auto& v : *layer) v = Short();
            a.WeatherModel = Int(), a.Temperature = Value(), a.Qnh = Value(),
            a.Visibility = Value();
        }
        auto& p = f.Plan;
        p.Route.CruiseAltitude = Value();
        p.Route.Navaid.Kind = Int(), p.Route.Navaid.Frequency = Value();
        p.Route.Navaid.Course = Value(), p.Route.Navaid.MagVar = Value();
        p.Route.Destination.Elevation = Int(), p.Route.Destination.Lat = Value();
        // Zero is forced in a third of the plans, because Value() alone gives it only about once
        // in 22 draws.
        p.Airplane.TurnRate = Pick(3) == 0 ? 0 : Value(), p.Airplane.TurnSpeed = Value();
        p.Airplane.MinTakeoffRunway = Value();
        for (auto& freq : p.Atc.Freq) freq = Value();
        // Resizing comes before the loop that fills the runways, so that a runway added here gets
        // random values as well. In two plans of three the fixture's own count stays.
        if (Pick(3) == 0) f.PlanChart.DestRunways.resize(Pick(2));
        if (Pick(3) == 0) p.Route.DepRunways.resize(0);
        for (auto& r : f.PlanChart.DestRunways) r.Heading = Value(), r.Length = Value();
        p.Targets.Fs2000File = Pick(4) == 0 ? Text() : "a.PLN";
        // Two levels up from home/Pilots, the folder the test sets for this file, is the temporary
        // root, where the test looks for strays.
        p.Targets.EfisFile = Pick(4) == 0 ? "../../up.efpu" : "a.efpu";
        p.Targets.ProFlightFile = Pick(4) == 0 ? Text() : "a.pfp";
        p.Targets.ProFlightIfr = Int();
        p.Targets.ProFlightCallsign = Text();
    }

  private:
    std::mt19937 gen_;
};

// The own format's waypoint lines keep their widths: 78, or 85 on en-route rows.
void ExpectOwnLineWidths(const std::string& text, const PlanWaypointList& rows) {
    const auto lines = CrLfLines(text);
    size_t at = 0;
    while (at < lines.size() && lines[at] != ";Waypoints") ++at;
    // Requires at least the marker, one more line and a line per row: a marker at index 4 with 3
    // rows needs 9 lines. It is only a lower bound, as line breaks inside names add lines. Without
    // the marker, at equals lines.size() and the check fails.
    ASSERT_LT(at + 2 + rows.size(), lines.size() + 1);
    for (size_t i = 0; i < rows.size(); ++i) {
        // A name or ident with CR LF inside would split the line: look at the whole row text.
        std::string line;
        line += PadToWidth(rows[i].Name, 25);
        FormatOwnWaypointLine(line, rows, {}, i);
        EXPECT_EQ(line.size() - 2, rows[i].PlanSection == 3 ? 85u : 78u);
    }
}

TEST(PlanWritersRobustness, RandomPlansThroughAllFiveWriters) {
    testing::TempFolder root;
    PlanFileScene scene;  // quiet messages and the fixture the random plans start from
    // The fixed seed makes a failing plan come up again at the same count on the next run.
    RandomPlan random(20261214);
    for (int plan = 0; plan < 3000; ++plan) {
        // Copied anew for each plan, so what Fill leaves alone, such as the intersections, still
        // has the fixture's values and no plan inherits from the one before.
        struct {
            planfiles::PlanFileFixture F;
            PlanFileTargets T;
        } s{scene.F, scene.T};
        random.Fill(s.F);
        const PlanFileData data{s.F.Plan,    s.F.PlanChart, s.F.Rows,
                                s.F.Navaids, s.T,           &s.F.Intersections};
        ExpectOwnLineWidths(OwnFlightPlanText(data), s.F.Rows);
        EXPECT_FALSE(Fs2000PlanText(data).empty());
        EXPECT_FALSE(EfisPlanText(data).empty());
        EXPECT_FALSE(ProFlightPlanText(data).empty());
        EXPECT_FALSE(FmsExportBytes(s.F.Plan.Airplane, s.F.Rows, s.F.Navaids).empty());
        // Plans 0, 20, 40 and so on, 150 in all, also go to disk; the others stay in memory.
        if (plan % 20 == 0) {
            // The files themselves, with every target inside a home below root.
            PlanFileTargets t = s.T;
            // Home lies one level below root, so a name that climbs out of it still lands in the
            // temporary folder, where the loop over root finds it.
            const fs::path base = root.path() / "home";
            fs::create_directories(base / "Pilots");
            fs::create_directories(base / "EFIS");
            t.HomeFolder = base.string();
            t.Fs2000Folder = t.EfisFolder = t.ProFlightFolder = (base / "Pilots").string();
            t.OwnFileName = random.Pick(3) == 0 ? "../../up" : "plan";
            const PlanFileData inside{s.F.Plan, s.F.PlanChart,     s.F.Rows, s.F.Navaids,
                                      t,        &s.F.Intersections};
            WriteExternalFlightPlans(inside);
            WriteFmsExport(t.HomeFolder, kFmsExportName, s.F.Plan.Airplane, s.F.Rows, s.F.Navaids);
            for (const auto& entry : fs::directory_iterator(root.path()))
                EXPECT_EQ(entry.path().filename(), "home");
            for (const auto& entry : fs::directory_iterator(base)) {
                const auto name = entry.path().filename().string();
                EXPECT_TRUE(name == "Pilots" || name == "EFIS" || name == "FlightPlans" ||
                            name == "FMS")
                    << name;
            }
        }
        // Stops at the first failing plan instead of repeating messages for thousands. This also
        // catches the ASSERT in ExpectOwnLineWidths, which leaves only that function.
        if (HasFailure()) break;
    }
}

}  // namespace
}  // namespace vp
