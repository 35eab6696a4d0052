// SPDX-License-Identifier: GPL-3.0-or-later
// The progress gauge of the main window as a model of numbered captions and one band, driven by
// StartProgressGauge and StepProgressGauge; the window draws it.
#pragma once

#include <array>
#include <string>

namespace vp {

// Gauges at most this wide (twips) show no task text and centre the percentage.
inline constexpr double kGaugeTextMinWidth = 1500;

struct GaugeCaption {
    std::string Text;
    double X = 0.5;  // horizontal position as a fraction of the width
    int FontId = 0;
};

struct ProgressGaugeModel {
    double WidthTwips = 2535;
    std::array<GaugeCaption, 2> Captions{};  // 0: task text, 1: percentage
    float BandStop = -1;                     // band 0's end in percent; -1 empty
    double BandOuter = 0.16;                 // band 0's outer extent as a fraction
    int SelectedCaption = 0;
    int SelectedBand = 0;
    int RedrawCount = 0;  // how often the gauge was asked to redraw
};

// "##0%": the value rounded to a whole number, followed by "%".
std::string FormatGaugePercent(float value);

void StartProgressGauge(ProgressGaugeModel& gauge, float value, const std::string& text,
                        bool showPercent);
void StepProgressGauge(ProgressGaugeModel& gauge, float value, bool isIncrement);

}  // namespace vp
