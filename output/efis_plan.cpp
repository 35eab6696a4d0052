// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/efis_plan.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "core/geo/geodesy.h"
#include "output/own_plan_format.h"
#include "output/plan_file_text.h"

namespace vp {

namespace {

// Builds the text of an EFIS plan and hands it to WritePlanTextFile. EfisPlanText fixes the order:
// airport line, departure block, sections 1 to 3, arrival block, approach, then sections 4 and 5.
// Route rows pass through CollectSectionLines, which borrows the line format of the own plan file.
// A section's head is written after its lines are collected, because it carries their count. The
// block writers append to the string they are given and share no other state.
std::string ApproachKindText(int32_t kind) {
    if (kind >= 0 && kind <= 3) return "ILS";
    if (kind == 5) return "VOR";
    if (kind == 7) return "VORDME";
    if (kind == 8) return "NDB";
    return "GPS";
}

// The rows of a route section: 6 (radar vectors) runs on through the approach rows.
bool InSection(const PlanWaypoint& row, int32_t section) {
    return row.PlanSection == section || (section == 6 && row.PlanSection == 7);
}

}  // namespace

std::string PlainNumber(float value) {
    if (!std::isfinite(value) || value == 0) return "0";
    // Seven significant digits and the power of ten of the first one, then written out without
    // an exponent: the EFIS reader takes only plain decimals.
    char text[32];
    // The fixed layout makes the offsets below valid: 47.45833 prints as 4.745833e+01, with the
    // first digit at 0, six more from 2 and the signed exponent from 9.
    std::snprintf(text, sizeof text, "%.6e", static_cast<double>(std::fabs(value)));
    std::string digits{text[0]};
    digits.append(text + 2, 6);
    const int exponent = std::atoi(text + 9);
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    std::string whole, fraction;
    // Below one, the zeros after the point number one less than the negative exponent: 0.00005 has
    // digit 5 and exponent -5, so four zeros precede the 5.
    if (exponent < 0) {
        whole = "0";
        fraction = std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
    } else if (static_cast<size_t>(exponent) + 1 >= digits.size()) {
        // Zeros stripped from the digits are put back for whole numbers: 1200 has digits 12 and
        // exponent 3, so two zeros follow.
        whole = digits + std::string(static_cast<size_t>(exponent) + 1 - digits.size(), '0');
    } else {
        // The exponent plus one is the count of digits before the point: 4745833 with exponent 1
        // splits into 47 and 45833.
        whole = digits.substr(0, static_cast<size_t>(exponent) + 1);
        fraction = digits.substr(static_cast<size_t>(exponent) + 1);
    }
    return (value < 0 ? "-" : "") + whole + (fraction.empty() ? "" : "." + fraction);
}

int FindRowBySection(const PlanWaypointList& rows, int32_t section) {
    // Row 0 is the take-off row and belongs to no section search, which also lets callers treat
    // any result below zero as not found.
    for (size_t i = 1; i < rows.size(); ++i)
        if (rows[i].PlanSection == section) return static_cast<int>(i);
    return -1;
}

int FindRowByKind2(const PlanWaypointList& rows, int32_t kind) {
    for (size_t i = 1; i < rows.size(); ++i)
        if (rows[i].AltitudeKind == kind) return static_cast<int>(i);
    return -1;
}

std::string ShortProcedureName(const std::string& name) {
    const size_t blank = name.rfind(' ');
    if (blank == std::string::npos) return name.substr(0, 6);
    const size_t after = name.size() - blank - 1;
    // A long last word gives just its final three characters: KUDES THREE becomes KUDREE. A
    // shorter one is kept whole and the front part fills up to six.
    if (after > 3) return name.substr(0, 3) + name.substr(name.size() - 3);
    return name.substr(0, 6 - after) + name.substr(name.size() - after);
}

void WriteEfisDeparture(std::string& out, const PlanFileData& data) {
    const RunwayRecord& runway = FirstRunway(data.PlanChart.DepRunways);
    // The first row holds the take-off position; a plan without rows falls back to the airport
    // centre.
    const GeoPoint at = data.Rows.empty() ? AirportCentre(data.PlanChart.DepAirport)
                                          : GeoPoint{data.Rows[0].Lon, data.Rows[0].Lat};
    AddLine(out, "[DEPARTURE]");
    AddLine(out, data.PlanChart.DepAirport.Icao);
    AddLine(out, runway.Designator[0]);
    AddLine(out, PlainNumber(at.Lat));
    AddLine(out, PlainNumber(at.Lon));
    AddLine(out, " ");
    AddLine(out, Picture(runway.Heading, 3));
    AddLine(out, Picture(runway.Length, 1));
    AddLine(out, "0");
}

int CollectSectionLines(std::string& lines, const PlanFileData& data, int32_t section) {
    lines.clear();
    int first = FindRowBySection(data.Rows, section);
    // A plan without radar vector rows starts its approach directly at section 7.
    if (first < 0 && section == 6) first = FindRowBySection(data.Rows, 7);
    if (first < 0) return 0;
    int count = 0;
    for (size_t i = static_cast<size_t>(first); i < data.Rows.size(); ++i) {
        // The run ends at the first row of another section, so the rows of a section must stand
        // together; a later row with the same number is not picked up.
        if (!InSection(data.Rows[i], section)) break;
        count += FormatOwnWaypointLine(lines, data.Rows, data.Navaids, i);
    }
    return count;
}

void WriteEfisSectionHead(std::string& out, const PlanFileData& data, int32_t headKind,
                          int lineCount) {
    static const char* const kHeads[] = {"",          "[SID]",  "[SID Transition]",
                                         "[ENROUTE]", "[STAR]", "[VIA]"};
    if (headKind == 3) {
        AddLine(out, kHeads[3]);
    } else if (headKind == 7) {
        AddLine(out, "[APPROACH]");
        // Approach kind and runway are joined without a blank, as in ILS25 for kind 0 and runway
        // 25.
        AddLine(out, ApproachKindText(data.Plan.Route.Navaid.Kind) +
                         FirstRunway(data.PlanChart.DestRunways).Designator[0]);
        AddLine(out);
    } else if (headKind >= 1 && headKind <= 5) {
        AddLine(out, kHeads[headKind]);
        // The procedure name comes from the first row of the section, as the head itself knows
        // just the number.
        const int first = FindRowBySection(data.Rows, headKind);
        AddLine(out, first < 0 ? "" : ShortProcedureName(data.Rows[size_t(first)].Procedure));
    }
    AddLine(out, std::to_string(lineCount));
}

void WriteEfisArrival(std::string& out, const PlanFileData& data) {
    const RunwayRecord& runway = FirstRunway(data.PlanChart.DestRunways);
    const ChartNavaid& navaid = data.Plan.Route.Navaid;
    const int last = static_cast<int>(data.Rows.size()) - 1;
    // Kind 10 is preferred to kind 11. From that row the loop below passes the section 7 rows to
    // the one after the approach: with the match at row 4 and section 7 up to row 6, row 7 is
    // taken. If the approach reaches the end, the last row is used.
    int a = FindRowByKind2(data.Rows, 10);
    if (a < 0) a = FindRowByKind2(data.Rows, 11);
    if (a < 0) {
        a = last;  // no approach row: the last row stands for the arrival
    } else {
        while (a <= last && data.Rows[size_t(a)].PlanSection == 7) ++a;
        if (a > last) a = last;
    }
    // The index is still negative when there are no rows at all, since last is then -1.
    const GeoPoint at = a >= 0 ? GeoPoint{data.Rows[size_t(a)].Lon, data.Rows[size_t(a)].Lat}
                               : AirportCentre(data.PlanChart.DestAirport);
    AddLine(out, "[ARRIVAL]");
    AddLine(out, data.PlanChart.DestAirport.Icao);
    AddLine(out, runway.Designator[0]);
    AddLine(out, PlainNumber(at.Lat));
    AddLine(out, PlainNumber(at.Lon));
    // Without a navaid the line stays but is empty, so the lines after it keep their places.
    AddLine(out, navaid.Kind < 0 ? "" : Picture(navaid.Frequency, 3, 1, 2));
    AddLine(out, Picture(runway.Heading, 3));
    AddLine(out, Picture(runway.Length, 1));
    const bool vor = navaid.Kind == 5 || navaid.Kind == 7;
    if (navaid.Kind >= 0 && navaid.Kind <= 3) {
        // The stored course less MagVar is brought back into the circle: 250 less 3 gives 247.
        AddLine(out, Picture(Normalize360(navaid.Course - navaid.MagVar), 3));
        AddLine(out, "ILS");
    } else if (vor || navaid.Kind == 8) {
        // The course of the runway the plan lands on.
        AddLine(out, Picture(runway.Heading, 3));
        AddLine(out, vor ? "VOR" : "NDB");
        // Padding before the cut gives a non-empty ident exactly six characters: TRA gets three
        // blanks.
        AddLine(out, (navaid.Ident + "     ").substr(0, 6));
        AddLine(out, PlainNumber(navaid.Lat));
        AddLine(out, PlainNumber(navaid.Lon));
    } else {
        AddLine(out, "0");
        AddLine(out, "VIS");
    }
}

std::string EfisPlanText(const PlanFileData& data) {
    const ChartHeader& enRoute = data.Plan.Route.SlotChart[kSlotEnRoute];
    std::string t;
    std::string first = enRoute.DepIcao + enRoute.DestIcao;
    // Without an en-route chart the plan chart names the airports.
    if (first.empty()) first = data.PlanChart.DepAirport.Icao + data.PlanChart.DestAirport.Icao;
    AddLine(t, first);
    AddLine(t, "; EFIS98 Flightplan generated by Vantorplanner, Version " + Picture(1.1, 1, 1, 1));
    WriteEfisDeparture(t, data);
    auto section = [&](int32_t s, int32_t head) {
        std::string lines;
        // Lines go to a separate buffer because the head needs their count first; a section
        // without lines gets no head either.
        const int count = CollectSectionLines(lines, data, s);
        if (count <= 0) return;
        WriteEfisSectionHead(t, data, head, count);
        t += lines;
        AddLine(t);
    };
    // Section and head numbers agree here except for the approach, whose rows start at 6 but whose
    // head is number 7. It is written right after the arrival block, before sections 4 and 5.
    for (int32_t s = 1; s <= 5; ++s) {
        section(s, s);
        if (s == 3) {
            WriteEfisArrival(t, data);
            section(6, 7);
        }
    }
    return t;
}

bool WriteEfisPlan(const PlanFileData& data) {
    // A plan that is not wanted counts as success, so false is left for a failed write.
    if (data.Plan.Targets.EfisOn != 1) return true;
    return WritePlanTextFile(data.Targets.EfisFolder, data.Plan.Targets.EfisFile,
                             EfisPlanText(data), kEfisTarget);
}

}  // namespace vp
