// SPDX-License-Identifier: GPL-3.0-or-later
// The developer window FDebugDumpChart ("Dump Chart for Debug"): the text dump of the active
// design window's chart, or of the plan chart, in one text box. It changes nothing.
#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>

#include "core/charts/chart_record.h"
#include "platform/hook_list.h"

class QPlainTextEdit;
class QPushButton;

namespace vp {

// Where the window reads its charts: the active design window's chart (the empty chart when
// none was activated) and the plan chart.
struct ChartDumpSources {
    std::function<const Chart&()> DesignChart;
    std::function<const Chart&()> PlanChart;
};

template <HooksOf<ChartDumpSources> Hooks, typename Visit>
void ForEachHook(Hooks& h, Visit&& visit) {
    visit("DesignChart", h.DesignChart);
    visit("PlanChart", h.PlanChart);
}
VP_HOOKS_LISTED(ChartDumpSources, 2);

class FDebugDumpChart : public QWidget {
  public:
    explicit FDebugDumpChart(ChartDumpSources sources, QWidget* parent = nullptr);

    void Form_Load();
    void C_Refresh_Click();
    void C_RefreshFP_Click();
    void C_Exit_Click();
    void Form_Resize();

    QPlainTextEdit* Text() const { return text_; }
    ChartDumpSources& Sources() { return sources_; }

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void Dump(const Chart& chart);

    ChartDumpSources sources_;
    QPlainTextEdit* text_ = nullptr;
    QPushButton* exit_ = nullptr;
    QPushButton* refreshPlan_ = nullptr;
    QPushButton* refresh_ = nullptr;
};

// Shows the window, loading it when it is not open; window keeps it between calls.
FDebugDumpChart* ShowChartDump(QPointer<FDebugDumpChart>& window, const ChartDumpSources& sources,
                               QWidget* owner);

}  // namespace vp
