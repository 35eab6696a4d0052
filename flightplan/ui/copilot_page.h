// SPDX-License-Identifier: GPL-3.0-or-later
// The "C&opilot" page of the flight-plan window: nine switches stored with the plan's
// CopilotSetup. Its tab is never shown; the switches only travel with the plan.
#pragma once

#include <QWidget>
#include <array>

class QCheckBox;

namespace vp {

struct CopilotSetup;
struct MainState;

// Without signals or slots of its own (controls connect to lambdas), so it needs no moc.
class CopilotPage : public QWidget {
  public:
    CopilotPage(MainState& state, QWidget* page);

    // ShowCopilotSetup: the boxes from the open plan.
    void ShowCopilotSetup();

    std::array<QCheckBox*, 4> CHK_Copilot{};
    std::array<QCheckBox*, 5> CHK_FMS{};

  private:
    MainState& s_;
};

}  // namespace vp
