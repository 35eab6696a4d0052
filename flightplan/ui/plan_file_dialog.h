// SPDX-License-Identifier: GPL-3.0-or-later
// The flight-plan file dialog "File Flightplan": opens (modeless), saves under a name (modal),
// renames and deletes stored plans in the tree of the plans around the visible map. The engine
// half (FileAdvModel) decides; this window shows it and forwards the clicks.
#pragma once

#include "charts/ui/catalogue_file_dialog.h"
#include "flightplan/plan_file_dialog_model.h"
#include "flightplan/plan_store_commands.h"

namespace vp {

class FAdventure;
class Main;

// Without signals or slots of its own (controls connect to lambdas), so it needs no moc.
class FileAdv : public CatalogueFileDialog {
  public:
    FileAdv(DataStore& store, PlanState& plans, FileAdvServices services,
            QWidget* parent = nullptr);
    ~FileAdv() override;

    QLineEdit* T_AdvName = nullptr;

    void C_Load_Click() override;

    FileAdvModel& Model() { return model_; }

  private:
    FileAdvModel model_;
};

// The opener of ShowOpenFlightPlanDialog and ShowSaveFlightPlanAsDialog over main's store and
// map view: Open beside nothing, modeless; Save As modal, centred on the main window.
PlanFileDialogOpener MakePlanFileDialogOpener(Main& main, FAdventure& planWindow);
// Hands the opener to the flight-plan window (Open Flightplan, Save, Save As).
void InstallPlanFileDialog(Main& main, FAdventure& planWindow);

}  // namespace vp
