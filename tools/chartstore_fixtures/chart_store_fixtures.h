// Small charts and chart stores for the tests of the catalogue trees and the chart file dialog:
// charts with named legs and fixes between two airports, written into a home folder's store
// the way the save dialog does.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

#include "core/charts/chart_record.h"
#include "core/store/data_store.h"

namespace vp::fixtures {

struct FixtureAirport {
    std::string Name;
    std::string Icao;
    float Lon = 0;
    float Lat = 0;
};

// A chart of a kind between two airports (name "" = none) with its header filled as the
// design windows fill it; no legs.
Chart BareChart(int kind, const std::string& name, const FixtureAirport& dep,
                const FixtureAirport& dest);

// Appends a leg whose segments run through fixes named by idents (the first ident is the
// from-fix of the first segment); returns the leg index.
int32_t AddNamedLeg(Chart& chart, int32_t legType, const std::string& ident,
                    const std::string& displayName, const std::vector<std::string>& fixIdents);

// An en-route chart whose route (leg 2) has segments with the to-fixes given.
Chart RouteChart(const std::string& name, const FixtureAirport& dep, const FixtureAirport& dest,
                 const std::vector<std::string>& toFixes);

// A SID, STAR or approach with one main leg of two fixes.
Chart SimpleProcedure(int kind, const std::string& name, const FixtureAirport& airport);

// Stores each chart in the next slot (number, slot, catalogue entry, chart file), as the save
// dialog does. The charts get their slots. False when a chart could not be written.
bool StoreCharts(DataStore& store, std::vector<Chart>& charts);

// An entry that names two airports, for catalogue-only tests (no file).
ChartHeader CatalogueEntry(int kind, const std::string& name, const FixtureAirport& dep,
                           const FixtureAirport& dest);

}  // namespace vp::fixtures
