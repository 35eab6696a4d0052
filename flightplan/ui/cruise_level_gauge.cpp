// SPDX-License-Identifier: GPL-3.0-or-later
#include "flightplan/ui/cruise_level_gauge.h"

#include <QLabel>
#include <QVBoxLayout>

#include "flightplan/airplane_page_rules.h"
#include "flightplan/main_plan_state.h"
#include "platform/ui/gauge_control.h"

namespace vp {

// Edits the open plan's cruise altitude with a vertical gauge that works in levels. Change and
// Slide both lead to LG_FL_Change, which rewrites the label and stores the altitude, while
// ShowLevel only displays. SetRange belongs before ShowLevel and TakeLevel, since these limit the
// pointer to the range in force.
CruiseLevelGauge::CruiseLevelGauge(MainState& state, QWidget* parent) : QWidget(parent), s_(state) {
    auto* layout = new QVBoxLayout(this);
    LG_FL = new GaugeControl(Qt::Vertical);
    LG_FL->setMinimumSize(40, 120);
    L_FL = new QLabel;
    layout->addWidget(L_FL);
    layout->addWidget(LG_FL, 1);
    connect(LG_FL, &GaugeControl::Change, this, [this](int, double v) { LG_FL_Change(v); });
    connect(LG_FL, &GaugeControl::Slide, this, [this](int, double v) { LG_FL_Change(v); });
}

void CruiseLevelGauge::SetRange(double lowestLevel, double highestLevel) {
    GaugeModel& m = LG_FL->Model();
    m.ScaleMin = lowestLevel;
    m.ScaleMax = highestLevel;
    m.Pointers[0].Start = lowestLevel;
    m.Pointers[0].Stop = highestLevel;
    LG_FL->Refresh();
}

void CruiseLevelGauge::ShowLevel(double level) {
    GaugeModel& m = LG_FL->Model();
    // Only the pointer is limited: in a range of 50 to 400, level 450 puts it at 400 while the
    // label is made from 450.
    m.SetValue(m.LimitToPointer(0, level));
    LG_FL->Refresh();
    L_FL->setText(QString::fromStdString(CruiseLevelLabel(level)));
}

void CruiseLevelGauge::TakeLevel(double level) {
    ShowLevel(level);
    // Reads the limited value back, so label and plan follow the pointer: that 450 is stored as
    // level 400.
    LG_FL_Change(LG_FL->Model().Value());
}

void CruiseLevelGauge::LG_FL_Change(double value) {
    L_FL->setText(QString::fromStdString(CruiseLevelLabel(value)));
    PlanOf(s_).CurrentPlan.Route.CruiseAltitude = CruiseAltitudeOfLevel(value);
}

}  // namespace vp
