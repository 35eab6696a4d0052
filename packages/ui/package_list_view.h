// The list view of the package windows ("Airport", "Type", "Destination/Name"): mirrors a
// PackageList and hands row selection back to it.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QTreeWidget>

#include "packages/package_list.h"

namespace vp {

class PackageListView : public QTreeWidget {
    Q_OBJECT
  public:
    PackageListView(PackageList& list, QWidget* parent = nullptr);
    // Rows, texts, icons and selection follow the list.
    void Sync();
    // The list takes the widget's selection.
    void TakeSelection();

  private:
    PackageList& list_;
    bool syncing_ = false;
};

}  // namespace vp
