// SPDX-License-Identifier: GPL-3.0-or-later
// The printed plan's holding and procedure-turn remarks name magnetic outbound courses, as the
// course column beside them does: a holding's is the reciprocal of the inbound course the design
// window shows, a procedure turn's the outbound leg back onto the course flown on from its fix,
// rounded once, at the end, so that it agrees with the course column of that leg. Holdings and
// procedure turns left and right on an approach leg at places of the demo world's variation grid
// where the variation is east (Munich, Seattle) and west (New York), on a leg course chosen so
// that rounding the course before turning it and adding the variation would print another
// degree; each printed course against the variation at its fix and the designed course, against
// the course column and against the map's drawing.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "chartdesign/design_tabs.h"
#include "charts/chart_pools.h"
#include "charts/chart_segments.h"
#include "core/geo/geodesy.h"
#include "core/magvar/mag_var.h"
#include "flightplan/plan_chart_assembly.h"
#include "flightplan/plan_row_build.h"
#include "output/plan_page_inputs.h"
#include "output/plan_waypoint_section.h"
#include "platform/canvas_scale.h"
#include "platform/recording_canvas.h"
#include "tools/chartfixtures/recording_design_window.h"
#include "tools/chartscenes/drawn_path.h"
#include "tools/planfixtures/plan_fixtures.h"
#include "tools/worlddata/demo_world.h"

namespace vp {
namespace {

// VP_TEST_DATA_DIR is <repo>/tests/data; the variation model lives in <repo>/data.
const std::filesystem::path kRepoRoot =
    std::filesystem::path(VP_TEST_DATA_DIR).parent_path().parent_path();

constexpr double kNm = 1852;
constexpr double kFirstLegCourse = 57.3;  // true, from the first fix on; the courses tried
constexpr double kCourseStep = 0.01;      // from 57 to 58 for the leg, none ending in a half
constexpr double kFixSpacingNm = 9;
// A printed course lies at least this far from a half degree, whatever floats do to it.
constexpr double kHalfMargin = 0.03;
// A bearing read off the map's points, on the map's own flat terms, lies up to a few tenths
// of a degree beside the rhumb course it was drawn on.
constexpr double kDrawnTolerance = 0.2;

struct Place {
    const char* name;
    double lat, lon;
    bool east;          // the variation's side of true north
    double atLeastDeg;  // its size there, at least
};
const Place kPlaces[] = {
    {"Munich", 48.35, 11.79, true, 2},
    {"Seattle", 47.45, -122.31, true, 14},
    {"New York", 40.64, -73.78, false, 11},
};

enum class Figure { Holding, ProcTurn };
// The figure at the fix of a position of the leg (1: the opening fix, without from-fix). A
// holding's inbound course is designed magnetic as the design window shows it (its true course
// is that less the variation, plus a part of a degree the window rounds away); a procedure turn
// has its angle.
struct Design {
    int32_t position;
    Figure figure;
    int32_t turn;  // 0 left, 1 right
    bool mandatory;
    double magneticInbound;  // holding
    float angle;             // procedure turn
};
const Design kDesigns[] = {
    {2, Figure::Holding, 0, true, 0, 0},      // inbound "000": OUTCRS 180
    {3, Figure::Holding, 1, false, 30.4, 0},  // "030": OUTCRS 210
    {4, Figure::ProcTurn, 0, true, 0, 80},    // left, the angle a new turn gets
    {5, Figure::ProcTurn, 1, true, 0, 45},    // right, spun to 45
    {6, Figure::Holding, 1, true, 247.8, 0},  // right, past the half degree
    {7, Figure::ProcTurn, 1, true, 0, 80},    // right, at the plan's last fix
};
constexpr int32_t kFixes = 7;

long WholeDegrees(double course) {
    return std::lround(std::fmod(std::fmod(course, 360.0) + 360.0, 360.0)) % 360;
}

// How far a course lies from the next half degree.
double FromHalf(double course) {
    const double f = course - std::floor(course);
    return std::fabs(f - 0.5);
}

// The procedure turn's outbound leg, true, back onto a true course.
double Outbound(const Design& d, double onto) {
    return onto + 180 + (d.turn != 0 ? -d.angle : d.angle);
}

double DegreesApart(double a, double b) {
    const double d = std::fmod(std::fabs(a - b), 360.0);
    return d > 180 ? 360 - d : d;
}

std::string Remark(const Design& d, long course) {
    char digits[8];
    std::snprintf(digits, sizeof digits, "%03ld", course);
    const bool exec = d.figure == Figure::ProcTurn || d.mandatory;
    return std::string(exec ? "EXEC" : "STDBY") + (d.turn != 0 ? " RIGHTHAND " : " LEFTHAND ") +
           (d.figure == Figure::Holding ? "HOLDING" : "PROCTURN") + " OUTCRS " + digits + "\xB0";
}

struct Scene {
    std::unique_ptr<planfix::PlanScene> plan = planfix::MakePlanScene();
    Chart source;
    int32_t leg = 0;
    std::vector<GeoPoint> fixes;  // by position, from 1

