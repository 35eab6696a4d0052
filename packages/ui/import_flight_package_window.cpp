// SPDX-License-Identifier: GPL-3.0-or-later
#include "packages/ui/import_flight_package_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "packages/flight_package_import.h"
#include "packages/package_file_choice.h"
#include "packages/ui/package_list_view.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/current_choice.h"
#include "platform/ui/default_button.h"
#include "platform/ui/name_box_text.h"
#include "platform/ui/stored_text.h"

namespace vp {

// Reads a flight package the pilot chooses, lists the plans and charts in it and imports those
// still listed. Load keeps the whole package in package_, and the rows only point into it: a tag
// is the entry's index, negative for plans and positive for charts. Removing a row therefore
// leaves the package whole, and Refresh can bring the row back. Load comes first, since Refresh
// and Import work on what it read.
void FillImportList(PackageList& list, const FlightPackage& p, const AirportLabelFn& label) {
    list.Rows.clear();
    // Entries without a positive FileNumber get no row, but i still counts them, so the tag stays
    // the index in the package. File numbers 5, 0 and 7 give the tags -1 and -3.
    for (int32_t i = 1; i <= p.Plans.UpperBound(); ++i)
        if (p.Plans[static_cast<size_t>(i)].FileNumber > 0)
            AddPackageListItem(list, p.Plans[static_cast<size_t>(i)], i, kImageStoredPlan, false,
                               false, label);
    for (int32_t i = 1; i <= p.ChosenCharts.UpperBound(); ++i) {
        const ChartHeader& h = p.ChosenCharts[static_cast<size_t>(i)];
        if (h.FileNumber > 0)
            AddPackageListItem(list, h, i, ChartGroupInfo(h.Kind, 0).Image, true, false, label);
    }
    // The rows were all added unselected, so the first is selected here and Refresh has a name to
    // show.
    if (!list.Rows.empty()) list.Rows[0].Selected = true;
}

FImport::FImport(DataStore& store, PackageWindowHooks hooks, QWidget* parent)
    : QDialog(parent), store_(store), hooks_(std::move(hooks)) {
    setObjectName("FImport");
    setWindowTitle("Import Charts and Flightplans");
    listView_ = new PackageListView(list_, this);
    dest_ = new QLineEdit(this);
    dest_->setObjectName("T_Dest");
    dest_->setReadOnly(true);
    auto button = [this](const char* name, const char* text) {
        auto* b = new QPushButton(FromCp1252(text), this);
        b->setObjectName(name);
        return b;
    };
    auto* remove = button("C_DontImport", "Remove selected Items from Import list");
    auto* refresh = button("C_RefreshExpList", "Refresh Import list");
    import_ = button("C_Import", "Import");
    SetDefaultButton(import_);
    auto* cancel = button("C_Cancel", "Cancel");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel("Items selected for Export"));
    layout->addWidget(listView_);
    layout->addWidget(dest_);
    for (auto* b : {remove, refresh, import_, cancel}) layout->addWidget(b);
    OnCurrentChoice(listView_, this, [this] {
        if (QTreeWidgetItem* item = listView_->currentItem())
            ShowRowName(listView_->indexOfTopLevelItem(item));
    });
    connect(remove, &QPushButton::clicked, this, &FImport::RemoveSelected);
    connect(refresh, &QPushButton::clicked, this, &FImport::Refresh);
    connect(import_, &QPushButton::clicked, this, &FImport::Import);
    connect(cancel, &QPushButton::clicked, this, &QDialog::close);
    // The list is still empty, so Import starts disabled until Load has filled it.
    ListChanged();
    if (hooks_.PackageWindowOpen) hooks_.PackageWindowOpen(true);
}

FImport::~FImport() {
    // A window destroyed without closing still gives the menus back.
    if (hooks_.PackageWindowOpen) hooks_.PackageWindowOpen(false);
}

void FImport::closeEvent(QCloseEvent* e) {
    if (hooks_.PackageWindowOpen) hooks_.PackageWindowOpen(false);
    // The destructor reports a closing as well; with the hook cleared it stays silent.
    hooks_.PackageWindowOpen = nullptr;
    QDialog::closeEvent(e);
}

bool FImport::Load() {
    path_ = ChooseFlightPackageFile(store_.HomeFolder, true);
    ShowBusyPointer(true);
    // An empty path skips the read, so a choice given up and a package that cannot be read end
    // alike: the window closes and Load returns false.
    const bool read = !path_.empty() && ReadFlightPackage(path_, package_);
    ShowBusyPointer(false);
    if (!read) {
        close();
        return false;
    }
    Refresh();
    return true;
}

void FImport::Refresh() {
    FillImportList(list_, package_, hooks_.Label);
    ListChanged();
    // The row is looked up, not taken as 0: an empty list gives -1, and ShowRowName then leaves
    // the box empty.
    ShowRowName(FirstSelectedRow(list_));
}

void FImport::ShowRowName(int32_t row) {
    dest_->clear();
    if (row < 0 || row >= static_cast<int32_t>(list_.Rows.size())) return;
    // std::stoi throws on text that is no number, so this relies on the numeric tags set by
    // FillImportList. Tag -2 leads to Plans[2], tag 2 to ChosenCharts[2].
    const int32_t tag = std::stoi(list_.Rows[static_cast<size_t>(row)].Tag);
    const auto& entries = tag < 0 ? package_.Plans : package_.ChosenCharts;
    const int32_t i = tag < 0 ? -tag : tag;
    if (i >= 1 && i <= entries.UpperBound())
        ShowNameText(dest_, FromCp1252(entries[static_cast<size_t>(i)].Name));
}

void FImport::RemoveSelected() {
    // Without this the removal would go by older marks, such as the first row's from
    // FillImportList.
    listView_->TakeSelection();
    RemoveSelectedListItems(list_);
    dest_->clear();
    ListChanged();
}

void FImport::ListChanged() {
    listView_->Sync();
    import_->setEnabled(!list_.Rows.empty());
}

bool FImport::Import() {
    std::vector<int32_t> rows;
    // The tags keep their signs, which tell plans from charts.
    for (const auto& r : list_.Rows) rows.push_back(std::stoi(r.Tag));
    ShowBusyPointer(true);
    const bool imported = ImportFlightPackage(store_, package_, rows);
    ShowBusyPointer(false);
    // A failed import leaves the window open with its list, so the pilot can try again.
    if (imported) close();
    return imported;
}

}  // namespace vp
