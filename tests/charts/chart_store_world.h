// A temporary home holding five stored charts at two airports, for the file dialog's tests:
// 1 SID at Alpha, 2 STAR to Alpha, 3 en route Alpha to Bravo, 4 approach to Alpha, 5 SID at
// Bravo; StoreMore adds 6 STAR and 7 approach at Bravo. ChartFileDialogFixture runs the chart
// file dialog over it, as engine or as window.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <gtest/gtest.h>

#include "charts/chart_files.h"
#include "charts/chart_store_commands.h"
#include "charts/file_chart_model.h"
#include "charts/ui/file_chart_dialog.h"
#include "core/charts/chart_codes.h"
#include "core/charts/design_state.h"
#include "core/store/data_store.h"
#include "platform/message_service.h"
#include "tools/chartstore_fixtures/chart_store_fixtures.h"
#include "tools/testsupport/qt_app.h"
#include "tools/testsupport/temp_folder.h"

namespace vp::testing {

inline const fixtures::FixtureAirport kAlpha{"Alpha", "AAAA", 8.0f, 47.0f};
inline const fixtures::FixtureAirport kBravo{"Bravo", "BBBB", 9.0f, 47.0f};
inline const ViewRect kView{7, 46, 10, 48};

inline std::string TestAirportLabel(const std::string& name, const std::string& icao) {
    return icao.empty() ? name : name + " (" + icao + ")";
}

struct ChartStoreWorld : ::testing::Test {
    TempFolder home;
    DataStore store;
    ChartDesignState design;
    bool planVisible = false;

    void SetUp() override {
        store.HomeFolder = home.path();
        std::vector<Chart> charts{
            fixtures::SimpleProcedure(kChartSid, "ALP 1A", kAlpha),
            fixtures::SimpleProcedure(kChartStar, "ALP 2B", kAlpha),
            fixtures::RouteChart("Alpha-Bravo", kAlpha, kBravo, {"A", "B", "C"}),
            fixtures::SimpleProcedure(kChartApproach, "ILS 27", kAlpha),
            fixtures::SimpleProcedure(kChartSid, "BRA 1C", kBravo),
        };
        fixtures::StoreCharts(store, charts);
    }
    void StoreMore() {
        std::vector<Chart> charts{fixtures::SimpleProcedure(kChartStar, "BRA 2D", kBravo),
                                  fixtures::SimpleProcedure(kChartApproach, "VOR 09", kBravo)};
        fixtures::StoreCharts(store, charts);
    }
    FileChartServices Services() {
        return {TestAirportLabel, [this](int32_t n, Chart& c) { return LoadChart(store, n, c); },
                [this] { return planVisible; }};
    }
};

// The dialog over the world, as engine or as window.
struct ChartFileDialogFixture : ChartStoreWorld {
    ScopedScriptedMessages messages;
    bool loadedOk = false;
    bool opened = false;

    void SetUp() override {
        EnsureQtApplication();
        ChartStoreWorld::SetUp();
    }
    std::unique_ptr<FileChart> Show(const char* mode) {
        design.ChartFileDialogMode = mode;
        auto dialog = std::make_unique<FileChart>(store, design, Services());
        opened = dialog->FormLoad(kView);
        dialog->show();
        return dialog;
    }

    std::unique_ptr<FileChartModel> Open(const char* mode = kChartDialogOpen) {
        design.ChartFileDialogMode = mode;
        auto model = std::make_unique<FileChartModel>(store, design, Services());
        loadedOk = model->Load(kView);
        return model;
    }
    // The chart node of a slot under a top-level airport, expanding on the way.
    TreeNodeId ChartNode(FileChartModel& m, const std::string& airport, int32_t slot) {
        for (TreeNodeId top : std::vector<TreeNodeId>(m.Tree().Children(kTreeTop))) {
            if (m.Tree().Node(top).Text != airport) continue;
            m.Expand(top);
            for (TreeNodeId id : m.Tree().Descendants(top)) {
                if (TreeNodeDepth(m.Tree(), id) == 3 &&
                    m.Tree().Node(id).Tag == std::to_string(slot))
                    return id;
            }
        }
        return 0;
    }
    std::vector<TreeNodeId> NodesOfSlot(const FileChartModel& m, int32_t slot) {
        std::vector<TreeNodeId> out;
        for (TreeNodeId id : m.Tree().Descendants()) {
            if (TreeNodeDepth(m.Tree(), id) == 3 && m.Tree().Node(id).Tag == std::to_string(slot))
                out.push_back(id);
        }
        return out;
    }
};

}  // namespace vp::testing
