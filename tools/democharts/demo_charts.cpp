// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/democharts/demo_charts.h"

#include "core/charts/chart_codes.h"
#include "core/store/catalogue_files.h"
#include "core/store/data_store.h"
#include "platform/message_service.h"
#include "tools/chartstore_fixtures/chart_store_fixtures.h"

namespace vp::demo {

namespace {

const fixtures::FixtureAirport kZurich{"Zurich", "LSZH", 8.5492f, 47.4647f};
const fixtures::FixtureAirport kGeneva{"Geneva", "LSGG", 6.1092f, 46.2381f};

}  // namespace

bool WriteDemoCharts(const std::filesystem::path& home, std::string* error) {
    DataStore store;
    store.HomeFolder = home;
    // A missing or damaged catalogue is no question here: the demo store writes a fresh one.
    ScriptedMessages quiet;
    quiet.QueueAnswer(MsgAnswer::Yes);
    quiet.QueueAnswer(MsgAnswer::Yes);
    SetMessageService(&quiet);
    const StoreReadResult read = ReadChartCatalogue(store);
    SetMessageService(nullptr);
    if (read == StoreReadResult::EndProgram) {
        if (error) *error = "the chart catalogue of " + home.string() + " cannot be read";
        return false;
    }
    if (store.ChartCatalog.UpperBound() > 0) return true;
    std::vector<Chart> charts{
        fixtures::SimpleProcedure(kChartSid, "ZUE 1A", kZurich),
        fixtures::SimpleProcedure(kChartStar, "ZUE 2B", kZurich),
        fixtures::SimpleProcedure(kChartApproach, "ILS Rwy 14", kZurich),
        fixtures::RouteChart("Company Route", kZurich, kGeneva, {"ZUE", "WIL", "FRI", "LAS"}),
        fixtures::SimpleProcedure(kChartStar, "GVA 1C", kGeneva),
    };
    if (!fixtures::StoreCharts(store, charts)) {
        if (error) *error = "the demo charts could not be written in " + home.string();
        return false;
    }
    return true;
}

}  // namespace vp::demo
