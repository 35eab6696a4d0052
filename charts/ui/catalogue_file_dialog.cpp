// SPDX-License-Identifier: GPL-3.0-or-later
#include "charts/ui/catalogue_file_dialog.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/ui/catalogue_tree_images.h"
#include "mainwindow/ui/qt_place_dialog.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/default_button.h"
#include "platform/ui/name_box_text.h"
#include "platform/ui/stored_text.h"
#include "platform/ui/stored_text_note.h"
#include "platform/ui/text_box_room.h"
#include "platform/ui/whole_rows_holder.h"

namespace vp {

namespace {

// Builds and drives a dialog with a tree, a name box and five buttons over a catalogue model. Qt
// signals go to the model, and ShowState then brings its caption, button states and name back into
// the widgets. BuildControls must run before LayOutControls, which places its widgets, and before
// FormLoad, which loads the model and fills the tree, name and buttons. While the dialog mode
// equals the filling mode, changes of the name box are not passed to the model.
void Apply(QPushButton* button, const ButtonState& state) {
    button->setVisible(state.Visible);
    button->setEnabled(state.Enabled);
}

}  // namespace

CatalogueFileDialog::CatalogueFileDialog(CatalogueFileModel& model, std::string& dialogMode,
                                         const char* fillingMode, QWidget* parent)
    : QDialog(parent), model_(model), dialogMode_(dialogMode), fillingMode_(fillingMode) {}

CatalogueFileDialog::~CatalogueFileDialog() = default;

void CatalogueFileDialog::BuildControls(const QString& treeCaption, const QString& nameCaption,
                                        NameReports reports) {
    // Each widget is given a parent, so Qt deletes it together with the dialog.
    Frame1 = new QGroupBox(treeCaption, this);
    TV_Main = new QTreeWidget(Frame1);
    TV_Main->setHeaderHidden(true);
    // A long airport name is shown whole; where the tree is too narrow for it, it scrolls.
    TV_Main->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    TV_Main->header()->setStretchLastSection(false);
    Frame2 = new QGroupBox(nameCaption, this);
    name_ = new QLineEdit(Frame2);
    unstorable_ = new StoredTextNote(Frame2);
    C_Load = new QPushButton(QStringLiteral("&Load"), this);
    C_Save = new QPushButton(QStringLiteral("&Save"), this);
    C_Rename = new QPushButton(QStringLiteral("R&ename"), this);
    C_Del = new QPushButton(QStringLiteral("&Delete"), this);
    C_Cancel = new QPushButton(FromCp1252(kCancelCaption), this);

    binding_ = std::make_unique<TreeWidgetBinding>(TV_Main, model_.Tree(), CatalogueTreeImage);
    binding_->OnExpand([this](TreeNodeId id) {
        // The order matters: the model fills the branch, Sync brings it into the widget, and then
        // its width can be measured.
        BusyScope busy;
        model_.Expand(id);
        // The names the branch brings show whole.
        binding_->Sync();
        WidenForNames();
    });
    binding_->OnCollapse([this](TreeNodeId id) { model_.Collapse(id); });
    binding_->OnChoose([this](TreeNodeId id) {
        model_.NodeClick(id);
        ShowState();
    });
    // Qt sends textEdited for the user's own typing alone, but textChanged for text set by the
    // program as well; there the filling mode keeps FillName from echoing into the model.
    const auto nameSignal =
        reports == NameReports::Edits ? &QLineEdit::textEdited : &QLineEdit::textChanged;
    connect(name_, nameSignal, this, [this](const QString& text) {
        if (dialogMode_ == fillingMode_) return;
        // The tree's preview of a refused name leaves out the letters it cannot store.
        model_.NameChanged(ToCp1252(StorableLettersOf(text)));
        binding_->Sync();
        ShowState();
        // The name, in its box and as the new chart's node, shows whole as it is typed.
        WidenForNames();
    });
    unstorable_->Watch(name_, {C_Save, C_Rename});
    // The note's changes go through the same check as ShowState, so Save and Rename get one
    // consistent answer.
    unstorable_->OnChange([this] { RefuseUnstorableName(); });
    connect(C_Load, &QPushButton::clicked, this, [this] { C_Load_Click(); });
    connect(C_Save, &QPushButton::clicked, this, [this] { C_Save_Click(); });
    connect(C_Rename, &QPushButton::clicked, this, [this] { C_Rename_Click(); });
    connect(C_Del, &QPushButton::clicked, this, [this] { C_Del_Click(); });
    connect(C_Cancel, &QPushButton::clicked, this, [this] { reject(); });
}

void CatalogueFileDialog::LayOutControls() {
    auto* layout = new QVBoxLayout(this);
    (new QVBoxLayout(Frame1))->addWidget(HoldWithWholeRows(TV_Main));
    layout->addWidget(Frame1);
    auto* name = new QVBoxLayout(Frame2);
    name->addWidget(name_);
    name->addWidget(unstorable_);
    layout->addWidget(Frame2);
    auto* buttons = new QGridLayout;
    buttons->addWidget(C_Load, 0, 0);
    buttons->addWidget(C_Save, 0, 0);  // Load and Save share a place, one of them shown
    buttons->addWidget(C_Rename, 0, 1);
    buttons->addWidget(C_Del, 0, 2);
    buttons->addWidget(C_Cancel, 0, 3);
    layout->addLayout(buttons);
}

void CatalogueFileDialog::FillName(const std::string& name) {
    // The mode is kept and put back, so a fill within another fill leaves the outer one in force.
    const std::string mode = dialogMode_;
    dialogMode_ = fillingMode_;
    ShowNameText(name_, FromCp1252(name));
    dialogMode_ = mode;
}

bool CatalogueFileDialog::FormLoad(const ViewRect& view) {
    const bool open = model_.Load(view);
    binding_->Sync();
    // The tree and name are filled from the loaded model before ShowState, which compares the box
    // with the model's name.
    FillName(model_.Name());
    // With the whole name selected, the first key typed replaces it.
    name_->selectAll();
    ShowState();
    if (model_.SaveAsMode()) name_->setFocus();
    // The airports' and charts' long names show whole.
    WidenForNames();
    return open;
}

void CatalogueFileDialog::WidenForNames() {
    // Shown, the wider dialog stands again where its opener placed it, centred on its owner, or
    // where the pilot moved it.
    GrowInPlace(parentWidget(), this, kPlaceCentreOnOwner, [this] { return SizeForTexts(this); });
}

void CatalogueFileDialog::ShowState() {
    setWindowTitle(FromCp1252(model_.Caption()));
    const FileChartButtons& b = model_.Buttons();
    Apply(C_Load, b.Load);
    Apply(C_Save, b.Save);
    Apply(C_Rename, b.Rename);
    Apply(C_Del, b.Delete);
    C_Cancel->setText(FromCp1252(b.CancelCaption));
    (b.SaveIsDefault ? C_Load : C_Save)->setDefault(false);
    SetDefaultButton(b.SaveIsDefault ? C_Save : C_Load);
    // The box is rewritten just when its storable letters differ from the model's name. AB plus a
    // letter outside Windows-1252 compares as AB, so the pilot's text stays in the box for the
    // note to explain instead of vanishing.
    if (ToCp1252(StorableLettersOf(name_->text())) != model_.Name()) FillName(model_.Name());
    // This has to come last, since the Apply calls above may have enabled Save and Rename again.
    RefuseUnstorableName();
}

void CatalogueFileDialog::RefuseUnstorableName() {
    if (IsStorable(name_->text())) {
        // The states come from the model instead of a plain enable, so a button the model holds
        // off stays off once the name is storable.
        Apply(C_Save, model_.Buttons().Save);
        Apply(C_Rename, model_.Buttons().Rename);
        return;
    }
    C_Save->setEnabled(false);
    C_Rename->setEnabled(false);
}

void CatalogueFileDialog::C_Save_Click() {
    bool saved = false;
    {
        // The inner block ends the busy pointer before the dialog closes. If the model did not
        // save, the dialog stays open.
        BusyScope busy;
        saved = model_.SaveClicked();
    }
    if (saved) done(QDialog::Accepted);
}

void CatalogueFileDialog::C_Rename_Click() {
    {
        BusyScope busy;
        model_.RenameClicked();
    }
    // The tree takes over the renamed entry first, so that the widening below measures the new
    // name.
    binding_->Sync();
    ShowState();
    // The new name shows whole in the tree.
    WidenForNames();
}

void CatalogueFileDialog::C_Del_Click() {
    {
        BusyScope busy;
        model_.DeleteClicked();
    }
    // The model decides what was deleted; tree and buttons are simply shown again from it,
    // whatever the outcome.
    binding_->Sync();
    ShowState();
}

void CatalogueFileDialog::reject() {
    // The Cancel button, the Escape key and closing the window all arrive here in Qt, so the model
    // hears of each before the dialog goes.
    model_.Cancel();
    QDialog::reject();
}

}  // namespace vp
