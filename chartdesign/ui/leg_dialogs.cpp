// SPDX-License-Identifier: GPL-3.0-or-later
#include "chartdesign/ui/leg_dialogs.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

#include "chartdesign/ui/combo_list_box.h"
#include "chartdesign/ui/leg_dialog_parts.h"
#include "platform/ui/literal_caption.h"
#include "platform/ui/name_box_text.h"

namespace vp {
namespace {

// Every tab's caption whole on the strip, whatever the desktop's font: the dialog is as wide as
// its tabs need.
void WholeTabs(QTabWidget& tabs) {
    // The first setting keeps tabs from scrolling out of sight, the second keeps their captions
    // from being shortened to an ellipsis.
    tabs.setUsesScrollButtons(false);
    tabs.setElideMode(Qt::ElideNone);
}

// Shows a stored 8-bit text in a box. The edit's signals are blocked meanwhile, so filling it from
// the values does not look like typing to whoever listens to it.
void SetText(QLineEdit* edit, const std::string& text) {
    const QSignalBlocker block(edit);
    ShowNameText(edit, FromCp1252(text));
}

// A tab page: the "Identification" frame `frame` on top, its own rows below it.
struct TabPage {
    QWidget* Page;
    QFormLayout* Frame;
    QFormLayout* Rows;
};
// The page comes back without a parent and belongs to the tab widget once the caller passes it to
// addTab. The frame and both layouts hang on the page, so the returned pointers live as long as it
// does.
TabPage IdentificationTab(const char* frame) {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    auto* box = Named(new QGroupBox("Identification"), frame);
    auto* frameRows = new QFormLayout(box);
    auto* rows = new QFormLayout;
    layout->addWidget(box);
    layout->addLayout(rows);
    return {page, frameRows, rows};
}

}  // namespace

// values and chart are held by reference and must outlive the dialog. Each combo choice takes the
// same path: Read saves what was typed, the chosen index goes into v_, a chart function works on
// v_, and Show brings the result back to the controls.
SidLegDialogWindow::SidLegDialogWindow(SidLegValues& values, const Chart& chart, QWidget* parent)
    : QDialog(parent), v_(values), chart_(chart) {
    ToolWindow(this, kSidLegDialogCaption);
    auto* layout = new QVBoxLayout(this);
    tabs_ = Named(new QTabWidget, "TAB_Main");
    WholeTabs(*tabs_);
    const TabPage runway = IdentificationTab("F_NameRWY");
    idRwy_ = Named(new QLineEdit, "T_IdRWY");
    nameRwy_ = Named(new QLineEdit, "T_NameRWY");
    rwy_ = Named(new QComboBox, "CB_Rwy");
    entry_ = Named(new QComboBox, "CB_SIDEntry");
    runway.Frame->addRow("Revision", idRwy_);
    runway.Frame->addRow("RWY", nameRwy_);
    runway.Rows->addRow("Departure Runway", rwy_);
    runway.Rows->addRow("Enter SID at", entry_);
    const TabPage sidTab = IdentificationTab("Frame1");
    id_ = Named(new QLineEdit, "T_Id");
    name_ = Named(new QLineEdit, "T_Name");
    // Both radio buttons end up in the same frame, so Qt makes them exclusive, and Read needs to
    // look at only one of them.
    sid_ = Named(new QRadioButton("SID"), "OPT_SIDorTrans(0)");
    transition_ = Named(new QRadioButton("Transition"), "OPT_SIDorTrans(1)");
    nameTrans_ = Named(new QComboBox, "CB_NameTrans");
    exit_ = Named(new QComboBox, "CB_SIDExit");
    // Form labels take a plain ampersand as the mark of a shortcut key, hence the literal caption.
    sidTab.Frame->addRow(LiteralCaption("Id & Rev."), id_);
    sidTab.Frame->addRow("Name", name_);
    sidTab.Frame->addRow(sid_, transition_);
    sidTab.Frame->addRow("Name like Waypoint", nameTrans_);
    sidTab.Rows->addRow("Branch from SID at", exit_);
    tabs_->addTab(runway.Page, "Runway specific");
    tabs_->addTab(sidTab.Page, "SID/Transition");
    layout->addWidget(tabs_);
    // OkEnabled is passed once, here, so the values must be loaded before the window is built.
    OkCancelRow(
        this, layout, [this] { Read(); }, {idRwy_, nameRwy_, id_, name_}, v_.OkEnabled);
    // activated is emitted for the user's own choice only. The indexes that Show sets therefore do
    // not run these handlers again.
    connect(rwy_, qOverload<int>(&QComboBox::activated), this, [this](int i) {
        // Read has to come first: Show rewrites the boxes from v_, and anything typed since the
        // last Read would be lost.
        Read();
        v_.Runways.Selected = i;
        SidRunwayChosen(v_, chart_, v_.Leg == 0);
        Show();
    });
    connect(exit_, qOverload<int>(&QComboBox::activated), this, [this](int i) {
        Read();
        v_.Exit.Selected = i;
        SidExitChosen(v_, chart_);
        Show();
    });
    connect(nameTrans_, qOverload<int>(&QComboBox::activated), this, [this](int i) {
        Read();
        // Read does not take this box's index, so the choice reaches the values only here.
        v_.FixNames.Selected = i;
        SidFixNameChosen(v_, chart_);
        Show();
    });
    Show();
}

// Writes v_ to the controls; unlike QWidget::show it does not make the window visible.
void SidLegDialogWindow::Show() {
    // The tab is chosen before the tabs are switched on or off, because Qt leaves a current tab
    // that gets disabled. In a new window with Tab 0 and only the second tab enabled, the dialog
    // opens on tab 1, and the next Read stores 1.
    tabs_->setCurrentIndex(v_.Tab);
    tabs_->setTabEnabled(0, v_.RunwayTabEnabled);
    tabs_->setTabEnabled(1, v_.SidTabEnabled);
    SetText(idRwy_, v_.IdRwy);
    SetText(nameRwy_, v_.NameRwy);
    SetText(id_, v_.Id);
    SetText(name_, v_.Name);
    ShowCombo(rwy_, v_.Runways);
    ShowCombo(entry_, v_.Entry);
    ShowCombo(exit_, v_.Exit);
    ShowCombo(nameTrans_, v_.FixNames);
    // Exactly one of these two calls passes true, and that one clears the other button. Passing
    // false alone would not do, since Qt ignores unchecking the checked button of an exclusive
    // pair.
    sid_->setChecked(v_.Sid);
    transition_->setChecked(!v_.Sid);
    transition_->setEnabled(v_.TransitionEnabled);
    // Runway entries name their airport ("RWY 26R (Muenchen Franz-Josef Strauss)"): the
    // boxes are as wide as their longest entry.
    comboWidths_.Fit(*this);
}

// Takes the user's input back into v_, for OK and before each combo choice is handled. The open
// tab is stored too, so that the Show after a choice stays on it. A combo with nothing selected
// gives -1.
void SidLegDialogWindow::Read() {
    v_.Tab = tabs_->currentIndex();
    v_.IdRwy = ToCp1252(idRwy_->text());
    v_.NameRwy = ToCp1252(nameRwy_->text());
    v_.Id = ToCp1252(id_->text());
    v_.Name = ToCp1252(name_->text());
    v_.Runways.Selected = rwy_->currentIndex();
    v_.Entry.Selected = entry_->currentIndex();
    v_.Exit.Selected = exit_->currentIndex();
    v_.Sid = sid_->isChecked();
}

// Builds both forms of the dialog, the two tabs and the single main frame, and leaves it to Show
// which one is seen. values and chart are kept by reference and must outlive the window.
StarLegDialogWindow::StarLegDialogWindow(StarLegValues& values, const Chart& chart, QWidget* parent)
    : QDialog(parent), v_(values), chart_(chart) {
    ToolWindow(this, kStarLegDialogCaption);
    auto* layout = new QVBoxLayout(this);
    tabs_ = Named(new QTabWidget, "TAB_Main");
    WholeTabs(*tabs_);
    const TabPage trans = IdentificationTab("F_NameRWY");
    idTrans_ = Named(new QLineEdit, "T_IdTrans");
    nameTrans_ = Named(new QLineEdit, "T_NameTrans");
    transNames_ = Named(new QComboBox, "CB_TransName");
    entry_ = Named(new QComboBox, "CB_STAREntry");
    trans.Frame->addRow(LiteralCaption("ID & Rev."), idTrans_);
    trans.Frame->addRow("Name", nameTrans_);
    trans.Frame->addRow("Name like Waypoint", transNames_);
    trans.Rows->addRow("Enter STAR at", entry_);
    const TabPage via = IdentificationTab("Frame1");
    idVia_ = Named(new QLineEdit, "T_IdVia");
    nameVia_ = Named(new QLineEdit, "T_NameVia");
    viaNames_ = Named(new QComboBox, "CB_ViaName");
    exit_ = Named(new QComboBox, "CB_STARExit");
    via.Frame->addRow(LiteralCaption("ID & Rev."), idVia_);
    via.Frame->addRow("Name", nameVia_);
    via.Frame->addRow("Name like Waypoint", viaNames_);
    via.Rows->addRow("Branch from STAR at", exit_);
    tabs_->addTab(trans.Page, "Transition");
    tabs_->addTab(via.Page, "Via");
    mainFrame_ = Named(new QGroupBox("Identification"), "F_STARMain");
    auto* mf = new QFormLayout(mainFrame_);
    nameMain_ = Named(new QLineEdit, "T_NameMain");
    idMain_ = Named(new QLineEdit, "T_IdMain");
    mainNames_ = Named(new QComboBox, "CB_NameMain");
    mf->addRow("Name", nameMain_);
    mf->addRow("Revision", idMain_);
    mf->addRow("Name like Waypoint", mainNames_);
    layout->addWidget(tabs_);
    layout->addWidget(mainFrame_);
    OkCancelRow(this, layout, [this] { Read(); },
                {idTrans_, nameTrans_, idVia_, nameVia_, idMain_, nameMain_});
    // One wiring for the three name boxes: list says which member of v_ takes the index, event
    // which function then works on the values. Both are captured by value, because the handler
    // runs long after this helper's parameters are gone.
    auto chosen = [this](QComboBox* box, ComboList StarLegValues::*list,
                         void (*event)(StarLegValues&, const Chart&)) {
        connect(box, qOverload<int>(&QComboBox::activated), this, [this, list, event](int i) {
            // Saves the typed texts before Show rewrites them. Read leaves the three name lists
            // alone, so the index is stored separately, ahead of event.
            Read();
            (v_.*list).Selected = i;
            event(v_, chart_);
            Show();
        });
    };
    chosen(transNames_, &StarLegValues::TransNames, &StarTransNameChosen);
    chosen(viaNames_, &StarLegValues::ViaNames, &StarViaNameChosen);
    chosen(mainNames_, &StarLegValues::MainNames, &StarMainNameChosen);
    Show();
}

void StarLegDialogWindow::Show() {
    // One flag drives both calls, so the tabs and the main frame are never shown together. The
    // hidden boxes are still filled here and read back by Read, so their values make the round
    // trip as well.
    tabs_->setVisible(!v_.MainFrame);
    mainFrame_->setVisible(v_.MainFrame);
    tabs_->setCurrentIndex(v_.Tab);
    tabs_->setTabEnabled(0, v_.TransitionTabEnabled);
    tabs_->setTabEnabled(1, v_.ViaTabEnabled);
    SetText(idTrans_, v_.IdTrans);
    SetText(nameTrans_, v_.NameTrans);
    SetText(idVia_, v_.IdVia);
    SetText(nameVia_, v_.NameVia);
    SetText(idMain_, v_.IdMain);
    SetText(nameMain_, v_.NameMain);
    ShowCombo(transNames_, v_.TransNames);
    ShowCombo(entry_, v_.Entry);
    ShowCombo(viaNames_, v_.ViaNames);
    ShowCombo(exit_, v_.Exit);
    ShowCombo(mainNames_, v_.MainNames);
    // Comes last, when the combos hold their new entries.
    comboWidths_.Fit(*this);
}

// Collects all six texts whichever form is visible, and the two leg entry and exit choices. The
// flags that enable or hide parts are not read, since the user cannot change them here.
void StarLegDialogWindow::Read() {
    v_.Tab = tabs_->currentIndex();
    v_.IdTrans = ToCp1252(idTrans_->text());
    v_.NameTrans = ToCp1252(nameTrans_->text());
    v_.IdVia = ToCp1252(idVia_->text());
    v_.NameVia = ToCp1252(nameVia_->text());
    v_.IdMain = ToCp1252(idMain_->text());
    v_.NameMain = ToCp1252(nameMain_->text());
    v_.Entry.Selected = entry_->currentIndex();
    v_.Exit.Selected = exit_->currentIndex();
}

}  // namespace vp
