// SPDX-License-Identifier: GPL-3.0-or-later
// The flight-plan options dialog "Flighplan Options": the limits of radar-vector and visual
// legs, the ProFlight early turns and message time, and the weather type of new weather areas.
// Exit stores them and writes the FlightPlanner section; Cancel stores nothing.
#pragma once

#include <QDialog>
#include <array>

#include "flightplan/plan_options_rules.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSlider;

namespace vp {

struct CoreState;
class Main;

// Without signals or slots of its own (controls connect to lambdas), so it needs no moc.
class FOptionsFltPln : public QDialog {
  public:
    explicit FOptionsFltPln(CoreState& core, QWidget* parent = nullptr);

    // Slider k of the four limits is SL_FlpOptATC[k - 1].
    std::array<QSlider*, kPlanOptionSliders> SL_FlpOptATC{};
    std::array<QLabel*, kPlanOptionSliders> PNL_FlpOptATC{};
    QCheckBox* CHK_PROFLTEarlyTurn = nullptr;
    QSlider* SL_PROFLTATCTime = nullptr;
    QLabel* PNL_PROFLTATCTime = nullptr;
    std::array<QRadioButton*, 2> OPT_Weathertype{};  // 0 FS98, 1 FS2000
    QPushButton* C_Exit = nullptr;
    QPushButton* C_Cancel = nullptr;

    void C_Exit_Click();

  private:
    void BuildControls();
    void FormLoad();

    CoreState& core_;
    PlanOptionValues working_;
};

// Registers the menu target "MnuExtrasOptionsFltPln": the dialog centred on the main window,
// modal.
void InstallPlanOptionsDialog(Main& main);

}  // namespace vp
