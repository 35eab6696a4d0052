// The list view of the package windows ("Airport", "Type", "Destination/Name"): mirrors a
// PackageList and hands row selection back to it. Its columns keep their shares of its width,
// and it asks for the width at which no text of its rows is cut.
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
    // The width of "Type" ("SSSTAR" in the list's font).
    int TypeColumnWidth() const;
    QSize sizeHint() const override;

  protected:
    void resizeEvent(QResizeEvent* e) override;

  private:
    void LayOutColumns();
    // A window too narrow for the rows grows to the width its layout asks for; one not shown
    // yet takes its layout's size.
    void WidenWindowForRows();

    PackageList& list_;
    bool syncing_ = false;
};

}  // namespace vp
