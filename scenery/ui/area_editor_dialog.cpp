// SPDX-License-Identifier: GPL-3.0-or-later
#include "scenery/ui/area_editor_dialog.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <filesystem>
#include <set>
#include <string>
#include <system_error>

#include "platform/paths.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/current_choice.h"
#include "platform/ui/default_button.h"
#include "platform/ui/name_box_text.h"
#include "platform/ui/painter_canvas.h"
#include "platform/ui/plain_button.h"
#include "platform/ui/shown_path_text.h"
#include "platform/ui/stored_text.h"
#include "platform/ui/stored_text_note.h"
#include "platform/ui/text_box_room.h"
#include "platform/ui/whole_rows_holder.h"
#include "scenery/ui/folder_picker.h"

namespace vp {
namespace {

// Lets the pilot put together a scenery area from the files of the folders he browses, and name,
// describe and type it. The area itself is held by editor_: each add or delete button passes it a
// folder, names or indices, and then SetSelectedList and AfterListChange redraw the list, size and
// buttons from it, in that order. fileFolder_ ties the folder picker, the file list and the Add
// buttons together. ended_ makes sure the editor is told of the end once, by Finish, Cancel or the
// close box, whichever comes first.
struct SimTypeOption {
    int32_t SimType;
    const char* Caption;
    const char* ToolTip;
};
// The order here is the order on screen, while OPT_SimType is indexed by the SimType value. A new
// type needs a place in that array and must lie within the range OpenedArea tests.
constexpr SimTypeOption kSimTypeOptions[] = {
    {kAreaSimFs2000, "FS 2000", "Flight Simulator 2000"},
    {kAreaSimFs98, "FS98 or FS95", "Flight Simulator 98 or 95"},
    {kAreaSimCfs, "CFS", "Combat Flight Simulator"},
};

// The list in a holder that keeps room for three whole rows, and for a scroll bar below them
// where its names are wider than the list, from the start, before the list holds any: files listed
// or added later do not make the window taller under the pilot's click.
QWidget* HoldThreeRows(QListWidget* list) {
    QWidget* holder = HoldWithWholeRows(list);
    // An empty list has no row to measure, so one is put in for a moment. The clear() below
    // empties the list, so this must run before any real names are added.
    list->addItem(QStringLiteral("X"));
    holder->setMinimumHeight(WholeRowsHeight(*list, kLeastWholeRows, list->sizeHintForRow(0)) +
                             list->horizontalScrollBar()->sizeHint().height());
    list->clear();
    return holder;
}

}  // namespace

// Builds the widgets, then connects them, and only then opens the editor, so that the texts and
// selections set while opening pass through the same checks as the pilot's own. Sizing comes last
// because it measures what has been filled in.
SelBglForm::SelBglForm(const std::filesystem::path& home, AreaState& areas,
                       AreaEditorSettings settings, const QuickFinderShared* finder,
                       int32_t editedAreaIndex, QWidget* parent)
    : QDialog(parent), editor_(home, areas, std::move(settings), finder) {
    setObjectName(QStringLiteral("SelBglForm"));
    setWindowTitle(QStringLiteral("Select *.BGL Files"));
    setModal(true);

    CXPL = new FolderPicker(pickerGuard_, seams_.FolderChanged, this);
    File1 = new QListWidget(this);
    File1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    TPattern = new QLineEdit(this);
    // For show only: FillFileList takes the filter from editor_.Pattern(), not from this box.
    TPattern->setEnabled(false);
    QFont bold = TPattern->font();
    bold.setBold(true);
    TPattern->setFont(bold);
    C_AddRec = PlainButton("Add Su&bDirs", this);
    C_AddDir = PlainButton("Add &Directory", this);
    C_Add = PlainButton("Add &Selected", this);

    T_AreaName = new QLineEdit(this);
    T_Size = new QLineEdit(this);
    T_Size->setReadOnly(true);
    T_Size->setAlignment(Qt::AlignRight);
    T_Descr = new QPlainTextEdit(this);
    T_Descr->setTabChangesFocus(true);
    T_Descr->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Frame1 = new QGroupBox(QStringLiteral("Flight Simulator Type"), this);
    auto* types = new QHBoxLayout(Frame1);
    for (const auto& o : kSimTypeOptions) {
        auto* r = new QRadioButton(FromCp1252(o.Caption), Frame1);
        r->setToolTip(FromCp1252(o.ToolTip));
        OPT_SimType[static_cast<size_t>(o.SimType)] = r;
        types->addWidget(r);
        // A change of type toggles two buttons, the old one off and the new one on; only the one
        // going on carries the type to store.
        connect(r, &QRadioButton::toggled, this, [this, t = o.SimType](bool on) {
            if (on) editor_.SetSimType(t);
        });
    }
    L_SelBgl = new QListWidget(this);
    L_SelBgl->setSelectionMode(QAbstractItemView::ExtendedSelection);
    T_Dir = new QLineEdit(this);
    T_Dir->setReadOnly(true);
    C_AddFromCoverage = PlainButton("Add Co&verage", this);
    C_Delete = PlainButton("D&elete Selected", this);
    C_Delete->setEnabled(false);
    C_DeleteAll = PlainButton("Delete &All", this);
    C_DeleteAll->setEnabled(false);
    C_Finish = new QPushButton(QStringLiteral("&Finish"), this);
    SetDefaultButton(C_Finish);
    // Off until the check connected further down finds a name that can be stored.
    C_Finish->setEnabled(false);
    C_Cancel = PlainButton("&Cancel", this);

    auto* left = new QVBoxLayout;
    left->addWidget(CXPL, 2);
    left->addWidget(HoldThreeRows(File1), 2);
    auto* pattern = new QHBoxLayout;
    pattern->addWidget(new QLabel(QStringLiteral("File Type Filter:"), this));
    pattern->addWidget(TPattern);
    left->addLayout(pattern);
    auto* adds = new QHBoxLayout;
    adds->addWidget(C_AddRec);
    adds->addWidget(C_AddDir);
    adds->addWidget(C_Add);
    left->addLayout(adds);

    auto* fields = new QGridLayout;
    fields->addWidget(new QLabel(QStringLiteral("Name"), this), 0, 0);
    fields->addWidget(T_AreaName, 0, 1);
    fields->addWidget(new QLabel(QStringLiteral("Size"), this), 0, 2);
    fields->addWidget(T_Size, 0, 3);
    fields->addWidget(new QLabel(QStringLiteral("Descr"), this), 1, 0, Qt::AlignTop);
    fields->addWidget(T_Descr, 1, 1, 1, 3);
    L_Unstorable = new StoredTextNote(this);
    fields->addWidget(L_Unstorable, 2, 1, 1, 3);
    auto* right = new QVBoxLayout;
    right->addLayout(fields);
    right->addWidget(Frame1);
    QWidget* selected = HoldThreeRows(L_SelBgl);
    right->addWidget(selected, 1);
    auto* dir = new QHBoxLayout;
    dir->addWidget(new QLabel(QStringLiteral("Directory:"), this));
    dir->addWidget(T_Dir, 1);
    right->addLayout(dir);
    // The list's buttons, Finish and Cancel at the window's foot, below both columns: in view
    // also where the columns scroll on a small screen.
    auto* ends = new QHBoxLayout;
    ends->addStretch();
    for (QPushButton* b : {C_AddFromCoverage, C_Delete, C_DeleteAll}) ends->addWidget(b);
    // A layout not yet placed in another can report a negative spacing, hence the fixed 12. With a
    // spacing of 6 the extra gap is also 12.
    ends->addSpacing(ends->spacing() >= 0 ? 2 * ends->spacing() : 12);
    ends->addWidget(C_Finish);
    ends->addWidget(C_Cancel);
    auto* columns = new QHBoxLayout;
    columns->addLayout(left, 1);
    columns->addLayout(right, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns, 1);
    layout->addLayout(ends);
    resize(760, 520);

    // A folder chosen: the Directory box is made wide enough for it now, before the pilot adds
    // its files and clicks them, as far as the screen has room.
    seams_.FolderChanged = [this](const std::string& folder) {
        ShowFolder(folder);
        WidenDirectoryFor({folder});
    };
    connect(File1, &QListWidget::itemDoubleClicked, this, [this] { C_Add_Click(); });
    connect(C_Add, &QPushButton::clicked, this, [this] { C_Add_Click(); });
    connect(C_AddDir, &QPushButton::clicked, this, [this] { C_AddDir_Click(); });
    connect(C_AddRec, &QPushButton::clicked, this, [this] { C_AddRec_Click(); });
    connect(C_AddFromCoverage, &QPushButton::clicked, this, [this] { C_AddFromCoverage_Click(); });
    connect(C_Delete, &QPushButton::clicked, this, [this] { C_Delete_Click(); });
    connect(C_DeleteAll, &QPushButton::clicked, this, [this] { C_DeleteAll_Click(); });
    connect(C_Finish, &QPushButton::clicked, this, [this] { C_Finish_Click(); });
    connect(C_Cancel, &QPushButton::clicked, this, [this] { C_Cancel_Click(); });
    OnCurrentChoice(L_SelBgl, this, [this] { L_SelBgl_Click(); });
    // Selecting several rows or deselecting one need not change the current row, so the selection
    // has a connection of its own.
    connect(L_SelBgl, &QListWidget::itemSelectionChanged, this, [this] { SetButtons(); });
    // A double click deletes the file; Delete Selected then stays on while files remain, as
    // after a click on the list.
    connect(L_SelBgl, &QListWidget::itemDoubleClicked, this, [this] {
        C_Delete_Click();
        // Must follow the deletion: the rebuilt list has no selected row, so SetButtons has just
        // turned the button off.
        C_Delete->setEnabled(L_SelBgl->count() > 0);
    });
    // Finish needs a name, and one that is stored as typed (with its description).
    L_Unstorable->Watch(T_AreaName, {C_Finish});
    L_Unstorable->Watch(T_Descr, {C_Finish});
    L_Unstorable->OnChange([this] {
        // Both parts are needed: an empty name keeps Finish off even when every character could be
        // stored.
        C_Finish->setEnabled(!T_AreaName->text().isEmpty() && L_Unstorable->Storable());
    });

    // Opening.
    ShowNameText(TPattern, QString::fromStdString(editor_.Pattern()));
    // The name, description and list below are shown whatever Open returns; the result only
    // decides whether OpenedArea runs.
    const bool opened = editor_.Open(editedAreaIndex);
    ShowNameText(T_AreaName, FromCp1252(editor_.OpeningName()));
    T_Descr->setPlainText(FromCp1252(editor_.OpeningDescription()));
    SetSelectedList();
    if (!editor_.StartFolder().empty()) {
        // The file list is filled by the direct call that follows, so it does not depend on the
        // picker reporting this folder back.
        CXPL->SetFolder(editor_.StartFolder());
        ShowFolder(editor_.StartFolder());
    }
    if (opened) OpenedArea(editedAreaIndex);
    SizeAsItOpens();
}

// Sets what depends on an opened area. For an existing area with files the first one is made
// current, which also brings the picker and the file list to its folder; a new area keeps the
// start folder.
void SelBglForm::OpenedArea(int32_t editedAreaIndex) {
    if (editedAreaIndex > 0 && L_SelBgl->count() > 0) {
        L_SelBgl->setCurrentRow(0);
        L_SelBgl_Click();
    }
    AfterListChange();
    const int32_t t = editor_.Area().SimType;
    // Guards the array index: a type outside the range checks no button instead of reaching past
    // OPT_SimType.
    if (t >= kAreaSimCfs && t <= kAreaSimFs2000)
        OPT_SimType[static_cast<size_t>(t)]->setChecked(true);
}

void SelBglForm::SizeAsItOpens() {
    // Its boxes and lists show their texts whole, the file list the names of the folder it
    // opens on, as far as the screen has room; the Directory box each folder of the area whole,
    // the folder Add Directory takes first and each folder the picker shows in it.
    WidenForTexts(this);
    const SceneryArea& area = editor_.Area();
    // A set, so that the many files of one folder cause a single measurement.
    std::set<std::string> folders{fileFolder_};
    if (!fileFolder_.empty()) {
        // Errors are taken as codes, not exceptions: a folder that cannot be read ends the walk,
        // and the box is sized for the folders found so far. Only direct subfolders are looked at.
        std::error_code ec;
        for (std::filesystem::directory_iterator it(NativePath(fileFolder_), ec), end;
             !ec && it != end; it.increment(ec))
            if (it->is_directory(ec)) folders.insert(it->path().string());
    }
    // Files count from 1, and the second test keeps the index inside the table: with a FileCount
    // of 3 and only 3 elements in Directories, just 1 and 2 are read.
    for (int32_t i = 1; i <= area.FileCount && i < static_cast<int32_t>(area.Directories.size());
         ++i)
        folders.insert(area.Directories[static_cast<size_t>(i)]);
    WidenDirectoryFor(folders);
}

// Makes room for the widest folder. Widths are compared in pixels in the box's own font, since a
// path with fewer characters can be the wider one, and on the text as it will be shown, not on the
// stored path. An empty set, or one with only empty texts, changes nothing.
void SelBglForm::WidenDirectoryFor(const std::set<std::string>& folders) {
    const QFontMetrics metrics = T_Dir->fontMetrics();
    QString longest;
    for (const std::string& folder : folders) {
        const QString shown = ShownPathText(folder);
        if (metrics.horizontalAdvance(shown) > metrics.horizontalAdvance(longest)) longest = shown;
    }
    if (!longest.isEmpty()) WidenForText(this, *T_Dir, longest);
}

// Changes the folder and its file list together. The Add buttons combine fileFolder_ with names
// picked from that list, so setting one without the other would add names from the wrong folder.
void SelBglForm::ShowFolder(const std::string& folder) {
    fileFolder_ = folder;
    FillFileList();
}

void SelBglForm::FillFileList() {
    // Cleared before the test, so that having no folder shows an empty list and not the previous
    // folder's files.
    File1->clear();
    if (fileFolder_.empty()) return;
    for (const auto& name : ListPatternFiles(fileFolder_, editor_.Pattern()))
        File1->addItem(QString::fromStdString(name));
}

// Rebuilds the whole list after a change, as the editor's indices may no longer be those the old
// rows carry. Selection and current row are lost, which is why the Directory box is emptied too.
void SelBglForm::SetSelectedList() {
    L_SelBgl->clear();
    T_Dir->clear();
    for (const AreaFileItem& item : editor_.Items()) {
        auto* row = new QListWidgetItem(QString::fromStdString(item.Name), L_SelBgl);
        // The row carries the file's index in the area, read back when it is clicked or deleted,
        // so rows need not stand in index order.
        row->setData(Qt::UserRole, item.Index);
    }
}

void SelBglForm::SetButtons() {
    // Follows the rows really selected, whereas a click on the list turns the button on as long as
    // there are files.
    C_Delete->setEnabled(!L_SelBgl->selectedItems().isEmpty());
    C_DeleteAll->setEnabled(editor_.DeleteAllEnabled());
}

void SelBglForm::AfterListChange() {
    ShowNameText(T_Size, QString::fromStdString(editor_.SizeText()));
    SetButtons();
    // (The window keeps the size it opened at: the pilot's next click lands where he aims it.)
}

void SelBglForm::C_Add_Click() {
    std::vector<std::string> names;
    // Walked row by row so that the names are passed in the order shown; selectedItems() promises
    // no order.
    for (int i = 0; i < File1->count(); ++i)
        if (File1->item(i)->isSelected()) names.push_back(File1->item(i)->text().toStdString());
    editor_.AddSelected(fileFolder_, names);
    SetSelectedList();
    AfterListChange();
}

void SelBglForm::C_AddDir_Click() {
    {
        // The inner block ends the busy state as soon as the files are collected, before the list
        // is rebuilt.
        BusyScope busy;
        editor_.AddDirectory(fileFolder_);
    }
    SetSelectedList();
    AfterListChange();
}

void SelBglForm::C_AddRec_Click() {
    editor_.AddSubDirs(fileFolder_);
    SetSelectedList();
    AfterListChange();
}

void SelBglForm::C_AddFromCoverage_Click() {
    editor_.AddCoverage();
    SetSelectedList();
    AfterListChange();
}

void SelBglForm::C_Delete_Click() {
    // The indices are gathered before anything is removed: the rebuild destroys the items they are
    // read from, and the editor gets them all in one call as they stand now.
    std::vector<int32_t> indices;
    for (QListWidgetItem* item : L_SelBgl->selectedItems())
        indices.push_back(item->data(Qt::UserRole).toInt());
    editor_.DeleteSelected(indices);
    SetSelectedList();
    AfterListChange();
}

void SelBglForm::C_DeleteAll_Click() {
    editor_.DeleteAll();
    SetSelectedList();
    AfterListChange();
}

// Shows where the chosen file lies. This also moves fileFolder_, so after a click on a file of the
// area, Add Directory and Add SubDirs work from that file's folder.
void SelBglForm::L_SelBgl_Click() {
    QListWidgetItem* item = L_SelBgl->currentItem();
    C_Delete->setEnabled(L_SelBgl->count() > 0);
    // There is no current row in an empty or freshly rebuilt list, and then no folder to show.
    if (!item) return;
    const int32_t i = item->data(Qt::UserRole).toInt();
    const std::string folder = editor_.Area().Directories[static_cast<size_t>(i)];
    ShowNameText(T_Dir, ShownPathText(folder));
    // The pickers and the file list show the file's folder.
    CXPL->SetFolder(folder);
    ShowFolder(folder);
}

// Ends the editor with the name and description in code page 1252, which is why Finish is enabled
// only for storable texts. ended_ is set before the call, so that a second click or a close
// arriving meanwhile does not end the editor again.
void SelBglForm::C_Finish_Click() {
    if (ended_) return;
    ended_ = true;
    editor_.Finish(ToCp1252(T_AreaName->text()), ToCp1252(T_Descr->toPlainText()));
    // Finishing can itself end as cancelled, and the dialog's result then has to say so to the
    // caller.
    if (editor_.Cancelled())
        QDialog::reject();
    else
        accept();
}

void SelBglForm::C_Cancel_Click() {
    reject();
}

// Cancel and the Esc key both arrive here. After Finish or the close box has ended the editor,
// only the dialog is closed.
void SelBglForm::reject() {
    if (!ended_) {
        ended_ = true;
        editor_.Cancel();
    }
    QDialog::reject();
}

void SelBglForm::closeEvent(QCloseEvent* event) {
    // The close box cancels, whatever an earlier use of the editor did.
    if (!ended_) {
        // Set before the base class runs, because QDialog::closeEvent calls reject() on a visible
        // dialog: with the flag set, that does not send the editor a Cancel on top of CloseBox.
        ended_ = true;
        editor_.CloseBox();
    }
    QDialog::closeEvent(event);
}

}  // namespace vp
