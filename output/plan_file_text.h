// SPDX-License-Identifier: GPL-3.0-or-later
// What the four external plan-file writers share: CR LF lines, number pictures with a point
// whatever the locale, the number written on its own, and opening (that is, the atomic write
// of the finished text) with its error message.
#pragma once

#include <cmath>
#include <string>

#include "core/geo/geodesy.h"
#include "core/records/scenery_records.h"
#include "core/records/scenery_tables.h"
#include "core/units/length_units.h"

namespace vp {

inline constexpr const char* kCrLf = "\r\n";

// A value a broken plan may carry as NaN or infinity, read as 0.
inline float Finite(float v) {
    return std::isfinite(v) ? v : 0.0f;
}

// The first runway of a runway table (element 0 is the spare), or an empty runway.
const RunwayRecord& FirstRunway(const Table1<RunwayRecord>& runways);
bool HasRunway(const Table1<RunwayRecord>& runways);

// The airport's own centre: what a plan end without runway is written at (never 0/0 for a
// runway that is not there).
GeoPoint AirportCentre(const AirportRecord& airport);

// A coordinate as the plan files write it: letter, whole degrees, whole minutes and the
// hundredths of a minute cut (single precision). A longitude of 180 or more (the date-line
// form) counts as 360 minus it, west.
struct DegreesMinutes {
    const char* Letter;
    long long Degrees, Minutes, Hundredths;
};
DegreesMinutes SplitDegreesMinutes(float value, bool isLongitude);

// Appends text and CR LF.
void AddLine(std::string& out, const std::string& text = "");

// A picture of minIntDigits "0"s before the point, minDecimals "0"s and (maxDecimals -
// minDecimals) "#"s after it: rounded half away from zero, "-" before a negative value that
// does not round to 0, no grouping. Picture(5.5, 1) is "6"; Picture(7, 3) is "007".
std::string Picture(double value, int minIntDigits, int minDecimals = 0, int maxDecimals = 0);

// A whole number written on its own: the sign position (blank or "-"), the digits and a
// trailing blank (" 3 ").
std::string LooseNumber(long long value);

// "Could not open  file '<path> ' !" CR LF and the target's line.
std::string OpenErrorMessage(const std::string& path, const std::string& targetLine);

// A name that stays inside its folder: not empty, no separator, no drive, not "." or "..".
bool IsPlainFileName(const std::string& name);

// Writes text as name in folder, a program path ("C:\\FS2000\\Pilots" or a native one), joined
// and made native here (replacing an existing file only once all of it is written).
// Shows the open-error message and returns false when the name is not a plain name, the folder
// is missing or the write fails; the old file then stays as it was.
bool WritePlanTextFile(const std::string& folder, const std::string& name, const std::string& text,
                       const std::string& targetLine);

}  // namespace vp
