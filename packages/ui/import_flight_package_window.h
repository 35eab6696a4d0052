// FImport, "Import Charts and Flightplans": a package's plans and chosen charts listed; the rows
// kept are imported as new items.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <filesystem>

#include "core/store/data_store.h"
#include "packages/flight_package.h"
#include "packages/package_list.h"
#include "packages/ui/export_flight_package_window.h"

class QLineEdit;
class QPushButton;

namespace vp {

class PackageListView;

// Fills the list with every stored plan (icon 11, tag minus its position) and every stored
// chosen chart (icon of its kind, tag its position); the first row selected.
void FillImportList(PackageList& list, const FlightPackage& package, const AirportLabelFn& label);

class FImport : public QDialog {
    Q_OBJECT
  public:
    FImport(DataStore& store, PackageWindowHooks hooks, QWidget* parent = nullptr);
    ~FImport() override;
    // Asks for the package and reads it; false (the window closed) when cancelled or refused.
    bool Load();
    void Refresh();
    void RemoveSelected();
    bool Import();
    PackageList& List() { return list_; }
    PackageWindowHooks& Hooks() { return hooks_; }

  protected:
    void closeEvent(QCloseEvent* e) override;

  private:
    void ListChanged();
    void ShowRowName(int32_t row);

    DataStore& store_;
    PackageWindowHooks hooks_;
    std::filesystem::path path_;
    FlightPackage package_;
    PackageList list_;
    PackageListView* listView_;
    QLineEdit* dest_;
    QPushButton* import_;
};

}  // namespace vp
