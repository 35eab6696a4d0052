// SPDX-License-Identifier: GPL-3.0-or-later
#include "packages/ui/export_flight_package_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <charconv>

#include "charts/chart_tree.h"
#include "core/ui/catalogue_tree_images.h"
#include "core/ui/tree_widget_binding.h"
#include "mainwindow/ui/qt_place_dialog.h"
#include "packages/flight_package_export.h"
#include "packages/package_file_choice.h"
#include "packages/ui/package_list_view.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/current_choice.h"
#include "platform/ui/default_button.h"
#include "platform/ui/name_box_text.h"
#include "platform/ui/stored_text.h"
#include "platform/ui/text_box_room.h"
#include "platform/ui/whole_rows_holder.h"

namespace vp {

namespace {

// Offers the stored plans and charts of the map view in two trees and gathers the pilot's picks in
// an export list, which is written as one flight package. The models and the widgets are separate:
// the code changes plans_, charts_ or list_ and then calls Sync on the matching binding or view.
// The constructor leaves the trees empty, and LoadFpsAndCharts fills them. A row's tag carries the
// choice through to the writer, and the window is widened again after changes that can bring
// longer names.
QPushButton* Button(const char* name, const char* text, QWidget* parent) {
    auto* b = new QPushButton(FromCp1252(text), parent);
    b->setObjectName(name);
    return b;
}

// The catalogue name of a row's item; empty when its tag is not a slot.
std::string RowName(const DataStore& store, const std::string& tag) {
    int32_t v = 0;
    auto [ptr, ec] = std::from_chars(tag.data(), tag.data() + tag.size(), v);
    // from_chars stops at the first character that is no digit and still reports success, so the
    // end pointer is compared too: "12x" gives no name.
    if (tag.empty() || ec != std::errc() || ptr != tag.data() + tag.size()) return {};
    // The sign picks the catalogue: "-3" is plan slot 3, "3" is chart slot 3.
    const auto& catalogue = v < 0 ? store.FlightPlanCatalog : store.ChartCatalog;
    const int32_t slot = v < 0 ? -v : v;
    // Slots count from 1, so 0 is refused along with a slot past the catalogue's end.
    if (slot < 1 || slot > catalogue.UpperBound()) return {};
    return catalogue[static_cast<size_t>(slot)].Name;
}

}  // namespace

FExport::FExport(DataStore& store, PackageWindowHooks hooks, QWidget* parent)
    : QDialog(parent), store_(store), hooks_(std::move(hooks)) {
    setObjectName("FExport");
    setWindowTitle("Export Charts and Flightplans");
    // Closing only hides the window. The object lives on until it is deleted, so the destructor
    // may run long after closeEvent.
    setAttribute(Qt::WA_DeleteOnClose, false);
    tabs_ = new QTabWidget(this);
    tabs_->setObjectName("SSTab1");
    fpTree_ = new QTreeWidget;
    fpTree_->setObjectName("TV_FPs");
    chartTree_ = new QTreeWidget;
    chartTree_->setObjectName("TV_Charts");
    for (auto* t : {fpTree_, chartTree_}) t->setHeaderHidden(true);
    // No half row at a tree's foot.
    tabs_->addTab(HoldWithWholeRows(fpTree_), "Flightplans");
    tabs_->addTab(HoldWithWholeRows(chartTree_), "Charts");
    fpBinding_ = std::make_unique<TreeWidgetBinding>(fpTree_, plans_.Tree, CatalogueTreeImage);
    chartBinding_ =
        std::make_unique<TreeWidgetBinding>(chartTree_, charts_.Tree, CatalogueTreeImage);
    // Expansion is recorded in the model, the node's children are filled in, and Sync then brings
    // the widget in line. The names are measured last, when the new lines are there.
    fpBinding_->OnExpand([this](TreeNodeId id) {
        // The call takes two airport lists. The one that belongs to this tree is plans_.Airports;
        // the other is dropped when the handler returns.
        TreeAirportList scratch;
        plans_.Tree.Node(id).Expanded = true;
        ExpandPlanTreeNode(plans_.Tree, scratch, plans_.Airports, id, store_.FlightPlanCatalog,
                           hooks_.Label);
        fpBinding_->Sync();
        WidenForNames();
    });
    chartBinding_->OnExpand([this](TreeNodeId id) {
        charts_.Tree.Node(id).Expanded = true;
        // The placeholder marks a node that has not been filled. It is taken out before the real
        // children go in, so opening the node again finds none and does not add them twice.
        if (charts_.Tree.HasPlaceholder(id)) {
            charts_.Tree.Remove(charts_.Tree.Children(id)[0]);
            ExpandChartTreeNode(charts_.Tree, charts_.Airports, id, store_.ChartCatalog,
                                {hooks_.Label, hooks_.LoadChart});
        }
        chartBinding_->Sync();
        WidenForNames();
    });
    // Choosing a node only records it in the model, where AddSelectedTreeNode later finds it
    // through Tree.Selected().
    fpBinding_->OnChoose([this](TreeNodeId id) { plans_.Tree.Select(id); });
    chartBinding_->OnChoose([this](TreeNodeId id) { charts_.Tree.Select(id); });

    expFps_ = Button("C_ExpFPs", "Export selected Flightplans", this);
    expCharts_ = Button("C_ExpCharts", "Export selected Charts", this);
    listView_ = new PackageListView(list_, this);
    dest_ = new QLineEdit(this);
    dest_->setObjectName("T_Dest");
    dest_->setReadOnly(true);
    auto* remove = Button("C_DontExport", "Remove selected Items from Export list", this);
    auto* clearList = Button("C_ClearList", "Clear Export list", this);
    auto* refresh = Button("C_Refresh", "Refresh", this);
    export_ = Button("C_Export", "Export ...", this);
    SetDefaultButton(export_);
    auto* cancel = Button("C_Cancel", "Cancel", this);

    // The trees above, the export list below at the window's whole width: its airport and name
    // columns need the room (a third of the list for the airport).
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(tabs_, 1);
    auto* treeButtons = new QVBoxLayout;
    treeButtons->addWidget(expFps_);
    treeButtons->addWidget(expCharts_);
    treeButtons->addWidget(refresh);
    treeButtons->addStretch(1);
    top->addLayout(treeButtons);
    layout->addLayout(top, 1);
    layout->addWidget(new QLabel("Items selected for Export"));
    layout->addWidget(listView_, 1);
    layout->addWidget(dest_);
    auto* listButtons = new QHBoxLayout;
    for (auto* b : {remove, clearList, export_, cancel}) listButtons->addWidget(b);
    layout->addLayout(listButtons);

    // Connected only after both tabs are added and the export buttons exist. Adding the first tab
    // already emits currentChanged, and ShowTab uses expFps_ and expCharts_.
    connect(tabs_, &QTabWidget::currentChanged, this, &FExport::ShowTab);
    connect(expFps_, &QPushButton::clicked, this, &FExport::AddSelectedTreeNode);
    connect(expCharts_, &QPushButton::clicked, this, &FExport::AddSelectedTreeNode);
    OnCurrentChoice(listView_, this, [this] {
        QTreeWidgetItem* item = listView_->currentItem();
        if (!item) return;
        ShowNameText(dest_, FromCp1252(RowName(
                                store_, item->data(0, Qt::UserRole).toString().toStdString())));
        WidenForNames();
    });
    connect(remove, &QPushButton::clicked, this, [this] {
        // Brings the widget's selection into list_ first, because RemoveSelectedListItems sees
        // only the rows and not the widget.
        listView_->TakeSelection();
        RemoveSelectedListItems(list_);
        dest_->clear();
        ListChanged();
    });
    connect(clearList, &QPushButton::clicked, this, [this] {
        list_.Rows.clear();
        dest_->clear();
        ListChanged();
    });
    connect(refresh, &QPushButton::clicked, this, [this] { LoadFpsAndCharts(false); });
    connect(export_, &QPushButton::clicked, this, &FExport::Export);
    connect(cancel, &QPushButton::clicked, this, &QDialog::close);
    ShowTab(0);
    ListChanged();
    // Told last, when the window is complete. The matching false comes from closeEvent or, failing
    // that, from the destructor.
    if (hooks_.PackageWindowOpen) hooks_.PackageWindowOpen(true);
}

FExport::~FExport() {
    // A window destroyed without closing still gives the menus back.
    if (hooks_.PackageWindowOpen) hooks_.PackageWindowOpen(false);
}

void FExport::closeEvent(QCloseEvent* e) {
    if (hooks_.PackageWindowOpen) hooks_.PackageWindowOpen(false);
    // Cleared once told, so the destructor does not report the same closing again.
    hooks_.PackageWindowOpen = nullptr;
    QDialog::closeEvent(e);
}

void FExport::ShowTab(int tab) {
    // When this changes the tab, currentChanged enters ShowTab once more with the same number. Qt
    // emits the signal only for a real change, so it goes no deeper.
    tabs_->setCurrentIndex(tab);
    expFps_->setVisible(tab == 0);
    expCharts_->setVisible(tab == 1);
    // The other tree's names show whole too.
    WidenForNames();
}

void FExport::WidenForNames(const std::function<void()>& change) {
    // As wide as the names of the shown tree, the export list and the item's name need, as far as
    // the screen has room; shown, centred on the main window again as the menu placed it, or
    // grown where the pilot moved it. (A tab widget lays out its pages only once it shows: until
    // then its trees cannot be measured, so the window widens for them as it shows.)
    GrowInPlace(parentWidget(), this, kPlaceCentreOnOwner, [this, &change] {
        // Runs before the size is taken, so the rows or names it brings in are measured as well.
        if (change) change();
        return isVisible() ? SizeForTexts(this) : size();
    });
}

void FExport::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    WidenForNames();
}

