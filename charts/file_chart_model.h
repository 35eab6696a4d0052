// The engine half of the chart file dialog FileChart: its tree of the charts around the
// visible map, the state of its buttons, and what Load, Save, Rename and Delete do to the
// design charts, the catalogue and the tree. The window only shows this and forwards clicks.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "charts/catalogue_file_model.h"
#include "charts/chart_tree.h"
#include "core/charts/design_state.h"
#include "core/store/data_store.h"
#include "platform/hook_list.h"

namespace vp {

inline constexpr const char* kFileChartCaption = "File Chart";
inline constexpr const char* kOpenChartCaption = "Open Chart";
inline constexpr const char* kSaveChartAsCaption = "Save Chart as";
inline constexpr const char* kCatalogueItemWord = "Items";
// FileNumber is a 16-bit slot.
inline constexpr int32_t kMaxChartSlot = 32767;

struct FileChartServices {
    AirportLabelFn Label;
    // Reads a chart of the store (the main window runs it busy); false: not read.
    std::function<bool(int32_t fileNumber, Chart& chart)> LoadChart;
    // The flight-plan window is visible (Delete stays off then).
    std::function<bool()> PlanWindowVisible;
};

template <HooksOf<FileChartServices> Hooks, typename Visit>
void ForEachHook(Hooks& h, Visit&& visit) {
    visit("Label", h.Label);
    visit("LoadChart", h.LoadChart);
    visit("PlanWindowVisible", h.PlanWindowVisible);
}
VP_HOOKS_LISTED(FileChartServices, 3);

// What Load did: the dialog closes unless the design window of the kind is busy.
struct ChartLoadOutcome {
    bool Close = false;
    int LoadedKind = 0;  // the design window to show with its new chart; 0 none
};

class FileChartModel : public CatalogueFileModel {
  public:
    FileChartModel(DataStore& store, ChartDesignState& design, FileChartServices services);

    bool Load(const ViewRect& view) override;

    void Expand(TreeNodeId node) override;
    void NodeClick(TreeNodeId node) override;

    ChartLoadOutcome LoadSelected();
    bool SaveClicked() override;
    void RenameClicked() override;
    void DeleteClicked() override;
    void Cancel() override;

    const TreeAirportList& Airports() const { return airports_; }
    TreeNodeId NewChartNode() const { return newNode_; }
    int32_t AirportCount() const { return airportCount_; }
    const FileChartServices& Services() const { return services_; }
    FileChartServices& Services() { return services_; }

  private:
    void LoadSaveAs();
    int32_t SelectedSlot() const;
    // The chart of a slot into chart; a missing file is reported by name.
    bool ReadStoredChart(int32_t slot, Chart& chart);
    void SetChartNodesText(int32_t slot, const std::string& text);

    DataStore& store_;
    ChartDesignState& design_;
    FileChartServices services_;
    int32_t airportCount_ = 0;
};

// The new slot of a never-saved chart: the next number, the next slot, the airport positions
// and the name, and its header as a new catalogue entry. 0 with a message when the catalogue
// is full or has no Number left.
int32_t EnterNewChart(Chart& chart, DataStore& store, const std::string& name);

inline constexpr const char* kCatalogueFullText =
    "The chart catalogue is full.\r\nPlease delete a chart before saving a new one.";
inline constexpr const char* kBlankNameText = "Please enter a name for the chart.";
std::string MissingChartFileText(const std::string& path);
std::string DesignerBusyText(const std::string& name);
std::string DeleteChartQuestion(const std::string& name);

}  // namespace vp
