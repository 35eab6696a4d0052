// SPDX-License-Identifier: GPL-3.0-or-later
// The toolbar strip P_Toolbar: the tool buttons TB_Main by key and the scale combo CB_Scale.
// The buttons stand in one row where the window has room for it; in a window narrower than the
// row (a small screen, a large desktop scale or font) they wrap onto as many rows as it needs.
#pragma once

#include <QWidget>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "mainwindow/toolbar/toolbar_buttons.h"
#include "platform/hook_list.h"

class QAction;
class QComboBox;
class QToolButton;

namespace vp {

// What the main window answers to the strip.
struct ToolbarStripHooks {
    // A button was clicked (the button's own pressed state already toggled by the click).
    std::function<void(const std::string& key)> onButton;
    // A list entry was chosen (index >= 0) or a typed text entered (index -1).
    std::function<void(int index, const std::string& text)> onScale;
    // A key pressed on the strip (platform key code).
    std::function<void(int keyCode)> onKey;
};

template <HooksOf<ToolbarStripHooks> Hooks, typename Visit>
void ForEachHook(Hooks& h, Visit&& visit) {
    visit("onButton", h.onButton);
    visit("onScale", h.onScale);
    visit("onKey", h.onKey);
}
VP_HOOKS_LISTED(ToolbarStripHooks, 3);

class ToolbarStrip : public QWidget {
    Q_OBJECT
  public:
    explicit ToolbarStrip(QWidget* parent = nullptr);

    ToolbarStripHooks hooks;

    void Apply(const ToolbarStates& states);
    // FillScaleCombo's list, without running the scale entry.
    void FillScaleList();
    void SetScaleText(const std::string& text);
    // Lays out the strip (AlignToolbar) with its buttons in one row and returns its size in
    // pixels.
    QSize AlignToolbar();
    // Lays the strip out again within width pixels, its buttons wrapping onto further rows where
    // one row is wider, and returns its size; never narrower than LeastWidth().
    QSize FitWidth(int width);
    // The strip's width with its buttons on the most rows it takes; zero before it is aligned.
    int LeastWidth() const;
    // The strip's width with its buttons in one row; zero before it is aligned.
    int OneRowWidth() const;

    QWidget* Toolbar() const { return toolbar_; }
    QComboBox* ScaleCombo() const { return combo_; }
    QAction* Button(const std::string& key) const;
    QToolButton* ButtonWidget(const std::string& key) const;

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // The strip laid out with its buttons perRow to a row.
    QSize LayOut(int perRow);
    // The toolbar's left edge (twips): right of the scale list, keeping the designed gap.
    double ToolbarLeftTwips() const;
    // The strip's width with its buttons perRow to a row.
    int StripWidthFor(int perRow) const;

    QWidget* toolbar_ = nullptr;
    QComboBox* combo_ = nullptr;
    std::map<std::string, QAction*> buttons_;
    std::vector<QToolButton*> buttonWidgets_;
    int side_ = 0;  // a square button's side, pixels
    int perRow_ = 0;
    bool applying_ = false;
};

// Windows key codes of the keys the relay knows, from a Qt key.
int PlatformKeyCode(int qtKey);

}  // namespace vp
