// SPDX-License-Identifier: GPL-3.0-or-later
// What a gauge control shows, as plain values: its scale, numbered captions with the place each
// is written at, tic ranges, bands (with a horizontal extent as fractions of the gauge's width)
// and pointers (with a movement range and an optional numeric label). Rules fill it; the gauge
// widget only draws it, so the rules are tested without a window.
#pragma once

#include <algorithm>
#include <map>
#include <string>

#include "platform/canvas.h"

namespace vp {

// Where a numbered caption is written. Horizontal gauges: the value on a line above the scale,
// over pointer 0; the ends and the scale numbers on the line below it (low end at the left, high
// end at the right, AtScale under its value); the unit at the left of the line above when the
// gauge has one, else at the right end of the line below. A caption without a place flows along
// the line above.
enum class CaptionRole { Free, LowEnd, HighEnd, Value, Unit, AtScale };

struct GaugeCaptionPlace {
    CaptionRole Role = CaptionRole::Free;
    double At = 0;  // the scale value an AtScale caption stands under
};

struct GaugeTicRange {
    double Start = 0, Stop = 0, Delta = 1;
    Colour Color = MakeColour(0, 0, 0);
    double X1 = 0, X2 = 1;  // horizontal extent, fractions of the width
};

struct GaugeBand {
    double Start = 0, Stop = 0;
    Colour Color = MakeColour(192, 192, 192);
    double X1 = 0, X2 = 1;
};

struct GaugePointer {
    double Value = 0;
    double Start = 0, Stop = 100;  // the range it can be moved in
    bool Visible = true;
    bool Digital = false;  // a numeric label beside it
    double DigitalY = 0;   // the label's height, fraction of the gauge height from the top
    // Where the mark lies across the gauge (fractions of the width of a vertical gauge); its
    // label sits at the end nearer the gauge's edge. Only there can the pointer be grabbed.
    double X1 = 0, X2 = 1;
};

struct GaugeModel {
    double ScaleMin = 0, ScaleMax = 100;
    bool Enabled = true;
    std::map<int, std::string> Captions;
    std::map<int, GaugeCaptionPlace> CaptionPlaces;  // by caption id; none means Free
    std::map<int, GaugeTicRange> Tics;
    std::map<int, GaugeBand> Bands;
    std::map<int, GaugePointer> Pointers;
    int CurrentBand = 0;  // the band "the gauge's band" means
    // The gauge's own scale marks beside the rules' tic ranges: tics and numbers every so many
    // units of the scale (0 = none). A vertical gauge draws them in the strip RulerX1..RulerX2
    // (fractions of its width), a horizontal one under its scale.
    double ScaleTicEvery = 0, ScaleNumberEvery = 0;
    double RulerX1 = 0.4, RulerX2 = 0.6;
    // Room kept before the scale's low end and after its high end, fractions of a vertical
    // gauge's height (so that rules reading flight levels from mouse heights agree with it).
    double InsetLow = 0, InsetHigh = 0;

    // Pointer 0 is the gauge's value.
    double Value() const {
        const auto it = Pointers.find(0);
        return it == Pointers.end() ? 0 : it->second.Value;
    }
    void SetValue(double v) { Pointers[0].Value = v; }
    void PlaceCaption(int id, CaptionRole role, double at = 0) { CaptionPlaces[id] = {role, at}; }
    CaptionRole RoleOf(int id) const {
        const auto it = CaptionPlaces.find(id);
        return it == CaptionPlaces.end() ? CaptionRole::Free : it->second.Role;
    }
    // A value brought into a pointer's movement range.
    double LimitToPointer(int id, double v) const {
        const auto it = Pointers.find(id);
        if (it == Pointers.end()) return v;
        const double lo = std::min(it->second.Start, it->second.Stop);
        const double hi = std::max(it->second.Start, it->second.Stop);
        return std::clamp(v, lo, hi);
    }
};

}  // namespace vp
