// SPDX-License-Identifier: GPL-3.0-or-later
#include "scenery/ui/quick_finder_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTreeView>
#include <QVBoxLayout>

#include "core/text/text_formats.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/cancel_button.h"
#include "platform/ui/current_choice.h"
#include "platform/ui/name_box_text.h"
#include "platform/ui/plain_button.h"
#include "platform/ui/stored_text.h"
#include "scenery/ui/folder_picker.h"

namespace vp {
namespace {

// Runs a three-page window whose pages share one QuickFinder: files picked by hand and files found
// by a search both become entries of its coverage list. AddListed turns each entry into a row of
// L_Sel that carries the entry's index under Qt::UserRole, and removal, box texts and map drawing
// go back to the entry through that index. Changes of selection or page call host_.RepaintMap, and
// SelectedCoverage supplies the boxes for that drawing. A search runs inside C_Search_Click while
// window events are still handled, so the buttons and closeEvent guard against clicks that arrive
// before it ends.
QLineEdit* LockedText(QWidget* parent) {
    auto* t = new QLineEdit(parent);
    t->setReadOnly(true);
    return t;
}

}  // namespace

FShowBGLCoverage::FShowBGLCoverage(QuickFinderShared& shared, SceneryMapHost& host,
                                   std::string sceneryFolder, std::string bglFilePattern,
                                   QWidget* parent)
    : QWidget(parent, Qt::Tool), finder_(shared), host_(host), pattern_(std::move(bglFilePattern)) {
    setObjectName(QStringLiteral("FShowBGLCoverage"));
    setWindowTitle(QStringLiteral("BGL Quick Finder"));
    // Closing only hides the window; the object stays until its owner or parent deletes it.
    setAttribute(Qt::WA_DeleteOnClose, false);
    // The second callback runs the event queue, so a click on Cancel can arrive while
    // C_Search_Click is still on the stack. The third passes a single index as a batch of one, so
    // a found file gets the same row and selection as one added by hand.
    seams_.Search = {[this](const std::string& s) { host_.SetStatusText(s); },
                     [] { QApplication::processEvents(); },
                     [this](int32_t index) { AddListed({index}); }};

    TAB_Mode = new QTabWidget(this);
    // The page layouts below take these buttons over from the window. The index is not the tab
    // order: 0 sits on the first tab, 2 on the second and 1 on the third.
    for (int i = 0; i < 3; ++i) C_Exit[static_cast<size_t>(i)] = PlainButton("&Exit", this);

    auto* select = new QWidget(TAB_Mode);
    // The answer passed here is still empty. It is set near the end of the constructor, when the
    // widgets it touches exist.
    CXPL_Sel = new FolderPicker(pickerGuard_, seams_.SelectFolderChanged, select);
    File1 = new QListWidget(select);
    File1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    C_Add = PlainButton("&Add", select);
    auto* selectLayout = new QVBoxLayout(select);
    selectLayout->addWidget(CXPL_Sel, 1);
    selectLayout->addWidget(File1, 1);
    auto* selectButtons = new QHBoxLayout;
    selectButtons->addWidget(C_Add);
    selectButtons->addStretch();
    selectButtons->addWidget(C_Exit[0]);
    selectLayout->addLayout(selectButtons);
    TAB_Mode->addTab(select, QStringLiteral("Select Files"));

    auto* search = new QWidget(TAB_Mode);
    CXPL_Find = new FolderPicker(pickerGuard_, seams_.FindFolderChanged, search);
    C_AddDir = PlainButton("Add &Path", search);
    C_RemoveDir = PlainButton("&Clear Pathes", search);
    C_RemoveDir->setEnabled(false);
    L_SearchDir = new QListWidget(search);
    L_SearchDir->setSortingEnabled(true);
    C_GetBounds = PlainButton("Set &bounding Rectangle", search);
    // Elements 1 and 3 show the search band on this page, elements 0 and 2 the box of a chosen
    // file on the view page. All four start as children of the window and move to their page when
    // its layout takes them.
    for (int i = 0; i < 4; ++i) T_Border[static_cast<size_t>(i)] = LockedText(this);
    C_Search = PlainButton("&Search", search);
    C_Search->setEnabled(false);
    C_CancelSearch = PlainButton("&Cancel", search);
    // Search and Cancel take turns: C_Search_Click hides one while it shows the other.
    C_CancelSearch->setVisible(false);
    auto* searchLayout = new QGridLayout(search);
    searchLayout->addWidget(CXPL_Find, 0, 0, 5, 1);
    searchLayout->addWidget(C_AddDir, 0, 1);
    searchLayout->addWidget(C_RemoveDir, 0, 2);
    searchLayout->addWidget(new QLabel(QStringLiteral("SubDirs"), search), 1, 1);
    searchLayout->addWidget(new QLabel(QStringLiteral("Path"), search), 1, 2);
    searchLayout->addWidget(L_SearchDir, 2, 1, 1, 2);
    searchLayout->addWidget(C_GetBounds, 3, 1, 1, 2);
    auto* borders = new QGridLayout;
    borders->addWidget(new QLabel(QStringLiteral("NS"), search), 0, 0);
    borders->addWidget(T_Border[1], 0, 1);
    borders->addWidget(new QLabel(QStringLiteral("WE"), search), 1, 0);
    borders->addWidget(T_Border[3], 1, 1);
    searchLayout->addLayout(borders, 4, 1, 1, 2);
    auto* searchButtons = new QHBoxLayout;
    searchButtons->addWidget(C_Search);
    searchButtons->addWidget(C_CancelSearch);
    searchButtons->addStretch();
    searchButtons->addWidget(C_Exit[2]);
    searchLayout->addLayout(searchButtons, 5, 0, 1, 3);
    TAB_Mode->addTab(search, QStringLiteral("Search"));

    auto* view = new QWidget(TAB_Mode);
    auto* frame = new QGroupBox(QStringLiteral("Select files for viewing"), view);
    L_Sel = new QListWidget(frame);
    L_Sel->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Sorting means that a row's position says nothing about its place in the coverage list, hence
    // the index stored in each item.
    L_Sel->setSortingEnabled(true);
    (new QVBoxLayout(frame))->addWidget(L_Sel);
    C_Remove = PlainButton("&Remove", view);
    auto* viewLayout = new QGridLayout(view);
    viewLayout->addWidget(frame, 0, 0, 1, 3);
    viewLayout->addWidget(new QLabel(QStringLiteral("NS"), view), 1, 0);
    viewLayout->addWidget(T_Border[0], 1, 1, 1, 2);
    viewLayout->addWidget(new QLabel(QStringLiteral("WE"), view), 2, 0);
    viewLayout->addWidget(T_Border[2], 2, 1, 1, 2);
    viewLayout->addWidget(C_Remove, 3, 0);
    viewLayout->addWidget(C_Exit[1], 3, 2);
    TAB_Mode->addTab(view, QStringLiteral("View Coverage"));

    (new QVBoxLayout(this))->addWidget(TAB_Mode);
    resize(520, 460);

    seams_.SelectFolderChanged = [this](const std::string& f) {
        ShowSelectFolder(f);
        CXPL_Sel->Tree->setFocus();
    };
    seams_.FindFolderChanged = [this](const std::string&) { CXPL_Find->Tree->setFocus(); };
    // The files selected are the ones marked and added; a move key selects the only file too.
    SelectCurrentOnMoveKeys(File1);
    connect(File1, &QListWidget::itemSelectionChanged, this, [this] {
        BusyScope busy;
        host_.RepaintMap();
    });
    connect(File1, &QListWidget::itemDoubleClicked, this, [this] { C_Add_Click(); });
    connect(C_Add, &QPushButton::clicked, this, [this] { C_Add_Click(); });
    connect(C_AddDir, &QPushButton::clicked, this, [this] { C_AddDir_Click(); });
    connect(C_RemoveDir, &QPushButton::clicked, this, [this] { C_RemoveDir_Click(); });
    connect(C_GetBounds, &QPushButton::clicked, this, [this] { C_GetBounds_Click(); });
    connect(C_Search, &QPushButton::clicked, this, [this] { C_Search_Click(); });
    connect(C_CancelSearch, &QPushButton::clicked, this, [this] { C_CancelSearch_Click(); });
    connect(C_Remove, &QPushButton::clicked, this, [this] { C_Remove_Click(); });
    connect(L_Sel, &QListWidget::itemDoubleClicked, this, [this] { C_Remove_Click(); });
    // Both signals are needed: the current row can move without a change of selection, and the
    // selection can change while the current row stays.
    connect(L_Sel, &QListWidget::itemSelectionChanged, this, [this] { L_Sel_Click(); });
    connect(L_Sel, &QListWidget::currentRowChanged, this, [this] { L_Sel_Click(); });
    // The page decides which list SelectedCoverage draws from, so a change of page needs a new
    // drawing. Connecting after the pages are added keeps the first addTab from calling this.
    connect(TAB_Mode, &QTabWidget::currentChanged, this, [this](int tab) {
        if (tab == kFinderTabSelect) CXPL_Sel->Tree->setFocus();
        if (tab == kFinderTabSearch) CXPL_Find->Tree->setFocus();
        host_.RepaintMap();
    });
    for (QPushButton* exit : C_Exit) connect(exit, &QPushButton::clicked, this, &QWidget::close);
    // The search page's Exit is the window's cancel button.
    SetCancelButton(this, C_Exit[2]);

    // Opening.
    CXPL_Sel->SetFolder(sceneryFolder);
    CXPL_Find->SetFolder(sceneryFolder);
    // Fills File1 directly, so the first list does not depend on the picker answering SetFolder.
    ShowSelectFolder(sceneryFolder);
    finder_.Open();
}

// The folder is kept along with the rows because the rows hold only names; C_Add_Click and
// SelectedCoverage hand both to the finder.
void FShowBGLCoverage::ShowSelectFolder(const std::string& folder) {
    fileFolder_ = folder;
    File1->clear();
    for (const auto& name : ListPatternFiles(folder, pattern_))
        File1->addItem(QString::fromStdString(name));
}

// Collects the selections of both lists and leaves it to the finder to choose by the current tab.
std::vector<CoverageRecord> FShowBGLCoverage::SelectedCoverage() const {
    std::vector<std::string> files;
    for (QListWidgetItem* item : File1->selectedItems())
        files.push_back(item->text().toStdString());
    std::vector<int32_t> entries;
    for (QListWidgetItem* item : L_Sel->selectedItems())
        entries.push_back(item->data(Qt::UserRole).toInt());
    return finder_.SelectedCoverage(TAB_Mode->currentIndex(), fileFolder_, files, entries);
}

void FShowBGLCoverage::AddListed(const std::vector<int32_t>& indices) {
    if (indices.empty()) return;
    {
        // One repaint for the whole batch, not one per file: on the first tab every repaint
        // reads the bounds of each file selected there, so a folder added whole would be read
        // once per file it holds.
        const QSignalBlocker quiet(L_Sel);
        for (int32_t i : indices) {
            const CoverageRecord& r = finder_.CoverageList()[static_cast<size_t>(i)];
            auto* item = new QListWidgetItem(QString::fromStdString(r.FileName));
            item->setData(Qt::UserRole, i);
            L_Sel->addItem(item);
            // Must follow addItem: an item that is in no list cannot be selected.
            item->setSelected(true);
        }
    }
    // Stands in for the signals blocked above, with one repaint and one update of the box texts.
    L_Sel_Click();
}

void FShowBGLCoverage::C_Add_Click() {
    std::vector<std::string> names;
    for (int i = 0; i < File1->count(); ++i)
        if (File1->item(i)->isSelected()) names.push_back(File1->item(i)->text().toStdString());
    // Only the indices the finder returns become rows; an empty answer changes nothing.
    AddListed(finder_.AddFiles(fileFolder_, names));
}

void FShowBGLCoverage::SetSearchButtons() {
    const bool any = !finder_.SearchFolders().empty();
    C_RemoveDir->setEnabled(any);
    C_Search->setEnabled(any);
}

void FShowBGLCoverage::C_AddDir_Click() {
    const std::string p = CXPL_Find->Folder();
    if (p.empty()) return;
    // On success the new folder is the last one in the finder's list; otherwise no row is added,
    // which keeps the rows and the finder's folders in step.
    if (finder_.AddSearchFolder(p)) {
        const SearchFolderItem& f = finder_.SearchFolders().back();
        auto* item = new QListWidgetItem(QString::fromStdString(f.Text));
        // C_Search_Click uses this number to tell the finder which folder a check box belongs to,
        // as the list is sorted.
        item->setData(Qt::UserRole, f.Index);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Checked);
        L_SearchDir->addItem(item);
    }
    SetSearchButtons();
}

