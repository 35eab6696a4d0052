// SPDX-License-Identifier: GPL-3.0-or-later
// The area chooser window "Select Area": the scenery areas by name and the one command button
// of its opening (Load, Add, Edit or Delete). Modal; Exit or Esc closes it without doing
// anything.
#pragma once

#include <QDialog>
#include <array>
#include <filesystem>
#include <functional>

#include "scenery/areas/area_chooser.h"

class QGroupBox;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace vp {

// The scenery load the Load and Add buttons start in the main window.
using AreaLoader = std::function<bool(const AreaLoadRequest&)>;

// Without signals or slots of its own (the buttons connect to lambdas), so it needs no moc.
class SelArea : public QDialog {
  public:
    SelArea(AreaChooserCommand command, const std::filesystem::path& home, AreaState& areas,
            AreaLoader loader, QWidget* parent = nullptr);

    // Index of O_LoadFrom.
    static constexpr int kFromDatabase = 0;
    static constexpr int kFromBgl = 1;

    QListWidget* L_Area;
    QPlainTextEdit* T_Descr;
    QGroupBox* F_LoadMode;
    std::array<QRadioButton*, 2> O_LoadFrom{};
    QPushButton* CB_Load;
    QPushButton* CB_Add;
    QPushButton* CB_Edit;
    QPushButton* CB_Del;
    QPushButton* CB_Exit;

    const AreaChooser& Chooser() const { return chooser_; }
    // After an accepted Edit: the AreaList index the area editor is to open; else 0.
    int32_t EditedAreaIndex() const { return editedIndex_; }

    void L_Area_Click();
    void CB_Load_Click();
    void CB_Add_Click();
    void CB_Edit_Click();
    void CB_Del_Click();

  private:
    void FillList();
    void ShowSelection();

    AreaChooser chooser_;
    AreaLoader loader_;
    int32_t editedIndex_ = 0;
};

}  // namespace vp
