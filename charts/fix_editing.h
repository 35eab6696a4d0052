// SPDX-License-Identifier: GPL-3.0-or-later
// Moving and inserting the fixes of a design window's chart from its grid and the map: the
// window's grid rows, labels and the map feedback follow at once.
#pragma once

#include <cstdint>

#include "charts/design_window.h"

namespace vp {

// Inserts a fix at (lon, lat) after the fix of a grid row; returns the new segment.
int32_t InsertFixAfterRow(DesignWindow& w, int32_t row, float lon, float lat);

// Moves the fix of the grid's current row; the courses, the row and the next row follow.
void MoveFix(DesignWindow& w, bool showNavaidTexts, float lon, float lat, bool followGlideSlope);

// The fix of the grid's current row shown anew where it is, after a setting changed what the
// window shows of it (the variation of VORs): every grid row, the Crs box and, with
// showNavaidTexts, the navaid tab's texts. Unlike a move it changes nothing of the chart.
void ShowFixAnew(DesignWindow& w, bool showNavaidTexts);

// MoveFix with the reference lines and the rubber band on the map.
void ApplyFixPosition(DesignWindow& w, bool showNavaidTexts, float oldLon, float oldLat, float lon,
                      float lat);

// Shows the fix of the grid's current row as its record holds it again (its grid row and
// altitude text), after the record was put back over what a move wrote.
void ShowRestoredFix(DesignWindow& w);

// The fix's altitude on the approach glide slope at (lon, lat), measured from the leg's last
// fix (the touchdown point) as FixFromGlideSlope places it.
void GlideSlopeAltitude(DesignWindow& w, int32_t leg, int32_t segment, float lon, float lat);

// Moves a final-approach fix along the approach course to where the glide slope has the
// altitude (metres); a flat slope gives no position and moves nothing.
void FixFromGlideSlope(DesignWindow& w, int32_t row, float altitude);

void SetAltitudeType(DesignWindow& w, int32_t row, int32_t altitudeType);

}  // namespace vp
