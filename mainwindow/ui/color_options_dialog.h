// SPDX-License-Identifier: GPL-3.0-or-later
// The colour options dialog FOptionsColor "Select Colors": eleven map colours picked one by one,
// each live on the map at once. Save and Exit write the Colors section; Cancel reads it back.
// The close box keeps the colours without writing (they reach the file at exit).
#pragma once

#include <QDialog>
#include <array>
#include <functional>

#include "core/start/program_settings.h"
#include "platform/hook_list.h"

class QFrame;
class QPushButton;

namespace vp {

class ColorPicker;

struct ColorOptionsHooks {
    std::function<void()> DrawMap;
    std::function<void(int32_t colour)> SetMapBackground;  // the map pane's background
};

template <HooksOf<ColorOptionsHooks> Hooks, typename Visit>
void ForEachHook(Hooks& h, Visit&& visit) {
    visit("DrawMap", h.DrawMap);
    visit("SetMapBackground", h.SetMapBackground);
}
VP_HOOKS_LISTED(ColorOptionsHooks, 2);

class FOptionsColor : public QDialog {
  public:
    FOptionsColor(CoreState& core, ColorPicker& picker, ColorOptionsHooks hooks,
                  QWidget* parent = nullptr);

    // In the order of kColorChoices.
    QPushButton* Button(size_t index) const { return buttons_[index]; }
    QFrame* Sample(size_t index) const { return samples_[index]; }
    const ColorOptionsHooks& Hooks() const { return hooks_; }
    ColorOptionsHooks& Hooks() { return hooks_; }

    // Picks the colour of a row; true when one was chosen. Draws unless noRedraw.
    bool SetNewColor(size_t index, bool noRedraw);
    void C_MapBackGround_Click();
    void C_Save_Click();
    void C_Exit_Click();
    void C_Cancel_Click();

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void ShowSample(size_t index);

    CoreState& core_;
    ColorPicker& picker_;
    ColorOptionsHooks hooks_;
    std::array<QPushButton*, 11> buttons_{};
    std::array<QFrame*, 11> samples_{};
};

}  // namespace vp
