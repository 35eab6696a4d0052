// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow/ui/option_dialog_targets.h"

#include <QPointer>

#include "core/magvar/mag_var.h"
#include "mainwindow/ui/color_options_dialog.h"
#include "mainwindow/ui/color_picker.h"
#include "mainwindow/ui/main_window.h"
#include "mainwindow/ui/qt_place_dialog.h"
#include "mainwindow/ui/various_options_dialog.h"
#include "mainwindow/ui/visual_options_dialog.h"
#include "scenery/ui/scan_statistics_window.h"

namespace vp {

namespace {

// Binds menu targets to functions that build a dialog, place it on the main window and show it.
// The colour options stay open beside the main window while work goes on; the others run modally
// on the stack and are gone when exec returns. The handlers hold main by reference, so it must
// outlive them.
constexpr int kPlaceBesideMain = 0;
constexpr int kPlaceCentred = -1;

// At most one colour dialog is kept: while open points to one, a second call only brings it to the
// front.
void OpenColorOptions(Main& main, ColorPicker& picker, QPointer<FOptionsColor>& open) {
    if (open) {
        open->raise();
        open->activateWindow();
        return;
    }
    ColorOptionsHooks hooks;
    hooks.DrawMap = [&main] { main.DrawMap(); };
    hooks.SetMapBackground = [&main](int32_t colour) { main.SetMapBackground(colour); };
    auto* dialog = new FOptionsColor(main.Core(), picker, std::move(hooks), &main);
    // Deleting the finished dialog clears the QPointer by itself, so the next call builds a new
    // one.
    QObject::connect(dialog, &QDialog::finished, dialog, &QObject::deleteLater);
    open = dialog;
    // Placed before show, because PlaceDialog finishes its work in the Show event of a hidden
    // window.
    PlaceDialog(&main, dialog, kPlaceBesideMain, kNoDesignCascade);
    dialog->show();
}

// The main window's side of the general options; the plan and design windows add theirs.
void JoinVariousOptions(Main& main) {
    // Sets three members of the main window's own hooks in place; hooks joined from elsewhere keep
    // their values.
    VariousOptionsHooks& hooks = main.OptionsHooks();
    hooks.LoadMagVarGrid = [](MagVarGrid& grid, const std::string& simulatorFolder) {
        return LoadMagVarGrid(grid, simulatorFolder);
    };
    hooks.LoadSimulatorWeather = [&main] { return main.LoadSimulatorWeather(); };
    hooks.DrawMap = [&main] { main.DrawMap(); };
}

void OpenVariousOptions(Main& main) {
    FOptionsVarious dialog(main.State(), main.OptionsHooks(), &main);
    PlaceDialog(&main, &dialog, kPlaceCentred, kNoDesignCascade);
    dialog.exec();
}

}  // namespace

void RegisterOptionDialogs(Main& main, std::shared_ptr<ColorPicker> picker) {
    if (!picker) picker = std::make_shared<QtColorPicker>();
    // The handler of View > Visuals draws the map after the dialog.
    main.SetMenuTarget(MainTarget::MnuViewVisuals, [&main] {
        FVisualOptions dialog(main.Core().Settings.Views, &main);
        PlaceDialog(&main, &dialog, kPlaceCentred, kNoDesignCascade);
        dialog.exec();
    });
    // Shared with the handler so that the pointer to the open dialog outlasts this function and is
    // the same at each menu call. The handler holds picker the same way, since the dialog gets it
    // only by reference.
    auto colorDialog = std::make_shared<QPointer<FOptionsColor>>();
    main.SetMenuTarget("MnuExtrasOptionsColor", [&main, picker, colorDialog] {
        OpenColorOptions(main, *picker, *colorDialog);
    });
    JoinVariousOptions(main);
    main.SetMenuTarget("MnuExtrasOptionsVarious", [&main] { OpenVariousOptions(main); });
    main.SetMenuTarget("MenuDevBGLStat", [&main] {
        Form1 window(main.State().Scan.OpcodeCounts, main.Scenery(), &main);
        window.exec();
    });
}

}  // namespace vp
