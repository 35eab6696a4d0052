// SPDX-License-Identifier: GPL-3.0-or-later
#include "flightplan/ui/plan_file_dialog.h"

#include "charts/chart_upkeep.h"
#include "flightplan/main_plan_state.h"
#include "flightplan/ui/plan_window.h"
#include "mainwindow/map/map_geometry.h"
#include "mainwindow/services/place_dialog.h"
#include "mainwindow/ui/main_window.h"
#include "mainwindow/ui/map_widget.h"
#include "mainwindow/ui/qt_place_dialog.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/stored_text.h"

namespace vp {

namespace {

// Connects the flight-plan catalogue dialog with the main window and the plan window. The
// installed opener builds the dialog with its services, lets it load against the current map view
// and runs it by PlanFileDialogMode: Save As blocks until it is closed, the other modes return at
// once. The OpenPlan service places the plan window, loads a slot into it and hides it again when
// that fails.
FileAdvServices ServicesOf(Main& main, FAdventure& planWindow) {
    FileAdvServices services;
    services.Label = [&main](const std::string& name, const std::string& icao) {
        return FormatAirportName(name, icao, main.Core().Settings.Various.ShowAptNamesType != 0);
    };
    services.OpenPlan = [&main, &planWindow](int32_t slot) {
        PlaceDialog(&main, &planWindow, kPlaceScreenEdge, kNoDesignCascade);
        if (planWindow.LoadFAdventure(slot)) return true;
        planWindow.hide();
        return false;
    };
    return services;
}

ViewRect MapViewOf(Main& main) {
    return main.Map() ? GetMapViewRect(main.Map()->Canvas()) : ViewRect{};
}

// Loads the dialog with the main window disabled; null when it closed itself.
FileAdv* LoadDialog(Main& main, FAdventure& planWindow, PlanState& plans, QWidget* owner) {
    auto* dialog = new FileAdv(main.State().Store, plans, ServicesOf(main, planWindow), owner);
    main.setEnabled(false);
    // The main window is enabled again before the result is looked at, so it is usable after
    // either outcome.
    const bool open = dialog->FormLoad(MapViewOf(main));
    main.setEnabled(true);
    if (!open) {
        plans.PlanFileDialogResult = -1;
        delete dialog;
        return nullptr;
    }
    PlaceDialog(owner, dialog, kPlaceCentreOnOwner, kNoDesignCascade);
    return dialog;
}

bool RunPlanFileDialog(Main& main, FAdventure& planWindow, PlanState& plans, QWidget* owner) {
    FileAdv* dialog = LoadDialog(main, planWindow, plans, owner);
    // When the dialog closed itself, only Save As still reports true; PlanFileDialogResult is -1
    // in either case.
    if (!dialog) return plans.PlanFileDialogMode == kPlanDialogSaveAs;
    if (plans.PlanFileDialogMode == kPlanDialogSaveAs) {
        dialog->exec();
        delete dialog;
        return true;
    }
    // show returns at once, so this dialog has to delete itself on closing, while the Save As
    // dialog is deleted after exec.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->show();
    return true;
}

}  // namespace

// The base class is handed model_ before that member is constructed, so its constructor may only
// keep the reference. The controls are built in the body, when model_ exists.
FileAdv::FileAdv(DataStore& store, PlanState& plans, FileAdvServices services, QWidget* parent)
    : CatalogueFileDialog(model_, plans.PlanFileDialogMode, kPlanDialogFilling, parent),
      model_(store, plans, std::move(services)) {
    setWindowTitle(FromCp1252(kFilePlanCaption));
    BuildControls(QStringLiteral("Available Flightplans:"), QStringLiteral("Flightplan Name:"),
                  NameReports::Changes);
    T_AdvName = NameBox();
    LayOutControls();
}

FileAdv::~FileAdv() = default;

void FileAdv::C_Load_Click() {
    bool opened = false;
    {
        // The busy pointer ends with this block, before the dialog closes. A failed load leaves
        // the dialog open.
        BusyScope busy;
        opened = model_.LoadSelected();
    }
    if (opened) done(QDialog::Accepted);
}

PlanFileDialogOpener MakePlanFileDialogOpener(Main& main, FAdventure& planWindow) {
    // Both windows are held by reference and must outlive the opener.
    return [&main, &planWindow](PlanState& plans) {
        return RunPlanFileDialog(main, planWindow, plans, &main);
    };
}

void InstallPlanFileDialog(Main& main, FAdventure& planWindow) {
    planWindow.SetPlanFileDialogOpener(MakePlanFileDialogOpener(main, planWindow));
}

}  // namespace vp
