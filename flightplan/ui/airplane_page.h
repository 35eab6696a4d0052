// SPDX-License-Identifier: GPL-3.0-or-later
// The "Air&plane" page of the flight-plan window: the open plan's plane on sixteen sliders,
// the Mach mode of its speeds, the minimum runway lengths and the plane templates. Its two tabs
// "Flight Characteristics" and "Flight Phases" go before the calculator on the page's tab strip;
// the templates' frame stands on the page beside that strip, so that it shows with every tab.
// Showing a plane fills the controls; only the user's actions store into the open plan.
#pragma once

#include <QWidget>
#include <array>

#include "flightplan/airplane_page_rules.h"
#include "flightplan/ui/spin_arrows.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;
class QTabWidget;

namespace vp {

struct MainState;
class StoredTextNote;

// Without signals or slots of its own (controls connect to lambdas), so it needs no moc.
class AirplanePage : public QWidget {
  public:
    // Becomes the first tab of tabs, "Flight Phases" the second.
    AirplanePage(MainState& state, QTabWidget* tabs);

    // ShowAirplanePage: the template list with nothing selected and the open plan's plane.
    void ShowAirplanePage();
    // ShowAirplaneData: the open plan's plane on the controls.
    void ShowAirplaneData();
    // FillPlaneTemplateCombo: the templates by name, `index` selected (none: nothing).
    void FillPlaneTemplateCombo(int index);

    QWidget* FlightPhases = nullptr;
    // The plane templates, for the window to place beside the tab strip.
    QGroupBox* F_PlaneTempl = nullptr;
    QLineEdit* T_PlaneName = nullptr;
    QCheckBox* CHK_ApSupersonic = nullptr;
    std::array<QSlider*, kPlaneSliders> SL_PlVal{};
    std::array<QLabel*, kPlaneSliders> PNL_PlVal{};
    std::array<QLabel*, kPlaneSliders> L_PlUnit{};
    std::array<QLabel*, 2> PNL_PlMinRwyLen{};
    std::array<SpinArrows, 4> SP_RwyLen{};
    QComboBox* CB_PlaneTemplate = nullptr;
    QPushButton* C_PlaneTemplAdd = nullptr;
    QPushButton* C_PlaneTemplUse = nullptr;
    QPushButton* C_PlaneTemplDelete = nullptr;
    StoredTextNote* L_PlaneTemplNote = nullptr;  // letters of a typed name that cannot be stored

    void SL_PlVal_Scroll(int index);
    void CHK_ApSupersonic_Click();
    void SP_RwyLen_Spin(int spin, bool up);
    void CB_PlaneTemplate_Click();
    void C_PlaneTemplAdd_Click();
    void C_PlaneTemplUse_Click();
    void C_PlaneTemplDelete_Click();

  private:
    QWidget* BuildCharacteristics();
    QWidget* BuildPhases();
    QGroupBox* BuildTemplates();
    QWidget* SliderGroup(const char* caption, std::initializer_list<int> sliders);
    void ShowSlider(int index);
    int SelectedTemplate() const;

    MainState& s_;
    bool filling_ = false;
};

}  // namespace vp
