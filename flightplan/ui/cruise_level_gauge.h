// SPDX-License-Identifier: GPL-3.0-or-later
// The cruise-level gauge LG_FL of the route page with its label L_FL: dragging it sets the
// open plan's cruise altitude. The route page places it and sets its range.
#pragma once

#include <QWidget>

class QLabel;

namespace vp {

class GaugeControl;
struct MainState;

// Without signals or slots of its own (controls connect to lambdas), so it needs no moc.
class CruiseLevelGauge : public QWidget {
  public:
    explicit CruiseLevelGauge(MainState& state, QWidget* parent = nullptr);

    // The levels the gauge offers: its scale and the pointer's movement.
    void SetRange(double lowestLevel, double highestLevel);
    // Shows a level without storing it: the label tells it, the pointer stands at it or at the
    // nearer end of the range.
    void ShowLevel(double level);
    // Sets the pointer and stores the level as the user's choice would.
    void TakeLevel(double level);

    GaugeControl* LG_FL = nullptr;
    QLabel* L_FL = nullptr;

    // LG_FL_Change and LG_FL_Slide: the label and the plan's cruise altitude.
    void LG_FL_Change(double value);

  private:
    MainState& s_;
};

}  // namespace vp
