// SPDX-License-Identifier: GPL-3.0-or-later
#include "scenery/ui/area_chooser_dialog.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "platform/ui/close_request.h"
#include "platform/ui/painter_canvas.h"
#include "platform/ui/stored_text_note.h"
#include "platform/ui/text_box_room.h"

namespace vp {

// Lets the pilot pick a scenery area and carry out the one command the window was opened for. The
// choice and its rules live in chooser_; the widgets pass rows and clicks to it and are then
// redrawn from its answers, so after a change they must be refreshed through FillList or
// ShowSelection. Load and Add hand the chooser's request to loader_ and then accept, Edit only
// notes an index for the caller, and Delete stays in the window.
SelArea::SelArea(AreaChooserCommand command, const std::filesystem::path& home, AreaState& areas,
                 AreaLoader loader, QWidget* parent)
    : QDialog(parent), chooser_(home, areas), loader_(std::move(loader)) {
    setObjectName(QStringLiteral("SelArea"));
    setWindowTitle(QStringLiteral("Select Area"));
    setModal(true);

    L_Area = new QListWidget(this);
    auto* description = new QGroupBox(QStringLiteral("Description"), this);
    T_Descr = new QPlainTextEdit(description);
    T_Descr->setTabChangesFocus(true);
    MarkTextNotStored(T_Descr);  // the chosen area's description, shown, never written back
    (new QVBoxLayout(description))->addWidget(T_Descr);

    F_LoadMode = new QGroupBox(QStringLiteral("Load from:"), this);
    O_LoadFrom[kFromBgl] = new QRadioButton(QStringLiteral("BGL"), F_LoadMode);
    O_LoadFrom[kFromDatabase] = new QRadioButton(QStringLiteral("Database"), F_LoadMode);
    auto* modes = new QHBoxLayout(F_LoadMode);
    modes->addWidget(O_LoadFrom[kFromBgl]);
    modes->addWidget(O_LoadFrom[kFromDatabase]);

    CB_Load = new QPushButton(QStringLiteral("&Load"), this);
    CB_Add = new QPushButton(QStringLiteral("&Add"), this);
    CB_Edit = new QPushButton(QStringLiteral("&Edit"), this);
    CB_Del = new QPushButton(QStringLiteral("&Delete"), this);
    CB_Exit = new QPushButton(QStringLiteral("Exi&t"), this);
    const struct {
        QPushButton* button;
        AreaChooserCommand command;
    } commandButtons[] = {{CB_Load, AreaChooserCommand::Load},
                          {CB_Add, AreaChooserCommand::Add},
                          {CB_Edit, AreaChooserCommand::Edit},
                          {CB_Del, AreaChooserCommand::Delete}};
    auto* buttons = new QHBoxLayout;
    for (const auto& b : commandButtons) {
        // Push buttons in a dialog are auto-default unless told otherwise, and Enter pressed in
        // the list could then set off a command.
        b.button->setAutoDefault(false);
        // All four buttons exist whatever the command is, so the public pointers are valid, but
        // only the one asked for is seen.
        b.button->setVisible(b.command == command);
        buttons->addWidget(b.button);
    }
    buttons->addStretch();
    CB_Exit->setAutoDefault(false);
    buttons->addWidget(CB_Exit);
    // The load mode matters only to loading and adding.
    F_LoadMode->setVisible(command == AreaChooserCommand::Load ||
                           command == AreaChooserCommand::Add);

    auto* column = new QWidget(this);
    auto* right = new QVBoxLayout(column);
    right->setContentsMargins(0, 0, 0, 0);
    right->addWidget(description, 1);
    right->addWidget(F_LoadMode);
    // A wider window widens the list of names; the description keeps its width, unless the
    // screen leaves no more room for the names: it narrows before a name is cut.
    GiveWidthToTexts(column);
    auto* top = new QHBoxLayout;
    top->addWidget(L_Area, 1);
    top->addWidget(column);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addLayout(buttons);
    resize(440, 260);

    connect(L_Area, &QListWidget::currentRowChanged, this, [this] { L_Area_Click(); });
    // One connection serves both choices: the two buttons exclude each other in their group box,
    // so BGL going off means Database went on.
    connect(O_LoadFrom[kFromBgl], &QRadioButton::toggled, this,
            [this](bool on) { chooser_.ChooseFromBgl(on); });
    connect(CB_Load, &QPushButton::clicked, this, [this] { CB_Load_Click(); });
    connect(CB_Add, &QPushButton::clicked, this, [this] { CB_Add_Click(); });
    connect(CB_Edit, &QPushButton::clicked, this, [this] { CB_Edit_Click(); });
    connect(CB_Del, &QPushButton::clicked, this, [this] { CB_Del_Click(); });
    connect(CB_Exit, &QPushButton::clicked, this, &QDialog::reject);
    // No close box, no minimise or maximise box: the buttons close the chooser, a close request
    // as Exit.
    RemoveCloseBox(*this, *CB_Exit);

    // The chooser must be opened before the list is filled, since FillList takes both the rows and
    // the selected position from it.
    chooser_.Open();
    FillList();
    // A long area name shows whole.
    WidenForTexts(this);
}

// Rebuilds the rows from the chooser. Row numbers must equal positions in Items(), because
// L_Area_Click passes a row straight to Select and SelectedPosition comes back as a row.
void SelArea::FillList() {
    {
        // Clearing and refilling would otherwise emit row changes, and L_Area_Click would
        // overwrite the chooser's selection with rows passed on the way. The block ends before
        // ShowSelection, which then runs once.
        const QSignalBlocker quiet(L_Area);
        L_Area->clear();
        for (const AreaChooserItem& item : chooser_.Items()) {
            auto* row = new QListWidgetItem(FromCp1252(item.Name), L_Area);
            row->setData(Qt::UserRole, item.Index);
        }
        L_Area->setCurrentRow(chooser_.SelectedPosition());
    }
    ShowSelection();
}

void SelArea::ShowSelection() {
    const bool selected = chooser_.SelectedPosition() >= 0;
    // Set before the early return, so that the buttons follow the chooser also when no area is
    // selected.
    CB_Del->setEnabled(chooser_.DeleteEnabled());
    CB_Edit->setEnabled(chooser_.EditEnabled());
    if (!selected) return;
    T_Descr->setPlainText(FromCp1252(chooser_.Description()));
    // Checking a button here only shows the chooser's state; without the block it would come back
    // through ChooseFromBgl as if the pilot had chosen. Only the BGL button is connected, so
    // blocking that one is enough.
    const QSignalBlocker quiet(O_LoadFrom[kFromBgl]);
    O_LoadFrom[kFromDatabase]->setEnabled(chooser_.DatabaseEnabled());
    O_LoadFrom[chooser_.FromBgl() ? kFromBgl : kFromDatabase]->setChecked(true);
}

void SelArea::L_Area_Click() {
    chooser_.Select(L_Area->currentRow());
    ShowSelection();
}

void SelArea::CB_Load_Click() {
    const auto request = chooser_.Load();
    // Without a request nothing is loaded and the window stays open for another choice.
    if (!request) return;
    // The chooser stays on screen while the area loads.
    if (loader_) loader_(*request);
    accept();
}

void SelArea::CB_Add_Click() {
    const auto request = chooser_.Add();
    if (!request) return;
    // Unlike Load, the window leaves the screen before the loader runs; accept() afterwards still
    // gives the dialog its accepted result.
    hide();
    if (loader_) loader_(*request);
    accept();
}

void SelArea::CB_Edit_Click() {
    // Only an accepted edit sets editedIndex_, so a caller reading 0 knows there is nothing to
    // edit.
    const auto index = chooser_.Edit();
    if (!index) return;
    // The area editor opens after the chooser has closed.
    editedIndex_ = *index;
    accept();
}

void SelArea::CB_Del_Click() {
    // After a deletion the rows are rebuilt, so that they match the chooser's positions again;
    // otherwise the list stays as it is.
    if (chooser_.Delete()) FillList();
}

}  // namespace vp
