// SPDX-License-Identifier: GPL-3.0-or-later
// What a gauge control shows, as plain values: its scale, numbered captions, tic ranges, bands
// (with a horizontal extent as fractions of the gauge's width) and pointers (with a movement
// range and an optional numeric label). Rules fill it; the gauge widget only draws it, so the
// rules are tested without a window.
#pragma once

#include <algorithm>
#include <map>
#include <string>

#include "platform/canvas.h"

namespace vp {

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
    double DigitalY = 0;   // the label's height, fraction of the gauge height from the bottom
};

struct GaugeModel {
    double ScaleMin = 0, ScaleMax = 100;
    bool Enabled = true;
    std::map<int, std::string> Captions;
    std::map<int, GaugeTicRange> Tics;
    std::map<int, GaugeBand> Bands;
    std::map<int, GaugePointer> Pointers;
    int CurrentBand = 0;  // the band "the gauge's band" means

    // Pointer 0 is the gauge's value.
    double Value() const {
        const auto it = Pointers.find(0);
        return it == Pointers.end() ? 0 : it->second.Value;
    }
    void SetValue(double v) { Pointers[0].Value = v; }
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