bool FExport::LoadFpsAndCharts(bool closeWhenEmpty) {
    ShowBusyPointer(true);
    const ViewRect view = hooks_.MapViewRect ? hooks_.MapViewRect() : ViewRect{};
    // Each airport list is reset together with its tree, since it holds the airports behind that
    // tree's top-level nodes and old entries would not match the new ones.
    for (auto* t : {&plans_, &charts_}) {
        t->Tree.Clear();
        t->Airports.Reset();
    }
    const int32_t planAirports =
        ListCataloguesInArea(plans_.Tree, store_.FlightPlanCatalog, plans_.Airports, view, {}, {},
                             true, "Flighplans", hooks_.Label);
    const int32_t chartAirports =
        ListCataloguesInArea(charts_.Tree, store_.ChartCatalog, charts_.Airports, view, {}, {},
                             true, "Charts", hooks_.Label);
    fpBinding_->Sync();
    chartBinding_->Sync();
    WidenForNames();
    ShowBusyPointer(false);
    // The Refresh button passes false and stops here, so the tab on show stays even when its tree
    // came out empty.
    if (!closeWhenEmpty) return true;
    // Nothing to offer in either tree: the window closes itself, and the caller must not go on to
    // show it.
    if (planAirports == 0 && chartAirports == 0) {
        close();
        return false;
    }
    // At most one of these two tests holds by now. With 0 plan airports and 4 chart airports the
    // Charts tab comes up; with entries in both trees the tab stays.
    if (planAirports == 0) ShowTab(1);
    if (chartAirports == 0) ShowTab(0);
    return true;
}

