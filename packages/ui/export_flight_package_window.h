// FExport, "Export Charts and Flightplans": the plans and charts of the visible map area in two
// catalogue trees, the export list built from them, and the package written from the list.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <functional>
#include <memory>

#include "core/geo/surface_geometry.h"
#include "core/store/data_store.h"
#include "packages/package_list.h"
#include "platform/hook_list.h"

class QLineEdit;
class QPushButton;
class QTabWidget;
class QTreeWidget;

namespace vp {

class PackageListView;
class TreeWidgetBinding;

// What the package windows need of the windows around them.
struct PackageWindowHooks {
    std::function<ViewRect()> MapViewRect;
    AirportLabelFn Label;
    // Reads a chart of a catalogue slot (for the content lines of chart nodes).
    std::function<bool(int32_t fileNumber, Chart& chart)> LoadChart;
    // Told true when a flight package window opens and false when it closes.
    std::function<void(bool open)> PackageWindowOpen;
};

template <HooksOf<PackageWindowHooks> Hooks, typename Visit>
void ForEachHook(Hooks& h, Visit&& visit) {
    visit("MapViewRect", h.MapViewRect);
    visit("Label", h.Label);
    visit("LoadChart", h.LoadChart);
    visit("PackageWindowOpen", h.PackageWindowOpen);
}
VP_HOOKS_LISTED(PackageWindowHooks, 4);

class FExport : public QDialog {
    Q_OBJECT
  public:
    FExport(DataStore& store, PackageWindowHooks hooks, QWidget* parent = nullptr);
    ~FExport() override;
    // Fills both trees from the map view; with closeWhenEmpty an export with nothing to offer
    // closes. False when the window closed.
    bool LoadFpsAndCharts(bool closeWhenEmpty);
    // C_ExpFPs / C_ExpCharts: the selected node of the shown tree into the export list.
    void AddSelectedTreeNode();
    void Export();

    PackageTree& PlanTree() { return plans_; }
    PackageTree& ChartTree() { return charts_; }
    PackageList& List() { return list_; }
    const PackageWindowHooks& Hooks() const { return hooks_; }
    PackageWindowHooks& Hooks() { return hooks_; }

  protected:
    void closeEvent(QCloseEvent* e) override;
    void showEvent(QShowEvent* e) override;

  private:
    void ListChanged();
    void ShowTab(int tab);
    // Runs change, then widens the window for the names it shows whole.
    void WidenForNames(const std::function<void()>& change = {});

    DataStore& store_;
    PackageWindowHooks hooks_;
    PackageTree plans_, charts_;
    PackageList list_;
    QTabWidget* tabs_;
    QTreeWidget* fpTree_;
    QTreeWidget* chartTree_;
    std::unique_ptr<TreeWidgetBinding> fpBinding_, chartBinding_;
    PackageListView* listView_;
    QLineEdit* dest_;
    QPushButton *expFps_, *expCharts_, *export_;
};

}  // namespace vp
