// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow/services/progress_gauge.h"

#include <cmath>

#include "core/text/number_format.h"

namespace vp {

namespace {
// Fills the gauge model for a new task and then moves its band and percentage. StartProgressGauge
// must run before StepProgressGauge: it empties the band and leaves the percentage caption
// selected, and the step writes to whichever caption is selected. Both count up RedrawCount once
// their changes are in place.
constexpr int kTaskCaption = 0;
constexpr int kPercentCaption = 1;
constexpr double kBandOuterWithPercent = 0.97;
constexpr double kBandOuterPlain = 0.16;
}  // namespace

std::string FormatGaugePercent(float value) {
    return FormatWhole(std::llround(value)) + "%";
}

void StartProgressGauge(ProgressGaugeModel& gauge, float value, const std::string& text,
                        bool showPercent) {
    // A gauge of exactly kGaugeTextMinWidth still counts as narrow.
    const bool wide = gauge.WidthTwips > kGaugeTextMinWidth;
    gauge.SelectedCaption = kTaskCaption;
    gauge.Captions[kTaskCaption].FontId = 0;
    gauge.Captions[kTaskCaption].Text = wide ? text : std::string();
    gauge.SelectedBand = 0;
    gauge.BandStop = -1;
    gauge.SelectedCaption = kPercentCaption;
    GaugeCaption& percent = gauge.Captions[kPercentCaption];
    percent.FontId = 0;
    // On a wide gauge the percentage moves right to leave room for the task text.
    percent.X = wide ? 0.75 : 0.5;
    if (showPercent) {
        gauge.BandOuter = kBandOuterWithPercent;
        percent.Text = FormatGaugePercent(value);
    } else {
        percent.Text.clear();
        gauge.BandOuter = kBandOuterPlain;
    }
    ++gauge.RedrawCount;
}

void StepProgressGauge(ProgressGaugeModel& gauge, float value, bool isIncrement) {
    // An increment adds to the band's current end: at 40, a step of 5 gives 45, while an absolute
    // 5 sets the end to 5.
    const float v = isIncrement ? gauge.BandStop + value : value;
    gauge.BandStop = v;
    gauge.Captions[static_cast<size_t>(gauge.SelectedCaption)].Text = FormatGaugePercent(v);
    ++gauge.RedrawCount;
}

}  // namespace vp
