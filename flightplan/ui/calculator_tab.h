// SPDX-License-Identifier: GPL-3.0-or-later
// The "Calculator" tab of the flight-plan window's airplane page: line edits and labels bound
// to the Calculator model. Typing runs the model's handlers; the altitude box changes only by
// its two spin buttons (10000 and 1000 ft). Invalid boxes show their text in dark red.
#pragma once

#include <QWidget>
#include <array>
#include <functional>
#include <string>

#include "flightplan/calculator.h"
#include "platform/hook_list.h"

class QLabel;
class QLineEdit;
class QToolButton;

namespace vp {

inline constexpr QRgb kCalcInvalidRgb = 0x800000;  // RGB 128, 0, 0

// What the plan window lends its calculator tab.
struct CalculatorTabSeams {
    // The window's flag "filling its controls" (PlanFormFilling).
    std::function<bool()> Filling;
};

template <HooksOf<CalculatorTabSeams> Seams, typename Visit>
void ForEachHook(Seams& s, Visit&& visit) {
    visit("Filling", s.Filling);
}
VP_HOOKS_LISTED(CalculatorTabSeams, 1);

class CalculatorTab : public QWidget {
    Q_OBJECT
  public:
    explicit CalculatorTab(bool metric, QWidget* parent = nullptr);

    // The window's flag "filling its controls" (PlanFormFilling); while it is set the
    // altitude, temperature and pressure boxes do not recompute.
    void SetFillingFlag(std::function<bool()> filling) { seams_.Filling = std::move(filling); }
    // The window's flag, by name (the check of the wiring).
    VP_FOR_EACH_SEAM
    template <typename Self, typename Visit>
    static void VisitSeams(Self& self, Visit& visit) {
        ForEachHook(self.seams_, visit);
    }
    // The window's load: the starting texts, then every result.
    void Load();
    // The same in the units of the setting as it is at the load (read after the tab is built).
    void Load(bool metric);
    // The general options' weather-scale switch: the two sea-level boxes in the new unit (as
    // the options dialog converted them), the unit labels, then their handlers recompute.
    void ApplyWeatherScales(bool metric, const std::string& tempAtMsl,
                            const std::string& pressAtMsl);
    // The sea-level box texts the options dialog converts.
    std::string TempAtMslText() const { return model_.Text(CalcBox::TempAtMSL); }
    std::string PressAtMslText() const { return model_.Text(CalcBox::PressAtMSL); }

    const Calculator& Model() const { return model_; }
    QLineEdit* Box(CalcBox box) const { return boxes_[static_cast<size_t>(box)]; }
    QLabel* TempUnitLabel() const { return tempUnit_; }
    QLabel* PressUnitLabel() const { return pressUnit_; }
    // Spin button 0 steps 10000 ft, 1 steps 1000 ft.
    QToolButton* SpinUp(int spin) const { return spins_[static_cast<size_t>(spin)][0]; }
    QToolButton* SpinDown(int spin) const { return spins_[static_cast<size_t>(spin)][1]; }

  private:
    void Edited(CalcBox box, const QString& text);
    void Spin(int stepFt);
    void Show();

    Calculator model_;
    CalculatorTabSeams seams_;
    std::array<QLineEdit*, kCalcBoxCount> boxes_{};
    QLabel* tempUnit_ = nullptr;
    QLabel* pressUnit_ = nullptr;
    std::array<std::array<QToolButton*, 2>, 2> spins_{};
    QColor textColour_;
};

}  // namespace vp
