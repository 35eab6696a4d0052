// SPDX-License-Identifier: GPL-3.0-or-later
// A witness for what a design window shows of its legs: the window's chart copied and flown
// afresh (every segment of every leg entered on the course the one before it leaves on, as a
// leg newly drawn would be), the engine's courses and length read for a grid row's segment,
// and the numbers the grid row and the Crs box show read back from their texts.
#pragma once

#include <cstdint>
#include <string>

#include "charts/design_window.h"

namespace vp::designsteps {

// Magnetic courses in degrees (-1: none) and the length in NM of a row's segment, and the true
// course it is entered on (the course a fly-over turn starts from on the map).
struct RowFigures {
    float Inbound = -1, Outbound = -1;
    float LengthNm = -1;
    float EntryCourse = -1;
};

// The segment of a grid row of the window as a fresh computation of the whole chart gives it.
RowFigures RowFlownAfresh(DesignWindow& w, int32_t row);

// The course and length of a grid row from the texts of its columns 1 and 2; -1 where a cell
// is empty.
RowFigures GridCellsShown(const std::string& course, const std::string& length);

// The Crs box's text ("094", "062 / 151", "- - -") as inbound and outbound course.
RowFigures CourseBoxShown(const std::string& text);

// Empty when the shown figures are those flown, to the grid's rounding (whole degrees, and whole
// NM or tenths on an approach chart); else what differs, for the failure message.
std::string ShownDiffersFromFlown(const RowFigures& shown, const RowFigures& flown, bool tenths,
                                  bool withLength, bool withInbound);

}  // namespace vp::designsteps
