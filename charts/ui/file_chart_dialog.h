// The chart file dialog "File Chart": opens, saves under a name, renames and deletes stored
// charts in the tree of the charts around the visible map. The engine half (FileChartModel)
// decides; this window shows it and forwards the clicks.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "charts/file_chart_model.h"
#include "charts/ui/catalogue_file_dialog.h"

namespace vp {

// Without signals or slots of its own (controls connect to lambdas), so it needs no moc.
class FileChart : public CatalogueFileDialog {
  public:
    FileChart(DataStore& store, ChartDesignState& design, FileChartServices services,
              QWidget* parent = nullptr);
    ~FileChart() override;

    QLineEdit* T_ChartName = nullptr;

    void C_Load_Click() override;
    void C_Cancel_Click();

    FileChartModel& Model() { return model_; }
    // The design kind whose window is to show the chart Load put into it; 0 none.
    int LoadedKind() const { return loadedKind_; }

  private:
    FileChartModel model_;
    int loadedKind_ = 0;
};

}  // namespace vp