    Scene(const Place& place, double legCourse) {
        BuildDemoVariationGrid(kRepoRoot, *plan->Grid);
        const ChartEnv env = plan->Env();
        source.Header.Kind = kChartApproach;
        leg = SetChartLeg(source, 0, kLegInitialApproach, "IA", "IA", kTrue);
        fixes.push_back({});
        for (int32_t p = 1; p <= kFixes; ++p) {
            GeoPoint at{};
            RhumbDestination(at, static_cast<float>(place.lon), static_cast<float>(place.lat),
                             static_cast<float>((p - 1) * kFixSpacingNm * kNm),
                             static_cast<float>(legCourse));
            fixes.push_back(at);
            NewSegment n;
            n.Ident = "HP" + std::to_string(p);
            n.NameSetByUser = kTrue;
            n.Lon = at.Lon;
            n.Lat = at.Lat;
            InsertSegment(source, p, leg, n, env);
        }
        for (const Design& d : kDesigns) {
            ChartSegment& s = Segment(d.position);
            if (d.figure == Figure::Holding) {
                s.Hold = kTrue;
                s.HoldTurn = d.turn;
                s.HoldMandatory = d.mandatory ? kTrue : kFalse;
                s.HoldCourse = static_cast<float>(
                    std::fmod(d.magneticInbound - Variation(d.position) + 360, 360.0));
            } else {
                s.ProcTurn = kTrue;
                s.ProcTurnSide = d.turn;
                s.ProcTurnAngle = d.angle;
            }
        }
        // The leg as the plan flies it: the plan chart's approach section, no other.
        Chart& chart = plan->State.PlanChart;
        planfix::StartPlanChart(chart);
        chart.DepAirport.Icao = "HPAP";
        chart.DepAirport.Lat = place.lat;
        chart.DepAirport.Lon = place.lon;
        int32_t position = 1;
        CopyLegFixes(chart, kSectionApproach, position, source, leg, 1, kFixes);
        PlanGen gen = plan->Gen();
        BuildPlanWaypoints(gen);
    }
    ChartSegment& Segment(int32_t position) {
        return source.Segments[static_cast<size_t>(SegmentAt(source, leg, position))];
    }
    // The variation at the fix (West positive: magnetic = true + variation).
    double Variation(int32_t position) const {
        const GeoPoint f = fixes[static_cast<size_t>(position)];
        return MagVarAt(*plan->Grid, f.Lon, f.Lat, kNoMagVar);
    }
    // The "Inbound Course" the design window shows for the fix's holding.
    std::string ShownInbound(int32_t position) {
        ChartDesignState design;
        design.ChartDesigns[kChartApproach] = source;
        chartfix::RecordingDesignWindow w(design, kChartApproach, plan->Env());
        ShowHoldFrame(w, SegmentAt(source, leg, position));
        return w.Controls().HoldCourse;
    }
    // The remarks of "3) Waypoints" as printed, by the ident of the row they stand under, and
    // the course column of each row.
    std::map<std::string, std::string> PrintedRemarks(
        std::map<std::string, std::string>* courses = nullptr) const {
        PlanPageInputs in;
        in.Plans = &plan->State;
        in.Env = plan->Env();
        RecordingCanvas page(737, 1047);
        page.SetTextFollowsPointSize();
        ScaleToMillimetres(page);
        page.SetCurrentY(25);
        PlanPageState state{kPrintWaypoints, 0};
        while (PrintWaypointsSection(page, 250, in, state)) page.SetCurrentY(25);
        std::map<std::string, std::string> remarks;
        const std::regex row("[0-9]{2} (HP[0-9]).*");
        const std::regex remark(".*(HOLDING|PROCTURN).*");
        std::string ident;
        std::smatch m;
        bool courseNext = false;  // the course cell follows the row's name
        for (const std::string& t : page.Texts()) {
            if (courseNext && courses) (*courses)[ident] = t;
            courseNext = false;
            if (std::regex_match(t, m, row)) {
                ident = m[1];
                courseNext = true;
            } else if (std::regex_match(t, remark)) {
                remarks[ident] += t;
            }
        }
        return remarks;
    }
};

// A leg course on which every procedure turn's printed course lies clear of a half degree and
// as many as can be would print another degree had the course been rounded before it was
// turned and the variation added.
double ChooseLegCourse(const Place& place) {
    const Scene first(place, kFirstLegCourse);
    double best = kFirstLegCourse;
    int bestDiffering = -1;
    for (double c = 57 + kCourseStep; c < 58; c += kCourseStep) {
        if (FromHalf(c) < kHalfMargin) continue;
        int differing = 0;
        bool clear = true;
        for (const Design& d : kDesigns) {
            if (d.figure != Figure::ProcTurn) continue;
            // The leg flown on from the fix, magnetic as the course column gives it, with the
            // variation at its end; at the last fix the one it came in on, turned round.
            const double v = first.Variation(d.position == kFixes ? kFixes : d.position + 1);
            const double onto = c + (d.position == kFixes ? 180 : 0);
            clear = clear && FromHalf(Outbound(d, onto) + v) >= kHalfMargin;
            // Rounded first and made magnetic at the fix, as the map's rule would print it.
            if (WholeDegrees(Outbound(d, onto) + v) !=
                WholeDegrees(Outbound(d, std::round(onto)) + first.Variation(d.position)))
                ++differing;
        }
        if (clear && differing > bestDiffering) {
            best = c;
            bestDiffering = differing;
        }
    }
    return best;
}

TEST(PrintedHoldingCourses, TheRemarksGiveTheMagneticOutboundCourseFlown) {
    for (const Place& place : kPlaces) {
        SCOPED_TRACE(place.name);
        const double legCourse = ChooseLegCourse(place);
        SCOPED_TRACE(legCourse);
        Scene scene(place, legCourse);
        const ChartEnv env = scene.plan->Env();
        std::map<std::string, std::string> columns;
        const std::map<std::string, std::string> printed = scene.PrintedRemarks(&columns);
        int roundedEarlyDiffers = 0;
        for (const Design& d : kDesigns) {
            const std::string ident = "HP" + std::to_string(d.position);
            SCOPED_TRACE(ident);
            const double v = scene.Variation(d.position);
            // The grid knows the place's side of north.
            EXPECT_GE(place.east ? -v : v, place.atLeastDeg) << "variation " << v;
            const GeoPoint fix = scene.fixes[static_cast<size_t>(d.position)];
            long expected = 0;
            double exact = 0;  // the course flown, magnetic, before any rounding
            if (d.figure == Figure::Holding) {
                const double trueInbound = scene.Segment(d.position).HoldCourse;
                exact = trueInbound + v + 180;
                expected = WholeDegrees(exact);
                // The reciprocal of what the design window shows.
                const std::string shown = scene.ShownInbound(d.position);
                EXPECT_EQ(shown.size(), 3u) << shown;
                EXPECT_EQ(WholeDegrees(std::stod(shown) + 180), expected) << "shown " << shown;
                EXPECT_EQ(std::stol(shown), WholeDegrees(d.magneticInbound)) << "shown " << shown;
            } else {
                // Back onto the course the plan flies on from the fix: the rhumb line to the next
                // fix, at the last fix the course it came in on turned round; its reciprocal
                // turned by the angle away from the turn's side, rounded once at the end.
                const bool last = d.position == kFixes;
                const GeoPoint a =
                    scene.fixes[static_cast<size_t>(last ? d.position - 1 : d.position)];
                const GeoPoint b =
                    scene.fixes[static_cast<size_t>(last ? d.position : d.position + 1)];
                const double onto = RhumbCourse(a.Lon, a.Lat, b.Lon, b.Lat) + (last ? 180 : 0);
                // The leg's magnetic course as the course column gives it: with the variation
                // at its end fix.
                const double vLeg = last ? v : scene.Variation(d.position + 1);
                exact = Outbound(d, onto) + vLeg;
                expected = WholeDegrees(exact);
                ASSERT_GE(FromHalf(exact), kHalfMargin / 2) << exact;
                if (WholeDegrees(Outbound(d, std::round(onto)) + v) != expected)
                    ++roundedEarlyDiffers;
                // The course column of the leg flown on from the fix, turned the same way.
                if (!last) {
                    const std::string column = columns["HP" + std::to_string(d.position + 1)];
                    ASSERT_EQ(column.size(), 4u) << column;
                    EXPECT_EQ(WholeDegrees(Outbound(d, std::stod(column.substr(0, 3)))), expected)
                        << "course column " << column;
                }
            }
            const auto got = printed.find(ident);
            ASSERT_NE(got, printed.end()) << "no remark printed";
            EXPECT_EQ(got->second, Remark(d, expected)) << "fix at " << fix.Lat << " " << fix.Lon;

            // The outbound leg the map draws, on the design chart and on the plan's chart (the
            // plan's fix positions start one later: the opening fix gives no segment there).
            const Chart& plan = scene.plan->State.PlanChart;
            const struct {
                const char* map;
                const Chart& chart;
                int32_t leg, position;
            } maps[] = {{"design", scene.source, scene.leg, d.position},
                        {"plan", plan, kSectionApproach, d.position - 1}};
            for (const auto& m : maps) {
                const int32_t segment = SegmentAt(m.chart, m.leg, m.position);
                const DrawnPath drawn = DrawnSegmentPath(m.chart, segment, env, m.leg, m.position);
                EXPECT_FALSE(drawn.Red) << m.map;
                const double bearing = DrawnOutboundBearing(drawn, kDrawnTolerance);
                ASSERT_GE(bearing, 0) << m.map;
                // The map turns back onto whole true degrees.
                EXPECT_LE(DegreesApart(exact, bearing + v), 0.5 + kDrawnTolerance)
                    << m.map << " map draws the outbound leg on " << bearing << " true";
            }
        }
        // Rounding the course first would print another degree somewhere.
        EXPECT_GT(roundedEarlyDiffers, 0);
    }
}

}  // namespace
}  // namespace vp
