// SPDX-License-Identifier: GPL-3.0-or-later
// The flight-plan file dialog "File Flightplan": opens (modeless), saves under a name (modal),
// renames and deletes stored plans in the tree of the plans around the visible map. The engine
// half (FileAdvModel) decides; this window shows it and forwards the clicks.
#pragma once

#include <QDialog>
#include <memory>

#include "core/ui/tree_widget_binding.h"
#include "flightplan/plan_file_dialog_model.h"
#include "flightplan/plan_store_commands.h"

class QGroupBox;
class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace vp {

class FAdventure;
class Main;

// Without signals or slots of its own (controls connect to lambdas), so it needs no moc.
class FileAdv : public QDialog {
  public:
    FileAdv(DataStore& store, PlanState& plans, FileAdvServices services,
            QWidget* parent = nullptr);
    ~FileAdv() override;

    // Form_Load over the visible map rectangle; false when the dialog closes at once.
    bool FormLoad(const ViewRect& view);

    QGroupBox* Frame1 = nullptr;
    QTreeWidget* TV_Main = nullptr;
    QGroupBox* Frame2 = nullptr;
    QLineEdit* T_AdvName = nullptr;
    QPushButton* C_Load = nullptr;
    QPushButton* C_Save = nullptr;
    QPushButton* C_Rename = nullptr;
    QPushButton* C_Del = nullptr;
    QPushButton* C_Cancel = nullptr;

    void C_Load_Click();
    void C_Save_Click();
    void C_Rename_Click();
    void C_Del_Click();

    FileAdvModel& Model() { return model_; }
    TreeWidgetBinding& Binding() { return *binding_; }

  protected:
    void reject() override;  // Escape and the close box: as Cancel

  private:
    void BuildControls();
    void ShowState();

    FileAdvModel model_;
    PlanState& plans_;
    std::unique_ptr<TreeWidgetBinding> binding_;
};

// The opener of ShowOpenFlightPlanDialog and ShowSaveFlightPlanAsDialog over main's store and
// map view: Open beside nothing, modeless; Save As modal, centred on the main window.
PlanFileDialogOpener MakePlanFileDialogOpener(Main& main, FAdventure& planWindow);
// SaveAdvAs: Save As of the open plan centred on the flight-plan window; the dialog's result.
int SaveAdvAs(Main& main, FAdventure& planWindow);
// Hands the opener to the flight-plan window (Open Flightplan, Save, Save As).
void InstallPlanFileDialog(Main& main, FAdventure& planWindow);

}  // namespace vp
