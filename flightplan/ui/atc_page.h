// SPDX-License-Identifier: GPL-3.0-or-later
// The "&ATC" page of the flight-plan window: the call sign and flight number, and ten COM
// frequencies coloured by where they come from, stepped with spin buttons, reset to the
// airports' or the user's defaults. Showing a plan fills the controls; only the user's actions
// store into the open plan.
#pragma once

#include <QWidget>
#include <functional>
#include <map>
#include <string>

#include "flightplan/atc_page_rules.h"
#include "flightplan/ui/spin_arrows.h"
#include "platform/hook_list.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace vp {

struct MainState;

// The ProFlight side follows: a chosen call sign, a typed flight number.
struct AtcPageSeams {
    std::function<void(const std::string& callsign)> CallsignChosen;
    std::function<void(const std::string& flightNumber)> FlightNumberTyped;
};

template <HooksOf<AtcPageSeams> Seams, typename Visit>
void ForEachHook(Seams& s, Visit&& visit) {
    visit("CallsignChosen", s.CallsignChosen);
    visit("FlightNumberTyped", s.FlightNumberTyped);
}
VP_HOOKS_LISTED(AtcPageSeams, 2);

// Without signals or slots of its own (controls connect to lambdas), so it needs no moc.
class AtcPage : public QWidget {
  public:
    // Lays itself into page (the window's tab).
    AtcPage(MainState& state, QWidget* page);

    // ShowAtcPage: the open plan's call sign, flight number, frequencies and hash switches,
    // and the plane's heavy flag.
    void ShowAtcPage();
    // The frequency spacing setting on its box, without the box's question (the window's load).
    void ShowFrequencySpacing();

    AtcPageSeams seams;
    // The ProFlight side's answers, by name (the check of the wiring).
    VP_FOR_EACH_SEAM
    template <typename Self, typename Visit>
    static void VisitSeams(Self& self, Visit& visit) {
        ForEachHook(self.seams, visit);
    }

    std::map<int, QLineEdit*> T_Freq;
    std::map<int, SpinArrows> SP_Freq;     // slot n: whole megahertz
    std::map<int, SpinArrows> SP_FreqLow;  // slot n (SP_Freq(100 + n)): channel steps
    QComboBox* CB_CallSign = nullptr;
    QLineEdit* T_CallSign = nullptr;
    QPushButton* C_AddCallSign = nullptr;
    QPushButton* C_DelCallSign = nullptr;
    QCheckBox* CHK_ApHeavy = nullptr;  // the plane's heavy flag, beside its call sign
    QCheckBox* CHK_HashIn = nullptr;
    QCheckBox* CHK_HashOut = nullptr;
    QCheckBox* CHK_Use025Incremet = nullptr;
    QPushButton* C_ATCReset = nullptr;
    QPushButton* C_ATCSetDefault = nullptr;
    QPushButton* C_ATCRestoreSystemDef = nullptr;

    void SP_Freq_Spin(int index, bool up);  // index n or 100 + n
    void T_Freq_DblClick(int slot);
    void C_ATCReset_Click();
    void C_ATCSetDefault_Click();
    void C_ATCRestoreSystemDef_Click();
    void CHK_Use025Incremet_Click();
    void CB_CallSign_Click(int item);
    void C_AddCallSign_Click();
    void C_DelCallSign_Click();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void BuildControls();
    QWidget* BuildFrequencies();
    QWidget* BuildCallSign();
    void FillCallSigns(int selectIndex);
    // T_Freq_Change: the text, its colour, and (for a user's change) the plan's value.
    void SetFreqText(int slot, const std::string& text, bool store);
    std::string FreqText(int slot) const;
    int32_t Spacing() const;
    // The stored defaults, read again whenever the page is shown (the default buttons show it).
    const AtcComDefaults& Defaults() const { return defaults_; }

    MainState& s_;
    AtcComDefaults defaults_;
    bool filling_ = false;
};

}  // namespace vp