void FExport::AddSelectedTreeNode() {
    // Both export buttons lead here, and the tab on show decides which tree and catalogue are
    // meant.
    const bool charts = tabs_->currentIndex() == 1;
    PackageTree& tree = charts ? charts_ : plans_;
    const auto& catalogue = charts ? store_.ChartCatalog : store_.FlightPlanCatalog;
    // Adding an airport may fill its node first, so the tree is synchronised afterwards whatever
    // the answer.
    if (!AddTreeNodeToExportList(list_, tree, tree.Tree.Selected(), catalogue, charts,
                                 {hooks_.Label, hooks_.LoadChart}))
        QApplication::beep();
    (charts ? chartBinding_ : fpBinding_)->Sync();
    // Reached after a beep too. The box then shows the first selected row's name, or is emptied
    // when there is none.
    const int32_t row = FirstSelectedRow(list_);
    ShowNameText(dest_,
                 row < 0 ? QString()
                         : FromCp1252(RowName(store_, list_.Rows[static_cast<size_t>(row)].Tag)));
    ListChanged();
}

// To be called after a change to list_.Rows: it brings the view up to date and lets Export be
// pressed only while there are rows to write.
void FExport::ListChanged() {
    // (The list widens the window for its rows as it is synchronised.)
    WidenForNames([this] { listView_->Sync(); });
    export_->setEnabled(!list_.Rows.empty());
}

void FExport::Export() {
    const auto path = ChooseFlightPackageFile(store_.HomeFolder, false);
    // No file chosen: the window and its list stay as they are.
    if (path.empty()) return;
    ShowBusyPointer(true);
    FlightPackageLists lists;
    GatherExportLists(store_, RowTags(list_), lists);
    const bool written = WriteFlightPackage(store_, path, lists);
    ShowBusyPointer(false);
    // After a failed write the window stays open, so the list the pilot put together is not lost.
    if (written) close();
}

}  // namespace vp
