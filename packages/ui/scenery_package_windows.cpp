// SPDX-License-Identifier: GPL-3.0-or-later
#include "packages/ui/scenery_package_windows.h"

#include <QApplication>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "packages/package_file_choice.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/current_choice.h"
#include "platform/ui/default_button.h"
#include "platform/ui/name_box_text.h"
#include "platform/ui/stored_text.h"
#include "platform/ui/stored_text_note.h"
#include "platform/ui/text_box_room.h"

namespace vp {

namespace {

// Two dialogs carry one scenery area out to a package file and back in as a new area. Export lists
// the exportable areas and writes the selected one with the description as edited. Import needs
// Load to succeed first, since that fills both the fields and the package that Import hands on
// together with the edited name and description. In both, a note on the typed texts decides
// whether the main button is enabled. The area state is held by reference and must outlive the
// dialog.
QPushButton* Button(QWidget* parent, const char* name, const char* text) {
    auto* b = new QPushButton(FromCp1252(text), parent);
    b->setObjectName(name);
    return b;
}

}  // namespace

FExportScn::FExportScn(const std::filesystem::path& home, const AreaState& state, QWidget* parent)
    : QDialog(parent), home_(home), state_(state) {
    setObjectName("FExportScn");
    setWindowTitle("Export Scenery Area");
    list_ = new QListWidget(this);
    list_->setObjectName("L_Exp");
    list_->setSortingEnabled(true);
    description_ = new QPlainTextEdit(this);
    description_->setObjectName("T_Exp");
    export_ = Button(this, "C_Export", "Export ...");
    SetDefaultButton(export_);
    export_->setEnabled(false);
    auto* cancel = Button(this, "C_Cancel", "Cancel");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel("Available Areas"));
    layout->addWidget(list_);
    layout->addWidget(new QLabel("Area Description"));
    layout->addWidget(description_);
    auto* note = new StoredTextNote(this);
    layout->addWidget(note);
    layout->addWidget(export_);
    layout->addWidget(cancel);
    for (int32_t i : ExportableAreas(home_, state_)) {
        auto* item =
            new QListWidgetItem(FromCp1252(state_.AreaList[static_cast<size_t>(i)].Name), list_);
        // The list sorts itself by name, so a row says nothing about the area's place in AreaList.
        // The index travels with the item instead: area 3 may stand in row 0 and still yields 3.
        item->setData(Qt::UserRole, i);
    }
    // Export needs an area and a description that is stored as typed.
    const auto setExport = [this, note] {
        // Runs on a change of the text and on a change of the selection, so neither can enable the
        // button while the other condition fails.
        export_->setEnabled(!list_->selectedItems().isEmpty() && note->Storable());
    };
    note->Watch(description_, {export_});
    note->OnChange(setExport);
    // The area chosen is the one selected; a move key chooses the only area of the list too.
    SelectCurrentOnMoveKeys(list_);
    connect(list_, &QListWidget::itemSelectionChanged, this, [this, setExport] {
        const auto items = list_->selectedItems();
        // Comes before the early return so that an emptied selection disables the button as well.
        setExport();
        if (items.isEmpty()) return;
        const int i = items[0]->data(Qt::UserRole).toInt();
        // Choosing another area replaces whatever was typed in the description.
        description_->setPlainText(FromCp1252(state_.AreaList[static_cast<size_t>(i)].Description));
    });
    connect(export_, &QPushButton::clicked, this, &FExportScn::Export);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // A long area name shows whole.
    WidenForTexts(this);
}

bool FExportScn::Export() {
    const auto items = list_->selectedItems();
    // The button is disabled without a selection, but Export is public and items[0] needs an
    // entry.
    if (items.isEmpty()) return false;
    const auto path = ChooseSceneryPackageFile(home_, false);
    if (path.empty()) return false;
    const int i = items[0]->data(Qt::UserRole).toInt();
    ShowBusyPointer(true);
    // The edited description is passed apart from the area, because state_ is const here: the edit
    // goes into the package and the stored area keeps its own text.
    const bool written = ExportSceneryArea(home_, path, ToCp1252(description_->toPlainText()),
                                           state_.AreaList[static_cast<size_t>(i)]);
    ShowBusyPointer(false);
    // After a failed write the dialog stays open with its selection and text, so the export can be
    // tried again.
    if (written) accept();
    return written;
}

FImportScn::FImportScn(const std::filesystem::path& home, AreaState& state, QWidget* parent)
    : QDialog(parent), home_(home), state_(state) {
    setObjectName("FImportScn");
    setWindowTitle("Import Scenery Area");
    auto line = [this](const char* name, bool readOnly) {
        auto* e = new QLineEdit(this);
        e->setObjectName(name);
        e->setReadOnly(readOnly);
        return e;
    };
    fileName_ = line("T_FileName", true);
    name_ = line("T_AreaNam", false);
    author_ = line("T_AreaAuthor", true);
    description_ = new QPlainTextEdit(this);
    description_->setObjectName("T_AreaDescr");
    auto* frame = new QGroupBox("Scenery Area Information", this);
    auto* form = new QFormLayout(frame);
    form->addRow("File Name:", fileName_);
    form->addRow("Area Name:", name_);
    form->addRow("Description:", description_);
    form->addRow("Source:", author_);
    auto* note = new StoredTextNote(frame);
    form->addRow(note);
    auto* import = Button(this, "C_Import", "Import ...");
    SetDefaultButton(import);
    // The area's name and description must be stored as typed.
    note->Watch(name_, {import});
    note->Watch(description_, {import});
    note->OnChange([import, note] { import->setEnabled(note->Storable()); });
    auto* cancel = Button(this, "C_Cancel", "Cancel");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addWidget(import);
    layout->addWidget(cancel);
    connect(import, &QPushButton::clicked, this, &FImportScn::Import);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

bool FImportScn::Load() {
    const auto path = ChooseSceneryPackageFile(home_, true);
    ShowBusyPointer(true);
    // A cancelled choice gives an empty path, which skips the read and ends in the same refusal as
    // an unreadable package.
    const bool read = !path.empty() && ReadSceneryPackage(path, package_);
    ShowBusyPointer(false);
    if (!read) {
        reject();
        return false;
    }
    ShowNameText(fileName_, QString::fromStdString(path.string()));
    // The prefix becomes part of the editable text, so a package area "Alps" is offered as "{I}
    // Alps" and imported under that name unless the user changes it.
    ShowNameText(name_, FromCp1252("{I} " + package_.Area.Name));
    description_->setPlainText(FromCp1252(package_.Area.Description));
    ShowNameText(author_, FromCp1252(package_.Source));
    // The package's path and the area's name show whole.
    WidenForTexts(this);
    return true;
}

int32_t FImportScn::Import() {
    ShowBusyPointer(true);
    // Name and description come from the fields, not from package_, so edits made since Load
    // count; both go back to the code page the stored texts use.
    const int32_t k = ImportSceneryPackage(home_, state_, package_, ToCp1252(name_->text()),
                                           ToCp1252(description_->toPlainText()));
    ShowBusyPointer(false);
    // Only a positive index counts as success; with 0 the dialog stays open and keeps its fields.
    if (k > 0) accept();
    return k;
}

}  // namespace vp
