// SPDX-License-Identifier: GPL-3.0-or-later
// The "Approach Design" window: the shared design window with an airport and then a runway end
// of it, "&Add" for initial-approach legs, "&Name" with the leg-name dialog, the restriction
// "L", navaid 1 of the FAF row as the approach ILS, and altitude spins limited by leg type.
#pragma once

#include <memory>

#include "chartdesign/approach_chart.h"
#include "chartdesign/ui/design_window_base.h"

class QComboBox;
class QDialog;

namespace vp {

class ApproachDesignWindow : public DesignWindowBase {
    Q_OBJECT
  public:
    ApproachDesignWindow(DesignWindowConfig config, ChartDesignState& design, ChartEnv env,
                         DesignMapServices map, DesignShell* shell, int32_t& stayOnTop,
                         std::unique_ptr<TerminalShell> terminal, TerminalSettings settings,
                         QWidget* parent = nullptr);

    ApproachControls& Approach() { return ac_; }
    void AirportChosen(int index);  // CB_Ap's click
    void RunwayChosen(int index);   // CB_Rwy's click
    // "&Name": the leg-name dialog, modal, over this window.
    LegNameDialogResult RunLegNameDialog();
    // The shown leg-name dialog while it is open (for tests), else null.
    QDialog* OpenNameDialog() const { return nameDialog_; }

  protected:
    void ShowLoadedChart() override;
    void ListAirports() override;
    void SyncKindControls() override;
    void SpinRowAltitude(float step) override;
    void ChooseSegmentNavaid(int slot, int32_t navaid) override;
    void ChooseAltitudeType(int32_t altitudeType) override;

  private:
    std::unique_ptr<TerminalShell> terminal_;
    TerminalSettings settings_;
    ApproachControls ac_;
    QComboBox* runways_ = nullptr;
    QDialog* nameDialog_ = nullptr;
};

}  // namespace vp