// The rows and the finder's folders go together, since each row refers to a folder by its index.
void FShowBGLCoverage::C_RemoveDir_Click() {
    L_SearchDir->clear();
    finder_.ClearSearchFolders();
    SetSearchButtons();
}

void FShowBGLCoverage::C_GetBounds_Click() {
    // When the finder takes no band, the texts of the previous one stay.
    if (!finder_.TakeBand(host_.SelectionRectShown(), host_.MapSelection(), host_.DateLineMode()))
        return;
    const bool seconds = host_.ZoomFactor() >= kSecondsFromZoom;
    const bool dm = host_.DegreesAndMinutes();
    ShowNameText(T_Border[1], FromCp1252(finder_.NorthSouthText(seconds, dm)));
    ShowNameText(T_Border[3], FromCp1252(finder_.WestEastText(seconds, dm)));
}

void FShowBGLCoverage::C_Search_Click() {
    // The button is hidden just while a search runs, so this stops a second search from starting
    // inside the first. isHidden is asked rather than isVisible, which is also false when another
    // page is in front.
    if (C_Search->isHidden()) return;
    // The check boxes say which folders are searched with their subfolders.
    for (int i = 0; i < L_SearchDir->count(); ++i) {
        finder_.SetSubFolders(L_SearchDir->item(i)->data(Qt::UserRole).toInt(),
                              L_SearchDir->item(i)->checkState() == Qt::Checked);
    }
    // Decided before the search, so that the buttons and pointer are restored below exactly when
    // they were changed here. The finder is called in either case.
    const bool canSearch = finder_.HasRect() && !finder_.SearchFolders().empty();
    if (canSearch) {
        C_Search->setVisible(false);
        C_CancelSearch->setVisible(true);
        ShowBusyPointer(true);
    }
    std::vector<int32_t> found;
    const bool searched = finder_.Search(seams_.Search, found);
    if (!canSearch) return;
    ShowBusyPointer(false);
    C_CancelSearch->setVisible(false);
    // C_CancelSearch_Click disables the button, so it is enabled again for the next search.
    C_CancelSearch->setEnabled(true);
    C_Search->setVisible(true);
    if (searched) TAB_Mode->setCurrentIndex(kFinderTabView);
}

