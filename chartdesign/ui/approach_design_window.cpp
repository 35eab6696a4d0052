// SPDX-License-Identifier: GPL-3.0-or-later
#include "chartdesign/ui/approach_design_window.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

#include "chartdesign/approach_rules.h"
#include "chartdesign/design_spins.h"
#include "chartdesign/ui/combo_list_box.h"
#include "chartdesign/ui/leg_name_dialog.h"
#include "charts/fix_editing.h"
#include "mainwindow/ui/qt_place_dialog.h"
#include "platform/ui/stays_on_top.h"

namespace vp {

ApproachDesignWindow::ApproachDesignWindow(DesignWindowConfig config, ChartDesignState& design,
                                           ChartEnv env, DesignMapServices map, DesignShell* shell,
                                           int32_t& stayOnTop,
                                           std::unique_ptr<TerminalShell> terminal,
                                           TerminalSettings settings, QWidget* parent)
    : DesignWindowBase(std::move(config), design, env, std::move(map), shell, stayOnTop, parent),
      terminal_(std::move(terminal)),
      settings_(settings) {
    // "&Add" appends an initial-approach leg, "&Name" renames a leg: no leg dialog here.
    NewLegButton()->setObjectName("CB_NewIAF");
    LegPropButton()->setObjectName("CB_AppName");
    LegPropButton()->setText("&Name");
    SizeAirportList(AirportComboWidget(), settings_.IcaoFirst);
    // Created without a parent; adding it to the layout of F_Airport hands it to that frame, which
    // then deletes it.
    runways_ = new QComboBox;
    runways_->setObjectName("CB_Rwy");
    // Sets the value, not the widget: SyncKindControls carries it over to the combo.
    ac_.Runways.Enabled = false;
    Controls().Legs.Enabled = false;  // until a runway is chosen
    if (auto* frame = findChild<QGroupBox*>("F_Airport"))
        if (auto* grid = qobject_cast<QGridLayout*>(frame->layout())) {
            grid->addWidget(new QLabel(" Runway "), 2, 0);
            grid->addWidget(runways_, 2, 1);
        }
    Controls().AltitudeTypes.Add("L", kAltitudeApproach);

    // Qt sends activated for a user's choice only, not when code changes the index, so refilling
    // the combos in SyncKindControls does not start these handlers again.
    connect(AirportComboWidget(), qOverload<int>(&QComboBox::activated), this,
            [this](int index) { AirportChosen(index); });
    connect(runways_, qOverload<int>(&QComboBox::activated), this,
            [this](int index) { RunwayChosen(index); });
    connect(NewLegButton(), &QPushButton::clicked, this,
            [this] { RunHandler([&] { AddInitialApproachLegToWindow(*this); }); });
    connect(LegPropButton(), &QPushButton::clicked, this, [this] { RunLegNameDialog(); });
}

void ApproachDesignWindow::ListAirports() {
    // FillAirportList selects a row only when it finds exactly one airport. A selection made by
    // code sends no activated signal, so AirportChosen is called directly below.
    FillAirportList(ac_.Airports, Env().Airports(), terminal_->MapViewRect(), settings_.IcaoFirst);
    ControlsChanged();
    // An only airport is chosen at once, as its selection's click would.
    if (ac_.Airports.Selected >= 0) AirportChosen(ac_.Airports.Selected);
}

void ApproachDesignWindow::AirportChosen(int index) {
    // The row goes into ac_ first because ChooseApproachAirport is given the choice through it and
    // not as a parameter. RunwayChosen works the same way.
    ac_.Airports.Selected = index;
    RunHandler([&] { ChooseApproachAirport(*terminal_, *this, ac_, Env().Airports()); });
}

void ApproachDesignWindow::RunwayChosen(int index) {
    ac_.Runways.Selected = index;
    RunHandler([&] { ChooseApproachRunway(*terminal_, *this, ac_, settings_); });
}

void ApproachDesignWindow::ShowLoadedChart() {
    ShowStoredApproach(*terminal_, *this, ac_, settings_);
}

LegNameDialogResult ApproachDesignWindow::RunLegNameDialog() {
    // A topmost window would hide its own dialog: it stays behind while the dialog is open.
    const bool topmost = Controls().StayOnTop;
    if (topmost) {
        SetStaysOnTop(this, false);
    }
    // Starts as cancelled, so that is the answer if RenameLegByDialog does not get to assign one.
    LegNameDialogResult result = kLegNameCancelled;
    RunHandler([&] {
        result = RenameLegByDialog(*this, [&](LegNameValues& values) {
            LegNameDialogWindow dialog(values, ChartOf(), this);
            PlaceDialog(this, &dialog, -1, kNoDesignCascade);
            // nameDialog_ points to a dialog on the stack, so it is set only around exec and
            // cleared before the dialog is destroyed.
            nameDialog_ = &dialog;
            const int answer = dialog.exec();
            nameDialog_ = nullptr;
            // Closing the dialog in another way than by accepting it counts as cancelled.
            return answer == QDialog::Accepted ? kLegNameOk : kLegNameCancelled;
        });
    });
    // Uses the value read before the dialog opened, so the window is raised again exactly when it
    // was lowered above.
    if (topmost) {
        SetStaysOnTop(this, true);
    }
    return result;
}

void ApproachDesignWindow::SyncKindControls() {
    // Values flow one way here, from ac_ to the widgets, so a lasting change has to be made in
    // ac_.
    ShowCombo(AirportComboWidget(), ac_.Airports);
    ShowCombo(runways_, ac_.Runways);
    NewLegButton()->setEnabled(ac_.NewIafEnabled);
    LegPropButton()->setEnabled(ac_.AppNameEnabled);
    // The tabs edit the chart's rows: none exist until a runway is chosen.
    TabsWidget()->setEnabled(ac_.TabEnabled);
}

void ApproachDesignWindow::SpinRowAltitude(float step) {
    const int32_t row = Row();
    // Row 0 and rows past the index have no leg behind them and are ignored. The leg number is
    // checked as well before it is used as an index into Legs.
    if (row < 1 || row > RowIndex().UpperBound()) return;
    const Chart& chart = ChartOf();
    const int32_t leg = RowIndex()[row].Leg;
    if (leg < 1 || leg > chart.Legs.UpperBound()) return;
    const AltitudeSpin spin = ApproachAltitudeSpin(chart, chart.Legs[leg].LegType, step);
    SpinFixAltitude(*this, row, spin.StepFt, spin.Minimum);
}

void ApproachDesignWindow::ChooseSegmentNavaid(int slot, int32_t navaid) {
    ChooseApproachNavaid(*this, slot, navaid, Row());
}

void ApproachDesignWindow::ChooseAltitudeType(int32_t altitudeType) {
    // The type is set first so that the spin by 0 that follows works with the new restriction.
    // While the form is being filled, only the type is set.
    SetAltitudeType(*this, Row(), altitudeType);
    // The new restriction's limits at once; "=" also puts an ILS-fixed fix on the glide slope.
    if (Design().DesignFormFilling == 0) SpinRowAltitude(0);
}

}  // namespace vp
