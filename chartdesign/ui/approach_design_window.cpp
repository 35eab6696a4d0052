// SPDX-License-Identifier: GPL-3.0-or-later
#include "chartdesign/ui/approach_design_window.h"

#include "chartdesign/approach_rules.h"
#include "chartdesign/design_spins.h"

namespace vp {

void ApproachDesignWindow::SpinRowAltitude(float step) {
    const int32_t row = Row();
    if (row < 1 || row > RowIndex().UpperBound()) return;
    const Chart& chart = ChartOf();
    const int32_t leg = RowIndex()[row].Leg;
    if (leg < 1 || leg > chart.Legs.UpperBound()) return;
    const AltitudeSpin spin = ApproachAltitudeSpin(chart, chart.Legs[leg].LegType, step);
    SpinFixAltitude(*this, row, spin.StepFt, spin.Minimum);
}

}  // namespace vp