// Only passes the request on. The buttons and the pointer come back when Search returns in
// C_Search_Click.
void FShowBGLCoverage::C_CancelSearch_Click() {
    finder_.CancelSearch();
    C_CancelSearch->setEnabled(false);
}

void FShowBGLCoverage::C_Remove_Click() {
    // The indices are read first, while the rows that hold them still exist. Rows that stay keep
    // their numbers, so this relies on the finder not renumbering the other entries.
    std::vector<int32_t> indices;
    for (QListWidgetItem* item : L_Sel->selectedItems())
        indices.push_back(item->data(Qt::UserRole).toInt());
    finder_.Remove(indices);
    // selectedItems returns its own list, so the loop goes on undisturbed while each deleted item
    // leaves L_Sel.
    for (QListWidgetItem* item : L_Sel->selectedItems()) delete item;
    host_.RepaintMap();
}

void FShowBGLCoverage::L_Sel_Click() {
    host_.RepaintMap();
    QListWidgetItem* item = L_Sel->currentItem();
    // Rows added and selected by AddListed need not make any row current, so the first selected
    // one serves instead.
    if (!item && !L_Sel->selectedItems().isEmpty()) item = L_Sel->selectedItems().front();
    if (!item) return;
    const int32_t i = item->data(Qt::UserRole).toInt();
    const auto& list = finder_.CoverageList();
    // Entries count from 1 up to and including UpperBound: with an upper bound of 3, the indices
    // 1, 2 and 3 pass while 0 and 4 leave the texts alone.
    if (i < 1 || i > list.UpperBound()) return;
    const CoverageRecord& r = list[static_cast<size_t>(i)];
    const bool dm = host_.DegreesAndMinutes();
    // Seconds are left out at any zoom here, unlike in C_GetBounds_Click.
    ShowNameText(T_Border[0], FromCp1252(NorthSouthText(r.North, r.South, false, dm)));
    ShowNameText(T_Border[2], FromCp1252(WestEastText(r.West, r.East, false, dm)));
}

void FShowBGLCoverage::closeEvent(QCloseEvent* event) {
    // A running search keeps the window.
    if (!finder_.MayClose()) {
        event->ignore();
        return;
    }
    // The finder closes before the repaint, so the map is drawn from its closed state.
    finder_.Close();
    host_.RepaintMap();
    event->accept();
}

}  // namespace vp
