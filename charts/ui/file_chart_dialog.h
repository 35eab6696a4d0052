// The chart file dialog "File Chart": opens, saves under a name, renames and deletes stored
// charts in the tree of the charts around the visible map. The engine half (FileChartModel)
// decides; this window shows it and forwards the clicks.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <memory>

#include "charts/file_chart_model.h"
#include "core/ui/tree_widget_binding.h"

class QGroupBox;
class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace vp {

// Without signals or slots of its own (controls connect to lambdas), so it needs no moc.
class FileChart : public QDialog {
  public:
    FileChart(DataStore& store, ChartDesignState& design, FileChartServices services,
              QWidget* parent = nullptr);
    ~FileChart() override;

    // Form_Load over the visible map rectangle; false when the dialog closes at once.
    bool FormLoad(const ViewRect& view);

    QGroupBox* Frame1;
    QTreeWidget* TV_Main;
    QGroupBox* Frame2;
    QLineEdit* T_ChartName;
    QPushButton* C_Load;
    QPushButton* C_Save;
    QPushButton* C_Rename;
    QPushButton* C_Del;
    QPushButton* C_Cancel;

    void C_Load_Click();
    void C_Save_Click();
    void C_Rename_Click();
    void C_Del_Click();
    void C_Cancel_Click();

    FileChartModel& Model() { return model_; }
    TreeWidgetBinding& Binding() { return *binding_; }
    // The design kind whose window is to show the chart Load put into it; 0 none.
    int LoadedKind() const { return loadedKind_; }

  protected:
    void reject() override;  // Escape and the close box: as Cancel

  private:
    void BuildControls();
    void ShowState();

    FileChartModel model_;
    ChartDesignState& design_;
    std::unique_ptr<TreeWidgetBinding> binding_;
    int loadedKind_ = 0;
};

}  // namespace vp
